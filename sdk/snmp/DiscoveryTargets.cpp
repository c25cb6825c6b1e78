/*
 * Keeps one process-wide set of discovery targets behind a mutex; callers read a copy and replace
 * the whole value.
 */
#include "snmp/DiscoveryTargets.h"

#include "qvplatform/Immortal.h"

#include <mutex>

namespace Qvist {

namespace {

struct Held {
    std::mutex lock;
    DiscoveryTargets targets;
};

Held& held() {
    static QvPlatform::Immortal<Held> instance;
    return instance.get();
}

} // namespace

// The returned copy is made before the lock is released. Reading, changing and setting takes two
// separate locks, so a concurrent update in between would be overwritten.
DiscoveryTargets discoveryTargets() {
    std::lock_guard<std::mutex> hold(held().lock);
    return held().targets;
}

void setDiscoveryTargets(const DiscoveryTargets& targets) {
    std::lock_guard<std::mutex> hold(held().lock);
    held().targets = targets;
}

} // namespace Qvist
