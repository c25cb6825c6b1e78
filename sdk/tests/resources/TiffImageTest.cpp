// TIFF files written by the TIFF library itself, read by TiffImage; raw images encoded by
// TiffImage::compress read back by TiffImage, by the library and by tiffinfo.
#include "resources/RawImage.h"
#include "resources/TiffImage.h"
#include "sdk/tests/support/Rasters.h"
#include "sdk/tests/support/StoreText.h"
#include "testing/Command.h"
#include "testing/Pictures.h"
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <fstream>
#include <string>
#include <vector>

using namespace Qvist;
using Bytes = std::vector<uint8_t>;
using QvTesting::rasterOf;
using QvTesting::rowsOf;
using QvTesting::TiffLayout;

namespace {

// The name becomes the image's id, from which the raster's id is formed: "scan" gives "scan.rim".
SmartPtr<TiffImage> open(const std::string& file, const std::string& name = "scan") {
    return new TiffImage(name, QvTesting::storeWithText(file));
}

// The default pixels are one byte a sample, all 7, sized from the layout's own width and height,
// so they suit 8-bit samples. Tests of another depth pass their own bytes and set the depth
// afterwards. A photometric of -1 stands for a file without that field.
TiffLayout tiffLayout(uint16_t samples, int photometric, Bytes pixels = {}) {
    TiffLayout s;
    s.samples = samples;
    s.photometric = photometric;
    s.pixels = pixels.empty() ? Bytes(size_t(s.width) * s.height * samples, 7) : pixels;
    return s;
}

// What tiffinfo says of a file.
std::string tiffinfo(const std::string& file) {
    const std::string path = QvTesting::currentRoot() + "/written.tif";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // tiffinfo opens it. Each call overwrites the same path.
    std::ofstream(path, std::ios::binary) << file;
    return QvTesting::capture("tiffinfo '" + path + "' 2>&1");
}

std::string fileOf(SmartPtr<Image> image) {
    return QvTesting::textOfStore(*image->getData());
}

} // namespace

TEST(TiffImage, TheFieldsGiveResolutionAndLayout) {
    // A unit of -1 stands for a file without the unit field, and dropped names tags to be taken
    // out, which is how a file with a single resolution is made.
    auto resolved = [](float x, float y, int unit, std::vector<uint16_t> dropped = {}) {
        TiffLayout s = tiffLayout(1, PHOTOMETRIC_MINISBLACK);
        s.xResolution = x;
        s.yResolution = y;
        s.resolutionUnit = unit;
        s.droppedTags = dropped;
        return s;
    };
    // The scales are the resolution per inch over 96, so 300 gives 3.125 and 150 gives 1.5625. The
    // photometric is the number stored in the file: 1 for min-is-black, 2 for RGB, 5 for
    // separated.
    struct Case {
        const char* what;
        TiffLayout file;
        float scaleX, scaleY;
        int photometric;
        ColourMode mode;
        int components;
    } cases[] = {
        // The resolution is truncated first: 118 × 2.54 / 96.
        {"centimetres", resolved(118.11f, 118.11f, RESUNIT_CENTIMETER), 118 * 2.54f / 96, 118 * 2.54f / 96, 1,
         Gray, 1},
        {"no unit reads as inch", resolved(300, 150, -1), 3.125f, 1.5625f, 1, Gray, 1},
        {"no resolution", resolved(0, 0, RESUNIT_INCH), 1.0f, 1.0f, 1, Gray, 1},
        {"one axis", resolved(300, 0, RESUNIT_INCH, {TIFFTAG_YRESOLUTION}), 3.125f, 1.0f, 1, Gray, 1},
        // As the library writes one axis: the other at 0, which is no resolution.
        {"a zero resolution", resolved(300, 0, RESUNIT_INCH), 3.125f, 1.0f, 1, Gray, 1},
        {"unit none", resolved(300, 300, RESUNIT_NONE), 1.0f, 1.0f, 1, Gray, 1},
        {"no Photometric reads RGB", tiffLayout(3, -1), 1.0f, 1.0f, 2, RGB, 3},
        {"grey and alpha", tiffLayout(2, PHOTOMETRIC_MINISBLACK), 1.0f, 1.0f, 1, Gray, 2},
        {"four separated samples", tiffLayout(4, PHOTOMETRIC_SEPARATED), 1.0f, 1.0f, 5, CMYK, 4},
        {"four RGB samples", tiffLayout(4, PHOTOMETRIC_RGB), 1.0f, 1.0f, 2, RGBA, 4},
        {"five samples", tiffLayout(5, PHOTOMETRIC_SEPARATED), 1.0f, 1.0f, 5, CMYKAlpha, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmartPtr<TiffImage> image = open(QvTesting::encodeTiff(c.file));
        ASSERT_TRUE(image->good());
        EXPECT_FLOAT_EQ(image->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(image->getScaleY(), c.scaleY);
        EXPECT_EQ(image->getPhotometric(), c.photometric);
        EXPECT_EQ(image->getColourMode(), c.mode);
        EXPECT_EQ(image->getComponents(), c.components);
        EXPECT_EQ(image->getWidth(), 4);
        EXPECT_EQ(image->getHeight(), 3);
        EXPECT_EQ(image->getNumStrips(), 1u);
        // The value covers the whole strip: its three rows of four pixels give 36 for RGB, where a
        // single row would be 12.
        EXPECT_EQ(image->getBytesPerRow(), size_t(4 * 3 * c.components));
        EXPECT_EQ(image->getType(), "tiff");
        EXPECT_EQ(image->getExt(), ".tif");
    }
    // Cases 0 and 3 are picked by position, so inserting a case before them changes what is
    // tested; the name check below catches this for the second.
    SmartPtr<TiffImage> centimetres = open(QvTesting::encodeTiff(cases[0].file));
    EXPECT_EQ(centimetres->getResX(), 118);
    EXPECT_TRUE(centimetres->getHasResUnit());
    EXPECT_EQ(centimetres->getResUnit(), RESUNIT_CENTIMETER);
    SmartPtr<TiffImage> oneAxis = open(QvTesting::encodeTiff(cases[3].file));
    ASSERT_EQ(std::string(cases[3].what), "one axis");
    // The library keeps both resolutions as one field: the missing one reads as 0.
    EXPECT_TRUE(oneAxis->getHasResX());
    EXPECT_EQ(oneAxis->getResX(), 300);
    // The missing axis gives 0 here, while the scale for the same file was 1 in the table above.
    EXPECT_EQ(oneAxis->getResY(), 0);

    // What the library cannot open is not good, and nothing is thrown.
    for (const std::string& bytes :
         {std::string(), std::string("II*\0garbage", 11), std::string("not a tiff")}) {
        // The inputs are an empty file, a TIFF byte-order mark followed by rubbish, and plain
        // text. The image still answers with defaults: no width, scale 1, RGB and no raster.
        SmartPtr<TiffImage> bad = open(bytes);
        EXPECT_FALSE(bad->good());
        EXPECT_EQ(bad->getWidth(), 0);
        EXPECT_FLOAT_EQ(bad->getScaleX(), 1.0f);
        EXPECT_EQ(bad->getColourMode(), RGB);
        EXPECT_FALSE(bad->getRawImage());
    }
}

TEST(TiffImage, StripsDecodeToWholeRasters) {
    const Bytes rgb = QvTesting::pattern(4, 3, 3).pixels;
    TiffLayout interleaved = tiffLayout(3, PHOTOMETRIC_RGB, rgb);
    // Three rows in strips of two leave a last strip with a single row, so the decoder must cope
    // with a short strip.
    interleaved.rowsPerStrip = 2;
    TiffLayout planar = interleaved;
    // The expected rows are the same as for interleaved samples, so the planes must be woven back
    // together pixel by pixel.
    planar.planar = true;
    TiffLayout palette = tiffLayout(1, PHOTOMETRIC_PALETTE, {0, 1, 2, 3, 3, 2, 1, 0, 0, 0, 3, 3});
    palette.bits = 8;
    palette.colourMap.assign(3 * 256, 0);
    for (int i = 0; i < 4; ++i) {
        // The map holds 256 red values, then the greens, then the blues, 16 bits each. The low
        // byte of 0xFF shows that the high byte is simply taken: 0x00FF must give 0, where
        // rounding would give 1.
        palette.colourMap[i] = uint16_t(i * 0x4000 + 0x00FF);       // red
        palette.colourMap[256 + i] = uint16_t(0xFFFF - i * 0x1000); // green
        palette.colourMap[512 + i] = uint16_t(i << 8);              // blue
    }
    // 1-bit min-is-white: a 0 bit is white.
    TiffLayout whiteIsZero = tiffLayout(1, PHOTOMETRIC_MINISWHITE, {0x00, 0xF0, 0x50});
    // Four pixels fill only the upper half of each row's byte, but the unused half is inverted
    // too: 0x50 becomes 0xAF.
    whiteIsZero.bits = 1;
    TiffLayout greyWhiteIsZero = tiffLayout(1, PHOTOMETRIC_MINISWHITE, Bytes(12, 0));
    greyWhiteIsZero.pixels[5] = 255;
    TiffLayout corrupt = interleaved;
    corrupt.compression = COMPRESSION_LZW;
    corrupt.rowsPerStrip = 1;
    // With one row a strip, strip 1 is the middle row.
    corrupt.corruptStrip = 1;
    Bytes corruptRows = rgb;
    // The damaged row, bytes 12 to 23, is expected as zeros, while the rows before and after it
    // still decode.
    std::fill(corruptRows.begin() + 12, corruptRows.begin() + 24, 0);
    TiffLayout wide = tiffLayout(1, PHOTOMETRIC_MINISBLACK,
                         {1, 0, 2, 0, 3, 0, 4, 1, 5, 1, 6, 1, 7, 2, 8, 2, 9, 2, 10, 3, 11, 3, 12, 3});
    // Each pair of bytes is one sample, so the twelve pixels take 24 bytes, and they are expected
    // back in the same order.
    wide.bits = 16;

    struct Case {
        const char* what;
        TiffLayout file;
        Bytes rows;
        int bits = 8;
    } cases[] = {
        {"strips of two rows", interleaved, rgb},
        {"separate planes", planar, rgb},
        {"palette indices", palette, palette.pixels},
        {"1-bit min-is-white", whiteIsZero, {0xFF, 0x0F, 0xAF}, 1},
        {"8-bit min-is-white", greyWhiteIsZero,
         [] {
             Bytes b(12, 255);
             b[5] = 0;
             return b;
         }()},
        {"a strip the codec cannot decode", corrupt, corruptRows},
        {"16 bits as the library gives them", wide, wide.pixels, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmartPtr<TiffImage> image = open(QvTesting::encodeTiff(c.file));
        ASSERT_TRUE(image->good());
        SmartPtr<RawImage> raw = image->getRawImage();
        ASSERT_TRUE(raw);
        EXPECT_EQ(raw->getId(), "scan.rim");
        EXPECT_EQ(raw->getBPC(), c.bits);
        EXPECT_EQ(raw->getData()->tell(), 0u);
        EXPECT_EQ(rowsOf(raw), c.rows);
        // The header is written: the raster reads back from its own store.
        EXPECT_TRUE(SmartPtr<RawImage>(new RawImage("back", raw->getData()))->good());
        EXPECT_NE(image->getRawImage().get(), raw.get()) << "every call decodes anew";
    }

    // More samples a pixel than any layout names give no raster.
    SmartPtr<TiffImage> six = open(QvTesting::encodeTiff(tiffLayout(6, PHOTOMETRIC_MINISBLACK)));
    // The file itself opens well; it is only the decoding that refuses six samples.
    ASSERT_TRUE(six->good());
    EXPECT_FALSE(six->getRawImage());

    // A palette file stays indexed, its colour map the raster's palette at 8 bits.
    SmartPtr<RawImage> indexed = open(QvTesting::encodeTiff(palette))->getRawImage();
    EXPECT_TRUE(indexed->isIndexed());
    EXPECT_EQ(indexed->getPaletteComps(), 3);
    // 256 entries of three components, one byte each where the file had two.
    EXPECT_EQ(indexed->getPaletteDataSize(), 768u);
    // Index 1 has red 0x40FF, green 0xEFFF and blue 0x0100, whose high bytes are 64, 239 and 1.
    EXPECT_EQ(rowsOf(expandPalette(indexed)),
              (Bytes{0,  255, 0, 64, 239, 1, 128, 223, 2, 192, 207, 3, 192, 207, 3, 128, 223, 2,
                     64, 239, 1, 0,  255, 0, 0,   255, 0, 0,   255, 0, 192, 207, 3, 192, 207, 3}));
}

TEST(TiffImage, CompressWritesLzwRowsThatReadBack) {
    SmartPtr<RawImage> rgb = rasterOf(4, 3, 3, 8, RGB, QvTesting::pattern(4, 3, 3).pixels, {}, 0, "page.rim");
    rgb->setScaleX(2.0f);
    // The header is written again after the scale is set, so that the raster's store carries the
    // new value.
    rgb->writeHeader();
    SmartPtr<Image> encoded = TiffImage::compress(rgb);
    ASSERT_TRUE(encoded);
    EXPECT_EQ(encoded->getId(), "page.rim.tif");
    // The result only carries the encoded bytes. To look at the picture they have to be opened as
    // a new TiffImage, as is done below.
    EXPECT_FALSE(encoded->good()) << "no reader";
    EXPECT_FALSE(encoded->getRawImage());
    EXPECT_EQ(encoded->getData()->tell(), 0u);
    const std::string file = fileOf(encoded);
    SmartPtr<TiffImage> back = open(file);
    EXPECT_EQ(rowsOf(back->getRawImage()), rowsOf(rgb));
    // The scale travels as a resolution, 2.0 being 192 to the inch over 96.
    EXPECT_FLOAT_EQ(back->getScaleX(), 2.0f);
    // One row a strip, so the number of strips equals the height.
    EXPECT_EQ(back->getNumStrips(), 3u);
    const std::string info = tiffinfo(file);
    EXPECT_NE(info.find("Rows/Strip: 1"), std::string::npos) << info;
    EXPECT_NE(info.find("Compression Scheme: LZW"), std::string::npos) << info;
    EXPECT_EQ(info.find("Extra Samples"), std::string::npos) << info;

    SmartPtr<RawImage> rgba = rasterOf(2, 1, 4, 8, RGBA, {1, 2, 3, 4, 5, 6, 7, 8});
    // The fourth sample has to be declared as alpha, while the three-sample file above must not
    // mention extra samples.
    const std::string alphaInfo = tiffinfo(fileOf(TiffImage::compress(rgba)));
    EXPECT_NE(alphaInfo.find("Extra Samples: 1<assoc-alpha>"), std::string::npos) << alphaInfo;
}

TEST(TiffImage, CompressWritesEachLayoutAsTheLibraryReadsIt) {
    const Bytes sixteen = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    struct Case {
        const char* what;
        SmartPtr<RawImage> source;
        // What the library decodes from the written strips.
        Bytes strips;
        int photometric;
    } cases[] = {
        // Below 8 bits each sample comes as one byte and is packed from its top bits.
        {"1 bit",
         rasterOf(8, 2, 1, 1, Gray, {0, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}),
         {0x61, 0xF0},
         PHOTOMETRIC_MINISBLACK},
        {"4 bits",
         rasterOf(4, 1, 1, 4, Gray, {0x12, 0x34, 0xAB, 0xFF}),
         {0x13, 0xAF},
         PHOTOMETRIC_MINISBLACK},
        {"16 bits as they are", rasterOf(2, 1, 3, 16, RGB, sixteen), sixteen, PHOTOMETRIC_RGB},
        {"CMYK", rasterOf(1, 1, 4, 8, CMYK, {1, 2, 3, 4}), {1, 2, 3, 4}, PHOTOMETRIC_SEPARATED},
        {"BGR in RGB order", rasterOf(1, 1, 3, 8, BGR, {3, 2, 1}), {1, 2, 3}, PHOTOMETRIC_RGB},
        {"indexed in direct colour",
         QvTesting::indexedRaster(),
         {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40},
         PHOTOMETRIC_RGB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmartPtr<Image> encoded = TiffImage::compress(c.source);
        ASSERT_TRUE(encoded);
        const std::string file = fileOf(encoded);
        // The strips are decoded without TiffImage, so a mistake shared by its writing and reading
        // cannot hide. For 1 bit, the first row's bytes have the top bits 0, 1, 1, 0, 0, 0, 0, 1,
        // packed as 0x61; for 4 bits, 0x12 and 0x34 give 1 and 3, packed as 0x13.
        EXPECT_EQ(QvTesting::decodeTiffStrips(file), c.strips);
        EXPECT_EQ(open(file)->getPhotometric(), c.photometric);
    }
    EXPECT_FALSE(TiffImage::compress(nullptr));
}

TEST(TiffImage, SetupCompressInfoWritesNoExtraSamplesForTwoSamples) {
    // Both runs pass RGB as the colour mode, so the sample count alone decides whether the field
    // is written.
    for (int samples : {2, 4}) {
        SCOPED_TRACE(samples);
        SmartPtr<BackingStore> out(new BackingStore(0, nullptr));
        tiff* writer = nullptr;
        ASSERT_TRUE(TiffImage::setupCompressInfo(2, 1, samples, 8, 300, 300, 1, 1, 1, RESUNIT_INCH, RGB, 0, 0,
                                                 0, 0, out, true, &writer));
        // One row of two pixels at 8 bits is the whole picture and therefore strip 0.
        Bytes row(size_t(2 * samples), 9);
        ASSERT_NE(TIFFWriteEncodedStrip(writer, 0, row.data(), static_cast<tmsize_t>(row.size())), -1);
        // Closing writes the file's directory, so the store can be read as a TIFF only after this.
        // The caller does it, as the writer was handed out through the last argument.
        TIFFClose(writer);
        const std::string info = tiffinfo(QvTesting::textOfStore(*out));
        // One comparison covers both runs: the field must be there for four samples and absent for
        // two.
        EXPECT_EQ(info.find("Extra Samples") != std::string::npos, samples == 4) << info;
        SmartPtr<TiffImage> back = open(QvTesting::textOfStore(*out));
        EXPECT_FLOAT_EQ(back->getScaleX(), 3.125f);
        EXPECT_EQ(rowsOf(back->getRawImage()), row);
    }
    tiff* writer = nullptr;
    // Without a store to write to, the setup reports failure through its return value.
    EXPECT_FALSE(TiffImage::setupCompressInfo(1, 1, 1, 8, 0, 0, 0, 0, 0, 0, Gray, 0, 0, 0, 0, nullptr, false,
                                              &writer));
}
