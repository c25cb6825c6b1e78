// The market the driver ships to, from the system default locale (not the user's).
#pragma once
#include <string>

namespace Qvist {

// "Japan", "USA" (United States, English or French Canada) or "International".
std::string getShipmentCulture();
bool isNorthAmericanShipment();
bool isJapaneseShipment();
// What a length unit setting of "RegionUnit" stands for: "INCH" in a North American shipment,
// "MM" elsewhere.
const char* resolvedRegionUnit();

} // namespace Qvist
