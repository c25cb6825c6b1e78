/*
 * Pins down WinCrt's random sequence, its number texts with three exponent digits, and its
 * conversions from double to integers. Expected values are written out, and formatGExact is also
 * compared with a plain search over formatG kept here. The random state belongs to the thread and
 * moves on with each draw, so the order of draws and seeds within a test matters.
 */
#include "core/WinCrt.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

using namespace Qvist;

namespace {
std::vector<int> draw(int n) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i)
        v.push_back(WinCrt::rand());
    return v;
}
} // namespace

TEST(WinCrt, RandGivesTheRunTimeSequence) {
    const std::vector<int> seedOne{41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    // Holds only if nothing has drawn or seeded on this thread before, since an earlier draw would
    // shift the sequence.
    EXPECT_EQ(draw(8), seedOne); // unseeded starts as seed 1
    WinCrt::srand(1);
    EXPECT_EQ(draw(8), seedOne);
    WinCrt::srand(12345);
    std::vector<int> a = draw(1000);
    // Seeding again must restart the sequence, so the same thousand numbers come back.
    WinCrt::srand(12345);
    EXPECT_EQ(draw(1000), a);
    for (int v : a) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, WinCrt::randMax);
    }
}

TEST(WinCrt, RandStateIsPerThread) {
    WinCrt::srand(777);
    std::vector<int> other;
    // The new thread never seeds, so it begins as seed 1 whatever this thread has set.
    std::thread t([&] { other = draw(3); });
    t.join();
    EXPECT_EQ(other, (std::vector<int>{41, 18467, 6334}));
}

TEST(WinCrt, FormatGWritesThreeExponentDigits) {
    struct Case {
        double value;
        const char* text;
    };
    // With the default six digits, 1234567 is rounded to 1.23457e+006. Small values keep the fixed
    // form down to 0.0001, and 0.00001 is the first power of ten to take an exponent.
    const Case cases[] = {
        {0.5, "0.5"},
        {600.0, "600"},
        {0.1, "0.1"},
        {0.0, "0"},
        {123456.0, "123456"},
        {1234567.0, "1.23457e+006"},
        {0.00001, "1e-005"},
        {-0.0001, "-0.0001"},
        {1e100, "1e+100"},
        {-2.5e-300, "-2.5e-300"},
        {static_cast<double>(std::numeric_limits<float>::max()), "3.40282e+038"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WinCrt::formatG(c.value), c.text) << c.text;
    // The precision picks the form: ten digits hold all seven of the number, so it stays fixed,
    // while two do not and an exponent is used.
    EXPECT_EQ(WinCrt::formatG(1234567.0, 10), "1234567");
    EXPECT_EQ(WinCrt::formatG(1234567.0, 2), "1.2e+006");
}

TEST(WinCrt, FormatGExactKeepsSixDigitsWhereTheyAreExactAndAddsWhatReadsBack) {
    EXPECT_EQ(WinCrt::formatGExact(0.5f), "0.5");
    // Six digits would give 793.701, which reads back as a different float, so a seventh is added.
    EXPECT_EQ(WinCrt::formatGExact(793.7008f), "793.7008");
    EXPECT_EQ(WinCrt::formatGExact(0.1f), "0.1");
    EXPECT_EQ(WinCrt::formatGExact(1234567.0f), "1234567");
    EXPECT_EQ(WinCrt::formatGExact(0.1), "0.1");
    EXPECT_EQ(WinCrt::formatGExact(1.0 / 3.0), "0.3333333333333333");
    EXPECT_EQ(WinCrt::formatGExact(1e-5), "1e-005");
    EXPECT_EQ(WinCrt::formatGExact(std::numeric_limits<double>::infinity()), "inf");
    // Every float and double of a spread of magnitudes, subnormals included, reads back.
    const float floats[] = {1.0f / 3.0f,
                            16777217.0f,
                            -2.5e-41f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            123.456f};
    // Each text is read in the type it was made from: "0.1" is enough for the float 0.1f, but read
    // as a double it is another value.
    for (float f : floats)
        EXPECT_EQ(std::strtof(WinCrt::formatGExact(f).c_str(), nullptr), f) << WinCrt::formatGExact(f);
    const double doubles[] = {2.0 / 3.0, 1e300 / 7.0, -4.9e-324, 0.1 + 0.2};
    for (double d : doubles)
        EXPECT_EQ(std::strtod(WinCrt::formatGExact(d).c_str(), nullptr), d) << WinCrt::formatGExact(d);
}

// formatGExact's definition: the first precision from six on whose text reads back.
template <class T> std::string searchedExactText(T value, int maxDigits) {
    std::string text;
    // Nine digits tell any two floats apart and seventeen any two doubles, so with those limits
    // the search finds a match for every finite value.
    for (int digits = 6; digits <= maxDigits; ++digits) {
        text = WinCrt::formatG(value, digits);
        T back{};
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), back);
        // On a failed read back keeps its 0, so the error code is checked before the values are
        // compared.
        if (ec == std::errc() && back == value)
            break;
    }
    return text;
}

TEST(WinCrt, FormatGExactIsTheFirstPrecisionFromSixThatReadsBack) {
    // Values of six digits or fewer in every form the text takes (fixed, a leading "0.", an
    // exponent either way, the signs and zeros) and values that need more.
    const double doubles[] = {0.0,    -0.0,     1.5,      -2.25,     100,       123456,   999999,
                              1e6,    1234567,  1e-4,     1.5e-4,    9.99999e-5, 1e-5,    -3e-7,
                              1e15,   1e22,     1e100,    1e-100,    2.5e300,   1.0 / 3,  0.1 + 0.2,
                              999999.5, 1e16 + 2, 4.9e-324, 2.2250738585072014e-308};
    for (double d : doubles)
        EXPECT_EQ(WinCrt::formatGExact(d), searchedExactText(d, 17)) << d;
    const float floats[] = {0.0f,  -0.0f,    0.5f,     793.7008f, 1234567.0f, 16777217.0f, 1e-5f,
                            3e38f, 1.17549435e-38f, 1e-40f, 0.1f,  1.0f / 3,    -640.25f};
    for (float f : floats)
        EXPECT_EQ(WinCrt::formatGExact(f), searchedExactText(f, 9)) << f;
    // And a sweep of magnitudes and digit counts.
    for (int e = -40; e <= 40; ++e)
        for (double m : {1.0, 1.25, 3.14159, 7.000001, 9.87654321}) {
            const double d = m * std::pow(10.0, e);
            EXPECT_EQ(WinCrt::formatGExact(d), searchedExactText(d, 17)) << d;
            // At the low end of the sweep, such as 1e-40, the float is subnormal and carries fewer
            // exact digits than usual.
            const float f = static_cast<float>(d);
            EXPECT_EQ(WinCrt::formatGExact(f), searchedExactText(f, 9)) << f;
        }
}

TEST(WinCrt, DoubleToIntGivesTheProcessorResult) {
    // The smallest int32_t marks a value that does not fit. It is also a true result, as for
    // -2147483648.9 below.
    const int32_t indefinite = std::numeric_limits<int32_t>::min();
    struct Case {
        double value;
        int32_t result;
    };
    // The fraction is cut off before the range matters: 2147483647.9 becomes 2147483647 and fits,
    // while 2147483648.0 is one too many.
    const Case cases[] = {
        {1.9, 1},
        {-1.9, -1},
        {2147483647.9, 2147483647},
        {-2147483648.9, -2147483647 - 1},
        {2147483648.0, indefinite},
        {3e9, indefinite},
        {-3e9, indefinite},
        {std::nan(""), indefinite},
        {HUGE_VAL, indefinite},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WinCrt::doubleToInt32(c.value), c.result) << c.value;

    // 1e19 is above the int64_t limit of about 9.22e18, whereas -9.2e18 on the next line still
    // fits.
    EXPECT_EQ(WinCrt::doubleToInt64(1e19), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(WinCrt::doubleToInt64(-9.2e18), static_cast<int64_t>(-9.2e18));
    // The unsigned results agree with the low 32 bits of a 64-bit conversion: -1 gives 4294967295
    // and 4294967296 + 5 gives 5. 1e20 and NaN do not fit 64 bits either; the smallest int64_t has
    // zeros in its low half, hence 0.
    EXPECT_EQ(WinCrt::doubleToUInt32(-1.0), 4294967295u);
    EXPECT_EQ(WinCrt::doubleToUInt32(3e9), 3000000000u);
    EXPECT_EQ(WinCrt::doubleToUInt32(4294967296.0 + 5), 5u);
    EXPECT_EQ(WinCrt::doubleToUInt32(1e20), 0u);
    EXPECT_EQ(WinCrt::doubleToUInt32(std::nan("")), 0u);
}
