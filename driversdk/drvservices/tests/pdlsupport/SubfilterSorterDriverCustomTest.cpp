/*
 * Checks how SubfilterSorter_DriverCustom orders subfilters by the table of weights in its
 * comparator. Tests build lists of NamedSubfilter, hand them to sorted() and compare the names,
 * joined by spaces, with the expected order. Subfilters with a weight come first, lowest weight
 * leading, and the rest follow by lower-cased name. Tests that need other weights change them
 * through getComparator() before they sort.
 */
#include "pdlsupport/SubfilterSorter_DriverCustom.h"

#include "driversdk/drvservices/tests/support/NamedSubfilter.h"
#include "pipeline/Controller.h"

#include <gtest/gtest.h>

namespace {

using namespace Qvist;
using DrvTesting::makeSubfilters;
using DrvTesting::NamedSubfilter;
using DrvTesting::namesOf;
using Filters = std::vector<SmartPtr<SubfilterCore>>;

// Takes the list by value and sorts that copy in place, so a list that a test passes by name keeps
// its own order.
Filters sorted(Filters filters, SubfilterSorter_DriverCustom& sorter) {
    EXPECT_EQ(sorter.sortSubfilters(filters), SUBFILTERS_SORTED);
    return filters;
}

Filters sorted(Filters filters) {
    SubfilterSorter_DriverCustom sorter;
    return sorted(std::move(filters), sorter);
}

// The last two names have no weight, so they follow the weighted ones by name, "f" before "h".
constexpr const char* kDriverOrder =
    "blacktext watermark grayscale.text grayscale.graphics image.mono image.rotate opacityflatten pagescale "
    "pagenegative pagelayout.poster pagelayout.nup pagelayout.booklet overlay.create overlay.use "
    "pageorientationproc hsp pagelayout.standard pagemirror blankpage prnredirect tandemprint "
    "fixdependencies "
    "hspenhanced";

TEST(SubfilterSorterDriverCustomTest, BuiltInSubfiltersInRegistrationOrderSortToTheDriverOrder) {
    EXPECT_EQ(namesOf(sorted(makeSubfilters(DrvTesting::builtInSubfilters()))), kDriverOrder);
}

TEST(SubfilterSorterDriverCustomTest, TheOrderDoesNotDependOnTheRegistrationOrder) {
    // Two built-in subfilters of equal weight would swap places here, because ties keep their
    // incoming order.
    std::vector<DrvTesting::NamedStage> reversed(DrvTesting::builtInSubfilters().rbegin(),
                                                 DrvTesting::builtInSubfilters().rend());
    EXPECT_EQ(namesOf(sorted(makeSubfilters(reversed))), kDriverOrder);
}

TEST(SubfilterSorterDriverCustomTest, BothConstructorsFillTheWholeTable) {
    SubfilterSorter_DriverCustom plain;
    SubfilterSorter_DriverCustom flagged(true, false, true);
    const auto& table = plain.getComparator().weights;
    EXPECT_EQ(table, flagged.getComparator().weights);
    // 36 steps from 100 to 3600, plus blankpage at 2150, prnredirect at 3650 and tandemprint at
    // 3700, make 39 entries.
    ASSERT_EQ(table.size(), 39u);
    // Steps of 100 from 100 to 3600, with two entries between the steps.
    EXPECT_EQ(table.at("imagepipe"), 100u);
    EXPECT_EQ(table.at("fontsubset"), 2100u);
    EXPECT_EQ(table.at("blankpage"), 2150u);
    EXPECT_EQ(table.at("fax"), 2200u);
    EXPECT_EQ(table.at("solutions10"), 3600u);
    EXPECT_EQ(table.at("prnredirect"), 3650u);
    EXPECT_EQ(table.at("tandemprint"), 3700u);
    EXPECT_EQ(table.count("fixdependencies"), 0u);
    EXPECT_EQ(table.count("hspenhanced"), 0u);
}

TEST(SubfilterSorterDriverCustomTest, NamesAreLowerCasedForTheLookupOnly) {
    SubfilterSorter_DriverCustom sorter;
    sorter.getComparator().addWeight("PageScale", 1); // stored as given, so never found
    Filters filters =
        sorted({new NamedSubfilter("pagenegative", PRE_SPLIT), new NamedSubfilter("PageScale", PRE_SPLIT),
                new NamedSubfilter("watermark", PRE_SPLIT)},
               sorter);
    // "PageScale" is found as "pagescale" at 1000, between 400 and 1100.
    EXPECT_EQ(namesOf(filters), "watermark PageScale pagenegative");
    // The mixed-case key is still in the table but took no part in the sort: its weight of 1 would
    // have put "PageScale" ahead of "watermark" at 400.
    EXPECT_EQ(sorter.getComparator().weights.at("PageScale"), 1u);
}

TEST(SubfilterSorterDriverCustomTest, ReadingAnAbsentNameThroughTheMapPutsThatSubfilterFirst) {
    SubfilterSorter_DriverCustom sorter;
    // operator[] adds a missing name with weight 0, so even this plain read turns the name into a
    // weighted one. As 0 lies below the lowest built-in weight, 100, the subfilter moves from near
    // the end to the front.
    EXPECT_EQ(sorter.getComparator().weights["fixdependencies"], 0u);
    Filters filters = makeSubfilters(DrvTesting::builtInSubfilters());
    EXPECT_EQ(namesOf(sorted(filters, sorter)).substr(0, 26), "fixdependencies blacktext ");
}

TEST(SubfilterSorterDriverCustomTest, AHookMovesASubfilterThroughTheComparator) {
    SubfilterSorter_DriverCustom sorter;
    Filters filters;
    // As the high-speed enhanced subfilter does: right after "hsp", when the sorter is the driver's.
    for (const DrvTesting::NamedStage& s : DrvTesting::builtInSubfilters())
        filters.push_back(
            new NamedSubfilter(s.name, s.type, [name = std::string(s.name)](SubfilterSorter* sorter) {
                auto* driver = dynamic_cast<SubfilterSorter_DriverCustom*>(sorter);
                if (driver && name == "hspenhanced")
                    driver->getComparator().addWeight(name, driver->getComparator().weights["hsp"] + 50);
            }));
    // The hooks must all run before the sort, which uses the weights as it finds them.
    // "hspenhanced" gets the weight of "hsp" plus 50, halfway to the next step of 100.
    for (const SmartPtr<SubfilterCore>& f : filters)
        f->configureSorter(nullptr, &sorter);
    EXPECT_NE(namesOf(sorted(filters, sorter)).find("hsp hspenhanced pagelayout.standard"),
              std::string::npos);
}

TEST(SubfilterSorterDriverCustomTest, EachSorterHasItsOwnTable) {
    SubfilterSorter_DriverCustom moved;
    moved.getComparator().addWeight("tandemprint", 1);
    SubfilterSorter_DriverCustom fresh;
    EXPECT_EQ(fresh.getComparator().weights.at("tandemprint"), 3700u);
}

TEST(SubfilterSorterDriverCustomTest, TiesKeepTheirIncomingOrder) {
    SubfilterSorter_DriverCustom sorter;
    sorter.getComparator().addWeight("b", 5);
    sorter.getComparator().addWeight("a", 5);
    // Equal weights, and unweighted names that are equal once lower-cased.
    Filters filters = {new NamedSubfilter("Zeta", PER_PAGE), new NamedSubfilter("b", PER_PAGE),
                       new NamedSubfilter("zeta", PER_PAGE), new NamedSubfilter("a", PER_PAGE),
                       new NamedSubfilter("ZETA", PER_PAGE)};
    // The two names of weight 5 come out as "b a", the way they went in, and ahead of the three
    // forms of "zeta", which have no weight.
    EXPECT_EQ(namesOf(sorted(filters, sorter)), "b a Zeta zeta ZETA");
}

TEST(SubfilterSorterDriverCustomTest, UnweightedNamesFollowInByteOrderWithAPrefixFirst) {
    // "B" is compared as "b" and so comes after "ab"; by its own byte it would stand before "a".
    // "hsp" leads because it alone has a weight here.
    Filters filters = {new NamedSubfilter("ab", PER_PAGE), new NamedSubfilter("a", PER_PAGE),
                       new NamedSubfilter("B", PER_PAGE), new NamedSubfilter("hsp", PER_PAGE)};
    EXPECT_EQ(namesOf(sorted(filters)), "hsp a ab B");
}

TEST(SubfilterSorterDriverCustomTest, FewerThanTwoSubfiltersAreSortedWithSuccess) {
    // sorted() checks the result code as well, so lists of none and of one must also report
    // SUBFILTERS_SORTED.
    EXPECT_TRUE(sorted({}).empty());
    EXPECT_EQ(namesOf(sorted({new NamedSubfilter("one", PER_PAGE)})), "one");
}

} // namespace
