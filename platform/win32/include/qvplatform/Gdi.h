// Test control of the GDI stand-in: the system's message font and colours, failing font
// creation, the text measure, the pixels of bitmaps and DCs, and pictures of windows.
// reset() restores the starting settings; objects stay alive (the census reports them).
#pragma once
#include "wingdi.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace QvPlatform::Gdi {

// The lfMessageFont that SPI_GETNONCLIENTMETRICS reports. Starting value: face "Segoe UI",
// height -12, weight 400, character set 1.
void setMessageFont(const LOGFONTW& font);
LOGFONTW messageFont();
// The next `count` font creations give null; 0: every creation until reset.
void failFontCreation(unsigned count = 1);
// The fonts CreateFontW, CreateFontA and CreateFontIndirectW were asked for, in order (until
// reset).
std::vector<LOGFONTW> createdFonts();
// The next `count` calls of `function` fail as the system's call fails: "CreateCompatibleDC",
// "CreateCompatibleBitmap", "CreateDIBSection", "CreateDCW", "SetBkMode", "TextOutW", "BeginPath", "EndPath",
// "FlattenPath", "GetPath".
void failCall(const std::string& function, unsigned count = 1);
// The fonts EnumFontFamiliesW and the faces of text lists and finds: those of one folder (a host
// path) alone; an empty path goes back to the system's fonts.
void setFontFolder(const std::string& hostFolder);
// A family as EnumFontFamiliesW reports it: face name, font type bits (RASTER_FONTTYPE,
// DEVICE_FONTTYPE, TRUETYPE_FONTTYPE) and character set.
struct FontFamily {
    std::wstring face;
    DWORD type = TRUETYPE_FONTTYPE;
    BYTE charSet = ANSI_CHARSET;
};
// EnumFontFamiliesW reports these families, in this order and as often as they are listed, in
// place of the installed ones (until reset).
void setFontFamilies(std::vector<FontFamily> families);
// Fonts created and not yet deleted, in this process.
size_t liveFonts();
// cbSize of the last SPI_GETNONCLIENTMETRICS request, 0 before any.
unsigned lastMetricsSize();

// The palette GetSysColor and GetSysColorBrush report.
void setSysColor(int index, COLORREF colour);

// Text extents. By default a font of height h (|lfHeight|, 16 when 0) gives each UTF-16 unit the
// width ceil(h / 2) and the height h. A test may replace that with a function, or with a table of
// texts and their extents (texts not in it measure by default); the real metrics switch measures
// with FreeType's advances of the face fontconfig finds for lfFaceName at the pixel height.
using Measure = std::function<SIZE(const LOGFONTW& font, const std::wstring& text)>;
void setMeasure(Measure measure);
void setMeasureTable(std::map<std::wstring, SIZE> extents);
void useRealMetrics(bool on);

// The TextOutW and TextOutA calls made while recording is on (until reset): the text, its logical
// position, the DC's world transform then, whether it went into a path rather than onto the
// pixels, and whether it came as ANSI bytes.
struct TextOutCall {
    std::wstring text;
    int x = 0;
    int y = 0;
    XFORM world{1, 0, 0, 1, 0, 0};
    bool inPath = false;
    bool ansi = false;
};
void recordTextOuts(bool on);
std::vector<TextOutCall> textOuts();
void clearTextOuts();

// Text paths take their glyph outlines decoded once per face, pixel size and character; this many
// are kept, the least recently used going first.
constexpr size_t kGlyphOutlinesKept = 4096;

// Pixels as 0x00RRGGBB, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
// A colour as a picture's pixel holds it.
inline uint32_t pixelOf(COLORREF c) {
    return (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) |
           GetBValue(c);
}
// The pixels of a bitmap, or of the bitmap selected into a memory DC.
Picture pixelsOf(HBITMAP bitmap);
Picture pixelsOf(HDC hdc);
// The window and its visible children, parents first and in z-order, painted through their own
// WM_ERASEBKGND and WM_PAINT into one picture the size of the window rectangle (the frame in
// the button-face colour).
Picture renderWindow(HWND hwnd);
// Writes a picture as an RGB PNG file at a host path; false when it cannot be written.
bool savePng(const Picture& picture, const std::string& hostPath);

// Ends the injections and settings; live objects stay alive.
void reset();

} // namespace QvPlatform::Gdi
