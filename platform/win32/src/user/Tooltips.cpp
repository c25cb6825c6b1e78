// The tooltip control ("tooltips_class32"), which keeps the tools added to it; the test control
// reads them per tool window.
#include "user/WindowManager.h"

#include "commctrl.h"

#include <algorithm>

namespace QvWin32::User {

LRESULT CALLBACK tooltipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto w = own(hwnd, "tooltips_class32");
    if (!w)
        return 0;
    // The cast is made for every message, but the pointer is followed only in the two cases where
    // lParam is a tool.
    auto* info = reinterpret_cast<const TTTOOLINFOW*>(lParam);
    switch (message) {
    case TTM_ADDTOOLW:
        // A smaller structure is refused, since the fields read below might lie beyond its end.
        if (!info || info->cbSize < sizeof(TTTOOLINFOW))
            return FALSE;
        // Tools are not checked for duplicates: adding one twice gives two records, and
        // TTM_DELTOOLW removes both, as it drops every record with that window and id.
        w->tools.push_back(QvPlatform::Windows::ToolRecord{info->hwnd, info->uId, info->uFlags, info->rect,
                                                           info->lpszText ? info->lpszText : L""});
        return TRUE;
    case TTM_DELTOOLW:
        if (info && info->cbSize >= sizeof(TTTOOLINFOW))
            w->tools.erase(
                std::remove_if(w->tools.begin(), w->tools.end(),
                               [&](const auto& t) { return t.tool == info->hwnd && t.id == info->uId; }),
                w->tools.end());
        return 0;
    case TTM_GETTOOLCOUNT:
        return static_cast<LRESULT>(w->tools.size());
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

} // namespace QvWin32::User

using namespace QvWin32::User;

namespace QvPlatform::Windows {

// Finds the tooltip controls that have at least one tool for this window, and returns each with
// all its tools, also those of other windows. The lists are copied under the lock.
std::vector<std::pair<HWND, std::vector<ToolRecord>>> tooltipsOf(HWND tool) {
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    std::vector<std::shared_ptr<Window>> found;
    for (auto& [handle, w] : m.windows)
        if (w->cls->proc == tooltipProc && std::any_of(w->tools.begin(), w->tools.end(),
                                                       [&](const ToolRecord& t) { return t.tool == tool; }))
            found.push_back(w);
    // Handles are issued in rising order, so this lists the controls from oldest to newest,
    // whatever order the table has.
    std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a->handle < b->handle; });
    std::vector<std::pair<HWND, std::vector<ToolRecord>>> out;
    for (auto& w : found)
        out.emplace_back(w->hwnd(), w->tools);
    return out;
}

} // namespace QvPlatform::Windows
