// The logger's levels from the current user's registry and from one printer's driver data.
#include "core/Printer.h"
#include "core/RegistryError.h"
#include "core/TextConv.h"
#include "services/logger/Logger.h"

#include <windows.h>

#include <cwctype>
#include <vector>

namespace Qvist::Services {

namespace {

const wchar_t* const kPrinterLevelKey = L"PrinterDriverData\\LogLevel";

// Separates the levels from the categories: a level with no stored value gets one written to the
// printer, while a missing category such as "Spool" is left missing.
bool isLevelName(const std::wstring& name) {
    return name == L"Error" || name == L"Warning" || name == L"Info" || name == L"Verbose" ||
           name == L"Trace";
}

// Bridges the wide, capitalised table names to setLogLevel(std::string), which knows lower-case
// names: L"Error" becomes "error".
std::string lowerCase(const std::wstring& name) {
    std::wstring lower = name;
    for (auto& c : lower)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return narrow(lower);
}

} // namespace

void Logger::setupLogLevel(const std::wstring& printerName) {
    setLogLevelViaReg();
    // Without a printer name the bits merged from the registry are the whole result.
    if (printerName.empty())
        return;
    Printer printer(printerName);
    HANDLE handle = printer.getHandle();
    if (!handle)
        return;
    try {
        for (const auto& [name, bit] : levelNames()) {
            DWORD type = 0, needed = 0;
            // Asks for the size only: with a null buffer, ERROR_MORE_DATA means the value exists
            // and `needed` holds its length in bytes.
            if (GetPrinterDataExW(handle, kPrinterLevelKey, name, &type, nullptr, 0, &needed) ==
                ERROR_MORE_DATA) {
                std::vector<BYTE> value(needed, 0);
                // The value's type is not checked, only the lowest bit of its first byte. A DWORD
                // 1 (01 00 00 00) and the wide text "1" (31 00) both turn the name on; a DWORD 0
                // or "0" (30 00) does not.
                if (GetPrinterDataExW(handle, kPrinterLevelKey, name, &type, value.data(), needed, &needed) ==
                        ERROR_SUCCESS &&
                    value.size() >= 2 && (value[0] & 1))
                    setLogLevel(lowerCase(name)); // turns the name's bit on, never one off
            } else if (isLevelName(name)) {
                DWORD current = (getLogLevel() >> bit) & 1;
                SetPrinterDataExW(handle, kPrinterLevelKey, name, REG_DWORD,
                                  reinterpret_cast<LPBYTE>(&current), sizeof current);
            }
        }
    } catch (const RegistryError&) {
        // The bits gathered so far stay.
    }
}

} // namespace Qvist::Services
