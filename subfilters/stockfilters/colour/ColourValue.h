// Colour attributes as the colour subfilters read them. Only a colour counts: "#RRGGBB" (opaque),
// "#AARRGGBB", or a colour the page model keeps typed. A resource reference, an scRGB text
// ("sc#...") or a context colour is no colour here, so it is never rewritten as one.
#pragma once
#include "core/Colour.h"
#include "core/SmartPtr.h"
#include "dom/Attribute.h"
#include "dom/Brush.h"
#include "dom/INode.h"

#include <functional>
#include <optional>

namespace Qvist::Stock {

std::optional<Colour> colourValueOf(const Dom::Attribute& value);
// The element's attribute of that name as a colour; none when it is missing or holds no colour.
std::optional<Colour> colourAttributeOf(const Dom::INode& element, const char* name);

// The brush of a fill or stroke property as the element's getter `get` gives it, or null when
// the element has no `propertyElement` and its `colourAttribute` holds no colour: the getter
// would install a transparent black brush made from it.
SmartPtr<Dom::Brush> colourBrushOf(Dom::INode& element, const char* propertyElement,
                                   const char* colourAttribute,
                                   const std::function<SmartPtr<Dom::Brush>()>& get);

} // namespace Qvist::Stock
