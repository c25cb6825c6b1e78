/*
 * Checks two colour types: Colour, which packs four 8-bit channels into a 64-bit value with red in
 * the lowest byte, and ContextColour, a list of float channels of varying length. Tables of text
 * inputs fix what the parsers accept, and round trips feed toString back into the constructors.
 * The other tests write through setters and references, then read back the packed value or the
 * channels, which fixes the layout, the grey weights, the index limits and the independence of
 * copies.
 */
#include "core/Colour.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

using namespace Qvist;

namespace {
struct Rgba {
    int r, g, b, a;
};
void expectChannels(const Colour& c, Rgba e, const std::string& what) {
    EXPECT_EQ(c.red(), e.r) << what;
    EXPECT_EQ(c.green(), e.g) << what;
    EXPECT_EQ(c.blue(), e.b) << what;
    EXPECT_EQ(c.alpha(), e.a) << what;
    // The four channel reads cover only the low 32 bits, so stray upper bytes would go unnoticed
    // without this check.
    EXPECT_EQ(c.colour() >> 32, 0u) << what;
}
} // namespace

TEST(Colour, ParsesTheTextForms) {
    struct Case {
        const char* text;
        Rgba rgba;
    };
    // Fewer than six digits give zero, six or seven are read as RRGGBB with alpha 0, and eight or
    // more as AARRGGBB from the first eight. Letters past F go on counting from A = 10, and a pair
    // is first * 16 + second cut to a byte: GG is 16 * 16 + 16 = 272, stored as 0x10, and zz is 35
    // * 16 + 35 = 595, stored as 0x53.
    const Case cases[] = {
        {"#80FF0000", {255, 0, 0, 128}},
        {"FF0000", {255, 0, 0, 0}},
        {" \t#ff0000\r\n", {255, 0, 0, 0}},
        {"#12345", {0, 0, 0, 0}},
        {"#1234567", {0x12, 0x34, 0x56, 0}},
        {"#GG0000", {0x10, 0, 0, 0}},
        {"#zz112233", {0x11, 0x22, 0x33, 0x53}},
        {"#AABBCCDDEEFF", {0xBB, 0xCC, 0xDD, 0xAA}},
        {"##FF0000", {0x0F, 0xF0, 0, 0}}, // one "#" is dropped; the other counts 0
        {"#-!0000", {0, 0, 0, 0}},
        {"", {0, 0, 0, 0}},
        {"   ", {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        expectChannels(Colour(std::string(c.text)), c.rgba, c.text);
}

TEST(Colour, TextRoundTrips) {
    // Alpha comes first and is written even when it is 0, so the text has eight digits and parses
    // back by the AARRGGBB rule.
    EXPECT_EQ(Colour(255, 0, 0).toString(), "#00FF0000");
    for (const Colour& c :
         {Colour(), Colour(1, 2, 3), Colour(0xAB, 0xCD, 0xEF, 0x80), Colour(255, 255, 255, 255)}) {
        Colour back(c.toString());
        EXPECT_EQ(back.colour(), c.colour()) << c.toString();
    }
}

TEST(Colour, PackedLayout) {
    EXPECT_EQ(Colour(1, 2, 3, 4).colour(), 0x04030201u);
    Colour raw(0x1122334455667788ull); // kept as it is
    EXPECT_EQ(raw.red(), 0x88);
    // Alpha is byte 3 counted from the low end, here 0x55; the four bytes above it belong to no
    // channel.
    EXPECT_EQ(raw.alpha(), 0x55);
    EXPECT_EQ(raw.colour(), 0x1122334455667788ull);
    raw.setColour(1, 2, 3, 4); // clears the upper bytes too
    EXPECT_EQ(raw.colour(), 0x04030201u);
    // The accessor returns a reference into the packed value, so only byte 1 changes and its
    // neighbours stay.
    raw.green() = 0xFF;
    EXPECT_EQ(raw.colour(), 0x0403FF01u);
    raw.colour() = 0x7F;
    EXPECT_EQ(raw.red(), 0x7F);
    EXPECT_EQ(raw.alpha(), 0);
}

TEST(Colour, GreyLevels) {
    // The three weights must add up to full white; a sum falling just short and then truncated
    // would give 254.
    EXPECT_EQ(Colour(255, 255, 255).toGrayNTSC(), 255);
    // 0.299 * 255 is 76.2, and the fraction is dropped. The REC weights differ: about 0.2126 for
    // red gives 54.2, and 0.7152 for green gives 182.4.
    EXPECT_EQ(Colour(255, 0, 0).toGrayNTSC(), 76);
    EXPECT_EQ(Colour(255, 0, 0).toGrayREC(), 54);
    EXPECT_EQ(Colour(0, 255, 0).toGrayREC(), 182);

    const Colour src(10, 200, 30, 99);
    expectChannels(src.toGrayscaleNTSC(), {src.toGrayNTSC(), src.toGrayNTSC(), src.toGrayNTSC(), 99}, "NTSC");
    expectChannels(src.toGrayscaleREC(), {src.toGrayREC(), src.toGrayREC(), src.toGrayREC(), 99}, "REC");
    EXPECT_EQ(src.toGrayscale(Services::GrayFunc()).colour(), src.toGrayscaleNTSC().colour());
    // With weights 0 and 1 the result equals the green channel, 200, so neither red 10 nor blue 30
    // adds anything. Alpha passes through unweighted.
    expectChannels(src.toGrayscale(Services::GrayFunc(0.0, 1.0)), {200, 200, 200, 99}, "green only");

    expectChannels(Colour::fromGrayNTSC(7), {7, 7, 7, 0}, "fromGrayNTSC");
    // Unlike fromGrayNTSC, this puts the level in the red byte alone.
    expectChannels(Colour::fromGray(7), {7, 0, 0, 0}, "fromGray");
}

TEST(ContextColour, ParsesOnlyWholeNumbers) {
    struct Case {
        const char* text;
        std::deque<float> channels;
    };
    // The text is split at commas and a piece that is not a number to its very end is dropped
    // without leaving a gap, so later channels move down: in "0.5,x,1" the 1 lands at index 1.
    // Leading blanks are accepted.
    const Case cases[] = {
        {"0.5, 0.25,1", {0.5f, 0.25f, 1.0f}},
        {"0.5,x,1", {0.5f, 1.0f}},
        {" 0.5 ,1", {1.0f}}, // a trailing blank spoils a piece
        {"1,,2,", {1.0f, 2.0f}},
        {"1.5e-5", {1.5e-5f}},
        {"", {}},
        {"2mm", {}},
    };
    for (const auto& c : cases) {
        ContextColour colour{std::string(c.text)};
        // A wrong count must stop the test here, because the loop below indexes by the expected
        // size.
        ASSERT_EQ(colour.getNumOfChannels(), c.channels.size()) << c.text;
        for (size_t i = 0; i < c.channels.size(); ++i)
            EXPECT_EQ(colour[i], c.channels[i]) << c.text;
    }
}

TEST(ContextColour, TextRoundTrips) {
    EXPECT_EQ(ContextColour(std::string("0.5,x,1")).toString(), "0.5, 1");
    // Numbers are written with six significant digits and a three-digit exponent, so 1234567 comes
    // out as 1.23457e+006 and cannot be restored exactly.
    EXPECT_EQ(ContextColour(std::deque<float>{0.125f, 1234567.0f, 1e-5f}).toString(),
              "0.125, 1.23457e+006, 1e-005");
    // Short decimals survive the six-digit text: 0.1f is written as 0.1, which parses to the same
    // float.
    const ContextColour c(std::deque<float>{0.1f, 0.2f, 0.3f, 0.4f});
    ContextColour back(c.toString());
    ASSERT_EQ(back.getNumOfChannels(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(back[i], c[i]);
}

TEST(ContextColour, ChannelAccess) {
    ContextColour c(std::deque<float>{1, 2, 3});
    float out = -7;
    EXPECT_FALSE(c.getColorChannel(3, &out));
    // A refused read leaves the caller's variable untouched.
    EXPECT_EQ(out, -7);
    EXPECT_TRUE(c.getColorChannel(2, &out));
    EXPECT_EQ(out, 3);
    EXPECT_FALSE(c.setColorChannel(3, 9));
    EXPECT_TRUE(c.setColorChannel(0, 9));
    EXPECT_EQ(c[0], 9);

    std::deque<float> source{4, 5};
    // Construction from a pointer takes the channels out of the caller's deque and leaves it
    // empty; a null pointer gives a colour without channels.
    ContextColour taken(&source);
    EXPECT_TRUE(source.empty());
    EXPECT_EQ(taken.getNumOfChannels(), 2u);
    EXPECT_EQ(ContextColour(static_cast<std::deque<float>*>(nullptr)).getNumOfChannels(), 0u);

    ContextColour copy(c);
    copy[1] = 42;
    EXPECT_EQ(c[1], 2);
}

// A colour keeps up to nine channels in place and more on the heap; every way of making, copying
// and assigning one keeps its channels, whichever side of nine it is on.
TEST(ContextColour, LongColoursKeepEveryChannel) {
    for (size_t count : {0u, 1u, 9u, 10u, 25u}) {
        std::deque<float> channels;
        std::string text;
        for (size_t i = 0; i < count; ++i) {
            // Halves are exact both in binary and as text, so all three sources can be compared
            // without a tolerance.
            channels.push_back(static_cast<float>(i) + 0.5f);
            text += (i ? "," : "") + std::to_string(i) + ".5";
        }
        const ContextColour fromQueue(channels), fromText(text);
        // The pointer constructor empties its argument, and channels is still needed for the
        // expected values.
        std::deque<float> taken = channels;
        const ContextColour fromTaken(&taken);
        for (const ContextColour* c : {&fromQueue, &fromText, &fromTaken}) {
            // The target starts with one channel in place, so assigning 10 or 25 must move it to
            // the heap, and assigning 0 must shrink it.
            ContextColour copy(*c), assigned(std::deque<float>{7});
            assigned = copy;
            const ContextColour& same = copy;
            // Self-assignment: releasing the old channels before reading the source would lose
            // them.
            copy = same;
            ASSERT_EQ(assigned.getNumOfChannels(), count);
            for (size_t i = 0; i < count; ++i) {
                EXPECT_EQ((*c)[i], channels[i]) << count << " channels, " << i;
                EXPECT_EQ(copy[i], channels[i]) << count << " channels, " << i;
                EXPECT_EQ(assigned[i], channels[i]) << count << " channels, " << i;
            }
        }
        ContextColour changed(fromQueue);
        // With a count of 0, count - 1 would wrap round to the largest size_t.
        if (count > 0) {
            EXPECT_TRUE(changed.setColorChannel(count - 1, -1));
            EXPECT_EQ(fromQueue[count - 1], channels[count - 1]);
        }
    }
}
