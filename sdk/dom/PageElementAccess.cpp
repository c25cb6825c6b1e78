#include "dom/PageElementAccess.h"

#include "core/Exceptions.h"
#include "dom/Node.h"

namespace Qvist::Dom::PageElementAccess {

namespace {
const char* const kOpacity = "Opacity";
}

void setOpacity(INode& element, float x) {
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
