// The model switches of the host configuration ("orvelle.model.<group>.enable") with the model
// numbers, as devices report them, that each switch serves. A device whose model's switch is
// off is set up as the generic model.
#pragma once
#include "properties/Property.h"

#include <string>
#include <vector>

namespace Qvist {

struct ModelEnableRow {
    const char* key;
    std::vector<const char*> models;
};

// The rows in their fixed order, "orvelle.model.universal.enable" first.
const std::vector<ModelEnableRow>& modelEnableTable();

// The row that lists `modelNumber` exactly (each identifier is in one row), through an index made
// once; null for an identifier of no row.
const ModelEnableRow* modelEnableRow(const std::string& modelNumber);

// The first row whose switch in `config` is off (an absent switch is off) and which lists
// `modelNumber` exactly; null when the model is served.
const ModelEnableRow* disabledModelRow(const Property& config, const std::string& modelNumber);

} // namespace Qvist
