// The image utilities over raw images: an overlay blended by its alpha, rectangles cut out of
// packed and byte rows, and bilinear resampling, at the edges of their images too.
#include "core/Exception.h"
#include "resources/ImageUtils.h"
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

// The component count follows from the mode, so rows must hold width × height × components bytes
// at 8 bits each: a 3 × 1 RGB image takes 9.
SmartPtr<RawImage> image(int32_t width, int32_t height, ColourMode mode, const Bytes& rows,
                         const std::string& id = "pic") {
    return rasterOf(width, height, componentsOf(mode), 8, mode, rows, {}, 0, id);
}

// The same pixel over a whole raster.
SmartPtr<RawImage> filled(int32_t width, int32_t height, ColourMode mode, const Bytes& pixel,
                          const std::string& id = "pic") {
    Bytes rows;
    // Appends one whole pixel per turn: 3 × 2 RGB gives six copies of three bytes, 18 in all.
    for (int32_t i = 0; i < width * height; ++i)
        rows.insert(rows.end(), pixel.begin(), pixel.end());
    return image(width, height, mode, rows, id);
}

} // namespace

// Each colour byte becomes (overlay × alpha + base × (255 - alpha)) / 255, rounded down. At alpha
// 128, 255 over 0 gives 128 and 0 over 255 gives 127, so the two weights always add up to 255.
// Alpha 255 and 0 reproduce the overlay and the base exactly.
TEST(ImageUtils, AlphaBlendLaysTheOverlayOverTheBaseByItsAlpha) {
    struct Case {
        const char* what;
        SmartPtr<RawImage> base, overlay;
        ColourMode mode; // of the result
        // Expected bytes in the layout of mode, which need not be that of the base.
        Bytes rows;
    } cases[] = {
        // 200 × 128 + 100 × 127 = 38300, / 255 = 150; 12700 / 255 = 49.
        {"half over grey",
         image(1, 1, RGB, {100, 100, 100}),
         image(1, 1, RGBA, {200, 0, 0, 128}),
         RGB,
         {150, 49, 49}},
        {"opaque copies the overlay",
         image(1, 1, RGB, {1, 2, 3}),
         image(1, 1, RGBA, {200, 100, 50, 255}),
         RGB,
         {200, 100, 50}},
        {"transparent keeps the base",
         image(1, 1, RGB, {1, 2, 3}),
         image(1, 1, RGBA, {200, 100, 50, 0}),
         RGB,
         {1, 2, 3}},
        {"255 over 0 and 0 over 255 at 128",
         image(1, 1, RGB, {0, 255, 0}),
         image(1, 1, RGBA, {255, 0, 255, 128}),
         RGB,
         {128, 127, 128}},
        // Where the overlay does not reach, the base stays: two columns and a row.
        {"a narrower and shorter overlay",
         filled(3, 2, RGB, {10, 20, 30}),
         filled(1, 1, RGBA, {0, 0, 0, 255}),
         RGB,
         {0, 0, 0, 10, 20, 30, 10, 20, 30, 10, 20, 30, 10, 20, 30, 10, 20, 30}},
        // The overlay's bytes are read by its own mode.
        {"a BGRA overlay",
         image(1, 1, RGB, {100, 100, 100}),
         image(1, 1, BGRA, {0, 0, 200, 128}),
         RGB,
         {150, 49, 49}},
        {"a BGR base comes out RGB",
         image(1, 1, BGR, {100, 100, 100}),
         image(1, 1, RGBA, {200, 0, 0, 128}),
         RGB,
         {150, 49, 49}},
        {"a Gray base, level by level",
         image(2, 1, Gray, {100, 7}),
         image(1, 1, GrayAlpha, {200, 128}),
         Gray,
         {150, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmartPtr<Image> result = ImageUtils::alphaBlend(c.base, c.overlay);
        ASSERT_TRUE(result);
        // Both sources are called "pic" here, so this cannot tell whose id is used. The "logo"
        // check after the loop shows that it is the overlay's.
        EXPECT_EQ(result->getId(), "pic_blended");
        EXPECT_EQ(result->getColourMode(), c.mode);
        // The size is the base's even when the overlay is smaller, as in the 3 × 2 case with a 1 ×
        // 1 overlay.
        EXPECT_EQ(result->getWidth(), c.base->getWidth());
        EXPECT_EQ(result->getHeight(), c.base->getHeight());
        EXPECT_EQ(rowsOf(result), c.rows);
    }
    SmartPtr<RawImage> rgb = image(1, 1, RGB, {1, 2, 3}), logo = image(1, 1, RGBA, {9, 9, 9, 9}, "logo");
    EXPECT_EQ(ImageUtils::alphaBlend(rgb, logo)->getId(), "logo_blended");
    // An overlay without alpha is the result itself; so is the base beside an overlay whose
    // components are not one more than its own.
    SmartPtr<RawImage> opaque = image(1, 1, RGB, {4, 5, 6});
    // The pointers are compared: the caller gets the very object it passed in, not a copy, so
    // changing the result changes the source as well.
    EXPECT_EQ(ImageUtils::alphaBlend(rgb, opaque).get(), opaque.get());
    SmartPtr<RawImage> greyAlpha = image(1, 1, GrayAlpha, {1, 2});
    // GrayAlpha has 2 components where an RGB base needs 3 + 1 = 4.
    EXPECT_EQ(ImageUtils::alphaBlend(rgb, greyAlpha).get(), rgb.get());
    // CMYK with CMYKAlpha passes the component rule, 5 being 4 + 1, so the call gets as far as the
    // colour mode and throws there.
    EXPECT_EQ(
        QvTesting::exceptionName([] {
            ImageUtils::alphaBlend(image(1, 1, CMYK, {1, 2, 3, 4}), image(1, 1, CMYKAlpha, {1, 2, 3, 4, 5}));
        }),
        "Unsupported colour mode in Qvist::ImageUtils::alphaBlend");
    EXPECT_EQ(
        QvTesting::exceptionName([] {
            // One RGB pixel at 16 bits takes 3 × 2 = 6 bytes. The overlay is a valid 8-bit one, so
            // the base's depth alone causes the exception.
            ImageUtils::alphaBlend(rasterOf(1, 1, 3, 16, RGB, Bytes(6, 1)), image(1, 1, RGBA, {1, 2, 3, 4}));
        }),
        "Unsupported bits per component in Qvist::ImageUtils::alphaBlend");
    // The sources are untouched.
    EXPECT_EQ(rowsOf(rgb), (Bytes{1, 2, 3}));
}

// The rectangle is first fitted to the image, then each row is cut: by copying where the cut
// starts on a whole byte, by shifting where it starts inside one.
TEST(ImageUtils, CropCutsWholeBytesAndShiftedPackedRows) {
    struct Case {
        const char* what;
        SmartPtr<RawImage> source;
        Rect rect;
        // The size after fitting. Moving a negative x to 0 keeps the width, so Rect(-2, 0, 2, 1)
        // yields two pixels although it does not overlap the image. Too large a width is cut
        // instead: x = 2 with width 5 in a 3-pixel row leaves 1.
        int32_t width, height;
        // Packed pixels start at the top bit of a byte, and unused low bits are zero. With 2 bits,
        // the pixels 0 1 2 3 3 2 1 0 cut at x = 1 for four give 1 2 3 3, which is 01101111. With 4
        // bits, 1 2 3 4 cut at x = 1 gives 2 3 4 and a zero nibble: 0x23, 0x40.
        Bytes rows;
    } cases[] = {
        {"a negative x moves to 0",
         image(3, 1, RGB, {1, 2, 3, 4, 5, 6, 7, 8, 9}),
         Rect(-2, 0, 2, 1),
         2,
         1,
         {1, 2, 3, 4, 5, 6}},
        {"byte rows from x and y", image(3, 2, Gray, {1, 2, 3, 4, 5, 6}), Rect(1, 1, 2, 1), 2, 1, {5, 6}},
        {"a rectangle beyond the right and lower edges is kept within",
         image(3, 2, RGB, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}),
         Rect(2, 1, 5, 5),
         1,
         1,
         {16, 17, 18}},
        // 1 bit at x = 3: each byte shifted left by 3, filled from the next; the last byte's
        // neighbour beyond the row reads as zero.
        {"1 bit at x = 3",
         rasterOf(16, 1, 1, 1, Gray, {0b10110011, 0b11100001}),
         Rect(3, 0, 13, 1),
         13,
         1,
         {0b10011111, 0b00001000}},
        {"1 bit at x = 8 copies bytes",
         rasterOf(16, 1, 1, 1, Gray, {0xAA, 0x55}),
         Rect(8, 0, 8, 1),
         8,
         1,
         {0x55}},
        {"4 bits at an odd x move by a nibble",
         rasterOf(4, 1, 1, 4, Gray, {0x12, 0x34}),
         Rect(1, 0, 3, 1),
         3,
         1,
         {0x23, 0x40}},
        {"4 bits at an even x copy bytes",
         rasterOf(4, 1, 1, 4, Gray, {0x12, 0x34}),
         Rect(2, 0, 2, 1),
         2,
         1,
         {0x34}},
        {"2 bits by their own offset",
         rasterOf(8, 1, 1, 2, Gray, {0b00011011, 0b11100100}),
         Rect(1, 0, 4, 1),
         4,
         1,
         {0b01101111}},
        {"16 bits by their own offset",
         rasterOf(3, 1, 1, 16, Gray, {1, 2, 3, 4, 5, 6}),
         Rect(1, 0, 2, 1),
         2,
         1,
         {3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmartPtr<Image> result = ImageUtils::crop(c.source, c.rect);
        ASSERT_TRUE(result);
        // A real cut is a new image. Only a rectangle that covers the whole source returns the
        // source itself, as checked after the loop.
        EXPECT_NE(result.get(), c.source.get());
        EXPECT_EQ(result->getId(), c.source->getId() + "cropped");
        EXPECT_EQ(result->getWidth(), c.width);
        EXPECT_EQ(result->getHeight(), c.height);
        // The depth is kept, so a cut from a packed image is packed too and its rows are not
        // widened to bytes.
        EXPECT_EQ(result->getBPC(), c.source->getBPC());
        EXPECT_EQ(rowsOf(result), c.rows);
    }
    SmartPtr<RawImage> rgb = image(3, 2, RGB, Bytes(18, 7));
    EXPECT_EQ(ImageUtils::crop(rgb, Rect(0, 0, 3, 2)).get(), rgb.get());
    // 30 × 20 is first fitted to 3 × 2, so it counts as the whole image.
    EXPECT_EQ(ImageUtils::crop(rgb, Rect(0, 0, 30, 20)).get(), rgb.get());
    // An indexed image keeps its palette.
    SmartPtr<RawImage> indexed = QvTesting::indexedRaster();
    // Column 1 of both rows: the indexes 1 and 3 are copied as they are, and expanding them
    // through the kept palette gives four bytes for each.
    SmartPtr<RawImage> cut = ImageUtils::crop(indexed, Rect(1, 0, 1, 2));
    EXPECT_TRUE(cut->isIndexed());
    EXPECT_EQ(rowsOf(cut), (Bytes{1, 3}));
    EXPECT_EQ(rowsOf(expandPalette(cut)), (Bytes{0, 255, 0, 128, 10, 20, 30, 40}));
}

TEST(ImageUtils, ScaleResamplesBilinearlyIntoRgba) {
    // Column 1 of a 2 × 2 target samples at x = 0.5: (W - 1) / w.
    SmartPtr<RawImage> square =
        image(2, 2, RGBA, {0, 0, 0, 255, 100, 200, 50, 255, 0, 0, 0, 255, 100, 200, 50, 255});
    // Only the width and height of the rectangle count; its origin (7, 7) leaves the result
    // unchanged.
    SmartPtr<Image> scaled = ImageUtils::scale(square, Rect(7, 7, 2, 2));
    EXPECT_EQ(scaled->getId(), "picscaled");
    EXPECT_EQ(scaled->getColourMode(), RGBA);
    // Column 0 samples at 0 and column 1 at 0.5, halfway between the source columns: 100, 200, 50
    // against black gives 50, 100, 25. The last source column is never reached in full. The two
    // rows are equal, so blending between them changes nothing.
    EXPECT_EQ(rowsOf(scaled), (Bytes{0, 0, 0, 255, 50, 100, 25, 255, 0, 0, 0, 255, 50, 100, 25, 255}));

    // A transparent black sample counts as white: it pulls its neighbour towards white.
    SmartPtr<RawImage> clear = image(2, 1, RGBA, {0, 0, 0, 255, 0, 0, 0, 0});
    // Column 1 lies halfway between opaque black and the clear pixel. Colour is (0 + 255) / 2 and
    // alpha (255 + 0) / 2, both rounded down to 127.
    EXPECT_EQ(rowsOf(ImageUtils::scale(clear, Rect(0, 0, 2, 1))), (Bytes{0, 0, 0, 255, 127, 127, 127, 127}));

    // Any layout is read as RGBA first; one pixel repeats at the edges.
    SmartPtr<RawImage> one = image(1, 1, RGB, {10, 20, 30});
    // With one source pixel the step is (1 - 1) / 3 = 0, so every target pixel samples at the
    // origin.
    SmartPtr<Image> big = ImageUtils::scale(one, Rect(0, 0, 3, 2));
    EXPECT_EQ(big->getWidth(), 3);
    EXPECT_EQ(big->getHeight(), 2);
    EXPECT_FLOAT_EQ(big->getScaleX(), 1.0f);
    EXPECT_EQ(rowsOf(big), (Bytes{10, 20, 30, 255, 10, 20, 30, 255, 10, 20, 30, 255,
                                  10, 20, 30, 255, 10, 20, 30, 255, 10, 20, 30, 255}));
    SmartPtr<RawImage> grey = rasterOf(2, 1, 1, 8, Gray, {0, 200});
    // Grey is spread over the three colours with alpha 255, then sampled at 0.5: (0 + 200) / 2 =
    // 100.
    EXPECT_EQ(rowsOf(ImageUtils::scale(grey, Rect(0, 0, 2, 1))), (Bytes{0, 0, 0, 255, 100, 100, 100, 255}));
    // A single target pixel samples at 0, so it is the first source pixel alone, looked up in the
    // palette.
    EXPECT_EQ(rowsOf(ImageUtils::scale(QvTesting::indexedRaster(), Rect(0, 0, 1, 1))),
              (Bytes{255, 0, 0, 255}));

    // A height of half a pixel is refused just as zero and negative sizes are, so a caller with
    // fractional sizes must be ready for the exception.
    for (Rect empty : {Rect(0, 0, 0, 2), Rect(0, 0, 2, 0.5f), Rect(0, 0, -1, -1)})
        EXPECT_THROW(ImageUtils::scale(square, empty), Exception);
}
