#include "core/MemoryStore.h"

#include <algorithm>
#include <cstring>

namespace Qvist {

void MemoryStore::init() {
    content_.clear(); // keeps the capacity
    position_ = 0;
    setInitialised(true);
}

void MemoryStore::shutdown() {
    content_.clear();
    position_ = 0;
    setInitialised(false);
}

size_t MemoryStore::read(void* data, size_t len) {
    if (position_ >= content_.size())
        return 0;
    size_t n = std::min<uint64_t>(len, content_.size() - position_);
    std::memcpy(data, content_.data() + position_, n);
    position_ += n;
    return n;
}

size_t MemoryStore::write(const void* data, size_t len) {
    if (len == 0)
        return 0;
    uint64_t end = position_ + len;
    if (end > content_.size())
        content_.resize(end); // the gap and the new tail start as zero bytes
    std::memcpy(content_.data() + position_, data, len);
    position_ = end;
    return len;
}

int32_t MemoryStore::seek(int32_t offset, int32_t origin) {
    const int64_t size = static_cast<int64_t>(content_.size());
    int64_t target;
    switch (origin) {
    case 0:
        target = offset;
        break;
    case 1:
        target = static_cast<int64_t>(position_) + offset;
        break;
    case 2:
        // Counts back from the end; a distance larger than the content stops at the start,
        // a negative one lies past the end (reads there give nothing).
        position_ = static_cast<uint64_t>(std::max<int64_t>(0, size - offset));
        return 0;
    default:
        return -1;
    }
    // From the start or the position: a target outside the content (negative included)
    // moves to the end.
    position_ = static_cast<uint64_t>(target >= 0 && target < size ? target : size);
    return 0;
}

} // namespace Qvist
