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
struct Dimension;
struct Margins;
struct Position;
class DateTime;
class Font;
class ListItem;
class ListViewItem;
class Toolkit;
class Visible;
} // namespace Qvist::XUL
