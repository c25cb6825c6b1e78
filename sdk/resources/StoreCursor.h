// A reader's own place in a store: it reads from where it last stopped, whoever else moves the
// store's position in between (the store of a resource is also read when it is serialised).
// Made for the callbacks of the codec libraries, which no exception may cross: a store that
// refuses reads as ended.
#pragma once
#include "core/BackingStore.h"

#include <algorithm>
#include <cstddef>

namespace Qvist {

class StoreCursor {
public:
    StoreCursor() = default;
    explicit StoreCursor(BackingStore* store) : store_(store) {}

    // Up to `length` bytes from the cursor on; the count read.
    size_t read(void* out, size_t length) noexcept {
        if (!store_ || length == 0)
            return 0;
        try {
            store_->seekStart(position_);
            const size_t got = store_->read(static_cast<char*>(out), length);
            position_ += got;
            return got;
        } catch (...) {
            return 0;
        }
    }
    // Moves forward, never past the store's end.
    void skip(size_t length) noexcept {
        if (store_)
            position_ = std::min(store_->size(), position_ + std::min(length, store_->size()));
    }
    void rewind() { position_ = 0; }
    size_t position() const { return position_; }

private:
    BackingStore* store_ = nullptr;
    size_t position_ = 0;
};

// Writes at the store's position for a codec library's callback: the count written, 0 when
// the store refuses.
inline size_t writeForLibrary(BackingStore& store, const void* data, size_t length) noexcept {
    try {
        return store.write(static_cast<const char*>(data), length);
    } catch (...) {
        return 0;
    }
}

} // namespace Qvist
