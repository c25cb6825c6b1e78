// The pixel operations of raw images: colour-mode changes, compositing over a colour, flipping,
// palette copying and expansion, on sources of every depth and on indexed sources.
#include "core/Exception.h"
#include "resources/RawImage.h"
#include "sdk/tests/support/ExceptionName.h"
#include "sdk/tests/support/Rasters.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Qvist;
using Bytes = std::vector<uint8_t>;
using QvTesting::rasterOf;
using QvTesting::rowsOf;

namespace {

// A one-row raster of 8-bit samples in `mode`.
SmartPtr<RawImage> row(ColourMode mode, const Bytes& pixels) {
    // The width is the number of bytes divided by the components of the mode, so the bytes must be
    // a whole number of pixels: six bytes of RGB make a width of 2, and seven would be cut down to
    // 2 as well. The id "pic" is what the ids of derived images start with in the tests below.
    const int n = componentsOf(mode);
    return rasterOf(static_cast<int32_t>(pixels.size()) / n, 1, n, 8, mode, pixels, {}, 0, "pic");
}

} // namespace

// Each pixel is decoded into red, green, blue and alpha in the order of the source mode and then
// written in the order of the target. Going from ABGR to ARGB, {4, 3, 2, 1} is read as alpha 4,
// blue 3, green 2, red 1 and written as {4, 1, 2, 3}. A grey target gets the weighted sum with its
// fraction cut off, not rounded.
TEST(RawImageOperations, ChangeFormatDecodesByTheSourceAndEncodesByTheTarget) {
    struct Case {
        ColourMode from;
        Bytes pixel;
        ColourMode to;
        Bytes result;
    } cases[] = {
        {RGB, {10, 20, 30}, Gray, {18}}, // 0.587 × 20 + 0.299 × 10 + 0.114 × 30 = 18.15
        {RGB, {10, 20, 30}, BGR, {30, 20, 10}},
        {RGB, {10, 20, 30}, GrayAlpha, {18, 255}},
        // Sources without alpha are opaque.
        {Gray, {200}, ARGB, {255, 200, 200, 200}},
        {Gray, {200}, RGBA, {200, 200, 200, 255}},
        {BGR, {1, 2, 3}, ABGR, {255, 1, 2, 3}},
        {RGBA, {1, 2, 3, 4}, BGRA, {3, 2, 1, 4}},
        {ARGB, {4, 1, 2, 3}, RGBA, {1, 2, 3, 4}},
        {ABGR, {4, 3, 2, 1}, ARGB, {4, 1, 2, 3}},
        {BGRA, {3, 2, 1, 4}, ABGR, {4, 3, 2, 1}},
        {GrayAlpha, {90, 40}, ARGB, {40, 90, 90, 90}},
        {GrayAlpha, {90, 40}, Gray, {90}},
        {RGBA, {255, 255, 255, 7}, GrayAlpha, {255, 7}},
        // Inks give no colour.
        {CMYK, {1, 2, 3, 4}, RGBA, {0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        SmartPtr<RawImage> source = row(c.from, c.pixel);
        SmartPtr<RawImage> result = source->changeFormat(c.to);
        ASSERT_TRUE(result);
        // The id is the source's id with a fixed suffix, compared exactly as changeFormat spells
        // it.
        EXPECT_EQ(result->getId(), "picformtChange");
        EXPECT_EQ(result->getColourMode(), c.to);
        EXPECT_EQ(result->getComponents(), componentsOf(c.to));
        EXPECT_EQ(result->getBPC(), 8);
        EXPECT_EQ(rowsOf(result), c.result);
        EXPECT_EQ(rowsOf(source), c.pixel) << "the source is untouched";
        // The result is a whole raster: it reads back from its own store.
        EXPECT_TRUE(SmartPtr<RawImage>(new RawImage("back", result->getData()))->good());
    }
    SmartPtr<RawImage> rgb = row(RGB, {1, 2, 3});
    // No copy is made here, so whoever changes this result changes the source too.
    EXPECT_EQ(rgb->changeFormat(RGB).get(), rgb.get()) << "the own mode is the image itself";
    // Targets that cannot be encoded, the ink modes and a value outside the enumeration, give a
    // null image instead of an exception, so callers have to test the result.
    EXPECT_FALSE(rgb->changeFormat(CMYK));
    EXPECT_FALSE(rgb->changeFormat(CMYKAlpha));
    EXPECT_FALSE(rgb->changeFormat(ColourMode(42)));
}

// The result is three-byte RGB whatever the source mode, and the alpha is used up on the way.
// Black with alpha 128 over white gives 255 × (255 − 128) / 255 = 127, alpha 0 gives the ground
// alone, and alpha 255 the pixel alone.
TEST(RawImageOperations, PremultiplyCompositesOverTheBackgroundByAlpha) {
    struct Case {
        ColourMode mode;
        Bytes pixel;
        Bytes result;
    } cases[] = {
        {RGBA, {0, 0, 0, 128}, {127, 127, 127}},
        {RGBA, {10, 20, 30, 255}, {10, 20, 30}},
        {ARGB, {0, 10, 20, 30}, {255, 255, 255}},
        {GrayAlpha, {0, 255}, {0, 0, 0}},
        // Without alpha every pixel is opaque and keeps its colour.
        {RGB, {10, 20, 30}, {10, 20, 30}},
        {BGR, {30, 20, 10}, {10, 20, 30}},
        {Gray, {77}, {77, 77, 77}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SmartPtr<RawImage> blended = row(c.mode, c.pixel)->premultiplyAlpha(Colour(255, 255, 255));
        EXPECT_EQ(blended->getId(), "picpremultiplyAlpha");
        EXPECT_EQ(blended->getColourMode(), RGB);
        EXPECT_EQ(blended->getComponents(), 3);
        EXPECT_EQ(rowsOf(blended), c.result);
    }
    // A ground that differs per channel shows that each channel is blended with its own ground
    // value: red is 200 × 64 / 255 = 50.2, green 100 × 64 / 255 = 25.1, and blue 255 × 191 / 255 =
    // 191.
    EXPECT_EQ(rowsOf(row(RGBA, {200, 100, 0, 64})->premultiplyAlpha(Colour(0, 0, 255))),
              (Bytes{50, 25, 191})); // (c × 64 + ground × 191) / 255, truncated
}

TEST(RawImageOperations, FlipVerticalReversesTheRows) {
    // Six bytes are two pixels in a single row, so the flip must leave them in place; a mirrored
    // row would come out as 4, 5, 6, 1, 2, 3.
    SmartPtr<RawImage> one = row(RGB, {1, 2, 3, 4, 5, 6});
    SmartPtr<RawImage> flipped = one->flipVertical();
    EXPECT_EQ(flipped->getId(), "picflipVertical");
    EXPECT_EQ(rowsOf(flipped), rowsOf(one));
    EXPECT_EQ(flipped->getWidth(), 2);

    // Three 1-bit pixels fill one byte per row, so the set pixel walks from left to right down the
    // image. Only the order of the bytes turns round; the bits inside a byte keep their places.
    SmartPtr<RawImage> three = rasterOf(3, 3, 1, 1, Gray, {0x80, 0x40, 0x20});
    EXPECT_EQ(rowsOf(three->flipVertical()), (Bytes{0x20, 0x40, 0x80})) << "packed rows move whole";

    // An indexed image keeps its description; its palette is copied on request only.
    SmartPtr<RawImage> indexed = QvTesting::indexedRaster();
    // The index rows 0, 1 and 2, 3 change places. The flipped image has its palette described and
    // its room reserved, but those 16 bytes stay zero until copyPaletteData fills them.
    SmartPtr<RawImage> upside = indexed->flipVertical();
    EXPECT_TRUE(upside->isIndexed());
    EXPECT_EQ(rowsOf(upside), (Bytes{2, 3, 0, 1}));
    Bytes palette(16);
    upside->getPaletteData()->read(reinterpret_cast<char*>(palette.data()), 16);
    EXPECT_EQ(palette, Bytes(16, 0));
    // The palette starts at byte 56 of a store, so comparing 16 bytes from there checks the four
    // entries of four bytes without the headers.
    upside->copyPaletteData(indexed);
    EXPECT_EQ(QvTesting::storeOf(*upside).substr(56, 16), QvTesting::storeOf(*indexed).substr(56, 16));
}

TEST(RawImageOperations, CopyPaletteDataTakesOnlyTheSourcesPalette) {
    // A target with room for more than the source holds gets the source's entries only.
    SmartPtr<RawImage> small = rasterOf(1, 1, 1, 8, RGB, {0}, {1, 2, 3}, 3);
    // Two entries of three bytes here against one in the source: the copy has to stop after three
    // bytes and leave the second entry at 7, 7, 7. The row byte 9 directly follows the palette and
    // would show a copy that ran too far.
    SmartPtr<RawImage> large = rasterOf(1, 1, 1, 8, RGB, {9}, {7, 7, 7, 7, 7, 7}, 3);
    large->copyPaletteData(small);
    EXPECT_EQ(QvTesting::storeOf(*large).substr(56, 6), std::string("\x01\x02\x03\x07\x07\x07", 6));
    EXPECT_EQ(rowsOf(large), Bytes{9});
    // Either side not indexed: nothing happens.
    SmartPtr<RawImage> direct = row(RGB, {5, 5, 5});
    // The whole store is kept for comparison, so a change to the header would be noticed as well
    // as one to the palette or the row. A null source counts as not indexed.
    const std::string before = QvTesting::storeOf(*large);
    large->copyPaletteData(direct);
    direct->copyPaletteData(small);
    large->copyPaletteData(nullptr);
    EXPECT_EQ(QvTesting::storeOf(*large), before);
    EXPECT_EQ(rowsOf(direct), (Bytes{5, 5, 5}));
}

TEST(RawImageOperations, ExpandPaletteReplacesEachIndexByItsEntry) {
    // Entry i holds the value 10 × i in all three channels, which lets the loop work out the
    // expected pixels from the indices alone. There are eleven entries, so 10 is the last valid
    // index.
    const Bytes palette = {0,  0,  0,  10, 10, 10, 20, 20, 20, 30, 30, 30, 40, 40,  40,  50, 50,
                           50, 60, 60, 60, 70, 70, 70, 80, 80, 80, 90, 90, 90, 100, 100, 100};
    // Indices are packed with the first pixel in the highest bits. At 4 bits 0x3A is index 3 and
    // then 10; at 2 bits 0x1B is 00 01 10 11, so 0, 1, 2, 3, and the fifth pixel is taken from the
    // top of the next byte.
    struct Case {
        int bits;
        int32_t width;
        Bytes rows;
        Bytes indices; // expected, per pixel
    } cases[] = {
        {4, 2, {0x3A}, {3, 10}},
        {4, 3, {0x12, 0x30}, {1, 2, 3}},
        {1, 9, {0xA5, 0x80}, {1, 0, 1, 0, 0, 1, 0, 1, 1}},
        {2, 5, {0x1B, 0x80}, {0, 1, 2, 3, 2}},
        {8, 3, {7, 0, 10}, {7, 0, 10}},
        // Indices beyond the 11 entries give zero bytes.
        {8, 2, {11, 255}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, " << c.width << " wide");
        SmartPtr<RawImage> image = rasterOf(c.width, 1, 1, c.bits, RGB, c.rows, palette, 3, "idx");
        SmartPtr<RawImage> expanded = expandPalette(image);
        EXPECT_EQ(expanded->getId(), "idxexpandPalette");
        EXPECT_FALSE(expanded->isIndexed());
        EXPECT_EQ(expanded->getComponents(), 3);
        EXPECT_EQ(expanded->getBPC(), 8);
        EXPECT_EQ(expanded->getColourMode(), RGB);
        EXPECT_EQ(expanded->getPaletteDataSize(), 0u);
        Bytes expected;
        for (uint8_t i : c.indices)
            expected.insert(expected.end(), {static_cast<uint8_t>(10 * i), static_cast<uint8_t>(10 * i),
                                             static_cast<uint8_t>(10 * i)});
        // An empty list stands for a row whose indices all lie outside the palette: two pixels
        // then expect six zero bytes.
        if (c.indices.empty())
            expected.assign(static_cast<size_t>(c.width) * 3, 0);
        EXPECT_EQ(rowsOf(expanded), expected);
    }
    SmartPtr<RawImage> direct = row(RGB, {1, 2, 3});
    EXPECT_EQ(expandPalette(direct).get(), direct.get());

    // Only a single component of at most 8 bits can be an index. Other indexed images end in an
    // exception, while an image that is not indexed is simply handed back.
    SmartPtr<RawImage> twoComponents = rasterOf(1, 1, 2, 8, GrayAlpha, {0, 0}, {1, 2, 3}, 3);
    EXPECT_EQ(QvTesting::exceptionName([&] { expandPalette(twoComponents); }),
              "indexed image should only have 1 component");
    SmartPtr<RawImage> sixteen = rasterOf(1, 1, 1, 16, RGB, {0, 0}, {1, 2, 3}, 3);
    EXPECT_EQ(QvTesting::exceptionName([&] { expandPalette(sixteen); }),
              "only support expanding 1, 2, 4, & 8 bit palettes");
}

// Packed and 16-bit sources are read sample by sample, and indexed sources through their palette,
// so nothing reads past a row (the sanitizers watch).
TEST(RawImageOperations, SourcesOfEveryDepthAndIndexedSourcesConvert) {
    // Samples below 8 bits are stretched to the full range: a 2-bit sample is multiplied by 85, so
    // 2 gives 170, and a 4-bit sample by 17, so 8 gives 136. A 16-bit sample keeps its high byte,
    // the second one in the store, so 0x34, 0x12 gives 0x12.
    struct Case {
        const char* what;
        SmartPtr<RawImage> source;
        ColourMode to;
        Bytes result;
    } cases[] = {
        {"1-bit grey",
         rasterOf(9, 1, 1, 1, Gray, {0xA5, 0x80}),
         GrayAlpha,
         {255, 255, 0, 255, 255, 255, 0, 255, 0, 255, 255, 255, 0, 255, 255, 255, 255, 255}},
        {"1-bit grey to RGB",
         rasterOf(3, 1, 1, 1, Gray, {0xA0}),
         RGB,
         {255, 255, 255, 0, 0, 0, 255, 255, 255}},
        {"2-bit grey", rasterOf(4, 1, 1, 2, Gray, {0x1B}), GrayAlpha, {0, 255, 85, 255, 170, 255, 255, 255}},
        {"4-bit grey",
         rasterOf(3, 1, 1, 4, Gray, {0x0F, 0x80}),
         RGBA,
         {0, 0, 0, 255, 255, 255, 255, 255, 136, 136, 136, 255}},
        {"16-bit RGB, little-endian",
         rasterOf(1, 1, 3, 16, RGB, {0x34, 0x12, 0xFF, 0x80, 0x00, 0x07}),
         BGR,
         {0x07, 0x80, 0x12}},
        {"indexed RGBA",
         QvTesting::indexedRaster(),
         ARGB,
         {255, 255, 0, 0, 128, 0, 255, 0, 0, 0, 0, 255, 40, 10, 20, 30}},
        {"indexed with 3-byte entries",
         rasterOf(2, 1, 1, 8, RGB, {1, 0}, {1, 2, 3, 4, 5, 6}, 3),
         Gray,
         {static_cast<uint8_t>(0.587 * 5 + 0.299 * 4 + 0.114 * 6),
          static_cast<uint8_t>(0.587 * 2 + 0.299 * 1 + 0.114 * 3)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmartPtr<RawImage> result = c.source->changeFormat(c.to);
        ASSERT_TRUE(result);
        EXPECT_FALSE(result->isIndexed());
        EXPECT_EQ(result->getBPC(), 8);
        EXPECT_EQ(rowsOf(result), c.result);
    }
    // Composited the same way: an indexed source through its palette, packed grey unpacked.
    EXPECT_EQ(rowsOf(QvTesting::indexedRaster()->premultiplyAlpha(Colour(0, 0, 0))),
              (Bytes{255, 0, 0, 0, 128, 0, 0, 0, 0, 1, 3, 4}));
    // The two packed pixels are white and black and both opaque, so nothing of the ground colour 9
    // may show through.
    EXPECT_EQ(rowsOf(rasterOf(2, 1, 1, 1, Gray, {0x80})->premultiplyAlpha(Colour(9, 9, 9))),
              (Bytes{255, 255, 255, 0, 0, 0}));
}
