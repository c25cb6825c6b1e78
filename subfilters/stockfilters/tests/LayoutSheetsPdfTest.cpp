// Jobs of n-up and booklet sheets through the library to the PDL writer stand-in: the sheets
// people open in the PDF, measured by pdfinfo and read by pdftotext -bbox.
#include "testing/LayoutJob.h"
#include "testing/PdfProbes.h"

#include <gtest/gtest.h>

namespace {

using namespace QvTesting;

// Where the foot "Page <number>" of the sample stands on the sheet (from 1); xMin -1 when it is
// not there.
PdfWord footOf(const std::vector<PdfWord>& words, int sheet, int number) {
    for (size_t i = 0; i + 1 < words.size(); ++i)
        if (words[i].page == sheet && words[i].text == "Page" && words[i + 1].text == std::to_string(number))
            return words[i];
    return PdfWord{sheet, -1, -1, -1, -1, ""};
}

TEST(LayoutSheetsPdfTest, SevenPagesAtFourUpGiveTwoLetterSheetsInReadingOrder) {
    LayoutJob job;
    job.pages = 7;
    job.settings = {{"Nin1PagesPerSheet", "4"}};
    job.writer = LayoutWriter::Pdf;
    const LayoutJobOutput out = runLayoutJob(job);
    ASSERT_FALSE(out.pdf.empty());
    EXPECT_TRUE(qpdfCheck(out.pdf).ok);
    const std::vector<PdfPageSize> sizes = pdfPageSizes(out.pdf);
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_NEAR(sizes[0].width, 612, 0.01);
    EXPECT_NEAR(sizes[0].height, 792, 0.01);
    const std::vector<PdfWord> words = pdfWords(out.pdf);
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        const PdfWord foot = footOf(words, n <= 4 ? 1 : 2, n);
        ASSERT_GE(foot.xMin, 0);
        const int cell = (n - 1) % 4;
        EXPECT_EQ(foot.xMin > 306, cell % 2 == 1);
        EXPECT_EQ(foot.yMin > 396, cell >= 2);
    }
}

TEST(LayoutSheetsPdfTest, FivePagesAsABookletGiveFourSidesWithBlankHalves) {
    LayoutJob job;
    job.pages = 5;
    job.settings = {{"_2SidePrinting", "Booklet"}};
    job.writer = LayoutWriter::Pdf;
    const LayoutJobOutput out = runLayoutJob(job);
    ASSERT_FALSE(out.pdf.empty());
    const std::vector<PdfPageSize> sizes = pdfPageSizes(out.pdf);
    ASSERT_EQ(sizes.size(), 4u);
    EXPECT_NEAR(sizes[0].width, 792, 0.01);
    EXPECT_NEAR(sizes[0].height, 612, 0.01);
    // Sides "- | 1", "2 | -", "- | 3", "4 | 5".
    struct Foot {
        int sheet, number;
        bool right;
    };
    const std::vector<PdfWord> words = pdfWords(out.pdf);
    for (const Foot& f :
         {Foot{1, 1, true}, Foot{2, 2, false}, Foot{3, 3, true}, Foot{4, 4, false}, Foot{4, 5, true}}) {
        SCOPED_TRACE(f.number);
        const PdfWord foot = footOf(words, f.sheet, f.number);
        ASSERT_GE(foot.xMin, 0);
        EXPECT_EQ(foot.xMin > 396, f.right);
    }
    EXPECT_EQ(pdfWordPairs(out.pdf, "Page"),
              (std::vector<std::string>{"Page 1", "Page 2", "Page 3", "Page 4", "Page 5"}));
}

} // namespace
