// Device contexts: window DCs (GetDC, BeginPaint) and memory DCs, and their drawing state.
#include "gdi/GdiObjects.h"

#include <algorithm>

namespace QvWin32::Gdi {

namespace {

// Edges are half-open, so right and bottom lie just outside. Rectangles that do not meet give an
// empty result instead of an inverted one: spans 0 to 10 and 20 to 30 first give left 20 and right
// 10, then right is raised to 20. Loops over the result therefore run zero times.
RECT intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    return r;
}

// The starting point of every DC here. It has no target and an empty clip, so nothing can be drawn
// until the caller fills in both.
std::shared_ptr<DcState> freshState() {
    auto dc = std::make_shared<DcState>();
    dc->font = stockObject(SYSTEM_FONT);
    dc->brush = stockObject(WHITE_BRUSH);
    dc->pen = stockObject(BLACK_PEN);
    return dc;
}

HDC addDc(std::shared_ptr<DcState> state, const char* call) {
    auto o = std::make_shared<Object>();
    o->kind = Kind::Dc;
    o->dc = std::move(state);
    o->madeBy = call;
    return reinterpret_cast<HDC>(create(o));
}

// DeleteDC removes the DCs made by CreateCompatibleDC and CreateDCW, ReleaseDC the others.
bool removeDc(HDC hdc, bool byDelete, const char* call) {
    auto o = findDc(hdc, call);
    // Memory DCs and those of CreateDCW must come through DeleteDC, window DCs through ReleaseDC.
    // The wrong call fails and leaves the DC in the table, still usable.
    if (!o || (o->dc->memory || o->dc->created) != byDelete) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    Table& t = Table::get();
    std::lock_guard<std::mutex> hold(t.lock);
    // This drops the table's reference only; a caller still holding the object from findDc keeps
    // the state alive until it lets go.
    t.objects.erase(reinterpret_cast<uintptr_t>(hdc));
    return true;
}

// Shared body of the simple setters: it stores the new value and gives the old one back, as Win32
// callers expect for restoring it later. An unknown handle changes nothing and gives `failed`.
template <class T> T swapField(HDC hdc, T DcState::*field, T value, T failed, const char* call) {
    auto o = findDc(hdc, call);
    if (!o)
        return failed;
    T previous = o->dc.get()->*field;
    o->dc.get()->*field = value;
    return previous;
}

} // namespace

HDC windowDc(HWND hwnd, const char* call, bool wholeWindow) {
    auto state = freshState();
    state->window = hwnd;
    Table& t = Table::get();
    std::shared_ptr<Bitmap> target;
    POINT renderOrigin;
    {
        // Target and origin are read under one lock so that they belong to the same picture. The
        // lock ends before the window calls below, and the shared pointer keeps the bitmap alive.
        std::lock_guard<std::mutex> hold(t.lock);
        target = t.renderTarget;
        renderOrigin = t.renderOrigin;
    }
    // Without a window or a picture the DC still gets a valid handle, but its target stays null
    // and fill returns at once.
    if (hwnd && target) {
        POINT origin{0, 0};
        RECT client{};
        if (wholeWindow) {
            RECT window{};
            GetWindowRect(hwnd, &window);
            origin = POINT{window.left, window.top};
            client = RECT{0, 0, window.right - window.left, window.bottom - window.top};
        } else {
            ClientToScreen(hwnd, &origin);
            GetClientRect(hwnd, &client);
        }
        state->target = target;
        // Screen position becomes picture position: a client area at screen (120, 80) in a picture
        // whose origin is (100, 50) starts at (20, 30).
        state->origin = POINT{origin.x - renderOrigin.x, origin.y - renderOrigin.y};
        RECT inTarget{state->origin.x, state->origin.y, state->origin.x + client.right,
                      state->origin.y + client.bottom};
        // Bounding the clip by the bitmap is what lets fill index rows directly, without testing
        // each pixel against the width and height.
        state->clip = intersect(inTarget, RECT{0, 0, target->width, target->height});
        // A child paints inside its parents' client areas only, as on the screen: a scroll
        // panel's content or a control wider than its panel does not cover its neighbours.
        for (HWND child = hwnd; GetWindowLongW(child, GWL_STYLE) & WS_CHILD;) {
            HWND parent = GetAncestor(child, GA_PARENT);
            POINT at{0, 0};
            RECT area{};
            // If the parent cannot be had or measured, the walk ends with the clip narrowed so
            // far.
            if (!parent || !ClientToScreen(parent, &at) || !GetClientRect(parent, &area))
                break;
            // Each step can only shrink the clip: one of x 20 to 220 under a parent covering 0 to
            // 150 becomes 20 to 150. The first window without WS_CHILD still counts, as the parent
            // of the last child, and then ends the loop.
            state->clip = intersect(state->clip, RECT{at.x - renderOrigin.x, at.y - renderOrigin.y,
                                                      at.x - renderOrigin.x + area.right,
                                                      at.y - renderOrigin.y + area.bottom});
            child = parent;
        }
    }
    return addDc(state, call);
}

void fill(DcState& dc, RECT rect, uint32_t pixel) {
    if (!dc.target)
        return;
    // The clip is in target coordinates, so the rectangle is moved by the origin first. With
    // origin (20, 30), a rectangle from (0, 0) to (10, 10) covers (20, 30) to (30, 40).
    RECT r = intersect(RECT{rect.left + dc.origin.x, rect.top + dc.origin.y, rect.right + dc.origin.x,
                            rect.bottom + dc.origin.y},
                       dc.clip);
    for (LONG y = r.top; y < r.bottom; ++y) {
        uint32_t* row = dc.target->row(y);
        // With the clip rectangle alone, a row is one unbroken span. A clip region can have holes,
        // so each pixel has to be asked for.
        if (!dc.clipRegion) {
            std::fill(row + r.left, row + r.right, pixel);
            continue;
        }
        for (LONG x = r.left; x < r.right; ++x)
            if (dc.drawable(x, y))
                row[x] = pixel;
    }
}

LOGFONTW fontOf(const DcState& dc) {
    // Looked up without a call name, so a font deleted while selected is not recorded as a fault
    // here; the default of height 16 is used instead.
    auto o = find(dc.font);
    if (o && o->kind == Kind::Font)
        return o->font;
    LOGFONTW font{};
    font.lfHeight = 16;
    return font;
}

} // namespace QvWin32::Gdi

using namespace QvWin32::Gdi;

extern "C" {

HDC GetDC(HWND hwnd) {
    if (hwnd && !IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    // A null window is accepted as the screen. It gets its own maker name, so the census can tell
    // such a DC from a window's.
    return windowDc(hwnd, hwnd ? "GetDC" : "GetDC of the screen");
}

int ReleaseDC(HWND, HDC hdc) {
    return removeDc(hdc, false, "ReleaseDC") ? 1 : 0;
}

HDC CreateCompatibleDC(HDC) {
    if (injectedFailure("CreateCompatibleDC"))
        return nullptr;
    auto state = freshState();
    state->memory = true;
    HGDIOBJ bitmap = stockObject(kDefaultBitmap);
    state->bitmap = bitmap;
    state->target = find(bitmap)->bitmap;
    // The clip matches the one-pixel default bitmap. It has to grow together with the target when
    // a larger bitmap is selected, or drawing stays confined to that pixel.
    state->clip = RECT{0, 0, 1, 1};
    return addDc(state, "CreateCompatibleDC");
}

BOOL DeleteDC(HDC hdc) {
    return removeDc(hdc, true, "DeleteDC");
}

HDC CreateDCW(LPCWSTR driver, LPCWSTR, LPCWSTR, const void*) {
    // The null test must come before the string is built. The injected failure is asked for last,
    // so a wrong driver name does not use one up.
    if (!driver || std::wstring(driver) != L"DISPLAY" || injectedFailure("CreateDCW")) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto state = freshState();
    // No target is set, so drawing on this DC leaves no pixels; the flag makes DeleteDC the call
    // that removes it.
    state->created = true;
    return addDc(state, "CreateDCW");
}

int SaveDC(HDC hdc) {
    auto o = findDc(hdc, "SaveDC");
    if (!o)
        return 0;
    DcState& dc = *o->dc;
    // The copy shares the target bitmap and the clip region, so restoring brings back selections
    // and settings, not pixels drawn meanwhile.
    auto copy = std::make_shared<DcState>(dc);
    // Each level holds only its own state; otherwise every save would carry the whole stack below
    // it again.
    copy->saved.clear();
    dc.saved.push_back(std::move(copy));
    return static_cast<int>(dc.saved.size());
}

BOOL RestoreDC(HDC hdc, int level) {
    auto o = findDc(hdc, "RestoreDC");
    if (!o)
        return FALSE;
    DcState& dc = *o->dc;
    const int depth = static_cast<int>(dc.saved.size());
    // Negative levels count back from the newest: at depth 3, -1 is level 3 and -3 is level 1.
    // Level 0 fails the check below.
    const int target = level < 0 ? depth + level + 1 : level;
    if (target < 1 || target > depth) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Both copies are taken before `dc` is overwritten, because that assignment replaces the stack
    // holding them. The restored level is removed along with those above it.
    std::vector<std::shared_ptr<DcState>> below(dc.saved.begin(), dc.saved.begin() + (target - 1));
    DcState restored = *dc.saved[static_cast<size_t>(target - 1)];
    dc = std::move(restored);
    dc.saved = std::move(below);
    return TRUE;
}

UINT SetTextAlign(HDC hdc, UINT align) {
    // TA_CENTER contains the bit of TA_RIGHT, and TA_BASELINE that of TA_BOTTOM, so those are let
    // through too; left and top are zero.
    constexpr UINT kAlignmentBits = TA_UPDATECP | TA_CENTER | TA_BASELINE | TA_RTLREADING;
    if (align & ~kAlignmentBits) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return static_cast<UINT>(GDI_ERROR);
    }
    return swapField(hdc, &DcState::textAlign, align, static_cast<UINT>(GDI_ERROR), "SetTextAlign");
}

int SetBkMode(HDC hdc, int mode) {
    if (injectedFailure("SetBkMode"))
        return 0;
    return swapField(hdc, &DcState::bkMode, mode, 0, "SetBkMode");
}

COLORREF SetBkColor(HDC hdc, COLORREF colour) {
    return swapField(hdc, &DcState::bkColour, colour, static_cast<COLORREF>(CLR_INVALID), "SetBkColor");
}

COLORREF SetTextColor(HDC hdc, COLORREF colour) {
    return swapField(hdc, &DcState::textColour, colour, static_cast<COLORREF>(CLR_INVALID), "SetTextColor");
}

} // extern "C"
