// Text: measured by a fixed cell per UTF-16 unit unless a test says otherwise, and drawn with
// cairo (a monospaced face in those cells, or the real face when real metrics are on).
#include "gdi/CairoCalls.h"
#include "gdi/GdiObjects.h"

#include "qvplatform/Immortal.h"
#include "qvplatform/Text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>

namespace QvWin32::Gdi {

namespace {

// The sign of lfHeight is ignored, so -12 and 12 both mean 12 pixels, and 0 stands for a default
// of 16.
LONG heightOf(const LOGFONTW& font) {
    return font.lfHeight == 0 ? 16 : std::abs(font.lfHeight);
}

// Half the height, rounded up: 16 gives 8 and 13 gives 7, so a cell is at least one pixel wide.
LONG cellWidth(const LOGFONTW& font) {
    return (heightOf(font) + 1) / 2;
}

std::string faceName(const LOGFONTW& font) {
    return QvPlatform::toUtf8(QvPlatform::fromUnits(font.lfFaceName, LF_FACESIZE));
}

// FreeType's advances of the face at the font's pixel height. Loading a hinted glyph runs the
// face's hinting program, so each advance is kept once measured (by face, height and character).
SIZE realExtent(const LOGFONTW& font, const std::wstring& text) {
    struct Advances {
        std::mutex lock;
        std::map<std::tuple<FT_Face, LONG, uint32_t>, LONG> known;
    };
    static QvPlatform::Immortal<Advances> advances;
    const LONG height = heightOf(font);
    // If no face can be opened the callback never runs and the width stays 0, which makes draw
    // return without painting.
    LONG width = 0;
    withFace(font, [&](FT_Face face) {
        // withFace already holds its own lock here, so the order is the face engine first and the
        // advances second. Taking them the other way round elsewhere could deadlock.
        std::lock_guard<std::mutex> hold(advances.get().lock);
        auto& known = advances.get().known;
        for (uint32_t cp : codePoints(text)) {
            auto [at, added] = known.try_emplace(std::make_tuple(face, height, cp), 0);
            // FreeType gives the advance in 64ths of a pixel, and adding 32 before the shift
            // rounds it to the nearest: 500 becomes 532 >> 6 = 8. A character that fails to load
            // keeps the 0 just inserted and is not tried again.
            if (added && FT_Load_Char(face, cp, FT_LOAD_DEFAULT) == 0)
                at->second = static_cast<LONG>((face->glyph->advance.x + 32) >> 6);
            width += at->second;
        }
    });
    return SIZE{width, height};
}

std::string utf8Of(uint32_t cp) {
    std::string out;
    QvPlatform::appendUtf8(out, cp);
    return out;
}

// Draws text with its top left corner at (x, y) of the DC's logical space, over the background
// when opaque, under the DC's world transform.
void draw(DcState& dc, LONG x, LONG y, const std::wstring& text) {
    const LOGFONTW font = fontOf(dc);
    const SIZE extent = measure(font, text);
    if (!dc.target || extent.cx <= 0 || extent.cy <= 0)
        return;
    const RECT cell{x, y, x + extent.cx, y + extent.cy};
    // The background goes down first so that the glyphs land on top of it.
    if (dc.bkMode == OPAQUE)
        paintCoverage(dc, cell, dc.bkColour, false, [&](void* c) {
            auto* cr = static_cast<cairo_t*>(c);
            cairoCalls().rectangle(cr, x, y, extent.cx, extent.cy);
            cairoCalls().fill(cr);
        });
    const bool real = Table::get().realMetrics;
    paintCoverage(dc, cell, dc.textColour, true, [&](void* c) {
        auto* cr = static_cast<cairo_t*>(c);
        // Glyphs are clipped to the measured extent, so an overhang never paints beyond the cell
        // that the background fills.
        cairoCalls().rectangle(cr, x, y, extent.cx, extent.cy);
        cairoCalls().clip(cr);
        cairoCalls().select_font_face(cr, real ? faceName(font).c_str() : "DejaVu Sans Mono",
                                      font.lfItalic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                                      font.lfWeight >= FW_BOLD ? CAIRO_FONT_WEIGHT_BOLD
                                                               : CAIRO_FONT_WEIGHT_NORMAL);
        const double h = static_cast<double>(heightOf(font));
        // Without real metrics a height of 20 gives type of size 16 on a baseline 16 below the
        // top, in cells 10 wide. That baseline agrees with the ascent GetTextMetricsW reports, 20
        // - 20 / 5.
        cairoCalls().set_font_size(cr, h * (real ? 1.0 : 0.8));
        double baseline = y + h * 0.8;
        if (real) {
            // On the face's own ascent, as its outlines lie in a path.
            withFace(font, [&](FT_Face face) { baseline = y + face->size->metrics.ascender / 64.0; });
            cairoCalls().move_to(cr, x, baseline);
            std::string all;
            for (uint32_t cp : codePoints(text))
                QvPlatform::appendUtf8(all, cp);
            cairoCalls().show_text(cr, all.c_str());
            return;
        }
        // One glyph per cell; a surrogate pair fills its two cells.
        double at = x;
        // A code point above 0xFFFF came from two UTF-16 units and moves the pen two cells, so the
        // drawn width equals what measure counts per unit.
        for (uint32_t cp : codePoints(text)) {
            cairoCalls().move_to(cr, at, baseline);
            cairoCalls().show_text(cr, utf8Of(cp).c_str());
            at += cellWidth(font) * (cp > 0xFFFF ? 2 : 1);
        }
    });
}

// The text DrawTextW shows: "&x" is x (underlined on screen), "&&" one "&".
std::wstring withoutPrefixes(const std::wstring& text) {
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        // The character after an "&" is copied without being looked at, which is how "&&" yields
        // one "&". An "&" at the very end has nothing to mark and stays: "a&&b&" becomes "a&b&".
        if (text[i] == L'&' && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

// The longest start of text that fits `width` with "..." after it.
std::wstring ellipsised(const LOGFONTW& font, const std::wstring& text, LONG width) {
    if (measure(font, text).cx <= width)
        return text;
    // Cuts are tried from the longest down. With 8-pixel cells and a width of 50, "abcdefgh" ends
    // as "abc...", 48 pixels wide. At n == 0 the bare dots are returned even if they are too wide.
    for (size_t n = text.size(); n-- > 0;) {
        std::wstring cut = text.substr(0, n) + L"...";
        if (measure(font, cut).cx <= width || n == 0)
            return cut;
    }
    return L"...";
}

// A negative length means the text ends at its terminator; otherwise exactly that many units are
// copied, embedded nulls included. A null pointer gives an empty string whatever the length.
std::wstring textOf(LPCWSTR text, int length) {
    if (!text)
        return std::wstring();
    return length < 0 ? std::wstring(text) : std::wstring(text, static_cast<size_t>(length));
}

} // namespace

// The first conversion only counts the units and the second fills the string. Empty input returns
// early because MultiByteToWideChar treats a length of 0 as an error.
std::wstring ansiText(const char* text, int length) {
    if (!text || length == 0 || (length < 0 && !*text))
        return std::wstring();
    const int units = MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0);
    std::wstring out(static_cast<size_t>(std::max(units, 0)), L'\0');
    if (units > 0)
        MultiByteToWideChar(CP_ACP, 0, text, length, out.data(), units);
    // With a negative length the converted count includes the terminator, so "abc" comes back as 4
    // units and the last one is dropped.
    if (length < 0 && !out.empty() && out.back() == L'\0')
        out.pop_back();
    return out;
}

// The static is built on the first call, so FcInit has run before a caller can hold the lock.
// fontFile keeps the lock for its whole lookup.
std::mutex& fontconfigLock() {
    struct Config {
        std::mutex lock;
        bool ready = FcInit();
    };
    static QvPlatform::Immortal<Config> config;
    return config.get().lock;
}

// Maps a family name and a bold flag to a font file. The map has no lock of its own: hold
// fontconfigLock while using it, as fontFile does.
std::map<std::pair<std::string, bool>, std::string>& fontFiles() {
    static QvPlatform::Immortal<std::map<std::pair<std::string, bool>, std::string>> files;
    return files.get();
}

std::string fontFile(const LOGFONTW& font) {
    std::lock_guard<std::mutex> hold(fontconfigLock());
    // Weight counts only as bold or not, so 400 and 600 share one entry while 700 has its own.
    const std::pair<std::string, bool> key{faceName(font), font.lfWeight >= FW_BOLD};
    auto known = fontFiles().find(key);
    if (known != fontFiles().end())
        return known->second;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(faceName(font).c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, font.lfWeight >= FW_BOLD ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    // Both substitutions must be applied before FcFontMatch: they add the configured aliases and
    // the default values that the match works with.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    FcChar8* path = nullptr;
    // The path belongs to the match pattern, so it is copied into the string before that pattern
    // is destroyed.
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char*>(path);
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    // An empty result is kept as well, so a failed lookup is not repeated; withFace takes an empty
    // name as having no face.
    fontFiles()[key] = file;
    return file;
}

std::vector<uint32_t> codePoints(const std::wstring& text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size(); ++i) {
        // wchar_t can be wider than 16 bits, so each element is cut down to one UTF-16 unit first.
        uint32_t u = static_cast<uint32_t>(text[i]) & 0xFFFF;
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < text.size()) {
            uint32_t v = static_cast<uint32_t>(text[i + 1]) & 0xFFFF;
            if (v >= 0xDC00 && v < 0xE000) {
                // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A surrogate
                // without its partner falls through and is passed on as it is.
                out.push_back(0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                ++i;
                continue;
            }
        }
        out.push_back(u);
    }
    return out;
}

// Returns false without calling `use` when no file, library or face is to be had. `use` runs under
// the engine's lock, so it must not call withFace again, directly or through measure with real
// metrics on; the face's size and glyph slot hold only until it returns.
bool withFace(const LOGFONTW& font, const std::function<void(FT_Face face)>& use) {
    // Faces stay open once opened, one per font file, for the life of the process.
    struct Engine {
        std::mutex lock;
        FT_Library library = nullptr;
        std::map<std::string, FT_Face> faces;
    };
    static QvPlatform::Immortal<Engine> engine;
    // The file is looked up before the engine's lock is taken, so the fontconfig lock is never
    // requested while that one is held.
    const std::string file = fontFile(font);
    std::lock_guard<std::mutex> hold(engine.get().lock);
    FT_Library& library = engine.get().library;
    if (file.empty() || (!library && FT_Init_FreeType(&library) != 0))
        return false;
    // The reference points into the map, so a face opened here is stored at once. After a failure
    // the entry is null and the next call tries again.
    FT_Face& face = engine.get().faces[file];
    if (!face && FT_New_Face(library, file.c_str(), 0, &face) != 0) {
        face = nullptr;
        return false;
    }
    // One face serves every height, so the size is set on each call; the previous user may have
    // left another one.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(heightOf(font)));
    use(face);
    return true;
}

// The sources are tried in a fixed order: a custom function, the table of known texts, real
// metrics, then fixed cells. In cells, "abc" at height 16 measures 24 by 16.
SIZE measure(const LOGFONTW& font, const std::wstring& text) {
    Table& t = Table::get();
    QvPlatform::Gdi::Measure custom;
    bool real;
    {
        // The custom function is copied out and called after the lock is released, so it may
        // itself use code that takes the table's lock.
        std::lock_guard<std::mutex> hold(t.lock);
        custom = t.measure;
        auto it = t.measureTable.find(text);
        // The table is keyed by the text alone, so an entry gives the same size for every font.
        if (!custom && it != t.measureTable.end())
            return it->second;
        real = t.realMetrics;
    }
    if (custom)
        return custom(font, text);
    if (real)
        return realExtent(font, text);
    return SIZE{cellWidth(font) * static_cast<LONG>(text.size()), heightOf(font)};
}

} // namespace QvWin32::Gdi

namespace QvWin32::Gdi {

namespace {

// The lines of a text broken at spaces so that each fits `width` where it can (a word longer
// than the width has a line of its own); line breaks in the text end lines too.
std::vector<std::wstring> wrapped(const LOGFONTW& font, const std::wstring& text, LONG width) {
    std::vector<std::wstring> lines;
    size_t start = 0;
    // The "<=" lets an empty text yield one empty line, and a text ending in a line break yield an
    // empty last line.
    while (start <= text.size()) {
        size_t end = text.find(L'\n', start);
        std::wstring paragraph =
            text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        std::wstring line;
        size_t at = 0;
        while (at <= paragraph.size()) {
            size_t space = paragraph.find(L' ', at);
            std::wstring word =
                paragraph.substr(at, space == std::wstring::npos ? std::wstring::npos : space - at);
            std::wstring longer = line.empty() ? word : line + L" " + word;
            // A line is ended only if it already holds something, so a word that is too long still
            // gets placed. With 8-pixel cells and a width of 40, "ab cd ef" becomes "ab cd" and
            // "ef".
            if (!line.empty() && measure(font, longer).cx > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
            if (space == std::wstring::npos)
                break;
            at = space + 1;
        }
        lines.push_back(line);
        if (end == std::wstring::npos)
            break;
        start = end + 1;
    }
    return lines;
}

} // namespace

} // namespace QvWin32::Gdi

using namespace QvWin32::Gdi;

extern "C" {

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int length, LPSIZE size) {
    auto dc = findDc(hdc, "GetTextExtentPoint32W");
    if (!dc || !size || length < 0 || (!text && length > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *size = measure(fontOf(*dc->dc), textOf(text, length));
    return TRUE;
}

BOOL GetTextMetricsW(HDC hdc, LPTEXTMETRICW metrics) {
    auto dc = findDc(hdc, "GetTextMetricsW");
    if (!dc || !metrics)
        return FALSE;
    const LOGFONTW font = fontOf(*dc->dc);
    const LONG h = heightOf(font);
    const LONG average = Table::get().realMetrics ? measure(font, L"x").cx : cellWidth(font);
    *metrics = TEXTMETRICW{};
    metrics->tmHeight = h;
    // The descent is rounded down and the ascent takes the rest, so the two add up to the height:
    // 16 splits into 3 and 13.
    metrics->tmDescent = h / 5;
    metrics->tmAscent = h - metrics->tmDescent;
    metrics->tmAveCharWidth = average;
    metrics->tmMaxCharWidth = Table::get().realMetrics ? measure(font, L"W").cx : cellWidth(font);
    metrics->tmWeight = font.lfWeight;
    metrics->tmDigitizedAspectX = metrics->tmDigitizedAspectY = 96;
    metrics->tmFirstChar = 0x20;
    metrics->tmLastChar = 0xFFFC;
    metrics->tmDefaultChar = 0x1F;
    metrics->tmBreakChar = 0x20;
    metrics->tmItalic = font.lfItalic;
    metrics->tmUnderlined = font.lfUnderline;
    metrics->tmStruckOut = font.lfStrikeOut;
    metrics->tmPitchAndFamily = font.lfPitchAndFamily;
    metrics->tmCharSet = font.lfCharSet;
    return TRUE;
}

namespace {

BOOL textOut(HDC hdc, int x, int y, const std::wstring& text, bool ansi, const char* call) {
    auto dc = findDc(hdc, call);
    if (!dc || injectedFailure(call))
        return FALSE;
    // The call is recorded before it is carried out, so it is listed even if recording the path
    // then fails, together with the transform and path state it met.
    Table::with([&](Table& t) {
        if (t.recordTextOut)
            t.textOuts.push_back(
                QvPlatform::Gdi::TextOutCall{text, x, y, dc->dc->world, dc->dc->pathOpen, ansi});
    });
    // While a path is open the text only adds its outlines to it and nothing is painted; without a
    // usable face the call fails.
    if (dc->dc->pathOpen)
        return recordTextPath(*dc->dc, x, y, text) ? TRUE : FALSE;
    draw(*dc->dc, x, y, text);
    return TRUE;
}

} // namespace

BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int length) {
    // A negative length is refused here because textOf would read it as null-terminated text.
    if (length < 0)
        return FALSE;
    return textOut(hdc, x, y, textOf(text, length), false, "TextOutW");
}

BOOL TextOutA(HDC hdc, int x, int y, LPCSTR text, int length) {
    if (length < 0)
        return FALSE;
    return textOut(hdc, x, y, ansiText(text, length), true, "TextOutA");
}

DWORD GetGlyphIndicesW(HDC hdc, LPCWSTR text, int count, LPWORD indices, DWORD flags) {
    auto dc = findDc(hdc, "GetGlyphIndicesW");
    if (!dc || count < 0 || (count > 0 && (!text || !indices))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return GDI_ERROR;
    }
    const bool found = withFace(fontOf(*dc->dc), [&](FT_Face face) {
        for (int i = 0; i < count; ++i) {
            // Each UTF-16 unit is looked up by itself, so indices[i] always belongs to text[i].
            // FreeType returns 0 for a character the face lacks, which the flag turns into 0xFFFF.
            const FT_UInt glyph = FT_Get_Char_Index(face, static_cast<FT_ULong>(text[i]) & 0xFFFF);
            indices[i] =
                glyph == 0 && (flags & GGI_MARK_NONEXISTING_GLYPHS) ? 0xFFFF : static_cast<WORD>(glyph);
        }
    });
    return found ? static_cast<DWORD>(count) : GDI_ERROR;
}

int DrawTextW(HDC hdc, LPCWSTR text, int length, LPRECT rect, UINT format) {
    auto dc = findDc(hdc, "DrawTextW");
    if (!dc || !rect)
        return 0;
    const LOGFONTW font = fontOf(*dc->dc);
    std::wstring shown = textOf(text, length);
    // Prefixes go before any measuring, so a dropped "&" takes no width when text is wrapped,
    // shortened or aligned.
    if (!(format & DT_NOPREFIX))
        shown = withoutPrefixes(shown);
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) {
        LONG y = rect->top, widest = 0;
        for (const std::wstring& line : wrapped(font, shown, rect->right - rect->left)) {
            const SIZE extent = measure(font, line);
            widest = std::max(widest, extent.cx);
            // With DT_CALCRECT the loop still runs, to find the widest line and the total height,
            // but draws nothing.
            if (!(format & DT_CALCRECT)) {
                LONG x = rect->left;
                if (format & DT_CENTER)
                    x = rect->left + (rect->right - rect->left - extent.cx) / 2;
                else if (format & DT_RIGHT)
                    x = rect->right - extent.cx;
                draw(*dc->dc, x, y, line);
            }
            y += extent.cy;
        }
        // The rectangle changes only after the loop, since its old right edge set the wrapping
        // width. Left and top stay as they were.
        if (format & DT_CALCRECT) {
            rect->right = rect->left + widest;
            rect->bottom = y;
        }
        return y - rect->top;
    }
    // Shortening comes before the measurement, so both DT_CALCRECT and the alignment below work
    // with the text as it will be shown.
    if (format & DT_END_ELLIPSIS)
        shown = ellipsised(font, shown, rect->right - rect->left);
    const SIZE extent = measure(font, shown);
    if (format & DT_CALCRECT) {
        rect->right = rect->left + extent.cx;
        rect->bottom = rect->top + extent.cy;
        return extent.cy;
    }
    LONG x = rect->left, y = rect->top;
    if (format & DT_CENTER)
        x = rect->left + (rect->right - rect->left - extent.cx) / 2;
    else if (format & DT_RIGHT)
        x = rect->right - extent.cx;
    // Vertical alignment applies only with DT_SINGLELINE. In a rectangle 40 high, text 16 high
    // starts 12 below the top when centred and 24 below when set at the bottom.
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER))
        y = rect->top + (rect->bottom - rect->top - extent.cy) / 2;
    else if ((format & DT_SINGLELINE) && (format & DT_BOTTOM))
        y = rect->bottom - extent.cy;
    draw(*dc->dc, x, y, shown);
    return extent.cy;
}

} // extern "C"
