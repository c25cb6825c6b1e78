/*
 * Turns one request into an outline file, with renderOutline driving every step. The text is drawn
 * at (0, 0) between BeginPath and EndPath, so GDI records its contours and no pixels are needed.
 * The points are copied out first, because measuring the box uses up the path. The box and the
 * requested origin then give one offset, which pathText adds to each point as it writes the text
 * for writeResult. A failed step ends the run, and Drawing's destructor returns the GDI objects.
 */
#include "WatermarkOutline.h"

#include "core/WatermarkOutlineRequest.h"
#include "core/WinCrt.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace Qvist::Wmassist {

namespace Request = Qvist::WatermarkOutlineRequest;

namespace {

// The most UTF-16 units a face name or a text is converted into.
constexpr int kUnitLimit = 256;

// UTF-8 into at most kUnitLimit units; empty when the text is empty or does not fit.
std::wstring converted(const std::string& bytes) {
    // A conversion that fails returns 0 units, so the string shrinks to empty, which callers take
    // as the sign to use the ANSI call.
    std::wstring units(kUnitLimit + 1, L'\0');
    const int n = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), units.data(),
                                      kUnitLimit);
    units.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return units;
}

void appendNumber(std::string& out, float value) {
    char buffer[32];
    // %g keeps six significant digits, so 1234567 becomes 1.23457e+06; even with a sign this fits
    // the buffer easily.
    const int n = std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    out.append(buffer, static_cast<size_t>(n));
}

void appendPoint(std::string& out, const POINT& p, float dx, float dy) {
    appendNumber(out, static_cast<float>(p.x) + dx);
    out += ',';
    appendNumber(out, static_cast<float>(p.y) + dy);
    out += ' ';
}

// The GDI objects of one drawing, given back on every way out.
class Drawing {
public:
    Drawing() : dc_(CreateCompatibleDC(nullptr)) {}
    // Copes with a half-built drawing through the null checks. The old objects go back into the
    // device context first, since GDI objects should not be deleted while selected, and the
    // context itself goes last.
    ~Drawing() {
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
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    HDC dc() const { return dc_; }
    // Only the path is kept, so a one-pixel bitmap serves whatever page size the request holds.
    bool selectBitmap() {
        bitmap_ = CreateCompatibleBitmap(dc_, 1, 1);
        if (!bitmap_)
            return false;
        oldBitmap_ = SelectObject(dc_, bitmap_);
        return true;
    }
    bool selectFont(const Request::Fields& q) {
        // A negative height asks for the character height rather than the cell height: 48 points
        // at 600 dpi give -400.
        const int height = -MulDiv(q.pointSize, q.resolution, 72);
        // GDI counts angles in tenths of a degree, so 45.5 becomes 455. The same value serves as
        // escapement and orientation, which turns the glyphs together with their baseline.
        const int tenths = WinCrt::doubleToInt32(q.angle * 10.0);
        const int weight = q.bold ? FW_BOLD : FW_NORMAL;
        const std::wstring face = converted(q.face);
        font_ = face.empty() ? CreateFontA(height, 0, tenths, tenths, weight, q.italic, FALSE, FALSE,
                                           ANSI_CHARSET, 0, 0, 0, 0, q.face.c_str())
                             : CreateFontW(height, 0, tenths, tenths, weight, q.italic, FALSE, FALSE,
                                           DEFAULT_CHARSET, 0, 0, 0, 0, face.c_str());
        if (!font_)
            return false;
        oldFont_ = SelectObject(dc_, font_);
        return true;
    }

private:
    HDC dc_;
    HBITMAP bitmap_ = nullptr;
    HFONT font_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
    HGDIOBJ oldFont_ = nullptr;
};

bool drawText(HDC dc, const std::string& bytes) {
    const std::wstring text = converted(bytes);
    if (!text.empty())
        return TextOutW(dc, 0, 0, text.c_str(), static_cast<int>(text.size())) != FALSE;
    return TextOutA(dc, 0, 0, bytes.c_str(), static_cast<int>(bytes.size())) != FALSE;
}

// The box of the filled path (which the region consumes), with its edges in order.
bool pathBox(HDC dc, RECT& box) {
    // The caller owns the region and must delete it. An empty region is no error, so blank text
    // still yields a result.
    HRGN region = PathToRegion(dc);
    if (!region)
        return false;
    const int kind = GetRgnBox(region, &box);
    DeleteObject(region);
    if (kind == RGN_ERROR)
        return false;
    if (box.left > box.right)
        std::swap(box.left, box.right);
    if (box.top > box.bottom)
        std::swap(box.top, box.bottom);
    return true;
}

bool writeResult(const std::wstring& path, const std::string& text) {
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const auto n = static_cast<uint32_t>(text.size());
    // Shifting out each byte fixes the order whatever the host's own: a length of 300 is written
    // as 2C 01 00 00.
    std::string bytes = {char(n & 0xFF), char(n >> 8 & 0xFF), char(n >> 16 & 0xFF), char(n >> 24 & 0xFF)};
    bytes += text;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size() && FlushFileBuffers(file);
    // CloseHandle stands first so that the handle is closed even after a failed write.
    return CloseHandle(file) && ok;
}

} // namespace

// Returns an offset to add to path points, not a position. With x 2480, a box from 100 to 205 and
// TA_CENTER, the middle is 152 and the offset 2328, so that middle lands on 2480.
float alignedX(float x, int32_t horizontal, const RECT& box) {
    switch (horizontal) {
    case TA_LEFT:
        return x - static_cast<float>(box.left);
    case TA_RIGHT:
        return x - static_cast<float>(box.right);
    case TA_CENTER:
        return x - static_cast<float>(box.left + (box.right - box.left) / 2);
    default:
        return x;
    }
}

float alignedY(float y, int32_t vertical, const RECT& box) {
    switch (vertical) {
    case TA_TOP:
        return y - static_cast<float>(box.top);
    case TA_BOTTOM:
        return y - static_cast<float>(box.bottom);
    case TA_BASELINE: // taken as the middle of the box
        return y - static_cast<float>(box.top + (box.bottom - box.top) / 2);
    default:
        return y;
    }
}

std::string pathText(const POINT* points, const BYTE* types, int count, float dx, float dy) {
    std::string out = "F1 ";
    // Only a size estimate; the clamp keeps a negative count from turning into a huge size_t.
    out.reserve(static_cast<size_t>(std::max(count, 0)) * 12 + 4);
    // At most one flag is set at a time; it tells that the last command letter still applies and
    // need not be repeated.
    bool lineRun = false, bezierRun = false;
    for (int i = 0; i < count; ++i) {
        switch (types[i]) {
        case PT_MOVETO:
            out += "M ";
            appendPoint(out, points[i], dx, dy);
            lineRun = bezierRun = false;
            break;
        case PT_LINETO:
        case PT_LINETO | PT_CLOSEFIGURE:
            if (!lineRun)
                out += "L ";
            appendPoint(out, points[i], dx, dy);
            lineRun = true;
            bezierRun = false;
            break;
        case PT_BEZIERTO:
        case PT_BEZIERTO | PT_CLOSEFIGURE:
            if (i + 2 >= count) // a segment needs this point and the next two
                return out + "z";
            if (!bezierRun)
                out += "C ";
            for (int k = 0; k < 3; ++k)
                appendPoint(out, points[i + k], dx, dy);
            // The loop's own increment steps over the third point.
            i += 2;
            bezierRun = true;
            lineRun = false;
            break;
        // The run flags stay as they are, so a skipped point does not split a run.
        default:
            break;
        }
    }
    return out + "z";
}

bool renderOutline(const uint8_t* request, const std::wstring& basePath) {
    const Request::Fields q = Request::read(request);
    Drawing drawing;
    HDC dc = drawing.dc();
    if (!dc || !drawing.selectBitmap() || !drawing.selectFont(q))
        return false;
    if (!SetBkMode(dc, TRANSPARENT) || !BeginPath(dc))
        return false;
    // For the alignments that alignedX and alignedY know, subtracting the measured box cancels the
    // shift this causes; for other values the shift remains in the points.
    SetTextAlign(dc, static_cast<UINT>(q.vertical | q.horizontal));
    if (!drawText(dc, q.text) || !EndPath(dc))
        return false;
    // With a size of 0 GetPath only reports the number of points, and it needs the path closed by
    // EndPath.
    const int count = GetPath(dc, nullptr, nullptr, 0);
    if (count < 0)
        return false;
    std::vector<POINT> points(static_cast<size_t>(count));
    std::vector<BYTE> types(static_cast<size_t>(count));
    // Must come before pathBox, which leaves no path to read.
    if (GetPath(dc, points.data(), types.data(), count) < 0)
        return false;
    RECT box{};
    if (!pathBox(dc, box))
        return false;
    const float dx = alignedX(q.x, q.horizontal, box);
    const float dy = alignedY(q.y, q.vertical, box);
    return writeResult(basePath + L".tmp", pathText(points.data(), types.data(), count, dx, dy));
}

} // namespace Qvist::Wmassist
