#include "dom/ScopePropertyWriter.h"

#include "dom/ScopeNode.h"

namespace Qvist::Dom {

void ScopePropertyWriter::processProperty(std::string name, Property value) {
    scope_->asProperty()[name] = static_cast<const PropertyValue&>(value);
}

void ScopePropertyWriter::processRemovedProperty(std::string name, Property) {
    scope_->asProperty()[name] = Property();
}

} // namespace Qvist::Dom
