#include "services/ResourceTransform.h"

namespace Qvist::Services {

void ResourceTransform::addTransform(SmartPtr<Resource> from, SmartPtr<Resource> to) {
    table_[from] = to;
}

SmartPtr<Resource>& ResourceTransform::getTransform(SmartPtr<Resource> from) {
    return table_[from];
}

bool ResourceTransform::containsTransform(SmartPtr<Resource> from) const {
    return table_.count(from) != 0;
}

bool ResourceTransform::removeTransform(SmartPtr<Resource> from) {
    return table_.erase(from) != 0;
}

} // namespace Qvist::Services
