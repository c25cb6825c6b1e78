// The GDI stand-in's one table of objects: fonts, brushes, bitmaps and device contexts, each
// under a handle value never given out twice, with the call that made it, so the census can name
// what was left and a deleted handle is always recognised.
#pragma once
#include "qvplatform/Gdi.h"
#include "windows.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct FT_FaceRec_;

namespace QvWin32::Gdi {

// 32-bit pixels 0x00RRGGBB in the order of a DIB: bottom-up rows unless made top-down.
struct Bitmap {
    LONG width = 0;
    LONG height = 0;
    bool bottomUp = false;
    std::vector<uint32_t> pixels;

    uint32_t* row(LONG y) {
        return pixels.data() + static_cast<size_t>(bottomUp ? height - 1 - y : y) * width;
    }
    bool contains(LONG x, LONG y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// A set of device pixels: the pixels of `box` marked in `inside` (row after row). Regions and
// clips made from paths are of this kind.
struct Region {
    RECT box{0, 0, 0, 0};
    std::vector<uint8_t> inside;
    // A region too large for a pixel mask (kMaskSide pixels on a side, kMaskPixels in all) stands
    // for its whole box, the box of its outline.
    static constexpr LONG kMaskSide = 32767;
    static constexpr uint64_t kMaskPixels = uint64_t(1) << 26;
    bool whole = false;

    bool contains(LONG x, LONG y) const {
        return x >= box.left && y >= box.top && x < box.right && y < box.bottom &&
               (whole || inside[static_cast<size_t>(y - box.top) * (box.right - box.left) + (x - box.left)]);
    }
    // The smallest rectangle holding every marked pixel; all zero when none is.
    RECT tightBox() const;
    // Whether the marked pixels are exactly one rectangle (or none).
    bool isRectangle() const;
};

// A point of a path being recorded, in device coordinates, kept unrounded until the path is read.
struct PathPoint {
    double x = 0;
    double y = 0;
    BYTE type = PT_MOVETO;
};

constexpr XFORM kIdentity{1, 0, 0, 1, 0, 0};

struct DcState {
    HWND window = nullptr;
    bool memory = false;
    bool created = false; // made by CreateDCW, removed by DeleteDC
    HGDIOBJ font = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ bitmap = nullptr;
    HGDIOBJ pen = nullptr;
    int bkMode = OPAQUE;
    COLORREF bkColour = RGB(255, 255, 255);
    COLORREF textColour = RGB(0, 0, 0);
    // Where the DC's (0, 0) lies in its target and what of the target it may touch.
    POINT origin{0, 0};
    RECT clip{0, 0, 0, 0};
    std::shared_ptr<Bitmap> target;
    UINT textAlign = TA_LEFT | TA_TOP;
    // Between BeginPath and EndPath the DC records; after EndPath the path is ready.
    bool pathOpen = false;
    bool pathReady = false;
    std::vector<PathPoint> path;
    // Logical to device coordinates (GM_ADVANCED only changes it), and the pen's position.
    int graphicsMode = GM_COMPATIBLE;
    XFORM world = kIdentity;
    POINT position{0, 0};
    // Device pixels a clip path leaves drawable, when one is selected.
    std::shared_ptr<const Region> clipRegion;
    // The states SaveDC kept, the first level first.
    std::vector<std::shared_ptr<DcState>> saved;

    // A logical point on the device (unrounded), and back.
    void toDevice(double x, double y, double& dx, double& dy) const {
        dx = x * world.eM11 + y * world.eM21 + world.eDx;
        dy = x * world.eM12 + y * world.eM22 + world.eDy;
    }
    bool toLogical(double x, double y, double& lx, double& ly) const;
    bool identity() const;
    // Whether a pixel of the target may be drawn: inside the clip rectangle and the clip region.
    bool drawable(LONG tx, LONG ty) const {
        if (tx < clip.left || ty < clip.top || tx >= clip.right || ty >= clip.bottom)
            return false;
        return !clipRegion || clipRegion->contains(tx - origin.x, ty - origin.y);
    }
};

enum class Kind { Font, Brush, Bitmap, Dc, Pen, Region };

struct Object {
    Kind kind = Kind::Font;
    bool stock = false;
    std::string madeBy;
    LOGFONTW font{};
    LOGBRUSH brush{};
    LOGPEN pen{};
    std::shared_ptr<Bitmap> bitmap;
    std::shared_ptr<const Region> region;
    std::shared_ptr<DcState> dc;
};

class Table {
public:
    static Table& get();
    // Runs `f` on the table with its lock held and gives its result.
    template <class F> static auto with(F f) {
        Table& t = get();
        std::lock_guard<std::mutex> hold(t.lock);
        return f(t);
    }

    std::mutex lock;
    std::map<uintptr_t, std::shared_ptr<Object>> objects;
    uintptr_t next = kFirst;
    LOGFONTW messageFont{};
    unsigned failures = 0;
    bool failAlways = false;
    unsigned lastMetricsSize = 0;
    std::map<int, COLORREF> sysColours;
    std::map<std::string, unsigned> callFailures; // function name: calls left to fail
    std::vector<LOGFONTW> createdFonts;
    bool recordTextOut = false;
    std::vector<QvPlatform::Gdi::TextOutCall> textOuts;
    // The families EnumFontFamiliesW reports in place of the installed ones, when set.
    std::optional<std::vector<QvPlatform::Gdi::FontFamily>> fontFamilies;
    QvPlatform::Gdi::Measure measure;
    std::map<std::wstring, SIZE> measureTable;
    bool realMetrics = false;
    // The picture being rendered: window DCs draw into it.
    std::shared_ptr<Bitmap> renderTarget;
    POINT renderOrigin{0, 0};

    static constexpr uintptr_t kFirst = 0x10000;
    static constexpr uintptr_t kStep = 8;

    Table();
    // Adds an object (the lock held) and gives its handle.
    uintptr_t add(std::shared_ptr<Object> object);
    bool wasIssued(uintptr_t value) const {
        return value >= kFirst && value < next && (value - kFirst) % kStep == 0;
    }
    void resetSettings();
    // Drops every object but the stock ones (the window manager's reset).
    void forgetObjects();
};

// The stock objects: fixed values below the first handle.
HGDIOBJ stockObject(int index);
// The one-pixel bitmap a new memory DC holds.
constexpr int kDefaultBitmap = 39;

// The live object of a handle, or null; a deleted one is recorded as a fault when `call` is
// given. Takes the table lock.
std::shared_ptr<Object> find(const void* handle, const char* call = nullptr);
std::shared_ptr<Object> findDc(HDC hdc, const char* call);
// A new object's handle, or null when creation is made to fail.
uintptr_t create(std::shared_ptr<Object> object, bool failable = false);
void fault(const std::string& kind, const std::string& detail);
// Whether a failure was injected for this call of `function` (one fewer left); takes the lock.
bool injectedFailure(const char* function);
std::string handleText(const void* handle);

COLORREF sysColour(int index);
// A brush's colour to fill with; false for a hollow brush or no brush.
bool brushColour(HBRUSH brush, COLORREF& colour);
using QvPlatform::Gdi::pixelOf;
// Fills a rectangle of the DC's coordinates in its target, clipped.
void fill(DcState& dc, RECT rect, uint32_t pixel);
// A DC for a window: its client area (or, for its frame, the whole window rectangle) in the
// picture being rendered, if any. `call` names the maker; ReleaseDC ends it.
HDC windowDc(HWND hwnd, const char* call, bool wholeWindow = false);
// The font a DC measures with (its selected font, else the default one of height 16).
LOGFONTW fontOf(const DcState& dc);
// The extent of text in a font, through the measure in force.
SIZE measure(const LOGFONTW& font, const std::wstring& text);
// The lock every use of fontconfig holds (fontconfig is made ready on first use).
std::mutex& fontconfigLock();
// The files fontconfig picked, by face name and boldness (the caller holds fontconfigLock).
std::map<std::pair<std::string, bool>, std::string>& fontFiles();
// The file fontconfig picks for a face name and weight; empty when it finds none.
std::string fontFile(const LOGFONTW& font);
// The code points of UTF-16 units (a lone surrogate stands for itself).
std::vector<uint32_t> codePoints(const std::wstring& text);
// ANSI bytes (a length below 0: up to the NUL) as the ANSI code page turns them into units.
std::wstring ansiText(const char* text, int length);
// Runs `use` on the face of the font, sized to the font's pixel height, with the face lock
// held; false when no face can be had.
bool withFace(const LOGFONTW& font, const std::function<void(FT_FaceRec_* face)>& use);
// The figures of a path with its curves flattened into lines.
std::vector<PathPoint> flattened(const std::vector<PathPoint>& path);
// A coordinate to the nearest whole pixel, halves away from zero: what std::lround gives, without
// its library call for the values a page has.
inline LONG nearestPixel(double v) {
    constexpr double kExact = 4503599627370496.0; // 2^52: below it, v minus its integer part is exact
    if (!(v < kExact && v > -kExact))
        return static_cast<LONG>(std::lround(v));
    long long whole = static_cast<long long>(v); // towards zero
    const double rest = v - static_cast<double>(whole);
    if (rest >= 0.5)
        ++whole;
    else if (rest <= -0.5)
        --whole;
    return static_cast<LONG>(whole);
}
// The point of device coordinates to whole pixels.
inline POINT nearestPoint(double x, double y) {
    return POINT{nearestPixel(x), nearestPixel(y)};
}
// The device pixels a path covers (even-odd rule), each pixel taken by its centre.
std::shared_ptr<Region> regionOf(const std::vector<PathPoint>& path);
// Paints `colour` into the DC's target through the coverage `draw` leaves on an alpha mask: the
// drawing callback gets a cairo context (as void*) whose user space is the DC's logical space.
// `logicalBox` bounds what it draws, in logical coordinates. Clips apply.
void paintCoverage(DcState& dc, const RECT& logicalBox, COLORREF colour, bool antialias,
                   const std::function<void(void* cairo)>& draw);
// Records text's glyph outlines into the DC's open path: (x, y) is the top left of the text cell,
// the baseline turned by the font's escapement.
bool recordTextPath(DcState& dc, LONG x, LONG y, const std::wstring& text);

// Census lines of the objects still alive (stock objects excluded).
std::vector<std::pair<std::string, std::string>> liveObjects();

} // namespace QvWin32::Gdi
