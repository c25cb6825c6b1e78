// The poster layout: a page cut into enlarged tiles, each a page of its own.
#include "OneSubfilter.h"
#include "SubfilterPageLayoutPoster.h"

#include "testing/CaptureLogger.h"

#include <cmath>
#include <limits>

namespace {

using namespace Qvist;
using namespace StockTesting;

using Poster = OneSubfilter<SubfilterPageLayoutPoster>;

struct Tile {
    float width, height;
    const char* orientation;
    Six content, page;
};

struct Case {
    const char* name;
    const char* pagesPerSheet;
    const char* orientation;
    float width, height; // the input page
    std::vector<Tile> tiles;
};

const float W = kA4Width, H = kA4Height;

TEST(PosterLayoutTest, EachPageBecomesItsTilesInReadingOrderWithTheirTransforms) {
    const Six portraitFrame = {0.959683f, 0, 0, 0.971493f, 100, 100};
    const Six turnedFrame = {0.971493f, 0, 0, 0.959683f, 100, 100};
    const Case cases[] = {
        {"four on portrait A4",
         "4",
         "Portrait",
         W,
         H,
         {{W, H, "Portrait", {2, 0, 0, 2, 0, 0}, portraitFrame},
          {W, H, "Portrait", {2, 0, 0, 2, -W, 0}, portraitFrame},
          {W, H, "Portrait", {2, 0, 0, 2, 0, -H}, portraitFrame},
          {W, H, "Portrait", {2, 0, 0, 2, -W, -H}, portraitFrame}}},
        {"two on portrait A4: top and bottom half, each on a turned sheet",
         "2",
         "Portrait",
         W,
         H,
         {{H, W, "Landscape", {1.414286f, 0, 0, 1.414141f, 0, 0}, turnedFrame},
          {H, W, "Landscape", {1.414286f, 0, 0, 1.414141f, 0, -W}, turnedFrame}}},
        {"two on landscape A4: left and right half, each on a portrait sheet",
         "2",
         "Landscape",
         H,
         W,
         {{W, H, "Portrait", {1.414141f, 0, 0, 1.414286f, 0, 0}, portraitFrame},
          {W, H, "Portrait", {1.414141f, 0, 0, 1.414286f, -W, 0}, portraitFrame}}},
        {"nine", "9", "Portrait", W, H, {}},
        {"sixteen", "16", "Portrait", W, H, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Poster poster({{"PosterPrint", "Poster"},
                       {"PosterPagesPerSheet", c.pagesPerSheet},
                       {"Orientation", c.orientation}});
        SmartPtr<Dom::FixedPage> input = testPage(c.width, c.height, {{"PaperSize", "A4"}}, 3);
        const Caches out = poster.run(input);
        const size_t expected = c.tiles.empty() ? size_t(std::stoi(c.pagesPerSheet)) : c.tiles.size();
        ASSERT_EQ(out.size(), expected);
        for (size_t t = 0; t < out.size(); ++t) {
            const std::string what = "tile " + std::to_string(t);
            SmartPtr<Dom::FixedPage> tile = pageOf(out[t]);
            ASSERT_TRUE(tile) << what;
            EXPECT_NE(tile.get(), input.get()) << what;
            EXPECT_EQ(tile->getScopeParent().get(), input.get()) << what;
            EXPECT_EQ(std::string(tile->getProperty("PosterPrint")), "None") << what;
            EXPECT_TRUE(tile->hasProperty("PosterPrint", false)) << what;
            EXPECT_EQ(std::string(tile->getProperty("PosterPagesPerSheet")), "1") << what;
            EXPECT_EQ(tile->getLang(), "en-US");
            ASSERT_EQ(tile->getNumChildren(), 1u) << what;
            SmartPtr<Dom::Canvas> frame = canvasOf(tile->getChild(0));
            ASSERT_TRUE(frame && frame->getNumChildren() == 1) << what;
            SmartPtr<Dom::Canvas> content = canvasOf(frame->getChild(0));
            ASSERT_TRUE(content) << what;
            EXPECT_EQ(childNames(content), "c1 c2 c3") << what;
            for (size_t k = 0; k < 3; ++k)
                EXPECT_NE(content->getChild(k).get(), input->getChild(k).get()) << what << ": a clone";
            if (c.tiles.empty())
                continue;
            const Tile& e = c.tiles[t];
            EXPECT_NEAR(tile->getWidth(), e.width, 0.01) << what;
            EXPECT_NEAR(tile->getHeight(), e.height, 0.01) << what;
            EXPECT_EQ(std::string(tile->getProperty("Orientation")), e.orientation) << what;
            expectTransform(content->getRenderTransform(), e.content, what + " content");
            expectTransform(frame->getRenderTransform(), e.page, what + " page");
        }
        // The input page is left as it was.
        EXPECT_EQ(childNames(input), "c1 c2 c3");
        for (size_t k = 0; k < 3; ++k)
            EXPECT_EQ(input->getChild(k)->getParent().get(), input.get());
    }
}

TEST(PosterLayoutTest, AHeldPageIsTiledAsItWasAndATileKeepsTheClipOfItsFirstCanvas) {
    Poster poster({{"PosterPagesPerSheet", "4"}});
    SmartPtr<Dom::FixedPage> input = testPage(W, H, {}, 0);
    SmartPtr<Dom::Canvas> clipped = canvasOf(Dom::NodeFactory::getInstance()->createNodeInstance("Canvas"));
    clipped->setClipRegion(0, 0, 1000, 1000);
    clipped->setAttr("Name", Dom::Attribute("clipped"));
    input->addChild(SmartPtr<Dom::INode>(clipped.get()));
    const Caches out = poster.run(input, true);
    ASSERT_EQ(out.size(), 4u);
    for (const SmartPtr<PageElementCache>& cache : out) {
        SmartPtr<Dom::Canvas> content = canvasOf(pageOf(cache)->getChild(0)->getChild(0));
        EXPECT_EQ(childNames(content), "clipped");
        EXPECT_TRUE(content->getClipRegionPathGeometry());
    }
}

TEST(PosterLayoutTest, AnyOtherCountLeavesTheFilterOffAndThePagesAsTheyCame) {
    for (const char* count : {"3", "", "1", "04"}) {
        SCOPED_TRACE(std::string("\"") + count + "\"");
        Poster poster({{"PosterPagesPerSheet", count}});
        SmartPtr<Dom::FixedPage> input = testPage(W, H, {}, 2);
        const Caches out = poster.run(input);
        EXPECT_FALSE(poster.filter->enabled());
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(pageOf(out[0]).get(), input.get());
        EXPECT_EQ(childNames(input), "c1 c2");
    }
}

TEST(PosterLayoutTest, APageWithoutAPrintableAreaPassesUnchangedWithOneWarning) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Size {
        const char* name;
        float width, height;
    };
    SmartPtr<Services::Logger> previous = Services::Logger::getInstance();
    for (const Size& s : {Size{"width 0", 0, H}, Size{"height 0", W, 0}, Size{"negative width", -W, H},
                          Size{"NaN height", W, nan}, Size{"narrower than its margins", 150, H},
                          Size{"margins as high as the page", W, 200}}) {
        SCOPED_TRACE(s.name);
        SmartPtr<QvTesting::CaptureLogger> log = QvTesting::CaptureLogger::install("warning");
        Poster poster({{"PosterPagesPerSheet", "4"}});
        SmartPtr<Dom::FixedPage> input = testPage(s.width, s.height, {}, 2);
        const Caches out = poster.run(input);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(pageOf(out[0]).get(), input.get());
        EXPECT_EQ(childNames(input), "c1 c2");
        ASSERT_EQ(log->lines().size(), 1u) << log->text();
        EXPECT_NE(log->text().find("no printable area"), std::string::npos) << log->text();
    }
    Services::Logger::setInstance(previous);
}

} // namespace
