// The registry of element types: XUL element names (compared exactly) and their builders. The
// loader builds a document's root through it, and every container builder its children.
#pragma once
#include "core/SmartPtr.h"
#include "ui/components/BuilderFunctor.h"

#include <map>
#include <string>

namespace Qvist::Services {

class GUIElementBuilder {
public:
    GUIElementBuilder();
    ~GUIElementBuilder();
    GUIElementBuilder(const GUIElementBuilder&) = delete;
    GUIElementBuilder& operator=(const GUIElementBuilder&) = delete;

    // Registers or replaces (and releases) the builder of `name`.
    void addElementType(const std::string& name, SmartPtr<BuilderFunctor> builder);
    // Throws ElementTypeNotFoundException, with the name as message, for a name without builder.
    SmartPtr<BuilderFunctor> getElementType(const std::string& name) const;
    // The widget the builder of the element's name makes of it; namespaces play no part.
    SmartPtr<XUL::Visible> build(SmartPtr<XULDocLoader> loader, SmartPtr<Dom::INode> element) const;

private:
    std::map<std::string, SmartPtr<BuilderFunctor>> types_;
};

} // namespace Qvist::Services
