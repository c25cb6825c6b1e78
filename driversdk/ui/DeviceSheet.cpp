/*
 * Handles one call from the print system: the constructor acquires the printer's host, and then
 * initialisation, set result or destruction works on it. Initialisation fills the model settings
 * from defaults and the stored DEVMODE before the model is rebuilt and the sheet run. Set result
 * gathers the device settings, stores them, hands them to both hosts and then brings the default
 * DEVMODEs into line. The pending flag belongs to the caller and links the calls: initialisation
 * clears it, set result raises it, and destruction acts on it.
 */
#include "DeviceSheet.h"

#include "HostLock.h"
#include "PrinterUI.h"
#include "SheetLife.h"

#include "core/Exceptions.h"
#include "core/PrinterRegistry.h"
#include "core/RegistryError.h"
#include "core/SpoolSSWrapper.h"
#include "core/TextConv.h"
#include "devmode/Devmode.h"
#include "fennick/FennickDownloader.h"
#include "host/PluginPackage.h"
#include "kvtc/snmp/PortAddress.h"
#include "model/CachedArchive.h"
#include "model/ConfigurationQueries.h"
#include "model/HostErrorLog.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "pwdutils/PWdUtilHelper.h"
#include "services/logger/Logger.h"

#include <windows.h>
#include <winspool.h>

#include <utility>
#include <vector>

namespace Qvist {

namespace {

using Log = Services::Logger;

constexpr const char* kFile = __FILE_NAME__;
constexpr const char* kName = "Qvist::PrinterUI::DevicePropertySheets";
// The download service's address and name, from the configuration into the printer data.
const wchar_t* const kServiceValues[] = {L"FennickUri", L"FennickName"};

std::string textOf(const PropertyManager& settings, const char* name) {
    return settingText(settings[name]);
}

// The DEVMODE's duplex for a two-sided printing setting other than "Unused".
short duplexOf(const std::string& twoSided) {
    if (twoSided == "None")
        return DMDUP_SIMPLEX;
    // Every remaining value, not just a short-edge one, ends as DMDUP_HORIZONTAL; the caller has
    // to filter out "Unused" first.
    return twoSided == "LongEdge" ? DMDUP_VERTICAL : DMDUP_HORIZONTAL;
}

} // namespace

// The members depend on each other in the order the class declares them: the printer handle opens
// `printer_`, the printer finds `holder_`, and `host_` refers into what `holder_` keeps.
// Reordering the declarations would use a member before it is set.
DeviceSheet::DeviceSheet(PROPSHEETUI_INFO& info, bool& customisationCheckPending)
    : info_(info), customisationCheckPending_(customisationCheckPending),
      printer_(reinterpret_cast<OEMUIPSPARAM*>(info.lParamInit)->hPrinter, false),
      holder_(UIHost::acquire(printer_, kHostKey)), host_(*holder_->get()) {
    info_.Result = CPSUI_OK;
    modelSettings()["orvelle.printer.name"] = std::as_const(config())["orvelle.printer.name"];
}

PropertyManager& DeviceSheet::config() const {
    return host_.getConfig();
}

PropertyManager& DeviceSheet::modelSettings() const {
    return host_.model()->toPropManager();
}

std::string DeviceSheet::modelText(const char* name) const {
    return settingText(host_.model()->getValue(name));
}

HRESULT DeviceSheet::init() {
    loadNextRules();
    customisationCheckPending_ = false;
    host_.updateFennickCustomisation(true);
    host_.setDefaultModel(modelSettings());
    host_.getInitialSettings().merge(modelSettings());
    // The host needs the sheet's handle and callback before run() below.
    host_.setPropSheetHandle(info_.hComPropSheet);
    host_.setPropSheetFuntionPtr(info_.pfnComPropSheet);

    // The SNMP use of jobs as the printer's default DEVMODE (the user's, else the global one) holds it.
    std::vector<char> buffer;
    DEVMODEW* devmode = printer_.getDevmode(buffer, DevmodeUser);
    if (!devmode)
        devmode = printer_.getDevmode(buffer, DevmodeGlobal);
    PropertyManager stored;
    host_.devmode()->readFrom(devmode, PrinterUI::findPrivateDevmode(devmode), nullptr, stored);
    // Comes after the default model, so a stored choice wins over the default, and before
    // rebuildModel(). Without a stored entry the model keeps its own value.
    if (std::as_const(stored).exists("JobSNMPCommunication"))
        modelSettings()["JobSNMPCommunication"] = std::as_const(stored)["JobSNMPCommunication"];

    PrinterUI::initMFPStatus(host_, true);
    host_.rebuildModel(1);
    config()["UIMode"] = "DevProp";
    modelSettings()["DP_CHECKSUM"] = static_cast<unsigned int>(host_.getEnabledPluginsChecksum());
    if (SmartPtr<MFPStatus> status = host_.getMFPStatus())
        status->setCommunity(modelText("SNMPCommunityName"));
    // The counterpart of SheetLife::close() in destroy().
    SheetLife::open(host_);
    host_.run();
    return S_OK;
}

// At most one package's rules per dialog: the pages open without waiting for every package. A
// package whose rules are damaged is passed over from then on, so it blocks none after it.
void DeviceSheet::loadNextRules() {
    SmartPtr<State::Engine> engine = host_.engine();
    for (const SmartPtr<PluginPackage>& package : host_.getPluginFactory().plugins()) {
        for (const SmartPtr<PluginInfo>& entry : *package) {
            const File ruleFile = entry->ruleFile();
            const std::string name = narrow(entry->name());
            const std::string version = narrow(entry->version());
            // An entry is passed over if its rule file has another name, its rules were refused
            // earlier, or the engine already has this name and version.
            if (ruleFile.name() != L"main.db" || entry->rulesRefused() || engine->pluginLoaded(name, version))
                continue;
            CachedArchive cached(*package);
            Log& log = host_.log();
            try {
                log.printf(Log::kPerformance, "pre loadRules %s\n", name.c_str());
                engine->loadRules(narrow(ruleFile), name, version);
                log.printf(Log::kPerformance, "post loadRules %s\n", name.c_str());
                // Success ends both loops; a failure does not. With A loaded, B damaged and C new,
                // one call skips A, marks B as refused, loads C and stops.
                return;
            } catch (const Db::DatabaseException& error) {
                // Only a database error marks the entry and lets the search go on; another
                // exception leaves the function and init() with it.
                logHostException(log, kFile, kName, error.msg());
                entry->rulesRefused(true);
            }
        }
    }
}

HRESULT DeviceSheet::setResult() {
    customisationCheckPending_ = true;
    // The control with the focus gets WM_KILLFOCUS here, so one that commits its text on losing
    // focus has done so before the settings are read.
    SetFocus(nullptr);
    PropertyManager devSettings = appliedDeviceSettings();
    storeDeviceSettings(printer_, devSettings);
    // Replaced only now, because appliedDeviceSettings() compares the user's choices with the old
    // values.
    host_.getInitialDevSettings() = devSettings;
    {
        // The inner block releases the lock, then the reference, before the DEVMODE work below, so
        // the shared host is not kept locked during the spooler calls.
        SmartPtr<QvistObj> shared = UIHost::acquire(printer_, L"");
        HostLock lock(*shared->get());
        shared->get()->getInitialDevSettings() = devSettings;
    }

    // A customised configuration keeps the printer's global default as it is; the user's default
    // is stored either way.
    const bool customised = configFlag(config(), "orvelle.fennick.customised");
    applyDefaultDevmode(devSettings, false, !customised);
    applyDefaultDevmode(devSettings, true, true);
    // Both flags are read by each applyDefaultDevmode() call above, so they may go only after the
    // second. Left in place, they would make the next apply copy the destination and LDAP server
    // again.
    modelSettings().remove("DestinationUpdated");
    modelSettings().remove("LDAPUpdated");

    PWdUtilHelper::make(printer_, File(settingTextW(std::as_const(config())["orvelle.user.path"])))
        ->toProperty(devSettings, modelSettings());
    storeDownloadServiceAddress();
    if (modelText("WaitForFennickDownload") == "True") {
        FennickDownloader::make(config(), printer_)->fennickrun();
        PrinterUI::initDevSettings(host_, printer_, false);
    }
    return S_OK;
}

PropertyManager DeviceSheet::appliedDeviceSettings() {
    PropertyManager& model = modelSettings();
    PropertyManager copy(host_.getInitialDevSettings());
    // Fills gaps only: a feature already among the device settings keeps its value at this step.
    for (const std::string& feature : host_.engine()->getFeaturesByAnnotation("devicesettings", ""))
        if (!std::as_const(copy).exists(feature))
            copy[feature] = host_.model()->getValue(feature);

    // Compared with lower-case "true", while the other settings here use "True"; the two spellings
    // are not interchangeable.
    const bool customisation = modelText("XMLCustomisation") == "true";
    // On a local port, encryption survives only with customisation on and PasswordEncrypt other
    // than "2". Customised with "1" leaves the setting alone; customised with "2", or not
    // customised, forces "False".
    if (!IsNetworkPortDriver(config())) {
        // Jobs to a local port are not encrypted unless the customisation asks for it.
        if (!(customisation && modelText("PasswordEncrypt") != "2"))
            copy["EncryptionEnabled"] = "False";
    } else if (textOf(copy, "SNMPForAll") == "True" && customisation &&
               textOf(copy, "SNMPSupported") == "True" && textOf(model, "JobSNMPCommunication") == "None") {
        model["JobSNMPCommunication"] = "SNMPCommunication";
    }
    // Runs last, so that it sees the changes made above to both the model and the copy.
    diffPropertyManagers(host_.getInitialDevSettings(), model, copy, false);
    return copy;
}

void DeviceSheet::applyDefaultDevmode(PropertyManager& devSettings, bool perUser, bool store) {
    std::vector<char> buffer;
    DEVMODEW* devmode = printer_.getDevmode(buffer, perUser ? DevmodeUser : DevmodeGlobal);
    if (!devmode)
        return;
    Devmode& handler = *host_.devmode();
    // Works on the DEVMODE before readFrom() takes the settings out of it.
    handler.defaultPublicDuplex(devSettings, false, devmode);
    KestDevMode* block = PrinterUI::findPrivateDevmode(devmode);
    PropertyManager settings;
    handler.readFrom(devmode, block, nullptr, settings);

    devmode->dmFields |= DM_COLOR;
    // Either condition is enough: a colour model whose stored ExplicitColor is "Black-White" still
    // gets DMCOLOR_MONOCHROME.
    const bool monochrome =
        modelText("MonochromeModel") == "True" || textOf(settings, "ExplicitColor") == "Black-White";
    devmode->dmColor = monochrome ? DMCOLOR_MONOCHROME : DMCOLOR_COLOR;
    const PropertyManager& model = modelSettings();
    // Here the entry's mere presence counts, whatever its value, unlike the LDAP flag below.
    if (model.exists("DestinationUpdated"))
        settings["Destination"] = model["Destination"];
    // The LDAP server dialog sets the flag "True" when it deleted the server in use.
    if (settingIs(model["LDAPUpdated"], "True"))
        settings["LDAP"] = model["LDAP"];
    if (std::as_const(settings).exists("_Explicit2SidePrinting")) {
        const std::string twoSided = textOf(settings, "_Explicit2SidePrinting");
        if (twoSided != "Unused") {
            devmode->dmDuplex = duplexOf(twoSided);
            devmode->dmFields |= DM_DUPLEX;
        }
    }
    // Without a store, the changed settings are neither written into the private block nor passed
    // to the spooler.
    if (!store)
        return;
    // Has to precede SetPrinterW, so that the private block goes out with the settings changed
    // above.
    handler.writeTo(settings, nullptr, nullptr, block);
    // Level 8 sets the global default and level 9 the current user's; each record holds just the
    // DEVMODE pointer.
    const DWORD level = perUser ? 9 : 8;
    PRINTER_INFO_8W global{devmode};
    PRINTER_INFO_9W user{devmode};
    LPBYTE record = perUser ? reinterpret_cast<LPBYTE>(&user) : reinterpret_cast<LPBYTE>(&global);
    // A user without the rights to change the printer's defaults is told in the log: the sheet
    // itself has applied.
    if (!SpoolSSWrapper::getInstance()->SetPrinterW(printer_, level, record, 0))
        host_.log().printf(Log::kError, "%s: SetPrinterW level %lu failed with error %lu\n", kName,
                           static_cast<unsigned long>(level), static_cast<unsigned long>(GetLastError()));
}

void DeviceSheet::storeDownloadServiceAddress() {
    const PropertyManager& settings = config();
    // A missing address leaves the printer's stored values untouched, whereas an empty one removes
    // them below.
    if (!settings.exists("FennickUri"))
        return;
    const std::wstring values[] = {settingTextW(settings["FennickUri"]),
                                   settingTextW(settings["FennickName"])};
    try {
        // The address decides for both values: when it is empty the name is removed too, even if
        // the configuration has one.
        for (size_t i = 0; i < std::size(kServiceValues); ++i) {
            if (!values[0].empty())
                PrinterRegistry(printer_, kServiceValues[i]).setValue(values[i]);
            else if (PrinterRegistry::exists(printer_, kServiceValues[i]))
                PrinterRegistry::remove(printer_, kServiceValues[i]);
        }
    } catch (const RegistryError& error) {
        // A registry error ends the loop, so a failure on the address skips the name, but
        // setResult() carries on.
        logHostException(host_.log(), kFile, kName, narrow(error.what()));
    }
}

HRESULT DeviceSheet::destroy() {
    SheetLife::close(holder_, [this] {
        // With "True", setResult() has already run the download itself, so nothing is started
        // here.
        if (customisationCheckPending_ && modelText("WaitForFennickDownload") == "False")
            host_.updateFennickCustomisation(false);
        customisationCheckPending_ = false;
    });
    return S_OK;
}

} // namespace Qvist
