// The print-time prompts: whether they are needed, the user name and password dialog and the
// eco printing proposal, which run in that order on the pop-up's built GUI.
#include "ComputerName.h"
#include "DeviceSettingsPlugin.h"
#include "DlgEcoConfirm.h"
#include "DlgUserAuthentication.h"

#include "core/Printer.h"
#include "core/PrinterRegistry.h"
#include "core/RegistryError.h"
#include "model/ConfigurationQueries.h"
#include "properties/SettingText.h"

namespace Qvist::XUL {

namespace {

// Whether the stored device is this printer: its bare name, or "\\<this computer>\<its name>".
bool namesThisPrinter(const std::wstring& stored, const std::wstring& printerName) {
    if (stored == printerName)
        return true;
    const size_t slash = stored.rfind(L'\\');
    if (slash == std::wstring::npos || slash < 2 || stored.compare(0, 2, L"\\\\") != 0)
        return false;
    const std::wstring host = shortDnsHostName();
    return !host.empty() && stored.substr(2, slash - 2) == host && stored.substr(slash + 1) == printerName;
}

} // namespace

bool DeviceSettingsPlugin::rootlessActivation() {
    const std::string product = value("Product");
    const bool proposal = configFlag(config(), "orvelle.driver.ECOProposalSupport") &&
                          (product == "WQZ" || product == "Zenlore") && value("PrintJob") != "Overlay" &&
                          value("TandemPrintOn") != "True";
    const bool eco = proposal && checkEcoDevice(L"ECODEVICE");
    return value("UseUserAuthentication") == "True" || eco;
}

bool DeviceSettingsPlugin::checkEcoDevice(const std::wstring& valueName) {
    const std::wstring printerName = settingTextW(config()["orvelle.printer.name"]);
    Printer printer(printerName);
    if (!PrinterRegistry::exists(printer, valueName))
        return false;
    std::wstring stored;
    try {
        stored = PrinterRegistry(printer, valueName).getStringValue();
    } catch (const RegistryError&) {
    }
    // The printer itself would have the job relayed back to where it came from.
    if (stored.empty() || namesThisPrinter(stored, printerName))
        return false;
    if (!Printer(stored).getHandle())
        return false;
    if (valueName != L"ECODEVICE")
        return false;
    PropertyManager& values = model().toPropManager();
    values["EcoDevice"] = stored;
    values["PopupEcoPrinting"] = std::wstring(L"True");
    return true;
}

void DeviceSettingsPlugin::promptUserAuthentication(SmartPtr<GUI> gui) {
    m_gui = gui;
    if (value("CancelJob") == "True")
        return;
    SmartPtr<DlgUserAuthentication> dialog(new DlgUserAuthentication(uiHost(), gui));
    dialog->show();
}

void DeviceSettingsPlugin::promptEcoPrinting(SmartPtr<GUI> gui) {
    m_gui = gui;
    if (value("CancelJob") == "True" || value("PrintJob") == "Overlay")
        return;
    if (settingTextW(model().getValue("PopupEcoPrinting")) != L"True")
        return;
    SmartPtr<DlgEcoConfirm> dialog(new DlgEcoConfirm(uiHost(), gui));
    dialog->show();
    model().toPropManager().remove("PopupEcoPrinting");
}

} // namespace Qvist::XUL
