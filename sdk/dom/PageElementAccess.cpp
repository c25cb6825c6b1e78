/*
 * Gives the node classes one set of rules for defaults, opacity, colours and property elements.
 * The typed setters wrap a value in an Attribute and pass it to setAttr; a property element is a
 * child found by its name, whose own first child is the value. ConstantName serves the appending
 * of attributes and remembers the result of its name lookup between calls.
 */
#include "dom/PageElementAccess.h"

#include "core/Exceptions.h"
#include "core/TextConv.h"
#include "dom/Node.h"
#include "dom/NodeArena.h"

#include <utility>

namespace Qvist::Dom::PageElementAccess {

namespace {
const char* const kOpacity = "Opacity";
const char* const kColour = "Color";

// The hexadecimal digits of a colour text, without blanks around and one leading "#".
size_t colourDigits(const std::string& text) {
    const std::string ws = whitespaceChars<char>();
    const size_t first = text.find_first_not_of(ws);
    if (first == std::string::npos)
        return 0;
    // Blanks on both sides are left out of the count: " #FF8000 " has its first character at 1 and
    // its last at 7, so n is 7, and 6 without the "#".
    size_t n = text.find_last_not_of(ws) - first + 1;
    if (text[first] == '#')
        --n;
    return n;
}
} // namespace

void ConstantName::append(Node& element, Attribute&& value) const {
    const std::string* shared = shared_.load(std::memory_order_acquire);
    if (!shared && !looked_.load(std::memory_order_acquire)) {
        shared = NodeArena::internShared(text_);
        shared_.store(shared, std::memory_order_release);
        // Set even when no shared name was found, so that the search is not repeated. It is stored
        // after shared_; a thread that read shared_ as null just before and now sees this flag
        // appends by text, which works as well.
        looked_.store(true, std::memory_order_release);
    }
    if (shared)
        element.appendSharedAttr(*shared, std::move(value));
    else
        element.appendAttr(text_, std::move(value));
}

Colour colourOf(const Attribute& value) {
    Colour c = value.toColour();
    if (value.getType() == ATTR_STRING) {
        const size_t digits = colourDigits(value.toString());
        // Only text is adjusted; a value stored as a colour keeps its alpha, and so does text of
        // eight digits.
        if (digits == 6 || digits == 7)
            c.alpha() = 255;
    }
    return c;
}

void setColour(INode& element, const Colour& c) {
    element.setAttr(kColour, Attribute(c));
}

Colour getColour(const INode& element) {
    return colourOf(element.getAttr(kColour));
}

void setDouble(INode& element, const char* name, float v) {
    element.setAttr(name, Attribute(static_cast<double>(v)));
}

void setPoint(INode& element, const char* name, float x, float y) {
    element.setAttr(name, Attribute(Point(x, y)));
}

void setOpacity(INode& element, float x) {
    // A NaN fails both comparisons and so leaves the attribute as it is.
    if (x >= 0 && x < 1)
        element.setAttr(kOpacity, Attribute(static_cast<double>(x)));
    else if (x == 1)
        element.removeAttr(kOpacity);
}

float getOpacity(const INode& element) {
    return valueOr(element, kOpacity, 1.0f, &Attribute::toFloat);
}

void setPropertyElement(INode& element, const std::string& name, SmartPtr<INode> value) {
    if (!value)
        throw AttributeException(name);
    // The null check comes first, so a refused value leaves the old property element in place.
    removePropertyElement(element, name);
    SmartPtr<INode> container(new Node(name));
    container->addChild(value);
    element.addChild(container);
}

SmartPtr<INode> getPropertyElement(const INode& element, const std::string& name) {
    const int at = element.containsChild(name);
    if (at < 0)
        return nullptr;
    SmartPtr<INode> container = element.getChild(static_cast<size_t>(at));
    return container->getNumChildren() ? container->getChild(0) : SmartPtr<INode>();
}

void removePropertyElement(INode& element, const std::string& name) {
    const int at = element.containsChild(name);
    if (at >= 0)
        element.removeChild(static_cast<size_t>(at));
}

} // namespace Qvist::Dom::PageElementAccess
