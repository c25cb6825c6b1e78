// The customisation steps of a host: the customisation document found and applied to the
// device settings and the model, and drawers whose custom paper is gone put back to A4.
#include "model/UIHost.h"

#include "core/File.h"
#include "core/TextConv.h"
#include "forms/Forms.h"
#include "kvtc/snmp/PortAddress.h"
#include "model/ConfigurationQueries.h"
#include "model/XMLCustomiser.h"
#include "properties/SettingText.h"
#include "services/logger/Trace.h"

#include <algorithm>
#include <array>
#include <string>

namespace Qvist {

namespace {

const char* const kAllowedValuesUrl = "chrome://base/content/xmlcust.xml";

// The device settings a customisation hands to the model, in this order.
const std::array<const char*, 26> kCustomisedDrawerSettings = {
    "Drawers",
    "Drawer1_Attribute",
    "Drawer1_PaperSize",
    "Drawer1_PaperType",
    "Drawer2_Attribute",
    "Drawer2_PaperSize",
    "Drawer2_PaperType",
    "Drawer3_Attribute",
    "Drawer3_PaperSize",
    "Drawer3_PaperType",
    "Drawer4_Attribute",
    "Drawer4_PaperSize",
    "Drawer4_PaperType",
    "LCF_Attribute",
    "LCF_PaperSize",
    "LCF_PaperType",
    "ExternalLCF",
    "ExternalLCF_Attribute",
    "ExternalLCF_PaperSize",
    "ExternalLCF_PaperType",
    "LargeSizeExternalLCF_Attribute",
    "LargeSizeExternalLCF_PaperSize",
    "LargeSizeExternalLCF_PaperType",
    "Bypass_Attribute",
    "Bypass_PaperSize",
    "Bypass_PaperType",
};

constexpr int kDrawers = 4;

// What a cleared custom size holds when the automatic update does not say it is empty.
const char* const kNotSetMarker = "NotSetNotSetNotSetNotSetNotSetNotSet";

std::string drawerSetting(int drawer, const char* prefix) {
    return prefix + std::to_string(drawer) + "_PaperSize";
}

} // namespace

void UIHost::applyXMLCustomisation(PropertyManager& settings) {
    const PropertyManager& config = getConfig();
    const std::string document = settingText(config["orvelle.driver.prefix"]) + "val.xml";
    std::string url = "places://spool/" + document;
    // The user's own copy wins over the one in the driver's folder.
    if (File(settingTextW(config["orvelle.user.localcust.path"]) + L"\\" + widen(document)).exists())
        url = "places://user/" + settingText(config["orvelle.localcust.part"]) + "/" + document;
    const std::string allowedValues = kAllowedValuesUrl;
    XMLCustomiser(*this, allowedValues).customise(url, settings);
}

void UIHost::xmlCustomisationModelUpdate() {
    Services::PerformanceScope trace(getLogger(), "UIHost::xmlCustomisationModelUpdate");
    PropertyManager customisation;
    applyXMLCustomisation(customisation);
    diffPropertyManagers(initialDevSettings, customisation, initialDevSettings, true);

    const PropertyManager& config = getConfig();
    const bool pdcModified = configFlag(config, "orvelle.pdc.modified");
    SmartPtr<State::Transition> transition(new State::Transition());
    if (settingIs(initialDevSettings["XMLCustomisation"], "true")) {
        for (const char* name : kCustomisedDrawerSettings)
            transition->addValueTransition(name, initialDevSettings[name]);
        if (!pdcModified) {
            const std::string duplexing = settingText(initialDevSettings["DefaultDuplexing"]);
            const std::string mode = settingText(model_->getValue("DefaultDuplexMode"));
            std::string duplex;
            if (duplexing == "0" || duplexing == "1")
                duplex = duplexing == "1" ? "LongEdge" : "None";
            else if (mode == "Duplex" || mode == "Simplex")
                duplex = mode == "Duplex" ? "LongEdge" : "None";
            else
                duplex = settingText(model_->getValue("MFPRegion")) == "europe" || !mfpStatus ? "LongEdge"
                                                                                              : "None";
            transition->addValueTransition("_2SidePrinting", duplex);
        }
    } else if (!pdcModified && settingIs(config["UIMode"], "PDC")) {
        transition->addValueTransition("_2SidePrinting", "LongEdge");
    }
    if (!transition->empty())
        doTransition(transition, true, true);
}

bool UIHost::resetCustomSizesinDrawers(PropertyManager& current, PropertyManager& devSettings,
                                       SmartPtr<State::Transition> transition) {
    const Printer printer(settingTextW(getConfig()["orvelle.printer.name"]));
    const std::vector<Form> forms = getCustomForms(printer);
    std::array<bool, kDrawers> present{};
    for (int drawer = 1; drawer <= kDrawers; ++drawer) {
        const std::wstring name = settingTextW(devSettings[drawerSetting(drawer, "CustomDrawer")]);
        present[drawer - 1] =
            settingIs(devSettings[drawerSetting(drawer, "Drawer")], "Custom") &&
            std::any_of(forms.begin(), forms.end(), [&](const Form& f) { return f.name == name; });
    }
    if (std::all_of(present.begin(), present.end(), [](bool p) { return p; }))
        return false;

    const bool emptyPlaceholder = IsNetworkPortDriver(getConfig())
                                      ? settingIs(current["UpdateAutomatically"], "False")
                                      : settingIs(current["UpdateAutomaticallyCheckBox"], "None");
    const char* const placeholder = emptyPlaceholder ? "" : kNotSetMarker;
    for (int drawer = 1; drawer <= kDrawers; ++drawer) {
        const std::string size = drawerSetting(drawer, "Drawer");
        if (present[drawer - 1] || !settingIs(devSettings[size], "Custom"))
            continue;
        transition->addValueTransition(size, "A4");
        transition->addValueTransition(drawerSetting(drawer, "CustomDrawer"), placeholder);
    }
    return true;
}

} // namespace Qvist
