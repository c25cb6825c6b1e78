// Bounds-checked big-endian reads of font data: every read names its offset, and one that would
// leave the bytes answers nothing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

class FontBytes {
public:
    FontBytes() = default;
    FontBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool has(size_t offset, size_t length) const { return offset <= size_ && length <= size_ - offset; }
    std::optional<uint16_t> u16(size_t offset) const {
        if (!has(offset, 2))
            return std::nullopt;
        return static_cast<uint16_t>(data_[offset] << 8 | data_[offset + 1]);
    }
    std::optional<uint32_t> u32(size_t offset) const {
        if (!has(offset, 4))
            return std::nullopt;
        return static_cast<uint32_t>(data_[offset]) << 24 | static_cast<uint32_t>(data_[offset + 1]) << 16 |
               static_cast<uint32_t>(data_[offset + 2]) << 8 | data_[offset + 3];
    }
    // A part of these bytes; empty when it does not lie within them.
    FontBytes slice(size_t offset, size_t length) const {
        return has(offset, length) ? FontBytes(data_ + offset, length) : FontBytes();
    }
    const uint8_t* data() const { return data_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
};
