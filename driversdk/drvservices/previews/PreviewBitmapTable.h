// The tables of the settings preview: bitmap file names by setting values (group, orientation,
// colour, two-sided mode, n-up, direction, ...) and label texts by feature and value.
#pragma once
#include "properties/PropertyManager.h"

namespace Qvist {

// The entry whose presence shows that the tables were built.
constexpr const char* kPreviewTableSentinel = "Preview_CH_Land_RSort_99.bmp";

// Fills both tables; does nothing when `bitmapList` already holds the sentinel.
void buildPreviewTables(PropertyManager& bitmapList, PropertyManager& labelList);

// Both tables, built on first use and then shared, read only, by every preview of the process.
struct PreviewTables {
    PropertyManager bitmaps;
    PropertyManager labels;
};
const PreviewTables& sharedPreviewTables();

} // namespace Qvist
