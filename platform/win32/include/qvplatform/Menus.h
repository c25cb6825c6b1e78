// Test control of menus: the items of a menu, and the user's part in TrackPopupMenu, called from
// the scripted user while the menu is tracked: read it, choose an item or dismiss it.
#pragma once
#include "winuser.h"

#include <string>
#include <vector>

namespace QvPlatform::Menus {

// An item as it was appended: text, MF_ flags, number (0 for a sub-menu) and sub-menu items.
struct Entry {
    std::wstring text;
    UINT flags = 0;
    UINT_PTR id = 0;
    std::vector<Entry> sub;
};
std::vector<Entry> tree(HMENU menu);
// The menu TrackPopupMenu tracks now (empty when none) and where it was opened.
std::vector<Entry> tracked();
POINT trackedAt();
// Chooses the tracked menu's item of number `id`; false when no menu is tracked or it has no
// enabled item of that number (a greyed item, or one in a greyed sub-menu, cannot be chosen).
bool chooseId(UINT_PTR id);
// Chooses by the items' texts, from the top level down through sub-menus; false when the path
// names no item, a sub-menu or a greyed item.
bool choosePath(const std::vector<std::wstring>& texts);
// Closes the tracked menu without a choice.
void dismiss();

} // namespace QvPlatform::Menus
