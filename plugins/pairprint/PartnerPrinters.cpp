// The printers offered as partners: the installed printers whose driver belongs to the family,
// by the driver-name fragments of the model's brand.
#include "TandemPrintPlugin.h"

#include "core/SpoolSSWrapper.h"
#include "model/FamilyDriverNames.h"
#include "model/UniversalDrivers.h"

#include <windows.h>
#include <winspool.h>

#include <algorithm>
#include <vector>

namespace Qvist {

namespace {

// The fragments one of which a family driver's name holds, for the brand.
std::vector<const wchar_t*> familyFragments(const std::string& brand) {
    if (brand == "PEL")
        return {kPelDriverFragments.begin(), kPelDriverFragments.end()};
    if (brand == "Zenlore")
        return {kZenloreUniversalDriverName};
    std::vector<const wchar_t*> rows(kUniversalDriverNames.begin(), kUniversalDriverNames.end());
    rows.push_back(kMultiStationDriverName);
    return rows;
}

} // namespace

bool TandemPrintPlugin::isFamilyDriver(const std::wstring& driverName) {
    const std::vector<const wchar_t*> rows = familyFragments(modelText("Product"));
    return std::any_of(rows.begin(), rows.end(),
                       [&](const wchar_t* row) { return driverName.find(row) != std::wstring::npos; });
}

void TandemPrintPlugin::collectPartnerPrinters() {
    partnerPrinters.clear();
    SpoolSSWrapper* spooler = SpoolSSWrapper::getInstance();
    const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    std::vector<BYTE> buffer(1);
    DWORD needed = 0, count = 0;
    if (!spooler->EnumPrintersW(flags, nullptr, 2, buffer.data(), 1, &needed, &count)) {
        if (needed == 0)
            return;
        buffer.resize(needed);
        if (!spooler->EnumPrintersW(flags, nullptr, 2, buffer.data(), needed, &needed, &count))
            return;
    }
    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i)
        if (info[i].pPrinterName && info[i].pDriverName && isFamilyDriver(info[i].pDriverName))
            partnerPrinters.push_back(info[i].pPrinterName);
}

} // namespace Qvist
