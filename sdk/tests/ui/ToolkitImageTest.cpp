/*
 * Checks how the toolkit turns addresses of packed pictures into images. The fixture encodes small
 * pictures in several formats, zips them, and registers the archive as the chrome library "pics",
 * so each load goes through the URL resolver, the choice of decoder by extension, and the
 * toolkit's cache. Decoded rows are compared with known pixels or with a separate reading by
 * libpng or libjpeg. Failures are judged by a null image and by the text that a capturing logger,
 * installed for the whole process, has collected.
 */
#include "core/File.h"
#include "core/TextConv.h"
#include "resources/RawImage.h"
#include "services/Archive.h"
#include "testing/CaptureLogger.h"
#include "testing/Command.h"
#include "testing/PlatformRoot.h"
#include "sdk/tests/support/BmpFiles.h"
#include "sdk/tests/support/Rasters.h"
#include "testing/ZipBuilder.h"
#include "testing/Pictures.h"
#include "ui/components/Toolkit.h"

#include "qvplatform/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace Qvist;
using Qvist::XUL::Toolkit;
using QvTesting::Picture;
using QvTesting::PngLayout;
using QvTesting::rowsOf;

namespace {

// The pixel rows of a decoded picture.
// A picture file of 20000 × 20000 pixels: the signature and a header, nothing more.
std::string oversizedPngHeader() {
    // The chunk type comes first because the checksum below covers type and data but not the
    // length in front.
    std::string ihdr = "IHDR";
    // Width and height are written high byte first: 20000 is 0x4E20, so each side gives 00 00 4E
    // 20.
    for (uint32_t side : {20000u, 20000u})
        for (int shift = 24; shift >= 0; shift -= 8)
            ihdr += static_cast<char>((side >> shift) & 0xFF);
    // The length is passed explicitly because the literal holds zero bytes, at which a plain
    // conversion would stop.
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);
    std::string file = "\x89PNG\r\n\x1a\n";
    // The length 0x0d is 13 bytes of data: 4 for the width, 4 for the height and the 5 above,
    // without the four letters of the type.
    file += std::string("\x00\x00\x00\x0d", 4) + ihdr;
    // The checksum is correct, so it cannot be what makes the decoder refuse the file.
    const uint32_t crc = QvTesting::crc32Of(ihdr);
    for (int shift = 24; shift >= 0; shift -= 8)
        file += static_cast<char>((crc >> shift) & 0xFF);
    return file;
}

// An RGB picture of at most 64 colours, to be stored with a palette.
Picture fewColours() {
    Picture p = QvTesting::pattern(9, 4, 3);
    // Keeps the top two bits, so a sample is 0, 64, 128 or 192, and three samples give 4 × 4 × 4 =
    // 64 colours at most; 200, for example, becomes 192.
    for (uint8_t& v : p.pixels)
        v &= 0xC0;
    return p;
}

// One logged line: "<file>(<line>): <function> - An unexpected exception has been thrown [<message>] ,
// check the paths immediatelly!", after the logger's own time stamp and tag.
bool isImageFailureLine(const std::string& text) {
    // Compared byte for byte with the logged text, so the spelling has to stay as it is.
    const std::string end = "] , check the paths immediatelly!\n";
    const size_t file = text.find("Toolkit.cpp(");
    // 12 is the length of "Toolkit.cpp(". If that text is absent, the sum wraps to a small
    // position, which is harmless because the return below tests for npos first.
    const size_t digits = file + 12;
    const size_t close =
        text.find("): Toolkit::loadImage - An unexpected exception has been thrown [", digits);
    // At least one digit, and nothing but digits, must stand between the brackets. The first
    // newline has to be the last character, so two logged lines do not pass as one.
    return file != std::string::npos && close != std::string::npos && close > digits &&
           text.find_first_not_of("0123456789", digits) == close && text.size() > end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0 && text.find('\n') == text.size() - 1;
}

class ToolkitImages : public ::testing::Test {
protected:
    void SetUp() override {
        log = QvTesting::CaptureLogger::install("error");
        // Names mix upper and lower case in the extension, so matching must ignore case. The
        // entries from broken.png on are pictures that must fail: damaged, cut short, or too
        // large.
        files = {
            {"skin/X.PNG", QvTesting::encodePng(rgb)},
            {"skin/alpha.png", QvTesting::encodePng(rgba)},
            {"skin/grey.png", QvTesting::encodePng(QvTesting::pattern(5, 4, 1))},
            {"skin/interlaced.png", QvTesting::encodePng(rgba, PngLayout::Interlaced)},
            {"skin/palette.png", QvTesting::encodePng(fewColours(), PngLayout::Palette)},
            {"skin/photo.jpg", QvTesting::encodeJpeg(photo)},
            {"skin/photo.JPEG", QvTesting::encodeJpeg(QvTesting::pattern(8, 8, 1))},
            {"skin/anim.gif", "GIF89a"},
            {"skin/logo.bmp", logoBmp().bytes()},
            {"skin/sixteen.BMP", QvTesting::BmpFile{2, 1, 16, 0, {}, {1, 2, 3, 4}}.bytes()},
            {"skin/scan.tif", QvTesting::encodeTiff(scan())},
            {"skin/scan.TIFF", QvTesting::encodeTiff(scan())},
            {"skin/logo.wdp", jpegXrOf(logoBmp().bytes())},
            {"skin/broken.png", "\x89PNG\r\n\x1a\n not really"},
            {"skin/cut.png", QvTesting::encodePng(rgb).substr(0, 60)},
            {"skin/broken.jpg", "\xff\xd8\xff garbage"},
            {"skin/huge.png", oversizedPngHeader()},
            {"skin/wide.jpg", QvTesting::encodeJpeg(QvTesting::pattern(Toolkit::kMaxPictureSide + 1, 2, 1))},
        };
        QvTesting::ZipBuilder zip;
        for (const auto& [name, data] : files)
            zip.add(name, data);
        const std::wstring package = L"C:\\packages\\pics.zip";
        // The archive is opened by its Windows path, while the standard streams need the place on
        // the host that this path maps to.
        const std::string host = QvPlatform::Paths::toHost(package);
        std::filesystem::create_directories(std::filesystem::path(host).parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the archive loads it.
        std::ofstream(host, std::ios::binary) << zip.build();
        SmartPtr<Services::Library> archive(new Services::Archive(File(package)));
        archive->load();
        toolkit->getURLResolver().registerChromeLibrary(L"pics", archive);
    }
    // The logger belongs to the process, so it is taken out again or it would stay in place for
    // the next test.
    void TearDown() override { Services::Logger::setInstance(nullptr); }

    // A BMP encoded by the JPEG XR codec's own tool (24bppBGR, lossless).
    static std::string jpegXrOf(const std::string& bmp) {
        const std::string dir = QvTesting::currentRoot();
        std::ofstream(dir + "/logo.bmp", std::ios::binary) << bmp;
        QvTesting::run("JxrEncApp -i '" + dir + "/logo.bmp' -o '" + dir + "/logo.jxr' -c 0 >/dev/null 2>&1");
        std::ifstream in(dir + "/logo.jxr", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static std::wstring url(const std::string& entry) { return L"chrome://pics/content/" + widen(entry); }
    // A 4 × 3 RGB scan.
    static QvTesting::TiffLayout scan() {
        QvTesting::TiffLayout layout;
        // The pattern takes its size from the layout's own width, height and sample count, so the
        // data cannot disagree with the header fields.
        layout.pixels = QvTesting::pattern(layout.width, layout.height, layout.samples).pixels;
        return layout;
    }
    // A 2 × 2 24-bit file: its bottom row first, each row padded to 8 bytes.
    static QvTesting::BmpFile logoBmp() {
        return QvTesting::BmpFile{2, 2, 24, 0, {}, {7, 8, 9, 10, 11, 12, 0, 0, 1, 2, 3, 4, 5, 6, 0, 0}};
    }

    Picture rgb = QvTesting::pattern(7, 5, 3);
    Picture rgba = QvTesting::pattern(6, 3, 4);
    Picture photo = QvTesting::pattern(16, 9, 3);
    // Kept after zipping so that a test can hand the very same bytes to the reference decoder.
    std::map<std::string, std::string> files;
    SmartPtr<QvTesting::CaptureLogger> log;
    SmartPtr<Toolkit> toolkit = new Toolkit(nullptr, false);
};

// Each picture is loaded twice, and the second load must give the same object, which shows that it
// came from the cache.
TEST_F(ToolkitImages, PicturesDecodeOnceAndMatchTheLibrariesOwnReading) {
    struct Case {
        std::string entry;
        std::string file; // as the library reads it
        bool png;
        ColourMode mode;
    };
    // Each PNG layout libpng expands to 8-bit direct colour, and both JPEG colour spaces.
    const std::vector<Case> cases = {
        {"skin/X.PNG", files["skin/X.PNG"], true, RGB},
        {"skin/alpha.png", files["skin/alpha.png"], true, RGBA},
        {"skin/grey.png", files["skin/grey.png"], true, Gray},
        {"skin/interlaced.png", files["skin/interlaced.png"], true, RGBA},
        {"skin/palette.png", files["skin/palette.png"], true, RGB},
        {"skin/photo.jpg", files["skin/photo.jpg"], false, RGB},
        {"skin/photo.JPEG", files["skin/photo.JPEG"], false, Gray},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        SmartPtr<Image> first = toolkit->loadImage(url(c.entry));
        ASSERT_TRUE(first);
        // The expected pixels come from a direct use of the format's library on the same bytes,
        // not from the toolkit's code.
        Picture expected =
            c.png ? QvTesting::decodePngWithLibpng(c.file) : QvTesting::decodeJpegWithLibjpeg(c.file);
        EXPECT_EQ(first->getWidth(), static_cast<int32_t>(expected.width));
        EXPECT_EQ(first->getHeight(), static_cast<int32_t>(expected.height));
        EXPECT_EQ(first->getComponents(), expected.components);
        EXPECT_EQ(first->getColourMode(), c.mode);
        // A JPEG's raster has the JPEG's own name.
        EXPECT_EQ(first->getId(), narrow(url(c.entry)) + (c.png ? ".rim" : ""));
        EXPECT_EQ(rowsOf(first), expected.pixels);
        EXPECT_EQ(toolkit->loadImage(url(c.entry)).get(), first.get());
    }
    // Nothing was logged over all the cases, so no success hides a reported error.
    EXPECT_EQ(log->text(), "");
}

TEST_F(ToolkitImages, PicturesThatCannotBeHadAreNullAndTriedAgain) {
    // Unresolvable addresses and pictures that do not decode, or exceed the size limit.
    for (std::string entry : {"skin/missing.png", "skin/broken.png", "skin/cut.png", "skin/broken.jpg",
                              "skin/huge.png", "skin/wide.jpg"}) {
        SCOPED_TRACE(entry);
        // isImageFailureLine accepts exactly one line, so the previous entry's output has to go
        // first.
        log->clear();
        EXPECT_FALSE(toolkit->loadImage(url(entry)));
        EXPECT_TRUE(isImageFailureLine(log->text())) << log->text();
        EXPECT_FALSE(toolkit->loadImage(url(entry)));
        // A second line means that the second load really tried again; a remembered failure would
        // leave the count at 1.
        EXPECT_EQ(log->count("An unexpected exception"), 2u) << "nothing was remembered";
        EXPECT_FALSE(toolkit->loadDisabledImage(url(entry)));
    }
    // The line carries the reason: the resolver's message, or the decoder's.
    log->clear();
    toolkit->loadImage(url("skin/missing.png"));
    toolkit->loadImage(url("skin/broken.jpg"));
    toolkit->loadImage(url("skin/cut.png"));
    // The resolver gives this message for a missing entry too, although the library "pics" is
    // registered.
    EXPECT_NE(log->text().find("[chrome:// URL library is unknown]"), std::string::npos);
    EXPECT_NE(log->text().find("[JPEG error]"), std::string::npos);
    EXPECT_NE(log->text().find("[The picture chrome://pics/content/skin/cut.png cannot be decoded]"),
              std::string::npos);
}

TEST_F(ToolkitImages, BmpPicturesDecodeThroughTheFrameworksOwnReader) {
    SmartPtr<Image> logo = toolkit->loadImage(url("skin/logo.bmp"));
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->getColourMode(), BGR);
    // The file holds its bottom row first, 7 to 12 and then 1 to 6. The reader turns the rows over
    // and drops the two padding bytes of each, but leaves the samples in BGR order.
    EXPECT_EQ(rowsOf(logo), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(toolkit->loadImage(url("skin/logo.bmp")).get(), logo.get());
    EXPECT_EQ(toolkit->loadDisabledImage(url("skin/logo.bmp"))->getColourMode(), Gray);
    // A variant the reader does not take is a picture that cannot be had.
    EXPECT_FALSE(toolkit->loadImage(url("skin/sixteen.BMP")));
    EXPECT_TRUE(isImageFailureLine(log->text())) << log->text();
}

TEST_F(ToolkitImages, TiffPicturesDecodeByEitherExtension) {
    for (const char* entry : {"skin/scan.tif", "skin/scan.TIFF"}) {
        SCOPED_TRACE(entry);
        SmartPtr<Image> picture = toolkit->loadImage(url(entry));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->getColourMode(), RGB);
        EXPECT_EQ(rowsOf(picture), scan().pixels);
    }
    EXPECT_EQ(log->text(), "");
}

TEST_F(ToolkitImages, JpegXrPicturesDecode) {
    SmartPtr<Image> picture = toolkit->loadImage(url("skin/logo.wdp"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->getColourMode(), RGB);
    // The same logo as in the BMP test, with each triple reversed: 1, 2, 3 in BGR is 3, 2, 1 in
    // RGB. Exact values can be expected because the encoding is lossless.
    EXPECT_EQ(rowsOf(picture), (std::vector<uint8_t>{3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}));
    EXPECT_EQ(log->text(), "");
}

TEST_F(ToolkitImages, ExtensionsWithoutDecoderGiveNullQuietly) {
    // The GIF entry exists in the archive, so its extension is what gives null; the empty address
    // has no extension at all. Neither counts as an error worth a line.
    for (std::wstring path : {url("skin/anim.gif"), std::wstring()})
        EXPECT_FALSE(toolkit->loadImage(path));
    EXPECT_EQ(log->text(), "");
}

TEST_F(ToolkitImages, NoLineUnlessTheProcessLoggerTakesErrors) {
    // The load below fails just as in the other tests, so the empty log is due to the level alone.
    log->setLogLevel(0);
    EXPECT_FALSE(toolkit->loadImage(url("skin/missing.png")));
    EXPECT_EQ(log->text(), "");
}

TEST_F(ToolkitImages, DisabledPicturesAreGreyAndCachedApart) {
    struct Case {
        std::string entry;
        ColourMode mode;
    };
    for (const Case& c :
         {Case{"skin/X.PNG", Gray}, Case{"skin/alpha.png", GrayAlpha}, Case{"skin/grey.png", Gray}}) {
        SCOPED_TRACE(c.entry);
        SmartPtr<Image> normal = toolkit->loadImage(url(c.entry));
        SmartPtr<Image> grey = toolkit->loadDisabledImage(url(c.entry));
        ASSERT_TRUE(grey);
        EXPECT_EQ(grey->getColourMode(), c.mode);
        EXPECT_EQ(toolkit->loadDisabledImage(url(c.entry)).get(), grey.get());
        EXPECT_EQ(toolkit->loadImage(url(c.entry)).get(), normal.get());
        // A picture whose mode is already the grey one needs no conversion, so both loads share
        // one object; skin/grey.png is that case.
        if (c.mode == normal->getColourMode())
            EXPECT_EQ(grey.get(), normal.get()) << "already grey: the picture itself";
        else
            EXPECT_NE(grey.get(), normal.get());
    }
    // The grey level of each pixel, and its alpha.
    std::vector<uint8_t> grey = rowsOf(toolkit->loadDisabledImage(url("skin/alpha.png")));
    // Four samples per pixel become two, grey and alpha: 6 × 3 pixels give 72 bytes before and 36
    // after.
    ASSERT_EQ(grey.size(), rgba.pixels.size() / 2);
    for (size_t i = 0; i < grey.size() / 2; ++i) {
        const uint8_t* p = &rgba.pixels[i * 4];
        // The cast cuts the fraction off and does not round. Red 10, green 20, blue 34 give 11.74
        // + 2.99 + 3.876 = 18.606, stored as 18.
        EXPECT_EQ(grey[i * 2], static_cast<uint8_t>(0.587 * p[1] + 0.299 * p[0] + 0.114 * p[2]));
        EXPECT_EQ(grey[i * 2 + 1], p[3]);
    }
}

} // namespace
