#include "colour/SubfilterOpacityFlatten.h"

#include "Trace.h"
#include "colour/ColourValue.h"
#include "colour/ElementWalk.h"

#include "dom/Brush.h"
#include "dom/GradientStop.h"
#include "dom/PageElementAccess.h"

#include <cmath>
#include <optional>
#include <vector>

using namespace Qvist;

namespace {

using namespace Qvist::Stock;

constexpr unsigned kPruneOrder[] = {kCanvasType,           kGlyphsType,         kPathType,
                                    kSolidColourBrushType, kLinearGradientType, kRadialGradientType,
                                    kImageBrushType,       kVisualBrushType};

// The node's opacity, as every kind of element and brush reads it: its "Opacity", 1 when it has
// none; none when that is text that is no number, and the node is then left as it is.
std::optional<float> opacityOf(const Dom::INode& node) {
    try {
        return Dom::PageElementAccess::getOpacity(node);
    } catch (const Dom::AttributeNumberException&) {
        return std::nullopt;
    }
}

// What leaves the page with a transparent node: the node, or for an opacity mask (a brush in
// an "<element>.OpacityMask" property element) the element it masks.
SmartPtr<Dom::INode> prunedWith(const SmartPtr<Dom::INode>& node) {
    if (!dynamic_cast<Dom::IBrush*>(node.get()))
        return node;
    SmartPtr<Dom::INode> holder = node->INode::getParent();
    SmartPtr<Dom::INode> owner = holder ? holder->INode::getParent() : SmartPtr<Dom::INode>();
    if (owner && holder->getName() == owner->getName() + ".OpacityMask")
        return owner;
    return node;
}

// An opacity as a factor of alpha: 0 to 1, NaN as 1.
double opacityFactor(float opacity) {
    if (std::isnan(opacity))
        return 1.0;
    return opacity < 0.0f ? 0.0 : opacity > 1.0f ? 1.0 : opacity;
}

// The colour attribute's alpha scaled by the factor (floored) when it holds a colour.
bool scaleColourAlpha(Dom::INode& node, double factor) {
    std::optional<Colour> c = Stock::colourAttributeOf(node, "Color");
    if (!c)
        return false;
    c->alpha() = static_cast<unsigned char>(std::floor(static_cast<float>(c->alpha() * factor)));
    Dom::PageElementAccess::setColour(node, *c);
    return true;
}

// The opacity of a brush that reports no parent; none for any other brush, and for one whose
// opacity does not read.
std::optional<float> freeBrushOpacity(Dom::Brush& brush) {
    if (brush.getParent())
        return std::nullopt;
    return opacityOf(brush);
}

} // namespace

SubfilterOpacityFlatten::SubfilterOpacityFlatten(SmartPtr<Controller> controller)
    : SubfilterCore("opacityflatten", PER_PAGE, std::move(controller)) {}

void SubfilterOpacityFlatten::startJob() {
    setEnabled(true);
}

void SubfilterOpacityFlatten::applyFilter(SmartPtr<PageElementCache> page) {
    Stock::traceApplyFilter("SubfilterOpacityFlatten::applyFilter");
    for (unsigned type : kPruneOrder)
        pruneTransparentNodes(*page, type);
    forEachElement<Dom::Brush>(*page, kSolidColourBrushType, flattenSolidColourBrush);
    for (unsigned type : {kLinearGradientType, kRadialGradientType})
        forEachElement<Dom::Brush>(*page, type, flattenGradientBrush);
    for (unsigned type : {kImageBrushType, kVisualBrushType})
        forEachElement<Dom::Brush>(*page, type, flattenTileBrush);
    outputPage(page);
}

void SubfilterOpacityFlatten::pruneTransparentNodes(PageElementCache& page, unsigned type) {
    std::vector<SmartPtr<Dom::INode>> transparent;
    for (const SmartPtr<Dom::INode>& node : page.getElementList(type)) {
        if (opacityOf(*node) != 0.0f) // true for none
            continue;
        // A masked element that left with an earlier list is off the page already.
        SmartPtr<Dom::INode> pruned = prunedWith(node);
        if (pruned->getPageElementCache() == &page)
            transparent.push_back(std::move(pruned));
    }
    // One without a parent stays where it is.
    Dom::INode::pruneAll(transparent);
}

void SubfilterOpacityFlatten::flattenSolidColourBrush(Dom::Brush& brush) {
    const std::optional<float> opacity = freeBrushOpacity(brush);
    if (opacity && scaleColourAlpha(brush, opacityFactor(*opacity)))
        brush.setOpacity(1.0f);
}

void SubfilterOpacityFlatten::flattenGradientBrush(Dom::Brush& brush) {
    const std::optional<float> opacity = freeBrushOpacity(brush);
    if (!opacity)
        return;
    const double factor = opacityFactor(*opacity);
    // The stops are the brush's children, or the children of its stops property element.
    for (SmartPtr<Dom::INode> child = brush.getFirstChild(); child; child = child->getSibling()) {
        if (dynamic_cast<Dom::IGradientStop*>(child.get()))
            scaleColourAlpha(*child, factor);
        else
            for (SmartPtr<Dom::INode> stop = child->getFirstChild(); stop; stop = stop->getSibling())
                if (dynamic_cast<Dom::IGradientStop*>(stop.get()))
                    scaleColourAlpha(*stop, factor);
    }
    brush.setOpacity(1.0f);
}

void SubfilterOpacityFlatten::flattenTileBrush(Dom::Brush& brush) {
    if (const std::optional<float> opacity = freeBrushOpacity(brush))
        brush.setOpacity(*opacity);
}
