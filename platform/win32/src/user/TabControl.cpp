// The tab control "SysTabControl32": a strip of tabs, each as wide as its text and 12 pixels
// more, over a frame. It keeps the tab texts and the selected tab.
#include "user/CommonControls.h"

#include "commctrl.h"

#include <algorithm>

namespace QvWin32::User {

namespace {

constexpr int kTabHeight = 21;

LRESULT tabControlMessage(Window& w, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case TCM_INSERTITEMW: {
        auto* item = reinterpret_cast<const TCITEMW*>(lParam);
        // A position beyond the end appends the tab, and the position actually used is returned.
        size_t at = std::min(static_cast<size_t>(wParam), w.tabs.size());
        w.tabs.insert(w.tabs.begin() + static_cast<long>(at),
                      item && (item->mask & TCIF_TEXT) && item->pszText ? item->pszText : L"");
        // The first tab becomes the selected one. Later the index moves along so that the same tab
        // stays selected: with tab 1 selected, inserting at 0 or 1 makes it 2, inserting at 2
        // leaves it at 1.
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
        // An index out of range changes nothing and returns -1; otherwise the answer is the index
        // selected before.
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

void paintTabs(HDC hdc, Window& w, RECT client) {
    HBRUSH shadow = GetSysColorBrush(COLOR_BTNSHADOW);
    outline(hdc, RECT{client.left, client.top + kTabHeight, client.right, client.bottom}, shadow);
    // The font is selected ahead of the loop because the tab widths are measured with it.
    SelectedFont font(hdc, w);
    int x = client.left + 2;
    for (size_t i = 0; i < w.tabs.size(); ++i) {
        const std::wstring& text = w.tabs[i];
        SIZE extent{};
        GetTextExtentPoint32W(hdc, text.c_str(), static_cast<int>(text.size()), &extent);
        bool selected = static_cast<int>(i) == w.selectedTab;
        // The selected tab stands 2 pixels higher than the others, and each tab reaches one pixel
        // into the frame to meet its top line. A text 40 wide starting at x = 2 gives a tab from 2
        // to 54, with the label at 8.
        RECT tab{x, client.top + (selected ? 0 : 2), x + extent.cx + 12, client.top + kTabHeight + 1};
        outline(hdc, tab, shadow);
        RECT label{tab.left + 6, tab.top + 3, tab.right, tab.bottom};
        DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &label, DT_LEFT | DT_TOP | DT_SINGLELINE);
        x = tab.right;
    }
}

} // namespace

LRESULT CALLBACK tabControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto w = own(hwnd, "SysTabControl32");
    LRESULT result = 0;
    if (!w)
        return 0;
    // The whole range of tab messages ends in tabControlMessage, so one it does not handle returns
    // 0 and does not reach DefWindowProcW.
    if (message >= TCM_FIRST && message < TCM_FIRST + 0x100)
        return tabControlMessage(*w, message, wParam, lParam);
    if (fontMessage(*w, message, wParam, lParam, result))
        return result;
    // The erase step is reported as done; painting happens in one go under WM_PAINT.
    if (message == WM_ERASEBKGND)
        return TRUE;
    if (message == WM_PAINT)
        return paintControl(hwnd, *w, WM_CTLCOLORSTATIC,
                            [&](HDC hdc, RECT client) { paintTabs(hdc, *w, client); });
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace QvWin32::User
