/*
 * Builds colour profiles in memory, hands them to the Win32 converters and checks the channels
 * that come back, with alpha first and the colour components after it. A conversion takes its
 * source and destination profile, opens both, creates a transform and translates the colour, and
 * the tests make these steps fail one at a time. The converters run against a ColourSystem whose
 * failures, open handles and installed sRGB profile are shared between tests. The fixture
 * therefore clears pending failures after each test and checks that no profile or transform was
 * left open.
 */
#include "pdlsupport/Win32ColourConverter.h"
#include "pdlsupport/Win32sRgbConverter.h"

#include "core/BackingStore.h"
#include "core/Exception.h"
#include "qvplatform/ColourSystem.h"

#include <icm.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace Qvist;
namespace ColourSystem = QvPlatform::ColourSystem;

// The resource is named "profile" whatever its colour space, so two profiles in one test differ by
// their bytes and not by their name.
SmartPtr<ColorProfileResource> profileOf(uint32_t space) {
    std::vector<uint8_t> bytes = ColourSystem::makeProfile(space);
    SmartPtr<BackingStore> data(new BackingStore());
    data->write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return SmartPtr<ColorProfileResource>(new ColorProfileResource("profile", data));
}

// Channels go in with alpha first: {0.5, 1, 0, 0} is a half-opaque red, and a CMYK colour needs
// five values.
ContextColour colour(std::deque<float> channels) {
    return ContextColour(channels);
}

std::vector<float> channelsOf(const ContextColour& c) {
    std::vector<float> out;
    for (size_t i = 0; i < c.getNumOfChannels(); ++i)
        out.push_back(c[i]);
    return out;
}

// A converter whose colour type after preparation the test can read.
class ExposedConverter : public Win32ColourConverter {
public:
    using Win32ColourConverter::Win32ColourConverter;
    // Holds its value after a refused conversion too; the table test reads it in its "2CLR" row
    // once the exception has been caught.
    uint32_t colourType() const { return outputColourType; }
};

class ColourConverterTest : public ::testing::Test {
protected:
    // Runs after the locals of the test body are gone, so the converters have been destroyed and
    // must have closed their handles by now. Clearing the failures keeps one that a test armed but
    // did not use up from hitting the next test.
    void TearDown() override {
        ColourSystem::clearFailures();
        EXPECT_EQ(ColourSystem::openProfiles(), 0);
        EXPECT_EQ(ColourSystem::openTransforms(), 0);
    }

    // Passes only for a Qvist exception with this general message. A colour of the wrong size
    // raises a different text that names the count, so the two kinds of failure cannot be mistaken
    // for each other. Any other exception type escapes and fails the test.
    static void expectConversionFailure(ColourConverter& converter, const ContextColour& c) {
        try {
            converter.covert(c);
            ADD_FAILURE() << "the conversion succeeded";
        } catch (const Exception& e) {
            EXPECT_EQ(e.msg(), "Win32 Colour convert something went wrong");
        }
    }
};

TEST_F(ColourConverterTest, ClampLimitsEveryChannelAlphaIncluded) {
    // Clamping needs neither profile, so both may be null here.
    ExposedConverter converter(nullptr, nullptr);
    EXPECT_EQ(channelsOf(converter.clampColourChannels(colour({1.5f, -0.2f, 0.5f, 2.0f}))),
              (std::vector<float>{1.0f, 0.0f, 0.5f, 1.0f}));
}

TEST_F(ColourConverterTest, SrgbConversionPacksComponentsAndAlphaIntoBytes) {
    SmartPtr<Win32sRgbConverter> converter(new Win32sRgbConverter(profileOf(SPACE_RGB)));
    Colour red = converter->getRgb(colour({0.5f, 1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(red.red(), 255);
    EXPECT_EQ(red.green(), 0);
    EXPECT_EQ(red.blue(), 0);
    // 0.5 * 255 is 127.5 and the expected byte is 128, so scaling rounds to the nearest value and
    // does not cut the fraction off.
    EXPECT_EQ(red.alpha(), 128);
    // Out-of-range channels are limited before they are scaled, never wrapped.
    Colour over = converter->getRgb(colour({1.5f, 1.5f, -0.5f, 0.0f}));
    EXPECT_EQ(over.colour(), Colour(255, 0, 0, 255).colour());
    // Two conversions are compared with each other, so the check does not depend on the numbers
    // the profiles yield: 1.5 has to act exactly as 1.0 does.
    EXPECT_EQ(channelsOf(converter->covert(colour({1.0f, 1.5f, 0.2f, 0.3f}))),
              channelsOf(converter->covert(colour({1.0f, 1.0f, 0.2f, 0.3f}))));
    // A channel that is not a number is taken as 0, on the way in and on the way out.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(converter->getRgb(colour({nan, nan, 1.0f, 0.0f})).colour(), Colour(0, 255, 0, 0).colour());
    // A NaN that got through to the result would fail this comparison, because NaN is unequal even
    // to itself.
    EXPECT_EQ(channelsOf(converter->covert(colour({1.0f, nan, 0.2f, 0.3f}))),
              channelsOf(converter->covert(colour({1.0f, 0.0f, 0.2f, 0.3f}))));
}

TEST_F(ColourConverterTest, ResultChannelsFollowTheDestinationColourSpace) {
    struct Row {
        const char* space;
        uint32_t signature;
        uint32_t colourType;
        size_t channels; // of the result, alpha included; 0: the colour system refuses the pair
    };
    // The colour system has no two-channel colour type: a "2CLR" destination is asked for
    // grey, which its two channels do not fit.
    const Row rows[] = {
        {"GRAY", SPACE_GRAY, COLOR_GRAY, 2},
        {"2CLR", SPACE_2_CHANNEL, COLOR_GRAY, 0},
        {"RGB ", SPACE_RGB, COLOR_RGB, 4},
        {"XYZ ", SPACE_XYZ, COLOR_XYZ, 4},
        {"Yxy ", SPACE_Yxy, COLOR_Yxy, 4},
        {"Lab ", SPACE_Lab, COLOR_Lab, 4},
        {"HSV ", 0x48535620, COLOR_3_CHANNEL, 4},
        {"CMYK", SPACE_CMYK, COLOR_CMYK, 5},
        {"4CLR", SPACE_4_CHANNEL, COLOR_CMYK, 5},
        {"5CLR", SPACE_5_CHANNEL, COLOR_5_CHANNEL, 6},
        {"6CLR", SPACE_6_CHANNEL, COLOR_6_CHANNEL, 7},
        {"7CLR", SPACE_7_CHANNEL, COLOR_7_CHANNEL, 8},
        {"8CLR", SPACE_8_CHANNEL, COLOR_8_CHANNEL, 9},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.space);
        // A new converter for each row, so that neither the colour type nor an open transform of
        // one row reaches the next.
        ExposedConverter converter(profileOf(SPACE_RGB), profileOf(row.signature));
        ContextColour in = colour({0.25f, 0.2f, 0.4f, 0.6f});
        if (row.channels == 0) {
            expectConversionFailure(converter, in);
        } else {
            ContextColour out = converter.covert(in);
            // The count is the destination's components plus one for alpha: CMYK has four inks and
            // gives 5, grey has one component and gives 2.
            EXPECT_EQ(out.getNumOfChannels(), row.channels);
            // Alpha bypasses the colour transform and comes back exactly. Had it gone through a
            // byte, 0.25 would have become 64/255, about 0.251.
            EXPECT_EQ(out[0], 0.25f);
        }
        // Checked for the refused row as well: the colour type is already chosen when the
        // conversion fails.
        EXPECT_EQ(converter.colourType(), row.colourType);
    }
}

TEST_F(ColourConverterTest, CmykColoursConvertIntoRgbAndGrey) {
    ExposedConverter toRgb(profileOf(SPACE_CMYK), profileOf(SPACE_RGB));
    ContextColour rgb = toRgb.covert(colour({0.5f, 1.0f, 1.0f, 1.0f, 1.0f}));
    // Fatal on a mismatch, because the lines below index into the result.
    ASSERT_EQ(rgb.getNumOfChannels(), 4u);
    EXPECT_EQ(rgb[0], 0.5f);
    EXPECT_LT(rgb[1], 0.1f); // every ink full: dark

    ExposedConverter toGrey(profileOf(SPACE_CMYK), profileOf(SPACE_GRAY));
    ContextColour grey = toGrey.covert(colour({1.0f, 0.0f, 0.0f, 0.0f, 0.0f}));
    ASSERT_EQ(grey.getNumOfChannels(), 2u);
    EXPECT_GT(grey[1], 0.9f); // no ink: white
}

TEST_F(ColourConverterTest, ColoursOfOtherSizesAreRefusedByTheirCount) {
    ExposedConverter converter(profileOf(SPACE_RGB), profileOf(SPACE_RGB));
    // The converting tests pass four channels for RGB and five for CMYK. Three is an RGB colour
    // without its alpha, and ten is one more than the largest result in the table above, alpha and
    // eight components.
    for (size_t count : {0, 1, 2, 3, 10}) {
        std::deque<float> channels(count, 0.5f);
        try {
            converter.covert(ContextColour(channels));
            ADD_FAILURE() << count << " channels converted";
        } catch (const Exception& e) {
            EXPECT_EQ(e.msg(), "a colour of " + std::to_string(count) + " channels cannot be converted");
        }
    }
}

TEST_F(ColourConverterTest, AMissingProfileFailsUntilItIsThere) {
    // Construction accepts the missing destination; the error is raised when a colour is
    // converted.
    ExposedConverter plain(profileOf(SPACE_RGB), nullptr);
    expectConversionFailure(plain, colour({1.0f, 0.1f, 0.2f, 0.3f}));
    // The same converter has to recover, so a failed attempt must not be remembered as the final
    // answer.
    plain.setDestinationProfile(profileOf(SPACE_CMYK));
    EXPECT_EQ(plain.covert(colour({1.0f, 0.1f, 0.2f, 0.3f})).getNumOfChannels(), 5u);

    // This changes state shared with the other tests, and TearDown does not restore it. The
    // profile has to be installed again before the test ends, or later sRGB conversions would
    // fail.
    ColourSystem::removeSrgbProfile();
    Win32sRgbConverter srgb(profileOf(SPACE_RGB));
    expectConversionFailure(srgb, colour({1.0f, 0.1f, 0.2f, 0.3f}));
    ColourSystem::installSrgbProfile();
    // The converter was built while the sRGB profile was absent and succeeds now, so it looks for
    // the profile when it converts and not just in its constructor.
    EXPECT_EQ(srgb.getRgb(colour({1.0f, 1.0f, 0.0f, 0.0f})).red(), 255);
}

TEST_F(ColourConverterTest, AFailedTranslationRaisesAndTheNextConverts) {
    ExposedConverter converter(profileOf(SPACE_RGB), profileOf(SPACE_RGB));
    // The armed failure covers a single call: the second conversion below succeeds without
    // clearFailures.
    ColourSystem::failCall("TranslateColors", ERROR_INVALID_PARAMETER);
    expectConversionFailure(converter, colour({1.0f, 0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(converter.covert(colour({1.0f, 0.1f, 0.2f, 0.3f})).getNumOfChannels(), 4u);
}

TEST_F(ColourConverterTest, OpenProfilesKeepTheirBytesWhenTheResourcesAreReplaced) {
    ExposedConverter converter(profileOf(SPACE_RGB), profileOf(SPACE_CMYK));
    // Both profiles open, then the transform fails: the handles stay for the next attempt.
    ColourSystem::failCall("CreateMultiProfileTransform", ERROR_INVALID_TRANSFORM);
    expectConversionFailure(converter, colour({1.0f, 0.1f, 0.2f, 0.3f}));
    // A failed transform does not close the two profiles. They are closed with the converter,
    // which is why TearDown can still expect zero.
    EXPECT_EQ(ColourSystem::openProfiles(), 2);
    // With open handles in place, a null profile does not turn this into the missing-profile case:
    // the conversion below still yields the five channels of CMYK.
    converter.setSourceProfile(nullptr);
    converter.setDestinationProfile(nullptr);
    // The system reads the profiles' bytes only now, from the copies the converter keeps.
    EXPECT_EQ(converter.covert(colour({1.0f, 0.1f, 0.2f, 0.3f})).getNumOfChannels(), 5u);
}

} // namespace
