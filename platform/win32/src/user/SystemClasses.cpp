// The control classes the system provides and their registration: "SCROLLBAR" with its scroll
// information here, "STATIC" in Static.cpp and "BUTTON" in Button.cpp. Also ScrollWindowEx and the user's
// scroll-bar actions.
#include "user/ControlPaint.h"
#include "user/WindowManager.h"

#include "qvplatform/Text.h"

#include "wingdi.h"

#include <algorithm>

namespace QvWin32::User {

namespace {

LRESULT CALLBACK scrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto w = own(hwnd, "SCROLLBAR");
    if (!w)
        return 0;
    // Claims the background as erased, which leaves all drawing to WM_PAINT.
    if (message == WM_ERASEBKGND)
        return TRUE;
    if (message == WM_PAINT)
        return paintControl(hwnd, *w, WM_CTLCOLORSCROLLBAR, [&](HDC hdc, RECT client) {
            const Window::ScrollBar& bar = w->scroll[SB_CTL];
            bool vertical = (w->style & SBS_VERT) != 0;
            int length = vertical ? client.bottom : client.right;
            int range = std::max(bar.max - bar.min + 1, 1);
            // The thumb takes the page's share of the length, but at least 8 pixels. With 0 .. 99,
            // page 10 and length 200 it is 200 * 10 / 100 = 20. The 64-bit product keeps large
            // ranges from overflowing.
            int thumb = std::max(static_cast<int>(length * static_cast<long long>(bar.page) / range), 8);
            // Spreads the positions over the free track: position 45 in that example gives 180 *
            // 45 / 90 = 90, and the last position, 90, gives 180, where the thumb touches the end.
            // The lower limit of 1 avoids a division by zero when the page fills the range.
            int at = static_cast<int>((length - thumb) * static_cast<long long>(bar.pos - bar.min) /
                                      std::max(range - static_cast<int>(bar.page), 1));
            RECT r = vertical ? RECT{client.left, at, client.right, at + thumb}
                              : RECT{at, client.top, at + thumb, client.bottom};
            outline(hdc, client, GetSysColorBrush(COLOR_BTNSHADOW));
            // A disabled bar shows only its outline, without a thumb.
            if (IsWindowEnabled(hwnd))
                FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
        });
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Keeps the position within min .. max - page + 1 (and the page within the range).
void clampScroll(Window::ScrollBar& bar) {
    int range = bar.max - bar.min + 1;
    if (range < 1)
        range = 1;
    if (bar.page > static_cast<UINT>(range))
        bar.page = static_cast<UINT>(range);
    // The page is limited first because the last position depends on it: 0 .. 99 with page 10 ends
    // at 90. A page of 0 counts like 1, so the last position is then max itself.
    int last = bar.max - std::max(static_cast<int>(bar.page) - 1, 0);
    // std::clamp requires an upper bound that is not below the lower one, which the inner max
    // ensures.
    bar.pos = std::clamp(bar.pos, bar.min, std::max(last, bar.min));
}

Window::ScrollBar* scrollOf(Window& w, int bar) {
    if (bar < SB_HORZ || bar > SB_CTL)
        return nullptr;
    // SB_CTL is valid only for a window of the scroll-bar class, and SB_HORZ and SB_VERT only for
    // other windows. The pointer returned points into the window, so the caller must hold on to
    // the window while using it.
    if ((bar == SB_CTL) != (w.cls->proc == scrollBarProc))
        return nullptr;
    return &w.scroll[bar];
}

} // namespace

std::shared_ptr<WindowClass> makeSystemClass(Manager& m, const wchar_t* name, WNDPROC proc) {
    auto cls = std::make_shared<WindowClass>();
    cls->name = name;
    cls->atom = m.nextAtom++;
    // CS_DBLCLKS is what lets these controls see double clicks; resolveInput turns them into plain
    // presses for classes without it.
    cls->style = CS_GLOBALCLASS | CS_DBLCLKS;
    cls->proc = proc;
    cls->cursor = LoadCursorW(nullptr, IDC_ARROW);
    return cls;
}

void addSystemClasses(Manager& m) {
    const std::pair<const wchar_t*, WNDPROC> classes[] = {
        {L"STATIC", staticProc},       {L"BUTTON", buttonProc}, {L"LISTBOX", listBoxProc},
        {L"SCROLLBAR", scrollBarProc}, {L"#32770", dialogProc},
    };
    for (auto& [name, proc] : classes) {
        auto cls = makeSystemClass(m, name, proc);
        // Dialogs keep their own data in the window's extra bytes, so only this class reserves
        // them.
        if (proc == dialogProc)
            cls->windowExtra = DLGWINDOWEXTRA;
        // The key is the case-folded name, so a look-up has to fold its name the same way; the
        // class itself keeps the spelling above.
        m.classes.emplace(QvPlatform::foldCase(std::wstring(name)), cls);
    }
}

} // namespace QvWin32::User

using namespace QvWin32::User;

namespace QvPlatform::Windows {

void scrollBar(HWND bar, int request, int thumb) {
    auto w = own(bar, "scrollBar");
    if (!w || !w->isChild())
        return;
    // Only the two thumb requests bring a position; the others send the current one. The bar's pos
    // stays as it is here, and the parent moves it through SetScrollInfo.
    if (request == SB_THUMBTRACK || request == SB_THUMBPOSITION)
        w->scroll[SB_CTL].track = thumb;
    else
        thumb = w->scroll[SB_CTL].pos;
    UINT message = (w->style & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    // The message carries just 16 bits of the position: 70000 arrives as 4464. The full value is
    // in track, which GetScrollInfo returns for SIF_TRACKPOS.
    PostMessageW(w->parent->hwnd(), message, MAKEWPARAM(request, thumb & 0xFFFF),
                 reinterpret_cast<LPARAM>(bar));
}

} // namespace QvPlatform::Windows

extern "C" {

int SetScrollInfo(HWND hwnd, int which, LPCSCROLLINFO info, BOOL redraw) {
    auto w = own(hwnd, "SetScrollInfo");
    Window::ScrollBar* bar = w ? scrollOf(*w, which) : nullptr;
    if (!bar || !info)
        return 0;
    if (info->fMask & SIF_RANGE) {
        bar->min = info->nMin;
        // A maximum below the minimum becomes a range of one position.
        bar->max = std::max(info->nMax, info->nMin);
    }
    if (info->fMask & SIF_PAGE)
        bar->page = info->nPage;
    if (info->fMask & SIF_POS)
        bar->pos = info->nPos;
    // Clamping waits until range, page and position are all stored, so a position is judged by the
    // new range. With 0 .. 99 and page 10, a position of 95 is stored and returned as 90.
    clampScroll(*bar);
    // Ends any thumb position left from tracking, so SIF_TRACKPOS agrees with the position again.
    bar->track = bar->pos;
    if (redraw)
        invalidate(*w, true, false);
    return bar->pos;
}

BOOL GetScrollInfo(HWND hwnd, int which, LPSCROLLINFO info) {
    auto w = own(hwnd, "GetScrollInfo");
    Window::ScrollBar* bar = w ? scrollOf(*w, which) : nullptr;
    if (!bar || !info)
        return FALSE;
    // Only the fields named in the mask are written; the rest of the caller's structure stays
    // untouched.
    if (info->fMask & SIF_RANGE) {
        info->nMin = bar->min;
        info->nMax = bar->max;
    }
    if (info->fMask & SIF_PAGE)
        info->nPage = bar->page;
    if (info->fMask & SIF_POS)
        info->nPos = bar->pos;
    if (info->fMask & SIF_TRACKPOS)
        info->nTrackPos = bar->track;
    return TRUE;
}

// Copies no pixels: children move by the offset, and the content has to be repainted by the
// window. The scroll and clip rectangles and the region are ignored, and the update rectangle is
// the whole client area.
int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT*, const RECT*, HRGN, LPRECT updateRect, UINT flags) {
    auto w = own(hwnd, "ScrollWindowEx");
    if (!w)
        return 0;
    if (flags & SW_SCROLLCHILDREN) {
        // Moving a child can run window code that changes the child list, so the loop walks a copy
        // and skips children that have died meanwhile.
        auto children = w->children;
        for (auto& c : children)
            if (c->alive)
                moveWindow(*c, nullptr, c->rect.left + dx, c->rect.top + dy, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (updateRect)
        GetClientRect(hwnd, updateRect);
    if (flags & SW_INVALIDATE)
        invalidate(*w, (flags & SW_ERASE) != 0, false);
    return SIMPLEREGION;
}

// The region is ignored and the whole client area becomes invalid, so a window may repaint more
// than it asked for.
BOOL InvalidateRgn(HWND hwnd, HRGN, BOOL erase) {
    return InvalidateRect(hwnd, nullptr, erase);
}

} // extern "C"
