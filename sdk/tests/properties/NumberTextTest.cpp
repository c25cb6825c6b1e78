// Reading integers from text: the plain read gives 0 for a number out of range, the saturating
// one the nearest end of the range; both read the number that begins the text.
#include "properties/NumberText.h"

#include <gtest/gtest.h>

#include <climits>

using Qvist::destringify;
using Qvist::destringifySaturating;

TEST(NumberText, IntegersOutOfRangeGiveZeroOrTheNearestEnd) {
    const struct {
        const char* text;
        int plain;
        int saturated;
    } cases[] = {
        {"3", 3, 3},
        {" \t-42 apples", -42, -42},
        {"+7", 7, 7},
        {"12abc", 12, 12},
        {"", 0, 0},
        {"abc", 0, 0},
        {"- 5", 0, 0},
        {"2147483647", INT_MAX, INT_MAX},
        {"-2147483648", INT_MIN, INT_MIN},
        {"2147483648", 0, INT_MAX},
        {"-2147483649", 0, INT_MIN},
        {"000000000000000000000000012", 12, 12},
        {"99999999999999999999999999999", 0, INT_MAX},
        {"-99999999999999999999999999999x", 0, INT_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(destringify<int>(c.text), c.plain) << c.text;
        EXPECT_EQ(destringifySaturating(c.text), c.saturated) << c.text;
    }
}
