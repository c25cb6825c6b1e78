// The window menu: each window's own copy made by GetSystemMenu, the states EnableMenuItem gives
// its items, and the check that a greyed command is not carried out.
#include "user/WindowManager.h"

#include "winbase.h"

#include <algorithm>

using namespace QvWin32::User;

namespace {

// The order matters: it is the item order that MF_BYPOSITION counts in, so position 5 is SC_CLOSE.
constexpr UINT kItems[] = {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE};
constexpr UINT kStateMask = MF_GRAYED | MF_DISABLED;

// The window whose copy `menu` is, or null.
std::shared_ptr<Window> ownerOfMenu(HMENU menu) {
    uintptr_t window = 0;
    {
        Manager& m = Manager::get();
        std::lock_guard<std::mutex> hold(m.lock);
        auto it = m.systemMenus.find(reinterpret_cast<uintptr_t>(menu));
        if (it == m.systemMenus.end())
            return nullptr;
        window = it->second;
    }
    // The lock has been released by now because find takes the same mutex, which is not recursive.
    auto w = find(reinterpret_cast<HWND>(window));
    // The window must still hold this very menu; a handle from a dropped copy finds no owner.
    return w && w->systemMenu == menu ? w : nullptr;
}

// Removes the handle from the table and the states from the window together. With the states gone,
// systemCommandAllowed permits every command again.
void dropCopy(Window& w) {
    if (!w.systemMenu)
        return;
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    m.systemMenus.erase(reinterpret_cast<uintptr_t>(w.systemMenu));
    w.systemMenu = nullptr;
    w.systemMenuItems.clear();
}

} // namespace

namespace QvWin32::User {

bool systemCommandAllowed(const Window& w, UINT command) {
    for (auto& [item, state] : w.systemMenuItems)
        if (item == command)
            return (state & kStateMask) == 0;
    // A window without a copy, or a command the menu does not list, has no state that could forbid
    // it.
    return true;
}

} // namespace QvWin32::User

namespace QvPlatform::Windows {

// Returns -1 for an unknown window, one without WS_SYSMENU or a command outside the menu. A window
// that never asked for its copy reports MF_ENABLED.
int systemMenuItemState(HWND hwnd, UINT command) {
    auto w = find(hwnd);
    if (!w || !(w->style & WS_SYSMENU) ||
        std::find(std::begin(kItems), std::end(kItems), command) == std::end(kItems))
        return -1;
    for (auto& [item, state] : w->systemMenuItems)
        if (item == command)
            return static_cast<int>(state);
    return MF_ENABLED;
}

} // namespace QvPlatform::Windows

extern "C" {

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
    auto w = own(hwnd, "GetSystemMenu");
    if (!w || w->isDesktop())
        return nullptr;
    if (revert) {
        dropCopy(*w);
        return nullptr;
    }
    // The copy is made on the first request, and later calls return the same handle.
    if (!w->systemMenu) {
        Manager& m = Manager::get();
        std::lock_guard<std::mutex> hold(m.lock);
        uintptr_t handle = m.issueHandle();
        m.systemMenus[handle] = w->handle;
        w->systemMenu = reinterpret_cast<HMENU>(handle);
        for (UINT item : kItems)
            w->systemMenuItems.emplace_back(item, MF_ENABLED);
    }
    return w->systemMenu;
}

// Returns the item's previous state, or -1 when menu or item is unknown. Greying position 5 with
// MF_BYPOSITION | MF_GRAYED gives 0 the first time and MF_GRAYED the next.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
    auto w = ownerOfMenu(menu);
    if (!w)
        return -1;
    auto& items = w->systemMenuItems;
    auto it = (enable & MF_BYPOSITION) ? (item < items.size() ? items.begin() + item : items.end())
                                       : std::find_if(items.begin(), items.end(),
                                                      [item](auto& entry) { return entry.first == item; });
    if (it == items.end())
        return -1;
    UINT previous = it->second;
    // The mask drops MF_BYPOSITION and other bits, so the stored value is purely the state that
    // later calls return.
    it->second = enable & kStateMask;
    return static_cast<BOOL>(previous);
}

} // extern "C"
