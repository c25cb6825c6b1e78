/*
 * Exercises the platform's GDI calls by drawing on a small white bitmap and reading the result
 * back as colours or as the box of the inked pixels. A test makes a Canvas, changes its DC with a
 * pen, path, clip, font or world transform, draws, and compares pixels, device points or recorded
 * text calls with figures worked out by hand. Objects selected into the DC have to come out again
 * before they are deleted. After a test the fixture resets the GDI state and expects an empty
 * census, so an object left behind fails the test that made it.
 */
#include "qvplatform/Gdi.h"
#include "qvplatform/Windows.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

namespace Gdi = QvPlatform::Gdi;

// A memory DC over a white bitmap of its own, with the objects it made freed at the end.
class Canvas {
public:
    Canvas(int width, int height) {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, width, height);
        oldBitmap = SelectObject(dc, bitmap);
        RECT all{0, 0, width, height};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    // The order matters: a bitmap that is still selected into a DC cannot be deleted, so the
    // original one goes back first and the DC goes last.
    ~Canvas() {
        SelectObject(dc, oldBitmap);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    Gdi::Picture picture() const { return Gdi::pixelsOf(dc); }
    // The box of the pixels that are not white; all zero when every pixel is.
    RECT inkBox() const {
        const Gdi::Picture p = picture();
        // The box starts inside out, with left and top at the far edges and right and bottom at 0,
        // so the first inked pixel sets all four sides. A single pixel at (3, 4) gives 3, 4, 4, 5,
        // as right and bottom lie one past the ink.
        RECT box{p.width, p.height, 0, 0};
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (p.at(x, y) != 0xFFFFFF)
                    box = RECT{std::min(box.left, static_cast<LONG>(x)),
                               std::min(box.top, static_cast<LONG>(y)),
                               std::max(box.right, static_cast<LONG>(x + 1)),
                               std::max(box.bottom, static_cast<LONG>(y + 1))};
        // Any inked pixel makes right at least 1, so a right of 0 means that none was found and
        // the inverted starting box must not be returned.
        return box.right == 0 ? RECT{0, 0, 0, 0} : box;
    }

    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ oldBitmap;
};

// Builds a turn about the origin followed by a shift to (dx, dy). The angle is negated because y
// grows downwards, so positive degrees turn counter-clockwise on screen. For 90 degrees eM12 is -1
// and eM21 is 1, which sends (x, y) to (dx + y, dy - x).
XFORM turnedBy(double degrees, float dx, float dy) {
    const auto theta = static_cast<float>(-degrees * M_PI / 180.0);
    return XFORM{std::cos(theta), std::sin(theta), -std::sin(theta), std::cos(theta), dx, dy};
}

class GdiTransform : public testing::Test {
protected:
    // A Canvas local to the test body is already destroyed when this runs, so the census shows
    // what the test itself failed to free.
    void TearDown() override {
        Gdi::reset();
        EXPECT_EQ(QvPlatform::Windows::censusReport(), "");
    }
};

TEST_F(GdiTransform, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
    Canvas c(10, 10);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ oldBrush = SelectObject(c.dc, red);
    ASSERT_TRUE(Rectangle(c.dc, 1, 2, 6, 8)); // the default pen is black
    const Gdi::Picture p = c.picture();
    EXPECT_EQ(p.at(1, 2), 0x000000u);
    EXPECT_EQ(p.at(5, 7), 0x000000u); // right - 1, bottom - 1
    EXPECT_EQ(p.at(6, 8), 0xFFFFFFu); // right and bottom are outside
    // The one-pixel outline takes columns 1 and 5 and rows 2 and 7, leaving x 2 to 4 and y 3 to 6
    // for the brush. These two points are opposite corners of that interior.
    EXPECT_EQ(p.at(2, 3), 0xFF0000u);
    EXPECT_EQ(p.at(4, 6), 0xFF0000u);

    HPEN blue = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    HGDIOBJ oldPen = SelectObject(c.dc, blue);
    EXPECT_EQ(GetCurrentObject(c.dc, OBJ_PEN), blue);
    EXPECT_EQ(oldPen, GetStockObject(BLACK_PEN));
    ASSERT_TRUE(Rectangle(c.dc, 7, 0, 10, 3));
    EXPECT_EQ(c.picture().at(7, 0), 0x0000FFu);
    EXPECT_FALSE(DeleteObject(blue)); // still selected
    // The refused delete above is deliberate, so the faults gathered so far are taken and dropped
    // here.
    QvPlatform::Windows::takeFaults();
    // Both old objects go back before the deletes below, which would otherwise be refused like the
    // one above and leave the pen and brush in the census.
    SelectObject(c.dc, oldPen);
    SelectObject(c.dc, oldBrush);
    EXPECT_TRUE(DeleteObject(blue));
    EXPECT_TRUE(DeleteObject(red));
}

TEST_F(GdiTransform, AClipPathKeepsDrawingInsideItsFigure) {
    Canvas c(12, 12);
    // Between BeginPath and EndPath the lines are collected instead of drawn, so the figure leaves
    // no ink of its own. CloseFigure supplies the missing fourth edge from (2, 10) back to (2, 2).
    ASSERT_TRUE(BeginPath(c.dc));
    MoveToEx(c.dc, 2, 2, nullptr);
    LineTo(c.dc, 10, 2);
    LineTo(c.dc, 10, 10);
    LineTo(c.dc, 2, 10);
    ASSERT_TRUE(CloseFigure(c.dc));
    ASSERT_TRUE(EndPath(c.dc));
    // RGN_AND intersects the path with the current clip. No clip has been set on this DC, so the
    // figure alone becomes the clip.
    ASSERT_TRUE(SelectClipPath(c.dc, RGN_AND));
    RECT all{0, 0, 12, 12};
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    // The fill asks for the whole bitmap, so the ink box measures the clip: pixels 2 to 9 both
    // ways, which inkBox reports as 2 to 10.
    FillRect(c.dc, &all, black);
    const RECT ink = c.inkBox();
    EXPECT_EQ(ink.left, 2);
    EXPECT_EQ(ink.top, 2);
    EXPECT_EQ(ink.right, 10);
    EXPECT_EQ(ink.bottom, 10);
}

TEST_F(GdiTransform, APathBecomesARegionInDeviceCoordinates) {
    Canvas c(40, 40);
    // World transforms are accepted in advanced mode only, so this has to come before
    // ModifyWorldTransform.
    ASSERT_TRUE(SetGraphicsMode(c.dc, GM_ADVANCED));
    const XFORM shift{1, 0, 0, 1, 5, 7};
    ASSERT_TRUE(ModifyWorldTransform(c.dc, &shift, MWT_RIGHTMULTIPLY));
    BeginPath(c.dc);
    // The points are given in logical units and the shift of (5, 7) is applied to them: (0, 0)
    // becomes (5, 7) and (10, 4) becomes (15, 11), the corners expected of the region's box.
    MoveToEx(c.dc, 0, 0, nullptr);
    LineTo(c.dc, 10, 0);
    LineTo(c.dc, 10, 4);
    LineTo(c.dc, 0, 4);
    CloseFigure(c.dc);
    EndPath(c.dc);
    HRGN region = PathToRegion(c.dc);
    ASSERT_NE(region, nullptr);
    RECT box;
    EXPECT_EQ(GetRgnBox(region, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.top, 7);
    EXPECT_EQ(box.right, 15);
    EXPECT_EQ(box.bottom, 11);
    EXPECT_EQ(PathToRegion(c.dc), nullptr); // the path went into the region
    // The region now belongs to the caller and stays in the census until DeleteObject, so leaving
    // out the delete would fail TearDown.
    EXPECT_NE(QvPlatform::Windows::censusReport().find("region"), std::string::npos);
    EXPECT_TRUE(DeleteObject(region));
    // The transform goes back to identity first, because compatible mode is refused while another
    // one is in force.
    ModifyWorldTransform(c.dc, nullptr, MWT_IDENTITY);
    SetGraphicsMode(c.dc, GM_COMPATIBLE);
}

TEST_F(GdiTransform, WorldTransformsComposeAndInvert) {
    Canvas c(8, 8);
    const XFORM turn = turnedBy(30, 0, 0);
    EXPECT_FALSE(ModifyWorldTransform(c.dc, &turn, MWT_RIGHTMULTIPLY)); // compatible mode
    EXPECT_EQ(SetGraphicsMode(c.dc, GM_ADVANCED), GM_COMPATIBLE);
    const XFORM move{1, 0, 0, 1, 100, 50};
    ASSERT_TRUE(ModifyWorldTransform(c.dc, &turn, MWT_RIGHTMULTIPLY));
    // MWT_RIGHTMULTIPLY puts the new transform after those already set. The point (10, 0) is first
    // turned to (8.66, -5) and then moved to (108.66, 45), which rounds to (109, 45). The opposite
    // order would swing the shift round as well.
    ASSERT_TRUE(ModifyWorldTransform(c.dc, &move, MWT_RIGHTMULTIPLY)); // turn, then move
    POINT p[1] = {{10, 0}};
    ASSERT_TRUE(LPtoDP(c.dc, p, 1));
    EXPECT_EQ(p[0].x, 109); // 10 cos 30
    EXPECT_EQ(p[0].y, 45);  // turned counter-clockwise on screen: up
    ASSERT_TRUE(DPtoLP(c.dc, p, 1));
    // The way back starts from the rounded pixel, not from 108.66, so it comes out near (10.29,
    // 0.17) before rounding. That loss is why a tolerance of 1 is allowed.
    EXPECT_NEAR(p[0].x, 10, 1);
    EXPECT_NEAR(p[0].y, 0, 1);
    EXPECT_EQ(SetGraphicsMode(c.dc, GM_COMPATIBLE), 0); // not while turned
    ASSERT_TRUE(ModifyWorldTransform(c.dc, nullptr, MWT_IDENTITY));
    // SetGraphicsMode returns the mode it replaces and 0 when it fails, so this value also shows
    // that the refused call left advanced mode in place.
    EXPECT_EQ(SetGraphicsMode(c.dc, GM_COMPATIBLE), GM_ADVANCED);
}

// Device coordinates become whole pixels to the nearest, halves away from zero, on both sides
// of zero and far from it.
TEST_F(GdiTransform, PointsRoundToTheNearestPixelHalvesAwayFromZero) {
    Canvas c(8, 8);
    ASSERT_EQ(SetGraphicsMode(c.dc, GM_ADVANCED), GM_COMPATIBLE);
    const XFORM half{0.5f, 0, 0, 0.5f, 0, 0};
    ASSERT_TRUE(SetWorldTransform(c.dc, &half));
    // Odd inputs land exactly on a half: 3 becomes 1.5 and then 2, and -3 becomes -2, where adding
    // a half and rounding down would give -1. The large pair gives 1000000000.5, which a float
    // cannot hold, so it catches arithmetic done in single precision.
    const std::vector<std::pair<LONG, LONG>> cases = {
        {1, 1},
        {-1, -1},
        {3, 2},
        {-3, -2},
        {4, 2},
        {0, 0},
        {2000000001, 1000000001},
        {-2000000001, -1000000001},
    };
    for (const auto& [logical, device] : cases) {
        // The y value is the negated x, so one call checks the rounding on both sides of zero.
        POINT p[1] = {{logical, -logical}};
        ASSERT_TRUE(LPtoDP(c.dc, p, 1));
        EXPECT_EQ(p[0].x, device) << logical;
        EXPECT_EQ(p[0].y, -device) << logical;
    }
}

TEST_F(GdiTransform, SaveAndRestoreBringBackModeTransformClipAndSelections) {
    Canvas c(20, 20);
    HFONT font = CreateFontW(-12, 0, 0, 0, 0, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
    HGDIOBJ systemFont = GetCurrentObject(c.dc, OBJ_FONT);
    const int level = SaveDC(c.dc);
    EXPECT_EQ(level, 1);
    SelectObject(c.dc, font);
    SetGraphicsMode(c.dc, GM_ADVANCED);
    const XFORM turn = turnedBy(45, 10, 10);
    ModifyWorldTransform(c.dc, &turn, MWT_RIGHTMULTIPLY);
    SetTextColor(c.dc, RGB(1, 2, 3));
    BeginPath(c.dc);
    MoveToEx(c.dc, 0, 0, nullptr);
    LineTo(c.dc, 1, 0);
    LineTo(c.dc, 1, 1);
    CloseFigure(c.dc);
    EndPath(c.dc);
    // The clip is a triangle of one unit near (10, 10), so a later fill can reach pixel (15, 15)
    // only if restoring has removed it.
    SelectClipPath(c.dc, RGN_AND);
    EXPECT_EQ(SaveDC(c.dc), 2);
    // Only levels 1 and 2 exist, so 3 is refused and the saved states stay usable.
    EXPECT_FALSE(RestoreDC(c.dc, 3));
    ASSERT_TRUE(RestoreDC(c.dc, level)); // drops level 2 as well
    // A negative level counts back from the latest save, and restoring level 1 has emptied the
    // stack.
    EXPECT_FALSE(RestoreDC(c.dc, -1));
    EXPECT_EQ(GetCurrentObject(c.dc, OBJ_FONT), systemFont);
    EXPECT_EQ(GetGraphicsMode(c.dc), GM_COMPATIBLE);
    XFORM now;
    GetWorldTransform(c.dc, &now);
    EXPECT_EQ(now.eM12, 0.0f);
    EXPECT_EQ(now.eDx, 0.0f);
    // SetTextColor returns the colour it replaces, which makes this call a way to read the
    // restored one.
    EXPECT_EQ(SetTextColor(c.dc, 0), RGB(0, 0, 0));
    RECT all{0, 0, 20, 20};
    FillRect(c.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(c.picture().at(15, 15), 0u); // no clip any more
    // This succeeds because restoring the DC put the system font back, so the font is no longer
    // selected.
    EXPECT_TRUE(DeleteObject(font));
}

TEST_F(GdiTransform, GlyphIndicesMarkCharactersTheFaceLacks) {
    Canvas c(4, 4);
    HFONT font = CreateFontW(-20, 0, 0, 0, 0, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
    HGDIOBJ old = SelectObject(c.dc, font);
    LOGFONTW selected{};
    ASSERT_EQ(GetObjectW(GetCurrentObject(c.dc, OBJ_FONT), sizeof selected, &selected), sizeof selected);
    EXPECT_EQ(selected.lfHeight, -20);
    // U+E000 lies in the private use area, which the face leaves empty.
    const wchar_t text[] = {L'A', L'b', 0xE000};
    WORD marked[3], plain[3];
    // With the flag a missing character is reported as 0xFFFF; without it the same character gets
    // glyph 0. A real glyph must therefore differ from both values, as checked for the letter A.
    ASSERT_EQ(GetGlyphIndicesW(c.dc, text, 3, marked, GGI_MARK_NONEXISTING_GLYPHS), 3u);
    ASSERT_EQ(GetGlyphIndicesW(c.dc, text, 3, plain, 0), 3u);
    EXPECT_NE(marked[0], 0xFFFF);
    EXPECT_NE(marked[0], 0);
    EXPECT_NE(marked[0], marked[1]);
    EXPECT_EQ(marked[2], 0xFFFF);
    EXPECT_EQ(plain[2], 0);
    SelectObject(c.dc, old);
    DeleteObject(font);
}

TEST_F(GdiTransform, TextTurnsWithTheTransformAndItsCallsAreRecorded) {
    Gdi::useRealMetrics(true);
    Gdi::recordTextOuts(true);
    // One font serves both canvases, so each block has to select the old font again before its DC
    // goes, and the delete waits until after both.
    HFONT font = CreateFontW(-16, 0, 0, 0, 0, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
    SIZE extent{};
    RECT flat{}, upright{}, outline{};
    {
        Canvas c(120, 120);
        HGDIOBJ old = SelectObject(c.dc, font);
        SetBkMode(c.dc, TRANSPARENT);
        GetTextExtentPoint32W(c.dc, L"HHHHHH", 6, &extent);
        TextOutW(c.dc, 20, 50, L"HHHHHH", 6);
        flat = c.inkBox();
        SelectObject(c.dc, old);
    }
    {
        Canvas c(120, 120);
        HGDIOBJ old = SelectObject(c.dc, font);
        SetBkMode(c.dc, TRANSPARENT);
        SetGraphicsMode(c.dc, GM_ADVANCED);
        // A turn of 90 degrees about (60, 100) sends (x, y) to (60 + y, 100 - x), so text written
        // at (0, 0) runs upwards from row 100 and its cell extends to the right of column 60.
        const XFORM turn = turnedBy(90, 60, 100);
        ModifyWorldTransform(c.dc, &turn, MWT_RIGHTMULTIPLY);
        TextOutW(c.dc, 0, 0, L"HHHHHH", 6);
        upright = c.inkBox();
        // The outline of the same text lies where the pixels are.
        BeginPath(c.dc);
        // Inside the path bracket the same call adds glyph outlines instead of pixels. The box of
        // the resulting region can then be compared with the ink measured above.
        TextOutW(c.dc, 0, 0, L"HHHHHH", 6);
        EndPath(c.dc);
        HRGN region = PathToRegion(c.dc);
        GetRgnBox(region, &outline);
        DeleteObject(region);
        ModifyWorldTransform(c.dc, nullptr, MWT_IDENTITY);
        SelectObject(c.dc, old);
    }
    DeleteObject(font);
    EXPECT_GT(flat.right - flat.left, flat.bottom - flat.top);
    EXPECT_GT(upright.bottom - upright.top, upright.right - upright.left);
    // Turned about (60, 100): reads upwards from there, the top of the cell to the left.
    EXPECT_LE(upright.bottom, 101);
    // Turning swaps the sides, so the height of the turned text should match the width of the flat
    // text. The slack of 2 allows for edges that fall on different pixels.
    EXPECT_NEAR(upright.bottom - upright.top, flat.right - flat.left, 2);
    EXPECT_NEAR(outline.top, upright.top, 2);
    EXPECT_NEAR(outline.left, upright.left, 2);
    EXPECT_NEAR(outline.bottom, upright.bottom, 2);

    const std::vector<Gdi::TextOutCall> calls = Gdi::textOuts();
    // The three records are the flat text, the turned text and the text in the path, in call
    // order; measuring the extent adds none.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].text, L"HHHHHH");
    EXPECT_EQ(calls[0].x, 20);
    EXPECT_EQ(calls[0].world.eM12, 0.0f);
    EXPECT_FALSE(calls[1].inPath);
    EXPECT_NEAR(calls[1].world.eM12, -1.0f, 1e-6);
    EXPECT_EQ(calls[1].world.eDy, 100.0f);
    EXPECT_TRUE(calls[2].inPath);
}

} // namespace
