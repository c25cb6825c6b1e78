// The n-up and booklet rows of `make demo-layout`: the sheets of each row's PDF as pdfinfo
// measures them, and where pdftotext -bbox finds the sample's "Page N" feet on them.
#include "LayoutRows.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace QvTesting;

TEST(LayoutNupBookletDemo, TheNupRowsPutTheirPagesInTheCellsOfTheirSheets) {
    const std::string folder = printRows({"2-up", "4-up with borders", "4-up, duplex, left gutter"});

    expectSheets(folder + "/2-up.pdf", 8, 792, 612);

    const std::string bordered = folder + "/4-up with borders.pdf";
    expectSheets(bordered, 4, 612, 792);
    const std::vector<PdfWord> words = pdfWords(bordered);
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE("Page " + std::to_string(n));
        const std::optional<PdfWord> word = foot(words, 1, n);
        ASSERT_TRUE(word);
        const bool right = n % 2 == 0, lower = n > 2;
        EXPECT_EQ(word->xMin > 306, right) << word->xMin;
        EXPECT_EQ(word->xMax > 306, right) << word->xMax;
        EXPECT_EQ(word->yMin > 396, lower) << word->yMin;
    }

    // The 10 mm gutter moves front sheets right and back sheets left: "Page 5" stands in the
    // first cell of the back of the sheet whose front holds "Page 1" there.
    const std::string gutter = folder + "/4-up, duplex, left gutter.pdf";
    expectSheets(gutter, 4, 612, 792);
    const std::vector<PdfWord> duplex = pdfWords(gutter);
    const std::optional<PdfWord> front = foot(duplex, 1, 1), back = foot(duplex, 2, 5),
                                 again = foot(duplex, 3, 9);
    ASSERT_TRUE(front && back && again);
    const double offset = 10.0 / 25.4 * 72;
    EXPECT_NEAR(back->xMin - front->xMin, -2 * offset, 0.5);
    EXPECT_NEAR(again->xMin, front->xMin, 0.5);
    EXPECT_NEAR(back->yMin, front->yMin, 0.5);
}

TEST(LayoutNupBookletDemo, TheBookletRowsPrintTheSampleInSaddleStitchOrder) {
    const std::string folder = printRows({"booklet", "booklet, right to left"});
    struct Side {
        int sheet, left, right;
    };
    struct Row {
        const char* layout;
        std::vector<Side> sides;
    };
    const Row rows[] = {
        {"booklet", {{1, 16, 1}, {2, 2, 15}, {3, 14, 3}, {8, 8, 9}}},
        {"booklet, right to left", {{1, 1, 16}, {2, 15, 2}, {3, 3, 14}, {8, 9, 8}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.layout);
        const std::string pdf = folder + "/" + row.layout + ".pdf";
        expectSheets(pdf, 8, 792, 612);
        const std::vector<PdfWord> words = pdfWords(pdf);
        for (const Side& side : row.sides) {
            SCOPED_TRACE("side " + std::to_string(side.sheet));
            const std::optional<PdfWord> left = foot(words, side.sheet, side.left);
            const std::optional<PdfWord> right = foot(words, side.sheet, side.right);
            ASSERT_TRUE(left && right);
            EXPECT_LT(left->xMax, 396);
            EXPECT_GT(right->xMin, 396);
        }
    }
}

} // namespace
