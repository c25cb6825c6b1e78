#include "model/ColourBalanceSettings.h"

namespace Qvist {

const std::array<const char*, 16> kColourBalanceSettings = {
    "CyanLow",     "CyanMid",   "CyanHigh",  "MagentaLow", "MagentaMid",
    "MagentaHigh", "YellowLow", "YellowMid", "YellowHigh", "BlackLow",
    "BlackMid",    "BlackHigh", "Contrast",  "Brightness", "BackgroundAdjustment",
    "Saturation"};

} // namespace Qvist
