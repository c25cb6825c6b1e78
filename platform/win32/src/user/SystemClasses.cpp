// The control classes the system provides and their registration: "SCROLLBAR" with its scroll
// information and the tab control "SysTabControl32" here, "STATIC" in Static.cpp and "BUTTON" in
// Button.cpp. Also ScrollWindowEx and the user's scroll-bar actions.
#include "user/ControlPaint.h"
#include "user/WindowManager.h"

#include "commctrl.h"

#include "qvplatform/Text.h"

#include "wingdi.h"

#include <algorithm>

namespace QvWin32::User {

namespace {

// The tab control: a strip of tabs, each as wide as its text and 12 pixels more, over a frame.
constexpr int kTabHeight = 21;

LRESULT tabControlMessage(Window& w, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case TCM_INSERTITEMW: {
        auto* item = reinterpret_cast<const TCITEMW*>(lParam);
        size_t at = std::min(static_cast<size_t>(wParam), w.tabs.size());
        w.tabs.insert(w.tabs.begin() + static_cast<long>(at),
                      item && (item->mask & TCIF_TEXT) && item->pszText ? item->pszText : L"");
        if (w.selectedTab < 0)
            w.selectedTab = 0;
        else if (static_cast<int>(at) <= w.selectedTab)
            ++w.selectedTab;
        invalidate(w, true, false);
        return static_cast<LRESULT>(at);
    }
    case TCM_GETITEMCOUNT:
        return static_cast<LRESULT>(w.tabs.size());
    case TCM_GETCURSEL:
        return w.selectedTab;
    case TCM_SETCURSEL: {
        int previous = w.selectedTab;
        if (wParam >= w.tabs.size())
            return -1;
        w.selectedTab = static_cast<int>(wParam);
        invalidate(w, true, false);
        return previous;
    }
    default:
        return 0;
    }
}

LRESULT CALLBACK tabControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto w = own(hwnd, "SysTabControl32");
    LRESULT result = 0;
    if (!w)
        return 0;
    if (message >= TCM_FIRST && message < TCM_FIRST + 0x100)
        return tabControlMessage(*w, message, wParam, lParam);
    if (fontMessage(*w, message, wParam, lParam, result))
        return result;
    if (message == WM_ERASEBKGND)
        return TRUE;
    if (message != WM_PAINT)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    return paintControl(hwnd, *w, WM_CTLCOLORSTATIC, [&](HDC hdc, RECT client) {
        HBRUSH shadow = GetSysColorBrush(COLOR_BTNSHADOW);
        outline(hdc, RECT{client.left, client.top + kTabHeight, client.right, client.bottom}, shadow);
        HGDIOBJ old = w->font ? SelectObject(hdc, w->font) : nullptr;
        int x = client.left + 2;
        for (size_t i = 0; i < w->tabs.size(); ++i) {
            const std::wstring& text = w->tabs[i];
            SIZE extent{};
            GetTextExtentPoint32W(hdc, text.c_str(), static_cast<int>(text.size()), &extent);
            bool selected = static_cast<int>(i) == w->selectedTab;
            RECT tab{x, client.top + (selected ? 0 : 2), x + extent.cx + 12, client.top + kTabHeight + 1};
            outline(hdc, tab, shadow);
            RECT label{tab.left + 6, tab.top + 3, tab.right, tab.bottom};
            DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &label,
                      DT_LEFT | DT_TOP | DT_SINGLELINE);
            x = tab.right;
        }
        if (old)
            SelectObject(hdc, old);
    });
}

LRESULT CALLBACK scrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto w = own(hwnd, "SCROLLBAR");
    if (!w)
        return 0;
    if (message == WM_ERASEBKGND)
        return TRUE;
    if (message == WM_PAINT)
        return paintControl(hwnd, *w, WM_CTLCOLORSCROLLBAR, [&](HDC hdc, RECT client) {
            const Window::ScrollBar& bar = w->scroll[SB_CTL];
            bool vertical = (w->style & SBS_VERT) != 0;
            int length = vertical ? client.bottom : client.right;
            int range = std::max(bar.max - bar.min + 1, 1);
            int thumb = std::max(static_cast<int>(length * static_cast<long long>(bar.page) / range), 8);
            int at = static_cast<int>((length - thumb) * static_cast<long long>(bar.pos - bar.min) /
                                      std::max(range - static_cast<int>(bar.page), 1));
            RECT r = vertical ? RECT{client.left, at, client.right, at + thumb}
                              : RECT{at, client.top, at + thumb, client.bottom};
            outline(hdc, client, GetSysColorBrush(COLOR_BTNSHADOW));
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
    int last = bar.max - std::max(static_cast<int>(bar.page) - 1, 0);
    bar.pos = std::clamp(bar.pos, bar.min, std::max(last, bar.min));
}

Window::ScrollBar* scrollOf(Window& w, int bar) {
    if (bar < SB_HORZ || bar > SB_CTL)
        return nullptr;
    if ((bar == SB_CTL) != (w.cls->proc == scrollBarProc))
        return nullptr;
    return &w.scroll[bar];
}

} // namespace

std::shared_ptr<WindowClass> makeSystemClass(Manager& m, const wchar_t* name, WNDPROC proc) {
    auto cls = std::make_shared<WindowClass>();
    cls->name = name;
    cls->atom = m.nextAtom++;
    cls->style = CS_GLOBALCLASS | CS_DBLCLKS;
    cls->proc = proc;
    cls->cursor = LoadCursorW(nullptr, IDC_ARROW);
    return cls;
}

void addSystemClasses(Manager& m) {
    const std::pair<const wchar_t*, WNDPROC> classes[] = {
        {L"STATIC", staticProc},
        {L"BUTTON", buttonProc},
        {L"SCROLLBAR", scrollBarProc},
        {L"#32770", dialogProc},
        {L"SysTabControl32", tabControlProc},
    };
    for (auto& [name, proc] : classes) {
        auto cls = makeSystemClass(m, name, proc);
        if (proc == dialogProc)
            cls->windowExtra = DLGWINDOWEXTRA;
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
    if (request == SB_THUMBTRACK || request == SB_THUMBPOSITION)
        w->scroll[SB_CTL].track = thumb;
    else
        thumb = w->scroll[SB_CTL].pos;
    UINT message = (w->style & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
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
        bar->max = std::max(info->nMax, info->nMin);
    }
    if (info->fMask & SIF_PAGE)
        bar->page = info->nPage;
    if (info->fMask & SIF_POS)
        bar->pos = info->nPos;
    clampScroll(*bar);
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

int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT*, const RECT*, HRGN, LPRECT updateRect, UINT flags) {
    auto w = own(hwnd, "ScrollWindowEx");
    if (!w)
        return 0;
    if (flags & SW_SCROLLCHILDREN) {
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

BOOL InvalidateRgn(HWND hwnd, HRGN, BOOL erase) {
    return InvalidateRect(hwnd, nullptr, erase);
}

} // extern "C"
