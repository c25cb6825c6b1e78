/*
 * Rounds slider positions to their step and converts between positions and darkness levels, by a
 * table in one direction and integer division in the other.
 */
#include "SliderSteps.h"

#include <array>
#include <cmath>
#include <utility>

namespace Qvist {

int snapToStep(int value, int step) {
    if (step == 0 || value % step == 0)
        return value;
    // Dividing as doubles keeps the fraction: with step 25, 112 gives 4.48 and snaps to 100, while
    // 113 gives 4.52 and snaps to 125.
    const double steps = static_cast<double>(value) / step;
    const double lower = std::floor(steps);
    return static_cast<int>((steps < lower + 0.5 ? lower : lower + 1) * step);
}

int darknessPosition(const std::string& level) {
    static constexpr std::array<std::pair<const char*, int>, 5> kPositions = {
        {{"-2", 50}, {"-1", 75}, {"0", 100}, {"1", 125}, {"2", 150}}};
    for (const auto& [text, position] : kPositions)
        if (level == text)
            return position;
    return 100;
}

int darknessLevel(int position) {
    return position / 25 - 4;
}

} // namespace Qvist
