// The watermark Path as the assistant's outline dressed for the output language: plain fills
// carrying the transparency as alpha, screens where the language has none, hollow text
// stroked, and a bare Path when there is no outline.
#include "OneSubfilter.h"
#include "WatermarkAssistant.h"
#include "watermark/SubfilterWatermark.h"

#include "dom/ImageBrush.h"
#include "dom/PathElement.h"
#include "dom/SolidColourBrush.h"
#include "resources/RawImage.h"
#include "testing/CaptureLogger.h"
#include "testing/LayoutJob.h"
#include "testing/PdfProbes.h"

#include <functional>

namespace {

using namespace Qvist;
using namespace StockTesting;
using QvTesting::LayoutSettings;

using Watermark = OneSubfilter<SubfilterWatermark>;

// A wrong page count is only recorded here; with no page at all, at(0) then throws and fails the
// test. A last child that is not a Path comes back as null, which callers must check.
SmartPtr<Dom::PathElement> stampOf(const Caches& out) {
    EXPECT_EQ(out.size(), 1u);
    SmartPtr<Dom::FixedPage> page = pageOf(out.at(0));
    SmartPtr<Dom::INode> last = page->getChild(page->getNumChildren() - 1);
    return SmartPtr<Dom::PathElement>(dynamic_cast<Dom::PathElement*>(last.get()));
}

std::string rgba(const Colour& c) {
    return std::to_string(c.red()) + "," + std::to_string(c.green()) + "," + std::to_string(c.blue()) + "," +
           std::to_string(c.alpha());
}

std::string solidFill(Dom::PathElement& path) {
    auto* solid = dynamic_cast<Dom::SolidColourBrush*>(path.getFill().get());
    return solid ? rgba(solid->getColour()) : "no solid fill";
}

// Null for a fill that is not an image as well as for an image that is not a RawImage; the checks
// assert on it before reading the screen.
SmartPtr<RawImage> screenOf(Dom::PathElement& path) {
    auto* brush = dynamic_cast<Dom::ImageBrush*>(path.getFill().get());
    if (!brush)
        return nullptr;
    return SmartPtr<RawImage>(dynamic_cast<RawImage*>(brush->getImageResource().get()));
}

// Six bytes are two colours of three, written like 255,127,127 / 128,0,0; the slash follows the
// third byte and nothing follows the last. A store with fewer bytes gives "no palette".
std::string paletteOf(RawImage& image) {
    SmartPtr<BackingStore> store = image.getPaletteData();
    unsigned char p[6] = {};
    if (!store || store->read(reinterpret_cast<char*>(p), 6) != 6)
        return "no palette";
    std::string out;
    for (int i = 0; i < 6; ++i)
        out += std::to_string(p[i]) + (i == 2 ? " / " : i == 5 ? "" : ",");
    return out;
}

TEST(WatermarkPathTest, TheOutlineIsDressedForTheOutputLanguage) {
    WatermarkAssistant assistant;
    const LayoutSettings red = {{"Color", "Color"}, {"WatermarkTextColour", "#FF0000"}};
    auto with = [](LayoutSettings a, const LayoutSettings& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Settings in job reach the pipeline when it is made, those in page travel with the page; the
    // fully transparent cases use the page to show that its value counts too. An ASSERT inside
    // check leaves only that check, so the later cases still run.
    struct Case {
        const char* name;
        LayoutSettings job, page;
        std::function<void(Dom::PathElement&)> check;
    };
    const Case cases[] = {
        {"opaque on any output: alpha 255",
         {{"morwick.output.jobtype", "PCLXL"}},
         {},
         [](Dom::PathElement& p) { EXPECT_EQ(solidFill(p), "128,128,128,255"); }},
        {"half transparent for XPS: alpha 128",
         {{"morwick.output.jobtype", "XPS"}, {"WatermarkTextTransparency", "50"}},
         {},
         [](Dom::PathElement& p) { EXPECT_EQ(solidFill(p), "128,128,128,128"); }},
        {"half transparent red for PS: a lightened and a key entry",
         with(red, {{"morwick.output.jobtype", "PS"}, {"WatermarkTextTransparency", "50"}}),
         {},
         [](Dom::PathElement& p) {
             SmartPtr<RawImage> screen = screenOf(p);
             ASSERT_TRUE(screen);
             // The first entry is halfway to white, rounded down: red stays 255 and the zeros
             // become 0 + 255 / 2 = 127. The second is the key colour.
             EXPECT_EQ(paletteOf(*screen), "255,127,127 / 128,0,0");
             EXPECT_EQ(screen->getId(), "wm_opcmask.rim");
             EXPECT_EQ(screen->getWidth(), 8);
             EXPECT_EQ(screen->getComponents(), 1);
             auto* brush = dynamic_cast<Dom::ImageBrush*>(p.getFill().get());
             // Eight cells over 32 units, so a cell is four units wide here; the PCL XL screen
             // uses one.
             EXPECT_EQ(brush->getViewPort().width, 32);
             // The mask names palette index 1, the key entry, so the cells holding 1 are the ones
             // left out.
             EXPECT_EQ(brush->getColorMask().colour(), 1u);
             char first[8] = {};
             screen->getImageData()->read(first, 8);
             // The length 8 is needed, as a string built from the literal alone would stop at its
             // first zero byte and be empty. The row alternates two cells of the lightened colour
             // with two of the key.
             EXPECT_EQ(std::string(first, 8), std::string("\0\0\1\1\0\0\1\1", 8));
         }},
        {"the key colour itself is lightened from red 129",
         {{"Color", "Color"},
          {"WatermarkTextColour", "#800000"},
          {"morwick.output.jobtype", "PS"},
          {"WatermarkTextTransparency", "50"}},
         {},
         [](Dom::PathElement& p) {
             SmartPtr<RawImage> screen = screenOf(p);
             ASSERT_TRUE(screen);
             // Red 128 is the key's own red, so the lightening starts from 129: 129 + 126 / 2 =
             // 192, where 128 would give 128 + 127 / 2 = 191.
             EXPECT_EQ(paletteOf(*screen), "192,127,127 / 128,0,0");
         }},
        {"fully transparent on a page, PS: a white entry",
         {{"morwick.output.jobtype", "PS"}},
         {{"WatermarkTextTransparency", "100"}},
         [](Dom::PathElement& p) {
             SmartPtr<RawImage> screen = screenOf(p);
             ASSERT_TRUE(screen);
             EXPECT_EQ(paletteOf(*screen), "255,255,255 / 128,0,0");
         }},
        {"fully transparent on a page, PCL XL: alpha 0",
         {{"morwick.output.jobtype", "PCLXL"}},
         {{"WatermarkTextTransparency", "100"}},
         [](Dom::PathElement& p) { EXPECT_EQ(solidFill(p), "128,128,128,0"); }},
        {"PCL XL in colour: the lightened colour on white, four bytes a cell",
         with(red, {{"morwick.output.jobtype", "PCLXL"}, {"WatermarkTextTransparency", "50"}}),
         {},
         [](Dom::PathElement& p) {
             SmartPtr<RawImage> screen = screenOf(p);
             ASSERT_TRUE(screen);
             EXPECT_EQ(screen->getComponents(), 4);
             // Eight cells of four bytes make the 32 of a row; the colours stand in the cells
             // themselves and not in a palette.
             EXPECT_EQ(screen->getStride(), 32u);
             EXPECT_EQ(screen->getColourMode(), RGBA);
             unsigned char row[32] = {};
             ASSERT_EQ(screen->getImageData()->read(reinterpret_cast<char*>(row), 32), 32u);
             EXPECT_EQ(rgba(Colour(row[0], row[1], row[2], row[3])), "255,127,127,255");   // colour
             EXPECT_EQ(rgba(Colour(row[8], row[9], row[10], row[11])), "255,255,255,255"); // white
             auto* brush = dynamic_cast<Dom::ImageBrush*>(p.getFill().get());
             EXPECT_EQ(brush->getNoLossyCompress(), 1);
             EXPECT_EQ(brush->getViewPort().width, 8);
         }},
        {"PCL XL in black and white: grey with a raster operation",
         {{"morwick.output.jobtype", "PCLXL"}, {"Color", "Black-White"}, {"WatermarkTextTransparency", "50"}},
         {},
         [](Dom::PathElement& p) {
             // Alpha stays 255 although the transparency is 50: the grey level and the operation
             // below carry it instead.
             EXPECT_EQ(solidFill(p), "127,127,127,255");
             EXPECT_EQ(p.getFillGDIRop4(), 0xA0A0);
         }},
        {"hollow text: an opaque round stroke",
         with(red, {{"WatermarkTextOutline", "true"},
                    {"WatermarkTextTransparency", "50"},
                    {"morwick.output.jobtype", "PS"}}),
         {},
         [](Dom::PathElement& p) {
             EXPECT_FALSE(p.getFill());
             auto* stroke = dynamic_cast<Dom::SolidColourBrush*>(p.getStroke().get());
             ASSERT_TRUE(stroke);
             // The transparency of 50 is set in this case too, yet the stroke must keep alpha 255
             // and the unlightened red.
             EXPECT_EQ(rgba(stroke->getColour()), "255,0,0,255");
             EXPECT_EQ(p.getStrokeThickness(), 0.5f);
             EXPECT_EQ(p.getStrokeLineJoin(), Dom::LineJoin::Round);
             EXPECT_EQ(p.getStrokeStartLineCap(), Dom::LineCap::Round);
             EXPECT_EQ(p.getStrokeEndLineCap(), Dom::LineCap::Round);
         }},
        {"a jobtype that only begins with PS takes the plain fill",
         {{"morwick.output.jobtype", "PSX"}, {"WatermarkTextTransparency", "50"}},
         {},
         [](Dom::PathElement& p) { EXPECT_EQ(solidFill(p), "128,128,128,128"); }},
        {"pass-through marks the Path",
         {{"orvelle.pspassthrough.enable", "true"}},
         {},
         [](Dom::PathElement& p) { EXPECT_EQ(p.getFeature(), "wm"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Watermark w(with(WatermarkAssistant::settings(), c.job));
        SmartPtr<QvTesting::CaptureLogger> log(new QvTesting::CaptureLogger("warning"));
        w.controller->setLogger(log);
        SmartPtr<Dom::PathElement> path = stampOf(w.run(testPage(4960, 7016, c.page, 1)));
        // These two asserts stand in the test itself, so unlike those inside check they end the
        // whole table at the first case without an outline.
        ASSERT_TRUE(path);
        ASSERT_TRUE(path->containsAttr("Data")) << log->text();
        EXPECT_TRUE(path->getData().starts_with("F 1 M ")) << path->getData().substr(0, 40);
        // An exception from a check is turned into a failure of its case, and the loop goes on.
        try {
            c.check(*path);
        } catch (const Exception& e) {
            ADD_FAILURE() << e.repr();
        }
    }
}

TEST(WatermarkPathTest, AFailedRequestLeavesABarePathAndThePagePrints) {
    WatermarkAssistant assistant;
    // The mode is a file in the install folder, so it holds for the library job further down as
    // well as for this pipeline.
    assistant.setMode("no file");
    Watermark w(WatermarkAssistant::settings());
    SmartPtr<Dom::PathElement> path = stampOf(w.run(testPage(4960, 7016, {}, 1)));
    ASSERT_TRUE(path);
    EXPECT_FALSE(path->containsAttr("Data"));
    EXPECT_FALSE(path->getFill());
    EXPECT_FALSE(path->getStroke());

    // Through the library to the PDF writer, every page of such a job prints.
    QvTesting::LayoutJob job;
    job.settings = WatermarkAssistant::settings();
    job.writer = QvTesting::LayoutWriter::Pdf;
    const QvTesting::LayoutJobOutput out = QvTesting::runLayoutJob(job);
    ASSERT_FALSE(out.pdf.empty());
    EXPECT_EQ(QvTesting::pdfPixels(out.pdf, 3, 36).width, 306);
}

TEST(WatermarkPathTest, OverlayGoesLastAndUnderlayFirstAfterThePagesPropertyElements) {
    WatermarkAssistant assistant;
    for (const char* layering : {"Overlay", "Underlay"}) {
        SCOPED_TRACE(layering);
        LayoutSettings settings = WatermarkAssistant::settings();
        settings.push_back({"WatermarkLayering", layering});
        Watermark w(settings);
        // The page starts with two children of its own; with the property element and the stamp
        // that makes the four counted below.
        SmartPtr<Dom::FixedPage> page = testPage(4960, 7016, {}, 2);
        page->addChild(Dom::NodeFactory::getInstance()->createNodeInstance("FixedPage.Resources"), 0);
        // The pipeline is given this very page and the checks read it afterwards, so the stamp
        // must go into the page itself and not into a copy.
        ASSERT_EQ(w.run(page).size(), 1u);
        ASSERT_EQ(page->getNumChildren(), 4u);
        // Underlay goes to 1, behind the property element at 0 and before the content; overlay
        // goes to 3, the last place.
        const size_t at = std::string(layering) == "Underlay" ? 1 : 3;
        EXPECT_EQ(page->getChild(0)->getName(), "FixedPage.Resources");
        EXPECT_EQ(page->getChild(at)->getName(), "Path");
        EXPECT_FALSE(page->getChild(at)->containsAttr("Name"));
    }
}

} // namespace
