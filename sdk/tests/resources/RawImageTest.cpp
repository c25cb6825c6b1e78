// The raw raster format: the stride rule, the header and palette layout a producer writes, and
// stores from outside, read back or refused.
#include "core/Exception.h"
#include "core/LittleEndian.h"
#include "dom/Attribute.h"
#include "resources/PngImage.h"
#include "resources/RawImage.h"
#include "sdk/tests/support/Rasters.h"
#include "sdk/tests/support/StoreText.h"
#include "testing/Golden.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace Qvist;
using QvTesting::storeOf;
using QvTesting::storeWithText;

namespace {

// A raster of `mode` at `bits` with the header written and no rows yet.
SmartPtr<RawImage> emptyRaster(int32_t width, int32_t height, int components, int bits, ColourMode mode) {
    // The typed zero picks the constructor that takes a size, as there is another that takes a
    // store. The setters below only fill in fields: the store stays empty and getHeaderOffset
    // stays 0 until a caller runs writeHeader.
    SmartPtr<RawImage> image(new RawImage("r", size_t{0}));
    image->setWidth(width);
    image->setHeight(height);
    image->setComponents(components);
    image->setBPC(bits);
    image->setColourMode(mode);
    return image;
}

// The pixel limit set for one test, and put back after it.
class PixelLimit {
public:
    // The old limit is read in the initialiser, before the body replaces it; the other way round
    // the new limit would be saved and later put back as if it were the old one.
    explicit PixelLimit(uint64_t pixels) : saved_(Image::getPixelLimit()) { Image::setPixelLimit(pixels); }
    // This also runs when an ASSERT returns early or an exception leaves the test. The limit is
    // shared by all images, so a value left behind would reach the tests that follow.
    ~PixelLimit() { Image::setPixelLimit(saved_); }

private:
    uint64_t saved_;
};

// Overwrites four bytes in place, lowest byte first, and leaves the length as it is. Nothing
// checks the range: the string must hold at least four bytes from the given offset.
void putWord(std::string& bytes, size_t at, uint32_t value) {
    LittleEndian::storeU32(reinterpret_cast<uint8_t*>(bytes.data() + at), value);
}

} // namespace

// The stride is width × components × bits, rounded up to whole bytes. Ten 2-bit samples are 20
// bits and take 3 bytes; nine 1-bit samples take 2.
TEST(RawImage, RowsAreUnpaddedAndPackedRowsRoundUp) {
    struct Case {
        int32_t width;
        int components;
        int bits;
        size_t stride;
    } cases[] = {
        {3, 3, 8, 9},   // RGB: no padding to four bytes
        {10, 1, 1, 2},  // Gray at 1, 2 and 4 bits
        {10, 1, 2, 3},  //
        {10, 1, 4, 5},  //
        {3, 3, 16, 18}, // two bytes a sample
        {9, 1, 1, 2},   // a partly used last byte
        {-4, 1, 8, 0},  // nothing for a negative width
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " × " << c.components << " at " << c.bits);
        // Gray goes with three components here without harm, because the stride depends on the
        // width, components and bits and no header is written that would have to match the mode.
        EXPECT_EQ(emptyRaster(c.width, 1, c.components, c.bits, Gray)->getStride(), c.stride);
    }
    EXPECT_EQ(emptyRaster(3, 1, 3, 8, RGB)->getBPP(), 24);
}

// The rows start at 56 + 768 = 824. The one component of 8 bits describes the index, while the
// mode RGB describes the colours the palette holds, so the 4 × 3 raster has 12 row bytes and not
// 36.
TEST(RawImage, AnIndexedRasterHasItsPaletteAt56AndItsRowsBehindIt) {
    SmartPtr<RawImage> image = emptyRaster(4, 3, 1, 8, RGB);
    image->setIsIndexed(true);
    image->setPaletteInfo(768, 3, RGB);
    EXPECT_EQ(image->getHeaderOffset(), 0u);
    // The palette must be described before this call, since the first header decides how much room
    // lies between byte 56 and the rows.
    image->writeHeader();
    EXPECT_EQ(image->getHeaderOffset(), 824u);
    EXPECT_EQ(image->getData()->tell(), 56u) << "left behind the headers";
    std::vector<uint8_t> palette(768);
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = static_cast<uint8_t>(i);
    // No length is passed: the 768 bytes come from setPaletteInfo, so the buffer must be at least
    // that large.
    image->writePaletteData(palette.data());
    const std::string rows = "abcdefghijkl";
    image->writeImageData(reinterpret_cast<const unsigned char*>(rows.data()), rows.size());

    const std::string bytes = storeOf(*image);
    ASSERT_EQ(bytes.size(), 824u + 12u);
    EXPECT_EQ(bytes.substr(0, 4), "\x1B\x52\x41\x57");
    // The word at byte 4 is the data offset, which a reader uses to find the rows.
    EXPECT_EQ(LittleEndian::loadU32(reinterpret_cast<const uint8_t*>(bytes.data()) + 4), 824u);
    EXPECT_EQ(bytes.substr(56, 768), std::string(palette.begin(), palette.end()));
    EXPECT_EQ(bytes.substr(824), rows);
    // The whole store is the data; the rows and the palette are the same store, positioned.
    EXPECT_EQ(image->getImageData().get(), image->getData().get());
    // Both getters move the position of the one store they return, so a position holds only until
    // the next getter is called.
    EXPECT_EQ(image->getImageData()->tell(), 824u);
    EXPECT_EQ(image->getPaletteData()->tell(), 56u);
    EXPECT_FALSE(emptyRaster(1, 1, 3, 8, RGB)->getPaletteData());
}

// The room for 12 palette bytes puts the rows at 56 + 12 = 68. Later headers rewrite the fields in
// place, such as the height at byte 12, but may not move rows that could already be written.
TEST(RawImage, TheFirstHeaderFixesTheDataOffsetAndThePalettesRoom) {
    SmartPtr<RawImage> image = emptyRaster(2, 2, 1, 8, RGB);
    image->setIsIndexed(true);
    image->setPaletteInfo(12, 3, RGB);
    image->writeHeader();
    image->setHeight(5);
    image->writeHeader();
    EXPECT_EQ(image->getHeaderOffset(), 68u);
    const std::string header = storeOf(*image);
    EXPECT_EQ(LittleEndian::loadI32(reinterpret_cast<const uint8_t*>(header.data()) + 12), 5);

    image->setPaletteInfo(6, 3, RGB); // shrinking is allowed
    EXPECT_EQ(image->getPaletteDataSize(), 6u);
    image->writeHeader();
    EXPECT_EQ(image->getHeaderOffset(), 68u) << "the room stays behind the shrunk palette";
    try {
        // The new length is measured against the present 6 bytes, not against the room: 9 bytes
        // would still fit into the 12 reserved, and are refused all the same.
        image->setPaletteInfo(9, 4, RGBA);
        FAIL() << "a larger palette was accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.name(), "Cannot increase palette data length");
    }
    // The refusal comes before any field is changed, so length, components and format still
    // describe the shrunk palette.
    EXPECT_EQ(image->getPaletteDataSize(), 6u);
    EXPECT_EQ(image->getPaletteComps(), 3);
    EXPECT_EQ(image->getIndexedImageFormat(), RGB);

    // A raster first written without a palette has no room for one.
    SmartPtr<RawImage> direct = emptyRaster(2, 2, 1, 8, Gray);
    // From here the rows follow the plain header. Any palette length above zero is now an
    // increase, and even the indexed flag alone makes the next header fail.
    direct->writeHeader();
    direct->setIsIndexed(true);
    EXPECT_THROW(direct->setPaletteInfo(3, 3, RGB), Exception);
    EXPECT_THROW(direct->writeHeader(), Exception) << "the palette header would cover the rows";
}

TEST(RawImage, ARasterBeyondThePixelLimitIsRefusedBeforeAnythingIsReserved) {
    PixelLimit limit(100);
    // 11 × 10 is 110 pixels against a limit of 100. Width 10 gives exactly 100 and passes, so the
    // limit itself is still allowed. Size and memory both stay 0, which shows that the check runs
    // before any reservation.
    SmartPtr<RawImage> image = emptyRaster(11, 10, 4, 8, RGBA);
    EXPECT_THROW(image->writeHeader(), Exception);
    EXPECT_EQ(image->getData()->size(), 0u);
    EXPECT_EQ(image->getData()->memorySize(), 0u);
    EXPECT_EQ(image->getHeaderOffset(), 0u);
    image->setWidth(10);
    EXPECT_NO_THROW(image->writeHeader());
    EXPECT_THROW(emptyRaster(-1, 1, 3, 8, RGB)->writeHeader(), Exception);
}

TEST(RawImage, AHeaderReadsBackIntoTheSameFields) {
    SmartPtr<RawImage> original = QvTesting::indexedRaster();
    // The second image opens the same store the first one wrote, so the fields it reports were
    // parsed from the header bytes.
    SmartPtr<RawImage> back(new RawImage("back", original->getData()));
    ASSERT_TRUE(back->good());
    EXPECT_EQ(back->getType(), "raw");
    EXPECT_EQ(back->getExt(), ".rim");
    EXPECT_EQ(back->getWidth(), 2);
    EXPECT_EQ(back->getHeight(), 2);
    EXPECT_EQ(back->getComponents(), 1);
    EXPECT_EQ(back->getBPC(), 8);
    EXPECT_EQ(back->getColourMode(), RGBA);
    EXPECT_FLOAT_EQ(back->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(back->getScaleY(), 0.5f);
    EXPECT_TRUE(back->isIndexed());
    EXPECT_EQ(back->getPaletteDataSize(), 16u);
    EXPECT_EQ(back->getPaletteComps(), 4);
    EXPECT_EQ(back->getIndexedImageFormat(), RGBA);
    // 56 bytes of headers and 16 of palette.
    EXPECT_EQ(back->getHeaderOffset(), 72u);
    // A raw image is its own raw form, so no second raster is made.
    EXPECT_EQ(back->getRawImage().get(), back.get());

    // Bit 0 of the byte at 36 tells indexed.
    std::string bytes = storeOf(*original);
    // 3 has bit 1 set as well as bit 0, so a reader that compared the byte with 1 would miss the
    // palette.
    bytes[36] = 3;
    EXPECT_TRUE(SmartPtr<RawImage>(new RawImage("three", storeWithText(bytes)))->isIndexed());
}

TEST(RawImage, AnIndexedTwoByTwoRasterIsByteForByteTheGoldenFile) {
    EXPECT_GOLDEN("sdk/tests/resources/golden/indexed2x2.rim", storeOf(*QvTesting::indexedRaster()));
}

TEST(RawImage, AnotherMagicOpensAsNotGoodWithoutAnException) {
    std::string bytes = storeOf(*QvTesting::indexedRaster());
    bytes[3] = 'X';
    SmartPtr<RawImage> image;
    // The constructor never reports a bad store by throwing. Callers must ask good(), which is
    // also false for a null store.
    ASSERT_NO_THROW(image = new RawImage("other", storeWithText(bytes)));
    EXPECT_FALSE(image->good());
    EXPECT_EQ(image->getWidth(), 0);
    EXPECT_EQ(image->getHeight(), 0);
    EXPECT_FALSE(SmartPtr<RawImage>(new RawImage("empty", SmartPtr<BackingStore>(nullptr)))->good());
}

// Each header is the golden raster's with one thing changed: none is used, none is read past
// the store, and nothing is sized from it (the sanitizers watch).
TEST(RawImage, HostileHeadersAreRefused) {
    const std::string valid = storeOf(*QvTesting::indexedRaster());
    SmartPtr<RawImage> direct = emptyRaster(3, 2, 3, 8, RGB);
    direct->writeHeader();
    const std::string six(6 * 3, 'p');
    direct->writeImageData(reinterpret_cast<const unsigned char*>(six.data()), six.size());
    const std::string validDirect = storeOf(*direct);

    // The words the cases overwrite are the data offset at byte 4, width at 8, height at 12,
    // components at 16, bits at 20 and mode at 24, then the palette's offset at 40, size at 44 and
    // entry size at 48. The limits are hit closely: 71 is one byte short of the palette's end at
    // 72, and 14 is no multiple of the 4-byte entries. A side of 1 << 16 squared is 2^32 pixels,
    // which would wrap to 0 in 32 bits.
    struct Case {
        const char* what;
        bool indexed;
        std::function<void(std::string&)> change;
    } cases[] = {
        {"width 0", true, [](std::string& b) { putWord(b, 8, 0); }},
        {"negative width", true, [](std::string& b) { putWord(b, 8, 0xFFFFFFFE); }},
        {"negative height", true, [](std::string& b) { putWord(b, 12, 0x80000000); }},
        {"huge sides", true, [](std::string& b) { putWord(b, 8, 0x7FFFFFFF), putWord(b, 12, 0x7FFFFFFF); }},
        {"beyond the limit", false, [](std::string& b) { putWord(b, 8, 1 << 15), putWord(b, 12, 1 << 14); }},
        {"3 bits", true, [](std::string& b) { putWord(b, 20, 3); }},
        {"32 bits", false, [](std::string& b) { putWord(b, 20, 32); }},
        {"mode 10", false, [](std::string& b) { putWord(b, 24, 10); }},
        {"negative mode", false, [](std::string& b) { putWord(b, 24, 0xFFFFFFFF); }},
        {"RGB with four components", false, [](std::string& b) { putWord(b, 16, 4); }},
        {"indices of two components", true, [](std::string& b) { putWord(b, 16, 2); }},
        {"data offset 0", false, [](std::string& b) { putWord(b, 4, 0); }},
        {"data offset inside the header", false, [](std::string& b) { putWord(b, 4, 39); }},
        {"data offset past the end", false, [](std::string& b) { putWord(b, 4, 0xFFFFFFF0); }},
        {"data offset inside the palette", true, [](std::string& b) { putWord(b, 4, 71); }},
        {"palette offset 60", true, [](std::string& b) { putWord(b, 40, 60); }},
        {"palette larger than the store", true, [](std::string& b) { putWord(b, 44, 0xFFFFFFF0); }},
        {"palette of 2-byte entries", true, [](std::string& b) { putWord(b, 48, 2); }},
        {"palette of no entries size", true, [](std::string& b) { putWord(b, 48, 0); }},
        {"palette size not a multiple", true, [](std::string& b) { putWord(b, 44, 14); }},
        {"one row byte short", false, [](std::string& b) { b.pop_back(); }},
        {"rows past 4 GiB", false, [](std::string& b) { putWord(b, 8, 1 << 16), putWord(b, 12, 1 << 16); }},
        {"header cut short", false, [](std::string& b) { b.resize(39); }},
        {"palette header cut short", true, [](std::string& b) { b.resize(50); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case changes its own copy, so no damage carries over into the next one.
        std::string bytes = c.indexed ? valid : validDirect;
        c.change(bytes);
        // The rows-past-4-GiB case has a raised limit: the store's length alone refuses it.
        PixelLimit limit(std::string(c.what) == "rows past 4 GiB" ? std::numeric_limits<uint64_t>::max()
                                                                  : Image::kDefaultPixelLimit);
        SmartPtr<RawImage> image(new RawImage("hostile", storeWithText(bytes)));
        EXPECT_FALSE(image->good());
        // A refused header leaves every field at its empty value, so code that sizes a buffer
        // without asking good() gets zero and not a number from the store.
        EXPECT_EQ(image->getWidth(), 0);
        EXPECT_EQ(image->getHeight(), 0);
        EXPECT_FALSE(image->isIndexed());
        EXPECT_EQ(image->getHeaderOffset(), 0u);
    }
    // The unchanged stores, and room left behind a palette shrunk after the first header, are
    // accepted.
    EXPECT_TRUE(SmartPtr<RawImage>(new RawImage("valid", storeWithText(valid)))->good());
    EXPECT_TRUE(SmartPtr<RawImage>(new RawImage("valid", storeWithText(validDirect)))->good());
    std::string roomy = valid;
    // Two of the four entries remain and the palette ends at 64, while the rows still start at 72.
    // The gap of 8 bytes is valid; only an offset inside the palette is refused.
    putWord(roomy, 44, 8);
    SmartPtr<RawImage> shrunk(new RawImage("roomy", storeWithText(roomy)));
    ASSERT_TRUE(shrunk->good());
    EXPECT_EQ(shrunk->getPaletteDataSize(), 8u);
    EXPECT_EQ(shrunk->getHeaderOffset(), 72u);
}

TEST(RawImage, ThePixelLimitOfPageImagesIsSettable) {
    SmartPtr<RawImage> page = emptyRaster(4960, 7016, 1, 1, Gray); // A4 at 600 dpi
    EXPECT_TRUE(Image::withinPixelLimit(page->getWidth(), page->getHeight()));
    page->writeHeader();
    // A row of 4960 one-bit pixels takes 620 bytes, so the page needs 620 × 7016 = 4349920 bytes.
    const std::string rows(page->getStride() * 7016, '\xFF');
    page->writeImageData(reinterpret_cast<const unsigned char*>(rows.data()), rows.size());
    EXPECT_TRUE(SmartPtr<RawImage>(new RawImage("page", page->getData()))->good());
    // One pixel below the page's own count: the store that opened a moment ago is now refused, so
    // the limit is applied at each opening and not only when a header is written.
    PixelLimit limit(4960u * 7016u - 1);
    EXPECT_FALSE(SmartPtr<RawImage>(new RawImage("page", page->getData()))->good());
}

TEST(Image, TheXmlFormIsAnImageNodeWithIdExtensionAndType) {
    // The store holds no PNG data, yet the node comes out complete: the XML form needs only the
    // id, extension and type. The loop below also fixes the order of the attributes.
    SmartPtr<Image> logo(new PngImage("logo", storeWithText("not read"), 96.0f));
    SmartPtr<Dom::INode> node = logo->getXMLRepr();
    ASSERT_TRUE(node);
    EXPECT_EQ(node->getName(), "Image");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"id", "logo"}, {"ext", ".png"}, {"type", "png"}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(node->getAttrName(static_cast<int>(i)), expected[i].first);
        EXPECT_EQ(node->getAttr(expected[i].first).toString(), expected[i].second);
    }
}

TEST(Image, ACopyTakesTheGeometryAndOnlyAnIndexedSourcesPalette) {
    SmartPtr<RawImage> indexed = QvTesting::indexedRaster();
    // The cast to Image selects the constructor that copies a description instead of opening a
    // store. The copy has no header yet, so its offset is 0 although it knows the palette's size,
    // and it must write its own header before rows.
    SmartPtr<RawImage> copy(new RawImage("copy", SmartPtr<Image>(indexed)));
    EXPECT_EQ(copy->getWidth(), 2);
    EXPECT_TRUE(copy->isIndexed());
    EXPECT_EQ(copy->getPaletteDataSize(), 16u);
    EXPECT_FLOAT_EQ(copy->getScaleY(), 0.5f);
    EXPECT_EQ(copy->getData()->size(), 0u) << "the data is not copied";
    EXPECT_EQ(copy->getHeaderOffset(), 0u);

    SmartPtr<RawImage> direct = emptyRaster(5, 1, 3, 8, RGB);
    direct->setPaletteInfo(9, 3, RGB); // not indexed: the description is not taken
    SmartPtr<RawImage> plain(new RawImage("plain", SmartPtr<Image>(direct)));
    EXPECT_EQ(plain->getPaletteDataSize(), 0u);
    EXPECT_EQ(plain->getPaletteComps(), 0);
}
