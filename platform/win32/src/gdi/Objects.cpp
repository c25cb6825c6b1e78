// The GDI object table, stock objects, brushes and system colours, and the calls every kind of
// object shares: GetObjectW, SelectObject, DeleteObject.
#include "gdi/GdiObjects.h"

#include "qvplatform/Immortal.h"
#include "qvplatform/Text.h"
#include "qvplatform/Windows.h"

#include <cstdio>
#include <cstring>

namespace QvWin32::Gdi {

namespace {

// Stock objects sit below the first handle, at a fixed value per index.
constexpr uintptr_t kStockBase = 0x8000;

// Table::kStep spaces these keys as it does those that Table::add gives out.
uintptr_t stockHandle(int index) {
    return kStockBase + static_cast<uintptr_t>(index) * Table::kStep;
}
// System colour brushes are stock objects too, one per colour index.
constexpr uintptr_t kSysColourBase = 0xC000;

// A negative height asks for a character height of 12 rather than a cell height.
LOGFONTW startingMessageFont() {
    LOGFONTW font{};
    font.lfHeight = -12;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    QvPlatform::toUnits(L"Segoe UI", font.lfFaceName, LF_FACESIZE);
    return font;
}

// The fixed palette (the classic Windows scheme) that tests may change.
const std::map<int, COLORREF>& startingColours() {
    static const std::map<int, COLORREF> colours = {
        {COLOR_SCROLLBAR, RGB(200, 200, 200)},
        {COLOR_BACKGROUND, RGB(0, 0, 0)},
        {COLOR_ACTIVECAPTION, RGB(0, 84, 153)},
        {COLOR_CAPTIONTEXT, RGB(255, 255, 255)},
        {COLOR_WINDOW, RGB(255, 255, 255)},
        {COLOR_WINDOWFRAME, RGB(100, 100, 100)},
        {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
        {COLOR_HIGHLIGHT, RGB(0, 120, 215)},
        {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
        {COLOR_BTNFACE, RGB(240, 240, 240)},
        {COLOR_BTNSHADOW, RGB(160, 160, 160)},
        {COLOR_GRAYTEXT, RGB(109, 109, 109)},
        {COLOR_BTNTEXT, RGB(0, 0, 0)},
        {COLOR_3DHILIGHT, RGB(255, 255, 255)},
        {COLOR_3DDKSHADOW, RGB(105, 105, 105)},
        {COLOR_3DLIGHT, RGB(227, 227, 227)},
        {COLOR_HOTLIGHT, RGB(0, 102, 204)},
    };
    return colours;
}

// The stock flag is what makes DeleteObject refuse the object, forgetObjects keep it and
// liveObjects leave it out.
std::shared_ptr<Object> stockBrush(COLORREF colour, UINT style = BS_SOLID) {
    auto o = std::make_shared<Object>();
    o->kind = Kind::Brush;
    o->stock = true;
    o->brush = LOGBRUSH{style, colour, 0};
    return o;
}

std::shared_ptr<Object> stockPen(UINT style, COLORREF colour) {
    auto o = std::make_shared<Object>();
    o->kind = Kind::Pen;
    o->stock = true;
    o->pen = LOGPEN{style, POINT{1, 0}, colour};
    return o;
}

// The text liveObjects gives for an object: what identifies it by kind, then the call that made
// it. snprintf cuts whatever does not fit the buffer.
std::string describe(const Object& o) {
    char text[160];
    switch (o.kind) {
    case Kind::Font:
        std::snprintf(text, sizeof text, "\"%s\" height %d weight %d",
                      QvPlatform::toUtf8(QvPlatform::fromUnits(o.font.lfFaceName, LF_FACESIZE)).c_str(),
                      static_cast<int>(o.font.lfHeight), static_cast<int>(o.font.lfWeight));
        break;
    case Kind::Brush:
        std::snprintf(text, sizeof text, "brush 0x%06X", o.brush.lbColor);
        break;
    case Kind::Bitmap:
        std::snprintf(text, sizeof text, "bitmap %dx%d", o.bitmap->width, o.bitmap->height);
        break;
    case Kind::Pen:
        std::snprintf(text, sizeof text, "pen 0x%06X width %d", o.pen.lopnColor,
                      static_cast<int>(o.pen.lopnWidth.x));
        break;
    case Kind::Region: {
        // The box of the marked pixels, which can be smaller than the region's own box.
        const RECT box = o.region->tightBox();
        std::snprintf(text, sizeof text, "region (%d, %d, %d, %d)", static_cast<int>(box.left),
                      static_cast<int>(box.top), static_cast<int>(box.right), static_cast<int>(box.bottom));
        break;
    }
    case Kind::Dc:
        // Worded as a leak, since a DC still in the table has not been given back: memory DCs are
        // deleted, window DCs released.
        std::snprintf(text, sizeof text, "%s never %s", o.dc->memory ? "memory DC" : "window DC",
                      o.dc->memory ? "deleted" : "released");
        break;
    }
    return std::string(text) + ", made by " + o.madeBy;
}

const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::Font:
        return "font";
    case Kind::Brush:
        return "brush";
    case Kind::Bitmap:
        return "bitmap";
    case Kind::Pen:
        return "pen";
    case Kind::Region:
        return "region";
    // Only Kind::Dc is left for the default.
    default:
        return "DC";
    }
}

// Selected into the DC's state or into one of the states it saved.
bool selectedIn(const DcState& dc, uintptr_t handle) {
    const uintptr_t selected[] = {reinterpret_cast<uintptr_t>(dc.font), reinterpret_cast<uintptr_t>(dc.brush),
                                  reinterpret_cast<uintptr_t>(dc.bitmap),
                                  reinterpret_cast<uintptr_t>(dc.pen)};
    for (uintptr_t s : selected)
        if (s == handle)
            return true;
    // A saved state still names the handles that were selected when it was saved, so an object
    // replaced since then counts as in use. The call recurses, so states saved within a saved
    // state are covered too.
    for (const auto& saved : dc.saved)
        if (selectedIn(*saved, handle))
            return true;
    return false;
}

// Looks through every DC in the table. The caller must hold the table's lock, as DeleteObject
// does; taking it here again would deadlock, as std::mutex is not recursive.
bool isSelected(Table& t, uintptr_t handle) {
    for (auto& [key, o] : t.objects)
        if (o->kind == Kind::Dc && selectedIn(*o->dc, handle))
            return true;
    return false;
}

} // namespace

// Stock objects are stored directly under their fixed keys and not through add, so they use up no
// ordinary handles.
Table::Table() {
    resetSettings();
    objects[stockHandle(WHITE_BRUSH)] = stockBrush(RGB(255, 255, 255));
    objects[stockHandle(LTGRAY_BRUSH)] = stockBrush(RGB(192, 192, 192));
    objects[stockHandle(GRAY_BRUSH)] = stockBrush(RGB(128, 128, 128));
    objects[stockHandle(DKGRAY_BRUSH)] = stockBrush(RGB(64, 64, 64));
    objects[stockHandle(BLACK_BRUSH)] = stockBrush(RGB(0, 0, 0));
    objects[stockHandle(NULL_BRUSH)] = stockBrush(0, BS_NULL);
    objects[stockHandle(WHITE_PEN)] = stockPen(PS_SOLID, RGB(255, 255, 255));
    objects[stockHandle(BLACK_PEN)] = stockPen(PS_SOLID, RGB(0, 0, 0));
    objects[stockHandle(NULL_PEN)] = stockPen(PS_NULL, 0);
    // Both fonts are the starting message font, only taller: height -16 in place of -12.
    for (int index : {SYSTEM_FONT, DEFAULT_GUI_FONT}) {
        auto font = std::make_shared<Object>();
        font->kind = Kind::Font;
        font->stock = true;
        font->font = startingMessageFont();
        font->font.lfHeight = -16;
        objects[stockHandle(index)] = font;
    }
    // The one-pixel bitmap a memory DC starts with.
    auto bitmap = std::make_shared<Object>();
    bitmap->kind = Kind::Bitmap;
    bitmap->stock = true;
    bitmap->bitmap = std::make_shared<Bitmap>();
    bitmap->bitmap->width = bitmap->bitmap->height = 1;
    bitmap->bitmap->pixels.assign(1, 0);
    // kDefaultBitmap is an index of this table alone: GetStockObject answers null for it, while
    // stockObject finds it.
    objects[stockHandle(kDefaultBitmap)] = bitmap;
}

Table& Table::get() {
    static QvPlatform::Immortal<Table> table;
    return table.get();
}

// Takes no lock itself, so the caller holds it. Keys only move up, so the value of a deleted
// handle does not come back for a later object, and find can tell a stale handle from one that was
// not issued.
uintptr_t Table::add(std::shared_ptr<Object> object) {
    uintptr_t key = next;
    next += kStep;
    objects.emplace(key, std::move(object));
    return key;
}

// Puts the settings back to their starting values and leaves the objects alone. A system colour
// brush made earlier keeps its colour until GetSysColorBrush is next asked for it.
void Table::resetSettings() {
    messageFont = startingMessageFont();
    failures = 0;
    failAlways = false;
    lastMetricsSize = 0;
    sysColours = startingColours();
    measure = nullptr;
    measureTable.clear();
    realMetrics = false;
    callFailures.clear();
    createdFonts.clear();
    fontFamilies.reset();
    recordTextOut = false;
    textOuts.clear();
}

void Table::forgetObjects() {
    // erase returns the following entry, which keeps the loop valid while it removes. next is not
    // wound back, so handles dropped here are not issued again.
    for (auto it = objects.begin(); it != objects.end();)
        it = it->second->stock ? std::next(it) : objects.erase(it);
    renderTarget = nullptr;
}

// A negative index is refused first, since its conversion to unsigned would wrap round to some
// other key. The stock test at the end turns away a large index that happens to land on an
// ordinary object's handle.
HGDIOBJ stockObject(int index) {
    void* handle = reinterpret_cast<void*>(stockHandle(index));
    auto o = index >= 0 ? find(handle) : nullptr;
    return o && o->stock ? handle : nullptr;
}

std::string handleText(const void* handle) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%llX",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(handle)));
    return text;
}

void fault(const std::string& kind, const std::string& detail) {
    QvPlatform::Windows::recordFault(kind, detail);
}

// Says whether this call of function is to fail, and uses up one of the failures set for it. With
// a count of 2, the first call leaves 1, the second reaches 0 and removes the entry, and the third
// goes through.
bool injectedFailure(const char* function) {
    return Table::with([&](Table& t) {
        auto it = t.callFailures.find(function);
        if (it == t.callFailures.end())
            return false;
        if (--it->second == 0)
            t.callFailures.erase(it);
        return true;
    });
}

// The returned pointer keeps the object alive after the lock is released, even if another thread
// deletes the handle meanwhile. A missing handle sets ERROR_INVALID_HANDLE; a fault is recorded as
// well only when the handle was once issued and the caller gave its name in call.
std::shared_ptr<Object> find(const void* handle, const char* call) {
    Table& t = Table::get();
    uintptr_t key = reinterpret_cast<uintptr_t>(handle);
    bool stale;
    {
        std::lock_guard<std::mutex> hold(t.lock);
        auto it = t.objects.find(key);
        if (it != t.objects.end())
            return it->second;
        // Decided under the lock but reported after it, so that fault runs with the table
        // unlocked.
        stale = t.wasIssued(key);
    }
    SetLastError(ERROR_INVALID_HANDLE);
    if (call && stale)
        fault("use of deleted GDI object", std::string(call) + " on " + handleText(handle));
    return nullptr;
}

// A handle of another kind gives null too, but without setting the last error; callers that need
// one set it themselves.
std::shared_ptr<Object> findDc(HDC hdc, const char* call) {
    auto o = find(hdc, call);
    return o && o->kind == Kind::Dc ? o : nullptr;
}

// Enters the object in the table and returns its handle, or 0 when a failure is due, which the
// callers cast to a null handle. With failures at 2, the next two failable calls fail.
uintptr_t create(std::shared_ptr<Object> object, bool failable) {
    Table& t = Table::get();
    std::lock_guard<std::mutex> hold(t.lock);
    if (failable && (t.failAlways || t.failures > 0)) {
        // failAlways leaves the count alone, so it still applies once that flag is cleared.
        if (!t.failAlways)
            --t.failures;
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return t.add(std::move(object));
}

// An index without an entry gives 0, which is also black.
COLORREF sysColour(int index) {
    Table& t = Table::get();
    std::lock_guard<std::mutex> hold(t.lock);
    auto it = t.sysColours.find(index);
    return it == t.sysColours.end() ? 0 : it->second;
}

// Returns false, with colour left as it was, for a null or unknown handle, an object that is no
// brush, and a BS_NULL brush, which paints nothing.
bool brushColour(HBRUSH brush, COLORREF& colour) {
    // A system colour index + 1 stands for its brush, as in a class background.
    uintptr_t value = reinterpret_cast<uintptr_t>(brush);
    // Real handles start far above 31, so the ranges can't meet: COLOR_WINDOW is 5, and the value
    // 6 gives its colour.
    if (value > 0 && value <= 31) {
        colour = sysColour(static_cast<int>(value - 1));
        return true;
    }
    // A stale brush is reported under the name FillRect, whichever function asked.
    auto o = find(brush, "FillRect");
    if (!o || o->kind != Kind::Brush || o->brush.lbStyle == BS_NULL)
        return false;
    colour = o->brush.lbColor;
    return true;
}

// Lists what is still in the table apart from stock objects, as pairs of kind and description. The
// text is made under the lock, so describe and kindName must not call anything that takes it.
std::vector<std::pair<std::string, std::string>> liveObjects() {
    Table& t = Table::get();
    std::lock_guard<std::mutex> hold(t.lock);
    std::vector<std::pair<std::string, std::string>> out;
    for (auto& [key, o] : t.objects)
        if (!o->stock)
            out.emplace_back(kindName(o->kind),
                             handleText(reinterpret_cast<void*>(key)) + " " + describe(*o));
    return out;
}

} // namespace QvWin32::Gdi

using namespace QvWin32::Gdi;

extern "C" {

HGDIOBJ GetStockObject(int index) {
    return index == kDefaultBitmap ? nullptr : stockObject(index);
}

// A width below 1 is stored as 1, so a pen of width 0 draws one pixel wide. madeBy is the name
// describe later prints.
HPEN CreatePen(int style, int width, COLORREF colour) {
    if (style != PS_SOLID && style != PS_NULL) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto o = std::make_shared<Object>();
    o->kind = Kind::Pen;
    o->pen = LOGPEN{static_cast<UINT>(style), POINT{width < 1 ? 1 : width, 0}, colour};
    o->madeBy = "CreatePen";
    return reinterpret_cast<HPEN>(create(o));
}

// Returns the handle as the DC holds it, without looking the object up.
HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
    auto dc = findDc(hdc, "GetCurrentObject");
    if (!dc)
        return nullptr;
    switch (type) {
    case OBJ_FONT:
        return dc->dc->font;
    case OBJ_PEN:
        return dc->dc->pen;
    case OBJ_BRUSH:
        return dc->dc->brush;
    case OBJ_BITMAP:
        return dc->dc->bitmap;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    auto o = std::make_shared<Object>();
    o->kind = Kind::Brush;
    o->brush = LOGBRUSH{BS_SOLID, colour, 0};
    o->madeBy = "CreateSolidBrush";
    return reinterpret_cast<HBRUSH>(create(o));
}

// An index without a colour gives 0 and sets no error.
DWORD GetSysColor(int index) {
    return sysColour(index);
}

HBRUSH GetSysColorBrush(int index) {
    // One stock brush per index, made when first asked for; it follows the system colour, as
    // the system's brushes follow a colour change.
    Table& t = Table::get();
    std::lock_guard<std::mutex> hold(t.lock);
    // The mask keeps the key within 256 steps of the base, also for a negative index.
    uintptr_t key = kSysColourBase + static_cast<uintptr_t>(index & 0xFF) * Table::kStep;
    // Read from the map directly: sysColour would take the lock already held here.
    auto colour = t.sysColours.find(index);
    COLORREF now = colour == t.sysColours.end() ? 0 : colour->second;
    auto& slot = t.objects[key];
    if (!slot)
        slot = stockBrush(now);
    // The object behind the handle is updated in place, so copies of the handle given out earlier
    // show the new colour too.
    slot->brush.lbColor = now;
    return reinterpret_cast<HBRUSH>(key);
}

// Copies the object's description into buffer and returns the number of bytes written; a null
// buffer only asks for the full size. DCs and regions have none to give and are refused.
int GetObjectW(HANDLE object, int size, LPVOID buffer) {
    auto o = find(object, "GetObjectW");
    if (!o || o->kind == Kind::Dc || o->kind == Kind::Region) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    // Declared outside the switch because source points at it until the copy.
    BITMAP bm{};
    const void* source = nullptr;
    size_t length = 0;
    switch (o->kind) {
    case Kind::Font:
        source = &o->font;
        length = sizeof(LOGFONTW);
        break;
    case Kind::Brush:
        source = &o->brush;
        length = sizeof(LOGBRUSH);
        break;
    case Kind::Pen:
        source = &o->pen;
        length = sizeof(LOGPEN);
        break;
    default:
        bm.bmWidth = o->bitmap->width;
        bm.bmHeight = o->bitmap->height;
        // Four bytes a pixel and no padding: a width of 3 makes rows of 12 bytes.
        bm.bmWidthBytes = o->bitmap->width * 4;
        bm.bmPlanes = 1;
        bm.bmBitsPixel = 32;
        // Points at the bitmap's own pixels, not at a copy, so writing through it changes the
        // bitmap.
        bm.bmBits = o->bitmap->pixels.data();
        source = &bm;
        length = sizeof(BITMAP);
    }
    if (!buffer)
        return static_cast<int>(length);
    if (size <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // A short buffer gets only the first bytes, and the return value says how many: a size of 4
    // copies 4.
    size_t copied = std::min(static_cast<size_t>(size), length);
    std::memcpy(buffer, source, copied);
    return static_cast<int>(copied);
}

// Puts the handle in the DC's slot for its kind and returns the one it replaces, which the caller
// can select again later. Both handles are looked up under this name, so a stale one is recorded
// as a fault.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    auto dc = findDc(hdc, "SelectObject");
    auto o = find(object, "SelectObject");
    if (!dc || !o || o->kind == Kind::Dc || o->kind == Kind::Region) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    DcState& state = *dc->dc;
    // DCs and regions were refused above, so the last branch is left with bitmaps.
    HGDIOBJ* slot = o->kind == Kind::Font    ? &state.font
                    : o->kind == Kind::Brush ? &state.brush
                    : o->kind == Kind::Pen   ? &state.pen
                                             : &state.bitmap;
    if (o->kind == Kind::Bitmap) {
        // Only a memory DC takes a bitmap, and it then draws into it.
        if (!state.memory)
            return nullptr;
        state.target = o->bitmap;
        // The clip rectangle is set to the whole new bitmap: one kept from a larger bitmap would
        // let drawing run past the pixels.
        state.clip = RECT{0, 0, o->bitmap->width, o->bitmap->height};
    }
    HGDIOBJ previous = *slot;
    *slot = object;
    return previous;
}

// Removes an object that is neither stock, a DC nor selected anywhere. Deleting a stock, selected
// or already deleted object is recorded as a fault and returns FALSE; an unknown handle or a DC
// only sets the last error.
BOOL DeleteObject(HGDIOBJ object) {
    Table& t = Table::get();
    uintptr_t key = reinterpret_cast<uintptr_t>(object);
    std::string problem;
    {
        std::lock_guard<std::mutex> hold(t.lock);
        auto it = t.objects.find(key);
        if (it == t.objects.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            // A value that was not issued as a handle is a plain error; one that was issued means
            // a second delete.
            if (!t.wasIssued(key))
                return FALSE;
            problem = "delete of a deleted GDI object";
        } else if (it->second->kind == Kind::Dc) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        } else if (it->second->stock) {
            problem = "delete of a stock GDI object";
        } else if (isSelected(t, key)) {
            problem = "delete of a GDI object selected into a DC";
        } else {
            // Only the table's reference goes: code that still holds the pointer from find can
            // finish with the object.
            t.objects.erase(it);
            return TRUE;
        }
    }
    // Reached only with problem set, and after the lock is released, as in find.
    fault(problem, "DeleteObject on " + handleText(object));
    return FALSE;
}

} // extern "C"
