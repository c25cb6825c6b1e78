// Page scaling: every page fitted onto the paper really printed, with custom margins, a binding
// gutter, an image shift and an underlay watermark.
#include "OneSubfilter.h"
#include "SubfilterPageScale.h"

#include "testing/Golden.h"
#include "testing/PageText.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Qvist;
using namespace StockTesting;

using PageScale = OneSubfilter<SubfilterPageScale>;
using Page = SmartPtr<Dom::FixedPage>;
using Settings = QvTesting::LayoutSettings;

const float W = kA4Width, H = kA4Height;

// An A4 job of single pages (scaling is off unless "Nin1PagesPerSheet" is 1) with `more`.
Settings a4Job(const Settings& more = {}) {
    Settings settings = {{"PaperSize", "A4"}, {"Nin1PagesPerSheet", "1"}};
    // Appended last because a later entry of the same name wins: a {"PaperSize", "Custom"} in
    // `more` replaces the A4 above.
    settings.insert(settings.end(), more.begin(), more.end());
    return settings;
}

// Custom margins in microns, left, right, top, bottom.
Settings customMargins(const char* l, const char* r, const char* t, const char* b) {
    // This first entry switches the margins on, so four zeros still make a job with custom
    // margins, which several tests rely on. At 600 dpi 25400 microns are 600 pixels.
    return {{"CustomMargin", "CustomMargin"},
            {"CustomMarginLeft", l},
            {"CustomMarginRight", r},
            {"CustomMarginTop", t},
            {"CustomMarginBottom", b}};
}

Settings join(std::initializer_list<Settings> parts) {
    // The order of the parts is kept, so a setting in a later part overrides the same one in an
    // earlier part.
    Settings all;
    for (const Settings& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The canvases from the page down along first children, outermost first.
std::vector<SmartPtr<Dom::Canvas>> canvasChain(const Page& page) {
    std::vector<SmartPtr<Dom::Canvas>> chain;
    SmartPtr<Dom::INode> node(page.get());
    // The walk ends at a node without children or at the first child that is no canvas, normally
    // the path c1. The page itself is not in the chain, and a page that was not scaled gives an
    // empty one.
    while (node->getNumChildren() > 0) {
        node = node->getChild(0);
        SmartPtr<Dom::Canvas> canvas = canvasOf(node);
        if (!canvas)
            break;
        chain.push_back(canvas);
    }
    return chain;
}

// The transform of the canvas that holds the page's content: the first one with a transform
// below the clip (the gutter canvas, when there is one, stands above the clip).
Matrix contentTransform(const Page& page) {
    const std::vector<SmartPtr<Dom::Canvas>> chain = canvasChain(page);
    // Index 0 is passed over because a gutter canvas there has a transform and no clip, and would
    // be taken for the content. With a gutter the chain is gutter, clip, content and index 2 is
    // found; without one it is clip, content and index 1 is found.
    for (size_t i = 1; i < chain.size(); ++i)
        if (chain[i]->containsAttr("RenderTransform") && !chain[i]->containsAttr("Clip"))
            return chain[i]->getRenderTransform();
    // The identity returned below is also the expected transform of several cases, so without this
    // failure a missing canvas could pass as content scaled by 1.
    ADD_FAILURE() << "no content canvas";
    return Matrix();
}

// Whether the page still holds its content as it was given: the paths c1..cN, directly.
bool untouched(const Page& page, int children) {
    std::string names;
    for (int i = 1; i <= children; ++i)
        names += (i > 1 ? " c" : "c") + std::to_string(i);
    // Only the names of direct children are compared: for two paths the page must read "c1 c2".
    // Once scaled, the paths sit inside canvases and the page's own list no longer matches.
    return childNames(SmartPtr<Dom::INode>(page.get())) == names;
}

TEST(PageScaleTest, TheJobDecidesWhetherScalingRunsAndThePageWhetherItGoesOn) {
    struct Case {
        const char* name;
        Settings job;
        bool enabled;
    };
    // Custom margins let a 4-up job run where 2-up without them does not, but a booklet stays off
    // in spite of them and of its single pages. A mode alone is not enough either: without a
    // pages-per-sheet setting the job stays off.
    const Case cases[] = {
        {"2-up without custom margins", {{"PaperSize", "A4"}, {"Nin1PagesPerSheet", "2"}}, false},
        {"a booklet, even with custom margins",
         join({a4Job({{"_2SidePrinting", "Booklet"}, {"WatermarkOccurance", "None"}}),
               customMargins("0", "0", "0", "0")}),
         false},
        {"4-up with custom margins and no watermark occurrence",
         join({{{"PaperSize", "A4"}, {"Nin1PagesPerSheet", "4"}, {"WatermarkOccurance", "None"}},
               customMargins("0", "0", "0", "0")}),
         true},
        {"no pages-per-sheet setting reads 0, not 1",
         {{"PaperSize", "A4"}, {"ScaleType", "CustomSquare"}},
         false},
        {"single pages with a mode", a4Job({{"ScaleType", "MediaSizeToPageImageableSize"}}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageScale scale(c.job);
        Page page = testPage(W, H, {}, 2);
        ASSERT_EQ(scale.run(page).size(), 1u);
        EXPECT_EQ(scale.filter->enabled(), c.enabled);
        // The enabled jobs here all have a mode or custom margins, so enabled and changed must
        // agree. An enabled job with neither could still leave its page alone, as the next test
        // shows.
        EXPECT_EQ(untouched(page, 2), !c.enabled);
        // Once it runs, the job's mode is masked for the subfilters after it.
        EXPECT_EQ(holdsEntry(SmartPtr<Dom::ScopeNode>(scale.filter->getJob().get()), "ScaleType"), c.enabled);
    }
}

TEST(PageScaleTest, APageNeedingNothingSwitchesScalingOffForTheRestOfTheJob) {
    // No mode, no margins and no watermark: the job lets scaling start, and it is the first page
    // that ends it.
    PageScale scale(a4Job());
    Page plain = testPage(W, H, {}, 1);
    scale.run(plain);
    EXPECT_TRUE(untouched(plain, 1));
    // These settings would halve the content if the filter were still on.
    Page asking = testPage(W, H, {{"ScaleType", "CustomSquare"}, {"CustomSquareScale", "50"}}, 1);
    scale.run(asking);
    EXPECT_TRUE(untouched(asking, 1)) << "a later page's own mode does not switch it on again";

    // A watermark other than "None" is reason enough to run.
    PageScale marked(a4Job());
    Page page = testPage(W, H, {{"Watermark", "Confidential"}}, 1);
    marked.run(page);
    EXPECT_FALSE(untouched(page, 1));
}

TEST(PageScaleTest, SettingsReadAtEachScope) {
    struct Case {
        const char* name;
        Settings job;
        Settings document;
        Settings page;
        // Receives the settings as they stand at page scope once job, document and page have been
        // read.
        std::function<void(const SubfilterPageScale::ScaleSettings&)> check;
    };
    // Lengths go from microns to pixels as microns / 25400 * 600, so a shift of 1000 becomes
    // 23.622, and its sign is reversed for the vertical direction. Percentages become factors, 75
    // giving 0.75.
    const Case cases[] = {
        {"a vertical image shift of 1 mm at 600 dpi is stored negated",
         join({a4Job({{"ImageShiftVertical", "1000"}}), customMargins("0", "0", "0", "0")}),
         {},
         {},
         [](const auto& s) { EXPECT_NEAR(s.shiftY, -23.622047f, 1e-4); }},
        {"a custom square of 75 %",
         a4Job({{"ScaleType", "CustomSquare"}, {"CustomSquareScale", "75"}}),
         {},
         {},
         [](const auto& s) {
             EXPECT_FLOAT_EQ(s.scaleX, 0.75f);
             EXPECT_FLOAT_EQ(s.scaleY, 0.75f);
         }},
        {"a custom square without its percentage at job level",
         a4Job({{"ScaleType", "CustomSquare"}}),
         {},
         {},
         [](const auto& s) {
             // A missing percentage counts as 100, not as 0, which would make the content vanish.
             EXPECT_FLOAT_EQ(s.scaleX, 1.0f);
             EXPECT_FLOAT_EQ(s.scaleY, 1.0f);
         }},
        {"a document's \"None\" keeps the job's mode",
         a4Job({{"ScaleType", "MediaSizeToPageImageableSize"}}),
         {{"ScaleType", "None"}},
         {},
         [](const auto& s) {
             // "None" on a document does not switch off what the job asked for: the mode is
             // inherited and stays active.
             EXPECT_TRUE(s.active);
             EXPECT_EQ(s.scaleType, "MediaSizeToPageImageableSize");
         }},
        {"a page's own mode wins",
         a4Job({{"ScaleType", "MediaSizeToPageImageableSize"}}),
         {},
         {{"ScaleType", "CustomSquare"}, {"CustomSquareScale", "40"}},
         [](const auto& s) {
             // The percentage is taken from the page along with the mode, 40 giving 0.4.
             EXPECT_EQ(s.scaleType, "CustomSquare");
             EXPECT_FLOAT_EQ(s.scaleX, 0.4f);
         }},
        {"gutter and margins in device pixels",
         join({a4Job({{"Gutter", "Gutter"},
                      {"GutterPosition", "GutterTop"},
                      {"GutterOffset", "10000"},
                      {"GutterEffect", "AutoReduction"}}),
               customMargins("25400", "0", "12700", "0")}),
         {},
         {},
         [](const auto& s) {
             // 25400 microns are 600 pixels, 12700 are 300, and the gutter's 10000 are 236.22,
             // which is not a round number and so is compared with a tolerance.
             EXPECT_TRUE(s.customMarginOn);
             EXPECT_TRUE(s.topMarginSet);
             EXPECT_FLOAT_EQ(s.marginLeft, 600);
             EXPECT_FLOAT_EQ(s.marginTop, 300);
             EXPECT_TRUE(s.gutterOn);
             EXPECT_EQ(s.gutterPosition, "GutterTop");
             EXPECT_EQ(s.gutterEffect, "AutoReduction");
             EXPECT_NEAR(s.gutterOffset, 236.22f, 0.01);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageScale scale(c.job);
        // The document's properties have to be in place before the page runs, because the settings
        // are worked out during the run.
        for (const auto& [name, value] : c.document)
            scale.controller->getDocument()->setProperty(name, PropertyValue(value), false);
        scale.run(testPage(W, H, c.page, 1));
        c.check(scale.filter->settings(SubfilterPageScale::kPage));
    }
}

TEST(PageScaleTest, TwoSidedJobsAlternateFrontAndBackOverEveryPageHandled) {
    PageScale scale(a4Job({{"ScaleType", "MediaSizeToPageImageableSize"}, {"_2SidePrinting", "LongEdge"}}));
    std::vector<bool> fronts;
    for (int i = 0; i < 4; ++i) {
        Page page = testPage(W, H, {}, 1);
        // This content box ends one pixel past the right edge. If a refused page did not count as
        // a side, the result would be true, false, false, true, and later pages would be printed
        // with the wrong side's layout.
        if (i == 1)
            page->setContentBox(Rect(0, 0, W + 1, H)); // refused by the geometry, still a side
        // Read before the run, because handling the page moves the filter on to the other side.
        fronts.push_back(scale.filter->isFrontSide());
        scale.run(page);
    }
    EXPECT_EQ(fronts, (std::vector<bool>{true, false, true, false}));
}

// Each page's tree after scaling, against the golden file; the worked numbers checked on their own.
TEST(PageScaleTest, GeometryOfEachModeAgainstTheGoldenTrees) {
    struct Case {
        const char* name;
        Settings job;
        float width, height;
        Settings page;
        // Left empty where the numbers are not worked out here; the golden tree or the case's own
        // check then covers the geometry.
        std::optional<Six> transform; // of the content
        std::function<void(const Page&, const SubfilterPageScale&)> check;
    };
    const Settings imageable = {{"ScaleType", "MediaSizeToPageImageableSize"}};
    // In the first case the width decides: 4760.63 / 4960.63 = 0.959683, with 100 pixels on either
    // side. The height shrinks to 6732.89 and the 282.86 left over are halved, giving 141.43. In
    // the 50 % case an offset of 50 keeps the point (100, 100) in place, as 100 * 0.5 + 50 = 100.
    const Case cases[] = {
        {"A4 on A4 fitted into the printable area",
         a4Job(imageable),
         W,
         H,
         {},
         Six{0.959683f, 0, 0, 0.959683f, 100.0f, 141.43f},
         [](const Page& page, const SubfilterPageScale&) {
             // The clip is the whole sheet, although the content is fitted into the smaller
             // printable area.
             EXPECT_EQ(canvasChain(page).front()->getClipRegionString(),
                       "F 0 M 0,0 L 4960.63,0 4960.63,7015.748 0,7015.748 0,0 Z ");
         }},
        {"a custom square of 50 % keeps the margins' corner",
         a4Job({{"ScaleType", "CustomSquare"}, {"CustomSquareScale", "50"}}),
         W,
         H,
         {},
         Six{0.5f, 0, 0, 0.5f, 50, 50},
         nullptr},
        {"landscape-shaped content on a portrait page turns a quarter",
         a4Job(imageable),
         H,
         W,
         {{"Orientation", "Portrait"}},
         std::nullopt,
         [](const Page& page, const SubfilterPageScale& filter) {
             // With m[0] at 0, x on the sheet comes from the content's y, and since m[1] is
             // negative, y on the sheet falls as the content's x grows: the content's right side
             // ends at the top. The sheet stays upright, so the page's width changes from H to W.
             const Matrix m = contentTransform(page);
             EXPECT_FLOAT_EQ(m[0], 0);
             EXPECT_LT(m[1], 0);
             EXPECT_GT(m[2], 0);
             EXPECT_FALSE(filter.isLandscape());
             EXPECT_FLOAT_EQ(page->getWidth(), W);
         }},
        {"landscape on A4 is resized to the turned paper",
         a4Job(imageable),
         H,
         W,
         {{"Orientation", "Landscape"}},
         std::nullopt,
         [](const Page& page, const SubfilterPageScale& filter) {
             // Here the paper is turned to match the page, so the page keeps its wide shape,
             // unlike the portrait case above.
             EXPECT_FLOAT_EQ(page->getWidth(), H);
             EXPECT_FLOAT_EQ(page->getHeight(), W);
             EXPECT_TRUE(filter.isLandscape());
             EXPECT_EQ(std::string(page->getProperty("Orientation")), "Landscape");
         }},
        {"an empty content box is the whole page",
         a4Job(imageable),
         W,
         H,
         {},
         Six{0.959683f, 0, 0, 0.959683f, 100.0f, 141.43f},
         [](const Page&, const SubfilterPageScale&) {}},
        {"no mode with custom margins clips with them",
         join({a4Job(), customMargins("25400", "12700", "25400", "12700")}),
         W,
         H,
         {},
         Six{1, 0, 0, 1, 0, 0},
         [](const Page& page, const SubfilterPageScale&) {
             // Left and top are 600 pixels, right and bottom 300: 4960.63 - 300 = 4660.63 and
             // 7015.748 - 300 = 6715.748. The content transform stays the identity, so these
             // margins cut the content without moving it.
             EXPECT_EQ(canvasChain(page).front()->getClipRegionString(),
                       "F 0 M 600,600 L 4660.63,600 4660.63,6715.748 600,6715.748 600,600 Z ");
         }},
        {"a reduced custom square of an XPS job is clipped once more inside the transform",
         join({a4Job({{"ScaleType", "CustomSquare"},
                      {"CustomSquareScale", "50"},
                      {"morwick.output.jobtype", "XPS"}}),
               customMargins("25400", "25400", "25400", "25400")}),
         W,
         H,
         {},
         Six{0.5f, 0, 0, 0.5f, 300, 300},
         [](const Page& page, const SubfilterPageScale&) {
             // The chain is clip, transform, clip. The inner clip has the same numbers but is
             // scaled with the content: its left edge at 600 lands on 600 * 0.5 + 300 = 600, its
             // right edge at 4360.63 on 2480.315.
             const std::vector<SmartPtr<Dom::Canvas>> chain = canvasChain(page);
             // Must stop here on a shorter chain, because index 2 is read next.
             ASSERT_EQ(chain.size(), 3u);
             EXPECT_EQ(chain[2]->getClipRegionString(), chain[0]->getClipRegionString());
         }},
        {"fit the bleed box",
         a4Job({{"ScaleType", "BleedSizeToPageImageableSize"}}),
         W,
         H,
         {},
         std::nullopt,
         nullptr},
        {"fit the content box",
         a4Job({{"ScaleType", "ContentSizeToPageImageableSize"}}),
         W,
         H,
         {},
         std::nullopt,
         nullptr},
        {"fit the paper",
         a4Job({{"ScaleType", "MediaSizeToPageMediaSize"}}),
         5100,
         6600,
         {},
         std::nullopt,
         nullptr},
        {"an unknown mode scales by 1",
         a4Job({{"ScaleType", "Stretch"}}),
         W,
         H,
         {},
         Six{1, 0, 0, 1, 0, 0},
         nullptr},
        {"landscape content fitted to landscape-shaped paper is centred on it",
         a4Job({{"ScaleType", "MediaSizeToPageMediaSize"},
                {"PaperSize", "Custom"},
                {"CustomPaperSizeWidth", "254000"},
                {"CustomPaperSizeHeight", "127000"}}),
         4000,
         1600,
         {{"Orientation", "Landscape"}},
         Six{1.5f, 0, 0, 1.5f, 0, 300},
         [](const Page& page, const SubfilterPageScale&) {
             // Paper of 6000 x 3000: s = min(6000 / 4000, 3000 / 1600); the sheet is that paper.
             EXPECT_FLOAT_EQ(page->getWidth(), 6000);
             // The factor is min(1.5, 1.875) = 1.5. The content then fills the width of 6000 and
             // is 2400 high, so 600 of the 3000 are left over and half of them, 300, is the
             // vertical offset.
             EXPECT_FLOAT_EQ(page->getHeight(), 3000);
         }},
        {"a shape that fits and nothing to scale: the fallback clip",
         {{"PaperSize", "A4"}, {"Nin1PagesPerSheet", "1"}, {"Watermark", "Draft"}},
         W,
         H,
         {},
         Six{1, 0, 0, 1, 0, 0},
         nullptr},
    };
    // All trees go into one text in table order, so adding, renaming or moving a case changes the
    // golden file.
    std::string trees;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageScale scale(c.job);
        Page page = testPage(c.width, c.height, c.page, 2);
        // The case is recognised by its name, which has to be the same here and in the table.
        // Otherwise the page would keep its full content box, which gives the same transform, and
        // the empty box would go untested without a failure.
        if (std::string(c.name) == "an empty content box is the whole page")
            page->setContentBox(Rect(0, 0, 0, 0));
        ASSERT_EQ(scale.run(page).size(), 1u);
        ASSERT_FALSE(untouched(page, 2));
        if (c.transform)
            expectTransform(contentTransform(page), *c.transform, "content");
        if (c.check)
            c.check(page, *scale.filter);
        trees += std::string("== ") + c.name + "\n" + QvTesting::pageText(SmartPtr<Dom::INode>(page.get()));
    }
    EXPECT_GOLDEN("subfilters/stockfilters/tests/golden/pagescale-geometry.txt", trees);
}

TEST(PageScaleTest, PagesWhoseBoxesOrScaleCannotWorkPassUnchanged) {
    struct Case {
        const char* name;
        Settings job;
        Rect content, bleed;
    };
    const Settings imageable = a4Job({{"ScaleType", "MediaSizeToPageImageableSize"}});
    // The first content box starts at 10 and is W wide, so it leaves the page although the bleed
    // box has room for it. The margins of 110000 microns are 2598.43 pixels each, together 5196.85
    // and more than the width of 4960.63. The last box has no extent, so there is no size to
    // divide by for a scale.
    const Case cases[] = {
        {"content past the right edge", imageable, Rect(10, 0, W, H), Rect(0, 0, W + 10, H)},
        {"bleed box right of the content box", imageable, Rect(0, 0, W, H), Rect(5, 0, W, H)},
        {"bleed box below the content box", imageable, Rect(0, 0, W, H), Rect(0, 5, W, H)},
        {"margins leaving no printable area",
         join({a4Job({{"ScaleType", "MediaSizeToPageImageableSize"}}),
               customMargins("110000", "110000", "0", "0")}),
         Rect(0, 0, W, H), Rect(0, 0, W, H)},
        {"no content in either direction fitted", a4Job({{"ScaleType", "ContentSizeToPageImageableSize"}}),
         Rect(W, H, 0, 0), Rect(0, 0, W, H)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageScale scale(c.job);
        Page page = testPage(W, H, {}, 2);
        // Set after the page is built, so these boxes replace the ones it came with.
        page->setContentBox(c.content);
        page->setBleedBox(c.bleed);
        ASSERT_EQ(scale.run(page).size(), 1u);
        EXPECT_TRUE(untouched(page, 2));
        // The page must also keep its size: a refusal may not leave it resized with its content
        // unscaled.
        EXPECT_FLOAT_EQ(page->getWidth(), W);
    }
}

TEST(PageScaleTest, AFirstPageOnlyUnderlayWatermarkGoesOnTheFirstPageOnly) {
    PageScale scale(a4Job({{"ScaleType", "MediaSizeToPageImageableSize"}}));
    std::vector<std::string> underContent;
    for (int i = 0; i < 2; ++i) {
        Page page = testPage(W, H, {}, 1);
        // Both pages get the same watermark, so the difference in the result comes from their
        // place in the job.
        giveWatermark(page, true, true);
        scale.run(page);
        SmartPtr<Dom::INode> outer = page->getChild(0);
        underContent.push_back(childNames(outer));
    }
    // The first page's first child holds the watermark alone and is painted before the content
    // that follows it. On the second page the first child already holds the content's unnamed
    // canvas, listed as "?".
    EXPECT_EQ(underContent, (std::vector<std::string>{"wm", "?"}));
}

TEST(PageScaleTest, TheGutterFollowsTheBindingEdgeAndTheShift) {
    struct Case {
        const char* name;
        Settings job;
        std::vector<Six> perPage; // the gutter canvas's transform, page by page
        // Empty means upright A4 for all pages of the case.
        std::vector<std::pair<float, float>> sizes = {};
    };
    const Settings margins = customMargins("0", "0", "0", "0");
    auto gutter = [&](Settings more) {
        return join({a4Job({{"Gutter", "Gutter"}, {"GutterOffset", "10000"}}), margins, more});
    };
    // The gutter of 10000 microns is 236.22 pixels. On the back of a long-edge sheet the binding
    // is on the other side, hence the negative shift. Auto reduction by 0.932222 takes 475.5 off
    // the height, half of it above the content: 237.76. In the last case the image shift of 2540
    // microns adds 60, and on the landscape page the whole 296.22 moves from x to y.
    const Case cases[] = {
        {"long-edge duplex: the back is mirrored",
         gutter({{"GutterPosition", "GutterLeft"},
                 {"GutterEffect", "ParallelShift"},
                 {"_2SidePrinting", "LongEdge"}}),
         {{1, 0, 0, 1, 236.22f, 0}, {1, 0, 0, 1, -236.22f, 0}}},
        {"short-edge duplex: the back repeats the front",
         gutter({{"GutterPosition", "GutterLeft"},
                 {"GutterEffect", "ParallelShift"},
                 {"_2SidePrinting", "ShortEdge"}}),
         {{1, 0, 0, 1, 236.22f, 0}, {1, 0, 0, 1, 236.22f, 0}}},
        {"auto reduction shrinks and centres",
         gutter({{"GutterPosition", "GutterLeft"}, {"GutterEffect", "AutoReduction"}}),
         {{0.932222f, 0, 0, 0.932222f, 236.22f, 237.76f}}},
        {"a landscape page after a portrait first one binds at the top with the shifts exchanged",
         gutter({{"GutterPosition", "GutterLeft"},
                 {"GutterEffect", "ParallelShift"},
                 {"ImageShiftHorizontal", "2540"}}),
         {{1, 0, 0, 1, 236.22f + 60, 0}, {1, 0, 0, 1, 0, 236.22f + 60}},
         {{W, H}, {H, W}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageScale scale(c.job);
        // The pages share one filter and keep their order, since the side being printed and the
        // first page's orientation affect the later ones.
        for (size_t i = 0; i < c.perPage.size(); ++i) {
            const auto [w, h] = i < c.sizes.size() ? c.sizes[i] : std::pair{W, H};
            Settings own;
            // The wide page also says so in its own orientation, so that it is laid out as
            // landscape and not turned onto an upright sheet.
            if (w > h)
                own = {{"Orientation", "Landscape"}};
            Page page = testPage(w, h, own, 1);
            scale.run(page);
            const SmartPtr<Dom::Canvas> top = canvasChain(page).front();
            // A clip on the outermost canvas would mean that no gutter canvas was made, and the
            // transform compared below would belong to something else.
            ASSERT_FALSE(top->containsAttr("Clip")) << "page " << i << " has a gutter canvas";
            expectTransform(top->getRenderTransform(), c.perPage[i], "page " + std::to_string(i));
        }
    }
}

TEST(PageScaleTest, NoGutterCanvasWithoutAKnownEdgeOrWithTheGutterOff) {
    const Settings margins = customMargins("0", "0", "0", "0");
    // The first job has its gutter on but names an edge that is not known; the second has a known
    // shift but its gutter off. Neither the offset nor the image shift alone may bring in the
    // canvas.
    for (const Settings& extra :
         {Settings{{"Gutter", "Gutter"}, {"GutterOffset", "10000"}, {"GutterPosition", "Spine"}},
          Settings{{"Gutter", "None"}, {"ImageShiftHorizontal", "2540"}}}) {
        PageScale scale(join({a4Job(), margins, extra}));
        Page page = testPage(W, H, {}, 1);
        scale.run(page);
        // The custom margins keep scaling running, so canvases are there to look at, and a clip on
        // the outermost one shows that no gutter canvas stands above it.
        EXPECT_TRUE(canvasChain(page).front()->containsAttr("Clip")) << extra.front().second;
    }
}

} // namespace
