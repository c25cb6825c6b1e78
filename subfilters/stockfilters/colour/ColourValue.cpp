#include "colour/ColourValue.h"

#include "dom/PageElementAccess.h"

#include <cctype>
#include <string>

namespace Qvist::Stock {

namespace {

// Six or eight hexadecimal digits after an optional "#", with blanks around.
bool isColourText(const std::string& text) {
    size_t first = 0, last = text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(text[first])))
        ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1])))
        --last;
    if (first < last && text[first] == '#')
        ++first;
    const size_t digits = last - first;
    if (digits != 6 && digits != 8)
        return false;
    for (size_t i = first; i < last; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

} // namespace

std::optional<Colour> colourValueOf(const Dom::Attribute& value) {
    const bool colour = value.getType() == Dom::ATTR_COLOUR ||
                        (value.getType() == Dom::ATTR_STRING && isColourText(value.toString()));
    if (!colour)
        return std::nullopt;
    return Dom::PageElementAccess::colourOf(value);
}

std::optional<Colour> colourAttributeOf(const Dom::INode& element, const char* name) {
    if (!element.containsAttr(name))
        return std::nullopt;
    return colourValueOf(element.getAttr(name));
}

SmartPtr<Dom::Brush> colourBrushOf(Dom::INode& element, const char* propertyElement,
                                   const char* colourAttribute,
                                   const std::function<SmartPtr<Dom::Brush>()>& get) {
    if (element.containsAttr(colourAttribute) && !colourAttributeOf(element, colourAttribute) &&
        element.containsChild(propertyElement) < 0)
        return nullptr;
    return get();
}

} // namespace Qvist::Stock
