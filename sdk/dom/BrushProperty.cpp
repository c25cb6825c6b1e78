/*
 * Looks a brush up in two stages: a property element child wins, and the colour attribute is read
 * when no such child exists. Storing a newly made brush is left to the caller's callback.
 */
#include "dom/BrushProperty.h"

#include "dom/PageElementAccess.h"
#include "dom/SolidColourBrush.h"

namespace Qvist::Dom::BrushProperty {

SmartPtr<Brush> resolve(INode& element, const char* propertyElement, const char* colourAttribute,
                        const std::function<void(SmartPtr<Brush>)>& install) {
    // Index 0 counts as found. A child that is no brush also ends the lookup here, so the colour
    // attribute is not tried.
    if (element.containsChild(propertyElement) >= 0)
        return PageElementAccess::getPropertyElement(element, propertyElement);
    if (!element.containsAttr(colourAttribute))
        return nullptr;
    SmartPtr<Brush> brush = solid(PageElementAccess::colourOf(element.getAttr(colourAttribute)));
    if (brush)
        install(brush);
    return brush;
}

SmartPtr<Brush> solid(const Colour& c) {
    SmartPtr<SolidColourBrush> brush = createSolidColourBrush();
    if (brush)
        brush->setColour(c);
    return brush;
}

} // namespace Qvist::Dom::BrushProperty
