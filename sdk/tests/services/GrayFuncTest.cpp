/*
 * Checks the weights of GrayFunc, held both as fractions and as integer parts of 1024, and the
 * grey levels they give for bytes and for doubles.
 */
#include "services/GrayFunc.h"

#include <gtest/gtest.h>

using Qvist::Services::GrayFunc;

TEST(GrayFunc, DefaultWeightsAndLevels) {
    GrayFunc f;
    // The default is a float widened to double, which is not equal to the double 0.299.
    EXPECT_EQ(f.redWeight, static_cast<double>(0.299f));
    EXPECT_EQ(f.greenWeight, static_cast<double>(0.587f));
    EXPECT_EQ(f.blueWeight, static_cast<double>(0.114f));
    // The sum must be 1024 for white to stay 255.
    EXPECT_EQ(f.redIntWeight + f.greenIntWeight + f.blueIntWeight, 1024);
    struct Case {
        unsigned char r, g, b, grey;
    };
    // With 601 parts for green, 255 gives (255 * 601 + 512) >> 10 = 150.
    const Case cases[] = {
        {255, 255, 255, 255}, {0, 0, 0, 0}, {255, 0, 0, 76}, {0, 255, 0, 150}, {0, 0, 255, 29}};
    for (const auto& c : cases)
        EXPECT_EQ(f(c.r, c.g, c.b), c.grey) << int(c.r) << "," << int(c.g) << "," << int(c.b);
}

TEST(GrayFunc, ChosenWeights) {
    GrayFunc tooMuch(0.6, 0.6); // more than 1 together: the default weights
    EXPECT_EQ(tooMuch.redWeight, static_cast<double>(0.299f));
    EXPECT_EQ(tooMuch.greenWeight, static_cast<double>(0.587f));
    EXPECT_EQ(tooMuch.redIntWeight, 306);
    EXPECT_EQ(tooMuch.greenIntWeight, 601);
    EXPECT_EQ(tooMuch.blueIntWeight, 117);

    GrayFunc redOnly(1.0, 0.0);
    // Blue is what red and green leave of 1.
    EXPECT_EQ(redOnly.blueWeight, 0.0);
    EXPECT_EQ(redOnly.redIntWeight, 1024);
    EXPECT_EQ(redOnly(static_cast<unsigned char>(200), 10, 30), 200);
    EXPECT_EQ(redOnly(0.25, 0.5, 0.75), 0.25);

    GrayFunc half(0.5, 0.25);
    EXPECT_EQ(half.redIntWeight, 512);
    EXPECT_EQ(half.greenIntWeight, 256);
    EXPECT_EQ(half.blueIntWeight, 256);
    EXPECT_EQ(half(1.0, 1.0, 1.0), 1.0);
    // Adding 512, half of 1024, before the shift rounds to the nearest level: 102912 >> 10 is 100.
    EXPECT_EQ(half(static_cast<unsigned char>(100), 0, 200), (100 * 512 + 200 * 256 + 512) >> 10);
}
