// Space around a box, edge by edge, and how it grows or shrinks sizes and moves positions.
#pragma once
#include "ui/components/Dimension.h"
#include "ui/components/Position.h"

#include <cstdint>

namespace Qvist::XUL {

struct Margins {
    constexpr Margins() : left(0), top(0), right(0), bottom(0) {}
    constexpr Margins(uint32_t l, uint32_t t, uint32_t r, uint32_t b)
        : left(l), top(t), right(r), bottom(b) {}
    constexpr bool operator==(const Margins&) const = default;

    uint32_t left;
    uint32_t top;
    uint32_t right;
    uint32_t bottom;
};

// The size with the margins added on every side.
constexpr Dimension grownBy(const Dimension& size, const Margins& m) {
    return {size.width + m.left + m.right, size.height + m.top + m.bottom};
}
// The size inside the margins; a component smaller than its two margins gives 0.
constexpr Dimension shrunkBy(const Dimension& size, const Margins& m) {
    return {subtractOrZero(subtractOrZero(size.width, m.left), m.right),
            subtractOrZero(subtractOrZero(size.height, m.top), m.bottom)};
}
// The position of the inside's top-left corner.
constexpr Position movedBy(const Position& at, const Margins& m) {
    return {at.x + m.left, at.y + m.top};
}

} // namespace Qvist::XUL
