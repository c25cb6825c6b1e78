// The device steps of a host's set-up: the initial device settings (the printer's stored copy,
// or on its first set-up the defaults file, the customisation and the device's own answers) and
// the device status object with its SNMP settings.
#include "model/UIHost.h"

#include "core/AutoLock.h"
#include "core/Exceptions.h"
#include "core/File.h"
#include "core/PrinterRegistry.h"
#include "core/RegistryError.h"
#include "core/ShipmentCulture.h"
#include "core/TextConv.h"
#include "devmode/DefaultsFile.h"
#include "kvtc/snmp/PortAddress.h"
#include "kvtc/snmp/SNMPSettings.h"
#include "model/ConfigurationQueries.h"
#include "model/HostErrorLog.h"
#include "model/ModelEnableTable.h"
#include "properties/SettingText.h"
#include "services/PrinterDataIO.h"
#include "services/PrinterDataValue.h"
#include "services/URLResolver.h"
#include "services/logger/Trace.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace Qvist {

namespace {

// The SNMP settings a new status object brings into the model, in this order.
const char* const kSNMPSettings[] = {"SNMPVersion",  "SNMPCommunityName", "SNMPUserIDFile",
                                     "SNMPUserName", "SNMPAuthPassword",  "SNMPPrivPassword",
                                     "AuthProtocol", "PrivacyProtocol"};

const wchar_t* const kObjectNames = L"chrome://base/content/cvx_oids.ifo";
const wchar_t* const kStoredSettings = L"KESTPrinterDefaultsPSettings";
const char* const kDrawerSizes[] = {"Drawer1_PaperSize", "Drawer2_PaperSize", "Drawer3_PaperSize",
                                    "Drawer4_PaperSize"};
// The tab plug-ins every printer's list holds unless it names the vendor's own ("oem").
const wchar_t* const kStandardPlugins[] = {L"basic", L"finishing", L"others"};

// Pass phrases live in the user's own SNMP file, never in the copy every user of the printer
// reads.
bool isPassPhrase(const std::string& name) {
    return name.ends_with("Password");
}

// The device settings as they are stored, without pass phrases. A setting that holds nothing is
// stored as the empty text: the store would write it as "0", which every later set-up would hand
// to the model.
SmartPtr<BackingStore> storedForm(const PropertyManager& settings) {
    PropertyManager copy;
    for (const auto& [name, setting] : settings) {
        if (isPassPhrase(name))
            continue;
        copy[name] = setting;
        if (setting.propertyType() == PropertyValue::Empty && setting.size() == 0)
            copy[name] = PropertyValue(std::string());
    }
    return copy.save();
}

// A printer-data step whose refusal is logged and skipped: the road goes on.
template <class Step> void runRegistryStep(Services::Logger& logger, const std::string& name, Step&& step) {
    try {
        step();
    } catch (const RegistryError& error) {
        logHostException(logger, __FILE_NAME__, name.c_str(), narrow(error.what()));
    }
}

} // namespace

void storeDeviceSettings(Printer printer, const PropertyManager& settings) {
    Services::PrinterDataIO(printer, kStoredSettings).write(storedForm(settings), true);
}

SmartPtr<State::Transition> settingsTransition(const PropertyManager& settings) {
    SmartPtr<State::Transition> transition(new State::Transition());
    for (const auto& [name, value] : settings)
        transition->addValueTransition(name, value);
    return transition;
}

bool UIHost::initDevSettings(Printer printer) {
    initDevSettings(printer, DevSettingsRoad());
    return true;
}

void UIHost::initDevSettings(Printer printer, const DevSettingsRoad& road) {
    const std::string name = road.logPrefix + "initDevSettings";
    Services::PerformanceScope trace(getLogger(), name.c_str());
    if (!road.force && loadStoredDevSettings(printer))
        applyStoredDevSettings(printer);
    else
        runLogged(log(), __FILE_NAME__, name.c_str(), [&] { buildDevSettings(printer, road); });
}

// A stored copy that cannot be read or holds nothing would leave the printer without device
// settings for good: it counts as absent, so that the first road stores a good one.
bool UIHost::loadStoredDevSettings(Printer printer) {
    if (!PrinterRegistry::exists(printer, kStoredSettings))
        return false;
    SmartPtr<BackingStore> store;
    try {
        store = Services::PrinterDataIO(printer, kStoredSettings).read();
    } catch (const IOException&) {
        // damaged compressed data: the same as no copy
    }
    // The same stored bytes give the same settings: the copy parsed last time is merged again.
    // Device capabilities refresh the settings this way many times while a dialog opens.
    std::vector<uint8_t> bytes = store ? Services::PrinterDataValue::bytesOf(store) : std::vector<uint8_t>();
    if (!bytes.empty() && bytes == storedCopyBytes_) {
        initialDevSettings.merge(storedCopy_);
        return true;
    }
    PropertyManager stored;
    const bool loaded = store && stored.load(store);
    if (!loaded || stored.size() == 0) {
        logWarning("initDevSettings: the stored device settings of \"" + narrow(printer.getPrinterName()) +
                   "\" are unreadable or empty; they are built again\n");
        return false;
    }
    initialDevSettings.merge(stored);
    storedCopy_ = stored;
    storedCopyBytes_ = std::move(bytes);
    return true;
}

void UIHost::applyStoredDevSettings(Printer printer) {
    PropertyManager& config = getConfig();
    PropertyManager& devSettings = initialDevSettings;
    applyPdlOverrides();

    SmartPtr<State::Transition> settings = settingsTransition(devSettings);
    settings->addValueTransition("DriverTech", std::as_const(config)["orvelle.driver.tech"]);
    settings->addValueTransition(
        "A3LDRotate180_rotation",
        configFlag(std::as_const(config), "orvelle.A3LDRotate180.rotation") ? "True" : "False");
    addNetworkTransitions(settings);
    doTransition(settings, false, true);

    const bool customDrawer =
        std::any_of(std::begin(kDrawerSizes), std::end(kDrawerSizes),
                    [&](const char* drawer) { return settingIs(devSettings[drawer], "Custom"); });
    if (settingIs(devSettings["ModelSupportCustomDrawers"], "True") && customDrawer) {
        SmartPtr<State::Transition> resets(new State::Transition());
        PropertyManager& values = model_->toPropManager();
        if (resetCustomSizesinDrawers(values, devSettings, resets)) {
            model_->load(devSettings);
            doTransition(resets, false, true);
            diffPropertyManagers(devSettings, values, devSettings, false);
        }
    }

    std::wstring community = getCommunityName(config);
    if (community.empty())
        community = getCommunityName(printer);
    devSettings["SNMPCommunityName"] = community;
}

void UIHost::buildDevSettings(Printer printer, const DevSettingsRoad& road) {
    PropertyManager& config = getConfig();
    const PropertyManager& settings = config;
    PropertyManager& devSettings = initialDevSettings;
    const std::string& prefix = road.logPrefix;
    const std::string name = prefix + "initDevSettings";
    // The printer data of the plug-in list, the rules list and the stored copy belong to the
    // configured printer.
    Printer named(settingTextW(settings["orvelle.printer.name"]));

    createEnabledPluginsList(*this, named, (prefix + "createEnabledPluginsList").c_str());
    runRegistryStep(log(), name, [&] { repairPluginList(named); });
    devSettings["AutoConfig"] = "true";
    loadDefaultsFile(road.filePrefix.empty() ? settingTextW(settings["orvelle.driver.prefix"])
                                             : road.filePrefix);
    takeStoredContainer(printer, road.force);

    devSettings["Product"] = model_->getValue("Product");
    wchar_t reserved[] = L"";
    updateSNMPCommunityName(reserved, printer, devSettings);
    devSettings.remove("Product");

    PropertyManager customisation;
    applyXMLCustomisation(customisation);
    if (customisation.exists("AutoConfig"))
        devSettings["AutoConfig"] = customisation["AutoConfig"];
    diffPropertyManagers(devSettings, customisation, devSettings, true);
    if (customisation.exists("SNMPCommunityName") && devSettings.exists("SNMPCommunityName"))
        setCommunityName(config, settingTextW(devSettings["SNMPCommunityName"]));

    devSettings["SNMPRetrievalFailed"] = "True";
    // A model that keeps SNMP off for everyone is never configured from its device, whatever the
    // defaults file and the customisation say.
    const bool snmpForAll = !settingIs(model_->getValue("SNMPForAll"), "False");
    if (!snmpForAll) {
        devSettings["SNMPForAll"] = "False";
        devSettings["AutoConfig"] = "false";
        devSettings["UpdateAutomatically"] = "False";
    }

    bool downloadService = false;
    runRegistryStep(log(), name, [&] {
        downloadService = PrinterRegistry::exists(printer, L"FennickUri") &&
                          !PrinterRegistry(printer, L"FennickUri").getStringValue().empty();
    });
    const bool autoConfig =
        snmpForAll &&
        ((!customisation.exists("AutoConfig") && settingIs(devSettings["AutoConfig"], "true")) ||
         (settingIs(customisation["AutoConfig"], "true") &&
          (!downloadService || settingIs(devSettings["UpdateAutomatically"], "True"))));
    if (IsNetworkPortDriver(printer) && !road.force && autoConfig) {
        initMFPStatus(true, (prefix + "initMFPStatus").c_str());
        updateDeviceSettingsRetrieval(getMFPStatus(), devSettings);
        if (disabledModelRow(settings, settingText(devSettings["ModelNumber"]))) {
            devSettings["ModelNumber"] = "Universal";
            devSettings["ModelSelection"] = "Universal";
        }
    }

    if (customisation.exists("RulesBasedPrintings"))
        runRegistryStep(log(), name, [&] {
            PrinterRegistry(named, L"RulesBasedPrintings")
                .setValue(tokenize(settingTextW(customisation["RulesBasedPrintings"]), std::wstring(L";")));
        });

    PropertyManager snapshot(model_->toPropManager());
    if (settingIs(snapshot["Product"], "PEL"))
        devSettings["ExternalLCF"] = "None";
    SmartPtr<State::Transition> applied = settingsTransition(devSettings);
    if (road.force)
        applied->addValueTransition("DriverTech", settings["orvelle.driver.tech"]);
    addNetworkTransitions(applied);
    doTransition(applied, false, true);
    PropertyManager changed;
    diffPropertyManagers(snapshot, model_->toPropManager(), changed, true);
    diffPropertyManagers(devSettings, changed, devSettings, false);

    for (const char* drawer : kDrawerSizes)
        if (settingIs(devSettings[drawer], "Custom"))
            devSettings[drawer] = isNorthAmericanShipment() ? "Letter" : "A4";
    if (devSettings.exists("Localisation") && !settingIs(devSettings["Localisation"], "Auto"))
        getToolkit()->getURLResolver().setLocale(settingTextW(devSettings["Localisation"]));

    if (road.fillDeviceFeatures)
        fillDeviceFeatures(devSettings);
    storeDeviceSettings(named, devSettings);
    applyPdlOverrides();
    createIEElevationPolicy(*this, (prefix + "createIEElevationPolicy").c_str());
}

// On the forced road the stored copy comes on top of the defaults file. The older output
// choice "OutputContainer" then gives way to "OutputPDL".
void UIHost::takeStoredContainer(Printer printer, bool force) {
    PropertyManager& devSettings = initialDevSettings;
    if (force && PrinterRegistry::exists(printer, kStoredSettings))
        loadStoredDevSettings(printer);
    if (!std::as_const(devSettings).exists("OutputContainer"))
        return;
    if (settingIs(std::as_const(devSettings)["OutputContainer"], "PDF"))
        devSettings["OutputPDL"] = "PDF";
    devSettings.remove("OutputContainer");
}

// The features the rules mark as device settings, from the model where the settings lack them.
void UIHost::fillDeviceFeatures(PropertyManager& devSettings) {
    for (const std::string& feature : engine_->getFeaturesByAnnotation("devicesettings", ""))
        if (!std::as_const(devSettings).exists(feature))
            devSettings[feature] = model_->getValue(feature);
}

// Appends the standard tab plug-ins the printer's list lacks, unless it names the vendor's own;
// a printer without a list keeps having none.
void UIHost::repairPluginList(Printer printer) {
    if (!PrinterRegistry::exists(printer, L"Plugins"))
        throw RegistryError(L"Cant get printer data \"Plugins\"");
    PrinterRegistry plugins(printer, L"Plugins");
    std::vector<std::wstring> names = plugins.getMultiStringValue(L"Plugins");
    if (std::find(names.begin(), names.end(), L"oem") == names.end())
        for (const wchar_t* standard : kStandardPlugins)
            if (std::find(names.begin(), names.end(), standard) == names.end())
                names.push_back(standard);
    plugins.setValue(names);
}

// The user's defaults file, adjusted to the driver's technology, else the driver folder's as
// it stands.
void UIHost::loadDefaultsFile(const std::wstring& prefix) {
    const PropertyManager& config = getConfig();
    PropertyManager& devSettings = initialDevSettings;
    bool fromUserFolder = false;
    devSettings.load(deviceSettingsFile(config, prefix, &fromUserFolder));
    if (!fromUserFolder)
        return;
    const std::string technology = settingText(config["orvelle.driver.tech"]);
    if (technology == "XPS")
        devSettings["OutputPDL"] = "XPS";
    else if (technology == "PSCRIPT")
        devSettings["OutputPDL"] = "PS";
    else if (settingIs(devSettings["OutputPDL"], "XPS"))
        devSettings["OutputPDL"] = "PCLXL";
}

// The configuration block named by the output PDL (lower case) overrides the top-level
// configuration settings of the same names.
void UIHost::applyPdlOverrides() {
    std::string pdl = settingText(initialDevSettings["OutputPDL"]);
    std::transform(pdl.begin(), pdl.end(), pdl.begin(), [](unsigned char c) { return std::tolower(c); });
    PropertyManager& config = getConfig();
    if (pdl.empty() || !config.exists(pdl))
        return;
    const Property overrides = config[pdl];
    for (const auto& [name, value] : overrides)
        config[name] = value;
}

void UIHost::initMFPStatus(bool lookup, const char* name) {
    Services::PerformanceScope trace(getLogger(), name);
    AutoLock hold(mutex, true);
    PropertyManager& config = getConfig();
    const PropertyManager& devSettings = initialDevSettings;

    if (settingText(model_->getValue("LocalDiscoveryIP")).empty() && devSettings.exists("LocalDiscoveryIP"))
        config["LocalDiscoveryIP"] = devSettings["LocalDiscoveryIP"];

    bool snmp = settingIs(model_->getValue("JobSNMPCommunication"), "SNMPCommunication");
    if (configFlag(std::as_const(config), "orvelle.pdc.modified"))
        snmp = true;
    if (settingIs(devSettings["SNMPForAll"], "False"))
        snmp = false;

    if (SmartPtr<MFPStatus> current = mfpStatus) {
        std::wstring printer = settingTextW(std::as_const(config)["orvelle.printer.name"]);
        wchar_t address[kAddressBufferLength] = {};
        bool ipv6 = false;
        bool ipx = false;
        GetIPAddress(printer.data(), 0, address, ipv6, ipx, lookup, current);
        if (narrow(address) == current->getAddress())
            return;
    }

    runLogged(log(), __FILE_NAME__, name, [&] {
        SmartPtr<BackingStore> objectNames = getToolkit()->getURLResolver().resolve(kObjectNames);
        if (!objectNames)
            return;
        SmartPtr<MFPStatus> status(new MFPStatus(config, objectNames));
        status->setSNMP(snmp);
        status->init();
        InitialiseMFPStatusSNMPParameters(status, config, initialDevSettings, true);
        SmartPtr<State::Transition> settings(new State::Transition());
        for (const char* setting : kSNMPSettings)
            settings->addValueTransition(setting, devSettings[setting]);
        doTransition(settings, false, true);
        setMFPStatus(status);
    });
}

} // namespace Qvist
