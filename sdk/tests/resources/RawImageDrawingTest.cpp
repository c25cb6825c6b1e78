// Raw images drawn by the peers: the DIB section a raw image makes and keeps, and pictures with
// alpha composited over a background.
#include "qvplatform/Gdi.h"
#include "resources/RawImage.h"
#include "sdk/tests/support/PeerPictures.h"
#include "sdk/tests/support/Rasters.h"
#include "testing/UiTest.h"

#include <vector>

using namespace Qvist;

namespace {

class RawImageDrawing : public QvTesting::UiTest {};

// One pixel of each layout, as the DIB's blue, green, red and alpha bytes read as 0xAARRGGBB.
TEST_F(RawImageDrawing, TheBitmapHoldsEachLayoutsPixelsInBlueGreenRedAlphaOrder) {
    struct Case {
        ColourMode mode;
        std::vector<uint8_t> pixel;
        uint32_t dib;
    } cases[] = {
        {RGB, {1, 2, 3}, 0x00010203},      {BGR, {1, 2, 3}, 0x00030201},     {RGBA, {1, 2, 3, 4}, 0x04010203},
        {ARGB, {4, 1, 2, 3}, 0x04010203},  {BGRA, {3, 2, 1, 4}, 0x04010203}, {ABGR, {4, 3, 2, 1}, 0x04010203},
        {GrayAlpha, {90, 40}, 0x285A5A5A}, {Gray, {7}, 0x00070707},
    };
    HWND window = makeTopLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        auto image = QvTesting::rawPicture(2, 1, c.mode, [&](int32_t, int32_t) { return c.pixel; });
        HBITMAP bitmap = image->convertToHBITMAP(window);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(image->convertToHBITMAP(window), bitmap);
        BITMAP described{};
        ASSERT_EQ(GetObjectW(bitmap, sizeof described, &described), static_cast<int>(sizeof described));
        ASSERT_EQ(described.bmWidth, 2);
        EXPECT_EQ(static_cast<const uint32_t*>(described.bmBits)[1], c.dib);
    }
    DestroyWindow(window);
    // Every bitmap went with its image: the closing census is empty.
}

TEST_F(RawImageDrawing, TheBitmapIsTopDown) {
    auto image = QvTesting::rawPicture(1, 2, RGB, [](int32_t, int32_t y) {
        return y == 0 ? std::vector<uint8_t>{255, 0, 0} : std::vector<uint8_t>{0, 0, 255};
    });
    QvPlatform::Gdi::Picture picture = QvPlatform::Gdi::pixelsOf(image->convertToHBITMAP(nullptr));
    EXPECT_EQ(picture.at(0, 0), 0xFF0000u);
    EXPECT_EQ(picture.at(0, 1), 0x0000FFu);
}

TEST_F(RawImageDrawing, NoSectionGivesNullAndALaterCallTriesAgain) {
    auto image = QvTesting::rawPicture(2, 2, RGB, [](int32_t, int32_t) {
        return std::vector<uint8_t>{1, 2, 3};
    });
    QvPlatform::Gdi::failCall("CreateDIBSection");
    EXPECT_EQ(image->convertToHBITMAP(nullptr), nullptr);
    HBITMAP bitmap = image->convertToHBITMAP(nullptr);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(QvPlatform::Gdi::pixelsOf(bitmap).at(1, 1), 0x010203u);
    // A raster with no pixels has no section either.
    SmartPtr<RawImage> empty(new RawImage("empty", size_t{0}));
    EXPECT_EQ(empty->convertToHBITMAP(nullptr), nullptr);
}

// Packed grey rows are unpacked and 16-bit samples give their high byte.
TEST_F(RawImageDrawing, PackedAndSixteenBitRowsAreReadSampleBySample) {
    SmartPtr<RawImage> packed = QvTesting::rasterOf(9, 1, 1, 1, Gray, {0x80, 0x80});
    QvPlatform::Gdi::Picture picture = QvPlatform::Gdi::pixelsOf(packed->convertToHBITMAP(nullptr));
    EXPECT_EQ(picture.at(0, 0), 0xFFFFFFu);
    EXPECT_EQ(picture.at(1, 0), 0x000000u);
    EXPECT_EQ(picture.at(8, 0), 0xFFFFFFu);
    SmartPtr<RawImage> deep = QvTesting::rasterOf(1, 1, 3, 16, RGB, {0x00, 0x11, 0x00, 0x22, 0x00, 0x33});
    EXPECT_EQ(QvPlatform::Gdi::pixelsOf(deep->convertToHBITMAP(nullptr)).at(0, 0), 0x112233u);
}

} // namespace
