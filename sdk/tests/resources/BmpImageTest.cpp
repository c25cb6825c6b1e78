// BMP files written field by field, read by BmpImage: every variant it takes decoded to BGR
// rows, the ones it refuses, and headers that do not fit their file.
#include "resources/BmpImage.h"
#include "resources/RawImage.h"
#include "sdk/tests/support/BmpFiles.h"
#include "sdk/tests/support/Rasters.h"
#include "sdk/tests/support/StoreText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qvist;
using Bytes = std::vector<uint8_t>;
using QvTesting::bmpEntry;
using QvTesting::BmpFile;
using QvTesting::bmpTable;

namespace {

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes repeat(const Bytes& b, int times) {
    Bytes out;
    for (int i = 0; i < times; ++i)
        out = out + b;
    return out;
}

BmpFile file(int32_t width, int32_t height, uint16_t bits, Bytes pixels, uint32_t compression = 0) {
    BmpFile f;
    f.width = width;
    f.height = height;
    f.bitsPerPixel = bits;
    f.compression = compression;
    f.pixels = std::move(pixels);
    if (bits <= 8)
        f.table = bmpTable(bits);
    return f;
}

SmartPtr<BmpImage> open(const BmpFile& f) {
    return new BmpImage("logo", QvTesting::storeWithText(f.bytes()));
}

// 24-bit rows of a 3 × 2 picture: the bottom row first, each padded from 9 to 12 bytes.
const Bytes kBottom = {1, 2, 3, 4, 5, 6, 7, 8, 9}, kTop = {11, 12, 13, 14, 15, 16, 17, 18, 19};
const Bytes kPad3 = {0, 0, 0};

} // namespace

TEST(BmpImage, EachVariantDecodesToBgrRowsOrIsRefused) {
    BmpFile topDown = file(3, -2, 24, kTop + kPad3 + kBottom + kPad3);
    BmpFile tableBeyond = file(2, 1, 8, {1, 2, 0, 0});
    tableBeyond.table.resize(100);
    BmpFile offsetBeyond = file(3, 2, 24, kBottom + kPad3 + kTop + kPad3);
    offsetBeyond.pixelOffset = 1000;
    BmpFile smallInfo = file(3, 2, 24, kBottom + kPad3 + kTop + kPad3);
    smallInfo.infoSize = 12;
    // RLE8, 4 × 3: two pixels of entry 7, a delta of one right and one up, one pixel of 9.
    const Bytes withDelta = {2, 7, 0, 2, 1, 1, 1, 9, 0, 1};
    // The same picture with the skipped pixels coded as entry 0 (black).
    const Bytes withoutDelta = {2, 7, 0, 0, 3, 0, 1, 9, 0, 1};
    const Bytes black = Bytes(3, 0);
    const Bytes deltaPicture =
        repeat(black, 4) + black + black + black + bmpEntry(9) + bmpEntry(7) + bmpEntry(7) + black + black;
    struct Case {
        const char* what;
        BmpFile file;
        bool good;
        int components = 0, bits = 0;
        bool indexed = false;
        Bytes rows = {};
    } cases[] = {
        {"24 bits, rows reversed, padding dropped", file(3, 2, 24, kBottom + kPad3 + kTop + kPad3), true, 3,
         8, false, kTop + kBottom},
        {"24 bits stored top-down", topDown, true, 3, 8, false, kTop + kBottom},
        {"32 bits without compression",
         file(2, 1, 32, {1, 2, 3, 99, 4, 5, 6, 99}),
         true,
         4,
         8,
         false,
         {1, 2, 3, 4, 5, 6}},
        {"32 bits with bit fields", file(2, 1, 32, {1, 2, 3, 99, 4, 5, 6, 99}, 3), false},
        {"4 bits of width 9", file(9, 1, 4, {0x12, 0x34, 0x56, 0x78, 0x90, 0, 0, 0}), true, 1, 4, true,
         bmpEntry(1) + bmpEntry(2) + bmpEntry(3) + bmpEntry(4) + bmpEntry(5) + bmpEntry(6) + bmpEntry(7) +
             bmpEntry(8) + bmpEntry(9)},
        {"8-bit palette decodes through the table", file(2, 1, 8, {200, 3, 0, 0}), true, 1, 8, true,
         bmpEntry(200) + bmpEntry(3)},
        {"RLE8 end of line and end of bitmap", file(3, 2, 8, {3, 5, 0, 0, 0, 1}, 1), true, 1, 8, true,
         Bytes(9, 0) + bmpEntry(5) + bmpEntry(5) + bmpEntry(5)},
        {"RLE8 with a delta", file(4, 3, 8, withDelta, 1), true, 1, 8, true, deltaPicture},
        {"RLE8 without a delta", file(4, 3, 8, withoutDelta, 1), true, 1, 8, true, deltaPicture},
        {"RLE8 runs stop at the row's end and the last row",
         file(2, 1, 8, {5, 1, 0, 4, 1, 1, 1, 1, 0, 0, 9, 9}, 1), true, 1, 8, true, bmpEntry(1) + bmpEntry(1)},
        {"RLE8 without its end reads what it has", file(2, 2, 8, {1, 4}, 1), true, 1, 8, true,
         Bytes(6, 0) + bmpEntry(4) + black},
        {"a short file reads as zero", file(3, 2, 24, kBottom), true, 3, 8, false, Bytes(9, 0) + kBottom},
        {"4-bit run lengths", file(2, 1, 4, {0x12, 0, 0, 0}, 2), false},
        {"16 bits", file(2, 1, 16, {1, 2, 3, 4}), false},
        {"1 bit", file(8, 1, 1, {0xF0, 0, 0, 0}), false},
        {"width 0", file(0, 2, 24, {}), false},
        {"negative width", file(-3, 2, 24, kBottom + kPad3), false},
        {"colour table beyond the file", tableBeyond, false},
        {"pixel offset beyond the file", offsetBeyond, false},
        {"info header too small for its fields", smallInfo, false},
    };
    // The reference: the same picture through each layout above.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmartPtr<BmpImage> image = open(c.file);
        EXPECT_EQ(image->good(), c.good);
        EXPECT_EQ(image->getType(), "bmp");
        EXPECT_EQ(image->getExt(), ".bmp");
        SmartPtr<Image> raw = image->getRawImage();
        if (!c.good) {
            EXPECT_FALSE(raw);
            continue;
        }
        EXPECT_EQ(image->getComponents(), c.components);
        EXPECT_EQ(image->getBPC(), c.bits);
        EXPECT_EQ(image->isIndexed(), c.indexed);
        EXPECT_EQ(image->getColourMode(), BGR);
        EXPECT_EQ(image->getHeight(), std::abs(c.file.height));
        ASSERT_TRUE(raw);
        EXPECT_EQ(raw->getId(), "logo.rim");
        EXPECT_EQ(raw->getColourMode(), BGR);
        EXPECT_EQ(raw->getComponents(), 3);
        EXPECT_EQ(raw->getBPC(), 8);
        EXPECT_FALSE(raw->isIndexed());
        EXPECT_FLOAT_EQ(raw->getScaleX(), 1.0f) << "the file's resolution is not used";
        EXPECT_EQ(raw->getData()->tell(), 0u);
        EXPECT_EQ(QvTesting::rowsOf(raw), c.rows);
        EXPECT_TRUE(SmartPtr<RawImage>(new RawImage("back", raw->getData()))->good());
        EXPECT_NE(image->getRawImage().get(), raw.get()) << "every call decodes anew";
    }
}

TEST(BmpImage, AHeightBeyondThePixelLimitIsRefused) {
    const uint64_t limit = Image::getPixelLimit();
    Image::setPixelLimit(5);
    EXPECT_FALSE(open(file(3, 2, 24, kBottom + kPad3 + kTop + kPad3))->good());
    EXPECT_FALSE(open(file(3, -2, 24, kBottom + kPad3 + kTop + kPad3))->good());
    Image::setPixelLimit(limit);
    EXPECT_FALSE(open(file(1, 0x7FFFFFFF, 24, {1, 2, 3, 0}))->good());
    EXPECT_FALSE(open(file(1, -0x7FFFFFFF - 1, 24, {1, 2, 3, 0}))->good());
}
