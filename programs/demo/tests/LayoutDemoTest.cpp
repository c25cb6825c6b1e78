// `make demo-layout` end to end: qvdemo --layouts in the test's fresh platform root.
#include "testing/Command.h"
#include "testing/PdfProbes.h"
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace QvTesting;

TEST(LayoutDemo, ThePlainRowIsTheSampleAsSixteenLetterPagesInTheirOrder) {
    const std::string folder = currentRoot() + "/layouts";
    const CommandResult result = run("QV_PLATFORM_ROOT='" + currentRoot() + "' '" + binDir() +
                                     "/qvdemo' --layouts '" + folder + "' 2>&1");
    ASSERT_EQ(result.status, 0) << result.out;
    const std::string pdf = folder + "/plain.pdf";
    const size_t row = result.out.find("\n  plain ");
    ASSERT_NE(row, std::string::npos) << result.out;
    const std::string line = result.out.substr(row + 1, result.out.find('\n', row + 1) - row - 1);
    for (const char* cell : {"(none)", " 16 ", "612 x 792", pdf.c_str()})
        EXPECT_NE(line.find(cell), std::string::npos) << cell << " in: " << line;

    const PdfCheck check = qpdfCheck(pdf);
    EXPECT_TRUE(check.ok) << check.report;
    const std::vector<PdfPageSize> sizes = pdfPageSizes(pdf);
    ASSERT_EQ(sizes.size(), 16u);
    for (const PdfPageSize& size : sizes) {
        EXPECT_NEAR(size.width, 612, 0.01);
        EXPECT_NEAR(size.height, 792, 0.01);
    }
    std::vector<std::string> expected;
    for (int n = 1; n <= 16; ++n)
        expected.push_back("Page " + std::to_string(n));
    EXPECT_EQ(pdfWordPairs(pdf, "Page"), expected);
}

} // namespace
