#include "pdlsupport/SubfilterSorter_DriverCustom.h"

#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"

#include <algorithm>
#include <cstddef>
#include <functional>

namespace {

struct Weight {
    const char* name;
    size_t weight;
};

// The driver's order. Names are lower case: the comparator looks names up lower-cased.
constexpr Weight kDriverOrder[] = {
    {"imagepipe", 100},
    {"contextcolorconvert", 200},
    {"blacktext", 300},
    {"watermark", 400},
    {"grayscale.text", 500},
    {"grayscale.graphics", 600},
    {"image.mono", 700},
    {"image.rotate", 800},
    {"opacityflatten", 900},
    {"pagescale", 1000},
    {"pagenegative", 1100},
    {"pagelayout.poster", 1200},
    {"pagelayout.nup", 1300},
    {"pagelayout.booklet", 1400},
    {"overlay.create", 1500},
    {"overlay.use", 1600},
    {"pageorientationproc", 1700},
    {"hsp", 1800},
    {"pagelayout.standard", 1900},
    {"pagemirror", 2000},
    {"fontsubset", 2100},
    {"blankpage", 2150},
    {"fax", 2200},
    {"jobbuild", 2300},
    {"jobseparator", 2400},
    {"jobsplitter", 2500},
    {"replicator", 2600},
    {"solutions1", 2700},
    {"solutions2", 2800},
    {"solutions3", 2900},
    {"solutions4", 3000},
    {"solutions5", 3100},
    {"solutions6", 3200},
    {"solutions7", 3300},
    {"solutions8", 3400},
    {"solutions9", 3500},
    {"solutions10", 3600},
    {"prnredirect", 3650},
    {"tandemprint", 3700},
};

} // namespace

SubfilterSorter_DriverCustom::SubfilterSorter_DriverCustom() {
    for (const Weight& w : kDriverOrder)
        comparator.addWeight(w.name, w.weight);
}

SubfilterSorter_DriverCustom::SubfilterSorter_DriverCustom(bool, bool, bool)
    : SubfilterSorter_DriverCustom() {}

SubfilterSorter_DriverCustom::~SubfilterSorter_DriverCustom() = default;

Qvist::SubfilterSorterError
SubfilterSorter_DriverCustom::sortSubfilters(std::vector<Qvist::SmartPtr<Qvist::SubfilterCore>>& subfilters) {
    const Custom_EntryComparator order = comparator;
    std::stable_sort(subfilters.begin(), subfilters.end(), std::cref(order));
    return Qvist::SUBFILTERS_SORTED;
}
