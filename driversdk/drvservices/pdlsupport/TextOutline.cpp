#include "pdlsupport/TextOutline.h"

#include "core/Exception.h"
#include "core/TextConv.h"
#include "core/UnitArray.h"
#include "kvtc/snmp/FontFamilyList.h"

#include <windows.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace Qvist {
namespace {

[[noreturn]] void failed(const char* step) {
    throw Exception("convertToPath2", std::string(step) + " failed");
}

// The GDI objects of one conversion, released in reverse order on every way out.
class Scratch {
public:
    ~Scratch() {
        if (oldFont_)
            SelectObject(dc_, oldFont_);
        if (oldBitmap_)
            SelectObject(dc_, oldBitmap_);
        if (font_)
            DeleteObject(font_);
        if (bitmap_)
            DeleteObject(bitmap_);
        if (dc_)
            DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }

    void makeDc() {
        if (!(dc_ = CreateCompatibleDC(nullptr)))
            failed("CreateCompatibleDC");
    }
    void makeBitmap(int width, int height) {
        if (!(bitmap_ = CreateCompatibleBitmap(dc_, width, height)))
            failed("CreateCompatibleBitmap");
        oldBitmap_ = SelectObject(dc_, bitmap_);
    }
    void makeFont(const FontStyleInfo& style, const DrawingInfo& info) {
        const bool bold = style.style == FontStyleInfo::Bold || style.style == FontStyleInfo::BoldItalic;
        const bool italic = style.style == FontStyleInfo::Italic || style.style == FontStyleInfo::BoldItalic;
        const std::wstring face = widen(style.faceName);
        font_ =
            CreateFontW(-MulDiv(style.size, info.resolution, 72), 0, info.angle * 10, info.angle * 10,
                        bold ? FW_BOLD : FW_NORMAL, italic, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
        if (!font_)
            failed("CreateFontW");
        oldFont_ = SelectObject(dc_, font_);
    }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HFONT font_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
    HGDIOBJ oldFont_ = nullptr;
};

// The points of the line segment starting at `first`: its lines up to the next move or the line
// that closes the figure.
size_t linesFrom(const std::vector<BYTE>& types, size_t first) {
    size_t lines = 0;
    for (size_t i = first; i < types.size() && types[i] != PT_MOVETO; ++i) {
        if ((types[i] & ~PT_CLOSEFIGURE) != PT_LINETO)
            continue;
        ++lines;
        if (types[i] & PT_CLOSEFIGURE)
            break;
    }
    return lines;
}

} // namespace

bool getFontFamilies(std::map<std::wstring, std::wstring>& families) {
    HDC dc = CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
    if (!dc)
        return false;
    // A counting pass, then a filling pass into buffers of that size (a face name holds at most
    // LF_FACESIZE units with its terminator).
    FontFamilyList counted;
    EnumFontFamiliesW(dc, nullptr, fontFamilyCallback, reinterpret_cast<LPARAM>(&counted));
    const size_t capacity = static_cast<size_t>(counted.count);
    std::vector<wchar_t> names(capacity * LF_FACESIZE + 1);
    std::vector<uint32_t> types(capacity + 1);
    std::vector<uint16_t> charSets(capacity + 1);
    FontFamilyList list;
    list.names = list.next = names.data();
    list.types = types.data();
    list.charSets = charSets.data();
    list.nameCapacity = names.size();
    list.familyCapacity = counted.count;
    EnumFontFamiliesW(dc, nullptr, fontFamilyCallback, reinterpret_cast<LPARAM>(&list));
    DeleteDC(dc);
    const wchar_t* at = names.data();
    for (int16_t i = 0; i < list.count; ++i) {
        const std::wstring name(at);
        families[name];
        at += name.size() + 1;
    }
    return true;
}

SmartPtr<Path> convertToPath2(std::string text, FontStyleInfo style, DrawingInfo info, Rect& extent) {
    Scratch scratch;
    scratch.makeDc();
    scratch.makeBitmap(info.bitmapWidth, info.bitmapHeight);
    scratch.makeFont(style, info);
    const HDC dc = scratch.dc();

    const std::wstring wide = widen(text);
    SIZE measured{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &measured);
    extent.width = static_cast<float>(measured.cx);
    extent.height = static_cast<float>(measured.cy);

    if (!SetBkMode(dc, TRANSPARENT))
        failed("SetBkMode");
    if (!BeginPath(dc))
        failed("BeginPath");
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    if (!TextOutW(dc, 0, 0, wide.c_str(), static_cast<int>(wide.size())))
        failed("TextOutW");
    if (!EndPath(dc))
        failed("EndPath");
    FlattenPath(dc);
    const int count = GetPath(dc, nullptr, nullptr, 0);
    if (count == -1)
        failed("GetPath");
    std::vector<POINT> points(static_cast<size_t>(count));
    std::vector<BYTE> types(static_cast<size_t>(count));
    if (count > 0 && GetPath(dc, points.data(), types.data(), count) == -1)
        failed("GetPath");

    SmartPtr<Path> path(new Path(EvenOdd));
    // A figure is a move, a segment of lines and a close.
    path->reserve(3 * static_cast<size_t>(std::count(types.begin(), types.end(), BYTE{PT_MOVETO})) + 1);
    bool inLine = false; // the last segment holds the lines of the figure being read
    for (int i = 0; i < count; ++i) {
        const Point p(static_cast<float>(points[i].x + info.offsetX),
                      static_cast<float>(points[i].y + info.offsetY));
        const BYTE type = types[i];
        if (type == PT_MOVETO) {
            path->addNewSegment(p, MoveTo, 1, false);
            inLine = false;
        } else if ((type & ~PT_CLOSEFIGURE) == PT_LINETO) {
            if (inLine)
                std::prev(path->end())->insert(p);
            else
                path->addNewSegment(p, Qvist::LineTo, linesFrom(types, static_cast<size_t>(i)), false);
            inLine = true;
            // Every figure is closed where it ends, so its outline strokes as a closed shape.
            if (type & PT_CLOSEFIGURE) {
                path->closePath();
                inLine = false;
            }
        }
    }
    if (!path->empty() && (*path)[path->size() - 1].getType() != ClosePath)
        path->closePath();
    return path;
}

} // namespace Qvist
