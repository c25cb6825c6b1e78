// Window rectangles, frames, visibility and z-order, and the messages their changes send.
#include "user/WindowManager.h"

#include "gdi/GdiObjects.h"

#include "winbase.h"

#include <algorithm>

namespace QvWin32::User {

namespace {

// Places windows and reports where they are. A top-level window's rect is in screen coordinates
// and a child's is relative to its parent's client area, so windowOrigin and clientOrigin climb
// the parent chain to convert. ShowWindow, SetWindowPos and MoveWindow go through moveWindow,
// which announces a change, applies it under the manager's lock, marks the window for repainting
// and reports it. Painting state is two flags per window, invalid and erase: invalidate sets them,
// UpdateWindow sends WM_PAINT while invalid is set, and BeginPaint clears both. Children are kept
// front to back, which restack and hit testing rely on.
std::shared_ptr<Window> self(Window& w) {
    for (auto& c : w.parent->children)
        if (c.get() == &w)
            return c;
    return nullptr;
}

int width(const RECT& r) {
    return r.right - r.left;
}
int height(const RECT& r) {
    return r.bottom - r.top;
}

// Moves w among its siblings (the table lock held).
void restack(Window& w, HWND insertAfter) {
    auto& siblings = w.parent->children;
    // This shared pointer keeps the window alive while it is out of the list. The window must have
    // a parent and be among its children.
    auto me = self(w);
    siblings.erase(std::find(siblings.begin(), siblings.end(), me));
    auto at = siblings.begin();
    if (insertAfter == HWND_BOTTOM) {
        at = siblings.end();
    } else if (insertAfter != HWND_TOP && insertAfter != HWND_TOPMOST && insertAfter != HWND_NOTOPMOST) {
        // The search runs after the erase, so the iterator stays valid for the insert. With
        // siblings A, B, C, putting C after A gives A, C, B; a handle that is not a sibling puts
        // the window in front.
        auto after = std::find_if(siblings.begin(), siblings.end(),
                                  [&](const auto& s) { return s->hwnd() == insertAfter; });
        at = after == siblings.end() ? siblings.begin() : after + 1;
    }
    siblings.insert(at, me);
}

// Finds the deepest visible window under a screen point, or w itself when none of its children is
// hit. The first hit decides the result, because siblings further back are covered by it.
std::shared_ptr<Window> childAt(const std::shared_ptr<Window>& w, POINT screen) {
    for (auto& c : w->children) {
        if (!(c->style & WS_VISIBLE))
            continue;
        POINT o = windowOrigin(*c);
        // A positive hitHeight shortens the area that takes hits, but never extends it past the
        // window's own height.
        const LONG tall = c->hitHeight > 0 ? std::min(c->hitHeight, height(c->rect)) : height(c->rect);
        if (screen.x < o.x || screen.y < o.y || screen.x >= o.x + width(c->rect) || screen.y >= o.y + tall)
            continue;
        // A disabled child lets its parent take the hit, while a disabled top-level window yields
        // nothing, not even what lies behind it.
        if (c->style & WS_DISABLED)
            return c->isChild() ? w : nullptr;
        return childAt(c, screen);
    }
    return w;
}

} // namespace

// Thickness of the non-client area on each side. A thick frame with a caption gives 8 left, right
// and bottom and 8 + 23 = 31 on top, so a 400 by 300 window has a 384 by 261 client area.
RECT frameInsets(DWORD style, DWORD exStyle) {
    LONG frame = 0;
    if (style & WS_THICKFRAME)
        frame = 8;
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        frame = 3;
    else if (style & WS_BORDER)
        frame = 1;
    if (exStyle & WS_EX_CLIENTEDGE)
        frame += 2;
    else if (exStyle & WS_EX_STATICEDGE)
        frame += 1;
    RECT r{frame, frame, frame, frame};
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so both bits must be present; a plain bit
    // test would give a caption to a window with only a border.
    if ((style & WS_CAPTION) == WS_CAPTION)
        r.top += 23;
    if (style & WS_VSCROLL)
        r.right += 17;
    if (style & WS_HSCROLL)
        r.bottom += 17;
    return r;
}

// Recurses with clientOrigin until it meets a window directly on the desktop. If the parent's
// client area starts at (108, 81), a child whose rect starts at (10, 5) is at (118, 86) on the
// screen.
POINT windowOrigin(const Window& w) {
    if (w.isDesktop() || w.parent->isDesktop())
        return POINT{w.rect.left, w.rect.top};
    POINT p = clientOrigin(*w.parent);
    return POINT{p.x + w.rect.left, p.y + w.rect.top};
}

POINT clientOrigin(const Window& w) {
    POINT p = windowOrigin(w);
    RECT in = frameInsets(w.style, w.exStyle);
    return POINT{p.x + in.left, p.y + in.top};
}

SIZE clientSize(const Window& w) {
    RECT in = frameInsets(w.style, w.exStyle);
    return SIZE{std::max<LONG>(0, width(w.rect) - in.left - in.right),
                std::max<LONG>(0, height(w.rect) - in.top - in.bottom)};
}

// A window shows only if it and its ancestors below the desktop have WS_VISIBLE; the desktop's own
// style is not consulted.
bool reallyVisible(const Window& w) {
    for (const Window* p = &w; p && !p->isDesktop(); p = p->parent)
        if (!(p->style & WS_VISIBLE))
            return false;
    return true;
}

std::shared_ptr<Window> windowAt(POINT screen) {
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    auto w = childAt(m.desktop, screen);
    // childAt hands back the desktop when no window is hit, and callers see that as null.
    return w == m.desktop ? nullptr : w;
}

void invalidate(Window& w, bool erase, bool children) {
    w.invalid = true;
    // A pending erase request survives a later call that does not ask for one; it stays until the
    // flags are cleared.
    w.erase = w.erase || erase;
    if (children)
        for (auto& c : w.children)
            invalidate(*c, erase, true);
}

// Callers must hold a reference to w and must not hold the manager's lock, since the messages sent
// here run handlers that may destroy the window or take the lock. After the return they have to
// check alive before using the window further.
void moveWindow(Window& w, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    bool visible = (w.style & WS_VISIBLE) != 0;
    // Requests that match the present state are dropped first, so showing a visible window neither
    // repaints it nor counts as a change.
    if (flags & SWP_SHOWWINDOW && visible)
        flags &= ~SWP_SHOWWINDOW;
    if (flags & SWP_HIDEWINDOW && !visible)
        flags &= ~SWP_HIDEWINDOW;
    if (!(flags & SWP_NOMOVE) && x == w.rect.left && y == w.rect.top)
        flags |= SWP_NOMOVE;
    if (!(flags & SWP_NOSIZE) && cx == width(w.rect) && cy == height(w.rect))
        flags |= SWP_NOSIZE;
    UINT changes = SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED;
    // With position, size and order unchanged, and no show, hide or frame change left, no message
    // is sent. MoveWindow to the current rectangle ends here.
    if ((flags & (SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER)) == (SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER) &&
        !(flags & changes))
        return;

    WINDOWPOS pos{w.hwnd(), insertAfter, x, y, cx, cy, flags};
    // The caller's values are meaningless under the no-move and no-size flags, so the current ones
    // replace them and pos describes a full rectangle.
    if (flags & SWP_NOMOVE) {
        pos.x = w.rect.left;
        pos.y = w.rect.top;
    }
    if (flags & SWP_NOSIZE) {
        pos.cx = width(w.rect);
        pos.cy = height(w.rect);
    }
    // The handler gets a pointer to pos and can alter it; the rectangle stored below is built from
    // pos, not from the arguments.
    send(w, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!w.alive)
        return;
    {
        Manager& m = Manager::get();
        // The lock covers just the change itself and is released before WM_WINDOWPOSCHANGED. The
        // mutex is not recursive, so a handler calling WindowFromPoint would otherwise lock it
        // twice.
        std::lock_guard<std::mutex> hold(m.lock);
        w.rect = RECT{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
        if (!(flags & SWP_NOZORDER))
            restack(w, insertAfter);
        if (insertAfter == HWND_TOPMOST && !(flags & SWP_NOZORDER))
            w.exStyle |= WS_EX_TOPMOST;
        if (insertAfter == HWND_NOTOPMOST && !(flags & SWP_NOZORDER))
            w.exStyle &= ~WS_EX_TOPMOST;
        if (flags & SWP_SHOWWINDOW)
            w.style |= WS_VISIBLE;
        if (flags & SWP_HIDEWINDOW)
            w.style &= ~WS_VISIBLE;
    }
    // A size change alone repaints only if the window class has CS_HREDRAW or CS_VREDRAW; either
    // bit serves for both directions. Children are marked too only when the window is being shown.
    bool redraw = (flags & SWP_SHOWWINDOW) || (flags & SWP_FRAMECHANGED) ||
                  (!(flags & SWP_NOSIZE) && (w.cls->style & (CS_HREDRAW | CS_VREDRAW)));
    if (redraw && !(flags & SWP_NOREDRAW))
        invalidate(w, true, (flags & SWP_SHOWWINDOW) != 0);
    send(w, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

} // namespace QvWin32::User

using namespace QvWin32::User;

namespace {

// ShowWindow's changes of a top-level window's state: where it goes and how it is sized.
RECT placeFor(Window& w, int command) {
    Manager& m = Manager::get();
    bool minimize = command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE;
    bool restore = command == SW_RESTORE || command == SW_SHOWNORMAL || command == SW_SHOWDEFAULT;
    bool normal = !(w.style & (WS_MINIMIZE | WS_MAXIMIZE));
    // The rectangle is saved only from the normal state. Minimizing a maximized window therefore
    // keeps the earlier normal rectangle, not the full-screen one.
    if ((minimize || command == SW_MAXIMIZE) && normal)
        w.restored = w.rect;
    if (minimize) {
        w.style = (w.style | WS_MINIMIZE) & ~WS_MAXIMIZE;
        // A minimized window keeps a 160 by 28 rectangle, parked far outside the screen.
        return RECT{-32000, -32000, -32000 + 160, -32000 + 28};
    }
    if (command == SW_MAXIMIZE) {
        w.style = (w.style | WS_MAXIMIZE) & ~WS_MINIMIZE;
        RECT in = frameInsets(w.style, w.exStyle);
        // The frame hangs over the screen edges. The top uses the bottom inset so that the caption
        // stays visible: with 8-pixel frames on a 1024 by 768 screen this is (-8, -8, 1032, 776).
        return RECT{-in.left, -in.bottom, m.screen.cx + in.right, m.screen.cy + in.bottom};
    }
    if (restore && !normal) {
        w.style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        return w.restored;
    }
    return w.rect;
}

// The screen position of a window's client area; a null window is the screen itself.
bool screenOrigin(HWND hwnd, const char* call, POINT& origin) {
    origin = POINT{0, 0};
    if (!hwnd)
        return true;
    auto w = use(hwnd, call);
    if (w)
        origin = clientOrigin(*w);
    return w != nullptr;
}

// Moves a point between client and screen coordinates: `sign` 1 to the screen, -1 from it.
BOOL shiftPoint(HWND hwnd, LPPOINT point, int sign, const char* call) {
    POINT o;
    // Null is refused here, although screenOrigin accepts it as the screen, so only
    // MapWindowPoints can use it that way.
    if (!hwnd || !point || !screenOrigin(hwnd, call, o))
        return FALSE;
    point->x += sign * o.x;
    point->y += sign * o.y;
    return TRUE;
}

} // namespace

extern "C" {

// Returns whether the window was visible before the call, not whether the call succeeded.
BOOL ShowWindow(HWND hwnd, int command) {
    auto w = own(hwnd, "ShowWindow");
    if (!w || w->isDesktop())
        return FALSE;
    bool was = (w->style & WS_VISIBLE) != 0;
    if (command == SW_HIDE) {
        if (!was)
            return FALSE;
        send(*w, WM_SHOWWINDOW, FALSE, 0);
        moveWindow(*w, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ThreadState& state = thisThread();
        // Hiding the active window passes activation to its owner if that is visible, and
        // otherwise leaves no window active.
        if (state.active == hwnd)
            activate(state, w->owner && IsWindowVisible(w->owner->hwnd()) ? w->owner : nullptr);
        return TRUE;
    }
    // Children keep their rectangle whatever the command; the minimized and maximized states are
    // handled for top-level windows only.
    RECT place = w->isChild() ? w->rect : placeFor(*w, command);
    if (!was)
        send(*w, WM_SHOWWINDOW, TRUE, 0);
    // The WM_SHOWWINDOW handler may have destroyed the window.
    if (!w->alive)
        return FALSE;
    moveWindow(*w, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
               SWP_SHOWWINDOW | SWP_NOZORDER | SWP_NOACTIVATE);
    bool activating = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && command != SW_SHOWMINNOACTIVE &&
                      command != SW_MINIMIZE;
    if (activating && !w->isChild() && w->alive)
        activate(thisThread(), w.get());
    return was;
}

BOOL IsWindowVisible(HWND hwnd) {
    auto w = use(hwnd, "IsWindowVisible");
    return w && reallyVisible(*w);
}

BOOL IsIconic(HWND hwnd) {
    auto w = use(hwnd, "IsIconic");
    return w && (w->style & WS_MINIMIZE);
}

BOOL IsZoomed(HWND hwnd) {
    auto w = use(hwnd, "IsZoomed");
    return w && (w->style & WS_MAXIMIZE);
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    auto w = own(hwnd, "EnableWindow");
    if (!w)
        return FALSE;
    bool wasDisabled = (w->style & WS_DISABLED) != 0;
    // Nothing is sent when the state already matches. Enabling an enabled window compares false
    // with false and returns FALSE, the previous disabled state.
    if (wasDisabled == !enable)
        return wasDisabled;
    ThreadState& state = thisThread();
    if (!enable) {
        // Modes are cancelled and the focus taken away while the window still counts as enabled;
        // WM_ENABLE follows once the style has changed.
        send(*w, WM_CANCELMODE);
        if (state.focus == hwnd)
            setFocus(state, nullptr);
    }
    if (enable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    send(*w, WM_ENABLE, enable ? TRUE : FALSE);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
    auto w = use(hwnd, "IsWindowEnabled");
    return w && !(w->style & WS_DISABLED);
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    auto w = own(hwnd, "SetWindowPos");
    if (!w || w->isDesktop())
        return FALSE;
    // Only a real window handle needs checking; null is HWND_TOP. It must share the parent,
    // because restack searches among the siblings alone.
    if (insertAfter && insertAfter != HWND_BOTTOM && insertAfter != HWND_TOPMOST &&
        insertAfter != HWND_NOTOPMOST && !(flags & SWP_NOZORDER)) {
        auto after = use(insertAfter, "SetWindowPos");
        if (!after)
            return FALSE;
        if (after->parent != w->parent) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
    }
    moveWindow(*w, insertAfter, x, y, std::max(cx, 0), std::max(cy, 0), flags);
    if (!(flags & SWP_NOACTIVATE) && !w->isChild() && w->alive && reallyVisible(*w))
        activate(thisThread(), w.get());
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    // SWP_NOZORDER makes the null insertAfter irrelevant, so the window keeps its place in the
    // order.
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
    auto w = use(hwnd, "GetWindowRect");
    if (!w || !rect)
        return FALSE;
    POINT o = windowOrigin(*w);
    *rect = RECT{o.x, o.y, o.x + width(w->rect), o.y + height(w->rect)};
    return TRUE;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy) {
    if (!rect)
        return FALSE;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
    auto w = use(hwnd, "GetClientRect");
    if (!w || !rect)
        return FALSE;
    SIZE s = clientSize(*w);
    *rect = RECT{0, 0, s.cx, s.cy};
    return TRUE;
}

// The reverse of clientSize: for a thick frame with caption, (0, 0, 384, 261) grows to (-8, -31,
// 392, 269), which is 400 by 300. A menu adds 20 on top.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (!rect)
        return FALSE;
    RECT in = frameInsets(style, exStyle);
    rect->left -= in.left;
    rect->top -= in.top + (menu ? 20 : 0);
    rect->right += in.right;
    rect->bottom += in.bottom;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    POINT a, b;
    if (!screenOrigin(from, "MapWindowPoints", a) || !screenOrigin(to, "MapWindowPoints", b))
        return 0;
    LONG dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // Two windows with the same origin give a result of 0, just as a failure does; the cleared
    // error code lets the caller tell them apart.
    SetLastError(ERROR_SUCCESS);
    return MAKELONG(dx, dy);
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
    return shiftPoint(hwnd, point, -1, "ScreenToClient");
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
    return shiftPoint(hwnd, point, 1, "ClientToScreen");
}

HWND WindowFromPoint(POINT point) {
    auto w = windowAt(point);
    return w ? w->hwnd() : nullptr;
}

BOOL InvalidateRect(HWND hwnd, const RECT*, BOOL erase) {
    auto w = own(hwnd, "InvalidateRect");
    if (!w)
        return FALSE;
    // Invalidity is one flag for the whole window, so the rectangle is ignored and children are
    // left alone.
    invalidate(*w, erase != FALSE, false);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT*) {
    auto w = own(hwnd, "ValidateRect");
    if (!w)
        return FALSE;
    w->invalid = w->erase = false;
    return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
    auto w = own(hwnd, "UpdateWindow");
    if (!w)
        return FALSE;
    // The invalid flag is not cleared here; that is left to the paint handler, through BeginPaint
    // or ValidateRect.
    if (w->invalid && reallyVisible(*w))
        send(*w, WM_PAINT);
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT*, void*, UINT flags) {
    auto w = own(hwnd, "RedrawWindow");
    if (!w)
        return FALSE;
    bool children = (flags & RDW_ALLCHILDREN) != 0;
    // The steps run in this order, so validating overrides invalidating when both are asked for,
    // and an immediate paint sees the final state.
    if (flags & RDW_INVALIDATE)
        invalidate(*w, (flags & RDW_ERASE) != 0, children);
    if (flags & RDW_VALIDATE)
        w->invalid = w->erase = false;
    if (flags & RDW_UPDATENOW)
        UpdateWindow(hwnd);
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
    auto w = use(hwnd, "GetUpdateRect");
    if (!w)
        return FALSE;
    if (rect) {
        SIZE s = clientSize(*w);
        *rect = w->invalid ? RECT{0, 0, s.cx, s.cy} : RECT{};
    }
    return w->invalid;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
    auto w = own(hwnd, "BeginPaint");
    if (!w || !paint)
        return nullptr;
    *paint = PAINTSTRUCT{};
    SIZE s = clientSize(*w);
    paint->rcPaint = RECT{0, 0, s.cx, s.cy};
    paint->hdc = QvWin32::Gdi::windowDc(hwnd, "BeginPaint");
    // The flags are cleared before WM_ERASEBKGND is sent, so an invalidation made by that handler
    // is not lost. fErase is set when the handler returns 0, telling the painter that the
    // background is still to be drawn.
    bool erase = w->erase;
    w->invalid = w->erase = false;
    if (erase)
        paint->fErase = send(*w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc)) == 0;
    return paint->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
    // The device context is released before the window is checked, so it is given back even if the
    // window can no longer be used.
    if (paint && paint->hdc)
        ReleaseDC(hwnd, paint->hdc);
    return own(hwnd, "EndPaint") != nullptr;
}

} // extern "C"
