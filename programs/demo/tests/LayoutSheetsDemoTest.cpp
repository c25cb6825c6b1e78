// The rows of `make demo-layout` that list their output pages one by one ("covers and
// interleave", "inserts", "letterhead, blank backs"): what the demo lists,
// checked against the expected sheets and against what pdfinfo and pdftotext -bbox find in the
// row's PDF.
#include "testing/Command.h"
#include "testing/PdfProbes.h"
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace QvTesting;

// A listed page: "page 3" or "blank", and the paper its label names.
struct ListedPage {
    std::string sample;
    std::string paper;
};

std::string layoutsFolder() {
    return currentRoot() + "/layouts";
}

// What `make demo-layout` prints for the three rows, run once in the test's platform root.
std::string demoOutput() {
    const CommandResult result =
        run("QV_PLATFORM_ROOT='" + currentRoot() + "' '" + binDir() + "/qvdemo' --layouts '" +
            layoutsFolder() + "' 'covers and interleave' inserts 'letterhead, blank backs' 2>&1");
    EXPECT_EQ(result.status, 0) << result.out;
    return result.out;
}

// The pages the demo lists under the row of `layout`; the PDF's path in `pdf`.
std::vector<ListedPage> listedPages(const std::string& output, const std::string& layout, std::string& pdf) {
    pdf = layoutsFolder() + "/" + layout + ".pdf";
    std::istringstream lines(output);
    std::vector<ListedPage> pages;
    bool inRow = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("  " + layout + " ")) {
            inRow = true;
            EXPECT_NE(line.find(pdf), std::string::npos) << line;
            continue;
        }
        // "      12  page 8   PaperSource=Drawer1; ..."
        std::istringstream words(line);
        int number = 0;
        std::string word;
        if (!inRow)
            continue;
        if (!line.starts_with("      ") || !(words >> number >> word))
            break;
        EXPECT_EQ(number, int(pages.size()) + 1) << line;
        ListedPage page;
        if (word == "page") {
            std::string n;
            words >> n;
            word += " " + n;
        }
        page.sample = word;
        std::getline(words >> std::ws, page.paper);
        pages.push_back(page);
    }
    EXPECT_TRUE(inRow) << "no row " << layout << " in: " << output;
    return pages;
}

// The sample page each page of the PDF shows at its foot ("page 3"), or "blank".
std::vector<std::string> samplesInPdf(const std::string& pdf, size_t pages) {
    std::vector<std::string> samples(pages, "blank");
    const std::vector<PdfWord> words = pdfWords(pdf);
    for (size_t i = 0; i + 1 < words.size(); ++i)
        if (words[i].text == "Page" && words[i].page >= 1 && size_t(words[i].page) <= pages)
            samples[words[i].page - 1] = "page " + words[i + 1].text;
    return samples;
}

std::string paper(const char* source, const char* type, const char* force, const char* duplex = nullptr) {
    std::string text = std::string("PaperSource=") + source + "; PaperSize=Letter; PaperType=" + type +
                       "; PageForceFrontSide=" + force + ";";
    return duplex ? text + " PageDuplex=" + duplex + ";" : text;
}

// The listed pages are those expected, and pdfinfo and pdftotext -bbox find them in the PDF.
void expectListed(const std::string& output, const std::string& layout,
                  const std::vector<ListedPage>& expected) {
    SCOPED_TRACE(layout);
    std::string pdf;
    const std::vector<ListedPage> listed = listedPages(output, layout, pdf);
    ASSERT_EQ(listed.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(listed[i].sample, expected[i].sample) << "page " << i + 1;
        EXPECT_EQ(listed[i].paper, expected[i].paper) << "page " << i + 1;
    }

    const PdfCheck check = qpdfCheck(pdf);
    EXPECT_TRUE(check.ok) << check.report;
    const std::vector<PdfPageSize> sizes = pdfPageSizes(pdf);
    ASSERT_EQ(sizes.size(), listed.size()) << "pdfinfo's page count";
    for (const PdfPageSize& size : sizes) {
        EXPECT_NEAR(size.width, 612, 0.01);
        EXPECT_NEAR(size.height, 792, 0.01);
    }
    const std::vector<std::string> samples = samplesInPdf(pdf, listed.size());
    for (size_t i = 0; i < listed.size(); ++i)
        EXPECT_EQ(samples[i], listed[i].sample) << "page " << i + 1 << " by pdftotext -bbox";
}

std::string page(int n) {
    return "page " + std::to_string(n);
}

TEST(LayoutSheetsDemo, TheSheetRowsListTheirPagesAsThePdfHasThem) {
    const std::string output = demoOutput();

    // The blank front cover from Drawer2, printed one-sided on a front side; then the sheets of
    // two pages, each followed by a blank interleave sheet from Drawer3 printed one-sided; page
    // 15 alone, since page 16 goes on the front of the back cover from Drawer4.
    const std::string oneSidedBlank = paper("Drawer3", "Thick", "ForceFrontSide", "ForceOneSided");
    std::vector<ListedPage> covers = {
        {"blank", paper("Drawer2", "Colour", "ForceFrontSide", "ForceOneSided")}};
    for (int front = 1; front < 15; front += 2) {
        covers.push_back({page(front), paper("Drawer1", "Plain", "ForceFrontSide")});
        covers.push_back({page(front + 1), paper("Drawer1", "Plain", "None")});
        covers.push_back({"blank", oneSidedBlank});
    }
    covers.push_back({page(15), paper("Drawer1", "Plain", "ForceFrontSide", "ForceOneSided")});
    covers.push_back({"blank", oneSidedBlank});
    covers.push_back({page(16), paper("Drawer4", "Recycled", "ForceFrontSide", "ForceOneSided")});
    expectListed(output, "covers and interleave", covers);

    // A blank sheet from Drawer2 before page 3, one-sided; pages 5 and 6 on a sheet from Drawer3.
    std::vector<ListedPage> inserts;
    for (int n = 1; n <= 16; ++n) {
        if (n == 3)
            inserts.push_back({"blank", paper("Drawer2", "Colour", "ForceFrontSide", "ForceOneSided")});
        const bool insert = n == 5 || n == 6;
        inserts.push_back({page(n), paper(insert ? "Drawer3" : "Drawer1", insert ? "Thick" : "Plain",
                                          n == 3 || n == 5 ? "ForceFrontSide" : "None")});
    }
    expectListed(output, "inserts", inserts);

    // Each page on the front of its own sheet of letterhead paper, a blank back after it.
    std::vector<ListedPage> letterhead;
    const std::string paperOnly = "PaperSource=Drawer1; PaperSize=Letter; PaperType=Letterhead;";
    for (int n = 1; n <= 16; ++n) {
        letterhead.push_back({page(n), paperOnly});
        letterhead.push_back({"blank", paperOnly + " PageForceFrontSide=None;"});
    }
    expectListed(output, "letterhead, blank backs", letterhead);
}

} // namespace
