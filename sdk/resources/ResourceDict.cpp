/*
 * Gives the dictionary's fixed text form, whatever its entries.
 */
#include "resources/ResourceDict.h"

namespace Qvist {

ResourceDict::~ResourceDict() = default;

std::string ResourceDict::toString() const {
    return "[RESOURCE_DICTIONARY]";
}

} // namespace Qvist
