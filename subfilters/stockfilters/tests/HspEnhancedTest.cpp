// The enhanced security pattern: the generator's command line and model class, its runs as the
// page size changes, the data file as a page-sized brush under or over the page, and the data
// file of one job never reaching another.
#include "SecurityPattern.h"
#include "secpattern/SubfilterHSPEnhanced.h"

#include "core/TextConv.h"
#include "dom/ImageBrush.h"
#include "dom/PathElement.h"
#include "pdlsupport/SubfilterSorter_DriverCustom.h"
#include "qvplatform/Processes.h"
#include "qvplatform/Threads.h"
#include "sdk/tests/support/Rasters.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

using namespace Qvist;
using namespace StockTesting;
using Enhanced = OneSubfilter<SubfilterHSPEnhanced>;

constexpr float kW = 4960, kH = 7016;

SmartPtr<Dom::PathElement> pathOf(const SmartPtr<Dom::INode>& node) {
    return SmartPtr<Dom::PathElement>(dynamic_cast<Dom::PathElement*>(node.get()));
}
SmartPtr<Dom::ImageBrush> brushOf(const SmartPtr<Dom::PathElement>& path) {
    SmartPtr<Dom::Brush> fill = path->getFill();
    return SmartPtr<Dom::ImageBrush>(dynamic_cast<Dom::ImageBrush*>(fill.get()));
}

// The pattern's path on a page the subfilter handed on (the canvas's only path), or null.
SmartPtr<Dom::PathElement> patternOf(const SmartPtr<Dom::FixedPage>& page, size_t at = 0) {
    if (page->getNumChildren() <= at)
        return nullptr;
    SmartPtr<Dom::Canvas> canvas = canvasOf(page->getChild(at));
    return canvas ? pathOf(canvas->getChild(0)) : nullptr;
}

std::string word(uint32_t v) {
    return {char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24 & 0xFF)};
}
std::string dataFile(uint32_t offset, uint32_t n, uint32_t width, uint32_t height, const std::string& rows) {
    return "\x1BTLW" + word(offset) + word(n) + word(width) + word(height) + rows;
}

class HspEnhancedTest : public ::testing::Test {
protected:
    void SetUp() override { QvPlatform::Processes::clear(); }
    SecurityPattern installed;
};

TEST_F(HspEnhancedTest, TheGeneratorGetsEveryValueWholeFromTheDriverFolder) {
    const std::string name = "Report \"Q4\" \\\\share\\ with  blanks\\";
    wchar_t before[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, before);
    Enhanced e(
        SecurityPattern::enhancedSettings({{"JobName", name}, {"EnhancedHSPTrackingData", "T-77 \"x\""}}));
    e.run(testPage(kW, kH, {}, 1));
    const auto runs = installed.runs();
    ASSERT_EQ(runs.size(), 1u);
    const std::wstring data = e.filter->dataFile();
    EXPECT_EQ(runs[0],
              (std::vector<std::string>{SecurityPattern::host(),
                                        "C:\\Program Files\\Orvelle Pattern Driver\\Qd6utallowmark.dll",
                                        "/m=1", "/d=0", "/s=T-77 \"x\"", "/p=" + narrow(data), "/n=SN-20417",
                                        "/j=" + name, "/w=4960", "/h=7016", "/o=0"}));
    EXPECT_EQ(data.rfind(L"C:\\Users\\user\\AppData\\Local\\Orvelle\\tlwdata", 0), 0u);
    const auto started = QvPlatform::Processes::started();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_TRUE(started[0].commandLine.ends_with(L"\"/o=0\"  ")) << narrow(started[0].commandLine);
    wchar_t after[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, after);
    EXPECT_EQ(std::wstring(after), std::wstring(before));
}

TEST_F(HspEnhancedTest, SizeOrientationAndDensityReachTheCommandLine) {
    struct Case {
        QvTesting::LayoutSettings settings;
        float width, height;
        const char *w, *h, *o, *d, *s;
    };
    const Case cases[] = {
        {{{"orvelle.defaultdpi.value", "300"}}, 2480, 3508, "/w=4960", "/h=7016", "/o=0", "/d=0", "/s="},
        {{}, 2480, 3508, "/w=2480", "/h=3508", "/o=0", "/d=0", "/s="},
        {{{"Orientation", "Landscape"}}, kH, kW, "/w=7016", "/h=4960", "/o=1", "/d=0", "/s="},
        {{{"Orientation", "ReverseLandscape"}}, kH, kW, "/w=7016", "/h=4960", "/o=0", "/d=0", "/s="},
        {{{"EnhancedHSPDensity", "thick"}}, kW, kH, "/w=4960", "/h=7016", "/o=0", "/d=0", "/s="},
        {{{"EnhancedHSPDensity", "Thick"}, {"EnhancedHSPTrackingData", "T1"}},
         kW,
         kH,
         "/w=4960",
         "/h=7016",
         "/o=0",
         "/d=1",
         "/s=T1"},
    };
    size_t seen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.w) + c.o + c.d);
        Enhanced e(SecurityPattern::enhancedSettings(c.settings));
        e.run(testPage(c.width, c.height, {}, 1));
        const auto runs = installed.runs();
        ASSERT_EQ(runs.size(), ++seen);
        const auto& args = runs.back();
        EXPECT_EQ(args[8], c.w);
        EXPECT_EQ(args[9], c.h);
        EXPECT_EQ(args[10], c.o);
        EXPECT_EQ(args[3], c.d);
        EXPECT_EQ(args[4], c.s);
    }
}

TEST_F(HspEnhancedTest, TheModelClassComesFromTheFamilyAndModel) {
    struct Case {
        QvTesting::LayoutSettings settings;
        int modelClass;
    };
    const Case cases[] = {
        {{}, 1},
        {{{"ModelSelection", "EX-VQ"}}, 0},
        {{{"ModelSelection", "Corlis"}, {"cVNModel2", "False"}}, 5},
        {{{"ModelSelection", "Corlis"}, {"cVNModel2", "True"}}, 8},
        {{{"ModelSelection", "Corlis"}}, 8},
        {{{"ModelSelection", "EX-TOLV"}}, 1},
        {{{"ModelSelection", "Mervale"},
          {"ModelNumber", "MV-6200"},
          {"cVNModel", "True"},
          {"cVNModel2", "True"}},
         3},
        {{{"ModelSelection", "Mervale"}, {"ModelNumber", "MV-7100"}, {"cVNModel", "True"}}, 6},
        {{{"ModelSelection", "Mervale"}, {"ModelNumber", "MV-3100"}}, 2},
        {{{"ModelSelection", "Mervale"}, {"cVNModel", "True"}, {"cVNModel2", "False"}}, 4},
        {{{"ModelSelection", "Mervale"}, {"cVNModel", "True"}, {"cVNModel2", "True"}}, 7},
        {{{"ModelSelection", "Mervale"},
          {"ModelNumber", "MV-3100"},
          {"cVNModel", "True"},
          {"cVNModel2", "True"}},
         7},
        {{{"ModelSelection", "Mervale"}, {"cVNModel", "False"}}, 1},
        {{{"ModelSelection", "Lomaris"}}, 9},
        {{{"ModelSelection", "Galwyn"}}, 1},
    };
    for (const Case& c : cases) {
        Enhanced e(c.settings);
        EXPECT_EQ(e.filter->enhancedModelClass(), c.modelClass) << testing::PrintToString(c.settings);
    }
}

TEST_F(HspEnhancedTest, TheGeneratorRunsWhenThePageSizeChanges) {
    Enhanced e(SecurityPattern::enhancedSettings({{"HspOn", "On"}}));
    const float sizes[][2] = {{kW, kH}, {kW, kH}, {kH, kW}, {kW, kH}};
    for (const auto& size : sizes) {
        const SmartPtr<Dom::FixedPage> page = pageOf(e.run(testPage(size[0], size[1], {}, 2)).at(0));
        EXPECT_EQ(childNames(page), "? c1 c2");
    }
    EXPECT_EQ(installed.runs().size(), 3u);
    // A blank page gets the pattern too.
    const SmartPtr<Dom::FixedPage> blank = pageOf(e.run(testPage(kW, kH, {{"PageStyle", "Blank"}}, 0)).at(0));
    EXPECT_EQ(blank->getNumChildren(), 1u);
}

TEST_F(HspEnhancedTest, WithALibraryMissingNoPageStartsTheGenerator) {
    std::filesystem::remove(SecurityPattern::host() + "/Qd6ueffect.dll");
    Enhanced e(SecurityPattern::enhancedSettings());
    for (const float width : {kW, kH, kW})
        EXPECT_EQ(childNames(pageOf(e.run(testPage(width, 7000, {}, 1)).at(0))), "c1");
    EXPECT_TRUE(QvPlatform::Processes::started().empty());
    EXPECT_TRUE(installed.runs().empty());
}

TEST_F(HspEnhancedTest, ThePatternFillsThePageInTheKindTheOutputNeeds) {
    struct Case {
        QvTesting::LayoutSettings settings;
        int components, bits;
    };
    const Case cases[] = {
        {{{"OutputPDL", "PS"}}, 1, 1},
        {{{"OutputPDL", "PCLXL"}, {"Color", "Colour"}}, 1, 1},
        {{{"OutputPDL", "PCLXL"}, {"Color", "Black-White"}}, 2, 8},
        {{{"OutputPDL", "PDF"}}, 2, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.settings));
        Enhanced e(SecurityPattern::enhancedSettings(c.settings));
        const SmartPtr<Dom::PathElement> path = patternOf(pageOf(e.run(testPage(kW, kH, {}, 1)).at(0)));
        ASSERT_TRUE(path);
        EXPECT_EQ(path->getFillRule(), NonZero);
        EXPECT_EQ((*path->getPathData())[1].getPoints(), (std::vector<Point>{{kW, 0}, {kW, kH}, {0, kH}}));
        const SmartPtr<Dom::ImageBrush> brush = brushOf(path);
        EXPECT_EQ(brush->getViewPort().toString(), Rect(0, 0, kW, kH).toString());
        EXPECT_EQ(brush->getViewBox().toString(), Rect(0, 0, kW, kH).toString());
        EXPECT_EQ(brush->getSourceTransparent(), 1);
        SmartPtr<Image> image(brush->getImageResource());
        EXPECT_EQ(image->getId(), "tlwimg.rim");
        EXPECT_EQ(image->getComponents(), c.components);
        EXPECT_EQ(image->getBPC(), c.bits);
    }
}

TEST_F(HspEnhancedTest, TurnedAndMirroredPagesGetTheirTransforms) {
    const QvTesting::LayoutSettings reverse = {{"Orientation", "ReverseLandscape"}};
    Enhanced turned(SecurityPattern::enhancedSettings(reverse));
    const SmartPtr<Dom::FixedPage> page = pageOf(turned.run(testPage(kH, kW, {}, 1)).at(0));
    const SmartPtr<Dom::PathElement> path = patternOf(page);
    EXPECT_EQ((*path->getPathData())[1].getPoints(), (std::vector<Point>{{kW, 0}, {kW, kH}, {0, kH}}));
    EXPECT_EQ(brushOf(path)->getViewPort().toString(), Rect(0, 0, kW, kH).toString());
    expectTransform(canvasOf(page->getChild(0))->getRenderTransform(), {0, 1, -1, 0, kH, 0}, "turn");

    Enhanced both(
        SecurityPattern::enhancedSettings({{"Orientation", "Landscape"}, {"MirrorImage", "MirrorImage"}}));
    const SmartPtr<Dom::Canvas> outer =
        canvasOf(pageOf(both.run(testPage(kH, kW, {}, 1)).at(0))->getChild(0));
    expectTransform(outer->getRenderTransform(), {-1, 0, 0, 1, kW, 0}, "mirror");
    ASSERT_EQ(outer->getNumChildren(), 1u);
    expectTransform(canvasOf(outer->getChild(0))->getRenderTransform(), {0, 1, -1, 0, kH, 0}, "turn inside");

    Enhanced mirrored(SecurityPattern::enhancedSettings({{"MirrorImage", "MirrorImageHeight"}}));
    const SmartPtr<Dom::Canvas> flat =
        canvasOf(pageOf(mirrored.run(testPage(kW, kH, {}, 1)).at(0))->getChild(0));
    // Mirrored over its height by the page's width, as the job setting's transform has it.
    expectTransform(flat->getRenderTransform(), {1, 0, 0, -1, 0, kW}, "mirror");
    EXPECT_TRUE(pathOf(flat->getChild(0)));
}

TEST_F(HspEnhancedTest, OverThePageTheCanvasComesLast) {
    Enhanced e(SecurityPattern::enhancedSettings({{"HspOverlay", "1"}}));
    EXPECT_EQ(childNames(pageOf(e.run(testPage(kW, kH, {}, 2)).at(0))), "c1 c2 ?");
}

TEST_F(HspEnhancedTest, ADataFileThatDoesNotReadLeavesThePage) {
    for (const char* mode : {"no file", "wrong magic", "short data", "hang"}) {
        SCOPED_TRACE(mode);
        installed.setGeneratorMode(mode);
        QvPlatform::setTimeoutScale(1.5 / 60);
        Enhanced e(SecurityPattern::enhancedSettings());
        EXPECT_EQ(childNames(pageOf(e.run(testPage(kW, kH, {}, 1)).at(0))), "c1");
        QvPlatform::setTimeoutScale(1);
    }
    // Rows the file lacks are paper.
    installed.setGeneratorMode("header larger than its data");
    Enhanced e(SecurityPattern::enhancedSettings());
    const SmartPtr<Dom::PathElement> path = patternOf(pageOf(e.run(testPage(kW, kH, {}, 1)).at(0)));
    ASSERT_TRUE(path);
    const std::vector<uint8_t> rows = QvTesting::rowsOf(SmartPtr<Image>(brushOf(path)->getImageResource()));
    ASSERT_EQ(rows.size(), size_t(kW) * size_t(kH) * 2);
    const size_t half = rows.size() / 2;
    // Marks in the half the file holds, none in the other.
    size_t marksHeld = 0, marksLacking = 0;
    for (size_t i = 0; i < rows.size(); i += 2)
        (i < half ? marksHeld : marksLacking) += rows[i] == 0;
    EXPECT_GT(marksHeld, 1000u);
    EXPECT_EQ(marksLacking, 0u);
}

TEST_F(HspEnhancedTest, NoJobReadsAnotherJobsDataFile) {
    Enhanced first(SecurityPattern::enhancedSettings());
    EXPECT_EQ(first.run(testPage(kW, kH, {}, 1)).size(), 1u);
    const std::wstring kept = first.filter->dataFile();
    EXPECT_TRUE(std::filesystem::exists(QvPlatform::Paths::toHost(kept)));
    Enhanced second(SecurityPattern::enhancedSettings());
    installed.setGeneratorMode("no file");
    EXPECT_EQ(childNames(pageOf(second.run(testPage(kW, kH, {}, 1)).at(0))), "c1");
    EXPECT_NE(second.filter->dataFile(), kept);
    first.filter->endJob();
    EXPECT_FALSE(std::filesystem::exists(QvPlatform::Paths::toHost(kept)));
}

TEST(HspEnhancedDataTest, TheHeaderIsCheckedBeforeAnythingIsRead) {
    const std::string rows(2 * 2, '\xFF'); // 10 x 2 pixels: two bytes a row
    struct Case {
        const char* name;
        std::string file;
        bool read;
    };
    const Case cases[] = {
        {"a sound file", dataFile(20, 4, 10, 2, rows), true},
        {"more data than the raster", dataFile(20, 9, 10, 2, rows), true},
        {"less data than the raster", dataFile(20, 3, 10, 2, rows), false},
        {"an offset inside the header", dataFile(8, 4, 10, 2, rows), false},
        {"an offset past the end", dataFile(200, 4, 10, 2, rows), false},
        {"no width", dataFile(20, 4, 0, 2, rows), false},
        {"wider than the page", dataFile(20, 4000, 101, 2, std::string(4000, '\xFF')), false},
        {"a huge height", dataFile(20, 4, 10, 0x7FFFFFFF, rows), false},
        {"a short header", std::string("\x1BTLW\x14\0\0\0", 8), false},
        {"the wrong magic", "\x1BTLX" + dataFile(20, 4, 10, 2, rows).substr(4), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bool(SubfilterHSPEnhanced::patternImageOf(c.file, false, 100, 50)), c.read) << c.name;

    // A set bit is paper (255, 0), a clear bit a mark (0, 255); bytes the file lacks are paper.
    const std::string file = dataFile(20, 4, 10, 2, "\x7F\xFF");
    const std::vector<uint8_t> grey =
        QvTesting::rowsOf(SmartPtr<Image>(SubfilterHSPEnhanced::patternImageOf(file, false, 100, 50).get()));
    ASSERT_EQ(grey.size(), 40u);
    EXPECT_EQ(std::vector<uint8_t>(grey.begin(), grey.begin() + 4), (std::vector<uint8_t>{0, 255, 255, 0}));
    EXPECT_EQ(std::count(grey.begin(), grey.end(), 0), 20);
    const std::vector<uint8_t> bits =
        QvTesting::rowsOf(SmartPtr<Image>(SubfilterHSPEnhanced::patternImageOf(file, true, 100, 50).get()));
    EXPECT_EQ(bits, (std::vector<uint8_t>{0x7F, 0xFF, 0xFF, 0xFF}));
}

TEST(HspEnhancedOrderTest, TheEnhancedPatternRunsRightAfterTheHiddenOne) {
    SmartPtr<Controller> controller(new Controller(false));
    SmartPtr<SubfilterHSPEnhanced> filter(new SubfilterHSPEnhanced(controller));
    SubfilterSorter_DriverCustom sorter;
    filter->configureSorter(controller, &sorter);
    const auto& weights = sorter.getComparator().weights;
    EXPECT_EQ(weights.at("hspenhanced"), 1850u);
    EXPECT_LT(weights.at("hsp"), weights.at("hspenhanced"));
    EXPECT_LT(weights.at("hspenhanced"), weights.at("pagelayout.standard"));
    // A table without "hsp" keeps it out.
    SubfilterSorter_DriverCustom bare;
    bare.getComparator().weights.erase("hsp");
    const size_t before = bare.getComparator().weights.size();
    filter->configureSorter(controller, &bare);
    EXPECT_EQ(bare.getComparator().weights.count("hsp"), 0u);
    EXPECT_EQ(bare.getComparator().weights.size(), before);
}

} // namespace
