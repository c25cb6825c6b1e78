// The kinds of resource the serialised form is rebuilt into, by their type text.
#pragma once
#include "core/BackingStore.h"
#include "core/SmartPtr.h"

#include <string>

namespace Qvist {

class Resource;

namespace ResourceKinds {

// The resource of the kind the type text names (compared byte for byte), made from its id
// and data; null for a type text no kind has.
SmartPtr<Resource> build(const std::string& type, const std::string& id, SmartPtr<BackingStore> data);

} // namespace ResourceKinds
} // namespace Qvist
