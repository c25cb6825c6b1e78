// The eco and alternative devices chosen on the tab, kept in the printer's data: the eco device
// as a printer path on this computer ("\\<host>\<printer>", the host cut to 15 characters), the
// alternative device as chosen. A stored eco device of another computer is not restored.
#include "ComputerName.h"
#include "DeviceSettingsPlugin.h"
#include "InstalledFamilyPrinters.h"

#include "core/PrinterRegistry.h"
#include "core/RegistryError.h"
#include "properties/SettingText.h"

#include <algorithm>

namespace Qvist::XUL {

namespace {

const char* settingOf(const std::string& valueName) {
    return valueName == "ALTERNATIVE" ? "altSelectedDevice" : "ecoSelectedDevice";
}

} // namespace

void DeviceSettingsPlugin::saveSelectedDevice(const std::string& valueName) {
    const std::wstring printerName = settingTextW(config()["orvelle.printer.name"]);
    const std::wstring name = widen(valueName);
    std::wstring chosen = settingTextW(getSettings()[settingOf(valueName)]);
    if (chosen.empty() || chosen == L"0") {
        PrinterRegistry::remove(Printer(printerName), name);
        return;
    }
    if (valueName == "ECODEVICE") {
        const std::wstring host = shortDnsHostName();
        if (!host.empty())
            chosen = L"\\\\" + host + L"\\" + chosen;
    }
    try {
        PrinterRegistry(printerName, name).setValue(chosen);
    } catch (const RegistryError&) {
    }
}

void DeviceSettingsPlugin::loadSelectedDevice(const std::string& valueName) {
    const bool eco = valueName != "ALTERNATIVE";
    const std::string brand = !eco ? "xDRL" : value("Product") == "Zenlore" ? "Zenlore" : "WQZ";
    getSettings()[settingOf(valueName)] = std::wstring();
    const std::wstring printerName = settingTextW(config()["orvelle.printer.name"]);
    const std::wstring name = widen(valueName);
    const std::vector<std::wstring> family = getInstalledFamilyPrinters(*this, printerName, brand);
    try {
        if (family.empty() || !PrinterRegistry::exists(printerName, name))
            return;
        const std::wstring stored = PrinterRegistry(printerName, name).getStringValue();
        if (!eco) {
            getSettings()["altSelectedDevice"] = stored;
            return;
        }
        const size_t slash = stored.rfind(L'\\');
        if (slash == std::wstring::npos)
            return;
        const std::wstring printerPart = stored.substr(slash + 1);
        const std::wstring hostPart = slash >= 2 ? stored.substr(2, slash - 2) : std::wstring();
        const std::wstring host = shortDnsHostName();
        if (!host.empty() && host == hostPart &&
            std::find(family.begin(), family.end(), printerPart) != family.end())
            getSettings()["ecoSelectedDevice"] = printerPart;
    } catch (const RegistryError&) {
    }
}

} // namespace Qvist::XUL
