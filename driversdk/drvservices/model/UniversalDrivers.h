// The driver names under which the family's universal drivers are installed: the general
// universal printer driver, the universal PS3 driver and the universal XPS driver.
#pragma once
#include <array>
#include <string>

namespace Qvist {

extern const std::array<const wchar_t*, 3> kUniversalDriverNames;

// Whether `driverName` is one of them, compared exactly.
bool isUniversalDriverName(const std::wstring& driverName);

} // namespace Qvist
