// Adding a list entry's picture to an image list, as the combo box and list view peers do.
#pragma once
#include "ui/components/lists/ListItem.h"

#include "commctrl.h"
#include "windows.h"

namespace Qvist::XUL {

// Decodes the entry's picture and adds it to `list` (a bitmap made for `window`; with the entry's
// mask colour transparent when it has one). The index the list gave, or -1 (no picture, or one
// that cannot be decoded or added).
int addPictureOf(HIMAGELIST list, const ListItem& entry, HWND window);

} // namespace Qvist::XUL
