// The accessor rules every page element follows: the opacity rule, and property elements,
// children named after the element and a property (such as "Canvas.OpacityMask") that hold
// the property's value node.
#pragma once
#include "core/Colour.h"
#include "dom/INode.h"

#include <atomic>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace Qvist::Dom {
class Node;
}

namespace Qvist::Dom::PageElementAccess {

// An attribute name a node class writes as a constant: found among the shared names at its
// first use and held from then on, so that appending it to an element looks nothing up. When
// the shared names are full the element keeps the name as it keeps any other.
class ConstantName {
public:
    constexpr explicit ConstantName(const char* text) : text_(text) {}
    ConstantName(const ConstantName&) = delete;
    ConstantName& operator=(const ConstantName&) = delete;
    // Appends an attribute of this name, which the element does not hold yet.
    void append(Node& element, Attribute&& value) const;

private:
    const char* text_;
    mutable std::atomic<const std::string*> shared_{nullptr};
    mutable std::atomic<bool> looked_{false};
};

// A defaulting getter: the attribute through one of its conversions, or the default when the
// element does not have it.
template <class T>
T valueOr(const INode& element, const char* name, T fallback, T (Attribute::*convert)() const) {
    return element.containsAttr(name) ? (element.getAttr(name).*convert)() : fallback;
}

// Typed setters: a float is stored as a double, two floats as a point.
void setDouble(INode& element, const char* name, float v);
void setPoint(INode& element, const char* name, float x, float y);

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

// A colour as the page road reads it: the attribute's colour conversion, except that text of
// six digits ("#RRGGBB") is opaque, as page markup means it; "#AARRGGBB" keeps its alpha.
Colour colourOf(const Attribute& value);
// "Color": stored as a colour; read strictly, by colourOf.
void setColour(INode& element, const Colour& c);
Colour getColour(const INode& element);

// The text of an enumeration value in its table; a value outside the table raises the
// standard out-of-range error naming the table.
template <size_t N> const char* nameOf(const char* const (&names)[N], int value, const char* table) {
    if (value < 0 || static_cast<size_t>(value) >= N)
        throw std::out_of_range(std::string(table) + " value out of range: " + std::to_string(value));
    return names[value];
}
// The value whose text is exactly the given one, looked for from value 1 on; 0 for any other
// text, the text of value 0 included.
template <size_t N> int valueOf(const char* const (&names)[N], const std::string& text) {
    for (size_t i = 1; i < N; ++i)
        if (text == names[i])
            return static_cast<int>(i);
    return 0;
}

} // namespace Qvist::Dom::PageElementAccess
