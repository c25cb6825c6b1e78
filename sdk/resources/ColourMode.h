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
int componentsOf(ColourMode mode);
// True for the modes that carry alpha.
bool hasAlpha(ColourMode mode);

} // namespace Qvist
