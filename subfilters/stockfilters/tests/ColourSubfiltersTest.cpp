// Black text and greyscale through the library: jobs of hand-built pages run in the driver order
// to a writer that shows each page as canonical page text, compared with the page expected.
#include "PageParts.h"
#include "colour/SubfilterGrayscaleGraphics.h"

#include "core/Colour.h"
#include "properties/PropertyValue.h"
#include "testing/PdfProbes.h"
#include "resources/ResourceReference.h"

#include <gtest/gtest.h>

namespace {

using namespace Qvist;
using namespace StockTesting;
using Dom::Attribute;
using Dom::INode;
using QvTesting::LayoutSettings;

// A fill given as a reference to a green brush, not as a colour. The expected pages hold it
// unchanged, both as Fill and as FillGDIBrush, so greying has to pass it by and not follow it to
// the brush. Each call makes a new brush, so the page that goes in and the page expected share
// none.
Attribute resourceReference() {
    return Attribute(
        new ResourceReference("GreenBrush", element("SolidColorBrush", {{"Color", "#FF00FF00"}})));
}
SmartPtr<INode> imageBrush() {
    return element("ImageBrush", {{"Viewbox", "0,0,10,10"}, {"TileMode", "None"}});
}

// Format 1 greys: red 54, green 182, blue 18, white 255.
TEST(BlackAndWhiteJobTest, TextTurnsBlackAndTextAndGraphicsTurnGreyInTheDriverOrder) {
    // White comes out as 255 although the greys of red, green and blue, 54, 182 and 18, add up to
    // 254. Those three are rounded, so an expected grey for a mixed colour cannot be had by adding
    // them.
    const LayoutSettings settings = {{"AllTextBlack", "true"},
                                     {"Color", "Black-White"},
                                     {"morwick.contextcolor.grayconversionformat", "1"}};
    // Cloned into the input page and into the expected page. Were the node itself in both, a
    // change made to the gradient during the job would show on both sides of the comparison and go
    // unnoticed.
    const SmartPtr<INode> gradientFill = gradient("#FFFF0000", "#FF0000FF");
    const auto pageIn = [&] {
        return page({
            glyphs("red", {}, {glyphFill(solid("#FFFF0000"))}),
            glyphs("white", {}, {glyphFill(solid("#40FFFFFF"))}),
            glyphs("half black", {}, {glyphFill(solid("#80000000"))}),
            glyphs("gradient", {}, {glyphFill(gradientFill->clone())}),
            glyphs("image", {}, {glyphFill(imageBrush())}),
            glyphs("attribute only", {{"Fill", "#FF808080"}}),
            glyphs("resource", {{"Fill", "{StaticResource TextBrush}"}}),
            path("red and green", {{"Fill", "#FFFF0000"}, {"Stroke", "#FF00FF00"}}),
            path("blue and white", {},
                 {property("Path", "Fill", solid("#FF0000FF")),
                  property("Path", "Stroke", solid("#FFFFFFFF"))}),
            path("resource", {{"Fill", resourceReference()}}),
        });
    };
    // Fills that a filter rewrites are expected as colour values, and those left alone as they
    // came in. A solid brush on text turns opaque black, so half black loses its alpha of 0x80,
    // but white text stays white and keeps its 0x40. Text filled only by a colour attribute gets a
    // black brush element beside the attribute, while a StaticResource string gets none. Gradients
    // and image brushes stay, on text too.
    const SmartPtr<Dom::FixedPage> expected = page({
        glyphs("red", {}, {glyphFill(solidOf(colour(0, 0, 0)))}),
        glyphs("white", {}, {glyphFill(solidOf(colour(255, 255, 255, 0x40)))}),
        glyphs("half black", {}, {glyphFill(solidOf(colour(0, 0, 0)))}),
        glyphs("gradient", {}, {glyphFill(gradientFill->clone())}),
        glyphs("image", {}, {glyphFill(imageBrush())}),
        // The attribute keeps its grey value (now held as a colour); the new brush is black.
        glyphs("attribute only", {{"Fill", colour(128, 128, 128)}}, {glyphFill(solidOf(colour(0, 0, 0)))}),
        glyphs("resource", {{"Fill", "{StaticResource TextBrush}"}}),
        path("red and green", {{"Fill", colour(54, 54, 54)}, {"Stroke", colour(182, 182, 182)}}),
        path("blue and white", {},
             {property("Path", "Fill", solidOf(colour(18, 18, 18))),
              property("Path", "Stroke", solidOf(colour(255, 255, 255)))}),
        path("resource", {{"Fill", resourceReference()}}),
    });
    const std::vector<std::string> pages = jobPages(settings, pageIn);
    // Has to stop the test on failure, as the next line reads pages[0].
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], text(expected));
}

TEST(BlackTextTest, OnlyAJobWithAllTextBlackTurnsItsTextBlackAndColourJobsKeepTheirGraphics) {
    const auto pageIn = [] {
        return page(
            {glyphs("red", {}, {glyphFill(solid("#FFFF0000"))}), path("red", {{"Fill", "#FFFF0000"}})});
    };
    const std::string unchanged = text(pageIn());
    // The empty string stands for a job without the setting: it is then not added at all, which
    // must give the same page as "false".
    for (const char* allTextBlack : {"false", ""}) {
        LayoutSettings settings = {{"Color", "Colour"}};
        if (*allTextBlack)
            settings.emplace_back("AllTextBlack", allTextBlack);
        EXPECT_EQ(jobPages(settings, pageIn), std::vector<std::string>{unchanged}) << allTextBlack;
    }
    const SmartPtr<Dom::FixedPage> black = page(
        {glyphs("red", {}, {glyphFill(solidOf(colour(0, 0, 0)))}), path("red", {{"Fill", "#FFFF0000"}})});
    // Written "True" here and "true" in the job above: both spellings have to switch the black
    // text on. The path stays red, which shows that the setting reaches text only.
    EXPECT_EQ(jobPages({{"AllTextBlack", "True"}, {"Color", "Colour"}}, pageIn),
              std::vector<std::string>{text(black)});
}

// One path filled with the colour, in a "Black-White" job with the settings.
TEST(GrayscaleTest, TheJobsWeightsGiveTheGreysAndKeepTheAlpha) {
    struct Case {
        const char* what;
        LayoutSettings settings; // with "Color" "Black-White" unless it sets its own
        const char* fill;
        Attribute expected;
    };
    const char* format = "morwick.contextcolor.grayconversionformat";
    // Only red and green are given, as fractions of 1, and blue takes what is left. With 0.5 and
    // 0.5, blue gets 0 and #C86432 becomes 0.5 * 200 + 0.5 * 100 = 150. With neither given, blue
    // gets the whole weight, so #0A14C8 becomes its blue, 200.
    const char* red = "morwick.grayconversion.redweight";
    const char* green = "morwick.grayconversion.greenweight";
    // The default weights are 306, 601 and 117 of 1024. Red gives 255 * 306 / 1024 = 76.2, so 76,
    // and green 149.7, so 150: the result is rounded to the nearest, not cut off. Weights out of
    // range drop the whole set for these defaults, which is why the last three format 2 cases give
    // 76. The pair -0.2 and 0.5 adds up to only 0.3, so a check of the sum alone would let it
    // through; each weight has to be checked for its sign as well.
    const Case cases[] = {
        {"default weights, red", {}, "#FFFF0000", colour(76, 76, 76)},
        {"default weights, green", {}, "#FF00FF00", colour(150, 150, 150)},
        {"default weights, blue", {}, "#FF0000FF", colour(29, 29, 29)},
        {"six digits read opaque", {}, "#FF0000", colour(76, 76, 76)},
        {"alpha kept", {}, "#80FF0000", colour(76, 76, 76, 0x80)},
        {"format 1", {{format, "1"}}, "#FFFF0000", colour(54, 54, 54)},
        {"format 2 without weights: the blue", {{format, "2"}}, "#FF0A14C8", colour(200, 200, 200)},
        {"format 2, half red and half green",
         {{format, "2"}, {red, "0.5"}, {green, "0.5"}},
         "#FFC86432",
         colour(150, 150, 150)},
        {"format 2, weights above 1 together",
         {{format, "2"}, {red, "0.7"}, {green, "0.6"}},
         "#FFFF0000",
         colour(76, 76, 76)},
        {"format 2, a weight above 1",
         {{format, "2"}, {red, "1.5"}, {green, "0"}},
         "#FFFF0000",
         colour(76, 76, 76)},
        {"format 2, a negative weight",
         {{format, "2"}, {red, "-0.2"}, {green, "0.5"}},
         "#FFFF0000",
         colour(76, 76, 76)},
        {"another format", {{format, "3"}}, "#FFFF0000", colour(76, 76, 76)},
        {"a colour job", {{"Color", "Colour"}, {format, "1"}}, "#FFFF0000", Attribute("#FFFF0000")},
        {"no colour setting", {{"Color", ""}, {format, "2"}}, "#FFFF0000", Attribute("#FFFF0000")},
    };
    for (const Case& c : cases) {
        // A case's settings go in after "Black-White", so a case that names "Color" itself puts
        // the setting in the list twice. The later entry has to win, or the last two cases would
        // come out grey.
        LayoutSettings settings = {{"Color", "Black-White"}};
        settings.insert(settings.end(), c.settings.begin(), c.settings.end());
        const std::vector<std::string> pages = jobPages(settings, [&] {
            return page({path("p", {{"Fill", c.fill}})});
        });
        EXPECT_EQ(pages, std::vector<std::string>{text(page({path("p", {{"Fill", c.expected}})}))}) << c.what;
    }
}

TEST(GrayscaleTest, OnlyColoursAreGreyedAndAGdiFillBecomesAGreyBrushElement) {
    const SmartPtr<INode> gradientFill = gradient("#FFFF0000", "#FF0000FF");
    const auto pageIn = [&] {
        return page({
            glyphs("attribute and element", {{"Fill", "#FFFF0000"}}, {glyphFill(solid("#FF00FF00"))}),
            glyphs("element", {}, {glyphFill(solid("#FF00FF00"))}),
            glyphs("scRGB", {{"Fill", "sc#1,1,0,0"}}),
            path("gradient fill", {},
                 {property("Path", "Fill", gradientFill->clone()),
                  property("Path", "Stroke", solid("#FF0000FF"))}),
            path("GDI fill", {{"FillGDIBrush", "#FFFF0000"}}),
            path("context colour", {{"Stroke", "ContextColor /profile.icc 1,0.5,0.5,0.5"}}),
            path("resource GDI fill", {{"FillGDIBrush", resourceReference()}}),
        });
    };
    // Where a glyph run has both a Fill attribute and a fill element, only the attribute is greyed
    // and the element keeps its green. Colours in the sc# and ContextColor notations are left as
    // written. A plain colour in FillGDIBrush moves: the attribute goes and a brush element with
    // the grey takes its place. A reference in FillGDIBrush stays an attribute.
    const SmartPtr<Dom::FixedPage> expected = page({
        glyphs("attribute and element", {{"Fill", colour(76, 76, 76)}}, {glyphFill(solid("#FF00FF00"))}),
        glyphs("element", {}, {glyphFill(solidOf(colour(150, 150, 150)))}),
        glyphs("scRGB", {{"Fill", "sc#1,1,0,0"}}),
        path("gradient fill", {},
             {property("Path", "Fill", gradientFill->clone()),
              property("Path", "Stroke", solidOf(colour(29, 29, 29)))}),
        path("GDI fill", {}, {property("Path", "FillGDIBrush", solidOf(colour(76, 76, 76)))}),
        path("context colour", {{"Stroke", "ContextColor /profile.icc 1,0.5,0.5,0.5"}}),
        path("resource GDI fill", {{"FillGDIBrush", resourceReference()}}),
    });
    EXPECT_EQ(jobPages({{"Color", "Black-White"}}, pageIn), std::vector<std::string>{text(expected)});
}

// To the printer's data: a red and a green square reach the PDF grey in a black-and-white job
// and in colour in a colour job.
TEST(GrayscaleTest, ABlackAndWhiteJobReachesThePrinterInGreys) {
    // A square of 1200 units a side, its top edge 600 units down the page. The raster below has 36
    // pixels to the inch and a page unit is 1/600 inch, so 1200 units make 72 pixels. The green
    // square, from 2400 units across, covers pixels 144 to 216.
    const auto square = [](const char* name, int x, const char* colour) {
        SmartPtr<INode> p = path(name, {{"Fill", colour}});
        const std::string x0 = std::to_string(x), x1 = std::to_string(x + 1200);
        p->setAttr("Data", "M " + x0 + ",600 L " + x1 + ",600 " + x1 + ",1800 " + x0 + ",1800 Z");
        return p;
    };
    const auto pageIn = [&] {
        return page({square("red", 600, "#FFFF0000"), square("green", 2400, "#FF00FF00")});
    };
    struct Case {
        const char* colour;
        std::vector<int> red, green; // the pixels' channels
    };
    for (const Case& c :
         {Case{"Black-White", {76, 76, 76}, {150, 150, 150}}, Case{"Colour", {255, 0, 0}, {0, 255, 0}}}) {
        SCOPED_TRACE(c.colour);
        QvTesting::LayoutJob job;
        job.pages = 1;
        job.settings = {{"Color", c.colour}};
        job.writer = QvTesting::LayoutWriter::Pdf;
        job.page = [&](int) { return pageIn(); };
        const QvTesting::LayoutJobOutput out = QvTesting::runLayoutJob(job);
        ASSERT_FALSE(out.pdf.empty());
        // At 36 dpi the squares lie from 36 to 108 pixels down, the red from 36 across, the green from 144.
        const QvTesting::PdfRaster raster = QvTesting::pdfPixels(out.pdf, 1, 36);
        // The green square is read 180 pixels across, so a narrower raster has to end the test
        // before the pixels are read.
        ASSERT_GT(raster.width, 200);
        for (int k = 0; k < 3; ++k) {
            // Both points are the middles of their squares, away from edges where the colour could
            // blend with the paper. The tolerance of 2 allows for rounding on the way through the
            // PDF and the raster.
            EXPECT_NEAR(raster.at(72, 72)[k], c.red[k], 2) << "red square, channel " << k;
            EXPECT_NEAR(raster.at(180, 72)[k], c.green[k], 2) << "green square, channel " << k;
        }
    }
}

// The weights are set at each job's start, also for a filter that sees a second job: one
// without a format after one of format 2 greys with the defaults.
TEST(GrayscaleTest, EveryJobStartsFromTheDefaultWeights) {
    SmartPtr<Controller> controller(new Controller(false));
    QvTesting::openLayoutJob(*controller, {});
    SmartPtr<SubfilterGrayscaleGraphics> filter(new SubfilterGrayscaleGraphics(controller));
    controller->appendFilter(SmartPtr<SubfilterCore>(filter.get()));
    SmartPtr<Dom::JobNode> job = filter->getJob();
    job->setProperty("morwick.contextcolor.grayconversionformat", PropertyValue("2"), false);
    // The weights as the filter holds them, whole numbers in 1/1024, so that either set expected
    // below adds up to 1024.
    const auto weights = [&] {
        const Services::GrayFunc& f = filter->getGrayFunc();
        return std::vector<int>{f.redIntWeight, f.greenIntWeight, f.blueIntWeight};
    };
    // Called directly, with no page sent through: the weights must be in place once startJob
    // returns. Format 2 without red and green weights leaves everything to blue.
    filter->startJob();
    EXPECT_EQ(weights(), (std::vector<int>{0, 0, 1024}));
    // With the property gone, the second start has nothing that asks for a change of weights. A
    // startJob that set them only when it found a format would keep 0, 0, 1024 from the first job
    // and grey this one by its blue alone.
    job->removeProperty("morwick.contextcolor.grayconversionformat", false, true);
    filter->startJob();
    EXPECT_EQ(weights(), (std::vector<int>{306, 601, 117}));
    controller->clearPipeline();
}

} // namespace
