// A width and a height in pixels.
#pragma once
#include <cstdint>

namespace Qvist::XUL {

// a - b, or 0 when b is larger: sizes never wrap around to huge values.
constexpr uint32_t subtractOrZero(uint32_t a, uint32_t b) {
    return a > b ? a - b : 0;
}

struct Dimension {
    constexpr Dimension() : width(0), height(0) {}
    constexpr Dimension(uint32_t w, uint32_t h) : width(w), height(h) {}

    constexpr Dimension operator+(const Dimension& o) const { return {width + o.width, height + o.height}; }
    // Each component stops at 0.
    constexpr Dimension operator-(const Dimension& o) const {
        return {subtractOrZero(width, o.width), subtractOrZero(height, o.height)};
    }
    constexpr bool operator==(const Dimension&) const = default;

    uint32_t width;
    uint32_t height;
};

} // namespace Qvist::XUL
