// The colour formulas, and profile-based conversion through the colour-system stand-in.
#include "resources/ColorConverter_WCS.h"
#include "resources/ColorManager.h"

#include "qvplatform/ColourSystem.h"
#include "qvplatform/Paths.h"
#include "sdk/tests/support/StoreText.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

using Qvist::BackingStore;
using Qvist::SmartPtr;
namespace ColourSystem = QvPlatform::ColourSystem;

namespace {

TEST(ColorManagerTest, RgbToCmykTakesBlackOutWithoutRescaling) {
    struct Case {
        float r, g, b, c, m, y, k;
    } cases[] = {
        {0, 0, 0, 0, 0, 0, 1},
        {1, 1, 1, 0, 0, 0, 0},
        {0.8f, 0.6f, 0.4f, 0, 0.2f, 0.4f, 0.2f},
    };
    for (const Case& t : cases) {
        float c, m, y, k;
        ColorManager::convert_RGB_to_CMYK(t.r, t.g, t.b, &c, &m, &y, &k);
        EXPECT_NEAR(c, t.c, 1e-6f) << t.r << " " << t.g << " " << t.b;
        EXPECT_NEAR(m, t.m, 1e-6f);
        EXPECT_NEAR(y, t.y, 1e-6f);
        EXPECT_NEAR(k, t.k, 1e-6f);
    }
}

TEST(ColorManagerTest, FloatGreyOfWhiteIsExactlyOne) {
    float grey = 0;
    ColorManager::convert_RGB_to_Gray(1, 1, 1, &grey);
    EXPECT_EQ(grey, 1.0f);
    ColorManager::convert_CMYK_to_Gray(0, 0, 0, 1, &grey);
    EXPECT_EQ(grey, 0.0f);
}

TEST(ColorManagerTest, ByteGreyRoundsToNearest) {
    struct Case {
        uint8_t r, g, b, grey;
    } cases[] = {{255, 255, 255, 255}, {0, 0, 0, 0},    {255, 0, 0, 54},
                 {0, 255, 0, 182},     {0, 0, 255, 18}, {128, 128, 128, 128}};
    for (const Case& t : cases) {
        uint8_t grey = 1;
        ColorManager::convert_RGB_to_Gray_8bit(t.r, t.g, t.b, &grey);
        EXPECT_EQ(grey, t.grey) << int(t.r) << " " << int(t.g) << " " << int(t.b);
    }
}

TEST(ColorManagerTest, ByteCmykUnderBlackRoundsUp) {
    uint8_t c, m, y;
    ColorManager::convert_CMYK_to_CMY_8bit(0, 10, 200, 255, &c, &m, &y);
    EXPECT_EQ((std::vector<int>{c, m, y}), (std::vector<int>{255, 255, 255}));
    ColorManager::convert_CMYK_to_CMY_8bit(0, 0, 0, 0, &c, &m, &y);
    EXPECT_EQ((std::vector<int>{c, m, y}), (std::vector<int>{0, 0, 0}));
    ColorManager::convert_CMYK_to_CMY_8bit(1, 0, 0, 0, &c, &m, &y);
    EXPECT_EQ((std::vector<int>{c, m, y}), (std::vector<int>{1, 0, 0}));
    uint8_t r, g, b;
    ColorManager::convert_CMYK_to_RGB_8bit(0, 0, 0, 0, &r, &g, &b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{255, 255, 255}));
    ColorManager::convert_SwopCMYK_to_sRGB_8bit(0, 0, 0, 255, &r, &g, &b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{0, 0, 0}));
}

SmartPtr<ColorConverterProfile> profileOf(ColorConvert_ColorSpace space, const std::vector<uint8_t>& bytes) {
    void* data = const_cast<uint8_t*>(bytes.data());
    return ColorConverterProfile::createFromMem(space, &data, bytes.size());
}

SmartPtr<ColorConverterProfile> madeProfile(ColorConvert_ColorSpace space, uint32_t signature) {
    return profileOf(space, ColourSystem::makeProfile(signature));
}

void writeHostFile(const std::wstring& windowsPath, const std::vector<uint8_t>& bytes) {
    std::ofstream out(QvPlatform::Paths::toHost(windowsPath), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class ColorConverterTest : public ::testing::Test {
protected:
    void TearDown() override {
        converter_.reset();
        EXPECT_EQ(ColourSystem::openProfiles(), 0);
        EXPECT_EQ(ColourSystem::openTransforms(), 0);
        ColourSystem::clearFailures();
    }

    IColorConverter* make(SmartPtr<ColorConverterProfile> source, SmartPtr<ColorConverterProfile> dest) {
        ColorConverterParams params;
        params.source = std::move(source);
        params.destination = std::move(dest);
        std::unique_ptr<IColorConverterFactory> factory(ColorManager::createColorConverterFactory());
        IColorConverter* out = reinterpret_cast<IColorConverter*>(1);
        bool made = factory->createColorConverter(&params, &out);
        EXPECT_EQ(made, out != nullptr);
        converter_.reset(out);
        return out;
    }

    std::unique_ptr<IColorConverter> converter_;
};

TEST_F(ColorConverterTest, SrgbFromTheColourFolderToItselfKeepsColours) {
    std::string name = ColorConverterProfile::PROFILE_sRGB_Windows;
    SmartPtr<ColorConverterProfile> srgb =
        ColorConverterProfile::createFromFile(ColorConvert_RGB, name.data());
    ASSERT_TRUE(srgb);
    EXPECT_EQ(srgb->data->tell(), 0u);
    IColorConverter* converter = make(srgb, srgb);
    ASSERT_TRUE(converter);
    EXPECT_EQ(converter->getSourceColorSpace(), ColorConvert_RGB);
    EXPECT_EQ(converter->getDestColorSpace(), ColorConvert_RGB);
    const std::vector<float> in = {0.0f, 0.5f, 1.0f, 0.25f, 0.75f, 0.125f};
    std::vector<float> out(6, -1.0f);
    ColourSystem::resetTranslatedColours();
    ASSERT_TRUE(converter->convert(in.data(), out.data(), 2));
    // One colour per translation.
    EXPECT_EQ(ColourSystem::translatedColours(), 2);
    for (size_t i = 0; i < in.size(); ++i)
        EXPECT_NEAR(out[i], in[i], 1.5 / 65535.0) << i;
}

TEST_F(ColorConverterTest, CmykProfileMapsInkToDarkness) {
    // The stand-in's CMYK profile darkens by the mean of the four inks.
    IColorConverter* converter =
        make(madeProfile(ColorConvert_CMYK, SPACE_CMYK), madeProfile(ColorConvert_RGB, SPACE_RGB));
    ASSERT_TRUE(converter);
    const float inks[] = {1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0};
    float rgb[9] = {};
    ASSERT_TRUE(converter->convert(inks, rgb, 3));
    for (int k = 0; k < 3; ++k) {
        EXPECT_LT(rgb[k], 0.05f) << "full ink";
        EXPECT_LT(rgb[3 + k], rgb[6 + k]) << "black ink darker than paper";
        EXPECT_GT(rgb[6 + k], 0.95f) << "paper";
    }
}

TEST_F(ColorConverterTest, CountZeroConvertsNothing) {
    IColorConverter* converter =
        make(madeProfile(ColorConvert_RGB, SPACE_RGB), madeProfile(ColorConvert_RGB, SPACE_RGB));
    ASSERT_TRUE(converter);
    float in[3] = {0.5f, 0.5f, 0.5f}, out[3] = {-1, -1, -1};
    EXPECT_FALSE(converter->convert(in, out, 0));
    EXPECT_EQ(out[0], -1.0f);
}

TEST_F(ColorConverterTest, MissingProfileGivesNoConverter) {
    EXPECT_EQ(make(madeProfile(ColorConvert_RGB, SPACE_RGB), nullptr), nullptr);
    EXPECT_EQ(make(nullptr, madeProfile(ColorConvert_RGB, SPACE_RGB)), nullptr);
}

TEST_F(ColorConverterTest, UnnamedColourSpacesAreOneChannelGrey) {
    for (auto space : {ColorConvert_ColorSpace(0), ColorConvert_ColorSpace(11)}) {
        IColorConverter* converter =
            make(madeProfile(space, SPACE_GRAY), madeProfile(ColorConvert_RGB, SPACE_RGB));
        ASSERT_TRUE(converter);
        const float grey[] = {1.0f, 0.0f, 0.0f}; // only the first value is read
        float rgb[6] = {};
        ASSERT_TRUE(converter->convert(grey, rgb, 2));
        for (int k = 0; k < 3; ++k) {
            EXPECT_GT(rgb[k], 0.99f) << "white grey, channel " << k;
            EXPECT_LT(rgb[3 + k], 0.01f) << "black grey, channel " << k;
        }
    }
}

TEST_F(ColorConverterTest, FailedTranslationStopsWithEarlierColoursWritten) {
    IColorConverter* converter =
        make(madeProfile(ColorConvert_RGB, SPACE_RGB), madeProfile(ColorConvert_RGB, SPACE_RGB));
    ASSERT_TRUE(converter);
    const float in[] = {1, 1, 1, 0, 0, 0};
    float out[6] = {-1, -1, -1, -1, -1, -1};
    ColourSystem::failCall("TranslateColors", ERROR_INVALID_PARAMETER, 1);
    // The first call fails: nothing written.
    EXPECT_FALSE(converter->convert(in, out, 2));
    EXPECT_EQ(out[0], -1.0f);
    EXPECT_TRUE(converter->convert(in, out, 2));
    EXPECT_NEAR(out[0], 1.0f, 1e-4f);
}

TEST_F(ColorConverterTest, GarbageProfileGivesAConverterThatConvertsNothing) {
    const std::vector<uint8_t> garbage(300, 0xA5);
    IColorConverter* converter =
        make(profileOf(ColorConvert_RGB, garbage), madeProfile(ColorConvert_RGB, SPACE_RGB));
    ASSERT_TRUE(converter);
    float in[3] = {0.5f, 0.5f, 0.5f}, out[3];
    EXPECT_FALSE(converter->convert(in, out, 1));
    ColourSystem::failCall("CreateMultiProfileTransform", ERROR_INVALID_TRANSFORM, 1);
    converter = make(madeProfile(ColorConvert_RGB, SPACE_RGB), madeProfile(ColorConvert_RGB, SPACE_RGB));
    ASSERT_TRUE(converter);
    EXPECT_FALSE(converter->convert(in, out, 1));
}

TEST_F(ColorConverterTest, ProfileFileFallsBackToTheWorkingFolder) {
    const std::wstring folder = L"C:\\work\\profiles";
    ::CreateDirectoryW(L"C:\\work", nullptr);
    ::CreateDirectoryW(folder.c_str(), nullptr);
    const std::vector<uint8_t> bytes = ColourSystem::makeProfile(SPACE_GRAY);
    writeHostFile(folder + L"\\only-here.icm", bytes);
    wchar_t previous[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, previous);
    ASSERT_TRUE(::SetCurrentDirectoryW(folder.c_str()));
    std::string name = "only-here.icm";
    SmartPtr<ColorConverterProfile> found =
        ColorConverterProfile::createFromFile(ColorConvert_Gray, name.data());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->space, ColorConvert_Gray);
    EXPECT_EQ(QvTesting::textOfStore(*found->data), std::string(bytes.begin(), bytes.end()));
    std::string missing = "nowhere.icm";
    EXPECT_FALSE(ColorConverterProfile::createFromFile(ColorConvert_Gray, missing.data()));
    ::SetCurrentDirectoryW(previous);
}

TEST_F(ColorConverterTest, SharedProfileStoreIsRewoundNotCopied) {
    SmartPtr<BackingStore> store = QvTesting::storeWithText("profile bytes");
    store->seekEnd(0);
    SmartPtr<ColorConverterProfile> shared =
        ColorConverterProfile::createFromSharedMem(ColorConvert_CMYK, store);
    EXPECT_EQ(shared->data.get(), store.get());
    EXPECT_EQ(store->tell(), 0u);
    SmartPtr<ColorConverterProfile> copied = madeProfile(ColorConvert_RGB, SPACE_RGB);
    EXPECT_EQ(copied->data->tell(), copied->data->size());
}

} // namespace
