// The tab's settings stores and the triggers of a retrieval: the printer defaults' SNMP settings
// loaded at the page's first display, what the tab keeps on OK or Apply, and the two retrieval
// controls.
#include "DeviceSettingsPlugin.h"
#include "RetrieveSettings.h"

#include "core/Exception.h"
#include "core/Printer.h"
#include "core/PrinterRegistry.h"
#include "core/RegistryError.h"
#include "kvtc/snmp/MFPStatus.h"
#include "kvtc/snmp/PortAddress.h"
#include "kvtc/snmp/SNMPSettings.h"
#include "model/ConfigurationQueries.h"
#include "properties/SettingText.h"
#include "services/PrinterDataIO.h"

#include <windows.h>

#include <utility>
#include <vector>

namespace Qvist::XUL {

namespace {

const char* const kSnmpSettings[] = {"SNMPVersion",  "SNMPCommunityName", "SNMPUserIDFile",
                                     "SNMPUserName", "SNMPAuthPassword",  "SNMPPrivPassword",
                                     "AuthProtocol", "PrivacyProtocol"};

// The download-service switches and the printer-data values they are kept in.
const struct {
    const char* feature;
    const wchar_t* valueName;
} kFennickSwitches[] = {{"WaitForFennickDownload", L"FennickWaitForDownload"},
                        {"FennickAutoUpgrade", L"FennickAutoUpdate"}};

} // namespace

void DeviceSettingsPlugin::onPageInitialised(RawPtr<Visible>) {
    const std::string automatic = value("UpdateAutomatically");
    const std::wstring printer = settingTextW(config()["orvelle.printer.name"]);
    PropertyManager defaults;
    try {
        defaults.loadIO(SmartPtr<Services::BackingStoreIO>(
            new Services::PrinterDataIO(Printer(printer), std::string("KESTPrinterDefaultsPSettings"))));
    } catch (const Exception& e) {
        getHost().log().print(Services::Logger::kWarning,
                              "Device settings tab: the printer defaults cannot be read: " + e.repr() + "\n");
    }
    // Only what the defaults hold reaches the model: they never hold the pass phrases, which the
    // model keeps (the session's set-up below mirrors every setting it used into them).
    std::vector<const char*> held;
    for (const char* setting : kSnmpSettings)
        if (std::as_const(defaults).exists(setting))
            held.push_back(setting);
    if (!uiHost().getMFPStatus())
        uiHost().initMFPStatus(true, "DeviceSettingsPlugin::onPageInitialised");
    InitialiseMFPStatusSNMPParameters(uiHost().getMFPStatus(), config(), defaults, true);
    SmartPtr<State::Transition> snmp(new State::Transition());
    for (const char* setting : held)
        snmp->addValueTransition(setting, std::as_const(defaults)[setting]);
    // Stored values loaded, not the user's change: the sheet's Apply stays as it was.
    uiHost().doTransition(snmp, false, false);

    if (automatic != "True") {
        wchar_t address[260] = {};
        DWORD code = kNoAddress;
        SmartPtr<MFPStatus> status = uiHost().getMFPStatus();
        const bool found = getCurrentPrinterIPAddress(config(), status, address, false, code);
        const std::string port = status ? status->getPortType() : std::string();
        if (!port.empty()) {
            SmartPtr<State::Transition> connection(
                new State::Transition("PortConnection", PropertyValue(port)));
            if (port == "FILE")
                connection->addValueTransition(
                    "EncryptionEnabled", PropertyValue(value("PasswordEncrypt") == "1" ? "True" : "False"));
            uiHost().doTransition(connection, false, false);
        }
        if (!found)
            return;
        if (status) {
            status->setAddress(narrow(address));
            status->setResponsive(true);
        }
    } else if (m_userIsAdmin) {
        RetrieveSettings retrieval(uiHost(), m_gui, false);
        m_retrieveResult = retrieval.execute();
    }
    updateRetrievalControls();
}

void DeviceSettingsPlugin::onAccept(EventArg<TabPanel> event) {
    getHost().savePlugins(m_enabledPlugins);
    if (uiMode() == "PDC")
        return;
    const std::string product = value("Product");
    if (configFlag(config(), "orvelle.alternative.enable") && product == "xDRL")
        saveSelectedDevice("ALTERNATIVE");
    if (configFlag(config(), "orvelle.driver.ECOProposalSupport") &&
        (product == "WQZ" || product == "Zenlore") && value("ModelNumber") != "RQX")
        saveSelectedDevice("ECODEVICE");

    const bool apply = event.getSender().isApplyButtonTabPanel();
    if (apply && value("UpdateAutomatically") == "True") {
        if (isDeviceSettingsPageCurrent()) {
            updateNow();
        } else {
            wchar_t address[260] = {};
            DWORD code = kNoAddress;
            SmartPtr<MFPStatus> status = uiHost().getMFPStatus();
            // Without an address only the pending retrieval is left undecided.
            if (getCurrentPrinterIPAddress(config(), status, address, true, code) && status &&
                narrow(address) != status->getAddress())
                m_retrievePending = 1;
        }
    }
    updateRetrievalControls();
    const std::wstring printer = settingTextW(config()["orvelle.printer.name"]);
    for (const auto& entry : kFennickSwitches) {
        try {
            PrinterRegistry(printer, entry.valueName).setValue(DWORD(value(entry.feature) == "True" ? 1 : 0));
        } catch (const RegistryError& e) {
            getHost().log().print(Services::Logger::kWarning,
                                  "Device settings tab: \"" + narrow(entry.valueName) +
                                      "\" not stored: " + narrow(e.what()) + "\n");
        }
    }
}

void DeviceSettingsPlugin::onUpdateNowClicked(EventArg<Button>) {
    updateNow();
}

void DeviceSettingsPlugin::onUpdateAutomaticallyToggled(EventArg<Toggle> event) {
    const bool checked = event.getSender().isChecked();
    if (checked)
        updateNow();
    run("UpdateAutomatically", PropertyValue(checked ? "True" : "False"));
}

} // namespace Qvist::XUL
