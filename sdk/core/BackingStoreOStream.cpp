#include "core/BackingStoreOStream.h"

#include "core/BackingStore.h"

namespace Qvist {

BackingStoreOStream::BackingStoreOStream(SmartPtr<BackingStore> store) : store_(store) {}

BackingStoreOStream::~BackingStoreOStream() = default;

size_t BackingStoreOStream::write(const char* data, size_t len) {
    return store_ ? store_->write(data, len) : 0;
}

} // namespace Qvist
