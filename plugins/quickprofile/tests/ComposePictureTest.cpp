// The preview pictures of the template buttons: one picture laid over another with red as the
// transparent colour, pictures of other formats, the black-and-white names of monochrome models,
// and the picture a profile's layers make over the default picture.
#include "tests/fixture/OneTouchFixture.h"

#include "sdk/tests/support/Rasters.h"
#include "testing/Golden.h"
#include "testing/Pictures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace Qvist;
using QvTesting::rasterOf;
using QvTesting::rowsOf;

namespace {

using Pixels = std::vector<uint8_t>;

// Colours in the pictures' byte order (blue, green, red); K is the key colour.
const Pixels K = {0, 0, 255};
const Pixels A = {10, 20, 30};
const Pixels B = {40, 50, 60};
const char kKey[] = {'\x00', '\x00', '\xFF'};

Pixels row(std::initializer_list<Pixels> pixels) {
    Pixels bytes;
    for (const Pixels& p : pixels)
        bytes.insert(bytes.end(), p.begin(), p.end());
    return bytes;
}
Pixels rows(std::initializer_list<Pixels> each) {
    Pixels bytes;
    for (const Pixels& r : each)
        bytes.insert(bytes.end(), r.begin(), r.end());
    return bytes;
}
SmartPtr<RawImage> bgr(int32_t width, int32_t height, const Pixels& bytes, const std::string& id = "layer") {
    return rasterOf(width, height, 3, 8, BGR, bytes, {}, 0, id);
}

class ComposePicture : public QvTesting::OneTouchFixture {};

TEST_F(ComposePicture, AnOverlayOfTheKeyColourAloneGivesTheBaseAtTheLargerSize) {
    SmartPtr<RawImage> base = bgr(2, 2, rows({row({A, A}), row({A, A})}), "base");
    SmartPtr<RawImage> keyOnly = bgr(3, 3, rows({row({K, K, K}), row({K, K, K}), row({K, K, K})}));
    SmartPtr<RawImage> result = composePicture(base, keyOnly, kKey, 3);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->getId(), "base");
    EXPECT_EQ(result->getWidth(), 3);
    EXPECT_EQ(result->getHeight(), 3);
    EXPECT_EQ(result->getColourMode(), BGR);
    EXPECT_EQ(rowsOf(result), rows({row({A, A, K}), row({A, A, K}), row({K, K, K})}));
}

TEST_F(ComposePicture, BeyondTheBaseALargerOverlayShowsOnlyItsOwnPixels) {
    SmartPtr<RawImage> base = bgr(2, 1, row({A, A}), "base");
    SmartPtr<RawImage> overlay = bgr(3, 3, rows({row({K, B, K}), row({K, K, B}), row({B, K, K})}));
    EXPECT_EQ(rowsOf(composePicture(base, overlay, kKey, 3)),
              rows({row({A, B, K}), row({K, K, B}), row({B, K, K})}));
    // A smaller overlay leaves the rest of the base.
    SmartPtr<RawImage> wide = bgr(3, 2, rows({row({A, A, A}), row({A, A, A})}), "wide");
    EXPECT_EQ(rowsOf(composePicture(wide, bgr(1, 1, row({B})), kKey, 3)),
              rows({row({B, A, A}), row({A, A, A})}));
    // A chain keeps the first picture's id.
    EXPECT_EQ(composePicture(composePicture(base, overlay, kKey, 3), overlay, kKey, 3)->getId(), "base");
}

TEST_F(ComposePicture, AnOverlayOfAnotherFormatIsConvertedOrLeftOut) {
    struct Case {
        const char* name;
        SmartPtr<RawImage> overlay;
        Pixels expected;
        bool warned;
    };
    // Blue-green-red-alpha: the alpha byte goes; grey: each value becomes three.
    const Case cases[] = {
        {"BGRA", rasterOf(2, 1, 4, 8, BGRA, {40, 50, 60, 255, 0, 0, 255, 255}), row({B, A}), false},
        {"grey", rasterOf(2, 1, 1, 8, Gray, {7, 9}), row({{7, 7, 7}, {9, 9, 9}}), false},
        {"indexed", rasterOf(2, 1, 1, 8, RGB, {0, 1}, {1, 2, 3, 4, 5, 6}, 3), row({A, A}), true},
        {"16 bits", rasterOf(1, 1, 3, 16, BGR, {1, 2, 3, 4, 5, 6}), row({A, A}), true},
    };
    SmartPtr<RawImage> base = bgr(2, 1, row({A, A}), "base");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = log->count("not drawn");
        SmartPtr<RawImage> result = composePicture(base, c.overlay, kKey, 3);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->getColourMode(), BGR);
        EXPECT_EQ(rowsOf(result), c.expected);
        EXPECT_EQ(log->count("not drawn") > before, c.warned) << log->text();
    }
}

TEST_F(ComposePicture, AKeyThatDoesNotFitAPixelLeavesTheOverlayOut) {
    SmartPtr<RawImage> base = bgr(1, 1, row({A}), "base");
    SmartPtr<RawImage> overlay = bgr(2, 2, rows({row({B, B}), row({B, B})}));
    const char longKey[] = {'\x00', '\x00', '\xFF', '\x00'};
    for (size_t size : {size_t{4}, size_t{0}}) {
        SCOPED_TRACE(size);
        const size_t before = log->count("not drawn");
        SmartPtr<RawImage> result = composePicture(base, overlay, longKey, size);
        EXPECT_EQ(result->getWidth(), 1);
        EXPECT_EQ(rowsOf(result), row({A}));
        EXPECT_GT(log->count("not drawn"), before);
    }
    // No base: nothing to draw on.
    EXPECT_FALSE(composePicture(nullptr, overlay, kKey, 3));
    // No overlay: a copy of the base.
    EXPECT_EQ(rowsOf(composePicture(base, nullptr, kKey, 3)), row({A}));
}

TEST_F(ComposePicture, TheBlackAndWhiteTableMapsColourNamesOnly) {
    setUp();
    SmartPtr<OneTouchPlugin> made = makePlugin();
    const std::pair<const char*, const char*> cases[] = {
        {"0001_LPP4.bmp", "0001_GLPP4.bmp"},
        {"Color_Port_Short_161.bmp", "BW_Port_Short_335.bmp"},
        {"Color_Land_4in1_RLbyCol_46.bmp", "BW_Land_4in1_RLLRByCol_311.bmp"},
        {"BW_Port_330.bmp", nullptr},
        {"color_port_149.bmp", nullptr},
    };
    for (const auto& [colour, mono] : cases) {
        SCOPED_TRACE(colour);
        ASSERT_EQ(made->monoPictureNames.exists(colour), mono != nullptr);
        if (mono) {
            EXPECT_EQ(settingText(made->monoPictureNames[colour]), mono);
        }
    }
}

class TemplatePictures : public QvTesting::OneTouchFixture {
protected:
    // The rows of the picture a button gets for a profile with these layers.
    Pixels pictureFor(const std::vector<std::pair<std::string, std::string>>& layers) {
        writeList(QvTesting::profileListFile({{"prof000", "prof000.xml", "Draft", layers}},
                                             {"prof000", "None", "None", "None", "None", "None"}));
        SmartPtr<XUL::Button> button = plugin->makeTemplateButton(
            "BUTTON0", ProfileUtils(*host).getProfile(L"prof000"), TemplateKind::PrintDialog);
        return rowsOf(button->getImage());
    }
    SmartPtr<Image> picture(const wchar_t* address) { return host->getToolkit()->loadImage(address); }
    Pixels over(std::initializer_list<const wchar_t*> layers) {
        SmartPtr<Image> result = picture(L"chrome://base/content/bitmaps/red.bmp");
        for (const wchar_t* layer : layers)
            result = composePicture(result, picture(layer), kKey, 3);
        return rowsOf(result);
    }
};

TEST_F(TemplatePictures, TheLayersOfAProfileOverTheDefaultPictureMatchTheGoldenPicture) {
    runHost("DocProp");
    // Given out of drawing order: the staple is drawn last, over the text over the paper.
    writeList(QvTesting::profileListFile(
        {{"prof000",
          "prof000.xml",
          "Draft",
          {{"preview_img_Staple", "chrome://onetouch/content/bitmaps/onetouch_staple.bmp"},
           {"preview_img_IS", "chrome://onetouch/content/bitmaps/onetouch_text.bmp"},
           {"preview_img_PaperMain", "chrome://onetouch/content/bitmaps/onetouch_paper.bmp"}}}},
        {"prof000", "None", "None", "None", "None", "None"}));
    SmartPtr<XUL::Button> button =
        plugin->makeTemplateButton("BUTTON0", ProfileUtils(*host).getProfile(L"prof000"), TemplateKind::Tab);
    SmartPtr<Image> composed = button->getImage();
    ASSERT_TRUE(composed);
    // The default picture's id, through the chain.
    EXPECT_EQ(composed->getId(), picture(L"chrome://base/content/bitmaps/red.bmp")->getRawImage()->getId());
    QvTesting::Picture shown;
    shown.width = static_cast<uint32_t>(composed->getWidth());
    shown.height = static_cast<uint32_t>(composed->getHeight());
    shown.components = 3;
    shown.pixels = rowsOf(composed);
    for (size_t i = 0; i + 2 < shown.pixels.size(); i += 3)
        std::swap(shown.pixels[i], shown.pixels[i + 2]);
    EXPECT_GOLDEN("plugins/quickprofile/tests/golden/draft_picture.png", QvTesting::encodePng(shown));
}

TEST_F(TemplatePictures, MonochromeFamiliesDrawTheBlackAndWhitePictures) {
    // The model family, and the picture drawn for "Color_Port_149.bmp".
    const std::pair<const char*, const wchar_t*> cases[] = {
        {"EX-ISTREL", L"chrome://base/content/bitmaps/BW_Port_330.bmp"},
        {"Ferrow", L"chrome://base/content/bitmaps/BW_Port_330.bmp"},
        {"Universal", L"chrome://base/content/bitmaps/Color_Port_149.bmp"},
        {"ex-istrel", L"chrome://base/content/bitmaps/Color_Port_149.bmp"},
    };
    runHost("DocProp");
    for (const auto& [family, drawn] : cases) {
        SCOPED_TRACE(family);
        modelValues()["ModelSelection"] = family;
        EXPECT_EQ(pictureFor({{"preview_img_IS", "Color_Port_149.bmp"}}), over({drawn}));
    }
    // A name the table lacks is drawn as it stands.
    modelValues()["ModelSelection"] = "EX-ISTREL";
    EXPECT_EQ(pictureFor({{"preview_img_IS", "0002_PF.bmp"}}),
              over({L"chrome://base/content/bitmaps/0002_PF.bmp"}));
}

TEST_F(TemplatePictures, OnlyTheSeventeenLayersWithAPictureAreDrawn) {
    runHost("DocProp");
    const Pixels plain = over({});
    // No preview children, a layer outside the seventeen, a missing bitmap and an empty value.
    EXPECT_EQ(pictureFor({}), plain);
    EXPECT_EQ(pictureFor({{"preview_img_zoom", "0002_PF.bmp"}}), plain);
    EXPECT_EQ(pictureFor({{"preview_img_IS", "absent.bmp"}}), plain);
    EXPECT_EQ(pictureFor({{"preview_img_IS", ""}}), plain);
    // A later child of the same layer replaces the earlier one.
    EXPECT_EQ(pictureFor({{"preview_img_IS", "0002_PF.bmp"}, {"preview_img_IS", "Color_Port_149.bmp"}}),
              over({L"chrome://base/content/bitmaps/Color_Port_149.bmp"}));
}

} // namespace
