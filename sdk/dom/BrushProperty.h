// A fill or stroke property of a page element: the brush in its property element, or, when
// the element has none, a solid colour brush made from its colour attribute and installed as
// that property element, so later reads give the same brush.
#pragma once
#include "dom/Brush.h"

#include <functional>

namespace Qvist::Dom::BrushProperty {

// The property element's value when it is a brush (any other node reads as no brush); else
// the brush made from the colour attribute and handed to `install`; else null.
SmartPtr<Brush> resolve(INode& element, const char* propertyElement, const char* colourAttribute,
                        const std::function<void(SmartPtr<Brush>)>& install);
// A solid colour brush of the colour.
SmartPtr<Brush> solid(const Colour& c);

} // namespace Qvist::Dom::BrushProperty
