/*
 * Runs the caller's loader while holding the cache's lock, so a loader must not call get() on the
 * same cache.
 */
#include "ticket/SchemaCache.h"

#include "qvplatform/Immortal.h"

namespace Qvist {

SmartPtr<Dom::INode> SchemaCache::get(const Loader& load) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!loaded_) {
        document_ = load();
        loaded_ = true;
    }
    return document_;
}

SchemaCache& SchemaCache::process() {
    static QvPlatform::Immortal<SchemaCache> cache;
    return cache.get();
}

} // namespace Qvist
