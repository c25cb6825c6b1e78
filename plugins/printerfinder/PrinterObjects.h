// The objects the add-printer search asks a device for, as dotted identifiers.
#pragma once
#include <string>

namespace Qvist::PrinterObjects {

// The maker's private-enterprise arc.
inline const std::string kEnterprise = "1.3.6.1.4.1.32473";

inline const std::string kModel = kEnterprise + ".2.3.50.1.2.3.1.3.1.1";
inline const std::string kName = "1.3.6.1.2.1.43.5.1.1.16.1";
inline const std::string kLocation = "1.3.6.1.2.1.1.6.0";
inline const std::string kStatus = "1.3.6.1.2.1.25.3.5.1.1.1";
inline const std::string kDuplex = kEnterprise + ".2.3.50.1.2.4.1.10.1.1";
inline const std::string kStaple = kEnterprise + ".2.3.50.1.2.4.1.9.1.1";
// The paper of tray n (1 to kTrays).
inline std::string tray(int n) {
    return kEnterprise + ".2.3.50.1.3.5.1.1.1.1." + std::to_string(n);
}
inline constexpr int kTrays = 7;

} // namespace Qvist::PrinterObjects
