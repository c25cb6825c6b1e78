// A walk over one of a page's element lists, in list order, meeting each node as its class.
// Nodes of another class are passed over. The list may grow during the walk (a getter that
// installs a brush files it), and the walk meets what joined behind it.
#pragma once
#include "core/SmartPtr.h"
#include "dom/INode.h"
#include "pipeline/PageElementCache.h"

namespace Qvist::Stock {

// The node types of the page's element lists that the colour and image subfilters walk.
enum ElementType : unsigned {
    kCanvasType = 3,
    kGlyphsType = 5,
    kImageBrushType = 7,
    kLinearGradientType = 8,
    kRadialGradientType = 9,
    kSolidColourBrushType = 10,
    kVisualBrushType = 11,
    kPathType = 13,
};

template <class T, class F> void forEachElement(PageElementCache& page, unsigned type, F&& visit) {
    for (const SmartPtr<Dom::INode>& node : page.getElementList(type))
        if (auto* element = dynamic_cast<T*>(node.get()))
            visit(*element);
}

} // namespace Qvist::Stock
