/*
 * Checks createColouredImage through the raw bytes it stores and through the Windows bitmap made
 * from them. The byte tests read an image's backing store with two helpers, one giving the whole
 * buffer and one only the pixels behind the 40-byte header. The last test converts the image to an
 * HBITMAP and looks at its memory, where the channels lie in the reverse order.
 */
#include "previews/ColouredImage.h"

#include "qvplatform/Gdi.h"
#include "testing/UiTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Qvist;

std::vector<unsigned char> bytesOf(RawImage& image) {
    SmartPtr<BackingStore> store = image.getData();
    size_t size = 0;
    const char* data = store->getBuffer(&size);
    return std::vector<unsigned char>(data, data + store->size());
}

// The buffer must hold at least the 40 header bytes, or the start iterator would lie past the end.
std::vector<unsigned char> pixelBytes(RawImage& image) {
    std::vector<unsigned char> all = bytesOf(image);
    return std::vector<unsigned char>(all.begin() + 40, all.end());
}

TEST(ColouredImage, TextGivesTheIdTheHeaderAndRowsOfItsColour) {
    SmartPtr<RawImage> image = createColouredImage(std::string("#FF0000"), 2, 1, "");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getId(), "#FF0000.rim");
    const std::vector<unsigned char> bytes = bytesOf(*image);
    const std::vector<unsigned char> header = {0x1B, 0x52, 0x41, 0x57, 40, 0, 0,    0,    2, 0, 0, 0, 1, 0,
                                               0,    0,    3,    0,    0,  0, 8,    0,    0, 0, 0, 0, 0, 0,
                                               0,    0,    0x80, 0x3F, 0,  0, 0x80, 0x3F, 0, 0, 0, 0};
    // 40 header bytes plus 2 x 1 pixels of 3 bytes make 46. Any other size ends the test here,
    // because the iterators below reach to offset 40.
    ASSERT_EQ(bytes.size(), 46u);
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 40), header);
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 40, bytes.end()),
              (std::vector<unsigned char>{0xFF, 0, 0, 0xFF, 0, 0}));
}

TEST(ColouredImage, ColourTextsAndSizes) {
    // Each case: colour text, width, height, id; the id made, the data bytes (empty: no image).
    struct Case {
        std::string colour;
        uint32_t width, height;
        std::string id, madeId;
        std::vector<unsigned char> data;
    } cases[] = {
        {"#80102030", 1, 1, "", "#80102030.rim", {0x10, 0x20, 0x30}}, // the alpha pair is dropped
        {" 102030 ", 1, 1, "mine", "mine", {0x10, 0x20, 0x30}},
        {"", 1, 1, "", ".rim", {0, 0, 0}},
        {"#12", 1, 1, "", "#12.rim", {0, 0, 0}}, // too short: black
        {"#010203", 3, 2, "", "#010203.rim", {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3}},
        {"#FF0000", 0, 5, "", "", {}},
        {"#FF0000", 5, 0, "", "", {}},
    };
    for (const Case& c : cases) {
        SmartPtr<RawImage> image = createColouredImage(c.colour, c.width, c.height, c.id);
        // An empty data list stands for a refused size such as 0 x 5; there is no image to read,
        // so the loop moves on.
        if (c.data.empty()) {
            EXPECT_FALSE(image) << c.colour << " " << c.width << "x" << c.height;
            continue;
        }
        ASSERT_TRUE(image) << c.colour;
        EXPECT_EQ(image->getId(), c.madeId);
        EXPECT_EQ(pixelBytes(*image), c.data) << c.colour;
        EXPECT_EQ(image->getWidth(), static_cast<int32_t>(c.width));
        EXPECT_EQ(image->getHeight(), static_cast<int32_t>(c.height));
    }
}

TEST(ColouredImage, AColourNeedsAnIdAndASizeTheImageDataCanTake) {
    const Colour red(255, 0, 0);
    // The text form makes "#FF0000.rim" out of its text, but a Colour brings no text, so an empty
    // id gives no image.
    EXPECT_FALSE(createColouredImage(red, 2, 2, ""));
    // 3 x 65536 x 65536 bytes lie beyond 32 bits: refused before anything is allocated.
    EXPECT_FALSE(createColouredImage(red, 65536, 65536, "huge"));
    // 3 x 4294967295 x 2 is 25769803770, past 32 bits although the height is only 2.
    EXPECT_FALSE(createColouredImage(red, 0xFFFFFFFFu, 2, "wide"));
    // The largest that fits: 3 x 1431655765 bytes.
    EXPECT_EQ(3ull * 1431655765u, 0xFFFFFFFFull);
}

class ColouredImageBitmap : public QvTesting::UiTest {};

TEST_F(ColouredImageBitmap, TheBitmapHoldsTheColourInBlueGreenRedOrder) {
    SmartPtr<RawImage> image = createColouredImage(std::string("#FF0000"), 2, 1, "");
    ASSERT_TRUE(image);
    HBITMAP bitmap = image->convertToHBITMAP(nullptr);
    ASSERT_NE(bitmap, nullptr);
    BITMAP bm{};
    // GetObjectW returns the number of bytes it wrote, so a full BITMAP shows the handle is a
    // bitmap. bmBits points at pixels only for a DIB section, which the reads below depend on.
    ASSERT_EQ(GetObjectW(bitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
    const auto* first = static_cast<const unsigned char*>(bm.bmBits);
    EXPECT_EQ(first[0], 0x00); // blue
    EXPECT_EQ(first[1], 0x00); // green
    EXPECT_EQ(first[2], 0xFF); // red
    // The second pixel as one number, with red in the high byte.
    EXPECT_EQ(QvPlatform::Gdi::pixelsOf(bitmap).at(1, 0), 0xFF0000u);
}

} // namespace
