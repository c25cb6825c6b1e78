// Rows of pixels moved between a buffer and a store, one row at a time from the store's position.
#pragma once
#include "core/BackingStore.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Qvist {

// Fills `length` bytes from the store's position; what the store does not hold reads as zero.
// Returns the count the store gave.
inline size_t readRow(BackingStore& store, uint8_t* row, size_t length) {
    const size_t got = length == 0 ? 0 : store.read(reinterpret_cast<char*>(row), length);
    std::fill(row + got, row + length, uint8_t{0});
    return got;
}

inline size_t readRow(BackingStore& store, std::vector<uint8_t>& row) {
    return readRow(store, row.data(), row.size());
}

inline void writeRow(BackingStore& store, const uint8_t* row, size_t length) {
    if (length > 0)
        store.write(reinterpret_cast<const char*>(row), length);
}

inline void writeRow(BackingStore& store, const std::vector<uint8_t>& row) {
    writeRow(store, row.data(), row.size());
}

} // namespace Qvist
