/*
 * Holds the weights behind the grey level twice over: as doubles for the floating-point operator,
 * and in 1024ths for the inline byte operator of the header.
 */
#include "services/GrayFunc.h"

#include "core/WinCrt.h"

#include <cmath>

namespace Qvist::Services {

namespace {
constexpr double defaultRed = static_cast<double>(0.299f);
constexpr double defaultGreen = static_cast<double>(0.587f);
constexpr double defaultBlue = static_cast<double>(0.114f);

// Out-of-range weights convert as the processor does, never undefined.
int32_t intWeight(double weight) {
    // Adding 0.5 before the floor rounds to nearest: 0.299 gives 306.176 and so 306, 0.114 gives
    // 116.736 and so 117.
    return WinCrt::doubleToInt32(std::floor(weight * 1024.0 + 0.5));
}
} // namespace

GrayFunc::GrayFunc()
    : redWeight(defaultRed), greenWeight(defaultGreen), blueWeight(defaultBlue), redIntWeight(306),
      greenIntWeight(601), blueIntWeight(117) {}

GrayFunc::GrayFunc(double red, double green) {
    // A sum above 1 would make blue negative, so both weights fall back together.
    if (red + green > 1.0) {
        red = defaultRed;
        green = defaultGreen;
    }
    redWeight = red;
    greenWeight = green;
    blueWeight = 1.0 - red - green;
    redIntWeight = intWeight(redWeight);
    greenIntWeight = intWeight(greenWeight);
    blueIntWeight = intWeight(blueWeight);
}

double GrayFunc::operator()(double red, double green, double blue) const {
    return green * greenWeight + red * redWeight + blue * blueWeight;
}

} // namespace Qvist::Services
