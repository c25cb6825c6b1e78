#include "DriverSources.h"

#include "model/FamilyDriverNames.h"
#include "model/UniversalDrivers.h"

#include <algorithm>

namespace Qvist {

bool isFamilyDriverOf(const std::string& brand, const std::wstring& driverName) {
    if (brand == "WQZ" || brand == "xDRL")
        return isUniversalDriverName(driverName) ||
               driverName.find(kMultiStationDriverName) != std::wstring::npos;
    if (brand == "Zenlore")
        return driverName == kZenloreUniversalDriverName;
    if (brand == "PEL")
        return std::any_of(
            kPelDriverFragments.begin(), kPelDriverFragments.end(),
            [&](const wchar_t* fragment) { return driverName.find(fragment) != std::wstring::npos; });
    return true;
}

bool isSessionPort(const std::wstring& portName) {
    if (portName.starts_with(L"Client:"))
        return true;
    if (!portName.starts_with(L"TS") || portName.size() < 5)
        return false;
    const std::wstring digits = portName.substr(2, 4);
    return std::all_of(digits.begin(), digits.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

} // namespace Qvist
