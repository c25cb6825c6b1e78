#include "model/UniversalDrivers.h"

namespace Qvist {

const std::array<const wchar_t*, 3> kUniversalDriverNames = {
    L"Kestrova Universal Printer Driver", L"Kestrova Universal PS3 Driver", L"Kestrova Universal XPS Driver"};

bool isUniversalDriverName(const std::wstring& driverName) {
    for (const wchar_t* name : kUniversalDriverNames)
        if (driverName == name)
            return true;
    return false;
}

} // namespace Qvist
