// The accessor rules every page element follows: the opacity rule, and property elements,
// children named after the element and a property (such as "Canvas.OpacityMask") that hold
// the property's value node.
#pragma once
#include "dom/INode.h"

#include <string>

namespace Qvist::Dom::PageElementAccess {

// A defaulting getter: the attribute through one of its conversions, or the default when the
// element does not have it.
template <class T>
T valueOr(const INode& element, const char* name, T fallback, T (Attribute::*convert)() const) {
    return element.containsAttr(name) ? (element.getAttr(name).*convert)() : fallback;
}

// 0 <= x < 1 is stored as the double "Opacity", 1 removes it, anything else is ignored.
void setOpacity(INode& element, float x);
// 1.0 when "Opacity" is missing.
float getOpacity(const INode& element);

// Replaces the property element of that name (dropping the old one and its value) with a new
// one holding the value, added as the element's last child. A null value raises
// AttributeException with the property element's name: a property element holds a node.
void setPropertyElement(INode& element, const std::string& name, SmartPtr<INode> value);
// The value node of the property element: its first child; null when there is none.
SmartPtr<INode> getPropertyElement(const INode& element, const std::string& name);
// Removes the first property element of that name, if there is one.
void removePropertyElement(INode& element, const std::string& name);

} // namespace Qvist::Dom::PageElementAccess
