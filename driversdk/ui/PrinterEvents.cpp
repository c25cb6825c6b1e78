// Printer events: a printer of the driver initialised, connected or deleted. The user's
// downloaded customisation is cleared, a new connection fetches the download service's packages,
// and a deletion removes the overlay assistant's elevation entry and, on systems 5.1 and 5.2, the
// forms permission the driver no longer needs.
#include "ComFrame.h"
#include "PrinterUI.h"
#include "UserCaches.h"

#include "core/PrinterRegistry.h"
#include "core/RegistryError.h"
#include "core/SpoolSSWrapper.h"
#include "core/TextConv.h"
#include "fennick/DownloadProgram.h"
#include "fennick/FennickDownloader.h"
#include "model/DriverConfiguration.h"
#include "model/UIHost.h"
#include "model/UniversalDrivers.h"
#include "properties/PropertyManager.h"
#include "properties/SettingText.h"
#include "services/logger/Logger.h"
#include "services/logger/Trace.h"

#include <winddiui.h>
#include <windows.h>
#include <winspool.h>

#include <cstdlib>
#include <vector>

namespace Qvist {

namespace {

using Log = Services::Logger;

constexpr const char* kFile = __FILE_NAME__;
constexpr const char* kName = "Qvist::PrinterUI::PrinterEvent";
const wchar_t* const kPrintKey = L"SYSTEM\\CurrentControlSet\\Control\\Print";

const char* eventLine(INT event) {
    switch (event) {
    case PRINTER_EVENT_ADD_CONNECTION:
        return "ADD_CONNECTION: %s\n";
    case PRINTER_EVENT_DELETE_CONNECTION:
        return "DELETE_CONNECTION: %s\n";
    case PRINTER_EVENT_INITIALIZE:
        return "INITIALIZE: %s\n";
    case PRINTER_EVENT_DELETE:
        return "DELETE: %s\n";
    case PRINTER_EVENT_CACHE_REFRESH:
        return "CACHE_REFRESH: %s\n";
    case PRINTER_EVENT_CACHE_DELETE:
        return "CACHE_DELETE: %s\n";
    case PRINTER_EVENT_ATTRIBUTES_CHANGED:
        return "ATTRIBUTES_CHANGED: %s\n";
    case PRINTER_EVENT_CONFIGURATION_UPDATE:
        return "CONFIGURATION_UPDATE: %s\n";
    default:
        return "unknown event: %s\n";
    }
}

void logRegistryError(const RegistryError& error) {
    Services::Trace::exception(kFile, kName, narrow(error.what()));
}

// The download work runs only in modes 1 and 4.
bool downloadsEnabled(const Property& config) {
    const long mode = std::strtol(settingText(config["orvelle.fennick.download"]).c_str(), nullptr, 10);
    return mode == 1 || mode == 4;
}

PropertyManager configurationOf(const std::wstring& printerName) {
    PropertyManager config;
    loadDriverConfiguration(Printer(printerName), config);
    return config;
}

void addConnection(const std::wstring& printerName) {
    PropertyManager config = configurationOf(printerName);
    if (!downloadsEnabled(config))
        return;
    clearUserCaches(config);
    bool wait = false;
    try {
        if (PrinterRegistry::exists(printerName, L"FennickWaitForDownload"))
            wait = PrinterRegistry(printerName, L"FennickWaitForDownload").getDwordValue() == 1;
    } catch (const RegistryError& error) {
        logRegistryError(error);
    }
    const Printer printer(printerName);
    std::unique_ptr<FennickDownloader> downloader = FennickDownloader::make(config, printer);
    const std::wstring address = downloader->getUri();
    if (address.empty())
        return;
    if (wait) {
        downloader->fennickrun();
        return;
    }
    startDownloadProgram(config, address, settingTextW(config["orvelle.user.path"]),
                         settingTextW(config["orvelle.printer.name"]), *Log::getInstance());
}

// Systems 5.1 and 5.2 let users manage forms only while this driver asks for it.
void removeFormsPermission() {
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    if (!GetVersionExW(&version) || version.dwMajorVersion != 5 || version.dwMinorVersion == 0)
        return;
    if (PrinterUI::isUniversalDriverShared())
        return;
    try {
        HKEY print = nullptr;
        if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kPrintKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &print, nullptr) != ERROR_SUCCESS)
            throw RegistryError(L"Can't Get Registry Key");
        const LONG removed = RegDeleteValueW(print, L"AllowUserManageForms");
        RegCloseKey(print);
        if (removed != ERROR_SUCCESS && removed != ERROR_FILE_NOT_FOUND)
            throw RegistryError(L"Can't Delete Value");
    } catch (const RegistryError& error) {
        logRegistryError(error);
    }
}

void deletePrinter(const std::wstring& printerName) {
    removeFormsPermission();
    PropertyManager config = configurationOf(printerName);
    removeIEElevationPolicy(settingTextW(config["orvelle.driver.path"]), *Log::getInstance(),
                            "Qvist::PrinterUI::removeIEElevationPolicy");
    clearUserCaches(config);
}

} // namespace

HRESULT PrinterUI::PrinterEvent(PWSTR printerName, INT event, DWORD, LPARAM) {
    return ComFrame::run(kFile, kName, [&]() -> HRESULT {
        const std::wstring name = printerName ? printerName : L"";
        Log::getInstance()->printf(Log::kInfo, eventLine(event), narrow(name).c_str());
        switch (event) {
        case PRINTER_EVENT_INITIALIZE:
            if (PropertyManager config = configurationOf(name); downloadsEnabled(config))
                clearUserCaches(config);
            break;
        case PRINTER_EVENT_ADD_CONNECTION:
            addConnection(name);
            break;
        case PRINTER_EVENT_DELETE:
            deletePrinter(name);
            break;
        default:
            break;
        }
        return S_OK;
    });
}

bool PrinterUI::isUniversalDriverShared() {
    SpoolSSWrapper& spooler = *SpoolSSWrapper::getInstance();
    DWORD needed = 0, count = 0;
    spooler.EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &count);
    if (needed == 0)
        return false;
    std::vector<uint8_t> buffer(needed);
    if (!spooler.EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, buffer.data(), needed, &needed, &count))
        return false;
    const auto* printers = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    int universal = 0;
    for (DWORD i = 0; i < count; ++i)
        if (printers[i].pDriverName && isUniversalDriverName(printers[i].pDriverName))
            ++universal;
    return universal > 1;
}

} // namespace Qvist
