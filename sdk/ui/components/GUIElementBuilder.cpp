/*
 * Turns an element into a widget by finding the builder registered under the element's name and
 * calling it. An unknown name throws before any builder runs.
 */
#include "ui/components/GUIElementBuilder.h"

#include "ui/components/base/Visible.h"

#include "core/Exceptions.h"

namespace Qvist::Services {

GUIElementBuilder::GUIElementBuilder() = default;

GUIElementBuilder::~GUIElementBuilder() = default;

void GUIElementBuilder::addElementType(const std::string& name, SmartPtr<BuilderFunctor> builder) {
    types_[name] = builder;
}

SmartPtr<BuilderFunctor> GUIElementBuilder::getElementType(const std::string& name) const {
    auto it = types_.find(name);
    if (it == types_.end())
        throw ElementTypeNotFoundException(name);
    return it->second;
}

SmartPtr<XUL::Visible> GUIElementBuilder::build(SmartPtr<XULDocLoader> loader,
                                                SmartPtr<Dom::INode> element) const {
    // The temporary SmartPtr holds the builder until the call returns, even if its entry is
    // replaced meanwhile.
    return getElementType(element->getName())->build(loader, element);
}

} // namespace Qvist::Services
