// A store over a growable heap buffer.
#pragma once
#include "core/Allocator.h"
#include "core/Store.h"

#include <vector>

namespace Qvist {

class MemoryStore : public Store {
public:
    MemoryStore() = default;

    void init() override;
    void shutdown() override;
    size_t read(void* data, size_t len) override;
    // Grows the content with zero bytes when the write ends past it; throws std::bad_alloc
    // when the heap is exhausted.
    size_t write(const void* data, size_t len) override;
    int32_t seek(int32_t offset, int32_t origin) override;
    size_t tell() override { return static_cast<size_t>(position_); }
    size_t size() override { return content_.size(); }

private:
    std::vector<char, Allocator<char>> content_;
    uint64_t position_ = 0;
};

} // namespace Qvist
