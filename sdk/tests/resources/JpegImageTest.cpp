// JPEG files written by the JPEG library itself, with JFIF densities and Exif segments, opened
// and decoded by JpegImage; raw images encoded by JpegImage::compress read back by djpeg.
#include "core/Exceptions.h"
#include "core/File.h"
#include "resources/JpegImage.h"
#include "resources/RawImage.h"
#include "sdk/tests/support/Rasters.h"
#include "sdk/tests/support/StoreText.h"
#include "testing/CaptureLogger.h"
#include "testing/Command.h"
#include "testing/Pictures.h"
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio> // jpeglib.h needs FILE
#include <fstream>
#include <jpeglib.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace Qvist;
using Bytes = std::vector<uint8_t>;
using QvTesting::JpegOptions;
using QvTesting::Picture;
using QvTesting::rowsOf;
using QvTesting::storeWithText;

namespace {

// A TIFF structure as an Exif segment carries it, in either byte order: one directory of
// entries, its rationals behind it.
class Exif {
public:
    explicit Exif(bool bigEndian) : bigEndian_(bigEndian) {}

    // Type 5 is a TIFF rational, two 32-bit words. Like the other builder calls it returns the
    // object, so entries can be chained; they are written in the order of the calls.
    Exif& rational(uint16_t tag, uint32_t numerator, uint32_t denominator) {
        entries_.push_back({tag, 5, numerator, denominator});
        return *this;
    }
    Exif& shortValue(uint16_t tag, uint16_t value) {
        // Type 3 is a 16-bit value that fits into the entry itself, so the second word stays
        // unused.
        entries_.push_back({tag, 3, value, 0});
        return *this;
    }
    // The directory names itself as the next one.
    Exif& loopBack() {
        loop_ = true;
        return *this;
    }

    // From the byte-order mark on.
    std::string tiff() const {
        std::string out = bigEndian_ ? "MM" : "II";
        u16(out, 42);
        // Offset of the directory, right behind the 8-byte header. Offsets count from the
        // byte-order mark, not from the start of the segment.
        u32(out, 8);
        // The first byte behind the directory: header 8, entry count 2, 12 for each entry,
        // next-directory offset 4. Three entries give 8 + 2 + 36 + 4 = 50, so the rationals start
        // at 50 and 58.
        const uint32_t rationals = static_cast<uint32_t>(8 + 2 + 12 * entries_.size() + 4);
        u16(out, static_cast<uint16_t>(entries_.size()));
        uint32_t next = rationals;
        for (const Entry& e : entries_) {
            u16(out, e.tag);
            u16(out, e.type);
            u32(out, 1);
            if (e.type == 5) {
                // A rational does not fit into the entry's four-byte value field, so the field
                // holds its offset, and next moves on by the 8 bytes it will take.
                u32(out, next);
                next += 8;
            } else {
                // A short fills the first two bytes of the value field in either byte order.
                // Writing it through u32 would put it into the last two in a big-endian file.
                u16(out, static_cast<uint16_t>(e.a));
                u16(out, 0);
            }
        }
        // Zero ends the chain of directories; 8 leads back to this one, so a reader that follows
        // it blindly never finishes.
        u32(out, loop_ ? 8 : 0);
        // Goes through the entries in the same order as the first pass, which is what makes the
        // offsets handed out there correct.
        for (const Entry& e : entries_)
            if (e.type == 5) {
                u32(out, e.a);
                u32(out, e.b);
            }
        return out;
    }
    // The length 6 is given because the literal contains zero bytes, at which a plain conversion
    // to a string would stop.
    std::string segment() const { return std::string("Exif\0\0", 6) + tiff(); }

private:
    struct Entry {
        uint16_t tag, type;
        uint32_t a, b;
    };
    void u16(std::string& out, uint16_t v) const {
        const char hi = static_cast<char>(v >> 8), lo = static_cast<char>(v);
        out += bigEndian_ ? std::string{hi, lo} : std::string{lo, hi};
    }
    // Written as two 16-bit halves, the high one first only in big-endian order. 0x00010002
    // becomes 00 01 00 02 or 02 00 01 00.
    void u32(std::string& out, uint32_t v) const {
        u16(out, static_cast<uint16_t>(bigEndian_ ? v >> 16 : v));
        u16(out, static_cast<uint16_t>(bigEndian_ ? v : v >> 16));
    }

    bool bigEndian_;
    bool loop_ = false;
    std::vector<Entry> entries_;
};

// A picture with smooth gradients, which JPEG keeps well.
Picture smooth(uint32_t width, uint32_t height) {
    Picture p{width, height, 3, {}};
    // No channel overflows a byte: the first two stay below 255 and the third below 127 + 60 =
    // 187. A wrap would put a hard edge into the gradient.
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            p.pixels.insert(p.pixels.end(), {uint8_t(x * 255 / width), uint8_t(y * 255 / height),
                                             uint8_t((x + y) * 127 / (width + height) + 60)});
    return p;
}

// Peak signal-to-noise ratio in decibels, higher being closer. 40 corresponds to a mean squared
// error of about 6.5 per byte, 30 to about 65.
double psnr(const Bytes& a, const Bytes& b) {
    // Rows of different sizes, or none at all, score 0, so a failed decoding misses every
    // threshold.
    if (a.size() != b.size() || a.empty())
        return 0;
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += (double(a[i]) - b[i]) * (double(a[i]) - b[i]);
    // Equal rows would divide by zero, so they get a fixed high score.
    return sum == 0 ? 99 : 10 * std::log10(255.0 * 255.0 * a.size() / sum);
}

// The pixels djpeg decodes from a file.
Bytes djpeg(const std::string& file) {
    const std::string path = QvTesting::currentRoot() + "/encoded.jpg";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before djpeg opens it.
    std::ofstream(path, std::ios::binary) << file;
    const std::string ppm = QvTesting::capture("djpeg -pnm '" + path + "'");
    std::istringstream in(ppm);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    in >> magic >> width >> height >> maximum;
    // Takes the single whitespace byte that ends the header. Skipping whitespace in general could
    // swallow leading pixels whose value happens to be that of a space or newline.
    in.get();
    const size_t channels = magic == "P6" ? 3 : 1;
    // If djpeg printed nothing, width and height are still 0 and the result is empty, which the
    // callers' comparisons reject.
    Bytes pixels(size_t(width) * size_t(height) * channels);
    in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    return pixels;
}

// The constructor already reads the header, so a bad file throws from here and not at the first
// decoding.
SmartPtr<JpegImage> decoder(const std::string& file, const std::string& name = "photo.jpg") {
    return new JpegImage(name, storeWithText(file));
}

// The unit is that of JFIF: 0 for none, 1 for dots per inch, 2 for dots per centimetre. app1 takes
// a whole Exif segment, or nothing.
std::string jpeg(const Picture& p, int unit, uint16_t x, uint16_t y, const std::string& app1 = "") {
    JpegOptions o;
    o.densityUnit = unit;
    o.xDensity = x;
    o.yDensity = y;
    o.app1 = app1;
    return QvTesting::encodeJpeg(p, o);
}

const Picture kColour = QvTesting::pattern(16, 8, 3);

} // namespace

TEST(JpegImage, FilesOpenWithTheirResolutionAndDecodeToTheAskedLayout) {
    JpegOptions cmyk;
    cmyk.cmyk = true;
    const std::string cmykFile = QvTesting::encodeJpeg(QvTesting::pattern(8, 8, 4), cmyk);
    const std::string whole = jpeg(kColour, 1, 72, 72);
    const std::string big = jpeg(QvTesting::pattern(64, 64, 3), 1, 72, 72);
    // 118 dots per centimetre are 299.72 per inch, a scale of about 3.122, close to but not equal
    // to the 3.125 of 300 dots per inch.
    const double cm118 = 118 * 2.54 / 96;
    struct Case {
        const char* what;
        std::string file;
        // The scale is the density in dots per inch divided by 96: 300 gives 3.125 and 72 gives
        // 0.75. Exif replaces JFIF only as a whole: with a zero denominator for one axis, the
        // other axis keeps its JFIF value too, although its own rational is valid.
        float scaleX, scaleY;
        // Without a request the file's own layout is decoded. The defaults below describe a colour
        // file, so only the cases that differ spell them out.
        std::optional<ColourMode> request = std::nullopt;
        bool good = true;
        ColourMode decoded = RGB;
        int components = 3;
    } cases[] = {
        {"JFIF dots per inch", jpeg(kColour, 1, 300, 300), 3.125f, 3.125f},
        {"JFIF dots per centimetre", jpeg(kColour, 2, 118, 118), float(cm118), float(cm118)},
        {"JFIF without a unit", jpeg(kColour, 0, 300, 300), 1.0f, 1.0f},
        {"Exif over JFIF",
         jpeg(kColour, 1, 96, 96,
              Exif(false).rational(282, 72, 1).rational(283, 72, 1).shortValue(296, 2).segment()),
         0.75f, 0.75f},
        {"big-endian Exif in centimetres",
         jpeg(kColour, 1, 300, 300,
              Exif(true).shortValue(296, 3).rational(282, 118, 1).rational(283, 236, 2).segment()),
         float(cm118), float(cm118)},
        {"Exif without a unit leaves JFIF",
         jpeg(kColour, 1, 300, 150, Exif(false).rational(282, 72, 1).rational(283, 72, 1).segment()), 3.125f,
         1.5625f},
        {"Exif density clamped to 16 bits",
         jpeg(kColour, 1, 96, 96,
              Exif(false).rational(282, 100000, 1).rational(283, 96, 1).shortValue(296, 2).segment()),
         65535.0f / 96, 1.0f},
        {"Exif zero denominator ignored",
         jpeg(kColour, 1, 300, 300,
              Exif(false).rational(282, 72, 0).rational(283, 72, 1).shortValue(296, 2).segment()),
         3.125f, 3.125f},
        {"Exif directory chain that loops",
         jpeg(kColour, 1, 300, 300, Exif(false).rational(282, 72, 1).loopBack().segment()), 3.125f, 3.125f},
        {"no JFIF, no Exif: scale 1", QvTesting::encodeJpeg(QvTesting::pattern(8, 8, 4), cmyk), 1.0f, 1.0f,
         std::nullopt, true, CMYK, 4},
        {"colour file asked for grey", whole, 0.75f, 0.75f, Gray, true, Gray, 1},
        {"grey file", QvTesting::encodeJpeg(QvTesting::pattern(8, 8, 1)), 1.0f, 1.0f, std::nullopt, true,
         Gray, 1},
        {"grey file asked for RGB", QvTesting::encodeJpeg(QvTesting::pattern(8, 8, 1)), 1.0f, 1.0f, RGB, true,
         RGB, 3},
        {"CMYK file asked for grey", cmykFile, 1.0f, 1.0f, Gray, false},
        {"truncated file", big.substr(0, big.size() / 2), 0.75f, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmartPtr<JpegImage> image = decoder(c.file);
        // Every file opens well, even the cut one and the CMYK one; what can fail is the request
        // made afterwards.
        ASSERT_TRUE(image->good());
        EXPECT_FLOAT_EQ(image->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(image->getScaleY(), c.scaleY);
        EXPECT_EQ(image->getBPC(), 8);
        if (c.request)
            image->setDecompressColourMode(*c.request);
        // Asking for a layout that the file cannot be converted to, such as grey from CMYK, turns
        // a good image into a bad one.
        EXPECT_EQ(image->good(), c.good);
        SmartPtr<Image> raw = image->getRawImage();
        // A refused request yields no raw image, and the checks below dereference raw, so the case
        // ends here.
        if (!c.good) {
            EXPECT_FALSE(raw);
            continue;
        }
        ASSERT_TRUE(raw);
        EXPECT_EQ(raw->getId(), "photo.jpg");
        EXPECT_EQ(raw->getType(), "raw");
        EXPECT_EQ(raw->getColourMode(), c.decoded);
        EXPECT_EQ(raw->getComponents(), c.components);
        EXPECT_EQ(raw->getHeight(), image->getHeight()) << "every row, even of a cut file";
        // The buffer has its full size for the truncated file as well, so code that walks the rows
        // by stride and height stays within it.
        EXPECT_EQ(rowsOf(raw).size(), raw->getStride() * size_t(raw->getHeight()));
        EXPECT_FLOAT_EQ(raw->getScaleX(), c.scaleX);
        EXPECT_EQ(image->getRawImage().get(), raw.get()) << "decoded once";
    }
}

TEST(JpegImage, RowsAreTheLibrarysOwnDecoding) {
    // One colour and one grey picture; the 9 × 5 one does not fill whole 8 × 8 blocks, so the
    // padding must be cut off each row.
    for (const Picture& p : {kColour, QvTesting::pattern(9, 5, 1)}) {
        const std::string file = QvTesting::encodeJpeg(p);
        const Picture expected = QvTesting::decodeJpegWithLibjpeg(file);
        SmartPtr<JpegImage> image = decoder(file);
        // Whoever else reads the store between the header and the rows does not move the decoder.
        image->getData()->seekStart(5);
        EXPECT_EQ(rowsOf(image->getRawImage()), expected.pixels);
    }
}

TEST(JpegImage, ExtractResolutionReadsOnlyWithinItsData) {
    // -1 is no possible density, so it shows afterwards which of the outputs were written.
    float x = -1, y = -1;
    unsigned short unit = 0;
    // 66 bytes: the directory ends at 50, then come 300 / 2 at 50 and 50 / 1 at 58. The unit comes
    // back as stored, without any conversion of the densities.
    const std::string tiff = Exif(true).rational(282, 300, 2).rational(283, 50, 1).shortValue(296, 1).tiff();
    const auto* bytes = reinterpret_cast<const unsigned char*>(tiff.data());
    ASSERT_TRUE(JpegImage::extractResolution(bytes, tiff.size(), &x, &y, &unit));
    EXPECT_FLOAT_EQ(x, 150.0f);
    EXPECT_FLOAT_EQ(y, 50.0f);
    EXPECT_EQ(unit, 1);
    // Cut before the last rational: its words read as 1, which is 1 / 1.
    ASSERT_TRUE(JpegImage::extractResolution(bytes, tiff.size() - 8, &x, &y, &unit));
    EXPECT_FLOAT_EQ(y, 1.0f);
    // Cut inside the directory: false, and what was stored stays.
    x = y = -1;
    // The entries occupy bytes 10 to 21, 22 to 33 and 34 to 45, so 30 cuts the second one. A
    // caller that gets false must not assume that its variables are unchanged.
    EXPECT_FALSE(JpegImage::extractResolution(bytes, 30, &x, &y, &unit));
    EXPECT_FLOAT_EQ(x, 1.0f) << "the first entry was read, its rational beyond the cut";
    EXPECT_FLOAT_EQ(y, -1.0f);
    std::string notTiff = tiff;
    // Byte 3 is the low byte of the big-endian 42 that marks a TIFF structure.
    notTiff[3] = 43;
    EXPECT_FALSE(JpegImage::extractResolution(reinterpret_cast<const unsigned char*>(notTiff.data()),
                                              notTiff.size(), &x, &y, &unit));
    // Four bytes hold the mark and the 42 but not the offset of the directory.
    EXPECT_FALSE(JpegImage::extractResolution(bytes, 4, &x, &y, &unit));
}

TEST(JpegImage, ABadHeaderThrowsAndLogsTheLibrarysMessageOnce) {
    // The logger is shared by the whole process, so it is taken out again below for the sake of
    // the tests that follow.
    SmartPtr<QvTesting::CaptureLogger> log = QvTesting::CaptureLogger::install("warning");
    for (const std::string& file :
         {std::string(), std::string("\xff\xd8\xff garbage"), std::string("GIF89a")}) {
        // Cleared for each file, so the counts below belong to that file alone.
        log->clear();
        try {
            decoder(file);
            ADD_FAILURE() << "no exception";
        } catch (const JpegException& e) {
            EXPECT_EQ(e.name(), "JpegException");
            EXPECT_EQ(e.msg(), "JPEG error");
        }
        // Together the two counts say that the only line logged is the decoder's own. The
        // exception carries a general message, and the detail is in the log.
        EXPECT_EQ(log->lines().size(), 1u);
        EXPECT_EQ(log->count("JpegImage: "), 1u);
    }
    Services::Logger::setInstance(nullptr);
    // A picture beyond the pixel limit is refused without an exception.
    const uint64_t limit = Image::getPixelLimit();
    Image::setPixelLimit(10);
    SmartPtr<JpegImage> big = decoder(QvTesting::encodeJpeg(kColour));
    Image::setPixelLimit(limit);
    EXPECT_FALSE(big->good());
    EXPECT_FALSE(big->getRawImage());
}

TEST(JpegImage, CompressEncodesWhatDjpegDecodesCloseToTheSource) {
    const Picture picture = smooth(64, 48);
    SmartPtr<RawImage> rgb = QvTesting::rasterOf(64, 48, 3, 8, RGB, picture.pixels, {}, 0, "page.rim");
    Bytes bgrRows;
    // Swaps the first and third byte of each pixel, so bgr shows the same picture as rgb in the
    // other order.
    for (size_t at = 0; at < picture.pixels.size(); at += 3)
        bgrRows.insert(bgrRows.end(), {picture.pixels[at + 2], picture.pixels[at + 1], picture.pixels[at]});
    SmartPtr<RawImage> bgr = QvTesting::rasterOf(64, 48, 3, 8, BGR, bgrRows, {}, 0, "scan");
    struct Case {
        SmartPtr<RawImage> source;
        // An extension is replaced, as page.rim becomes page.jpg; a name without one gets .jpg
        // added.
        const char* name;
    } cases[] = {{rgb, "page.jpg"}, {bgr, "scan.jpg"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmartPtr<Image> encoded = JpegImage::compress(c.source, 90);
        ASSERT_TRUE(encoded);
        EXPECT_EQ(encoded->getId(), c.name);
        EXPECT_EQ(encoded->getType(), "jpg");
        EXPECT_FALSE(encoded->getRawImage()) << "an encoder holds only its file";
        // The store is back at its start, so a reader can take the file without seeking first.
        EXPECT_EQ(encoded->getData()->tell(), 0u);
        const Bytes decoded = djpeg(QvTesting::textOfStore(*encoded->getData()));
        // Both sources are compared with the RGB pixels, so a BGR source encoded without swapping
        // its channels would fall far below 40.
        EXPECT_GE(psnr(decoded, picture.pixels), 40.0) << "the colours stay where they were";
    }
    // Grey is kept as it is; the library's default quality serves -1.
    SmartPtr<RawImage> grey = QvTesting::rasterOf(8, 8, 1, 8, Gray, Bytes(64, 90), {}, 0, "g");
    SmartPtr<Image> encodedGrey = JpegImage::compress(grey, -1);
    ASSERT_TRUE(encodedGrey);
    EXPECT_EQ(djpeg(QvTesting::textOfStore(*encodedGrey->getData())), Bytes(64, 90));
    // Sources of another depth or with alpha are not encoded.
    EXPECT_FALSE(JpegImage::compress(QvTesting::rasterOf(16, 1, 1, 1, Gray, {0xF0, 0x0F}), 90));
    EXPECT_FALSE(JpegImage::compress(QvTesting::rasterOf(1, 1, 4, 8, RGBA, {1, 2, 3, 4}), 90));
    // A missing source gives a null result, like the sources that cannot be encoded.
    EXPECT_FALSE(JpegImage::compress(nullptr, 90));
}

TEST(JpegImage, SetupCompressInfoPreparesTheCallersRecord) {
    SmartPtr<BackingStore> out(new BackingStore(0, nullptr));
    // The caller owns the record and the error manager, and both must live until the record is
    // destroyed.
    jpeg_compress_struct record;
    jpeg_error_mgr errors;
    // Without a store to write to, the setup reports false, and compression must not be started on
    // that record.
    EXPECT_FALSE(
        JpegImage::setupCompressInfo(8, 8, 3, 150, 300, 1, 1, 2, 1, 0, nullptr, &record, &errors, 90));
    ASSERT_TRUE(JpegImage::setupCompressInfo(8, 8, 3, 150, 300, 1, 1, 2, 1, 0, out, &record, &errors, 90));
    // After a successful setup the caller drives the library itself: start, write all rows,
    // finish, destroy.
    jpeg_start_compress(&record, TRUE);
    const Picture picture = smooth(8, 8);
    while (record.next_scanline < record.image_height) {
        // A row is 8 × 3 = 24 bytes. The library's row type is not const although it only reads
        // here, hence the cast. jpeg_write_scanlines advances next_scanline, which is what ends
        // the loop.
        JSAMPROW row = const_cast<JSAMPROW>(picture.pixels.data() + record.next_scanline * 24);
        jpeg_write_scanlines(&record, &row, 1);
    }
    // Writes out what is still buffered and the end marker, so the store is complete only after
    // this call.
    jpeg_finish_compress(&record);
    jpeg_destroy_compress(&record);
    const std::string file = QvTesting::textOfStore(*out);
    SmartPtr<JpegImage> back = decoder(file);
    EXPECT_FLOAT_EQ(back->getScaleX(), 3.125f) << "the fifth argument is the horizontal density";
    // The fourth argument, 150, is the vertical density: 150 / 96 = 1.5625.
    EXPECT_FLOAT_EQ(back->getScaleY(), 1.5625f);
    // The identifier starts at byte 6, behind the start marker, the segment marker and the segment
    // length, two bytes each. The length 7 keeps the zero byte inside the expected string.
    EXPECT_EQ(file.substr(6, 7), std::string("JFIF\0\x01\x02", 7)) << "version 1.2";
    EXPECT_GE(psnr(rowsOf(back->getRawImage()), picture.pixels), 30.0);
}
