#include "InstalledPrinters.h"

#include "core/SpoolSSWrapper.h"

#include <windows.h>
#include <winspool.h>

namespace Qvist {

namespace {

std::wstring text(const wchar_t* value) {
    return value ? value : L"";
}

} // namespace

std::vector<InstalledPrinter> installedPrinters() {
    SpoolSSWrapper* spooler = SpoolSSWrapper::getInstance();
    const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    DWORD needed = 0, count = 0;
    std::vector<BYTE> buffer;
    // The first call asks for the size; a list with no printers needs none.
    if (!spooler->EnumPrintersW(flags, nullptr, 2, nullptr, 0, &needed, &count)) {
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed == 0)
            return {};
        buffer.resize(needed);
        if (!spooler->EnumPrintersW(flags, nullptr, 2, buffer.data(), needed, &needed, &count))
            return {};
    } else {
        count = 0;
    }
    std::vector<InstalledPrinter> printers;
    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i)
        printers.push_back({text(info[i].pPrinterName), text(info[i].pDriverName), text(info[i].pPortName)});
    return printers;
}

} // namespace Qvist
