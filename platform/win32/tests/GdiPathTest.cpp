/*
 * Exercises text paths through the ordinary GDI calls: a memory device context gets a font, text
 * is put out between BeginPath and EndPath, and the outline is read back with GetPath and
 * compared. GetPath is called first for the count and then again to fill buffers of that size. The
 * helper textPath runs this sequence for the tests that compare outlines across repeated calls,
 * sizes, faces and threads. MulDiv rounding and the text alignment flags are checked here too.
 * Some tests end by expecting an empty census report, so the objects they make must be deleted
 * before that.
 */
#include "qvplatform/Gdi.h"
#include "qvplatform/Windows.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(MulDiv, RoundsHalvesAwayFromZeroAndRefusesWhatDoesNotFit) {
    struct Case {
        int number, numerator, denominator, result;
    };
    // The result is the quotient rounded to the nearest integer: 10 * 600 / 72 is 83.33 and gives
    // 83, while 5 * 1 / 2 is 2.5 and gives 3, or -3 with one negative operand. A zero denominator
    // or a result too large for int gives -1. INT_MAX * INT_MAX / INT_MAX has a result that fits,
    // so the product in between needs more than 32 bits.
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

// The ANSI calls take bytes of the ANSI code page: the same font and the same path as the wide
// calls, recorded as ANSI.
TEST(GdiPath, TheAnsiCallsDrawTheSamePathAsTheWideOnes) {
    QvPlatform::Gdi::reset();
    QvPlatform::Gdi::recordTextOuts(true);
    auto pathOf = [](bool ansi) {
        HDC dc = CreateCompatibleDC(nullptr);
        HFONT font =
            ansi ? CreateFontA(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "DejaVu Sans")
                 : CreateFontW(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, L"DejaVu Sans");
        HGDIOBJ oldFont = SelectObject(dc, font);
        EXPECT_TRUE(BeginPath(dc));
        EXPECT_TRUE(ansi ? TextOutA(dc, 0, 0, "Ab", 2) : TextOutW(dc, 0, 0, L"Ab", 2));
        EXPECT_TRUE(EndPath(dc));
        const int n = GetPath(dc, nullptr, nullptr, 0);
        // GetPath returns -1 when there is no finished path. Without the clamp, the cast to size_t
        // would ask for an enormous vector.
        std::vector<POINT> points(static_cast<size_t>(std::max(n, 0)));
        std::vector<BYTE> types(points.size());
        GetPath(dc, points.data(), types.data(), n);
        SelectObject(dc, oldFont);
        DeleteObject(font);
        DeleteDC(dc);
        // POINT has no operator==, so the coordinates are copied into pairs, which vectors can
        // compare.
        std::vector<std::pair<LONG, LONG>> out;
        for (const POINT& p : points)
            out.emplace_back(p.x, p.y);
        return out;
    };
    // The declarators are initialised left to right, so the wide run comes first. The checks below
    // rely on that: index 0 is the wide call and index 1 the ANSI one.
    const auto wide = pathOf(false), ansi = pathOf(true);
    EXPECT_FALSE(wide.empty());
    EXPECT_EQ(ansi, wide);
    const auto fonts = QvPlatform::Gdi::createdFonts();
    ASSERT_EQ(fonts.size(), 2u);
    EXPECT_EQ(std::wstring(fonts[1].lfFaceName, fonts[1].lfFaceName + 11), L"DejaVu Sans");
    const auto outs = QvPlatform::Gdi::textOuts();
    ASSERT_EQ(outs.size(), 2u);
    EXPECT_FALSE(outs[0].ansi);
    EXPECT_TRUE(outs[1].ansi);
    EXPECT_EQ(outs[1].text, L"Ab");
    QvPlatform::Gdi::reset();
}

// A path wider than a pixel mask can be becomes the region of its whole box.
TEST(GdiPath, ARegionTooWideForAMaskIsItsBox) {
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontW(-400, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"DejaVu Sans");
    HGDIOBJ oldFont = SelectObject(dc, font);
    // To pass 32767 pixels, 200 letters need an average advance of about 164 pixels each, which a
    // W in a 400 pixel font exceeds by far.
    const std::wstring text(200, L'W');
    ASSERT_TRUE(BeginPath(dc));
    ASSERT_TRUE(TextOutW(dc, 0, 0, text.c_str(), static_cast<int>(text.size())));
    ASSERT_TRUE(EndPath(dc));
    HRGN region = PathToRegion(dc);
    ASSERT_NE(region, nullptr);
    RECT box{};
    // SIMPLEREGION means the region is a single rectangle, so the glyph shapes are gone and the
    // box describes it completely.
    EXPECT_EQ(GetRgnBox(region, &box), SIMPLEREGION);
    EXPECT_GT(box.right - box.left, 32767);
    EXPECT_GT(box.bottom - box.top, 200);
    EXPECT_LT(box.bottom - box.top, 400);
    DeleteObject(region);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    DeleteDC(dc);
}

// A value with bits outside the alignment flags is refused and the alignment kept.
TEST(GdiText, SetTextAlignRefusesBitsOutsideTheFlags) {
    HDC dc = CreateCompatibleDC(nullptr);
    // SetTextAlign returns the previous setting, so each call also checks what the one before it
    // left behind. A new context starts at TA_LEFT | TA_TOP.
    EXPECT_EQ(SetTextAlign(dc, TA_CENTER | TA_BASELINE), static_cast<UINT>(TA_LEFT | TA_TOP));
    EXPECT_EQ(SetTextAlign(dc, static_cast<UINT>(-1)), static_cast<UINT>(GDI_ERROR));
    EXPECT_EQ(SetTextAlign(dc, 0x200), static_cast<UINT>(GDI_ERROR));
    // The value returned here is still TA_CENTER | TA_BASELINE, which proves that the two refused
    // calls changed nothing.
    EXPECT_EQ(SetTextAlign(dc, TA_RIGHT | TA_BOTTOM | TA_RTLREADING | TA_UPDATECP),
              static_cast<UINT>(TA_CENTER | TA_BASELINE));
    EXPECT_EQ(SetTextAlign(dc, TA_LEFT),
              static_cast<UINT>(TA_RIGHT | TA_BOTTOM | TA_RTLREADING | TA_UPDATECP));
    DeleteDC(dc);
}

TEST(GdiPath, TextBetweenBeginAndEndPathIsRecordedNotDrawn) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 64, 64);
    // The bitmap has to be selected before the text call, otherwise pixels drawn by mistake would
    // not show up in the check further down.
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
    // A buffer one point short is refused as a whole with -1 rather than filled in part.
    EXPECT_EQ(GetPath(dc, points.data(), types.data(), n - 1), -1); // too small
    ASSERT_EQ(GetPath(dc, points.data(), types.data(), n), n);
    EXPECT_EQ(types.front(), PT_MOVETO);
    // The last point carries PT_CLOSEFIGURE along with its line type, so the outline ends as a
    // closed figure.
    EXPECT_EQ(types.back(), PT_LINETO | PT_CLOSEFIGURE);
    for (const POINT& p : points) { // inside the text cell
        EXPECT_GE(p.x, 0);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, 40);
    }
    // Nothing was drawn into the bitmap.
    for (uint32_t pixel : QvPlatform::Gdi::pixelsOf(dc).pixels)
        EXPECT_EQ(pixel, 0u);
    // The old objects go back first because GDI objects must not be deleted while selected into a
    // context. The pixels are read before this, while the bitmap is still selected.
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(font);
    DeleteObject(bitmap);
    DeleteDC(dc);
    EXPECT_EQ(QvPlatform::Windows::censusReport(), "");
}

// The points and types of a text's path (its curves kept, or flattened), as GetPath gives them.
struct TextPath {
    std::vector<POINT> points;
    std::vector<BYTE> types;
    // Compares by value, since POINT has no operator==. The sizes are compared first, so the loop
    // can index both vectors with the same i.
    bool operator==(const TextPath& o) const {
        if (points.size() != o.points.size() || types != o.types)
            return false;
        for (size_t i = 0; i < points.size(); ++i)
            if (points[i].x != o.points[i].x || points[i].y != o.points[i].y)
                return false;
        return true;
    }
    // Horizontal extent of the points: x values 3, 10 and 7 give 7. The starting values are
    // replaced by the first point; an empty path returns 0 because subtracting them would
    // overflow.
    LONG width() const {
        LONG left = INT_MAX, right = INT_MIN;
        for (const POINT& p : points) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
        }
        return points.empty() ? 0 : right - left;
    }
};

// Makes and deletes its own context and font on each call, so threads can call it without sharing
// handles. It asserts nothing: if no path can be read, the result is empty and the caller has to
// check for that.
TextPath textPath(const wchar_t* face, int height, const std::wstring& text, bool flatten = false) {
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontW(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
    HGDIOBJ oldFont = SelectObject(dc, font);
    BeginPath(dc);
    TextOutW(dc, 3, 5, text.c_str(), static_cast<int>(text.size()));
    EndPath(dc);
    // FlattenPath works on a finished path, so it must come after EndPath and before the points
    // are counted, as it can change their number.
    if (flatten)
        FlattenPath(dc);
    TextPath path;
    const int n = GetPath(dc, nullptr, nullptr, 0);
    path.points.resize(static_cast<size_t>(std::max(n, 0)));
    path.types.resize(path.points.size());
    if (n > 0)
        GetPath(dc, path.points.data(), path.types.data(), n);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    DeleteDC(dc);
    return path;
}

// Glyph outlines are kept once decoded: a text gives the same path every time, each face and
// size its own, also after more characters than are kept have pushed its glyphs out.
TEST(GdiPath, TextPathsStayTheSameWhileOutlinesAreKeptAndDropped) {
    const std::wstring text = L"Qv8&g";
    const TextPath first = textPath(L"DejaVu Sans", -40, text);
    ASSERT_FALSE(first.points.empty());
    EXPECT_EQ(textPath(L"DejaVu Sans", -40, text), first);

    const TextPath larger = textPath(L"DejaVu Sans", -80, text);
    // Twice the height should give twice the width. The tolerance of 4 allows for coordinates
    // rounded to whole pixels, and the text offset of 3 cancels out in the width.
    EXPECT_NEAR(larger.width(), 2 * first.width(), 4);
    EXPECT_EQ(textPath(L"DejaVu Sans", -80, text), larger);
    EXPECT_FALSE(textPath(L"DejaVu Serif", -40, text) == first);

    // The characters are all different and number 100 more than the outlines kept, so drawing them
    // pushes out those of the short text at both sizes.
    std::wstring many;
    for (wchar_t c = 0x4E00; many.size() < QvPlatform::Gdi::kGlyphOutlinesKept + 100; ++c)
        many += c;
    EXPECT_FALSE(textPath(L"DejaVu Sans", -40, many).points.empty());
    EXPECT_EQ(textPath(L"DejaVu Sans", -40, text), first);
    EXPECT_EQ(textPath(L"DejaVu Sans", -80, text), larger);
    EXPECT_EQ(QvPlatform::Windows::censusReport(), "");
}

// Threads outlining texts at once, while other sizes push outlines out, each get the path the
// text has alone.
TEST(GdiPath, TextPathsFromSeveralThreadsAreThoseOfOneThread) {
    const std::wstring text = L"The quick brown fox 0123456789";
    // Reference paths are made before any thread starts. Index t belongs to height -20 - 10 * t,
    // so alone[2] is the path at -40.
    std::vector<TextPath> alone;
    for (int height : {-20, -30, -40, -50})
        alone.push_back(textPath(L"DejaVu Sans", height, text, true));
    // Sized in full before the threads start. Each thread appends only to its own seen[t], so no
    // lock is needed.
    std::vector<std::vector<TextPath>> seen(alone.size());
    std::vector<std::thread> threads;
    // t is captured by value because the loop goes on changing it while the threads run.
    for (size_t t = 0; t < alone.size(); ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round) {
                seen[t].push_back(textPath(L"DejaVu Sans", -20 - 10 * static_cast<int>(t), text, true));
                // Heights run from -100 to -119 for thread 0, -120 to -139 for thread 1 and so on,
                // so no size repeats and each call brings in new outlines.
                textPath(L"DejaVu Sans", -100 - round - 20 * static_cast<int>(t), text);
            }
        });
    // Joining comes before reading seen, and a std::thread destroyed while still joinable would
    // end the program.
    for (std::thread& thread : threads)
        thread.join();
    for (size_t t = 0; t < alone.size(); ++t)
        for (const TextPath& path : seen[t])
            EXPECT_EQ(path, alone[t]) << "height " << -20 - 10 * static_cast<int>(t);
    EXPECT_EQ(QvPlatform::Windows::censusReport(), "");
}

} // namespace
