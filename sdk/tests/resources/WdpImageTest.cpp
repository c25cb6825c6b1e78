// JPEG XR files made by the codec's own encoder tool, decoded by WdpImage.
#include "resources/RawImage.h"
#include "resources/ResourceKinds.h"
#include "resources/WdpImage.h"

#include "qvplatform/ColourSystem.h"
#include "sdk/tests/support/StoreText.h"
#include "testing/Command.h"
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace Qvist;
using Bytes = std::vector<uint8_t>;

namespace {

void writeFile(const std::string& path, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // tool is started on it.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const std::string& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string le16(unsigned v) {
    // The value must fit in 16 bits. The low byte comes first: 0x8773 becomes 73 87.
    return std::string{char(v & 0xFF), char(v >> 8)};
}
std::string le32(unsigned v) {
    return le16(v & 0xFFFF) + le16(v >> 16);
}

// An uncompressed RGBA TIFF of 8-bit samples with unassociated alpha, one strip.
std::string rgbaTiff(unsigned width, unsigned height, const Bytes& pixels) {
    // A directory entry is 12 bytes: tag, type, count and value. A single 16-bit value (type 3)
    // fills the first two bytes of the value field and is padded; anything else is a 32-bit value
    // or the offset of data stored elsewhere.
    auto entry = [](unsigned tag, unsigned type, unsigned count, unsigned value) {
        return le16(tag) + le16(type) + le32(count) +
               (type == 3 && count == 1 ? le16(value) + le16(0) : le32(value));
    };
    // The four sample depths follow the directory at 8 + 2 + 120 + 4 = 134 and take 8 bytes, so
    // the pixels begin at 142. Adding an entry below means changing `entries` too, or both offsets
    // go wrong.
    const unsigned entries = 10, bitsAt = 8 + 2 + entries * 12 + 4, pixelsAt = bitsAt + 8;
    // The zero byte is added separately because a literal would end at it. The entries must stand
    // in ascending order of tag.
    return "II*" + std::string(1, '\0') + le32(8) + le16(entries) + entry(256, 4, 1, width) +
           entry(257, 4, 1, height) + entry(258, 3, 4, bitsAt) + entry(259, 3, 1, 1) + entry(262, 3, 1, 2) +
           entry(273, 4, 1, pixelsAt) + entry(277, 3, 1, 4) + entry(278, 4, 1, height) +
           entry(279, 4, 1, unsigned(pixels.size())) + entry(338, 3, 1, 2) + le32(0) + le16(8) + le16(8) +
           le16(8) + le16(8) + std::string(pixels.begin(), pixels.end());
}

// A bottom-up BMP of `bits` per pixel (24 or 32) whose rows are given top first.
std::string bmp(int width, const std::vector<Bytes>& rows, int bits, unsigned dpi = 96) {
    // Rows are padded to whole 32-bit words: 3 pixels of 24 bits are 72 bits, so 3 words or 12
    // bytes for 9 bytes of samples. A given row must not be longer than this, since the padding
    // length is an unsigned difference.
    const size_t stride = (size_t(width) * bits + 31) / 32 * 4;
    std::string data;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        data += std::string(row->begin(), row->end()) + std::string(stride - row->size(), '\0');
    // The resolution is stored in pixels per metre, rounded: 96 dpi gives 3780 and 192 dpi gives
    // 7559.
    const unsigned perMetre = unsigned(dpi / 0.0254 + 0.5);
    // The pixels begin at byte 54, after a 14-byte file header and a 40-byte information header.
    // The positive height marks the rows as bottom-up.
    return "BM" + le32(54 + unsigned(data.size())) + le32(0) + le32(54) + le32(40) + le32(unsigned(width)) +
           le32(unsigned(rows.size())) + le16(1) + le16(unsigned(bits)) + le32(0) +
           le32(unsigned(data.size())) + le32(perMetre) + le32(perMetre) + le32(0) + le32(0) + data;
}

std::string pnm(const char* magic, int width, int height, int maxval, const std::string& samples) {
    // The samples start right after the newline that follows the largest value, so they may hold
    // any bytes.
    return std::string(magic) + "\n" + std::to_string(width) + " " + std::to_string(height) + "\n" +
           std::to_string(maxval) + "\n" + samples;
}

// The source file encoded by the codec's tool as pixel format `format` (losslessly unless the
// tool's `options` say otherwise).
SmartPtr<BackingStore> encoded(const std::string& name, const std::string& source, int format,
                               const std::string& options = "") {
    // Each call writes the same out.jxr in the current root. Tests that run the codec's decoder
    // tool on that file must do so before the next call here replaces it.
    const std::string dir = QvTesting::currentRoot();
    writeFile(dir + "/" + name, source);
    auto result = QvTesting::run("JxrEncApp -i '" + dir + "/" + name + "' -o '" + dir + "/out.jxr' -c " +
                                 std::to_string(format) + " " + options + " >/dev/null 2>&1");
    EXPECT_EQ(result.status, 0) << name;
    return QvTesting::storeWithText(readFile(dir + "/out.jxr"));
}

unsigned readLe(const std::string& bytes, size_t at, int size) {
    unsigned v = 0;
    // Goes from the highest byte down, so bytes 34 12 give 0x1234. The cast to uint8_t keeps a
    // byte above 0x7F from being sign-extended into the bits above it. At most four bytes fit.
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | uint8_t(bytes[at + size_t(i)]);
    return v;
}

// The file with an ICC profile tag (0x8773) added to its directory: the directory is rewritten
// at the end, sorted, with the profile after it.
std::string withProfile(const std::string& file, const std::vector<uint8_t>& profile) {
    // Bytes 4 to 7 of the file hold the directory's offset; the directory is a 16-bit count
    // followed by 12-byte entries.
    const size_t ifd = readLe(file, 4, 4);
    const unsigned count = readLe(file, ifd, 2);
    std::vector<std::string> entries;
    for (unsigned i = 0; i < count; ++i)
        entries.push_back(file.substr(ifd + 2 + 12 * i, 12));
    std::string out = file;
    // The new directory starts at an even offset: a file of 101 bytes is padded to 102.
    const size_t newIfd = (out.size() + 1) / 2 * 2;
    out.resize(newIfd, '\0');
    // The profile follows the count, the old entries with the new one, and the four bytes of the
    // next-directory offset.
    const size_t profileAt = newIfd + 2 + 12 * (count + 1) + 4;
    // Type 7 is plain bytes, so the count is the profile's size in bytes, and the value is its
    // offset in the file.
    entries.push_back(le16(0x8773) + le16(7) + le32(unsigned(profile.size())) + le32(unsigned(profileAt)));
    // Entries have to be in ascending order of tag, and the added one may belong in the middle.
    std::sort(entries.begin(), entries.end(),
              [](const std::string& a, const std::string& b) { return readLe(a, 0, 2) < readLe(b, 0, 2); });
    out += le16(count + 1);
    for (const std::string& e : entries)
        out += e;
    out += le32(0) + std::string(profile.begin(), profile.end());
    // The header now points at the new directory. The old bytes have not moved, so the offsets
    // inside the copied entries still hold.
    out.replace(4, 4, le32(unsigned(newIfd)));
    return out;
}

Bytes rowsOf(Image& image) {
    // An image that is not a RawImage gives no bytes, so a comparison with expected rows fails
    // instead of crashing.
    auto* raw = dynamic_cast<RawImage*>(&image);
    if (!raw)
        return {};
    SmartPtr<BackingStore> data = raw->getImageData();
    Bytes out(raw->getStride() * size_t(raw->getHeight()));
    // A short read shortens the result, so missing rows show up as a difference in size and are
    // not hidden by zeros.
    out.resize(data->read(reinterpret_cast<char*>(out.data()), out.size()));
    return out;
}

struct Decoded {
    int components;
    ColourMode mode;
    Bytes rows;
};

Decoded decode(SmartPtr<BackingStore> file) {
    SmartPtr<WdpImage> image(new WdpImage("photo", file, nullptr));
    SmartPtr<Image> raw = image->getRawImage();
    // A refused raster is reported as 0 components and no rows, which no expected case matches.
    if (!raw)
        return {0, RGB, {}};
    // Whatever the depth of the source, the raster has 8 bits per component, and it takes the
    // image's name with the suffix .wdp.
    EXPECT_EQ(raw->getBPC(), 8);
    EXPECT_EQ(raw->getId(), "photo.wdp");
    return {raw->getComponents(), raw->getColourMode(), rowsOf(*raw)};
}

TEST(WdpImageTest, DecodesEachSourceFormatToItsTarget) {
    // The expected rows can be worked out by hand. BMP samples are blue first, so 10, 20, 30 comes
    // back as 30, 20, 10. Blue 255 with alpha 128 is premultiplied to 128. Of the 16-bit samples,
    // 65535 becomes 255, 32768 is 127.5 and rounds to 128, and 257 becomes 1.
    struct Case {
        const char* what;
        std::string file;
        int format;
        int components;
        ColourMode mode;
        Bytes rows;
    } cases[] = {
        {"24bppBGR",
         bmp(2, {{10, 20, 30, 40, 50, 60}, {1, 2, 3, 4, 5, 6}}, 24),
         0,
         3,
         RGB,
         {30, 20, 10, 60, 50, 40, 3, 2, 1, 6, 5, 4}},
        {"32bppBGRA premultiplied",
         rgbaTiff(2, 1, {0, 0, 255, 128, 0, 255, 0, 255}),
         22,
         4,
         RGBA,
         {0, 0, 128, 128, 0, 255, 0, 255}},
        // The codec's tool reads 16-bit PNM samples in host byte order.
        {"48bppRGB",
         pnm("P6", 2, 1, 65535, le16(65535) + le16(0) + le16(32768) + le16(257) + le16(514) + le16(771)),
         10,
         3,
         RGB,
         {255, 0, 128, 1, 2, 3}},
        {"8bppGray", pnm("P5", 3, 1, 255, std::string{0, 100, char(255)}), 2, 1, Gray, {0, 100, 255}},
    };
    for (const Case& t : cases) {
        // The file's first two bytes choose the extension it is stored under: BM for a BMP, II for
        // the little-endian TIFF, anything else a PNM.
        const std::string kind = t.file.compare(0, 2, "BM") == 0   ? "bmp"
                                 : t.file.compare(0, 2, "II") == 0 ? "tif"
                                                                   : "pnm";
        Decoded d = decode(encoded("source." + kind, t.file, t.format));
        EXPECT_EQ(d.components, t.components) << t.what;
        EXPECT_EQ(d.mode, t.mode) << t.what;
        EXPECT_EQ(d.rows, t.rows) << t.what;
    }
}

TEST(WdpImageTest, MatchesTheCodecsOwnDecoder) {
    // A 24-bit picture written back by the codec's decoder tool as a PPM of the same rows.
    std::string samples;
    // The 60 samples are one for each of 3 colours in 5 x 4 pixels; the step of 37 makes
    // neighbours differ strongly.
    for (int i = 0; i < 5 * 4 * 3; ++i)
        samples += char(i * 37 % 256);
    SmartPtr<BackingStore> file = encoded("source.ppm", pnm("P6", 5, 4, 255, samples), 9);
    const std::string dir = QvTesting::currentRoot();
    ASSERT_EQ(
        QvTesting::run("JxrDecApp -i '" + dir + "/out.jxr' -o '" + dir + "/back.pnm' >/dev/null 2>&1").status,
        0);
    const std::string back = readFile(dir + "/back.pnm");
    ASSERT_GE(back.size(), samples.size());
    // Taking the last 60 bytes skips the tool's PPM header, whatever its length.
    const std::string theirs = back.substr(back.size() - samples.size());
    Decoded d = decode(file);
    EXPECT_EQ(std::string(d.rows.begin(), d.rows.end()), theirs);
}

TEST(WdpImageTest, HeaderPassRecordsGeometryAndFormat) {
    SmartPtr<WdpImage> at96(
        new WdpImage("a", encoded("a.bmp", bmp(2, {{1, 2, 3, 4, 5, 6}}, 24, 96), 0), nullptr));
    // A BMP keeps its resolution in whole pixels per metre: 96 dpi is 3780, 96.01 dpi.
    EXPECT_NEAR(at96->getScaleX(), 1.0f, 1e-3f);
    EXPECT_NEAR(at96->getScaleY(), 1.0f, 1e-3f);
    EXPECT_EQ(at96->getWidth(), 2);
    EXPECT_EQ(at96->getHeight(), 1);
    // The decoder and the converter are already chosen by the constructor: nothing has asked for
    // the raster yet.
    EXPECT_TRUE(at96->getImageDecoder());
    EXPECT_TRUE(at96->getRowConverter());
    SmartPtr<WdpImage> at192(
        new WdpImage("b", encoded("b.bmp", bmp(2, {{1, 2, 3, 4, 5, 6}}, 24, 192), 0), nullptr));
    // The scale is the resolution over 96, so 192 dpi gives 2. The tolerance takes in the rounding
    // to whole pixels per metre.
    EXPECT_NEAR(at192->getScaleX(), 2.0f, 1e-3f);
    EXPECT_NEAR(at192->getResY(), 192.0f, 0.1f);

    SmartPtr<WdpImage> deep(new WdpImage(
        "c", encoded("c.ppm", pnm("P6", 1, 1, 65535, le16(1) + le16(2) + le16(3)), 10), nullptr));
    EXPECT_TRUE(deep->getPixelFormat() == PixelFormats::Rgb24);
    // One pixel of three 16-bit samples is 6 bytes coming in and, cut to 8 bits each, 3 going out.
    EXPECT_EQ(deep->getInputBytesPerRow(), 6u);
    EXPECT_EQ(deep->getOutputBytesPerRow(), 3u);

    SmartPtr<WdpImage> packed(
        new WdpImage("d", encoded("d.ppm", pnm("P6", 3, 1, 255, std::string(9, char(200))), 30), nullptr));
    // Here the pixels are packed 5-6-5 words of two bytes: a row of 3 is 6 bytes in and 9 bytes
    // out as 8-bit RGB.
    EXPECT_EQ(packed->getInputBytesPerRow(), 6u);
    EXPECT_EQ(packed->getOutputBytesPerRow(), 9u);
}

TEST(WdpImageTest, EmptyOrGarbageStoreGivesNoRaster) {
    // The second text begins with the signature of a JPEG XR file, so it gets past a look at the
    // first bytes and must be refused later, by the parser.
    for (const std::string& bytes : {std::string(), std::string("II\xBC\x01 not really a photo")}) {
        SmartPtr<WdpImage> image(new WdpImage("empty", QvTesting::storeWithText(bytes), nullptr));
        // A store that cannot be read leaves the image good, with size 0 and scale 1; the failure
        // shows in the missing raster.
        EXPECT_TRUE(image->good());
        EXPECT_EQ(image->getWidth(), 0);
        EXPECT_EQ(image->getHeight(), 0);
        EXPECT_FLOAT_EQ(image->getScaleX(), 1.0f);
        EXPECT_FALSE(image->getRawImage());
    }
}

TEST(WdpImageTest, CompressEncodesNothing) {
    SmartPtr<RawImage> raw(new RawImage("picture", size_t(0)));
    SmartPtr<Image> image = WdpImage::compress(raw);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getId(), "picture.wdp");
    // The result has the name and suffix of a WDP image but an empty store, so it has no raster to
    // give either.
    EXPECT_EQ(image->getData()->size(), 0u);
    EXPECT_FALSE(image->getRawImage());
}

TEST(WdpImageTest, PixelLimitRefusesTheRaster) {
    SmartPtr<BackingStore> file = encoded("big.ppm", pnm("P5", 8, 8, 255, std::string(64, char(9))), 2);
    SmartPtr<WdpImage> image(new WdpImage("big", file, nullptr));
    const uint64_t before = Image::getPixelLimit();
    // The picture has 8 x 8 = 64 pixels, one more than this limit. The limit is shared by all
    // images in the process, so the old value is put back below for the tests that follow.
    Image::setPixelLimit(63);
    EXPECT_FALSE(image->getRawImage());
    EXPECT_EQ(image->getWidth(), 8); // the header is read whatever the limit
    Image::setPixelLimit(before);
    // The same object decodes once the limit is restored: the earlier refusal is not remembered.
    EXPECT_TRUE(image->getRawImage());
}

TEST(WdpImageTest, ResourceKindAndProfileStore) {
    SmartPtr<BackingStore> file = encoded("k.bmp", bmp(1, {{9, 8, 7}}, 24), 0);
    SmartPtr<Resource> made = ResourceKinds::build("wdp", "kind", file);
    // The kind name alone selects the class; the cast gives null if another kind of resource was
    // built.
    auto* image = dynamic_cast<WdpImage*>(made.get());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getWidth(), 1);
    // A profile given to the constructor builds the header pass's converter: sRGB to sRGB.
    std::vector<uint8_t> srgb = QvPlatform::ColourSystem::makeProfile(0x52474220);
    SmartPtr<WdpImage> managed(
        new WdpImage("m", file, QvTesting::storeWithText(std::string(srgb.begin(), srgb.end()))));
    ASSERT_TRUE(managed->getRowConverter());
    EXPECT_TRUE(managed->getRowConverter()->colour);
}

} // namespace

namespace {

TEST(WdpImageTest, EmbeddedProfileSendsEveryPixelThroughTheConverter) {
    namespace ColourSystem = QvPlatform::ColourSystem;
    SmartPtr<BackingStore> plain =
        encoded("p.bmp", bmp(3, {{10, 20, 30, 40, 50, 60, 70, 80, 90}, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, 24), 0);
    const std::vector<uint8_t> srgb = ColourSystem::makeProfile(0x52474220);
    SmartPtr<BackingStore> file = QvTesting::storeWithText(withProfile(QvTesting::textOfStore(*plain), srgb));
    SmartPtr<WdpImage> image(new WdpImage("managed", file, nullptr));
    ASSERT_EQ(image->getWidth(), 3);
    // The counter belongs to the whole process. It is reset after the constructor has read the
    // header, so it counts just the pixels of the raster.
    ColourSystem::resetTranslatedColours();
    SmartPtr<Image> raw = image->getRawImage();
    ASSERT_TRUE(raw);
    // One for each of the 3 x 2 pixels: none goes round the converter, and none is sent through it
    // twice.
    EXPECT_EQ(ColourSystem::translatedColours(), 6);
    // sRGB to sRGB keeps the colours, within the engine's rounding.
    const Bytes expected = {30, 20, 10, 60, 50, 40, 90, 80, 70, 3, 2, 1, 6, 5, 4, 9, 8, 7};
    const Bytes rows = rowsOf(*raw);
    // The sizes must agree before the loop, which indexes both arrays. The 18 bytes also show that
    // the row padding of the BMP is gone.
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_NEAR(rows[i], expected[i], 1) << i;
}

} // namespace

namespace {

// The file with the 32-bit word `at` bytes into its directory's entry for `tag` set to `value`.
std::string withEntryWord(std::string file, unsigned tag, size_t at, unsigned value) {
    // `at` counts from the start of the 12-byte entry: 4 is its count, 8 its value or offset. If
    // no entry has the tag, the file comes back unchanged.
    const size_t ifd = readLe(file, 4, 4);
    for (unsigned i = 0; i < readLe(file, ifd, 2); ++i)
        if (readLe(file, ifd + 2 + 12 * i, 2) == tag)
            file.replace(ifd + 2 + 12 * i + at, 4, le32(value));
    return file;
}

// The file with its profile entry's byte count replaced by `claimed`.
std::string claimingProfileSize(const std::string& file, unsigned claimed) {
    return withEntryWord(file, 0x8773, 4, claimed);
}

TEST(WdpImageTest, AProfileLargerThanTheFileOrThanAnyProfileRefusesTheFile) {
    const std::string plain = QvTesting::textOfStore(*encoded(
        "p.bmp", bmp(3, {{10, 20, 30, 40, 50, 60, 70, 80, 90}, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, 24), 0));
    const std::vector<uint8_t> srgb = QvPlatform::ColourSystem::makeProfile(0x52474220);
    const std::string managed = withProfile(plain, srgb);
    // The first case shows that the added profile is accepted as such. The next two change just
    // the claimed count, so the bytes are not there. The last file really holds its 5 MiB, so it
    // is the profile's size that refuses it, not the length of the file.
    const struct {
        const char* name;
        std::string file;
        int width; // 0: refused
    } cases[] = {
        {"the profile's own size", managed, 3},
        {"one byte past the file", claimingProfileSize(managed, unsigned(managed.size() + 1)), 0},
        {"681 MiB in a small file", claimingProfileSize(managed, 681u << 20), 0},
        {"a whole profile of 5 MiB", withProfile(plain, std::vector<uint8_t>(5u << 20, 7)), 0},
    };
    for (const auto& c : cases) {
        SmartPtr<WdpImage> image(new WdpImage("claim", QvTesting::storeWithText(c.file), nullptr));
        // The refusal comes while the header is read, so the width is already 0 before a raster is
        // asked for.
        EXPECT_EQ(image->getWidth(), c.width) << c.name;
        EXPECT_EQ(bool(image->getRawImage()), c.width != 0) << c.name;
    }
}

// A small file whose coded data makes the codec's own decoder read through a wild index and
// crash: the header reads, the raster is refused, and this process goes on decoding.
TEST(WdpImageTest, CodedDataThatCrashesTheCodecRefusesTheRasterOnly) {
    const std::string seeds = QvTesting::sourceDir() + "/fuzz/seeds/wdp/";
    SmartPtr<WdpImage> broken(
        new WdpImage("broken", QvTesting::storeWithText(readFile(seeds + "broken-highpass")), nullptr));
    // The size comes from the header, which reads normally; the damage lies in the coded data, and
    // asking for the raster is what meets it.
    EXPECT_EQ(broken->getWidth(), 3);
    EXPECT_EQ(broken->getHeight(), 2);
    EXPECT_FALSE(broken->getRawImage());
    // The sound file it was made from still decodes, in this process's next decode.
    SmartPtr<WdpImage> sound(
        new WdpImage("sound", QvTesting::storeWithText(readFile(seeds + "bgr24")), nullptr));
    SmartPtr<Image> raw = sound->getRawImage();
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->getWidth(), 3);
    // Two full rows have to arrive: a shorter read would give a smaller size.
    EXPECT_EQ(rowsOf(*raw).size(), size_t(raw->getStride()) * 2);
}

} // namespace

namespace {

uint8_t scaled(unsigned value, unsigned top) {
    // Widens a value of 0 to `top` to the range 0 to 255, rounding to the nearest: 16 of 31 is
    // 131.6 and gives 132, 32 of 63 is 129.5 and gives 130.
    return uint8_t(float(value) / float(top) * 255.0f + 0.5f);
}

TEST(WdpImageTest, Rgb565MatchesTheCodecsDecoderAfterTheSameConversion) {
    std::string samples;
    for (int i = 0; i < 3 * 2 * 3; ++i)
        samples += char(i * 53 % 256);
    // Packing to 5-6-5 drops low bits, so the source samples cannot serve as the expected rows.
    // The tool's decoded words are widened here and compared instead.
    SmartPtr<BackingStore> file = encoded("s.ppm", pnm("P6", 3, 2, 255, samples), 30);
    const std::string dir = QvTesting::currentRoot();
    ASSERT_EQ(
        QvTesting::run("JxrDecApp -i '" + dir + "/out.jxr' -o '" + dir + "/back.bmp' -c 30 >/dev/null 2>&1")
            .status,
        0);
    // The tool's BMP: 5-6-5 words, rows bottom-up and padded to four bytes.
    const std::string back = readFile(dir + "/back.bmp");
    // Byte 10 of a BMP holds the offset of its pixels. A row of 3 two-byte words is 6 bytes,
    // padded to 8.
    const size_t pixelsAt = readLe(back, 10, 4), stride = 8;
    ASSERT_GE(back.size(), pixelsAt + 2 * stride);
    Bytes expected;
    // The last row stored is the top of the picture, so y runs downwards to give the expected rows
    // top first.
    for (int y = 1; y >= 0; --y)
        for (size_t x = 0; x < 3; ++x) {
            // Red is in the top five bits, green in the middle six and blue in the low five.
            const unsigned word = readLe(back, pixelsAt + size_t(y) * stride + 2 * x, 2);
            expected.push_back(scaled(word >> 11, 31));
            expected.push_back(scaled((word >> 5) & 0x3F, 63));
            expected.push_back(scaled(word & 0x1F, 31));
        }
    Decoded d = decode(file);
    EXPECT_EQ(d.components, 3);
    EXPECT_EQ(d.rows, expected);
}

} // namespace

namespace {

// The file with the orientation its container gives (tag 0xBC02) set to `orientation`.
std::string orientedAs(const std::string& file, unsigned orientation) {
    // Offset 8 is the value field of the entry, after its tag, type and count.
    return withEntryWord(file, 0xBC02, 8, orientation);
}

// The rows the codec's own decoder tool writes for the last file encoded, as a PPM.
Bytes rowsOfTheCodecsDecoder(size_t bytes) {
    const std::string dir = QvTesting::currentRoot();
    EXPECT_EQ(
        QvTesting::run("JxrDecApp -i '" + dir + "/out.jxr' -o '" + dir + "/back.pnm' >/dev/null 2>&1").status,
        0);
    const std::string back = readFile(dir + "/back.pnm");
    // Takes the samples from the end, behind the PPM header. Output that is too short gives no
    // rows, which the caller's check for an empty expectation reports.
    return back.size() < bytes ? Bytes() : Bytes(back.end() - std::ptrdiff_t(bytes), back.end());
}

// Pictures taller than the rows the codec decodes at once, 53 rows (not a whole number of
// macroblock rows) of 21 pixels, in the codec's coding modes: every row as the codec decodes the
// whole frame.
TEST(WdpImageTest, TallPicturesDecodeAsTheCodecsOwnDecoderDecodesThem) {
    // Macroblocks are 16 x 16 pixels, so 53 rows are 3 macroblock rows and 5 rows more, and 21
    // columns are one macroblock and 5 columns more. Both edges end in a part-filled macroblock.
    constexpr int kWidth = 21, kHeight = 53;
    constexpr size_t kSamples = size_t(kWidth) * kHeight * 3;
    Bytes rgb(kSamples);
    // The i / 7 term keeps the pattern from repeating every 256 samples, so a row put in the wrong
    // place shows up as a difference.
    for (size_t i = 0; i < kSamples; ++i)
        rgb[i] = uint8_t((i * 37 + i / 7) % 256);
    const std::string ppm = pnm("P6", kWidth, kHeight, 255, std::string(rgb.begin(), rgb.end()));
    // 16-bit samples of v * 257 come back as v.
    std::string deepSamples;
    for (uint8_t v : rgb)
        deepSamples += le16(v * 257u);
    // Every third pixel transparent: premultiplied, its colour is 0.
    Bytes rgba, premultiplied;
    for (size_t p = 0; p < kSamples / 3; ++p) {
        // Alpha is either 0 or 255, so premultiplying needs no rounding and the expected rows are
        // exact. The source keeps its colour under the transparent pixels, which shows that the
        // decoder clears it.
        const bool clear = p % 3 == 0;
        for (int k = 0; k < 3; ++k) {
            rgba.push_back(rgb[p * 3 + size_t(k)]);
            premultiplied.push_back(clear ? 0 : rgb[p * 3 + size_t(k)]);
        }
        rgba.push_back(clear ? 0 : 255);
        premultiplied.push_back(clear ? 0 : 255);
    }
    Bytes bottomUp;
    // Copies whole rows of 63 bytes from the last to the first, the picture expected when the
    // container asks for a vertical flip.
    for (int y = kHeight - 1; y >= 0; --y)
        bottomUp.insert(bottomUp.end(), rgb.begin() + std::ptrdiff_t(y) * kWidth * 3,
                        rgb.begin() + std::ptrdiff_t(y + 1) * kWidth * 3);

    // The lossless cases know their rows in advance. A lossy result cannot be predicted from the
    // source, so those cases leave `expected` empty. The two ways of storing alpha must give the
    // same rows.
    const struct {
        const char* what;
        std::string name, source;
        int format;
        std::string options;
        Bytes expected; // empty: what the codec's decoder tool writes
        unsigned orientation = 0;
    } cases[] = {
        {"24bppRGB, lossless", "t.ppm", ppm, 9, "", rgb},
        {"24bppRGB, lossy, 4:2:0, two overlap levels", "t.ppm", ppm, 9, "-q 0.5 -d 1 -l 2", {}},
        {"24bppRGB, lossy, 2 x 2 tiles, spatial order", "t.ppm", ppm, 9, "-q 0.6 -U 2 2 -f", {}},
        {"48bppRGB, lossless", "t.ppm", pnm("P6", kWidth, kHeight, 65535, deepSamples), 10, "", rgb},
        {"32bppBGRA, planar alpha", "t.tif", rgbaTiff(kWidth, kHeight, rgba), 22, "", premultiplied},
        {"32bppBGRA, interleaved alpha", "t.tif", rgbaTiff(kWidth, kHeight, rgba), 22, "-a 3", premultiplied},
        {"24bppRGB, flipped top to bottom by its container", "t.ppm", ppm, 9, "", bottomUp, 1},
    };
    for (const auto& c : cases) {
        SmartPtr<BackingStore> file = encoded(c.name, c.source, c.format, c.options);
        // The tool reads the out.jxr that encoded() has just written, so it has to run within the
        // same turn of the loop.
        const Bytes expected = c.expected.empty() ? rowsOfTheCodecsDecoder(kSamples) : c.expected;
        if (c.orientation)
            file = QvTesting::storeWithText(orientedAs(QvTesting::textOfStore(*file), c.orientation));
        Decoded d = decode(file);
        // Without this check, a failed decoder tool and a failed decode would both give no rows
        // and pass as equal.
        ASSERT_FALSE(expected.empty()) << c.what;
        EXPECT_EQ(d.rows, expected) << c.what;
    }
}

} // namespace
