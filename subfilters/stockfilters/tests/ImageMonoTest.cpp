// Image mono on its own (converted images, palettes, what is kept from page to page) and in a
// job through the library (bad images leave their brushes, the others are converted).
#include "ImageParts.h"
#include "OneSubfilter.h"
#include "colour/SubfilterImageMono.h"

#include "core/Exception.h"
#include "services/GrayFunc.h"

#include <gtest/gtest.h>

namespace {

using namespace Qvist;
using namespace StockTesting;
using StockTesting::OneSubfilter;
using Bytes = std::vector<uint8_t>;
using QvTesting::LayoutSettings;
using QvTesting::rasterOf;
using QvTesting::rowsOf;

// Image mono counting the images it converts.
class CountingImageMono : public SubfilterImageMono {
public:
    using SubfilterImageMono::SubfilterImageMono;
    // Counted per subfilter object, so it begins at 0 again whenever start() builds a new one.
    int conversions = 0;

protected:
    // The count goes up before the base class does its work, so a conversion that throws is
    // counted too. Tests compare this number to tell a fresh conversion from a grey image that was
    // kept and used again.
    SmartPtr<Image> makeGrayImage(SmartPtr<Image> image) override {
        ++conversions;
        return SubfilterImageMono::makeGrayImage(image);
    }
};

class ImageMonoTest : public ::testing::Test {
protected:
    // Replaces any subfilter from an earlier call, together with its counter and whatever it kept
    // from page to page, so one test can go through several settings. It has to come before run()
    // and conversions(), because both go through the pointer set here.
    void start(const LayoutSettings& settings) {
        one.reset(new OneSubfilter<CountingImageMono>(settings));
        one->filter->startJob();
    }
    // A page of the brushes, each filling a path of its own; the paths are named b1, b2, ...
    void run(std::initializer_list<SmartPtr<Dom::ImageBrush>> brushes) {
        // An empty list gives a page without brushes, which still goes through the subfilter as a
        // page. The retention test relies on this to let pages pass without asking for an image.
        SmartPtr<Dom::FixedPage> p = page({});
        int n = 0;
        for (const SmartPtr<Dom::ImageBrush>& b : brushes)
            p->addChild(filledBy(("b" + std::to_string(++n)).c_str(), SmartPtr<Dom::INode>(b)));
        // A failed ASSERT returns from run() only; the calling test goes on with its next
        // statement.
        ASSERT_EQ(one->run(p).size(), 1u);
    }
    int conversions() const { return one->filter->conversions; }

    std::unique_ptr<OneSubfilter<CountingImageMono>> one;
};

const LayoutSettings kBlackWhite = {{"Color", "Black-White"}};

// The grey of each pixel of a decoded RGB(A) raster with the default weights, alpha after it.
Bytes graysOf(const SmartPtr<Image>& image, bool alpha) {
    // The expected greys come from the source's own decoded pixels, not from the picture that was
    // encoded, so the losses of JPEG do not disturb an exact comparison.
    const Services::GrayFunc gray;
    SmartPtr<RawImage> raw = image->getRawImage();
    const Bytes rows = rowsOf(SmartPtr<Image>(raw));
    // The step from pixel to pixel: 3 for RGB, 4 for RGBA. Asking for alpha needs a raster of 4
    // components, since it is read from the fourth byte of each pixel.
    const size_t n = static_cast<size_t>(raw->getComponents());
    Bytes out;
    for (size_t p = 0; p + n <= rows.size(); p += n) {
        out.push_back(gray(rows[p], rows[p + 1], rows[p + 2]));
        if (alpha)
            out.push_back(rows[p + 3]);
    }
    return out;
}

Bytes paletteOf(const SmartPtr<Image>& image) {
    SmartPtr<RawImage> raw = image->getRawImage();
    Bytes bytes(raw->getPaletteDataSize());
    raw->getPaletteData()->read(reinterpret_cast<char*>(bytes.data()), bytes.size());
    return bytes;
}

// 2 x 2 indices into a palette of 8-bit RGB entries.
SmartPtr<Image> indexed(const std::string& id, const Bytes& palette) {
    // One 8-bit index for each pixel, each of the four entries used once. A palette passed here
    // therefore needs four entries of 3 bytes, 12 bytes in all.
    return rasterOf(2, 2, 1, 8, RGB, {0, 1, 2, 3}, palette, 3, id);
}
// In each entry red, green and blue are equal, so the palette can shrink to one byte an entry
// without loss: 0, 80, 160, 255.
const Bytes kGreyPalette = {0, 0, 0, 80, 80, 80, 160, 160, 160, 255, 255, 255};

TEST_F(ImageMonoTest, AColourJobTurnsOnlyAllGreyPalettesGreyAndNotUnderAGdiRop) {
    start({{"Color", "Colour"}});
    const SmartPtr<Image> photo = jpegOf("photo.jpg", QvTesting::encodeJpeg(QvTesting::pattern(8, 6, 3)));
    Bytes oneColour = kGreyPalette;
    // Byte 4 is the green of the second entry, which becomes 80, 81, 80. A difference of one level
    // in one entry is enough for the whole palette to count as coloured.
    oneColour[4] = 81;
    const SmartPtr<Image> greys = indexed("greys.rim", kGreyPalette), mixed = indexed("mixed.rim", oneColour),
                          ropGreys = indexed("rop.rim", kGreyPalette);
    SmartPtr<Dom::ImageBrush> b1 = imageBrush(photo), b2 = imageBrush(greys), b3 = imageBrush(mixed),
                              b4 = imageBrush(ropGreys);
    // Only the last path carries the ROP attribute. Its image has the same palette as "greys", so
    // the ROP alone accounts for the different outcome.
    SmartPtr<Dom::FixedPage> p = page({filledBy("photo", b1), filledBy("greys", b2), filledBy("mixed", b3),
                                       filledBy("rop", b4, {{"FillGDIRop4", "13369376"}})});
    ASSERT_EQ(one->run(p).size(), 1u);
    // The colour photo must still be the very same image object on its brush, not an equal copy.
    EXPECT_EQ(imageOf(b1), photo);
    EXPECT_EQ(imageOf(b3), mixed);
    EXPECT_EQ(imageOf(b4), ropGreys) << "under a GDI ROP";
    const SmartPtr<Image> grey = imageOf(b2);
    // A new image has to be on the brush before its properties are worth checking; the source's
    // own palette is compared again further down.
    ASSERT_NE(grey, greys);
    EXPECT_EQ(grey->getId(), "greys_mono.rim");
    EXPECT_TRUE(grey->isIndexed());
    EXPECT_EQ(grey->getColourMode(), Gray);
    EXPECT_EQ(grey->getPaletteComps(), 1);
    EXPECT_EQ(grey->getIndexedImageFormat(), Gray);
    EXPECT_EQ(paletteOf(grey), (Bytes{0, 80, 160, 255}));
    // The indices stay as they were. Only the palette they point into is rewritten, from 12 bytes
    // to 4.
    EXPECT_EQ(rowsOf(grey), (Bytes{0, 1, 2, 3}));
    EXPECT_EQ(paletteOf(greys), kGreyPalette) << "the page's own image is not changed";

    // In a black-and-white job the ROP does not matter.
    start(kBlackWhite);
    // The first job left this image alone, so it still has its RGB palette and can serve as the
    // source again under the new settings.
    SmartPtr<Dom::ImageBrush> rop = imageBrush(ropGreys);
    ASSERT_EQ(one->run(page({filledBy("rop", rop, {{"FillGDIRop4", "13369376"}})})).size(), 1u);
    EXPECT_EQ(imageOf(rop)->getId(), "rop_mono.rim");
}

TEST_F(ImageMonoTest, ABlackAndWhiteJobGivesGreyRastersWithAlphaKeptAndGreyImagesStay) {
    start(kBlackWhite);
    const SmartPtr<Image> photo = jpegOf("photo.jpg", QvTesting::encodeJpeg(QvTesting::pattern(8, 6, 3)));
    // Four components, used both as a raw raster and as a PNG, so alpha is followed from two kinds
    // of source.
    const QvTesting::Picture rgba = QvTesting::pattern(5, 4, 4);
    const SmartPtr<Image> alpha = rasterOf(5, 4, 4, 8, RGBA, rgba.pixels, {}, 0, "alpha.rim");
    const SmartPtr<Image> logo = pngOf("logo.png", QvTesting::encodePng(rgba));
    const SmartPtr<Image> grey = jpegOf("grey.jpg", QvTesting::encodeJpeg(QvTesting::pattern(8, 6, 1)));
    // One pixel, grey 7 with alpha 9. It shows that grey with alpha counts as grey already and is
    // not converted.
    const SmartPtr<Image> greyAlpha = rasterOf(1, 1, 2, 8, GrayAlpha, {7, 9}, {}, 0, "ga.rim");
    SmartPtr<Dom::ImageBrush> b1 = imageBrush(photo), b2 = imageBrush(alpha), b3 = imageBrush(logo),
                              b4 = imageBrush(grey), b5 = imageBrush(greyAlpha);
    // All five brushes share one page, so the count of conversions at the end covers the coloured
    // and the grey sources together.
    run({b1, b2, b3, b4, b5});

    struct Case {
        SmartPtr<Dom::ImageBrush> brush;
        SmartPtr<Image> source;
        const char* id;
        int components;
        ColourMode mode;
    };
    // Two components in the result mean grey followed by alpha, so the component count also tells
    // graysOf() whether to expect an alpha byte after each grey.
    for (const Case& c :
         {Case{b1, photo, "photo_mono.rim", 1, Gray}, Case{b2, alpha, "alpha_mono.rim", 2, GrayAlpha},
          Case{b3, logo, "logo_mono.rim", 2, GrayAlpha}}) {
        SCOPED_TRACE(c.id);
        const SmartPtr<Image> out = imageOf(c.brush);
        ASSERT_TRUE(out);
        EXPECT_EQ(out->getType(), "raw");
        EXPECT_EQ(out->getId(), c.id);
        EXPECT_EQ(out->getComponents(), c.components);
        EXPECT_EQ(out->getColourMode(), c.mode);
        EXPECT_EQ(out->getBPC(), 8);
        EXPECT_EQ(rowsOf(out), graysOf(c.source, c.components == 2));
    }
    EXPECT_EQ(imageOf(b4), grey);
    EXPECT_EQ(imageOf(b5), greyAlpha);
    EXPECT_EQ(conversions(), 3) << "grey images are not converted";
}

TEST_F(ImageMonoTest, AJobForcedToMonoIsABlackAndWhiteJob) {
    const SmartPtr<Image> photo = jpegOf("photo.jpg", QvTesting::encodeJpeg(QvTesting::pattern(8, 6, 3)));
    // Both rounds ask for a colour job, so whether the photo is converted depends on the forcing
    // setting alone. The photo can be shared by the rounds because conversion puts a new image on
    // the brush.
    for (const auto& [force, converted] : {std::pair{"true", true}, std::pair{"false", false}}) {
        start({{"Color", "Colour"}, {"morwick.printticket.forcemono", force}});
        SmartPtr<Dom::ImageBrush> brush = imageBrush(photo);
        run({brush});
        EXPECT_EQ(imageOf(brush) != photo, converted) << force;
    }
}

TEST_F(ImageMonoTest, AColourMaskOfAnRgbImageBecomesItsGreyLevelAsAnInteger) {
    start(kBlackWhite);
    const SmartPtr<Image> photo = jpegOf("photo.jpg", QvTesting::encodeJpeg(QvTesting::pattern(8, 6, 3)));
    const SmartPtr<Image> grey = jpegOf("grey.jpg", QvTesting::encodeJpeg(QvTesting::pattern(8, 6, 1)));
    // The same mask goes on a coloured and on a grey image, so the kind of image decides whether
    // the mask is rewritten.
    SmartPtr<Dom::ImageBrush> red = imageBrush(photo, {{"ColorMask", "#FFFF0000"}}),
                              onGrey = imageBrush(grey, {{"ColorMask", "#FFFF0000"}});
    run({red, onGrey});
    EXPECT_EQ(red->getAttr("ColorMask").getType(), Dom::ATTR_INTEGER);
    // The mask's colour is pure red, 255, 0, 0, whose grey with the default weights is 76: 0.299 x
    // 255 = 76.2. The attribute also changes its type, from a colour string to a plain integer.
    EXPECT_EQ(red->getAttr("ColorMask").toInt(), 76);
    EXPECT_EQ(onGrey->getAttr("ColorMask").toString(), "#FFFF0000") << "only on RGB images";
}

TEST_F(ImageMonoTest, AnXpsJobGetsAPngOfTheGreyRasterAtTheSourcesScale) {
    start({{"Color", "Black-White"}, {"orvelle.driver.tech", "XPS"}});
    QvTesting::JpegOptions dpi192;
    // Unit 1 in a JFIF header means dots per inch. 192 dots at 96 to the unit of the page give the
    // scale of 2 checked below.
    dpi192.densityUnit = 1;
    dpi192.xDensity = dpi192.yDensity = 192;
    const SmartPtr<Image> photo =
        jpegOf("photo.jpg", QvTesting::encodeJpeg(QvTesting::pattern(8, 6, 3), dpi192));
    ASSERT_FLOAT_EQ(photo->getScaleX(), 2.0f);
    SmartPtr<Dom::ImageBrush> brush = imageBrush(photo);
    run({brush});
    const SmartPtr<Image> png = imageOf(brush);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->getType(), "png");
    // The stored bytes are read back through a new PNG image, so the checks see what the file
    // itself holds and not what the converted object says of itself.
    SmartPtr<Image> read = pngOf("again.png", QvTesting::textOfStore(*png->getData()));
    ASSERT_TRUE(read->good());
    EXPECT_EQ(read->getColourMode(), Gray);
    // 192 dpi is 7559.06 pixels per metre, stored as 7559. Read back, that is about 1.99999
    // instead of 2, well within the tolerance, while an exact comparison would fail.
    EXPECT_NEAR(read->getScaleX(), 2.0f, 1e-4) << "pHYs holds whole pixels per metre";
    EXPECT_NEAR(read->getScaleY(), 2.0f, 1e-4);
    EXPECT_EQ(rowsOf(read), graysOf(photo, false));
}

// Pages counted from 0: with pagesBeforeDiscard 2 an image asked for at page 3 is kept up to
// page 5 and dropped as page 6 starts; a document's end drops everything.
TEST_F(ImageMonoTest, AConvertedImageServesLaterPagesUntilItIsNotAskedForOrTheDocumentEnds) {
    const SmartPtr<Image> photo = jpegOf("photo.jpg", QvTesting::encodeJpeg(QvTesting::pattern(8, 6, 3)));
    start({{"Color", "Black-White"}, {"morwick.discardcontrol.pagesbeforediscard", "2"}});
    // Two brushes over one source image, so that the second page asks for the same conversion as
    // the first.
    SmartPtr<Dom::ImageBrush> first = imageBrush(photo), second = imageBrush(photo);
    run({first});
    run({second});
    EXPECT_EQ(conversions(), 1);
    EXPECT_EQ(imageOf(first), imageOf(second)) << "the same grey image on both pages";
    // The subfilter stays the same across the document's end and its counter is not reset, so the
    // next conversion brings the count to 2.
    one->endDocument();
    run({imageBrush(photo)});
    EXPECT_EQ(conversions(), 2) << "converted again in the next document";

    struct Case {
        int askedAgainAt;
        int conversions;
    };
    // The image is first asked for at page 3. Asked for again at page 5 it is still there, so one
    // conversion is enough; at page 6 it has been dropped and is converted a second time.
    for (const Case& c : {Case{5, 1}, Case{6, 2}}) {
        SCOPED_TRACE(c.askedAgainAt);
        start({{"Color", "Black-White"}, {"morwick.discardcontrol.pagesbeforediscard", "2"}});
        for (int n = 0; n <= c.askedAgainAt; ++n) {
            // The other pages are run empty on purpose: they move the page count on without asking
            // for the image, which would lengthen its stay.
            if (n == 3 || n == c.askedAgainAt)
                run({imageBrush(photo)});
            else
                run({});
        }
        EXPECT_EQ(conversions(), c.conversions);
    }
    // Without pagesBeforeDiscard an image serves only its own page.
    start(kBlackWhite);
    // Two brushes on one page share a single conversion; the following page needs another, which
    // makes 2 and not 3.
    run({imageBrush(photo), imageBrush(photo)});
    run({imageBrush(photo)});
    EXPECT_EQ(conversions(), 2);
}

TEST_F(ImageMonoTest, PalettesTurnGreyEntryByEntryOnACopy) {
    start(kBlackWhite);
    const Services::GrayFunc gray;
    // 16 RGBA entries (64 bytes), and the same bytes read as ARGB entries.
    Bytes palette;
    // The four bytes of an entry follow different rules, so mixing up channels or taking alpha
    // from the wrong end changes the result. The largest values, at i = 15, are 240, 45 and 115,
    // and the second byte falls to 15, so nothing wraps.
    for (uint8_t i = 0; i < 16; ++i)
        palette.insert(palette.end(),
                       {uint8_t(i * 16), uint8_t(255 - i * 16), uint8_t(i * 3), uint8_t(i + 100)});
    // Parentheses make this sixteen indices of value 5; braces would make two bytes, 16 and 5.
    SmartPtr<RawImage> rgba = rasterOf(4, 4, 1, 8, RGBA, Bytes(16, 5), palette, 4, "rgba.rim");
    SmartPtr<RawImage> argb = rasterOf(4, 4, 1, 8, ARGB, Bytes(16, 5), palette, 4, "argb.rim");
    // Declares the entries as ARGB, 4 bytes each, before the page is run. The same 64 bytes then
    // have alpha in front, which is how the expected palette below reads them.
    argb->setPaletteInfo(palette.size(), 4, ARGB);
    argb->writeHeader();
    // 4-byte entries without alpha: 3 whole entries of 12 bytes and no read beyond.
    SmartPtr<RawImage> padded =
        rasterOf(2, 1, 1, 8, RGB, {0, 2}, {255, 0, 0, 9, 0, 255, 0, 9, 0, 0, 255, 9}, 4, "x.rim");
    SmartPtr<Dom::ImageBrush> b1 = imageBrush(rgba), b2 = imageBrush(argb), b3 = imageBrush(padded);
    run({b1, b2, b3});

    // Both expected palettes put grey first and alpha second, wherever alpha stood in the source.
    // The first RGBA entry, 0, 255, 0, 100, becomes 150, 100.
    Bytes fromRgba, fromArgb;
    for (size_t p = 0; p < palette.size(); p += 4) {
        fromRgba.insert(fromRgba.end(), {gray(palette[p], palette[p + 1], palette[p + 2]), palette[p + 3]});
        fromArgb.insert(fromArgb.end(), {gray(palette[p + 1], palette[p + 2], palette[p + 3]), palette[p]});
    }
    for (const auto& [brush, expected] : {std::pair{b1, fromRgba}, std::pair{b2, fromArgb}}) {
        const SmartPtr<Image> out = imageOf(brush);
        // Sixteen entries shrink from 4 bytes to 2, so 64 bytes become 32.
        EXPECT_EQ(out->getPaletteDataSize(), 32u);
        EXPECT_EQ(out->getPaletteComps(), 2);
        EXPECT_EQ(out->getIndexedImageFormat(), GrayAlpha);
        EXPECT_EQ(out->getColourMode(), GrayAlpha);
        // The pixels still have one component, the index; grey and alpha are both in the palette
        // entry.
        EXPECT_EQ(out->getComponents(), 1);
        EXPECT_EQ(paletteOf(out), expected);
        EXPECT_EQ(rowsOf(out), Bytes(16, 5));
    }
    // The fourth byte of each entry, 9, is skipped and not taken for alpha, so red, green and blue
    // give one grey byte each.
    EXPECT_EQ(paletteOf(imageOf(b3)), (Bytes{76, 150, 29}));
    EXPECT_EQ(paletteOf(rgba), palette) << "the page's own raster is not changed";
}

// One raw resource on two pages of two documents: each document converts it, and its own
// palette never changes.
TEST_F(ImageMonoTest, ARawResourceSharedByPagesKeepsItsOwnPalette) {
    start(kBlackWhite);
    const Bytes palette = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9};
    const SmartPtr<Image> shared = indexed("shared.rim", palette);
    SmartPtr<Dom::ImageBrush> first = imageBrush(shared), second = imageBrush(shared);
    run({first});
    // Ends the document so that the second brush cannot be served by the first conversion. Had
    // that one written into the shared raster, the second would start from a grey palette and the
    // checks on the source below would fail.
    one->endDocument();
    run({second});
    EXPECT_EQ(paletteOf(imageOf(first)), (Bytes{76, 150, 29, 9}));
    EXPECT_EQ(paletteOf(imageOf(second)), (Bytes{76, 150, 29, 9}));
    EXPECT_EQ(paletteOf(shared), palette);
    EXPECT_EQ(shared->getColourMode(), RGB);
}

// 16-bit samples (low byte first) are read by their high bytes, and the grey raster says 8 bits.
TEST_F(ImageMonoTest, ASixteenBitRasterGivesAnEightBitGreyRaster) {
    start(kBlackWhite);
    // By high bytes the pixels are 255, 0, 0 and 0, 255, 0, which give 76 and 150. The low bytes,
    // 1 to 6, are there to spoil the result if they are read instead.
    const SmartPtr<Image> wide =
        rasterOf(2, 1, 3, 16, RGB, {1, 255, 2, 0, 3, 0, 4, 0, 5, 255, 6, 0}, {}, 0, "wide.rim");
    SmartPtr<Dom::ImageBrush> brush = imageBrush(wide);
    run({brush});
    const SmartPtr<Image> out = imageOf(brush);
    EXPECT_EQ(out->getBPC(), 8);
    // Two pixels of one byte each; a stride still reckoned for 16-bit samples would be 4.
    EXPECT_EQ(out->getStride(), 2u);
    EXPECT_EQ(rowsOf(out), (Bytes{76, 150}));
}

// Through the library: a broken JPEG and a PNG cut short leave their brushes, the other images
// of the page are converted (a 16-bit PNG among them), and the job ends with its pages.
TEST(ImageMonoJobTest, BadImagesLeaveTheirBrushesAndTheOthersOfThePageAreConverted) {
    const SmartPtr<Image> broken = jpegOf("broken.jpg", brokenJpeg());
    // Makes sure the sample really fails to decode; otherwise the job below would prove nothing
    // about bad images.
    EXPECT_THROW(broken->getRawImage(), Exception);
    const std::string png = QvTesting::encodePng(QvTesting::pattern(16, 16, 3));
    // The closing IEND chunk takes 12 bytes, so dropping 40 also cuts into what comes before it.
    const SmartPtr<Image> cut = pngOf("cut.png", png.substr(0, png.size() - 40));
    QvTesting::PngOptions sixteen;
    sixteen.bitDepth = 16;
    const SmartPtr<Image> wide =
        pngOf("wide.png", QvTesting::encodePng(QvTesting::pattern(4, 4, 3), sixteen));
    const SmartPtr<Image> photo = jpegOf("photo.jpg", QvTesting::encodeJpeg(QvTesting::pattern(8, 6, 3)));
    // Builds new brushes around the same images at each call. Converting changes the image on a
    // brush, so the untouched page for comparison needs brushes of its own.
    const auto pageIn = [&] {
        return page({filledBy("broken", imageBrush(broken)), filledBy("cut", imageBrush(cut)),
                     filledBy("wide", imageBrush(wide)), filledBy("photo", imageBrush(photo))});
    };
    QvTesting::LayoutJob job;
    job.pages = 2;
    job.settings = {{"Color", "Black-White"}};
    job.writer = QvTesting::LayoutWriter::Pages;
    job.page = [&](int) { return pageIn(); };
    const QvTesting::LayoutJobOutput out = QvTesting::runLayoutJob(job);
    EXPECT_EQ(out.events, (std::vector<std::string>{"P0", "P0", "end"}))
        << "both pages and the document's end";
    ASSERT_EQ(out.pages.size(), 2u);
    // Each path's line with its brush's image: the same for the bad ones, grey for the others.
    const std::string in = text(pageIn());
    // Finds the path by its name, then the first brush after it, and returns the text from there
    // to the line's end. If the path or brush is missing, substr throws and the test fails instead
    // of comparing empty strings.
    const auto brushLine = [](const std::string& text, const char* name) {
        const size_t at = text.find(std::string("Name=\"[STRING]") + name);
        const size_t brush = text.find("ImageBrush", at);
        return text.substr(brush, text.find('\n', brush) - brush);
    };
    // Image names are looked for in the page text as upper-case hex, two digits for each byte, so
    // "w" is sought as 77. Going through unsigned char keeps bytes above 127 from being widened to
    // negative numbers.
    const auto hexOf = [](const std::string& bytes) {
        std::string hex;
        for (unsigned char ch : bytes) {
            char two[3];
            std::snprintf(two, sizeof two, "%02X", ch);
            hex += two;
        }
        return hex;
    };
    for (const QvTesting::WrittenPage& written : out.pages) {
        const std::string& page = written.text;
        // Compares the whole line of the brush, so a bad image must leave its attributes alone as
        // well as its image.
        EXPECT_EQ(brushLine(page, "broken"), brushLine(in, "broken"));
        EXPECT_EQ(brushLine(page, "cut"), brushLine(in, "cut"));
        EXPECT_NE(brushLine(page, "wide").find(hexOf("wide_mono.rim")), std::string::npos);
        EXPECT_NE(brushLine(page, "photo").find(hexOf("photo_mono.rim")), std::string::npos);
    }
}

} // namespace
