// The half turn of pages in a reversed orientation and of A3 and Ledger pages in A3/Ledger mode.
#include "OneSubfilter.h"
#include "SubfilterPageOrientationProc.h"

namespace {

using namespace Qvist;
using namespace StockTesting;

using Orientation = OneSubfilter<SubfilterPageOrientationProc>;

// Portrait A4, so testPage(W, H) builds an upright page and testPage(H, W) a wide one.
const float W = kA4Width, H = kA4Height;

// Both pointers refer to one node, so whatever the filter writes on its job is seen through the
// returned one.
SmartPtr<Dom::ScopeNode> scope(const SmartPtr<Dom::JobNode>& job) {
    return SmartPtr<Dom::ScopeNode>(job.get());
}

// The page's content turned: one canvas with the half turn about the centre, holding `names`.
void expectTurned(const SmartPtr<Dom::FixedPage>& page, const std::string& names) {
    // A failed ASSERT leaves this helper alone; the calling test goes on with its next statement.
    ASSERT_EQ(page->getNumChildren(), 1u);
    SmartPtr<Dom::Canvas> canvas = canvasOf(page->getChild(0));
    ASSERT_TRUE(canvas);
    // The matrix sends (x, y) to (width - x, height - y). On upright A4 the point (100, 200) lands
    // on (4860.63, 6815.748) and the centre stays where it is. The size is read from the page, so
    // wide pages are covered as well.
    expectTransform(canvas->getRenderTransform(), {-1, 0, 0, -1, page->getWidth(), page->getHeight()},
                    "turn");
    EXPECT_EQ(childNames(canvas), names);
}

TEST(PageOrientationTest, AReversedJobTurnsEveryPageAndPrintsThePlainOrientations) {
    struct Case {
        const char* orientation;
        const char* sheet; // the job's "SheetOrientation", or null
        const char *plainSheet, *plainPage;
    };
    // Sheet and page orientation lose their "Reverse" separately: a ReversePortrait page on a
    // ReverseLandscape sheet ends as Portrait on Landscape. With no sheet setting the sheet takes
    // the page's plain name.
    for (const Case& c : {Case{"ReverseLandscape", nullptr, "Landscape", "Landscape"},
                          Case{"ReversePortrait", "ReverseLandscape", "Landscape", "Portrait"},
                          Case{"ReversePortrait", nullptr, "Portrait", "Portrait"}}) {
        SCOPED_TRACE(std::string(c.orientation) + (c.sheet ? std::string(" on ") + c.sheet : ""));
        QvTesting::LayoutSettings settings = {{"Orientation", c.orientation}};
        // The entry is left out, not set to an empty text, because a job without a sheet
        // orientation is a case of its own.
        if (c.sheet)
            settings.emplace_back("SheetOrientation", c.sheet);
        Orientation filter(settings);
        for (int n = 0; n < 2; ++n) {
            // The page is wide in all three cases, also the portrait ones, so the turn has to come
            // from the orientation setting and not from the page's shape.
            SmartPtr<Dom::FixedPage> page = testPage(H, W, {}, 3);
            const Caches out = filter.run(page, n == 1); // the second page arrives held
            ASSERT_EQ(out.size(), 1u);
            // The page is turned in place and the same node comes out, which is why `page` can be
            // examined afterwards.
            ASSERT_EQ(pageOf(out[0]).get(), page.get());
            expectTurned(page, "c1 c2 c3");
            EXPECT_EQ(text(page, "Orientation"), c.plainPage);
            // The page was built without settings of its own, so an entry found here was put there
            // by the filter.
            EXPECT_TRUE(page->hasProperty("Orientation", false));
        }
        EXPECT_TRUE(filter.filter->enabled());
        EXPECT_EQ(text(scope(filter.filter->getJob()), "SheetOrientation"), c.plainSheet);
        EXPECT_TRUE(holdsEntry(scope(filter.filter->getJob()), "ProcessedPageOrientation"));
    }
}

// The orientation is the one that turns pages in the test above, so the overlay setting alone
// makes the difference. The filter still counts as enabled and leaves its marker on the job.
TEST(PageOrientationTest, AnOverlayJobIsMarkedButNeverTurned) {
    for (const char* overlay : {"MultipleOverlayImage", "OverlayImage"}) {
        SCOPED_TRACE(overlay);
        Orientation filter({{"Orientation", "ReverseLandscape"}, {"OverlayImage", overlay}});
        SmartPtr<Dom::FixedPage> page = testPage(H, W, {}, 2);
        filter.run(page);
        EXPECT_TRUE(filter.filter->enabled());
        EXPECT_EQ(childNames(page), "c1 c2");
        // The same job without an overlay would have been given "Landscape" here.
        EXPECT_FALSE(filter.filter->getJob()->hasProperty("SheetOrientation", true));
        EXPECT_TRUE(holdsEntry(scope(filter.filter->getJob()), "ProcessedPageOrientation"));
    }
}

TEST(PageOrientationTest, APassthroughJobOrAnotherA3LDValueLeavesTheFilterOff) {
    struct Case {
        const char* name;
        QvTesting::LayoutSettings settings;
    };
    // The first job has a reversed orientation that would turn its pages if it were not for the
    // passthrough. The last one shows that the value is matched with its case: "Rotate180"
    // switches the mode on, "rotate180" does not.
    const Case cases[] = {
        {"PSPassthrough", {{"Orientation", "ReverseLandscape"}, {"PSPassthrough", "true"}}},
        {"Rotate180ForA3LD None", {{"Rotate180ForA3LD", "None"}}},
        {"Rotate180ForA3LD rotate180", {{"Rotate180ForA3LD", "rotate180"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Orientation filter(c.settings);
        // An A3 page, so that a value wrongly accepted would show as a turned page.
        SmartPtr<Dom::FixedPage> page = testPage(W, H, {{"PaperSize", "A3"}}, 2);
        filter.run(page);
        EXPECT_FALSE(filter.filter->enabled());
        EXPECT_EQ(childNames(page), "c1 c2");
        EXPECT_FALSE(holdsEntry(scope(filter.filter->getJob()), "ProcessedPageOrientation"));
    }
    // The A3/Ledger request is taken off the filter's job node whatever its value.
    Orientation filter({{"Rotate180ForA3LD", "None"}});
    filter.run(testPage(W, H, {}, 0));
    // An entry remains under the name while the property itself reads as absent, so the two checks
    // do not contradict each other.
    EXPECT_TRUE(holdsEntry(scope(filter.filter->getJob()), "Rotate180ForA3LD"));
    EXPECT_FALSE(filter.filter->getJob()->hasProperty("Rotate180ForA3LD", false));
}

TEST(PageOrientationTest, A3LedgerModeTurnsOnlyA3AndLedgerPagesAndSwapsTheirBindingEdge) {
    struct PageCase {
        const char *paper, *orientation, *edge;
        bool turned;
        // The expected "_2SidePrinting" after the run; it can change on a page that is not turned.
        const char* edgeAfter;
    };
    struct Case {
        const char* name;
        bool keepA3LD; // "orvelle.A3LDRotate180.rotation" true
        std::vector<PageCase> pages;
    };
    // The job is Portrait, and the edge is exchanged where the page's orientation differs from
    // that: A3 Landscape goes from LongEdge to ShortEdge, Ledger Portrait keeps LongEdge. Booklet
    // names no edge and stays. When the configuration keeps the pages unturned, the exchange still
    // happens, and then for a landscape A4 page too.
    const Case cases[] = {
        {"turned",
         false,
         {{"A4", "Landscape", "LongEdge", false, "LongEdge"}, // before any A3 page
          {"A3", "Landscape", "LongEdge", true, "ShortEdge"},
          {"A4", "Landscape", "LongEdge", false, "LongEdge"}, // after it: decided for itself
          {"Ledger", "Landscape", "ShortEdge", true, "LongEdge"},
          {"Ledger", "Portrait", "LongEdge", true, "LongEdge"}, // the job's orientation
          {"A3", "Landscape", "Booklet", true, "Booklet"}}},
        {"kept by the driver configuration",
         true,
         {{"A3", "Landscape", "LongEdge", false, "ShortEdge"},
          {"A4", "Landscape", "ShortEdge", false, "LongEdge"},
          {"Ledger", "Portrait", "LongEdge", false, "LongEdge"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Orientation filter({{"Rotate180ForA3LD", "Rotate180"}, {"Orientation", "Portrait"}});
        // Set before the first page runs, so the whole list is handled under it.
        if (c.keepA3LD)
            filter.controller->getJob()->setProperty("orvelle.A3LDRotate180.rotation", PropertyValue(true),
                                                     false);
        // One filter takes the pages in the listed order, so a decision carried over from an A3
        // page would show on the A4 page after it.
        for (const PageCase& p : c.pages) {
            SCOPED_TRACE(std::string(p.paper) + " " + p.orientation + " " + p.edge);
            SmartPtr<Dom::FixedPage> page = testPage(
                W, H, {{"PaperSize", p.paper}, {"Orientation", p.orientation}, {"_2SidePrinting", p.edge}},
                2);
            filter.run(page);
            EXPECT_TRUE(filter.filter->enabled());
            if (p.turned)
                expectTurned(page, "c1 c2");
            else
                EXPECT_EQ(childNames(page), "c1 c2");
            EXPECT_EQ(text(page, "_2SidePrinting"), p.edgeAfter);
            EXPECT_EQ(text(page, "Orientation"), p.orientation);
        }
    }
}

// The canvas is added even with nothing to hold, so a blank page gets the same structure as a
// filled one.
TEST(PageOrientationTest, AChildlessPageIsGivenAnEmptyTurnedCanvas) {
    Orientation filter({{"Orientation", "ReversePortrait"}});
    SmartPtr<Dom::FixedPage> page = testPage(W, H, {}, 0);
    filter.run(page);
    expectTurned(page, "");
}

TEST(PageOrientationTest, ThePlainNamesOfTheReversedOnesAndNothingElse) {
    struct Case {
        const char *in, *out;
    };
    // Two whole names are translated; the prefix is not simply cut off, or "ReverseX" would become
    // "X" and "Reverse" an empty text. "R" and the empty text are shorter than the prefix and must
    // come back as they are.
    for (const Case& c : {Case{"ReversePortrait", "Portrait"}, Case{"ReverseLandscape", "Landscape"},
                          Case{"Portrait", "Portrait"}, Case{"Reverse", "Reverse"},
                          Case{"ReverseX", "ReverseX"}, Case{"R", "R"}, Case{"", ""}})
        EXPECT_EQ(SubfilterPageOrientationProc::normalizeOrientation(c.in), c.out) << c.in;
}

} // namespace
