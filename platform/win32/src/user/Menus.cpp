// Menus: menus and popup menus built item by item, a sub-menu owned by the menu it was appended
// to, and TrackPopupMenu's modal loop, in which the scripted user reads the tracked menu and
// chooses an item by a path of texts or by its number, or dismisses the menu. Menus are in the
// census until destroyed.
#include "user/Menus.h"

#include "gdi/GdiObjects.h"
#include "user/WindowManager.h"

#include "qvplatform/Immortal.h"
#include "qvplatform/Menus.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace QvWin32::User {

namespace {

struct Item {
    UINT flags = 0;
    UINT_PTR id = 0;
    uintptr_t sub = 0;
    std::wstring text;
};

struct Menu {
    bool popup = false;
    std::vector<Item> items; // a sub-menu's item is destroyed with the menu it was appended to
};

struct Tracking {
    uintptr_t menu = 0;
    POINT at{};
    std::optional<UINT_PTR> chosen;
    bool done = false;
};

struct Menus {
    std::mutex lock;
    std::map<uintptr_t, Menu> live;
    uintptr_t next = kFirst;
    std::vector<Tracking*> tracking; // innermost last
    static constexpr uintptr_t kFirst = 0x7200000;
};

Menus& menus() {
    static QvPlatform::Immortal<Menus> state;
    return state.get();
}

std::string handleOf(uintptr_t handle) {
    return QvWin32::Gdi::handleText(reinterpret_cast<const void*>(handle));
}

// The live menu (the lock held); null with a fault for a handle that is not, or no longer, one.
Menu* menuOf(Menus& m, HMENU handle, const char* call) {
    auto it = m.live.find(reinterpret_cast<uintptr_t>(handle));
    if (it != m.live.end())
        return &it->second;
    if (handle)
        fault("stale menu", std::string(call) + " on " + handleOf(reinterpret_cast<uintptr_t>(handle)));
    return nullptr;
}

HMENU create(bool popup) {
    Menus& m = menus();
    std::lock_guard<std::mutex> hold(m.lock);
    uintptr_t handle = m.next;
    m.next += 4;
    m.live[handle].popup = popup;
    return reinterpret_cast<HMENU>(handle);
}

void destroyTree(Menus& m, uintptr_t handle) {
    auto it = m.live.find(handle);
    if (it == m.live.end())
        return;
    std::vector<Item> items = std::move(it->second.items);
    m.live.erase(it);
    for (const Item& item : items)
        if (item.flags & MF_POPUP)
            destroyTree(m, item.sub);
}

std::vector<QvPlatform::Menus::Entry> treeOf(Menus& m, uintptr_t handle) {
    std::vector<QvPlatform::Menus::Entry> out;
    auto it = m.live.find(handle);
    if (it == m.live.end())
        return out;
    for (const Item& item : it->second.items) {
        QvPlatform::Menus::Entry e;
        e.text = item.text;
        e.flags = item.flags;
        e.id = (item.flags & MF_POPUP) ? 0 : item.id;
        if (item.flags & MF_POPUP)
            e.sub = treeOf(m, item.sub);
        out.push_back(std::move(e));
    }
    return out;
}

Tracking* innermost(Menus& m) {
    return m.tracking.empty() ? nullptr : m.tracking.back();
}

} // namespace

std::vector<std::string> menuCensus() {
    Menus& m = menus();
    std::lock_guard<std::mutex> hold(m.lock);
    std::vector<std::string> out;
    for (auto& [handle, menu] : m.live)
        out.push_back(handleOf(handle) + (menu.popup ? " popup menu" : " menu") + ", " +
                      std::to_string(menu.items.size()) + " items");
    return out;
}

void forgetMenus() {
    Menus& m = menus();
    std::lock_guard<std::mutex> hold(m.lock);
    m.live.clear();
}

} // namespace QvWin32::User

using namespace QvWin32::User;

extern "C" HMENU CreatePopupMenu(void) {
    return create(true);
}

extern "C" HMENU CreateMenu(void) {
    return create(false);
}

extern "C" BOOL AppendMenuW(HMENU handle, UINT flags, UINT_PTR idOrMenu, LPCWSTR text) {
    Menus& m = menus();
    std::lock_guard<std::mutex> hold(m.lock);
    Menu* menu = menuOf(m, handle, "AppendMenuW");
    if (!menu)
        return FALSE;
    Item item;
    item.flags = flags;
    item.text = text ? text : L"";
    if (flags & MF_POPUP) {
        Menu* sub = menuOf(m, reinterpret_cast<HMENU>(idOrMenu), "AppendMenuW");
        if (!sub)
            return FALSE;
        item.sub = idOrMenu;
    } else {
        item.id = idOrMenu;
    }
    // `menu` stays valid: the map's nodes do not move.
    menu->items.push_back(std::move(item));
    return TRUE;
}

extern "C" BOOL DestroyMenu(HMENU handle) {
    Menus& m = menus();
    std::lock_guard<std::mutex> hold(m.lock);
    if (!menuOf(m, handle, "DestroyMenu"))
        return FALSE;
    destroyTree(m, reinterpret_cast<uintptr_t>(handle));
    return TRUE;
}

// The chosen item's number with all its bits (0 when dismissed) with TPM_RETURNCMD; otherwise
// the owner hears WM_COMMAND with the number (unless TPM_NONOTIFY) and the result is TRUE when
// an item was chosen.
extern "C" BOOL TrackPopupMenu(HMENU handle, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    Tracking tracking;
    {
        Menus& m = menus();
        std::lock_guard<std::mutex> hold(m.lock);
        if (!menuOf(m, handle, "TrackPopupMenu"))
            return FALSE;
        tracking.menu = reinterpret_cast<uintptr_t>(handle);
        tracking.at = POINT{x, y};
        m.tracking.push_back(&tracking);
    }
    // Without a scripted user nobody is there to choose: the menu is dismissed.
    if (QvPlatform::Windows::hasScriptedUser())
        QvPlatform::Windows::modalLoop("TrackPopupMenu", owner, [&] { return tracking.done; });
    {
        Menus& m = menus();
        std::lock_guard<std::mutex> hold(m.lock);
        m.tracking.pop_back();
    }
    const UINT_PTR chosen = tracking.chosen.value_or(0);
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(chosen);
    if (chosen && !(flags & TPM_NONOTIFY) && owner)
        PostMessageW(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
    return chosen ? TRUE : FALSE;
}

namespace QvPlatform::Menus {

std::vector<Entry> tree(HMENU menu) {
    auto& m = menus();
    std::lock_guard<std::mutex> hold(m.lock);
    return treeOf(m, reinterpret_cast<uintptr_t>(menu));
}

std::vector<Entry> tracked() {
    auto& m = menus();
    std::lock_guard<std::mutex> hold(m.lock);
    Tracking* t = innermost(m);
    return t ? treeOf(m, t->menu) : std::vector<Entry>();
}

POINT trackedAt() {
    auto& m = menus();
    std::lock_guard<std::mutex> hold(m.lock);
    Tracking* t = innermost(m);
    return t ? t->at : POINT{};
}

namespace {

// The enabled command item of number `id` anywhere in `level`.
bool offers(const std::vector<Entry>& level, UINT_PTR id) {
    for (const Entry& e : level) {
        if (e.flags & MF_GRAYED)
            continue;
        if ((e.flags & MF_POPUP) ? offers(e.sub, id) : e.id == id)
            return true;
    }
    return false;
}

} // namespace

bool chooseId(UINT_PTR id) {
    auto& m = menus();
    std::lock_guard<std::mutex> hold(m.lock);
    Tracking* t = innermost(m);
    if (!t || !offers(treeOf(m, t->menu), id))
        return false;
    t->chosen = id;
    t->done = true;
    return true;
}

bool choosePath(const std::vector<std::wstring>& texts) {
    std::vector<Entry> level = tracked();
    for (size_t depth = 0; depth < texts.size(); ++depth) {
        const Entry* hit = nullptr;
        for (const Entry& e : level)
            if (e.text == texts[depth]) {
                hit = &e;
                break;
            }
        if (!hit)
            return false;
        if (hit->flags & MF_GRAYED)
            return false;
        if (depth + 1 == texts.size())
            return !(hit->flags & MF_POPUP) && chooseId(hit->id);
        std::vector<Entry> next = hit->sub;
        level = std::move(next);
    }
    return false;
}

void dismiss() {
    auto& m = menus();
    std::lock_guard<std::mutex> hold(m.lock);
    if (Tracking* t = innermost(m))
        t->done = true;
}

} // namespace QvPlatform::Menus
