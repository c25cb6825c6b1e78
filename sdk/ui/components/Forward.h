// Forward declarations of the toolkit's classes.
#pragma once

namespace Qvist::Dom {
class INode;
}

namespace Qvist::Services {
class BuilderFunctor;
class FreeFuncBuilder;
class GUIElementBuilder;
class XULDocLoader;
} // namespace Qvist::Services

namespace Qvist::XUL {
// The struct and class keywords here match the definitions, because Microsoft's compiler mangles
// the two differently. Code that creates one of these or reads its members needs the full header.
struct Dimension;
struct Margins;
struct Position;
class Container;
class DateTime;
class DragEventArg;
class Font;
class GUI;
class Layout;
class ListItem;
class ListViewItem;
class MouseEventArg;
class PopupMenuData;
class PopupMenuDataEventArg;
class Toolkit;
class Visible;
} // namespace Qvist::XUL
