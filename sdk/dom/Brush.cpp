/*
 * Implements the brush base by handing opacity to PageElementAccess, and creates solid colour
 * brushes by type name through the node factory.
 */
#include "dom/Brush.h"

#include "dom/NodeFactory.h"
#include "dom/PageElementAccess.h"
#include "dom/SolidColourBrush.h"

namespace Qvist::Dom {

const std::string Brush::cTypeName = "Brush";

// Passes on only the type number; opacity is not copied here.
SmartPtr<INode> Brush::internalClone() const {
    return new Brush(getType());
}

void Brush::setOpacity(float opacity) {
    PageElementAccess::setOpacity(*this, opacity);
}

float Brush::getOpacity() const {
    return PageElementAccess::getOpacity(*this);
}

SmartPtr<SolidColourBrush> createSolidColourBrush() {
    return NodeFactory::getInstance()->createNodeInstance(SolidColourBrush::cTypeName);
}

} // namespace Qvist::Dom
