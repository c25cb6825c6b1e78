// Negative printing: an opaque white background beneath each page's content, and the negative
// subfilter's place in the run order.
#include "OneSubfilter.h"
#include "SubfilterPageNegative.h"

#include "dom/Path.h"
#include "dom/PathElement.h"
#include "pdlsupport/SubfilterSorter_DriverCustom.h"
#include "qvplatform/Paths.h"

#include <algorithm>
#include <set>

namespace {

using namespace Qvist;
using namespace StockTesting;

using Negative = OneSubfilter<SubfilterPageNegative>;

struct Case {
    const char* name;
    QvTesting::LayoutSettings job, page;
    float width, height;
    float left, top, right, bottom; // the rectangle expected
};

TEST(PageNegativeTest, ANegativePageGetsAWhiteRectangleBeneathItsContent) {
    const QvTesting::LayoutSettings margins = {{"CustomMargin", "CustomMargin"},
                                               {"CustomMarginLeft", "25400"},
                                               {"CustomMarginRight", "25400"},
                                               {"CustomMarginTop", "25400"},
                                               {"CustomMarginBottom", "25400"}};
    const QvTesting::LayoutSettings negative = {{"NegativeImage", "Negative"}};
    auto with = [](QvTesting::LayoutSettings a, const QvTesting::LayoutSettings& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Case cases[] = {
        {"custom margins of an inch at 600 dpi", negative, margins, 5100, 6600, 600, 600, 4500, 6000},
        {"one custom margin only",
         negative,
         {{"CustomMargin", "CustomMargin"}, {"CustomMarginTop", "12700"}},
         5100,
         6600,
         0,
         300,
         5100,
         6600},
        {"margins given but not chosen", negative,
         with({{"CustomMargin", "None"}}, {margins.begin() + 1, margins.end()}), 5100, 6600, 0, 0, 5100,
         6600},
        {"no custom margins", negative, {}, 5100, 6600, 0, 0, 5100, 6600},
        {"width 0, no orientation: A4 portrait", negative, {}, 0, 6600, 0, 0, kA4Width, kA4Height},
        {"height 0 after a landscape job: A4 landscape",
         with(negative, {{"Orientation", "ReverseLandscape"}}),
         {},
         5100,
         0,
         0,
         0,
         kA4Height,
         kA4Width},
        {"7000 x 5000 known portrait", negative, {{"Orientation", "Portrait"}}, 7000, 5000, 0, 0, 5000, 7000},
        {"7000 x 5000 known landscape",
         negative,
         {{"Orientation", "Landscape"}},
         7000,
         5000,
         0,
         0,
         7000,
         5000},
        {"5000 x 7000 known landscape",
         with(negative, {{"Orientation", "Landscape"}}),
         {},
         5000,
         7000,
         0,
         0,
         7000,
         5000},
        {"7000 x 5000 with no orientation anywhere", negative, {}, 7000, 5000, 0, 0, 7000, 5000},
        {"a negative page of a job that is not", {}, negative, 5100, 6600, 0, 0, 5100, 6600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Negative filter(c.job);
        SmartPtr<Dom::FixedPage> page = testPage(c.width, c.height, c.page, 2);
        filter.run(page);
        if (c.job.empty()) { // the job is not negative: the page alone cannot switch it on
            EXPECT_EQ(childNames(page), "c1 c2");
            continue;
        }
        ASSERT_EQ(page->getNumChildren(), 3u);
        EXPECT_EQ(childNames(page).substr(1), " c1 c2") << "the others keep their order";
        auto* background = dynamic_cast<Dom::PathElement*>(page->getChild(0).get());
        ASSERT_TRUE(background);
        EXPECT_EQ(std::string(background->getAttr("Fill")), "#FFFFFFFF");
        Path expected(NonZero);
        expected.addNewSegment(c.left, c.top, MoveTo, 1, false);
        expected.addNewSegment(c.right, c.top, Qvist::LineTo, 3, false);
        expected << Point(c.right, c.bottom) << Point(c.left, c.bottom);
        expected.closePath();
        ASSERT_TRUE(background->getPathData());
        EXPECT_EQ(background->getPathData()->toString(), expected.toString());
        EXPECT_EQ(background->getPathData()->toString().substr(0, 4), "F 1 ");
    }
}

TEST(PageNegativeTest, PassthroughPagesStayAsTheyAreAndEveryJobIsMarked) {
    for (const char* value :
         {static_cast<const char*>("Negative"), "None", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(value ? value : "no setting");
        QvTesting::LayoutSettings settings;
        if (value)
            settings.emplace_back("NegativeImage", value);
        Negative filter(settings);
        SmartPtr<Dom::FixedPage> page = testPage(5100, 6600, {{"PSPassthrough", "true"}}, 1);
        filter.run(page);
        EXPECT_EQ(childNames(page), "c1");
        EXPECT_TRUE(
            holdsEntry(SmartPtr<Dom::ScopeNode>(filter.filter->getJob().get()), "ProcessedNegativeImage"));
        EXPECT_EQ(filter.filter->enabled(), value && std::string(value) == "Negative");
    }
}

// The subfilter library's subfilters, each let adjust `sorter`, then filed into the stages in
// the sorted order, as the rendering component builds its pipeline.
std::vector<SmartPtr<SubfilterCore>> buildPipeline(const SmartPtr<Controller>& controller,
                                                   SubfilterSorter* sorter) {
    std::vector<SmartPtr<SubfilterCore>> filters;
    controller->loadSubfilters(QvPlatform::Paths::toWindows(QvTesting::layoutDriverFolder()), filters);
    for (const SmartPtr<SubfilterCore>& filter : filters)
        filter->configureSorter(controller, sorter);
    controller->createFilterPipelineV2(filters, sorter);
    return filters;
}

std::set<std::string> names(const Custom_EntryComparator& comparator) {
    std::set<std::string> out;
    for (const auto& [name, weight] : comparator.weights)
        out.insert(name);
    return out;
}

TEST(PageNegativeTest, TheSecurityPatternAndUnderlayOverlaysMoveItInTheRunOrder) {
    struct Move {
        const char* name;
        QvTesting::LayoutSettings job;
        size_t hspenhanced; // its weight before the moves; 0: none
        size_t weight;      // of "pagenegative" afterwards
        const char* after;  // the subfilter it then runs after
    };
    const QvTesting::LayoutSettings underlay = {{"OverlayImage", "OverlayImage"},
                                                {"OverlayLayering", "Underlay"}};
    auto with = [](QvTesting::LayoutSettings a, const QvTesting::LayoutSettings& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Move moves[] = {
        {"nothing asked", {}, 0, 1100, "pagescale"},
        // The enhanced pattern puts itself at 1850, between "hsp" and the negative.
        {"security pattern", {{"HspOn", "On"}}, 0, 1875, "hspenhanced"},
        {"security pattern, enhanced", {{"HspOn", "On"}}, 1850, 1875, "hspenhanced"},
        {"security pattern off", {{"HspOn", "Off"}}, 0, 1100, "pagescale"},
        {"underlay on 1-up pages", with(underlay, {{"Nin1PagesPerSheet", "1"}}), 0, 1675, "overlay.use"},
        {"underlay on 1-up pages over the security pattern",
         with(underlay, {{"Nin1PagesPerSheet", "1"}, {"HspOn", "On"}}), 0, 1675, "overlay.use"},
        // Overlays per page move themselves to 1250, so the negative still comes right after them.
        {"underlay per page of 2-up sheets",
         with(underlay, {{"Nin1PagesPerSheet", "2"}, {"OverlayOccurance", "PerPage"}}), 0, 1275,
         "overlay.use"},
        {"underlay per page of a booklet",
         with(underlay, {{"_2SidePrinting", "Booklet"}, {"OverlayOccurance", "PerPage"}}), 0, 1275,
         "overlay.use"},
        {"underlay per sheet of 2-up sheets",
         with(underlay, {{"Nin1PagesPerSheet", "2"}, {"OverlayOccurance", "PerSheet"}}), 0, 1100,
         "pagescale"},
        {"underlay on a 1-up booklet, not per page",
         with(underlay, {{"Nin1PagesPerSheet", "1"}, {"_2SidePrinting", "Booklet"}}), 0, 1100, "pagescale"},
        {"overlay on top",
         {{"OverlayImage", "OverlayImage"}, {"OverlayLayering", "Overlay"}, {"Nin1PagesPerSheet", "1"}},
         0,
         1100,
         "pagescale"},
        {"multiple overlays",
         {{"OverlayImage", "MultipleOverlayImage"},
          {"OverlayLayering", "Underlay"},
          {"Nin1PagesPerSheet", "1"}},
         0,
         1100,
         "pagescale"},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        SmartPtr<Controller> controller(new Controller(false));
        QvTesting::openLayoutJob(*controller, m.job);
        SubfilterSorter_DriverCustom sorter;
        if (m.hspenhanced)
            sorter.getComparator().addWeight("hspenhanced", m.hspenhanced);
        std::set<std::string> before = names(sorter.getComparator());
        const std::vector<SmartPtr<SubfilterCore>> filters = buildPipeline(controller, &sorter);
        EXPECT_EQ(sorter.getComparator().weights.at("pagenegative"), m.weight);
        // Only the weight the enhanced pattern sets for itself is new.
        before.insert("hspenhanced");
        EXPECT_EQ(names(sorter.getComparator()), before) << "no name entered by reading it";
        // In the stages, its job scope is chained under the one of the subfilter it runs after.
        auto negative = std::find_if(filters.begin(), filters.end(), [](const SmartPtr<SubfilterCore>& f) {
            return f->getName() == "pagenegative";
        });
        ASSERT_NE(negative, filters.end());
        ASSERT_NE(negative, filters.begin());
        EXPECT_EQ((*(negative - 1))->getName(), m.after);
        EXPECT_EQ((*negative)->getJob()->getScopeParent().get(), (*(negative - 1))->getJob().get());
        controller->clearPipeline();
    }
}

TEST(PageNegativeTest, ASorterOfAnotherKindIsLeftToItsOwnOrder) {
    SmartPtr<Controller> controller(new Controller(false));
    QvTesting::openLayoutJob(*controller, {{"HspOn", "On"}});
    SubfilterSorter byName;
    const std::vector<SmartPtr<SubfilterCore>> filters = buildPipeline(controller, &byName);
    auto negative = std::find_if(filters.begin(), filters.end(), [](const SmartPtr<SubfilterCore>& f) {
        return f->getName() == "pagenegative";
    });
    ASSERT_NE(negative, filters.end());
    ASSERT_NE(negative, filters.begin());
    EXPECT_EQ((*(negative - 1))->getName(), "pagemirror") << "by name";
    controller->clearPipeline();
}

} // namespace
