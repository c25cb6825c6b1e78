// The tandem configuration between the model, the host's in-memory tree and the settings files:
// the per-user "tandem.xml" and the per-job "tcp*.tmp" files of the user's data folder.
#include "PartnerAccess.h"
#include "TandemPrintPlugin.h"
#include "TandemTree.h"

#include "commonleftbox/ControlPanelParent.h"
#include "core/File.h"
#include "core/TextConv.h"
#include "model/Model.h"
#include "properties/SettingText.h"
#include "properties/Transition.h"
#include "services/FileBackingStoreIO.h"
#include "services/logger/Logger.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cwctype>

namespace Qvist {

namespace {

const wchar_t kPerUserName[] = L"tandem.xml";

std::wstring lower(std::wstring text) {
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
    return text;
}

// A plain file name of the per-job kind: "tcp", then hexadecimal digits, then ".tmp".
bool isPerJobName(const std::wstring& name) {
    const std::wstring folded = lower(name);
    if (folded.size() <= 7 || !folded.starts_with(L"tcp") || !folded.ends_with(L".tmp"))
        return false;
    return std::all_of(folded.begin() + 3, folded.end() - 4, [](wchar_t c) { return std::iswxdigit(c); });
}

} // namespace

std::wstring TandemPrintPlugin::userFolder() {
    return settingTextW(getHost().getConfig()["orvelle.user.path"]);
}

std::wstring TandemPrintPlugin::perUserFile() {
    return File(userFolder()).join(std::wstring(kPerUserName));
}

void TandemPrintPlugin::extractIfMissing(const std::wstring& file) {
    const File target(file);
    if (!target.exists() && getLibrary())
        getLibrary()->extract(target.path(), target.name());
}

std::wstring TandemPrintPlugin::ownConfigFile() {
    const std::wstring current = settingTextW(uiHost().model()->getValue("TandemConfigFile"));
    const std::wstring folder = userFolder();
    if (current.empty() || folder.empty())
        return {};
    const File path(current);
    const std::wstring name = path.name();
    if (name.empty() || lower(path.path()) != lower(File(folder).join(name).path()))
        return {};
    return lower(name) == kPerUserName || isPerJobName(name) ? std::wstring(path) : std::wstring();
}

std::wstring TandemPrintPlugin::newPerJobFile() {
    const File folder(userFolder());
    if (!folder.exists())
        folder.mkdirs();
    std::array<wchar_t, MAX_PATH> name{};
    if (userFolder().empty() || GetTempFileNameW(std::wstring(folder).c_str(), L"tcp", 0, name.data()) == 0) {
        getHost().log().print(Services::Logger::kWarning,
                              "Tandem print: no settings file could be made in " + narrow(folder) +
                                  "; the job keeps its settings file\n");
        return {};
    }
    return name.data();
}

void TandemPrintPlugin::loadTandemSettings(bool skipFile) {
    PropertyManager tree;
    if (!skipFile) {
        const std::wstring current = isParentControlPanel(getHost(), L"tab_others") ? std::wstring() : ownConfigFile();
        if (!current.empty() && File(current).exists()) {
            tree.loadIO(SmartPtr<Services::BackingStoreIO>(new Services::FileBackingStoreIO(File(current), false)));
        } else {
            extractIfMissing(perUserFile());
            tree.load(File(perUserFile()));
        }
    }
    if (tandemSettings.size() > 0)
        tree = tandemSettings;
    SmartPtr<State::Transition> transition(new State::Transition());
    const Property& root = std::as_const(tree)["TandemPrint"];
    for (const TandemNode& node : kTandemNodes)
        transition->addValueTransition(node.feature, PropertyValue(settingText(nodeOf(root, node))));
    transition->addValueTransition("TandemPrintOn", PropertyValue(tandemOn(root) ? "True" : "False"));
    uiHost().doTransition(transition, false, true);
}

void TandemPrintPlugin::storeTandemSettings(PropertyManager& tree) {
    SmartPtr<Model> model = uiHost().model();
    Property& root = tree["TandemPrint"];
    for (const TandemNode& node : kTandemNodes)
        nodeOf(root, node) = model->getValue(node.feature);
    runTransition({{"TandemPrintOn", PropertyValue(tandemOn(root) ? "True" : "False")}});
    if (&tree != &tandemSettings)
        tandemSettings = tree;
}

void TandemPrintPlugin::resetTandemSettings(PropertyManager& tree) {
    Property& root = tree["TandemPrint"];
    for (const TandemNode& node : kTandemNodes)
        nodeOf(root, node) = node.fallback ? PropertyValue(node.fallback)
                                           : uiHost().model()->getValue("NumberOfCopies");
    if (&tree != &tandemSettings)
        tandemSettings = tree;
}

std::wstring TandemPrintPlugin::selectSettingsFile(bool& perJob) {
    perJob = false;
    std::wstring file;
    if (isParentControlPanel(getHost(), L"tab_others")) {
        extractIfMissing(perUserFile());
        file = perUserFile();
    } else {
        const std::wstring current = ownConfigFile();
        const bool perUser = !current.empty() && lower(current) == lower(perUserFile());
        if (!current.empty() && !perUser && File(current).exists()) {
            perJob = true;
            return current;
        }
        if (modelText("AlwaysUseSetting") == "True") {
            extractIfMissing(perUserFile());
            if (!current.empty() && !perUser)
                File(current).move(File(perUserFile()));
            file = perUserFile();
        } else {
            perJob = true;
            file = newPerJobFile();
            if (file.empty())
                return {};
        }
    }
    grantAuthenticatedAccess(file, SE_FILE_OBJECT);
    runTransition({{"TandemConfigFile", PropertyValue(narrow(file))}});
    return file;
}

void TandemPrintPlugin::onOthersTabAccept(SmartPtr<XUL::PreAcceptEventArg>) {
    PropertyManager tree;
    storeTandemSettings(tree);
    const Property& root = std::as_const(tree)["TandemPrint"];
    const std::wstring name0 = settingTextW(root["0"]["name"]);
    const std::wstring name1 = settingTextW(root["1"]["name"]);
    if (!name0.empty() && namesPartner(name0))
        preparePartnerPrinter(name0);
    if (!name1.empty() && namesPartner(name1) && name1 != name0)
        preparePartnerPrinter(name1);
    // The job names its settings file only while tandem printing is on, so the DEVMODE carries
    // no path otherwise. With tandem printing off the per-user file is still saved when the user
    // keeps the settings there; a per-job file would be read by nobody, so none is made.
    const bool on = tandemOn(root);
    if (on || modelText("AlwaysUseSetting") == "True") {
        bool perJob = false;
        const std::wstring path = selectSettingsFile(perJob);
        if (!path.empty())
            tree.save(File(path));
    }
    if (!on)
        runTransition({{"TandemConfigFile", PropertyValue("")}});
}

void TandemPrintPlugin::applyCopies(int copies, PropertyManager* tree) {
    const int c = std::min(copies, kMostTandemCopies);
    const std::string capped = std::to_string(c);
    const bool named0 = namesPartner(settingTextW(uiHost().model()->getValue("CTP_Device0Name")));
    const bool named1 = namesPartner(settingTextW(uiHost().model()->getValue("CTP_Device1Name")));
    const std::string mode = modelText("CTPModeOptions");
    SmartPtr<State::Transition> transition(new State::Transition());
    auto setTotal = [&](const std::string& total) {
        transition->addValueTransition("CTPTotalValue", PropertyValue(total));
        if (tree)
            (*tree)["TandemPrint"]["total"] = PropertyValue(total);
    };
    if (named0 || named1) {
        if (mode == "Relay") {
            int total = 0;
            const std::pair<bool, const char*> partners[] = {{named0, "0"}, {named1, "1"}};
            for (const auto& [named, key] : partners) {
                if (!named)
                    continue;
                transition->addValueTransition(std::string("CTPDevice") + key + "Value", PropertyValue(capped));
                if (tree)
                    (*tree)["TandemPrint"][key]["count"] = PropertyValue(capped);
                total += c;
            }
            setTotal(std::to_string(total));
        }
    } else if (!(mode == "Split" && bool(uiHost().model()->getValue("AutoOutputDevice")))) {
        setTotal(capped);
    }
    uiHost().doTransition(transition, false, true);
}

void TandemPrintPlugin::onCopiesChanged(ModelSelectionChange& change) {
    if (change.newValue.equivalent(change.oldValue))
        return;
    if (tandemSettings.size() == 0) {
        loadTandemSettings(false);
        storeTandemSettings(tandemSettings);
    }
    applyCopies(int(change.newValue), &tandemSettings);
}

void TandemPrintPlugin::onSetDefaults(SetDefaultsEventArg event) {
    if (std::find(event.features.begin(), event.features.end(), "CTPModeOptions") == event.features.end())
        return;
    PropertyManager tree;
    resetTandemSettings(tree);
    defaultsRestored = true;
}

} // namespace Qvist
