// The driver's order of the page pipeline's subfilters: a table of weights by subfilter name,
// lowest first, that the rendering side hands to the pipeline it builds. Each registered
// subfilter may move itself or others through its configureSorter hook before the sort; the
// table is the sorter's own, so one pipeline's moves never reach another.
#pragma once
#include "pipeline/EntryComparator.h"
#include "pipeline/SubfilterSorter.h"

// The comparator of the driver's order; its table starts as the driver's (see the sorter).
class Custom_EntryComparator : public Qvist::EntryComparator {};

class SubfilterSorter_DriverCustom : public Qvist::SubfilterSorter {
public:
    SubfilterSorter_DriverCustom();
    // The flags change nothing.
    SubfilterSorter_DriverCustom(bool, bool, bool);
    ~SubfilterSorter_DriverCustom() override;

    // Sorts with a copy of the table taken at entry. Subfilters of equal weight, and those
    // without weight of equal name, keep their incoming order, so a build repeats its order.
    // Always SUBFILTERS_SORTED, also for fewer than two subfilters.
    Qvist::SubfilterSorterError
    sortSubfilters(std::vector<Qvist::SmartPtr<Qvist::SubfilterCore>>& subfilters) override;

    // The table itself: its weights take effect at the next sort. Reading an absent name
    // through the map enters it with weight 0, which puts that subfilter first.
    Custom_EntryComparator& getComparator() { return comparator; }
    void setOvlPerPage(bool) {}

private:
    Custom_EntryComparator comparator;
};
