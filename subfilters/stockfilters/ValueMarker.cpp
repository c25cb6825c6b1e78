#include "ValueMarker.h"

#include "properties/PropertyValue.h"

namespace Qvist::Stock {

void setValueMarker(const SmartPtr<Dom::ScopeNode>& node, const std::string& value) {
    node->setProperty(value, PropertyValue(""), false);
}

} // namespace Qvist::Stock
