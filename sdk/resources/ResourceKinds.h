// The kinds of resource the serialised form is rebuilt into, by their type text.
#pragma once
#include "core/BackingStore.h"
#include "core/SmartPtr.h"

#include <string>

namespace Qvist {

class Resource;

namespace ResourceKinds {

using Builder = SmartPtr<Resource> (*)(const std::string& id, SmartPtr<BackingStore> data);

// The resource of the kind the type text names (compared byte for byte), made from its id
// and data; null for a type text no kind has.
SmartPtr<Resource> build(const std::string& type, const std::string& id, SmartPtr<BackingStore> data);

// Whether the type text names a kind that `build` rebuilds.
bool has(const std::string& type);

// Adds a kind that a library outside this one defines, so that its resources read back as
// their own class. A type text that already has a kind keeps it: the result is false then.
bool add(const std::string& type, Builder builder);

// The builder of a resource class constructed from (id, data).
template <class R> SmartPtr<Resource> make(const std::string& id, SmartPtr<BackingStore> data) {
    return SmartPtr<Resource>(new R(id, data));
}

} // namespace ResourceKinds
} // namespace Qvist
