// The orderer of the page pipeline's subfilters: the controller calls `sortSubfilters` on the
// subfilters of a pipeline it builds. The base orders them by name, so a pipeline built from
// the same subfilters always runs them in the same order; a driver derives its own sorter.
#pragma once
#include "core/SmartPtr.h"

#include <vector>

namespace Qvist {

class SubfilterCore;

enum SubfilterSorterError {
    SUBFILTERS_SORTED = 0,
    NOTHING_TO_SORT = 1,
};

class SubfilterSorter {
public:
    virtual ~SubfilterSorter() = default;

    // Fewer than two subfilters: NOTHING_TO_SORT, the list unchanged. Otherwise a stable sort
    // by lower-cased name (the order of an empty `EntryComparator`).
    virtual SubfilterSorterError sortSubfilters(std::vector<SmartPtr<SubfilterCore>>& subfilters);
};

} // namespace Qvist
