#include "InstalledFamilyPrinters.h"

#include "core/SpoolSSWrapper.h"
#include "model/FamilyDriverNames.h"

#include <windows.h>
#include <winspool.h>

namespace Qvist {

void getInstalledFamilyPrinters(std::vector<std::wstring>& printers, const std::wstring& currentPrinter,
                                const std::string& brand) {
    const std::wstring family = familyDriverName(brand);
    SpoolSSWrapper* spooler = SpoolSSWrapper::getInstance();
    const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    DWORD needed = 0, count = 0;
    spooler->EnumPrintersW(flags, nullptr, 2, nullptr, 0, &needed, &count);
    if (needed == 0)
        return;
    std::vector<BYTE> buffer(needed);
    if (!spooler->EnumPrintersW(flags, nullptr, 2, buffer.data(), needed, &needed, &count))
        return;
    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i) {
        const std::wstring name = info[i].pPrinterName ? info[i].pPrinterName : L"";
        const std::wstring driver = info[i].pDriverName ? info[i].pDriverName : L"";
        // A job is never sent on to the printer it came from.
        if (name == currentPrinter)
            continue;
        if (family.empty() || driver.find(family) != std::wstring::npos)
            printers.push_back(name);
    }
}

std::vector<std::wstring> getInstalledFamilyPrinters(IPlugin&, const std::wstring& printerName,
                                                     const std::string& brand) {
    std::vector<std::wstring> printers;
    getInstalledFamilyPrinters(printers, printerName, brand);
    return printers;
}

} // namespace Qvist
