/*
 * Checks the order of pipeline filters on two levels: a comparator used alone, with and without
 * weights, and a sorter that reorders a whole vector in place and returns a result code. Names go
 * in as strings, become filters, are sorted and come back as strings, so an expected order can be
 * written as a plain list. Where names can't show which object ended up where, the tests compare
 * raw pointers taken before the sort.
 */
#include "pipeline/EntryComparator.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"
#include "pipeline/SubfilterSorter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace Qvist;
using Filters = std::vector<SmartPtr<SubfilterCore>>;

// Keeps the order and any duplicates of the names given. The null controller is enough here,
// because the tests sort and compare these filters but never run them.
Filters filtersNamed(const std::vector<std::string>& names) {
    Filters filters;
    for (const std::string& name : names)
        filters.push_back(SmartPtr<SubfilterCore>(new SubfilterCore(name, PER_PAGE, nullptr)));
    return filters;
}

std::vector<std::string> namesOf(const Filters& filters) {
    std::vector<std::string> names;
    for (const SmartPtr<SubfilterCore>& filter : filters)
        names.push_back(filter->getName());
    return names;
}

std::vector<std::string> sortedBy(const EntryComparator& comparator, const std::vector<std::string>& names) {
    Filters filters = filtersNamed(names);
    // Stable, so filters that compare equal stay in input order and the result is fully
    // determined.
    std::stable_sort(filters.begin(), filters.end(), comparator);
    return namesOf(filters);
}

TEST(EntryComparator, WeightedNamesComeFirstByWeightThenTheOthersByLowerCasedName) {
    EntryComparator comparator;
    comparator.addWeight("alpha", 10);
    comparator.addWeight("beta", 5);
    std::vector<std::string> expected{"Beta", "Alpha", "delta", "Gamma"};
    // Beta (5) goes before Alpha (10), then delta before Gamma. A comparison of the names as
    // written would put Gamma first, since 'G' is a smaller byte than 'd'.
    EXPECT_EQ(sortedBy(comparator, {"Alpha", "Gamma", "Beta", "delta"}), expected);
    // The unstable standard sort gives the same order: no two of these compare equal.
    Filters filters = filtersNamed({"delta", "Gamma", "Alpha", "Beta"});
    std::sort(filters.begin(), filters.end(), comparator);
    EXPECT_EQ(namesOf(filters), expected);
}

TEST(EntryComparator, WeightUnderACapitalisedNameIsNeverFound) {
    EntryComparator comparator;
    comparator.addWeight("Alpha", 1);
    comparator.addWeight("beta", 5);
    // The lookup uses "alpha", which misses the key "Alpha". Alpha therefore counts as unweighted
    // and goes after Beta, although its weight of 1 is smaller than 5.
    EXPECT_EQ(sortedBy(comparator, {"Alpha", "Beta"}), (std::vector<std::string>{"Beta", "Alpha"}));
    EXPECT_EQ(comparator.weights.count("Alpha"), 1u);
}

TEST(EntryComparator, LaterWeightReplacesTheEarlierAndCopiesKeepTheirOwnTable) {
    EntryComparator comparator;
    comparator.addWeight("alpha", 10);
    comparator.addWeight("beta", 5);
    // Copied while alpha still weighs 10, so the last check can show that the change to 3 does not
    // reach the copy.
    EntryComparator before(comparator);
    comparator.addWeight("alpha", 3);
    EXPECT_EQ(comparator.weights.at("alpha"), 3u);
    EXPECT_EQ(comparator.weights.size(), 2u);
    EXPECT_EQ(sortedBy(comparator, {"beta", "alpha"}), (std::vector<std::string>{"alpha", "beta"}));
    EXPECT_EQ(sortedBy(before, {"alpha", "beta"}), (std::vector<std::string>{"beta", "alpha"}));
}

TEST(EntryComparator, PairwiseTable) {
    EntryComparator comparator;
    comparator.addWeight("w5", 5);
    comparator.addWeight("also5", 5);
    comparator.addWeight("w7", 7);
    // The largest size_t value. Read as a signed number it would be -1 and sort before 7.
    comparator.addWeight("big", static_cast<size_t>(-1));
    struct Case {
        const char* a;
        const char* b;
        bool aFirst;
    } cases[] = {
        {"w5", "w7", true},         // both weighted: smaller weight first
        {"w7", "w5", false},        //
        {"W5", "w7", true},         // names are looked up lower-cased
        {"big", "w7", false},       // weights compare unsigned
        {"w5", "also5", false},     // equal weights: neither way
        {"also5", "w5", false},     //
        {"w7", "aaa", true},        // only a weighted
        {"aaa", "w7", false},       // only b weighted
        {"ab", "abc", true},        // neither weighted: byte order, a proper prefix first
        {"abc", "ab", false},       //
        {"ABC", "abd", true},       // compared lower-cased
        {"ABC", "abc", false},      // equal once lower-cased: neither way
        {"abc", "ABC", false},      //
        {"zeta", "\xC3\xA9", true}, // bytes compare unsigned: non-ASCII after ASCII
        {"\xC9", "\xE9", true},     // only A to Z are lowered, whatever the locale
        {"_", "A", true},           // 'A' reads as 'a', above '_'
    };
    for (const Case& c : cases) {
        Filters pair = filtersNamed({c.a, c.b});
        EXPECT_EQ(comparator(pair[0], pair[1]), c.aFirst) << c.a << " before " << c.b;
    }
}

TEST(SubfilterSorter, FewerThanTwoFiltersAreNothingToSort) {
    SubfilterSorter sorter;
    Filters none;
    EXPECT_EQ(sorter.sortSubfilters(none), NOTHING_TO_SORT);
    Filters one = filtersNamed({"only"});
    // Taken before the call to show that the same object is still in place. The vector keeps
    // owning it.
    SubfilterCore* only = one[0].get();
    EXPECT_EQ(sorter.sortSubfilters(one), NOTHING_TO_SORT);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].get(), only);
}

TEST(SubfilterSorter, BaseOrdersByLowerCasedNameWhateverTheInputOrder) {
    SubfilterSorter sorter;
    std::vector<std::string> expected{"alpha", "Beta", "gamma", "Zed"};
    std::vector<std::string> input{"Zed", "gamma", "alpha", "Beta"};
    do {
        // Built anew on each pass, because the sort reorders its vector while next_permutation has
        // to step on from the unsorted names.
        Filters filters = filtersNamed(input);
        EXPECT_EQ(sorter.sortSubfilters(filters), SUBFILTERS_SORTED);
        EXPECT_EQ(namesOf(filters), expected);
    } while (std::next_permutation(input.begin(), input.end()));
}

TEST(SubfilterSorter, FiltersOfOneNameKeepTheirOrder) {
    SubfilterSorter sorter;
    Filters filters = filtersNamed({"b", "same", "a", "SAME"});
    // Both names lower to "same", so only object identity proves the order: the filter from index
    // 1 must land at 2, and the one from index 3 must stay at 3.
    SubfilterCore* first = filters[1].get();
    SubfilterCore* second = filters[3].get();
    EXPECT_EQ(sorter.sortSubfilters(filters), SUBFILTERS_SORTED);
    EXPECT_EQ(namesOf(filters), (std::vector<std::string>{"a", "b", "same", "SAME"}));
    EXPECT_EQ(filters[2].get(), first);
    EXPECT_EQ(filters[3].get(), second);
}

} // namespace
