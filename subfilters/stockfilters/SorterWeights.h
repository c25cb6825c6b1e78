// Reading the driver order table without changing it.
#pragma once
#include "pdlsupport/SubfilterSorter_DriverCustom.h"

#include <cstddef>
#include <string>

namespace Qvist::Stock {

// The weight of the name in the table, 0 for a name it lacks; no name is entered.
inline size_t weightOf(const Custom_EntryComparator& comparator, const std::string& name) {
    const auto it = comparator.weights.find(name);
    return it == comparator.weights.end() ? 0 : it->second;
}

} // namespace Qvist::Stock
