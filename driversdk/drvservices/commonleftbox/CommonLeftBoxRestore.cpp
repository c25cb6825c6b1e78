// Restore defaults of the common left box: the tab's annotated features and the job's
// credentials put back in one transition, corrected for the colour rules, the device and region,
// the print restrictions and the printer's defaults file; a locked watermark survives it.
#include "commonleftbox/CommonLeftBox.h"

#include "core/File.h"
#include "core/TextConv.h"
#include "devmode/DefaultsFile.h"
#include "model/Model.h"
#include "model/UIHost.h"
#include "properties/Engine.h"
#include "properties/PropertyManager.h"
#include "properties/SettingText.h"
#include "properties/Transition.h"
#include "core/Exceptions.h"
#include "ui/components/dialogs/DocumentRef.h"
#include "ui/components/peers/win32/Win32Peer.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Qvist {

namespace {

// The job type and its credentials, restored with every tab.
const char* const kJobCredentials[] = {"PrintJob",         "PrivatePrintPassword", "stowageBoxName",
                                       "stowageBoxFolder", "stowageBoxPassword",   "stowageBoxNumber",
                                       "stowageBoxPrint",  "MultiPrintJobType",    "MultiPrintJobStowage",
                                       "OverlayImageName", "SchedulePrintDateTime"};

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The requested defaults T, what the rules make of them R, and the model they start from.
class RestoreDefaults {
public:
    RestoreDefaults(SmartPtr<State::Transition> requested, SmartPtr<State::Transition> resolved, Model& model)
        : requested_(std::move(requested)), resolved_(std::move(resolved)), model_(model) {}

    // The value the restore leads to so far: R's, else T's, else the current one.
    PropertyValue effective(const std::string& name) const {
        for (const State::Transition* t : {resolved_.get(), requested_.get()}) {
            if (!t)
                continue;
            const auto& values = t->getValueTransitions();
            if (auto found = values.find(name); found != values.end())
                return found->second;
        }
        return model_.getValue(name);
    }
    bool optionEnabled(const std::string& name, const std::string& option) const {
        if (resolved_) {
            const auto& enabled = resolved_->getEnabledTransitions();
            if (auto found = enabled.find({name, option}); found != enabled.end())
                return found->second;
        }
        return model_.getEnabled(name, option);
    }
    bool requests(const std::string& name) const {
        return requested_->getValueTransitions().count(name) != 0;
    }
    void set(const std::string& name, const PropertyValue& value) {
        requested_->getValueTransitions()[name] = value;
    }
    const PropertyValue* resolvedValue(const std::string& name) const {
        if (!resolved_)
            return nullptr;
        const auto& values = resolved_->getValueTransitions();
        auto found = values.find(name);
        return found == values.end() ? nullptr : &found->second;
    }

private:
    SmartPtr<State::Transition> requested_;
    SmartPtr<State::Transition> resolved_;
    Model& model_;
};

bool isTrue(const PropertyValue& value) {
    return settingIs(value, "True") || settingIs(value, "true") ||
           (value.propertyType() != PropertyValue::String && value.propertyType() != PropertyValue::Empty &&
            static_cast<bool>(value));
}

} // namespace

std::vector<std::string> CommonLeftBox::restoreNames() {
    std::vector<std::string> names = restoreList;
    if (names.empty()) {
        // The tab prefix: the box id up to its first underscore ("basic_common_leftbox" gives "basic").
        const std::string prefix = boxId_.substr(0, boxId_.find('_'));
        SmartPtr<State::Engine> engine = host->engine();
        for (const std::string& value : {std::string("any"), prefix})
            for (const std::string& name : engine->getFeaturesByAnnotation("restore", value))
                names.push_back(name);
    }
    if (!contains(names, "PrintJob"))
        names.insert(names.end(), std::begin(kJobCredentials), std::end(kJobCredentials));
    return names;
}

void CommonLeftBox::onUserClickRestoreDefaults(EventArg<XUL::Button>) {
    if (!host)
        return;
    const HWND focused = GetFocus();
    if (restoreButton)
        if (auto* peer = dynamic_cast<XUL::Win32Peer*>(restoreButton->getPeer().get()))
            SetFocus(peer->getHWND());

    PropertyManager& config = host->getConfig();
    SmartPtr<State::Engine> engine = host->engine();
    bool watermarkLocked = false;
    PropertyValue watermark = std::string("0");
    if (settingIs(config["UIMode"], "PDC"))
        for (const std::string& name : engine->getFeaturesByAnnotation("lock", ""))
            if (name.find("WatermarkSel") != std::string::npos) {
                watermarkLocked = true;
                watermark = settingText(model->getValue("WatermarkSel"));
            }

    std::vector<std::string> names = restoreNames();
    std::vector<std::string> requestedNames = names;
    SmartPtr<State::Transition> requested = host->setDefaultsV2(requestedNames, true);
    if (!requested)
        requested = new State::Transition();
    RestoreDefaults restore(requested, engine->doTransition(model, requested, false), *model);

    if (restore.requests("Color")) {
        const PropertyValue* resolved = restore.resolvedValue("Color");
        restore.set("Color", resolved ? *resolved : model->getValue("Color"));
    }

    if (!(config.exists("orvelle.pdc.modified") && isTrue(config["orvelle.pdc.modified"]))) {
        const bool usa = settingIs(restore.effective("ShipmentCulture"), "USA");
        for (const std::string& name : names) {
            if (name == "_2SidePrinting") {
                if (!restore.optionEnabled("_2SidePrinting", "LongEdge"))
                    restore.set(name, std::string("None"));
                const std::string region = settingText(restore.effective("MFPRegion"));
                const PropertyValue duplex = restore.effective("DefaultDuplexMode");
                if (settingIs(duplex, "Duplex"))
                    restore.set(name, std::string("LongEdge"));
                else if (settingIs(duplex, "Simplex"))
                    restore.set(name, std::string("None"));
                else if (region == "europe" || region == "invalid" || region.empty() || !host->getMFPStatus())
                    restore.set(name, std::string("LongEdge"));
            }
            if (usa && (name == "OriginalPaperSize" || name == "InserterUnitPaperSize"))
                restore.set(name, std::string("Letter"));
            if (usa && name == "PaperType")
                restore.set(name, std::string("Plain"));
        }
    }

    if (isTrue(restore.effective("PrivatePrintRestriction")))
        restore.set("PrintJob", std::string("Private"));
    else if (isTrue(restore.effective("HoldPrintRestriction")))
        restore.set("PrintJob", std::string("Hold"));

    try {
        const File file = printerDefaultsFile(settingTextW(config["orvelle.printer.name"]),
                                              settingTextW(config["orvelle.driver.path"]),
                                              settingTextW(config["orvelle.driver.prefix"]), __FILE_NAME__,
                                              "CommonLeftBox::onUserClickRestoreDefaults");
        PropertyManager defaults;
        if (file.exists() && defaults.load(file))
            for (const std::string& name : names)
                if (defaults.exists(name)) {
                    restore.set(name, static_cast<const PropertyValue&>(defaults[name]));
                    if (name == "_2SidePrinting")
                        config["defprofile.modified.duplex"] = true;
                }
    } catch (const Services::URLException&) {
        // A defaults file that cannot be located adds nothing.
    }

    host->doTransition(requested, false, true);
    if (watermarkLocked)
        host->doTransition(SmartPtr<State::Transition>(new State::Transition("WatermarkSel", watermark)),
                           false, true);

    if (focused && IsWindow(focused))
        SetFocus(focused);
}

} // namespace Qvist
