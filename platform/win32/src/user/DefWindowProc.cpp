// The default handling of messages that window procedures pass on.
#include "user/Caption.h"
#include "user/WindowManager.h"

#include "gdi/GdiObjects.h"

#include "wingdi.h"

using namespace QvWin32::User;

extern "C" {

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto w = own(hwnd, "DefWindowProcW");
    if (!w)
        return 0;
    switch (message) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // A title may be an ordinal stored in the pointer itself; reading that as a string would
        // dereference a small number. A window whose procedure does not pass `WM_NCCREATE` on does
        // not get its title here.
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
            w->text = cs->lpszName;
        return TRUE;
    }
    case WM_SETTEXT:
        w->text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
        return TRUE;
    case WM_GETTEXT:
        return copyWindowText(w->text, reinterpret_cast<LPWSTR>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of `wParam` belong to the system and are masked off before comparing:
        // 0xF063 becomes 0xF060, `SC_CLOSE`.
        if (!systemCommandAllowed(*w, static_cast<UINT>(wParam & 0xFFF0)))
            return 0;
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            // Goes through the window's own procedure, which can refuse or ask first; the window
            // is destroyed only if `WM_CLOSE` comes back to this function.
            send(*w, WM_CLOSE);
            break;
        case SC_MINIMIZE:
            ShowWindow(hwnd, SW_MINIMIZE);
            break;
        case SC_MAXIMIZE:
            ShowWindow(hwnd, SW_MAXIMIZE);
            break;
        case SC_RESTORE:
            ShowWindow(hwnd, SW_RESTORE);
            break;
        }
        return 0;
    case WM_RBUTTONUP: {
        // The mouse message carries client coordinates as signed words, while `WM_CONTEXTMENU`
        // takes screen coordinates, hence the conversion.
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(hwnd, &p);
        send(*w, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(p.x, p.y));
        return 0;
    }
    case WM_CONTEXTMENU:
        // Climbs from parent to parent until a procedure handles it. `wParam` stays the same on
        // the way, so the handler still learns which window was clicked.
        if (w->isChild())
            return send(*w->parent, WM_CONTEXTMENU, wParam, lParam);
        return 0;
    case WM_SETCURSOR:
        // The parent is asked first and can override the cursor of the child's class by returning
        // non-zero.
        if (w->isChild() && send(*w->parent, WM_SETCURSOR, wParam, lParam))
            return TRUE;
        if (LOWORD(lParam) == HTCLIENT && w->cls->cursor) {
            SetCursor(w->cls->cursor);
            return TRUE;
        }
        return FALSE;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !(w->style & WS_MINIMIZE))
            SetFocus(hwnd);
        return 0;
    case WM_WINDOWPOSCHANGED: {
        auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        // `WM_SIZE` and `WM_MOVE` are sent from here, so a procedure that keeps
        // `WM_WINDOWPOSCHANGED` to itself gets neither from this change.
        if (!(pos->flags & SWP_NOSIZE)) {
            SIZE s = clientSize(*w);
            WPARAM kind = (w->style & WS_MINIMIZE)   ? SIZE_MINIMIZED
                          : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                                     : SIZE_RESTORED;
            send(*w, WM_SIZE, kind, MAKELPARAM(s.cx, s.cy));
        }
        if (!(pos->flags & SWP_NOMOVE)) {
            POINT at = clientOrigin(*w);
            if (w->isChild()) {
                // A child's position is given relative to its parent's client area: a client
                // origin at (130, 80) in a parent at (100, 50) is reported as (30, 30).
                POINT p = clientOrigin(*w->parent);
                at = POINT{at.x - p.x, at.y - p.y};
            }
            send(*w, WM_MOVE, 0, MAKELPARAM(at.x, at.y));
        }
        return 0;
    }
    case WM_NCPAINT: {
        // The frame is the picture's background; a caption bar is drawn on it.
        const RECT bar = captionBar(w->style, w->exStyle,
                                    SIZE{w->rect.right - w->rect.left, w->rect.bottom - w->rect.top});
        // A window without a caption has an empty bar and needs no device context.
        if (bar.right > bar.left) {
            HDC dc = QvWin32::Gdi::windowDc(hwnd, "WM_NCPAINT", true);
            drawCaption(dc, bar, w->text);
            ReleaseDC(hwnd, dc);
        }
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // The empty pair marks the area as painted; without it the window would go on being asked
        // to paint.
        BeginPaint(hwnd, &paint);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_ERASEBKGND: {
        // FALSE tells the caller that the background has not been erased.
        if (!w->cls->background)
            return FALSE;
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, w->cls->background);
        return TRUE;
    }
    case WM_QUERYENDSESSION:
        return TRUE;
    default:
        return 0;
    }
}

} // extern "C"
