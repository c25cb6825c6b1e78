#include "resources/ResourceKinds.h"

#include "resources/ColorProfileResource.h"
#include "resources/NodeResource.h"

namespace Qvist::ResourceKinds {

namespace {

template <class R> SmartPtr<Resource> make(const std::string& id, SmartPtr<BackingStore> data) {
    return SmartPtr<Resource>(new R(id, data));
}

struct Kind {
    const char* type;
    SmartPtr<Resource> (*build)(const std::string& id, SmartPtr<BackingStore> data);
};

// The one table of rebuildable kinds; each kind of resource adds its row here.
const Kind kKinds[] = {
    {"node", make<NodeResource>},
    {"colorprofile", make<ColorProfileResource>},
};

} // namespace

SmartPtr<Resource> build(const std::string& type, const std::string& id, SmartPtr<BackingStore> data) {
    for (const Kind& k : kKinds)
        if (type == k.type)
            return k.build(id, data);
    return nullptr;
}

} // namespace Qvist::ResourceKinds
