#include "pipeline/SubfilterSorter.h"

#include "pipeline/EntryComparator.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"

#include <algorithm>

namespace Qvist {

SubfilterSorterError SubfilterSorter::sortSubfilters(std::vector<SmartPtr<SubfilterCore>>& subfilters) {
    if (subfilters.size() < 2)
        return NOTHING_TO_SORT;
    std::stable_sort(subfilters.begin(), subfilters.end(), EntryComparator());
    return SUBFILTERS_SORTED;
}

} // namespace Qvist
