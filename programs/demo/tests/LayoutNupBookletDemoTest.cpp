// The n-up and booklet rows of `make demo-layout`: the sheets of each row's PDF as pdfinfo
// measures them, and where pdftotext -bbox finds the sample's "Page N" feet on them.
#include "testing/Command.h"
#include "testing/PdfProbes.h"
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace QvTesting;

// Runs the demo for the rows; the folder of their PDFs.
std::string printRows(const std::vector<std::string>& layouts) {
    const std::string folder = currentRoot() + "/layouts";
    std::string command =
        "QV_PLATFORM_ROOT='" + currentRoot() + "' '" + binDir() + "/qvdemo' --layouts '" + folder + "'";
    for (const std::string& layout : layouts)
        command += " '" + layout + "'";
    const CommandResult result = run(command + " 2>&1");
    EXPECT_EQ(result.status, 0) << result.out;
    for (const std::string& layout : layouts)
        EXPECT_NE(result.out.find("\n  " + layout + " "), std::string::npos)
            << layout << " in: " << result.out;
    return folder;
}

void expectSheets(const std::string& pdf, size_t count, double width, double height) {
    const PdfCheck check = qpdfCheck(pdf);
    EXPECT_TRUE(check.ok) << check.report;
    const std::vector<PdfPageSize> sizes = pdfPageSizes(pdf);
    ASSERT_EQ(sizes.size(), count) << pdf;
    for (const PdfPageSize& size : sizes) {
        EXPECT_NEAR(size.width, width, 0.01);
        EXPECT_NEAR(size.height, height, 0.01);
    }
}

// The box of the foot "Page <number>" on the sheet (from 1), from "Page" to the number.
std::optional<PdfWord> foot(const std::vector<PdfWord>& words, int sheet, int number) {
    for (size_t i = 0; i + 1 < words.size(); ++i)
        if (words[i].page == sheet && words[i].text == "Page" && words[i + 1].page == sheet &&
            words[i + 1].text == std::to_string(number)) {
            PdfWord box = words[i];
            box.xMax = words[i + 1].xMax;
            box.text += " " + words[i + 1].text;
            return box;
        }
    return std::nullopt;
}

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
