#include "core/SharedBackingStoreStore.h"

#include <algorithm>

namespace Qvist {

SharedBackingStoreStore::SharedBackingStoreStore(SmartPtr<BackingStore> shared, size_t offset, size_t length)
    : shared_(shared), offset_(offset), length_(length) {
    if (length_ == static_cast<size_t>(-1)) {
        size_t total = shared_ ? shared_->size() : 0;
        length_ = total > offset_ ? total - offset_ : 0;
    }
}

void SharedBackingStoreStore::shutdown() {
    shared_ = nullptr;
    setInitialised(false);
}

// What the window holds after the shared stream's position (0 when that lies outside it).
size_t SharedBackingStoreStore::room() {
    if (!shared_)
        return 0;
    size_t at = shared_->tell();
    if (at < offset_ || at - offset_ >= length_)
        return 0;
    return length_ - (at - offset_);
}

size_t SharedBackingStoreStore::read(void* data, size_t len) {
    size_t n = std::min(len, room());
    return n ? shared_->read(static_cast<char*>(data), n) : 0;
}

size_t SharedBackingStoreStore::write(const void* data, size_t len) {
    size_t n = std::min(len, room());
    return n ? shared_->write(static_cast<const char*>(data), n) : 0;
}

int32_t SharedBackingStoreStore::seek(int32_t offset, int32_t origin) {
    if (!shared_)
        return 0;
    int64_t target = origin == 2 ? static_cast<int64_t>(length_) - offset : offset;
    shared_->seekStart(offset_ + static_cast<size_t>(std::max<int64_t>(0, target)));
    return static_cast<int32_t>(tell());
}

size_t SharedBackingStoreStore::tell() {
    return shared_ ? shared_->tell() - offset_ : 0;
}

} // namespace Qvist
