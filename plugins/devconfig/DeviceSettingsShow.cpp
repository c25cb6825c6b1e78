// The tab's first display, its restore-defaults button and the state of the retrieval controls.
#include "DeviceSettingsPlugin.h"

#include "ListLookup.h"

#include "core/BackingStore.h"
#include "core/Exceptions.h"
#include "core/PrinterRegistry.h"
#include "core/Registry.h"
#include "kvtc/snmp/PortAddress.h"
#include "model/ConfigurationQueries.h"
#include "properties/SettingText.h"
#include "services/URLResolver.h"
#include "ui/components/Toolkit.h"

namespace Qvist::XUL {

namespace {

const wchar_t* const kDefaultsDocument = L"chrome://devicesettings/content/devicesettings.xml";

// The tab's features that the defaults and the stored device settings apply, in order.
const char* const kTabFeatures[] = {"ModelNumber",
                                    "Drawers",
                                    "FinisherModel",
                                    "HolePunchUnit",
                                    "ExternalLCF",
                                    "InserterUnit",
                                    "Harddisk",
                                    "AutoDuplexingUnit",
                                    "UpdateAutomatically",
                                    "UseUserAuthentication",
                                    "PrivatePrintRestriction",
                                    "HoldPrintRestriction",
                                    "UserAuthenticationType"};
const char* const kAnywhereJob = "EnableAnywhereJob";

const char* const kDrawerSizes[] = {"Drawer1_PaperSize", "Drawer2_PaperSize", "Drawer3_PaperSize",
                                    "Drawer4_PaperSize", "LCF_PaperSize",     "ExternalLCF_PaperSize"};

// "True" when the printer's data holds the value and it is not zero.
std::string flagOf(const std::wstring& printer, const wchar_t* name) {
    try {
        if (PrinterRegistry::exists(printer, name) && PrinterRegistry(printer, name).getDwordValue() != 0)
            return "True";
    } catch (const RegistryError&) {
    }
    return "False";
}

} // namespace

void DeviceSettingsPlugin::onTabPanelShown(EventArg<Visible>) {
    m_enabledPlugins = getHost().getEnabledPlugins();
    applyConfigSettings();
    updateRetrievalControls();
    m_jpegCompression = value("JPEGCompression");
    getSettings()["m_JPEGCompression"] = m_jpegCompression;

    const std::string mode = uiMode();
    const std::string product = value("Product");
    if (configFlag(config(), "orvelle.alternative.enable") && product == "xDRL" && mode != "PDC")
        loadSelectedDevice("ALTERNATIVE");
    if (configFlag(config(), "orvelle.driver.ECOProposalSupport") &&
        (product == "WQZ" || product == "Zenlore") && mode != "PDC" && value("ModelNumber") != "RQX")
        loadSelectedDevice("ECODEVICE");
    if (mode != "PDC")
        readFennickFlags();

    const std::string modelNumber = value("ModelNumber");
    if (modelNumber.empty() || modelNumber == "0")
        applyFirstUse();

    // Once per plug-in: the first restore above ran with the list still empty.
    if (m_tabFeatures.empty())
        m_tabFeatures.assign(std::begin(kTabFeatures), std::end(kTabFeatures));
    if (mode == "PDC" && value("XMLCustomisation") == "true") {
        if (std::find(m_tabFeatures.begin(), m_tabFeatures.end(), kAnywhereJob) == m_tabFeatures.end())
            m_tabFeatures.push_back(kAnywhereJob);
        PropertyManager customised;
        uiHost().applyXMLCustomisation(customised);
        applyStoredDeviceSettings(customised);
    }
}

// The download-service wait and upgrade flags from the printer's data.
void DeviceSettingsPlugin::readFennickFlags() {
    const std::wstring printer = settingTextW(config()["orvelle.printer.name"]);
    SmartPtr<State::Transition> transition(new State::Transition());
    transition->addValueTransition("WaitForFennickDownload", flagOf(printer, L"FennickWaitForDownload"));
    transition->addValueTransition("FennickAutoUpgrade", flagOf(printer, L"FennickAutoUpdate"));
    run(transition);
}

// A printer never set up: the generic model, the defaults and the shipment's paper size in
// every drawer. Without a "Universal" item no model is chosen.
void DeviceSettingsPlugin::applyFirstUse() {
    SmartPtr<ComboBox> modelNumber(m_widgets.count("ModelNumber") ? m_widgets["ModelNumber"]
                                                                  : SmartPtr<Visible>());
    if (SmartPtr<DefaultListData> list =
            modelNumber ? defaultListOf(*modelNumber) : SmartPtr<DefaultListData>()) {
        if (std::optional<uint64_t> universal = indexOf(*list, L"Universal")) {
            list->setSelectedIndex(*universal);
            onModelNumberComboChanged(EventArg<ComboBox>(modelNumber, *universal));
        } else {
            getHost().log().print(Services::Logger::kWarning,
                                  "Device settings tab: no \"Universal\" model to start from\n");
        }
    }
    SmartPtr<Button> restore(m_widgets.count("RestoreDefaults") ? m_widgets["RestoreDefaults"]
                                                                : SmartPtr<Visible>());
    onRestoreDefaults(EventArg<Button>(restore));

    const std::string size = value("ShipmentCulture") == "USA" ? "Letter" : "A4";
    SmartPtr<State::Transition> transition(new State::Transition());
    for (const char* drawer : kDrawerSizes)
        transition->addValueTransition(drawer, size);
    transition->addValueTransition("DrawersInitFlag", "True");
    run(transition);
}

void DeviceSettingsPlugin::onRestoreDefaults(EventArg<Button>) {
    PropertyManager customisation;
    uiHost().applyXMLCustomisation(customisation);
    if (value("XMLCustomisation") == "true" || settingIs(customisation["XMLCustomisation"], "true")) {
        PropertyManager customised;
        uiHost().applyXMLCustomisation(customised);
        applyStoredDeviceSettings(customised);
    } else {
        applyDocumentDefaults();
    }

    SmartPtr<State::Transition> fennick(new State::Transition());
    fennick->addValueTransition("FennickAutoUpgrade", "False");
    fennick->addValueTransition("WaitForFennickDownload", "False");
    run(fennick);
    m_fennickUri.clear();
    config()["FennickUri"] = std::wstring();
    updateRetrievalControls();
}

bool DeviceSettingsPlugin::loadDefaultsDocument(PropertyManager& defaults) {
    try {
        SmartPtr<BackingStore> store = getHost().getToolkit()->getURLResolver().resolve(kDefaultsDocument);
        if (store && defaults.load(store))
            return true;
        getHost().log().print(Services::Logger::kWarning,
                              "Device settings tab: the defaults document holds no settings\n");
    } catch (const Exception& e) {
        getHost().log().print(Services::Logger::kWarning,
                              "Device settings tab: no defaults document: " + e.repr() + "\n");
    }
    return false;
}

std::string DeviceSettingsPlugin::tabValue(const std::string& feature, const std::string& text) {
    return feature == "UpdateAutomatically" && value("SNMPForAll") == "False" ? "False" : text;
}

// Every set of the defaults document marked "Defaults": "ModelNumber" on its own first, then the
// other tab features in one transition whose unchanged values take part too. A document that
// cannot be read changes nothing.
void DeviceSettingsPlugin::applyDocumentDefaults() {
    PropertyManager defaults;
    if (!loadDefaultsDocument(defaults))
        return;
    for (const auto& [name, set] : defaults) {
        if (settingTextW(set["Defaults"]) != L"Defaults")
            continue;
        SmartPtr<State::Transition> transition(new State::Transition());
        for (const std::string& feature : m_tabFeatures) {
            if (!set.exists(feature))
                continue;
            const std::string text = tabValue(feature, settingText(set[feature]));
            if (feature == "ModelNumber")
                run(feature, PropertyValue(text));
            else
                transition->addValueTransition(feature, text);
        }
        run(transition, true);
    }
}

void DeviceSettingsPlugin::updateRetrievalControls() {
    if (uiMode() == "PDC")
        return;
    const auto setEnabled = [this](const char* key, bool enabled) {
        auto it = m_widgets.find(key);
        if (it != m_widgets.end())
            it->second->setEnabled(enabled);
    };
    if (IsNetworkPortDriver(config()) && m_userIsAdmin) {
        if (value("SNMPForAll") == "False" || value("ModelNumber") == "RQX") {
            setEnabled("UpdateNow", false);
            setEnabled("UpdateAutomatically", false);
        } else {
            setEnabled("UpdateAutomatically", true);
            setEnabled("UpdateNow", true);
        }
    } else {
        setEnabled("UpdateNow", false);
        setEnabled("UpdateAutomatically", false);
    }
    if (!IsNetworkPortDriver(config()) && value("MFPRegion") != "invalid")
        run("MFPRegion", PropertyValue("invalid"));
}

void DeviceSettingsPlugin::onUserPaperTypeModelChange(ModelSelectionChange& change) {
    auto it = m_widgets.find("UserPaperTypeSettings");
    if (it != m_widgets.end())
        it->second->setEnabled(settingIs(change.newValue, "True"));
}

} // namespace Qvist::XUL
