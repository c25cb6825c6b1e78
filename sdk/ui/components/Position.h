// A point in pixels, in the parent's client coordinates.
#pragma once
#include "ui/components/Dimension.h"

#include <cstdint>

namespace Qvist::XUL {

struct Position {
    constexpr Position() : x(0), y(0) {}
    constexpr Position(uint32_t px, uint32_t py) : x(px), y(py) {}

    constexpr Position operator+(const Position& o) const { return {x + o.x, y + o.y}; }
    // Each component stops at 0.
    constexpr Position operator-(const Position& o) const {
        return {subtractOrZero(x, o.x), subtractOrZero(y, o.y)};
    }
    constexpr bool operator==(const Position&) const = default;

    uint32_t x;
    uint32_t y;
};

} // namespace Qvist::XUL
