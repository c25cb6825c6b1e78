// The sliders' steps and the printer darkness table.
#include "SliderSteps.h"

#include <gtest/gtest.h>

using namespace Qvist;

namespace {

TEST(SliderSteps, PositionsSnapToTheNearestStepAHalfRoundingUp) {
    // The value, and its position at step 25.
    const std::pair<int, int> cases[] = {{100, 100}, {112, 100}, {113, 125}, {137, 125}, {138, 150},
                                         {0, 0},     {12, 0},    {13, 25},   {150, 150}};
    for (const auto& [value, snapped] : cases)
        EXPECT_EQ(snapToStep(value, 25), snapped) << value;
    EXPECT_EQ(snapToStep(-13, 25), -25);
    EXPECT_EQ(snapToStep(-12, 25), 0);
}

TEST(SliderSteps, TheDarknessTableAndItsWayBack) {
    const std::pair<const char*, int> levels[] = {{"-2", 50}, {"-1", 75}, {"0", 100}, {"1", 125},
                                                  {"2", 150}, {"3", 100}, {"", 100},  {"x", 100}};
    for (const auto& [level, position] : levels)
        EXPECT_EQ(darknessPosition(level), position) << level;
    for (int level = -2; level <= 2; ++level)
        EXPECT_EQ(darknessLevel(darknessPosition(std::to_string(level))), level);
}

} // namespace
