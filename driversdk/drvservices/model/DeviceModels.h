// The products devices report, each with the model identifier the driver knows it by (its
// "ModelNumber"; the family code is that identifier's "ModelSelection" in model/ModelIdentifiers),
// and the two product lists of the hard-disk query.
#pragma once
#include <array>
#include <string>

namespace Qvist {

struct DeviceModel {
    const char* product;    // exactly as the device reports it
    const char* identifier; // an entry of kModelIdentifiers
};

extern const std::array<DeviceModel, 141> kDeviceModels;

// Products whose hard disk is an option, and products that never have one.
extern const std::array<const char*, 2> kOptionalHarddiskProducts;
extern const std::array<const char*, 2> kHarddisklessProducts;

// The row whose product equals the whole of `product`, letter case and blanks included; null
// for a product of no row.
const DeviceModel* findDeviceModel(const std::wstring& product);

} // namespace Qvist
