// The page-scale operations: the page's size or A4, the size test against the turned sheet,
// and the clip rectangle.
#include "pagescale/PageScaleOperations.h"

#include "dom/NodeFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace Qvist;

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kA4W = 4960.63f, kA4H = 7015.748f;

SmartPtr<Dom::FixedPage> pageOf(const Dom::Attribute& width, const Dom::Attribute& height) {
    SmartPtr<Dom::FixedPage> page = Dom::NodeFactory::getInstance()->createNodeInstance("FixedPage");
    page->setAttr("Width", width);
    page->setAttr("Height", height);
    return page;
}

TEST(PageScaleOperationsTest, ASizeThatIsNotPositiveReadsAsA4At600Dpi) {
    struct Case {
        Dom::Attribute size;
        float width, height;
    };
    const Case cases[] = {
        {"0", kA4W, kA4H},         {"-1", kA4W, kA4H},  {Dom::Attribute(double(kNaN)), kA4W, kA4H},
        {"-0", kA4W, kA4H},        {"0.5", 0.5f, 0.5f}, {"5100", 5100, 5100},
        {"1e-30", 1e-30f, 1e-30f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.toString());
        EXPECT_EQ(getPageWidthOrA4(pageOf(c.size, "1")), c.width);
        EXPECT_EQ(getPageHeightOrA4(pageOf("1", c.size)), c.height);
    }
    EXPECT_EQ(kA4W, 4960.63f); // the floats nearest the decimals
    EXPECT_EQ(kA4H, 7015.748f);
    SmartPtr<Dom::FixedPage> none = Dom::NodeFactory::getInstance()->createNodeInstance("FixedPage");
    none->removeAttr("Width");
    EXPECT_THROW(getPageWidthOrA4(none), Exception);
}

TEST(PageScaleOperationsTest, ThePageIsComparedExactlyWithTheSheetTurnedToTheOrientation) {
    struct Case {
        float pw, ph, sw, sh;
        int32_t landscape;
        int32_t differs;
    };
    const Case cases[] = {
        {kA4W, kA4H, kA4W, kA4H, 0, 0},
        {kA4W, kA4H, kA4W, kA4H, 1, 1}, // the sheet turns to landscape
        {kA4H, kA4W, kA4W, kA4H, 1, 0},
        {kA4W, kA4H, kA4H, kA4W, 0, 0}, // a landscape sheet turned to portrait
        {kA4H, kA4W, kA4H, kA4W, 0, 1},
        {500, 500, 500, 500, 0, 0}, // a square is never turned
        {500, 500, 500, 500, 1, 0},
        {kA4H, kA4W, kA4W, kA4H, 2, 0}, // any flag but 0 is set
        {kA4H, kA4W, kA4W, kA4H, -1, 0},
        {kA4W, kA4H, kA4W, kA4H, -1, 1},
        {kNaN, kA4H, kA4W, kA4H, 0, 1}, // NaN equals nothing
        {kA4W, kA4H, kNaN, kA4H, 0, 1},
        {kA4W, kA4H, kA4W, kNaN, 1, 1},
        {0, 0, 0, 0, 0, 0},
        {-0.0f, 0, 0, -0.0f, 1, 0}, // -0 equals 0
        {kA4W, kA4H + 0.001f, kA4W, kA4H, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sizeDiffersFromOriented(c.pw, c.ph, c.sw, c.sh, c.landscape), c.differs)
            << c.pw << " x " << c.ph << " on " << c.sw << " x " << c.sh << ", landscape " << c.landscape;
}

// The points of each segment of the path, with the segment's type first.
std::vector<std::vector<float>> segmentsOf(const Path& path) {
    std::vector<std::vector<float>> out;
    for (const Segment& s : path) {
        std::vector<float> row{float(s.getType())};
        for (const Point& p : s.getPoints()) {
            row.push_back(p.x);
            row.push_back(p.y);
        }
        out.push_back(row);
    }
    return out;
}

TEST(PageScaleOperationsTest, TheRectangleIsAMoveALineOfFourPointsBackToTheStartAndAClose) {
    SmartPtr<Path> path(new Path);
    EXPECT_TRUE(addRectangleToPath(path, 100, 50, 0, 0, 0, 0));
    EXPECT_EQ(segmentsOf(*path),
              (std::vector<std::vector<float>>{{0, 0, 0}, {2, 100, 0, 100, 50, 0, 50, 0, 0}, {16}}));
    EXPECT_EQ(*path, Path("M 0,0 L 100,0 100,50 0,50 0,0 Z"));

    // Margins past the size are kept as they are: x1 = 10 - 20.
    SmartPtr<Path> crossed(new Path);
    addRectangleToPath(crossed, 10, 10, 2, 20, 1, 1);
    EXPECT_EQ(segmentsOf(*crossed),
              (std::vector<std::vector<float>>{{0, 2, 1}, {2, -10, 1, -10, 9, 2, 9, 2, 1}, {16}}));

    // Appended after what the path holds.
    SmartPtr<Path> held(new Path("M 5,5 L 6,6"));
    addRectangleToPath(held, 20, 30, 1, 2, 3, 4);
    EXPECT_EQ(*held, Path("M 5,5 L 6,6 M 1,3 L 18,3 18,26 1,26 1,3 Z"));
}

} // namespace
