// `make demo-layout` end to end: qvdemo --layouts in the test's fresh platform root, one row of
// the layout table at a time.
#include "testing/Command.h"
#include "testing/PdfProbes.h"
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace QvTesting;

// Prints the one layout; its PDF's path, after checking its table row for the cells given and
// the PDF for qpdf's check, its page count and Letter pages. Empty on failure.
std::string printRow(const std::string& layout, const std::vector<std::string>& cells, size_t pages) {
    const std::string folder = currentRoot() + "/layouts";
    const CommandResult result = run("QV_PLATFORM_ROOT='" + currentRoot() + "' '" + binDir() +
                                     "/qvdemo' --layouts '" + folder + "' '" + layout + "' 2>&1");
    EXPECT_EQ(result.status, 0) << result.out;
    const std::string pdf = folder + "/" + layout + ".pdf";
    const size_t row = result.out.find("\n  " + layout + " ");
    if (row == std::string::npos) {
        ADD_FAILURE() << "no row " << layout << " in: " << result.out;
        return "";
    }
    const std::string line = result.out.substr(row + 1, result.out.find('\n', row + 1) - row - 1);
    for (const std::string& cell : cells)
        EXPECT_NE(line.find(cell), std::string::npos) << cell << " in: " << line;
    EXPECT_NE(line.find(pdf), std::string::npos) << line;

    const PdfCheck check = qpdfCheck(pdf);
    EXPECT_TRUE(check.ok) << check.report;
    const std::vector<PdfPageSize> sizes = pdfPageSizes(pdf);
    EXPECT_EQ(sizes.size(), pages);
    for (const PdfPageSize& size : sizes) {
        EXPECT_NEAR(size.width, 612, 0.01);
        EXPECT_NEAR(size.height, 792, 0.01);
    }
    return sizes.size() == pages ? pdf : "";
}

bool black(const PdfRaster& page, int x, int y) {
    const unsigned char* p = page.at(x, y);
    return p[0] < 64 && p[1] < 64 && p[2] < 64;
}

// Pixels of the light grey that half transparent grey gives over white.
int lightGrey(const PdfRaster& page) {
    int count = 0;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) {
            const unsigned char* p = page.at(x, y);
            count += p[0] > 150 && p[0] < 230 && p[0] == p[1] && p[1] == p[2];
        }
    return count;
}

TEST(LayoutDemo, TheWatermarkRowStampsEveryPageInLightGrey) {
    const std::string plain = printRow("plain", {"(none)", " 16 "}, 16);
    ASSERT_FALSE(plain.empty());
    const std::string pdf = printRow("watermark", {"Watermark=Watermark", " 16 "}, 16);
    ASSERT_FALSE(pdf.empty());
    for (int page : {1, 16}) {
        SCOPED_TRACE("page " + std::to_string(page));
        const PdfRaster drawn = pdfPixels(pdf, page, 36);
        ASSERT_EQ(drawn.width, 306);
        // The edges of the sample's own marks are grey too; the text adds some 1,500 pixels.
        EXPECT_GT(lightGrey(drawn), lightGrey(pdfPixels(plain, page, 36)) + 800);
    }
}

TEST(LayoutDemo, ThePlainRowIsTheSampleAsSixteenLetterPagesInTheirOrder) {
    const std::string pdf = printRow("plain", {"(none)", " 16 "}, 16);
    ASSERT_FALSE(pdf.empty());
    std::vector<std::string> expected;
    for (int n = 1; n <= 16; ++n)
        expected.push_back("Page " + std::to_string(n));
    EXPECT_EQ(pdfWordPairs(pdf, "Page"), expected);
}

// At 36 dpi a Letter page is 306 by 396 pixels, and the sample's corner mark, a black triangle,
// covers its top left corner from 9 to 45 pixels in.
struct MovedMark {
    const char* layout;
    int x, y; // the corner the mark moves to, inside the mark
};

class LayoutDemoMark : public ::testing::TestWithParam<MovedMark> {};

TEST_P(LayoutDemoMark, TheRowMovesTheCornerMarkOfTheFirstPage) {
    const MovedMark& r = GetParam();
    const std::string pdf = printRow(r.layout, {" 16 "}, 16);
    ASSERT_FALSE(pdf.empty());
    const PdfRaster first = pdfPixels(pdf, 1, 36);
    ASSERT_EQ(first.width, 306);
    ASSERT_EQ(first.height, 396);
    EXPECT_TRUE(black(first, r.x, r.y)) << "the mark in its new corner";
    EXPECT_FALSE(black(first, 14, 14)) << "no mark in the top left corner";
}

INSTANTIATE_TEST_SUITE_P(LayoutDemo, LayoutDemoMark,
                         ::testing::Values(MovedMark{"mirror", 306 - 14, 14},
                                           MovedMark{"reverse portrait", 306 - 14, 396 - 14}),
                         [](const ::testing::TestParamInfo<MovedMark>& info) {
                             return info.index == 0 ? std::string("Mirror") : std::string("ReversePortrait");
                         });

TEST(LayoutDemo, ThePosterRowPrintsTwoPagesAsEightTilesWithTheMarkEnlargedOnEachFirstTile) {
    const std::string pdf = printRow("poster 4", {"PosterPagesPerSheet=4", " 2 ", " 8 "}, 8);
    ASSERT_FALSE(pdf.empty());
    // Enlarged twice past the 100-pixel margin (at 600 dpi), the mark covers (35, 35) and (80, 30),
    // the second well outside the mark at its own size; the margin itself stays white.
    for (int tile = 1; tile <= 8; ++tile) {
        SCOPED_TRACE("tile " + std::to_string(tile));
        const PdfRaster page = pdfPixels(pdf, tile, 36);
        ASSERT_EQ(page.width, 306);
        const bool firstOfItsPage = tile == 1 || tile == 5;
        EXPECT_EQ(black(page, 35, 35) && black(page, 80, 30), firstOfItsPage);
        EXPECT_FALSE(black(page, 3, 3)) << "the margin";
    }
}

} // namespace
