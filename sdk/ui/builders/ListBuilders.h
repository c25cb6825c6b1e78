// The element builders of the lists and menus. Each reads its item elements itself into a data
// model and makes the widget over it; items are never widgets.
#pragma once
#include "ui/builders/ContainerBuilders.h"

namespace Qvist::XUL {

// A combo box of its "menuitem" children, ids from their "value".
SmartPtr<Visible> buildMenuList(ElementLoader loader, Element node);
// A list box of its "listitem" children.
SmartPtr<Visible> buildListBox(ElementLoader loader, Element node);
// A rich list of its "richlistitem" children.
SmartPtr<Visible> buildRichList(ElementLoader loader, Element node);
// A list view with the columns of "listhead" and the rows of "rows". A row takes its id from its
// first cell with "id", its picture from its first cell with "icon", and one column text, the
// "label", from every cell.
SmartPtr<Visible> buildListView(ElementLoader loader, Element node);
// A popup menu of its "menuitem" children as (value, label) pairs.
SmartPtr<Visible> buildMenuPopup(ElementLoader loader, Element node);

} // namespace Qvist::XUL
