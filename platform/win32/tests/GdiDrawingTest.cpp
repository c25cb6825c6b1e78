// The GDI stand-in: pixels of fills and copies (colour-keyed too), deterministic and real text
// metrics, the census of objects and DCs, and windows rendered to PNG through their own painting.
#include "testing/Pictures.h"
#include "testing/UiTest.h"

#include "qvplatform/Gdi.h"
#include "qvplatform/Paths.h"

#include <gmock/gmock.h>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

using namespace QvPlatform::Windows;
namespace Gdi = QvPlatform::Gdi;
using ::testing::HasSubstr;

namespace {

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kKey = 0xFF00FF;

class GdiDrawingTest : public QvTesting::UiTest {
protected:
    void TearDown() override {
        Gdi::reset();
        UiTest::TearDown();
    }

    // A 32-bit DIB selected into a memory DC; rows given top first as 0x00RRGGBB.
    struct Surface {
        HDC dc = nullptr;
        HBITMAP bitmap = nullptr;
        HGDIOBJ old = nullptr;
        uint32_t* bits = nullptr;
    };
    Surface surface(int width, int height, const std::vector<uint32_t>& rows = {}, bool bottomUp = true) {
        BITMAPV5HEADER header{};
        header.bV5Size = sizeof header;
        header.bV5Width = width;
        header.bV5Height = bottomUp ? height : -height;
        header.bV5Planes = 1;
        header.bV5BitCount = 32;
        header.bV5Compression = BI_RGB;
        Surface s;
        void* bits = nullptr;
        s.bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits,
                                    nullptr, 0);
        s.bits = static_cast<uint32_t*>(bits);
        for (size_t i = 0; i < rows.size(); ++i) {
            int y = static_cast<int>(i) / width, x = static_cast<int>(i) % width;
            s.bits[(bottomUp ? height - 1 - y : y) * width + x] = rows[i];
        }
        s.dc = CreateCompatibleDC(nullptr);
        s.old = SelectObject(s.dc, s.bitmap);
        return s;
    }
    void release(Surface& s) {
        SelectObject(s.dc, s.old);
        DeleteDC(s.dc);
        DeleteObject(s.bitmap);
    }
};

struct PixelAt {
    int x, y;
    uint32_t colour;
};
// Checks pixels of a picture, each named by its place in the failure message.
void expectPixels(const Gdi::Picture& p, std::initializer_list<PixelAt> expected) {
    for (const PixelAt& e : expected)
        EXPECT_EQ(p.at(e.x, e.y), e.colour) << "at " << e.x << "," << e.y;
}

// A 4 x 4 picture: the key colour on the diagonal, red above it, blue below.
std::vector<uint32_t> keyedSquare() {
    std::vector<uint32_t> rows;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            rows.push_back(x == y ? kKey : x > y ? kRed : kBlue);
    return rows;
}

TEST_F(GdiDrawingTest, TransparentBltLeavesKeyedPixelsAndCopiesTheOthersUnscaledAndStretched) {
    Surface source = surface(4, 4, keyedSquare());
    for (int scale : {1, 2}) {
        Surface dest = surface(8, 8, std::vector<uint32_t>(64, kGreen), false);
        ASSERT_TRUE(
            TransparentBlt(dest.dc, 0, 0, 4 * scale, 4 * scale, source.dc, 0, 0, 4, 4, RGB(255, 0, 255)));
        Gdi::Picture p = Gdi::pixelsOf(dest.bitmap);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                int sx = x / scale, sy = y / scale;
                uint32_t expected = (x >= 4 * scale || y >= 4 * scale || sx == sy) ? kGreen
                                    : sx > sy                                      ? kRed
                                                                                   : kBlue;
                ASSERT_EQ(p.at(x, y), expected) << "scale " << scale << " at " << x << "," << y;
            }
        release(dest);
    }
    release(source);
}

TEST_F(GdiDrawingTest, BitBltAndFillRectGiveTheExpectedPixels) {
    Surface source = surface(4, 4, keyedSquare());
    Surface dest = surface(6, 6);
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    RECT all{0, 0, 6, 6};
    EXPECT_TRUE(FillRect(dest.dc, &all, green));
    EXPECT_TRUE(BitBlt(dest.dc, 2, 2, 4, 4, source.dc, 0, 0, SRCCOPY));
    // Parts outside the bitmap are clipped.
    RECT outside{5, 5, 20, 20};
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(dest.dc, &outside, blue);
    Gdi::Picture p = Gdi::pixelsOf(dest.dc);
    ASSERT_EQ(p.width, 6);
    expectPixels(p,
                 {{0, 0, kGreen}, {2, 2, kKey}, {3, 2, kRed}, {2, 3, kBlue}, {5, 5, kBlue}, {4, 5, kBlue}});
    // The DIB's own memory holds the same pixels, bottom row first.
    EXPECT_EQ(dest.bits[0 * 6 + 0] & 0xFFFFFF, kGreen);
    EXPECT_EQ(dest.bits[(6 - 1 - 2) * 6 + 3] & 0xFFFFFF, kRed);

    // A copy of the bitmap is its own object with the same pixels.
    HBITMAP copy = static_cast<HBITMAP>(CopyImage(dest.bitmap, IMAGE_BITMAP, 0, 0, 0));
    EXPECT_EQ(Gdi::pixelsOf(copy).pixels, p.pixels);
    BITMAP info{};
    EXPECT_EQ(GetObjectW(copy, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 6);
    EXPECT_EQ(info.bmBitsPixel, 32);
    DeleteObject(copy);
    DeleteObject(green);
    DeleteObject(blue);
    release(dest);
    release(source);
}

TEST_F(GdiDrawingTest, FontsCopiedThroughTheirLogfontMeasureAsTheOriginal) {
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontW(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Segoe UI");
    LOGFONTW logfont{};
    ASSERT_EQ(GetObjectW(font, sizeof logfont, &logfont), static_cast<int>(sizeof logfont));
    HFONT copy = CreateFontIndirectW(&logfont);
    SIZE a{}, b{};
    HGDIOBJ old = SelectObject(dc, font);
    GetTextExtentPoint32W(dc, L"Printer", 7, &a);
    SelectObject(dc, copy);
    GetTextExtentPoint32W(dc, L"Printer", 7, &b);
    EXPECT_EQ(a.cx, 56);
    EXPECT_EQ(a.cy, 16);
    EXPECT_EQ(b.cx, a.cx);
    EXPECT_EQ(b.cy, a.cy);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    EXPECT_EQ(metrics.tmHeight, 16);
    EXPECT_EQ(metrics.tmAveCharWidth, 8);

    // Pinned extents for a height of 16 (each UTF-16 unit 8 wide) and of the DC's default font.
    struct Case {
        std::wstring text;
        LONG cx, cy;
    } cases[] = {{L"", 0, 16},
                 {std::wstring{wchar_t(0xD83D), wchar_t(0xDDA8)}, 16, 16},
                 {L"&&", 16, 16},
                 {L"Printer", 56, 16}};
    for (const Case& c : cases) {
        SIZE s{};
        ASSERT_TRUE(GetTextExtentPoint32W(dc, c.text.c_str(), static_cast<int>(c.text.size()), &s));
        EXPECT_EQ(s.cx, c.cx);
        EXPECT_EQ(s.cy, c.cy);
    }
    SelectObject(dc, old);
    SIZE byDefault{};
    GetTextExtentPoint32W(dc, L"abc", 3, &byDefault);
    EXPECT_EQ(byDefault.cx, 24);
    // An odd height rounds the cell up.
    HFONT odd = CreateFontW(13, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, L"Segoe UI");
    SelectObject(dc, odd);
    GetTextExtentPoint32W(dc, L"ab", 2, &byDefault);
    EXPECT_EQ(byDefault.cx, 14);
    EXPECT_EQ(byDefault.cy, 13);
    SelectObject(dc, old);
    DeleteObject(odd);
    DeleteObject(font);
    DeleteObject(copy);
    DeleteDC(dc);
}

// FreeType's advance sum for a text in the face fontconfig gives for a family, at a pixel height.
LONG freeTypeWidth(const char* family, const std::wstring& text, int height) {
    FcInit();
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    FcPatternGetString(match, FC_FILE, 0, &file);
    FT_Library library;
    FT_Init_FreeType(&library);
    FT_Face face;
    FT_New_Face(library, reinterpret_cast<const char*>(file), 0, &face);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(height));
    LONG width = 0;
    for (wchar_t c : text) {
        FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_DEFAULT);
        width += static_cast<LONG>((face->glyph->advance.x + 32) >> 6);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return width;
}

TEST_F(GdiDrawingTest, TheMeasureCanBeATableAFunctionOrRealMetrics) {
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontW(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, L"DejaVu Sans");
    HGDIOBJ old = SelectObject(dc, font);
    SIZE s{};
    Gdi::setMeasureTable({{L"OK", SIZE{40, 16}}});
    GetTextExtentPoint32W(dc, L"OK", 2, &s);
    EXPECT_EQ(s.cx, 40);
    GetTextExtentPoint32W(dc, L"No", 2, &s);
    EXPECT_EQ(s.cx, 20);
    Gdi::setMeasure([](const LOGFONTW&, const std::wstring& text) { return SIZE{LONG(text.size()) * 3, 7}; });
    GetTextExtentPoint32W(dc, L"OK", 2, &s);
    EXPECT_EQ(s.cx, 6);
    EXPECT_EQ(s.cy, 7);
    Gdi::setMeasure(nullptr);
    Gdi::setMeasureTable({});

    Gdi::useRealMetrics(true);
    GetTextExtentPoint32W(dc, L"Printer", 7, &s);
    EXPECT_EQ(s.cx, freeTypeWidth("DejaVu Sans", L"Printer", 20));
    EXPECT_NE(s.cx, 70);
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
}

TEST_F(GdiDrawingTest, DrawTextHandlesPrefixesEllipsesAndAlignment) {
    HDC dc = CreateCompatibleDC(nullptr);
    // Each case: text, format, rectangle width; the width DT_CALCRECT gives for what is shown.
    struct Case {
        const wchar_t* text;
        UINT format;
        LONG width, shown;
    } cases[] = {
        {L"&Save", DT_SINGLELINE, 200, 32},
        {L"A&&B", DT_SINGLELINE, 200, 24},
        {L"&Save", DT_SINGLELINE | DT_NOPREFIX, 200, 40},
        {L"Printer settings", DT_SINGLELINE | DT_END_ELLIPSIS, 64, 64},
        {L"Printer", DT_SINGLELINE | DT_END_ELLIPSIS, 64, 56},
    };
    for (const Case& c : cases) {
        RECT r{10, 10, 10 + c.width, 40};
        int height = DrawTextW(dc, c.text, -1, &r, c.format | DT_CALCRECT);
        EXPECT_EQ(height, 16);
        EXPECT_EQ(r.right - r.left, c.shown) << std::string(c.text, c.text + wcslen(c.text));
    }
    DeleteDC(dc);
}

TEST_F(GdiDrawingTest, TheCensusNamesLeftObjectsAndMisusesAndIsEmptyWhenAllIsReleased) {
    HFONT font = CreateFontW(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, L"Tahoma");
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 3, 2);
    HWND hwnd = makeWindow(nullptr, WS_POPUP, RECT{0, 0, 10, 10});
    HDC dc = GetDC(hwnd);
    std::string report = censusReport();
    EXPECT_THAT(report, HasSubstr("live font: "));
    EXPECT_THAT(report, HasSubstr("\"Tahoma\" height -12 weight 700, made by CreateFontW"));
    EXPECT_THAT(report, HasSubstr("live bitmap: "));
    EXPECT_THAT(report, HasSubstr("bitmap 3x2, made by CreateCompatibleBitmap"));
    EXPECT_THAT(report, HasSubstr("live DC: "));
    EXPECT_THAT(report, HasSubstr("window DC never released, made by GetDC"));

    // Misuse: a bitmap deleted twice, a stock object deleted, an object deleted while selected.
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    EXPECT_FALSE(DeleteObject(bitmap));
    SelectObject(memory, old);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_FALSE(DeleteObject(GetStockObject(NULL_BRUSH)));
    EXPECT_EQ(SelectObject(memory, bitmap), nullptr);
    auto recorded = takeFaults();
    std::vector<std::string> kinds;
    for (auto& f : recorded)
        kinds.push_back(f.kind);
    EXPECT_THAT(kinds, ::testing::ElementsAre("delete of a GDI object selected into a DC",
                                              "delete of a deleted GDI object",
                                              "delete of a stock GDI object", "use of deleted GDI object"));

    DeleteDC(memory);
    EXPECT_EQ(ReleaseDC(hwnd, dc), 1);
    DeleteObject(font);
    DestroyWindow(hwnd);
    EXPECT_EQ(censusReport(), "");
}

TEST_F(GdiDrawingTest, SystemColoursEdgesFocusRectanglesAndClassBackgroundsDrawWithThePalette) {
    Gdi::setSysColor(COLOR_BTNFACE, RGB(1, 2, 3));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(1, 2, 3));
    LOGBRUSH brush{};
    ASSERT_EQ(GetObjectW(GetSysColorBrush(COLOR_BTNFACE), sizeof brush, &brush),
              static_cast<int>(sizeof brush));
    EXPECT_EQ(brush.lbColor, RGB(1, 2, 3));

    Surface s = surface(10, 10);
    RECT all{0, 0, 10, 10};
    // A system colour index + 1 stands for its brush, as in a class background.
    FillRect(s.dc, &all, reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_WINDOW + 1)));
    RECT edge = all;
    DrawEdge(s.dc, &edge, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    EXPECT_EQ(edge.left, 2);
    EXPECT_EQ(edge.right, 8);
    RECT focus{3, 3, 7, 7};
    DrawFocusRect(s.dc, &focus);
    Gdi::Picture p = Gdi::pixelsOf(s.bitmap);
    EXPECT_EQ(p.at(0, 0), 0xA0A0A0u); // sunken outer edge: shadow at the top left
    EXPECT_EQ(p.at(9, 9), 0xFFFFFFu); // and highlight at the bottom right
    EXPECT_EQ(p.at(1, 1), 0x696969u); // inner edge: dark shadow
    EXPECT_EQ(p.at(3, 3), 0x000000u); // focus dots invert the white inside
    EXPECT_EQ(p.at(4, 3), 0xFFFFFFu);
    DrawFocusRect(s.dc, &focus);
    EXPECT_EQ(Gdi::pixelsOf(s.bitmap).at(3, 3), 0xFFFFFFu);
    release(s);

    // A class background paints the client through DefWindowProcW's WM_ERASEBKGND.
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_WINDOW + 1));
    wc.lpszClassName = L"Painted";
    ASSERT_NE(RegisterClassExW(&wc), 0);
    HWND hwnd = CreateWindowExW(0, L"Painted", L"", WS_POPUP | WS_VISIBLE, 0, 0, 8, 8, nullptr, nullptr,
                                nullptr, nullptr);
    Gdi::Picture window = Gdi::renderWindow(hwnd);
    ASSERT_EQ(window.width, 8);
    EXPECT_EQ(window.at(4, 4), 0xFFFFFFu);
    DestroyWindow(hwnd);
}

// A PNG file read back with libpng (the shared test reader) as rows of 0x00RRGGBB.
Gdi::Picture readPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    QvTesting::Picture decoded =
        QvTesting::decodePngWithLibpng(std::string(std::istreambuf_iterator<char>(in), {}));
    Gdi::Picture picture;
    picture.width = static_cast<int>(decoded.width);
    picture.height = static_cast<int>(decoded.height);
    for (size_t i = 0; i + 2 < decoded.pixels.size(); i += static_cast<size_t>(decoded.components))
        picture.pixels.push_back((uint32_t(decoded.pixels[i]) << 16) |
                                 (uint32_t(decoded.pixels[i + 1]) << 8) | decoded.pixels[i + 2]);
    return picture;
}

TEST_F(GdiDrawingTest, AWindowAndItsChildRenderThroughTheirOwnPaintingToAPng) {
    // The parent fills a red rectangle and draws "Hi" in blue at (30, 4); the child is green.
    auto paintParent = [](HWND hwnd, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_PAINT)
            return std::nullopt;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        RECT r{0, 0, 20, 20};
        FillRect(dc, &r, red);
        DeleteObject(red);
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, RGB(255, 255, 0));
        SetTextColor(dc, RGB(0, 0, 255));
        TextOutW(dc, 30, 4, L"Hi", 2);
        EndPaint(hwnd, &ps);
        return 0;
    };
    HWND top =
        makeWindow(nullptr, WS_POPUP | WS_BORDER | WS_VISIBLE, RECT{50, 60, 112, 102}, L"", paintParent);
    HWND child = makeWindow(top, WS_CHILD | WS_VISIBLE, RECT{10, 10, 40, 30}, L"",
                            [](HWND hwnd, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
                                if (m != WM_ERASEBKGND)
                                    return std::nullopt;
                                RECT r;
                                GetClientRect(hwnd, &r);
                                HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
                                FillRect(reinterpret_cast<HDC>(w), &r, green);
                                DeleteObject(green);
                                return 1;
                            });
    ASSERT_NE(child, nullptr);
    pump();
    std::string path = QvPlatform::Paths::toHost(L"C:\\window.png");
    ASSERT_TRUE(Gdi::savePng(Gdi::renderWindow(top), path));
    Gdi::Picture p = readPng(path);
    ASSERT_EQ(p.width, 62);
    ASSERT_EQ(p.height, 42);
    const uint32_t face = GetSysColor(COLOR_BTNFACE);
    const uint32_t faceRgb = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
    // The 1-pixel border is the frame; the client starts at (1, 1) and, with no class background,
    // keeps the picture's face colour where nothing was painted.
    expectPixels(p, {{0, 0, faceRgb}, {1, 1, kRed}, {20, 5, kRed}, {5, 20, kRed}, {5, 25, faceRgb}});
    // The child covers (11, 11)-(41, 31), over the red square and the text.
    expectPixels(p, {{11, 11, kGreen}, {35, 15, kGreen}, {40, 30, kGreen}, {41, 31, faceRgb}});
    // "Hi" fills two 8 x 16 cells from (31, 5) on the yellow background, its glyphs blue; the
    // second cell lies right of the child.
    EXPECT_EQ(p.at(46, 20), 0xFFFF00u);
    EXPECT_EQ(p.at(47, 5), faceRgb);
    bool blue = false;
    for (int y = 5; y < 21; ++y)
        for (int x = 41; x < 47; ++x)
            blue = blue || ((p.at(x, y) & 0xFF) > 0x80 && (p.at(x, y) >> 16) < 0x80);
    EXPECT_TRUE(blue);
    DestroyWindow(top);
}

TEST_F(GdiDrawingTest, AChildPaintsOnlyInsideItsParentsClientAreas) {
    // A grandchild far wider and taller than its panel, as the content of a scroll panel is.
    auto filler = [](COLORREF colour) {
        return [colour](HWND hwnd, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
            if (m != WM_ERASEBKGND)
                return std::nullopt;
            RECT r;
            GetClientRect(hwnd, &r);
            HBRUSH brush = CreateSolidBrush(colour);
            FillRect(reinterpret_cast<HDC>(w), &r, brush);
            DeleteObject(brush);
            return 1;
        };
    };
    HWND top = makeWindow(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 60, 50}, L"", filler(RGB(0, 0, 255)));
    HWND panel = makeWindow(top, WS_CHILD | WS_VISIBLE, RECT{10, 10, 30, 30}, L"", filler(RGB(255, 0, 0)));
    HWND content =
        makeWindow(panel, WS_CHILD | WS_VISIBLE, RECT{5, -20, 100, 100}, L"", filler(RGB(0, 255, 0)));
    ASSERT_NE(content, nullptr);
    pump();
    const Gdi::Picture p = Gdi::renderWindow(top);
    // Inside the panel: its content, and the panel where the content does not reach.
    expectPixels(p, {{15, 10, kGreen}, {29, 29, kGreen}, {12, 20, kRed}});
    // Outside the panel the content is clipped away: the top window's own colour stays.
    expectPixels(p, {{30, 20, kBlue}, {20, 30, kBlue}, {20, 9, kBlue}, {55, 45, kBlue}});
    DestroyWindow(top);
}

// A dialog's picture: its frame holds a caption bar in the caption colour from the frame's
// inside edge (3 pixels) to the client area (26 pixels down), its title written on it from the
// left in the caption text colour; the client area below keeps its own colour.
TEST_F(GdiDrawingTest, ADialogsPictureHoldsACaptionBarWithItsTitle) {
    const uint32_t bar = Gdi::pixelOf(GetSysColor(COLOR_ACTIVECAPTION));
    auto titleInk = [](const Gdi::Picture& p) {
        // The title's bright pixels on the bar, and the rightmost column they reach.
        int count = 0, right = -1;
        for (int y = 3; y < 26; ++y)
            for (int x = 3; x < p.width - 3; ++x) {
                const uint32_t c = p.at(x, y);
                if ((c >> 16) > 0xC0 && ((c >> 8) & 0xFF) > 0xC0 && (c & 0xFF) > 0xC0) {
                    ++count;
                    right = std::max(right, x);
                }
            }
        return std::pair{count, right};
    };
    auto picture = [this](const wchar_t* title) {
        HWND dialog = makeWindow(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE,
                                 RECT{20, 30, 220, 110}, title);
        Gdi::Picture p = Gdi::renderWindow(dialog);
        DestroyWindow(dialog);
        return p;
    };
    const Gdi::Picture untitled = picture(L"");
    const Gdi::Picture titled = picture(L"Settings");
    const Gdi::Picture longer = picture(L"Settings of the printer");
    ASSERT_EQ(titled.width, 200);
    const uint32_t face = Gdi::pixelOf(GetSysColor(COLOR_BTNFACE));
    // The bar lies inside the 3-pixel frame, over the 23 pixels above the client area.
    expectPixels(untitled, {{3, 3, bar}, {196, 25, bar}, {2, 10, face}, {100, 2, face}, {100, 26, face}});
    expectPixels(titled, {{196, 4, bar}, {196, 24, bar}});
    EXPECT_EQ(titleInk(untitled).first, 0);
    const auto [inkOfTitle, rightOfTitle] = titleInk(titled);
    EXPECT_GT(inkOfTitle, 20);
    EXPECT_LT(rightOfTitle, 100) << "the title is written from the left";
    EXPECT_GT(titleInk(longer).second, rightOfTitle + 40) << "a longer title reaches further";
}

} // namespace
