// What the tests of the standard layout and the blank page subfilter share: a job of the sample
// through the whole driver library to the job runner's Pages writer, the paper of the job and
// its drawers, and the one-line form of an output page their tables compare.
#pragma once
#include "testing/LayoutJob.h"

#include <initializer_list>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace StockTesting {

using QvTesting::LayoutJob;
using QvTesting::LayoutJobOutput;
using QvTesting::LayoutSettings;
using QvTesting::LayoutWriter;
using QvTesting::SamplePageShape;
using QvTesting::WrittenPage;

// A4 at 600 dpi, portrait, in device pixels.
inline constexpr float kA4W = 4960.63f, kA4H = 7015.748f;

// The job's own paper and the drawers it describes.
inline const LayoutSettings kPaper = {{"PaperSource", "Drawer1"},      {"PaperType", "Plain"},
                                      {"Drawer2_PaperSize", "Letter"}, {"Drawer2_PaperType", "Colour"},
                                      {"Drawer3_PaperSize", "Letter"}, {"Drawer3_PaperType", "Thick"},
                                      {"Drawer4_PaperSize", "Letter"}, {"Drawer4_PaperType", "Recycled"}};
inline const LayoutSettings kDuplex = {{"_2SidePrinting", "LongEdge"}};
inline const LayoutSettings kLetterHead = {{"LetterHeadPrintMode", "LetterHeadOn"}};

inline LayoutSettings join(std::initializer_list<LayoutSettings> lists) {
    LayoutSettings all = kPaper;
    for (const LayoutSettings& list : lists)
        all.insert(all.end(), list.begin(), list.end());
    return all;
}

// An output page as the tables write it: "P<n>" for sample page n or "B" for a page without
// one, its "PaperSource"/"PaperType", then its "PageForceFrontSide" and "PageDuplex" ("-" when
// it has none).
inline std::string describe(const WrittenPage& page) {
    return (page.number ? "P" + std::to_string(page.number) : std::string("B")) + " " + page["PaperSource"] +
           "/" + page["PaperType"] + " " + page["PageForceFrontSide"] + " " + page["PageDuplex"];
}

inline std::vector<std::string> describe(const LayoutJobOutput& out) {
    std::vector<std::string> lines;
    for (const WrittenPage& page : out.pages)
        lines.push_back(describe(page));
    return lines;
}

inline LayoutJobOutput run(const LayoutSettings& settings, int pages,
                           std::map<int, SamplePageShape> shapes = {}, std::vector<std::string> read = {}) {
    LayoutJob job;
    job.pages = pages;
    job.settings = settings;
    job.shapes = std::move(shapes);
    job.readSettings = std::move(read);
    job.writer = LayoutWriter::Pages;
    return QvTesting::runLayoutJob(job);
}

inline SamplePageShape sized(float width, float height) {
    return SamplePageShape{width, height, {}};
}

// A row of a sequence table: the job's settings and pages in, its output pages out (describe).
struct SheetCase {
    const char* what;
    LayoutSettings settings;
    int pages;
    std::map<int, SamplePageShape> shapes;
    std::vector<std::string> out;
};

inline void PrintTo(const SheetCase& c, std::ostream* os) {
    *os << c.what;
}

} // namespace StockTesting
