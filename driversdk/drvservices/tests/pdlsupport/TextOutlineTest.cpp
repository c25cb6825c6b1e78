/*
 * Checks that convertToPath2 turns text into closed figures of straight lines by way of GDI calls,
 * and that getFontFamilies and OverlayMapping give their fixed results. The text tests call the
 * conversion directly or through outline(), then look at the path with shapeOf() or pointsOf().
 * Failures and the font folder are set in the Gdi test layer, outside the fixture object, so
 * TearDown() puts them back and expects an empty census report after each of its tests.
 */
#include "pdlsupport/OverlayMapping.h"
#include "pdlsupport/TextOutline.h"

#include "core/Exception.h"
#include "qvplatform/Gdi.h"
#include "qvplatform/Windows.h"
#include "testing/PlatformRoot.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace Qvist;
namespace Gdi = QvPlatform::Gdi;

const char* const kFonts = "/usr/share/fonts/truetype/dejavu/";

struct Shape {
    int moves = 0, lines = 0, closes = 0, others = 0;
    bool everyFigureClosed = true; // each move is followed by lines and then a close
};

// A figure is open from its MoveTo to its ClosePath. The flag turns false, and stays so, when a
// second move comes while a figure is open or when the path ends with one open: move, line, move,
// line, close fails at the second move.
Shape shapeOf(const Path& path) {
    Shape s;
    bool open = false;
    for (const Segment& segment : path) {
        switch (segment.getType()) {
        case MoveTo:
            s.everyFigureClosed = s.everyFigureClosed && !open;
            open = true;
            ++s.moves;
            break;
        // Qualified because the Windows headers declare a global function LineTo, which would make
        // the plain name ambiguous under the using directive.
        case Qvist::LineTo:
            ++s.lines;
            break;
        case ClosePath:
            open = false;
            ++s.closes;
            break;
        default:
            ++s.others;
        }
    }
    s.everyFigureClosed = s.everyFigureClosed && !open;
    return s;
}

// Flattens the path in drawing order, so two paths of the same text can be compared point by point
// at equal indexes.
std::vector<Point> pointsOf(const Path& path) {
    std::vector<Point> out;
    for (const Segment& segment : path)
        for (size_t i = 0; i < segment.size(); ++i)
            out.push_back(segment[i]);
    return out;
}

class TextOutlineTest : public ::testing::Test {
protected:
    void TearDown() override {
        Gdi::reset();
        Gdi::setFontFolder("");
        EXPECT_EQ(QvPlatform::Windows::censusReport(), "");
    }

    static SmartPtr<Path> outline(const std::string& text, int size = 24, int resolution = 300, int dx = 0,
                                  int dy = 0, FontStyleInfo::FontStyle style = FontStyleInfo::Regular) {
        Rect extent;
        return convertToPath2(text, FontStyleInfo("DejaVu Sans", size, style),
                              DrawingInfo(400, 200, resolution, 0, dx, dy), extent);
    }
};

TEST_F(TextOutlineTest, GlyphsBecomeClosedFiguresOfLines) {
    struct Case {
        const char* text;
        int contours;
    };
    // One contour for the outer edge and one for each hole: "o" and "A" have one hole, "8" has
    // two.
    for (const Case& c : {Case{"o", 2}, Case{"A", 2}, Case{"8", 3}}) {
        SCOPED_TRACE(c.text);
        Shape s = shapeOf(*outline(c.text));
        EXPECT_EQ(s.moves, c.contours);
        EXPECT_EQ(s.closes, c.contours);
        EXPECT_GT(s.lines, 0);
        EXPECT_EQ(s.others, 0);
        EXPECT_TRUE(s.everyFigureClosed);
    }
}

TEST_F(TextOutlineTest, OffsetsMoveEveryPointAndLeaveTheExtent) {
    Rect plain, moved;
    std::vector<Point> at0 =
        pointsOf(*convertToPath2("Qv", FontStyleInfo("DejaVu Sans", 24, FontStyleInfo::Regular),
                                 DrawingInfo(400, 200, 300, 0, 0, 0), plain));
    std::vector<Point> at1 =
        pointsOf(*convertToPath2("Qv", FontStyleInfo("DejaVu Sans", 24, FontStyleInfo::Regular),
                                 DrawingInfo(400, 200, 300, 0, 10, 20), moved));
    ASSERT_EQ(at0.size(), at1.size());
    // With no points the loops below would pass without checking anything.
    ASSERT_FALSE(at0.empty());
    for (size_t i = 0; i < at0.size(); ++i) {
        EXPECT_EQ(at1[i].x, at0[i].x + 10);
        EXPECT_EQ(at1[i].y, at0[i].y + 20);
    }
    EXPECT_EQ(moved.width, plain.width);
    EXPECT_EQ(moved.height, plain.height);
    // The outline starts in the text cell, y downwards from its top.
    for (const Point& p : at0)
        EXPECT_GE(p.y, -1);
}

TEST_F(TextOutlineTest, TheExtentScalesWithSizeAndResolution) {
    auto extentOf = [](int size, int resolution) {
        // The position 5, 7 is set beforehand to show that the conversion fills in the width and
        // height and leaves x and y as they were.
        Rect extent(5, 7, 0, 0);
        convertToPath2("Printer", FontStyleInfo("DejaVu Sans", size, FontStyleInfo::Regular),
                       DrawingInfo(400, 200, resolution, 0, 0, 0), extent);
        EXPECT_EQ(extent.x, 5);
        EXPECT_EQ(extent.y, 7);
        return extent;
    };
    Rect base = extentOf(12, 300), bigger = extentOf(24, 300), finer = extentOf(12, 600);
    // 12 points at 300 dpi are 50 pixels; 24 points at 300 dpi and 12 points at 600 dpi are both
    // 100, hence the factor of two. The width may be off by seven units, as many as "Printer" has
    // letters, while the height, a single measure, gets one.
    EXPECT_NEAR(bigger.width, 2 * base.width, 1.0f * 7);
    EXPECT_NEAR(bigger.height, 2 * base.height, 1.0f);
    EXPECT_NEAR(finer.width, 2 * base.width, 1.0f * 7);
    EXPECT_NEAR(finer.height, 2 * base.height, 1.0f);
}

TEST_F(TextOutlineTest, TheFontAskedForFollowsTheStyle) {
    struct Case {
        FontStyleInfo::FontStyle style;
        LONG weight;
        BYTE italic;
    };
    for (const Case& c : {Case{FontStyleInfo::Regular, 400, 0}, Case{FontStyleInfo::Italic, 400, 1},
                          Case{FontStyleInfo::Bold, 700, 0}, Case{FontStyleInfo::BoldItalic, 700, 1}}) {
        Rect extent;
        convertToPath2("a", FontStyleInfo("DejaVu Sans", 10, c.style), DrawingInfo(100, 100, 600, 15, 0, 0),
                       extent);
        LOGFONTW font = Gdi::createdFonts().back();
        EXPECT_EQ(font.lfWeight, c.weight);
        EXPECT_EQ(font.lfItalic, c.italic);
        // 10 * 600 / 72 rounds to 83, so the height asked for is -83. In a LOGFONTW a negative
        // height means the character height, not that of the cell.
        EXPECT_EQ(font.lfHeight, -MulDiv(10, 600, 72));
        // The angle of 15 passed to DrawingInfo becomes 150, as GDI counts in tenths of a degree.
        EXPECT_EQ(font.lfEscapement, 150);
        EXPECT_EQ(font.lfOrientation, 150);
    }
}

TEST_F(TextOutlineTest, EachFailingStepRaisesItsMessageAndLeavesNothing) {
    for (const char* step : {"CreateCompatibleDC", "CreateCompatibleBitmap", "CreateFontW", "SetBkMode",
                             "BeginPath", "TextOutW", "EndPath", "GetPath"}) {
        SCOPED_TRACE(step);
        // Font creation has a switch of its own in the test layer; the other steps are made to
        // fail by name.
        if (std::string(step) == "CreateFontW")
            Gdi::failFontCreation();
        else
            Gdi::failCall(step);
        try {
            outline("a");
            ADD_FAILURE() << "no failure";
        } catch (const Exception& e) {
            EXPECT_EQ(e.msg(), std::string(step) + " failed");
        }
        // Looked at before the reset and once for each step, so a leftover is reported under the
        // step that caused it. A failure in GetPath, for one, comes when the device context,
        // bitmap and font already exist and must be given back.
        EXPECT_EQ(QvPlatform::Windows::censusReport(), "");
        Gdi::reset();
    }
}

TEST_F(TextOutlineTest, FontFamiliesAreListedOnceAndOtherKeysStay) {
    const std::string folder = QvTesting::currentRoot() + "/fonts";
    std::filesystem::create_directories(folder);
    // The regular and the bold file belong to one family, so three files must give two new
    // entries.
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf"})
        std::filesystem::copy_file(std::string(kFonts) + file, folder + "/" + file);
    Gdi::setFontFolder(folder);
    std::map<std::wstring, std::wstring> families{{L"Kept", L"value"}};
    ASSERT_TRUE(getFontFamilies(families));
    EXPECT_EQ(families, (std::map<std::wstring, std::wstring>{
                            {L"DejaVu Sans", L""}, {L"DejaVu Sans Mono", L""}, {L"Kept", L"value"}}));
    Gdi::failCall("CreateDCW");
    std::map<std::wstring, std::wstring> untouched{{L"Kept", L"value"}};
    EXPECT_FALSE(getFontFamilies(untouched));
    EXPECT_EQ(untouched.size(), 1u);
}

TEST(OverlayMapping, HasFixedEmptyBehaviourOnAnyFolder) {
    for (bool alternate : {false, true}) {
        // The flag picks the file name in the folder; everything checked after that is the same
        // for both values.
        OverlayMapping mapping(File(L"C:\\overlays"), alternate);
        EXPECT_EQ(static_cast<std::wstring>(mapping.getFile()),
                  alternate ? L"C:\\overlays\\ovlNmFleB3.flo" : L"C:\\overlays\\ovlNmFl.flo");
        EXPECT_EQ(mapping.size(), 0u);
        EXPECT_TRUE(mapping.begin() == mapping.end());
        EXPECT_TRUE(mapping.find(L"a") == mapping.end());
        EXPECT_FALSE(mapping.exists(L"a"));
        EXPECT_EQ(mapping.createNewMapping(L"a"), L"");
        EXPECT_EQ(mapping.getOvlImageCount(), 0);
        mapping.load();
        mapping.merge(mapping, true);
        mapping.removeOverlay(L"a");
        EXPECT_EQ(mapping.size(), 0u);
    }
    EXPECT_EQ(getUserPath(), L"");
    wchar_t buffer[4] = {L'x', L'y', 0, 0};
    // The buffer must come back as it went in, so a caller reads afterwards what it put there
    // itself.
    getDriverPath(Printer(L"Nowhere"), buffer);
    EXPECT_EQ(std::wstring(buffer), L"xy");
}

} // namespace
