// Forward declarations of the page model's classes.
#pragma once

namespace Qvist {
class Path;
class Segment;
class PageElementCache;
namespace Dom {
class Attribute;
class INode;
class Node;
class TextNode;
class IntermediateNode;
class IntermediateNodeNonBlocking;
class ScopeNode;
class JobNode;
class DocumentNode;
class FixedPage;
class Canvas;
class Glyphs;
class Brush;
class GradientBrush;
class LinearGradientBrush;
class RadialGradientBrush;
class ImageBrush;
class SolidColourBrush;
class VisualBrush;
class GradientStop;
class PathElement;
class NodeFactory;
} // namespace Dom
} // namespace Qvist
