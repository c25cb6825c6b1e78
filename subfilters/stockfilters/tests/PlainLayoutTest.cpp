// A job with no layout settings through the library to the PDL writer stand-in: the PDF that
// people open has the sample's pages as they came in.
#include "testing/LayoutJob.h"
#include "testing/PdfProbes.h"

#include <gtest/gtest.h>

namespace {

using namespace QvTesting;

TEST(PlainLayoutTest, ThePagesReachThePdfAsLetterPagesInTheirOrderWithTheirMarks) {
    LayoutJob job;
    job.pages = 4;
    job.writer = LayoutWriter::Pdf;
    const LayoutJobOutput out = runLayoutJob(job);
    ASSERT_FALSE(out.pdf.empty());

    const PdfCheck check = qpdfCheck(out.pdf);
    EXPECT_TRUE(check.ok) << check.report;
    const std::vector<PdfPageSize> sizes = pdfPageSizes(out.pdf);
    ASSERT_EQ(sizes.size(), 4u);
    for (const PdfPageSize& size : sizes) {
        EXPECT_NEAR(size.width, 612, 0.01);
        EXPECT_NEAR(size.height, 792, 0.01);
    }
    EXPECT_EQ(pdfWordPairs(out.pdf, "Page"),
              (std::vector<std::string>{"Page 1", "Page 2", "Page 3", "Page 4"}));
    for (const PdfWord& word : pdfWords(out.pdf)) {
        if (word.text == "Page") { // at the foot
            EXPECT_GT(word.yMin, 700) << "page " << word.page;
        }
    }

    // At 36 dpi the corner mark's triangle covers the top left corner from 9 to 45 pixels in.
    const PdfRaster first = pdfPixels(out.pdf, 1, 36);
    ASSERT_EQ(first.width, 306);
    ASSERT_EQ(first.height, 396);
    EXPECT_LT(first.at(14, 14)[0], 64) << "inside the corner mark";
    EXPECT_GT(first.at(40, 40)[0], 192) << "beyond its diagonal";
    EXPECT_GT(first.at(290, 380)[0], 192) << "the far corner";
}

} // namespace
