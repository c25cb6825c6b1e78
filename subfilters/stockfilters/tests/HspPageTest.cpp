// The hidden security pattern on pages: the pattern canvas with its background and text paths,
// the block's place, its repetition and turn, landscape pages, mirroring and layering.
#include "SecurityPattern.h"
#include "secpattern/SubfilterHsp.h"

#include "dom/ImageBrush.h"
#include "dom/PathElement.h"
#include "qvplatform/Processes.h"
#include "services/Archive.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Qvist;
using namespace StockTesting;
using Hsp = OneSubfilter<SubfilterHsp>;

constexpr float kW = 4960, kH = 7016;

SmartPtr<Dom::PathElement> pathOf(const SmartPtr<Dom::INode>& node) {
    return SmartPtr<Dom::PathElement>(dynamic_cast<Dom::PathElement*>(node.get()));
}
SmartPtr<Dom::ImageBrush> brushOf(const SmartPtr<Dom::PathElement>& path) {
    SmartPtr<Dom::Brush> fill = path->getFill();
    return SmartPtr<Dom::ImageBrush>(dynamic_cast<Dom::ImageBrush*>(fill.get()));
}
size_t figures(const Path& path) {
    return size_t(
        std::count_if(path.begin(), path.end(), [](const Segment& s) { return s.getType() == MoveTo; }));
}
std::string tileOf(const SmartPtr<Dom::PathElement>& path) {
    return SmartPtr<Resource>(brushOf(path)->getImageResource())->getId();
}

// The page after the subfilter.
SmartPtr<Dom::FixedPage> patterned(const QvTesting::LayoutSettings& more, float width = kW, float height = kH,
                                   const QvTesting::LayoutSettings& page = {}) {
    Hsp hsp(SecurityPattern::settings(more));
    Caches out = hsp.run(testPage(width, height, page, 2));
    EXPECT_EQ(out.size(), 1u);
    return out.empty() ? nullptr : pageOf(out[0]);
}

class HspPageTest : public ::testing::Test {
protected:
    void SetUp() override { QvPlatform::Processes::clear(); }
    SecurityPattern installed;
};

TEST_F(HspPageTest, ThreeLinesAreHolesInTheBackgroundAndFilledWithTheOtherDensity) {
    const SmartPtr<Dom::FixedPage> page =
        patterned({{"HspText1", "COPY"}, {"HspText2", "VOID"}, {"HspText3", "ORIGINAL"}});
    ASSERT_EQ(page->getNumChildren(), 3u);
    EXPECT_EQ(childNames(page), "? c1 c2");
    const SmartPtr<Dom::Canvas> canvas = canvasOf(page->getChild(0));
    ASSERT_TRUE(canvas);
    ASSERT_EQ(canvas->getNumChildren(), 2u);
    EXPECT_EQ(QvPlatform::Processes::started().size(), 3u);

    const SmartPtr<Dom::PathElement> background = pathOf(canvas->getChild(0));
    const SmartPtr<Dom::PathElement> text = pathOf(canvas->getChild(1));
    ASSERT_TRUE(background && text);
    EXPECT_EQ(background->getFillRule(), EvenOdd);
    EXPECT_EQ(text->getFillRule(), NonZero);
    const SmartPtr<Path> area = background->getPathData(), letters = text->getPathData();
    // The page's rectangle first, then every figure of the text.
    ASSERT_GE(area->size(), 2u);
    EXPECT_EQ((*area)[0][0].x, 0);
    EXPECT_EQ((*area)[0][0].y, 0);
    EXPECT_EQ((*area)[1].getPoints(), (std::vector<Point>{{kW, 0}, {kW, kH}, {0, kH}}));
    EXPECT_GT(figures(*letters), 3u);
    EXPECT_EQ(figures(*area), figures(*letters) + 1);
    for (const SmartPtr<Dom::PathElement>& p : {background, text}) {
        const SmartPtr<Dom::ImageBrush> brush = brushOf(p);
        ASSERT_TRUE(brush);
        EXPECT_EQ(brush->getViewPort().toString(), Rect(0, 0, 240, 240).toString()); // 0.4 inch at 600 dpi
        EXPECT_EQ(brush->getViewBox().toString(), Rect(0, 0, 240, 240).toString());
        EXPECT_EQ(brush->getTileMode(), Dom::TileMode::Tile);
        EXPECT_FALSE(brush->containsAttr("ColorMask"));
        EXPECT_EQ(tileOf(p).rfind("hsppat", 0), 0u);
    }
}

TEST(HspLayoutTest, TheBlockIsPlacedByItsPositionAndEachLineCentredInIt) {
    const Rect block(0, 0, 1000, 300), line(0, 0, 600, 100);
    struct Case {
        const char* pos;
        float x, y; // of the line, 80 down in the block
    };
    const float m = 600 * 1.1811016f;
    const Case cases[] = {
        {"TopRight", kW - m - 1000 + 200, m + 80},
        {"TopLeft", m + 200, m + 80},
        {"TopCenter", (kW - 1000) / 2 + 200, m + 80},
        {"Center", (kW - 1000) / 2 + 200, (kH - 300) / 2 + 80},
        {"BottomRight", 200, 80},
        {"", 200, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos);
        const Point p = SubfilterHsp::positionTextLine(c.pos, kW, kH, block, line, 80, 600);
        EXPECT_NEAR(p.x, c.x, 0.01);
        EXPECT_NEAR(p.y, c.y, 0.01);
    }
    // The block's own left edge for "TopRight": 4960 - 708.66 - 1000.
    EXPECT_NEAR(SubfilterHsp::positionTextLine("TopRight", kW, kH, block, block, 0, 600).x, 3251.34, 0.01);
}

TEST(HspLayoutTest, RepetitionCoversThePageDiagonalInShiftedRows) {
    const Path mark("M 0,0 L 1,0 Z");
    const Path repeated = SubfilterHsp::repeatLayout(mark, 100, 20, kW, kH);
    // Cells 110 x 25; d = 8593; j from -40 to 40, i from -172 to 172.
    ASSERT_EQ(figures(repeated), 81u * 345u);
    auto origin = [&](int i, int j) { return repeated[3 * size_t((i + 172) * 81 + (j + 40))][0]; };
    EXPECT_NEAR(origin(-172, -40).x, -40 * 110, 0.01);
    EXPECT_NEAR(origin(-172, -40).y, -172 * 25, 0.01);
    EXPECT_NEAR(origin(0, 0).x, 0, 0.01);
    EXPECT_NEAR(origin(1, 0).x, 55, 0.01);
    EXPECT_NEAR(origin(-1, 0).x, 55, 0.01);
    EXPECT_NEAR(origin(-1, 0).y, -25, 0.01);
    EXPECT_NEAR(origin(172, 40).x, 40 * 110, 0.01);
    // An empty block repeats nothing; a tiny one stops at the bound.
    EXPECT_EQ(SubfilterHsp::repeatLayout(mark, 0, 20, kW, kH), mark);
    EXPECT_EQ(SubfilterHsp::repeatLayout(Path(), 0, 0, kW, kH), Path());
    EXPECT_EQ(figures(SubfilterHsp::repeatLayout(mark, 0.5f, 0.1f, kW, kH)), SubfilterHsp::kMaxRepeatCells);
}

TEST(HspLayoutTest, TheAngleTurnsTheLayoutAboutThePageCentre) {
    Path layout("M 2490,3508 L 2480,3518 Z");
    SubfilterHsp::rotateLayout(layout, 90, kW, kH);
    // (0, -1, 1, 0): 10 right of the centre goes 10 up; 10 down goes 10 right.
    EXPECT_NEAR(layout[0][0].x, 2480, 0.01);
    EXPECT_NEAR(layout[0][0].y, 3498, 0.01);
    EXPECT_NEAR(layout[1][0].x, 2490, 0.01);
    EXPECT_NEAR(layout[1][0].y, 3508, 0.01);
}

TEST_F(HspPageTest, LandscapePclXlPagesTurnTheLayoutOtherLanguagesTheCanvas) {
    const QvTesting::LayoutSettings landscape = {{"Orientation", "Landscape"}};
    const SmartPtr<Dom::FixedPage> xl = patterned({{"OutputPDL", "PCLXL"}}, kH, kW, landscape);
    const SmartPtr<Dom::Canvas> turnedLayout = canvasOf(xl->getChild(0));
    EXPECT_FALSE(turnedLayout->containsAttr("RenderTransform"));
    const SmartPtr<Dom::PathElement> background = pathOf(turnedLayout->getChild(0));
    EXPECT_EQ((*background->getPathData())[1].getPoints(), (std::vector<Point>{{kH, 0}, {kH, kW}, {0, kW}}));
    EXPECT_EQ(tileOf(background).rfind("hsppatland", 0), 0u);
    // The text lies within the turned page.
    for (const Segment& s : *pathOf(turnedLayout->getChild(1))->getPathData())
        for (const Point& p : s) {
            EXPECT_GE(p.x, 0);
            EXPECT_LE(p.x, kH);
        }

    const SmartPtr<Dom::FixedPage> ps = patterned({{"OutputPDL", "PS"}}, kH, kW, landscape);
    const SmartPtr<Dom::Canvas> turnedCanvas = canvasOf(ps->getChild(0));
    expectTransform(turnedCanvas->getRenderTransform(), {0, 1, -1, 0, kH, 0}, "canvas");
    EXPECT_EQ(tileOf(pathOf(turnedCanvas->getChild(0))).rfind("hsppat", 0), 0u);
    EXPECT_EQ(tileOf(pathOf(turnedCanvas->getChild(0))).find("land"), std::string::npos);
}

TEST_F(HspPageTest, OverThePageTheCanvasComesLastAndPaperIsTransparent) {
    const SmartPtr<Dom::FixedPage> page = patterned({{"HspOverlay", "1"}});
    ASSERT_EQ(page->getNumChildren(), 3u);
    EXPECT_EQ(childNames(page), "c1 c2 ?");
    const SmartPtr<Dom::ImageBrush> brush = brushOf(pathOf(canvasOf(page->getChild(2))->getChild(0)));
    EXPECT_EQ(brush->getSourceTransparent(), 1);
    EXPECT_EQ(brush->getColorMask().red(), 255);
}

TEST_F(HspPageTest, AMirroredJobNestsThePatternInAMirroredCanvas) {
    const SmartPtr<Dom::FixedPage> page = patterned({{"MirrorImage", "MirrorImage"}});
    const SmartPtr<Dom::Canvas> outer = canvasOf(page->getChild(0));
    expectTransform(outer->getRenderTransform(), {-1, 0, 0, 1, kW, 0}, "mirror");
    ASSERT_EQ(outer->getNumChildren(), 1u);
    EXPECT_EQ(canvasOf(outer->getChild(0))->getNumChildren(), 2u);
}

TEST_F(HspPageTest, PagesWithoutPatternPassUnchanged) {
    struct Case {
        const char* name;
        QvTesting::LayoutSettings job, page;
    };
    const Case cases[] = {
        {"a blank page", {}, {{"PageStyle", "Blank"}}},
        {"the pattern off", {{"HspOn", "Off"}}, {}},
        {"the enhanced pattern", {{"HspSelectedPattern", "HSPENHANCED"}}, {}},
        {"text only without text", {{"HspTxtOnly", "1"}, {"HspText1", ""}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QvPlatform::Processes::clear();
        const SmartPtr<Dom::FixedPage> page = patterned(c.job, kW, kH, c.page);
        EXPECT_EQ(childNames(page), "c1 c2");
        EXPECT_TRUE(QvPlatform::Processes::started().empty());
    }
}

TEST_F(HspPageTest, WithoutTextTheBackgroundCoversThePageWithoutHoles) {
    const SmartPtr<Dom::FixedPage> page = patterned({{"HspText1", ""}});
    const SmartPtr<Dom::Canvas> canvas = canvasOf(page->getChild(0));
    ASSERT_EQ(canvas->getNumChildren(), 2u);
    EXPECT_EQ(figures(*pathOf(canvas->getChild(0))->getPathData()), 1u);
    EXPECT_TRUE(QvPlatform::Processes::started().empty());
}

TEST_F(HspPageTest, AMissingPatternFailsThePage) {
    Hsp hsp(SecurityPattern::settings({{"HspPattern", "7"}}));
    try {
        hsp.run(testPage(kW, kH, {}, 1));
        ADD_FAILURE() << "no error for a missing entry";
    } catch (const Services::ArchiveError& e) {
        EXPECT_EQ(e.msg(), "File does not exist");
    }
}

} // namespace
