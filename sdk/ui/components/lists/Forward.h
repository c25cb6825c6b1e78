// Forward declarations of the list widgets and their models.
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
} // namespace Qvist::XUL
