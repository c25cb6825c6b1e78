#include "core/StaticMemoryStore.h"

#include <algorithm>
#include <cstring>

namespace Qvist {

void StaticMemoryStore::init() {
    position_ = 0;
    setInitialised(true);
}

void StaticMemoryStore::shutdown() {
    position_ = 0;
    setInitialised(false);
}

size_t StaticMemoryStore::read(void* data, size_t len) {
    if (position_ >= size_)
        return 0;
    size_t n = std::min(len, size_ - position_);
    std::memcpy(data, data_ + position_, n);
    position_ += n;
    return n;
}

int32_t StaticMemoryStore::seek(int32_t offset, int32_t origin) {
    // The offset is widened with its sign and compared without it, so a negative offset
    // counts as larger than the size.
    const size_t wide = static_cast<size_t>(static_cast<int64_t>(offset));
    switch (origin) {
    case 0:
        position_ = wide < size_ ? wide : size_;
        break;
    case 1: {
        size_t target = position_ + wide;
        // A negative move that would pass the start wraps above the size and ends at the end.
        position_ = target < size_ ? target : size_;
        break;
    }
    case 2:
        position_ = wide <= size_ ? size_ - wide : size_;
        break;
    default:
        return -1;
    }
    return 0;
}

} // namespace Qvist
