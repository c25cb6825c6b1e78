// `make demo-marking` end to end: qvdemo --marking in the test's fresh platform root, and what a
// person sees on its PDF's first page.
#include "testing/Command.h"
#include "testing/Golden.h"
#include "testing/PdfProbes.h"
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace QvTesting;

struct DemoRun {
    CommandResult result;
    std::string pdf;
};

// Runs the step into `folder` with the system time of every program frozen.
DemoRun runMarking(const std::string& folder) {
    DemoRun run;
    run.result = QvTesting::run("QV_FROZEN_SYSTEM_TIME=133500000000000000 QV_PLATFORM_ROOT='" +
                                currentRoot() + "/" + folder + "-root' '" + binDir() +
                                "/qvdemo' --marking '" + currentRoot() + "/" + folder + "' 2>&1");
    const size_t at = run.result.out.find("PDF: ");
    if (at != std::string::npos)
        run.pdf = run.result.out.substr(at + 5, run.result.out.find('\n', at) - at - 5);
    return run;
}

bool grey(const unsigned char* p) {
    return std::abs(p[0] - p[1]) <= 1 && std::abs(p[1] - p[2]) <= 1;
}

// Pixels darker than `level` in the square of side 2r around (x, y), at 72 dpi.
int darkAround(const PdfRaster& page, int x, int y, int r, int level) {
    int n = 0;
    for (int j = y - r; j < y + r; ++j)
        for (int i = x - r; i < x + r; ++i)
            n += page.at(i, j)[1] < level;
    return n;
}

TEST(MarkingDemoTest, TheReportCarriesEveryMarkInGreyAndTwoRunsGiveTheSameBytes) {
    const DemoRun first = runMarking("marking");
    ASSERT_EQ(first.result.status, 0) << first.result.out;
    EXPECT_NE(first.result.out.find("page 1: "), std::string::npos) << first.result.out;
    EXPECT_NE(first.result.out.find("  page  watermark"), std::string::npos) << first.result.out;
    ASSERT_FALSE(first.pdf.empty()) << first.result.out;

    const PdfCheck check = qpdfCheck(first.pdf);
    EXPECT_TRUE(check.ok) << check.report;
    EXPECT_EQ(pdfPageSizes(first.pdf).size(), 4u);
    const std::string fonts = capture("pdffonts '" + first.pdf + "'");
    EXPECT_NE(fonts.find("+DejaVuSans"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find("yes yes"), std::string::npos) << fonts;

    const PdfRaster page = pdfPixels(first.pdf, 1, 72);
    ASSERT_EQ(page.width, 612);
    ASSERT_EQ(page.height, 792);
    int colour = 0;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
            colour += !grey(page.at(x, y));
    EXPECT_EQ(colour, 0) << "pixels not grey";
    // The watermark: dark along the diagonal through the centre, the other diagonal light.
    int along = 0, across = 0;
    for (int t = -150; t <= 150; t += 30) {
        along += darkAround(page, 306 + t, 396 + t, 8, 160);
        across += darkAround(page, 306 + t, 396 - t, 8, 160);
    }
    EXPECT_GT(along, 3 * across + 20) << along << " against " << across;
    // The letterhead's logo at the foot's right, under the page: its dark square and light diamond.
    EXPECT_GT(darkAround(page, 445, 690, 8, 100), 200);
    EXPECT_GT(page.at(525, 723)[1], 120);
    // The pattern's dots in the background: light grey, never white, where nothing else is.
    const unsigned char* background = page.at(500, 140);
    EXPECT_LT(background[1], 250);
    EXPECT_GT(background[1], 180);
    // The photo in grey: its sky lighter than its meadow, and lighter towards the horizon.
    EXPECT_GT(page.at(100, 330)[1], page.at(100, 380)[1]);
    EXPECT_LT(page.at(93, 252)[1] + 20, page.at(93, 318)[1]);

    const DemoRun second = runMarking("again");
    ASSERT_EQ(second.result.status, 0) << second.result.out;
    EXPECT_EQ(readFile(second.pdf), readFile(first.pdf));
}

} // namespace
