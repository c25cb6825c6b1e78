/*
 * Builds a reference's text form from its name, without the node.
 */
#include "resources/ResourceReference.h"

namespace Qvist {

ResourceReference::~ResourceReference() = default;

std::string ResourceReference::toString() const {
    return "[RESOURCE: XKEY = " + name_ + "]";
}

} // namespace Qvist
