// Forward declarations of the list widgets, popup menus and their models.
#pragma once

namespace Qvist::XUL {
class ListItem;
class DefaultListItem;
class ListData;
class ListDataV2;
class DefaultListData;
class ListDataEventArg;
class ListBox;
class ListBoxV2;
class ListBoxEventArg;
class ComboBox;
class ListViewItem;
class DefaultListViewItem;
class ListViewData;
class DefaultListViewData;
class ListView;
class MultiSelectListData;
class DefaultMultiSelectListData;
class MultiListDataEventArg;
class MultiSelectionListBox;
class MultiSelectionListBoxEventArg;
class RichList;
class RichListItemRenderAttrib;
class PopupMenuItem;
class PopupMenuV3Item;
class DefaultPopupMenuItem;
class DefaultPopupMenuV3Item;
class PopupMenuData;
class PopupMenuV3Data;
class DefaultPopupMenuData;
class DefaultPopupMenuV3Data;
class PopupMenu;
class PopupMenuV2;
class PopupMenuV3;
class PopupMenuDataEventArgV2;
class PopupMenuV3EventArg;
} // namespace Qvist::XUL
