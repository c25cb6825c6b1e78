// How the components of one pixel are ordered and what they mean.
#pragma once
#include <cstdint>

namespace Qvist {

enum ColourMode : int32_t {
    RGB = 0,
    BGR = 1,
    RGBA = 2,
    BGRA = 3,
    ARGB = 4,
    ABGR = 5,
    Gray = 6,
    GrayAlpha = 7,
    CMYK = 8,
    CMYKAlpha = 9,
};

// Components per pixel of a mode; 0 for a value outside the enumeration.
constexpr int componentsOf(ColourMode mode) {
    switch (mode) {
    case RGB:
    case BGR:
        return 3;
    case RGBA:
    case BGRA:
    case ARGB:
    case ABGR:
    case CMYK:
        return 4;
    case Gray:
        return 1;
    case GrayAlpha:
        return 2;
    case CMYKAlpha:
        return 5;
    }
    return 0;
}

// True for the modes that carry alpha.
constexpr bool hasAlpha(ColourMode mode) {
    switch (mode) {
    case RGBA:
    case BGRA:
    case ARGB:
    case ABGR:
    case GrayAlpha:
    case CMYKAlpha:
        return true;
    default:
        return false;
    }
}

} // namespace Qvist
