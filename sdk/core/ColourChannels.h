// The float channels of a colour: up to nine (alpha and eight components, the most a colour
// converter takes) are kept in place, so making, copying and passing a colour allocates
// nothing; a longer colour keeps all its channels on the heap.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>

namespace Qvist {

class ColourChannels {
public:
    static constexpr size_t kInPlace = 9;

    ColourChannels() = default;
    // `count` channels, each 0.
    explicit ColourChannels(size_t count) : size_(count) {
        if (count > kInPlace) {
            onHeap_ = std::make_unique<float[]>(count);
            capacity_ = count;
        }
    }
    // Channel by channel, so values just computed are read back as they were stored (a wider
    // copy of them would wait for the stores to finish).
    ColourChannels(const float* values, size_t count) {
        for (size_t i = 0; i < count; ++i)
            push_back(values[i]);
    }
    // A colour kept in place is copied as the whole fixed-size block, quicker than channel by
    // channel.
    ColourChannels(const ColourChannels& other) : inPlace_(other.inPlace_), size_(other.size_) {
        if (other.size_ > kInPlace)
            assign(other.onHeap_.get(), other.size_);
    }
    ColourChannels& operator=(const ColourChannels& other) {
        if (this != &other)
            copyFrom(other);
        return *this;
    }

    size_t size() const { return size_; }
    float& operator[](size_t i) { return data()[i]; }
    const float& operator[](size_t i) const { return data()[i]; }

    void push_back(float v) {
        if (size_ < kInPlace) {
            inPlace_[size_++] = v;
            return;
        }
        if (size_ >= capacity_) {
            const size_t capacity = std::max<size_t>(2 * size_, 2 * kInPlace);
            auto grown = std::make_unique<float[]>(capacity);
            std::copy(data(), data() + size_, grown.get());
            onHeap_ = std::move(grown);
            capacity_ = capacity;
        }
        onHeap_[size_++] = v;
    }

private:
    float* data() { return size_ <= kInPlace ? inPlace_.data() : onHeap_.get(); }
    const float* data() const { return size_ <= kInPlace ? inPlace_.data() : onHeap_.get(); }

    void copyFrom(const ColourChannels& other) {
        if (other.size_ > kInPlace) {
            assign(other.onHeap_.get(), other.size_);
            return;
        }
        inPlace_ = other.inPlace_;
        size_ = other.size_;
    }

    void assign(const float* values, size_t count) {
        if (count <= kInPlace) {
            std::copy(values, values + count, inPlace_.begin());
        } else if (count > capacity_) {
            onHeap_ = std::make_unique<float[]>(count);
            capacity_ = count;
        }
        if (count > kInPlace)
            std::copy(values, values + count, onHeap_.get());
        size_ = count;
    }

    // First and on a 16-byte boundary: a colour filled by one wide store reads back channel by
    // channel straight from that store.
    alignas(16) std::array<float, kInPlace> inPlace_{};
    size_t size_ = 0;
    size_t capacity_ = 0; // of the heap part
    std::unique_ptr<float[]> onHeap_;
};

} // namespace Qvist
