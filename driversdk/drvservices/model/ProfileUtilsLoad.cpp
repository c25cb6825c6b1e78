// Applying a stored profile to the settings: the governed settings back to their defaults, the
// preparation rules, the stored values under the feature rules, and the corrections after them.
#include "model/ProfileUtils.h"

#include "core/Exceptions.h"
#include "core/Printer.h"
#include "core/PrinterRegistry.h"
#include "core/RegistryError.h"
#include "core/TextConv.h"
#include "model/ConfigurationQueries.h"
#include "model/HostErrorLog.h"
#include "model/LoadingSettingsScope.h"
#include "model/ProfileListFile.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"

#include <optional>
#include <set>
#include <utility>

namespace Qvist {
namespace {

// The settings a profile governs, in the order they are reset.
const std::vector<std::string> kGovernedSettings = {"OriginalPaperSize",
                                                    "PrintPaperSize",
                                                    "PaperSource",
                                                    "PaperType",
                                                    "Destination",
                                                    "Color",
                                                    "NumberOfCopies",
                                                    "Orientation",
                                                    "ManualScaling",
                                                    "CustomSquareScale",
                                                    "ManualScaleValue",
                                                    "CopyHandling",
                                                    "_2SidePrinting",
                                                    "PageOrder",
                                                    "BookletCenterMarginValue",
                                                    "BookletOuterMarginValue",
                                                    "BookletCenterMargin",
                                                    "BookletCenterMarginUnit",
                                                    "Nin1",
                                                    "Nin1Direction",
                                                    "Nin1Border",
                                                    "Nin1PagesPerSheet",
                                                    "Staple",
                                                    "HolePunch",
                                                    "Folding",
                                                    "CustomMargin",
                                                    "PosterPrint",
                                                    "TonerSave",
                                                    "NoPrintBlankPages",
                                                    "LetterHeadPrintMode",
                                                    "Watermark",
                                                    "WatermarkText",
                                                    "FirstPageOnly",
                                                    "OverlayImage",
                                                    "OverlaySourceFileName",
                                                    "OverlayDestFileName",
                                                    "HSP-Color",
                                                    "NegativeImage",
                                                    "MirrorImage",
                                                    "Rotate180",
                                                    "WatermarkSel",
                                                    "OverlaySel",
                                                    "HspOn",
                                                    "HspSelectedPattern",
                                                    "HspOverlay",
                                                    "HspSelectedPatternName",
                                                    "FrontCover",
                                                    "FrontCoverPaperSource",
                                                    "FrontCoverPrintStyle",
                                                    "BackCover",
                                                    "BackCoverPaperSource",
                                                    "BackCoverPrintStyle",
                                                    "Insert",
                                                    "InsertPaperString",
                                                    "InsertPaperDisplayString",
                                                    "Interleave",
                                                    "InterleaveDuplicate",
                                                    "ImageQualityProfile",
                                                    "AddPrinter",
                                                    "EnhancedHSP",
                                                    "PrintJob"};

const std::wstring kRulesValue = L"RulesBasedPrintings";

// A printer-data value as stored: its type and bytes.
using RawValue = std::pair<DWORD, std::vector<BYTE>>;

std::optional<RawValue> readRaw(const Printer& printer, const std::wstring& name) {
    DWORD type = 0;
    DWORD needed = 0;
    if (PrinterRegistry::getPrinterData(printer, name, &type, nullptr, 0, &needed) != ERROR_MORE_DATA &&
        needed == 0)
        return std::nullopt;
    std::vector<BYTE> bytes(needed);
    if (PrinterRegistry::getPrinterData(printer, name, &type, bytes.data(), needed, &needed) != ERROR_SUCCESS)
        return std::nullopt;
    bytes.resize(needed);
    return RawValue(type, std::move(bytes));
}

// A multi-string list holds at least one string when its first unit is not the terminator.
bool holdsStrings(const RawValue& value) {
    return value.first == REG_MULTI_SZ && value.second.size() >= 2 &&
           (value.second[0] != 0 || value.second[1] != 0);
}

SmartPtr<State::Transition> single(const std::string& feature, const std::string& value) {
    return SmartPtr<State::Transition>(new State::Transition(feature, PropertyValue(value)));
}

bool isOn(const PropertyValue& value) {
    const std::string text = settingText(value);
    return !text.empty() && destringify<bool>(text);
}

// Whether the document is a settings profile this load can apply as a whole.
bool isProfileDocument(SmartPtr<Dom::INode> root) {
    if (!root || root->getName() != "QvPropertyManager")
        return false;
    for (size_t i = 0; i < root->getNumChildren(); ++i) {
        SmartPtr<Dom::INode> child = root->getChild(i);
        if (child->getName() == "Item" && !child->containsAttr("id"))
            return false;
    }
    return true;
}

std::string valueText(const State::Transition::ValueMap& values, const char* name) {
    auto found = values.find(name);
    return found == values.end() ? std::string() : settingText(found->second);
}

} // namespace

void ProfileUtils::loadProfile(const std::string& name) {
    if (name.empty())
        return;
    const ProfileFiles files(config);
    std::optional<File> file = files.profileFileOfName(widen(name));
    if (!file)
        return;
    // The document is read and checked first: one that cannot be applied changes nothing.
    SmartPtr<Dom::INode> root = readDocumentRoot(*file);
    if (!isProfileDocument(root)) {
        profileWarning("Profile \"%s\" is missing or not a settings profile; nothing applied\n",
                       narrow(*file));
        return;
    }
    SmartPtr<Model> model = host.model();
    const std::wstring printerName = settingTextW(config["orvelle.printer.name"]);
    std::optional<RawValue> rules;
    if (!printerName.empty())
        rules = readRaw(Printer(printerName), kRulesValue);

    host.setDefaults(kGovernedSettings, true);

    // The reset may rewrite the printer's rule list; it is put back only when it changed.
    if (rules && holdsStrings(*rules) && readRaw(Printer(printerName), kRulesValue) != rules) {
        try {
            PrinterRegistry(Printer(printerName), kRulesValue).setRawValue(rules->first, rules->second);
        } catch (const RegistryError& error) {
            logHostException(host.log(), __FILE__, "ProfileUtils::loadProfile", narrow(error.what()));
        }
    }

    if (model->getEnabled("_2SidePrinting", "None")) {
        const std::string duplex = settingText(model->getValue("DefaultDuplexMode"));
        if (duplex == "Duplex")
            host.doTransition(single("_2SidePrinting", "LongEdge"), false, true);
        else if (duplex == "Simplex")
            host.doTransition(single("_2SidePrinting", "None"), false, true);
        else if (isDuplexOnInRegion(settingText(model->getValue("MFPRegion"))))
            host.doTransition(single("_2SidePrinting", "LongEdge"), false, true);
    }
    if (settingIs(model->getValue("ShipmentCulture"), "USA")) {
        SmartPtr<State::Transition> usa = single("OriginalPaperSize", "Letter");
        usa->addValueTransition("PaperType", PropertyValue("Plain"));
        usa->addValueTransition("InserterUnitPaperSize", PropertyValue("Letter"));
        host.doTransition(usa, false, true);
    }
    if (isOn(model->getValue("PrivatePrintRestriction")))
        host.doTransition(single("PrintJob", "Private"), false, true);
    else if (isOn(model->getValue("HoldPrintRestriction")))
        host.doTransition(single("PrintJob", "Hold"), false, true);
    const std::string family = settingText(model->getValue("ModelSelection"));
    if ((family == "EX-ISTREL" || family == "Hollet" || family == "Galwyn" || family == "EX-KELVARN" ||
         family == "Brevan") &&
        settingIs(model->getValue("PaperType"), "Plain_Auto") &&
        !settingIs(model->getValue("FinisherModel"), "None"))
        host.doTransition(single("PaperType", "Plain"), false, true);

    loadSettings(root);
    host.loadProfileSignal.emit(LoadProfileEventArg(true, SmartPtr<State::Transition>()));

    host.doTransition(
        single("OvlDestCreated", settingText(model->getValue("OverlayImageName")).empty() ? "False" : "True"),
        false, true);
    expandSecurityPattern(files);
    const std::string job = settingText(model->getValue("PrintJob"));
    if (job == "Private" || job == "Stowage" || job == "Multiple") {
        config["SubDialogOpened"] = "false";
        model->toPropManager()["SubDialogOpened"] = "false";
    }
}

void ProfileUtils::loadSettings(SmartPtr<Dom::INode> root) {
    std::list<std::string> plugins = host.getEnabledPlugins();
    plugins.insert(plugins.end(), {"basic", "common", "devicesettings"});
    SmartPtr<State::Engine> engine = host.engine();
    try {
        engine->setEnabledPlugins(plugins);
    } catch (const Db::DatabaseException& error) {
        logHostException(host.log(), __FILE__, "ProfileUtils::loadSettings", error.msg());
    }
    const std::set<std::string> features = engine->getLoadedPluginsFeatures();
    SmartPtr<State::Transition> transition(new State::Transition());
    if (!root || root->getName() != "QvPropertyManager")
        return;
    LoadingSettingsScope loading(host);
    for (size_t i = 0; i < root->getNumChildren(); ++i) {
        SmartPtr<Dom::INode> item = root->getChild(i);
        if (item->getName() != "Item")
            continue;
        const std::string id = attributeOr(*item, "id");
        auto value = attributeText(*item, "value");
        if (id == "DefMenuSettings" || features.count(id) == 0 || !value)
            continue;
        transition->addValueTransition(id, PropertyValue(*value));
    }
    host.loadProfileSignal.emit(LoadProfileEventArg(false, transition));
    const State::Transition::ValueMap stored = transition->getValueTransitions();
    const std::string colour = valueText(stored, "Color");
    if ((colour == "Black-White" || colour == "TwinColor") &&
        valueText(stored, "ImageQualityProfile") == "$IDS_IMAGE_QUALITY_DEFAULT_GENERAL;")
        host.doTransition(single("Color", colour), false, true);
    host.doTransition(transition, false, true);
    // A profile without a paper type has none to apply again.
    if (stored.count("PaperType") > 0 && valueText(stored, "ThickPaperTypeForPostcard") != "False")
        host.doTransition(single("PaperType", valueText(stored, "PaperType")), false, true);
}

} // namespace Qvist
