#include "qvplatform/Gdi.h"
#include "qvplatform/Windows.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

TEST(MulDiv, RoundsHalvesAwayFromZeroAndRefusesWhatDoesNotFit) {
    struct Case {
        int number, numerator, denominator, result;
    };
    const Case cases[] = {
        {12, 300, 72, 50},
        {10, 600, 72, 83},
        {5, 1, 2, 3},
        {-5, 1, 2, -3},
        {5, -1, 2, -3},
        {-5, -1, 2, 3},
        {7, 1, 3, 2},
        {1, 1, 0, -1},
        {INT_MAX, 2, 1, -1},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, 1, 1, INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.result)
            << c.number << " * " << c.numerator << " / " << c.denominator;
}

TEST(GdiPath, TextBetweenBeginAndEndPathIsRecordedNotDrawn) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 64, 64);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HFONT font = CreateFontW(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"DejaVu Sans");
    HGDIOBJ oldFont = SelectObject(dc, font);
    EXPECT_EQ(GetPath(dc, nullptr, nullptr, 0), -1); // no path yet
    ASSERT_TRUE(BeginPath(dc));
    ASSERT_TRUE(TextOutW(dc, 0, 0, L"l", 1));
    EXPECT_EQ(GetPath(dc, nullptr, nullptr, 0), -1); // still open
    ASSERT_TRUE(EndPath(dc));
    const int curved = GetPath(dc, nullptr, nullptr, 0);
    ASSERT_GT(curved, 0);
    ASSERT_TRUE(FlattenPath(dc));
    const int n = GetPath(dc, nullptr, nullptr, 0);
    std::vector<POINT> points(static_cast<size_t>(n));
    std::vector<BYTE> types(static_cast<size_t>(n));
    EXPECT_EQ(GetPath(dc, points.data(), types.data(), n - 1), -1); // too small
    ASSERT_EQ(GetPath(dc, points.data(), types.data(), n), n);
    EXPECT_EQ(types.front(), PT_MOVETO);
    EXPECT_EQ(types.back(), PT_LINETO | PT_CLOSEFIGURE);
    for (const POINT& p : points) { // inside the text cell
        EXPECT_GE(p.x, 0);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, 40);
    }
    // Nothing was drawn into the bitmap.
    for (uint32_t pixel : QvPlatform::Gdi::pixelsOf(dc).pixels)
        EXPECT_EQ(pixel, 0u);
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(font);
    DeleteObject(bitmap);
    DeleteDC(dc);
    EXPECT_EQ(QvPlatform::Windows::censusReport(), "");
}

} // namespace
