// The colour balance adjustments of the image quality tab: the low, middle and high levels of
// each toner, then contrast, brightness, background and saturation. The settings summary labels
// them by their own names; a configuration archive never carries them.
#pragma once
#include <array>

namespace Qvist {

extern const std::array<const char*, 16> kColourBalanceSettings;

} // namespace Qvist
