// A read-only store over memory that the caller owns and keeps alive.
#pragma once
#include "core/Store.h"

namespace Qvist {

class StaticMemoryStore : public Store {
public:
    StaticMemoryStore(char* data, size_t size) : data_(data), size_(size) {}

    void init() override;
    void shutdown() override;
    size_t read(void* data, size_t len) override;
    // The store is read-only: nothing is written.
    size_t write(const void* data, size_t len) override { return 0; }
    int32_t seek(int32_t offset, int32_t origin) override;
    size_t tell() override { return position_; }
    size_t size() override { return size_; }

private:
    const char* data_;
    size_t size_;
    size_t position_ = 0;
};

} // namespace Qvist
