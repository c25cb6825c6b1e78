// The page scaling rows of `make demo-layout`: Letter pages fitted onto A4, and half-size pages
// inside custom margins with a binding gutter on both sides of the sheet.
#include "LayoutRows.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace QvTesting;

bool white(const PdfRaster& page, int x, int y) {
    const unsigned char* p = page.at(x, y);
    return p[0] > 200 && p[1] > 200 && p[2] > 200;
}

TEST(LayoutScaleDemo, LetterPagesFittedOnA4KeepInsideThePrintersMargins) {
    const std::string row = "Letter pages on A4, fitted";
    const std::string pdf = printRows({row}) + "/" + row + ".pdf";
    expectSheets(pdf, 16, 595.28, 841.89);
    // At 36 dpi the printer's margins (100 pixels at 600 dpi) are 6 pixels: the 5 along every
    // edge stay white, while the corner mark, moved in by the centring, is inked.
    const PdfRaster first = pdfPixels(pdf, 1, 36);
    ASSERT_GT(first.width, 0);
    for (int x = 0; x < first.width; ++x) {
        for (int y = 0; y < first.height; ++y) {
            if (x < 5 || y < 5 || x >= first.width - 5 || y >= first.height - 5) {
                ASSERT_TRUE(white(first, x, y)) << x << "," << y;
            }
        }
    }
    EXPECT_FALSE(white(first, 18, 38)) << "the corner mark";
}

TEST(LayoutScaleDemo, TheGutterMovesFrontPagesRightAndBackPagesLeft) {
    const std::string row = "50 %, custom margins, 10 mm left gutter, duplex";
    const std::string folder = printRows({"plain", row});
    const std::string pdf = folder + "/" + row + ".pdf";
    expectSheets(pdf, 16, 612, 792);
    const std::optional<PdfWord> plain = foot(pdfWords(folder + "/plain.pdf"), 1, 1);
    const std::vector<PdfWord> words = pdfWords(pdf);
    const std::optional<PdfWord> front = foot(words, 1, 1), back = foot(words, 2, 2),
                                 again = foot(words, 3, 3);
    ASSERT_TRUE(plain && front && back && again);
    const double offset = 10.0 / 25.4 * 72;
    EXPECT_NEAR(back->xMin - front->xMin, -2 * offset, 0.5);
    EXPECT_NEAR(again->xMin, front->xMin, 0.5);
    // At half size the foot stands half as far in, plus the margin's fixed corner (5 mm) and
    // the gutter (10 mm) on a front page.
    EXPECT_NEAR(front->xMin, plain->xMin / 2 + 1.5 * offset, 1);
}

} // namespace
