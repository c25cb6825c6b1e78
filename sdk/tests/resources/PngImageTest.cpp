// PNG files written by the PNG library itself, opened and decoded by PngImage, and raw images
// encoded by PngImage::compress read back by the library's own simplified reader.
#include "core/Exception.h"
#include "resources/PngImage.h"
#include "resources/RawImage.h"
#include "sdk/tests/support/PeerPictures.h"
#include "sdk/tests/support/Rasters.h"
#include "sdk/tests/support/StoreText.h"
#include "testing/Pictures.h"

#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

using namespace Qvist;
using Bytes = std::vector<uint8_t>;
using QvTesting::Picture;
using QvTesting::PngLayout;
using QvTesting::PngOptions;
using QvTesting::rowsOf;
using QvTesting::storeWithText;

namespace {

// The last argument, 96, is the resolution that counts as scale 1. The default name is what the
// rasters' id "pic.rim" is made from.
SmartPtr<PngImage> reader(const std::string& file, const std::string& name = "pic") {
    return new PngImage(name, storeWithText(file), 96.0f);
}

// Sixteen colours on a 4 × 4 picture, colour i at pixel i, so that the palette writer gives
// entry i the colour of pixel i.
Picture sixteenColours() {
    Picture p{4, 4, 3, {}};
    // Colour 0 is (0, 255, 0) and colour 15 is (240, 15, 45). Red differs in all sixteen, so no
    // two pixels can share a palette entry.
    for (uint8_t i = 0; i < 16; ++i)
        p.pixels.insert(p.pixels.end(), {uint8_t(i * 16), uint8_t(255 - i * 16), uint8_t(i * 3)});
    return p;
}

// Each pixel's components reordered: out component k is in component order[k].
Bytes reordered(const Picture& p, std::vector<int> order) {
    Bytes out;
    for (size_t at = 0; at < p.pixels.size(); at += p.components)
        for (int k : order)
            out.push_back(p.pixels[at + k]);
    return out;
}

// Each pixel followed by an alpha byte from `alphaOf` of the pixel.
template <class F> Bytes withAlpha(const Picture& p, F alphaOf) {
    Bytes out;
    for (size_t at = 0; at < p.pixels.size(); at += p.components) {
        out.insert(out.end(), p.pixels.begin() + at, p.pixels.begin() + at + p.components);
        out.push_back(alphaOf(&p.pixels[at]));
    }
    return out;
}

std::string png(const Picture& p, PngOptions options = {}) {
    return QvTesting::encodePng(p, options);
}

PngOptions options(PngLayout layout) {
    PngOptions o;
    o.layout = layout;
    return o;
}

// The last argument is the number of components, so a row of kRgba is 5 × 4 = 20 bytes.
const Picture kRgba = QvTesting::pattern(5, 3, 4);
const Picture kRgb = QvTesting::pattern(5, 3, 3);
const Picture kGrey = QvTesting::pattern(7, 2, 1);
const Picture kGreyAlpha = QvTesting::pattern(3, 3, 2);

// The palette entries the raster of a palette file with alphas 0 and 128 carries.
Bytes sixteenEntries() {
    Bytes entries = withAlpha(sixteenColours(), [](const uint8_t*) { return uint8_t(255); });
    // An entry takes four bytes with alpha last, so entry i has its alpha at 4i + 3: bytes 3 and 7
    // belong to entries 0 and 1. The other fourteen stay opaque, as PNG prescribes for entries
    // that tRNS doesn't cover.
    entries[3] = 0;
    entries[7] = 128;
    return entries;
}

// The caller's side of setupCompressInfo: its recovery point, one row and the end.
bool writeRowAndEnd(png_struct_def* state, const uint8_t* row) {
    // libpng reports an error by jumping back to this point, where setjmp then returns non-zero.
    // It has to be set before the first write and in a function that is still running when the
    // jump comes, which is why the writes are in the same function.
    if (setjmp(png_jmpbuf(state)))
        return false;
    png_write_row(state, row);
    // With a null info, no further information chunks are written before IEND.
    png_write_end(state, nullptr);
    return true;
}

} // namespace

TEST(PngImage, FilesWrittenByTheLibraryOpenAndDecodeToTheirLayouts) {
    PngOptions palette = options(PngLayout::Palette);
    // Alphas for the first two of the sixteen entries; sixteenEntries() holds the matching result.
    palette.paletteAlpha = {0, 128};
    PngOptions wide;
    wide.bitDepth = 16;
    PngOptions keyed;
    keyed.colourKey = true;
    PngOptions dense;
    // 3780 pixels a metre are 3780 × 0.0254 = 96.012 an inch, a scale of 1.000125 against 96.
    dense.pixelsPerMetre = 3780;
    // Pixel i has colour i, and the palette has that colour at entry i, so the indexed raster
    // simply counts up.
    const Bytes indices = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    // A named variable, because keyAlpha keeps a pointer to the key and not the key itself; it has
    // to outlive the building of the table.
    const uint8_t greyKey = kGrey.pixels[0];
    // Makes a function for withAlpha: a pixel whose n bytes all equal the key becomes transparent,
    // any other opaque. The key is the colour of the picture's first pixel.
    auto keyAlpha = [](const uint8_t* key, int n) {
        return [key, n](const uint8_t* p) { return uint8_t(std::memcmp(p, key, size_t(n)) == 0 ? 0 : 255); };
    };

    struct Case {
        const char* what;
        std::string file;
        // The reader as opened.
        ColourMode opened;
        // An indexed file has 1 component here, its index, while `opened` names the layout of the
        // palette entries.
        int components;
        bool indexed;
        // A layout asked for before decoding, and whether the reader takes it.
        std::optional<ColourMode> request;
        // When a request is refused, `decoded` repeats the layout the file opened with. Without a
        // request this value isn't looked at.
        bool taken;
        // The raster.
        ColourMode decoded;
        int decodedComponents;
        Bytes rows;
        // The raster's palette when it is indexed.
        Bytes palette = {};
        float scale = 1.0f;
    } cases[] = {
        {"RGBA reordered to BGRA", png(kRgba), RGBA, 4, false, BGRA, true, BGRA, 4,
         reordered(kRgba, {2, 1, 0, 3})},
        {"RGBA as it is", png(kRgba), RGBA, 4, false, std::nullopt, true, RGBA, 4, kRgba.pixels},
        {"RGBA with alpha moved first", png(kRgba), RGBA, 4, false, ARGB, true, ARGB, 4,
         reordered(kRgba, {3, 0, 1, 2})},
        {"RGBA without alpha", png(kRgba), RGBA, 4, false, RGB, true, RGB, 3, reordered(kRgba, {0, 1, 2})},
        {"interlaced twin", png(kRgba, options(PngLayout::Interlaced)), RGBA, 4, false, std::nullopt, true,
         RGBA, 4, kRgba.pixels},
        {"palette kept indexed", png(sixteenColours(), palette), RGBA, 1, true, std::nullopt, true, RGBA, 1,
         indices, sixteenEntries()},
        {"palette expanded", png(sixteenColours(), palette), RGBA, 1, true, RGBA, true, RGBA, 4,
         sixteenEntries()},
        {"palette without tRNS", png(sixteenColours(), options(PngLayout::Palette)), RGB, 1, true, BGR, true,
         BGR, 3, reordered(sixteenColours(), {2, 1, 0})},
        {"grey widened", png(kGrey), Gray, 1, false, RGB, true, RGB, 3, reordered(kGrey, {0, 0, 0})},
        {"grey and alpha cannot lose alpha", png(kGreyAlpha), GrayAlpha, 2, false, RGB, false, GrayAlpha, 2,
         kGreyAlpha.pixels},
        {"16 bits read as their high bytes", png(kRgb, wide), RGB, 3, false, std::nullopt, true, RGB, 3,
         kRgb.pixels},
        {"16-bit RGBA reordered", png(kRgba, wide), RGBA, 4, false, ABGR, true, ABGR, 4,
         reordered(kRgba, {3, 2, 1, 0})},
        {"grey colour key as alpha", png(kGrey, keyed), GrayAlpha, 2, false, std::nullopt, true, GrayAlpha, 2,
         withAlpha(kGrey, keyAlpha(&greyKey, 1))},
        {"RGB colour key as alpha", png(kRgb, keyed), RGBA, 4, false, std::nullopt, true, RGBA, 4,
         withAlpha(kRgb, keyAlpha(kRgb.pixels.data(), 3))},
        {"pHYs in metres",
         png(kRgb, dense),
         RGB,
         3,
         false,
         std::nullopt,
         true,
         RGB,
         3,
         kRgb.pixels,
         {},
         3780 * 0.0254f / 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmartPtr<PngImage> image = reader(c.file);
        ASSERT_TRUE(image->good());
        EXPECT_EQ(image->getColourMode(), c.opened);
        EXPECT_EQ(image->getComponents(), c.components);
        EXPECT_EQ(image->isIndexed(), c.indexed);
        EXPECT_EQ(image->getBPC(), 8);
        EXPECT_FLOAT_EQ(image->getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(image->getScaleY(), c.scale);
        // Sixteen entries of four bytes make 64. The palette without tRNS opens as RGB, so these
        // sizes don't apply to it.
        if (c.indexed && c.opened == RGBA) {
            EXPECT_EQ(image->getPaletteComps(), 4);
            EXPECT_EQ(image->getPaletteDataSize(), 64u);
        }
        // The layout has to be asked for before getRawImage, because a decode puts the reader back
        // to the file's own layout.
        if (c.request) {
            EXPECT_EQ(image->setDecompressColourMode(*c.request), c.taken);
            EXPECT_EQ(image->getColourMode(), c.decoded);
        }
        SmartPtr<RawImage> raw = image->getRawImage();
        ASSERT_TRUE(raw);
        EXPECT_EQ(raw->getId(), "pic.rim");
        // The raster is handed over with its store at the start, so it can be read without seeking
        // first.
        EXPECT_EQ(raw->getData()->tell(), 0u);
        EXPECT_EQ(raw->getColourMode(), c.decoded);
        EXPECT_EQ(raw->getComponents(), c.decodedComponents);
        EXPECT_EQ(raw->getBPC(), 8);
        // This follows the raster, not the file: a palette file that was asked for RGBA or BGR
        // comes out with plain pixels and no palette.
        EXPECT_EQ(raw->isIndexed(), !c.palette.empty());
        EXPECT_EQ(rowsOf(SmartPtr<Image>(raw)), c.rows);
        if (!c.palette.empty()) {
            EXPECT_EQ(raw->getIndexedImageFormat(), RGBA);
            EXPECT_EQ(raw->getPaletteComps(), 4);
            // The buffer takes its size from the raster, so a palette of the wrong length fails
            // the comparison below.
            Bytes palette(raw->getPaletteDataSize());
            raw->getPaletteData()->read(reinterpret_cast<char*>(palette.data()), palette.size());
            EXPECT_EQ(palette, c.palette);
        }
        // The raster is a whole ".rim" raster.
        EXPECT_TRUE(SmartPtr<RawImage>(new RawImage("back", raw->getData()))->good());
    }
}

TEST(PngImage, EveryDecodeStartsAgainFromTheFile) {
    SmartPtr<PngImage> image = reader(png(kRgba));
    ASSERT_TRUE(image->setDecompressColourMode(BGR));
    SmartPtr<Image> first = image->getRawImage();
    EXPECT_EQ(first->getColourMode(), BGR);
    // The reader opened its file again: the file's own layout, decoded anew.
    EXPECT_TRUE(image->good());
    // The BGR request held for one decode only; the next one gives RGBA unless it is asked again.
    EXPECT_EQ(image->getColourMode(), RGBA);
    SmartPtr<Image> second = image->getRawImage();
    ASSERT_TRUE(second);
    // Each decode makes a raster of its own, so `first` keeps its BGR rows.
    EXPECT_NE(second.get(), first.get());
    EXPECT_EQ(rowsOf(second), kRgba.pixels);
    // Whoever else reads the store in between does not move the reader.
    image->getData()->seekStart(17);
    // Offset 17 lies inside the IHDR data, after 8 bytes of signature, 4 of length and 4 of chunk
    // type. A decode that read on from there would find no signature.
    EXPECT_EQ(rowsOf(image->getRawImage()), kRgba.pixels);
}

TEST(PngImage, TheEmbeddedProfileComesBackByteForByte) {
    PngOptions withProfile;
    withProfile.iccProfile = QvTesting::minimalIccProfile(true, 300);
    SmartPtr<PngImage> image = reader(png(kRgb, withProfile));
    SmartPtr<BackingStore> profile = image->getICCProfile();
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->tell(), 0u);
    EXPECT_EQ(QvTesting::textOfStore(*profile), withProfile.iccProfile);
    // A file without a profile gives null, not an empty store.
    EXPECT_FALSE(reader(png(kRgb))->getICCProfile());
}

TEST(PngImage, WhatIsNoWholePngGivesNoRaster) {
    const std::string file = png(kRgb);
    // Signature and IHDR take 8 + 25 = 33 bytes, so the first 30 end within the header's checksum.
    // The last case loses the 12 bytes of IEND and the 18 before them.
    const std::string cases[] = {"", "not a png file", file.substr(0, 30), file.substr(0, file.size() - 30)};
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        SmartPtr<PngImage> image = reader(bytes);
        // Bad input shows at one of two moments: on opening, or, when the header could be read, at
        // the first decode.
        if (image->good()) {
            // The header was whole; the rows are not.
            EXPECT_FALSE(image->getRawImage());
            // The failed decode makes the reader itself bad, and the calls below must then fail
            // quietly, a second decode included.
            EXPECT_FALSE(image->good());
        }
        EXPECT_FALSE(image->getRawImage());
        EXPECT_FALSE(image->getICCProfile());
        EXPECT_FALSE(image->setDecompressColourMode(BGR));
    }
    // A header beyond the pixel limit is refused before anything is reserved.
    const uint64_t limit = Image::getPixelLimit();
    // The picture has 5 × 3 = 15 pixels, more than the 10 allowed here.
    Image::setPixelLimit(10);
    EXPECT_FALSE(reader(file)->good());
    // The limit is shared by all images, so it must be put back for the tests that follow. The
    // check above is EXPECT for that reason: an ASSERT that failed would return before this line.
    Image::setPixelLimit(limit);
}

TEST(PngImage, CompressWritesRowsAndResolutionTheLibraryReadsBack) {
    SmartPtr<RawImage> source = QvTesting::rasterOf(5, 3, 4, 8, RGBA, kRgba.pixels, {}, 0, "page.rim");
    SmartPtr<Image> encoded = PngImage::compress(source, 96.0f);
    ASSERT_TRUE(encoded);
    // The id's extension is replaced; an id without one gets ".png" appended, as "noext" shows
    // further down.
    EXPECT_EQ(encoded->getId(), "page.png");
    EXPECT_EQ(encoded->getType(), "png");
    // The result only carries the encoded file. Reading its pixels takes a new PngImage over the
    // bytes, as done below.
    EXPECT_FALSE(encoded->good());
    EXPECT_FALSE(encoded->getRawImage());
    EXPECT_EQ(encoded->getData()->tell(), 0u);
    const std::string file = QvTesting::textOfStore(*encoded->getData());
    const Picture back = QvTesting::decodePngWithLibpng(file);
    EXPECT_EQ(back.components, 4);
    EXPECT_EQ(back.pixels, kRgba.pixels);
    // pHYs: 96 / 0.0254 = 3779.53, rounded; unit 1, the metre.
    const size_t at = file.find("pHYs");
    ASSERT_NE(at, std::string::npos);
    // The chunk's data is x, y and the unit, 4 + 4 + 1 bytes, big-endian: 0x0EC4 = 14 × 256 + 196
    // = 3780. The explicit length 9 is needed because the literal starts with a zero byte, where a
    // plain string would end.
    EXPECT_EQ(file.substr(at + 4, 9), std::string("\0\0\x0e\xc4\0\0\x0e\xc4\x01", 9));
    // The library's reader of our own reads the same at scale 1.
    SmartPtr<PngImage> again = reader(file);
    // Not exactly 1, because the file holds whole pixels per metre: 3780 × 0.0254 / 96 = 1.000125.
    EXPECT_NEAR(again->getScaleX(), 1.0f, 1e-3);
    EXPECT_EQ(rowsOf(again->getRawImage()), kRgba.pixels);

    EXPECT_EQ(
        PngImage::compress(QvTesting::rasterOf(1, 1, 3, 8, RGB, {1, 2, 3}, {}, 0, "noext"), 96.0f)->getId(),
        "noext.png");
    EXPECT_FALSE(PngImage::compress(nullptr, 96.0f));
}

TEST(PngImage, CompressKeepsTheColoursOfEveryLayout) {
    const Bytes rgb = {10, 20, 30, 40, 50, 60};
    struct Case {
        const char* what;
        SmartPtr<RawImage> source;
        // The count can differ from the source's: the indexed raster has one index per pixel and
        // is read back as four components.
        int components; // of the library's reading
        Bytes pixels;
    } cases[] = {
        {"BGR", QvTesting::rasterOf(2, 1, 3, 8, BGR, {30, 20, 10, 60, 50, 40}), 3, rgb},
        {"ARGB", QvTesting::rasterOf(1, 1, 4, 8, ARGB, {9, 1, 2, 3}), 4, {1, 2, 3, 9}},
        {"Gray", QvTesting::rasterOf(3, 1, 1, 8, Gray, {0, 128, 255}), 1, {0, 128, 255}},
        {"GrayAlpha", QvTesting::rasterOf(1, 1, 2, 8, GrayAlpha, {7, 99}), 2, {7, 99}},
        {"indexed RGBA",
         QvTesting::indexedRaster(),
         4,
         {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmartPtr<Image> encoded = PngImage::compress(c.source, 96.0f);
        ASSERT_TRUE(encoded);
        const Picture back = QvTesting::decodePngWithLibpng(QvTesting::textOfStore(*encoded->getData()));
        EXPECT_EQ(back.components, c.components);
        // The pixels are compared in PNG's own order, so ARGB {9, 1, 2, 3} has to come back as {1,
        // 2, 3, 9}.
        EXPECT_EQ(back.pixels, c.pixels);
    }
    EXPECT_FALSE(PngImage::compress(QvTesting::rasterOf(1, 1, 4, 8, CMYK, {1, 2, 3, 4}), 96.0f))
        << "inks have no PNG layout";
}

TEST(PngImage, SetupCompressInfoWritesTheHeaderChunksForTheCallersRows) {
    SmartPtr<BackingStore> out(new BackingStore(0, nullptr));
    png_struct_def* state = nullptr;
    png_info_def* info = nullptr;
    // Without a store to write to, the setup returns false.
    EXPECT_FALSE(PngImage::setupCompressInfo(2, 1, 3, 8, 0, 0, 1, 1, nullptr, RGB, nullptr, &state, &info));
    // The 0 and the 5000 are the x and y resolutions in pixels per metre, and the 2 and the 1 are
    // the scales. A resolution of 0 is worked out from its scale; one that is given is written as
    // it stands.
    ASSERT_TRUE(
        PngImage::setupCompressInfo(2, 1, 3, 8, 0, 5000, 2.0f, 1.0f, nullptr, RGB, out, &state, &info));
    ASSERT_TRUE(state && info);
    // The store already holds the header chunks when the setup returns. Reading it here doesn't
    // disturb the writing, since the finished file still decodes below.
    const std::string header = QvTesting::textOfStore(*out);
    const size_t at = header.find("pHYs");
    ASSERT_NE(at, std::string::npos);
    // x from the scale (96 × 2 / 0.0254 = 7559.06), y as given.
    EXPECT_EQ(header.substr(at + 4, 9), std::string("\0\0\x1d\x87\0\0\x13\x88\x01", 9));
    EXPECT_EQ(header.find("IDAT"), std::string::npos) << "the rows are the caller's";
    // Two pixels of three bytes, exactly the width and components given to the setup: libpng takes
    // only a pointer and reads as many bytes as the header implies.
    const uint8_t row[] = {1, 2, 3, 4, 5, 6};
    EXPECT_TRUE(writeRowAndEnd(state, row));
    // The caller owns both structures after a successful setup, and this one call frees them
    // together. It comes after the end of the file is written, because the writing needs them.
    png_destroy_write_struct(&state, &info);
    EXPECT_EQ(QvTesting::decodePngWithLibpng(QvTesting::textOfStore(*out)).pixels, Bytes(row, row + 6));
}
