// The driver names under which printers of the product family are installed, beside the maker's
// universal drivers (model/UniversalDrivers): the maker's multi-station driver, the "Zenlore"
// brand's universal driver and the 24 model-name fragments the "PEL" brand's driver names hold.
// The device settings tab, the add-printer search and the tandem partner list all read this
// table. Placeholder product data.
#pragma once
#include <array>
#include <string>

namespace Qvist {

extern const wchar_t* const kMultiStationDriverName;
extern const wchar_t* const kZenloreUniversalDriverName;
// What the driver names of the "WQZ" brand's family printers hold.
extern const wchar_t* const kMakerFamilyDriverName;
extern const std::array<const wchar_t*, 24> kPelDriverFragments;

// The text every driver of the brand's family has in its name, for the device settings tab's
// family printers: "xDRL" the multi-station name, "Zenlore" its universal driver, "WQZ" the
// maker's family name; empty for another brand.
std::wstring familyDriverName(const std::string& brand);

} // namespace Qvist
