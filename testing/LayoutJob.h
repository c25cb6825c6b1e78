// The layout job runner of tests: a job of N sample pages (LayoutSample.h) with given settings
// run through the driver's subfilter library to the recording writer, to the PDL writer
// stand-in, or to a writer of the runner's own that keeps what it got of each page.
#pragma once
#include "LayoutSample.h"

#include "core/SmartPtr.h"
#include "dom/FixedPage.h"
#include "services/logger/Logger.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace QvTesting {

enum class LayoutWriter {
    Recording, // one line per hook and node (testing/filters/recwriter.cpp)
    Pdf,       // PJL header, the pages as PDF, footer
    Pages,     // LayoutJobOutput::pages and ::events
};

// Page `number` of a job, counted from 1 over its documents.
using LayoutPageMaker = std::function<Qvist::SmartPtr<Qvist::Dom::FixedPage>(int number)>;

struct LayoutJob {
    int pages = 3;
    // The pages of each document, in order; empty for one document of `pages` pages.
    std::vector<int> documents;
    LayoutSettings settings; // after the sample's own (openLayoutJob)
    // Pages that differ from the sample's Letter pages, by their number in the job (from 1).
    std::map<int, SamplePageShape> shapes;
    // Pages built by the test, each entering whole, in place of the sample's; not set: the sample's.
    LayoutPageMaker page;
    // For the Pages writer: settings it reads from each page besides kWrittenSettings.
    std::vector<std::string> readSettings;
    LayoutWriter writer = LayoutWriter::Recording;
    bool threaded = false;
    // The controller's logger; none (a logger that drops every line) when null.
    Qvist::SmartPtr<Qvist::Services::Logger> logger;
};

// What the Pages writer reads of every page it gets.
inline const std::vector<std::string> kWrittenSettings = {
    "PaperSource",
    "PaperSize",
    "PaperType",
    "Orientation",
    "PageForceFrontSide",
    "PageDuplex",
    "CustomPaperSizeWidth",
    "CustomPaperSizeHeight",
    "OverlayImage",
    "Overlay",
    "NegativeImage",
    "_2SidePrinting",
};

// A page as the Pages writer got it.
struct WrittenPage {
    // The number of the sample page it carries (its "Page N" text); 0 for a page without one.
    int number = 0;
    float width = 0, height = 0;
    size_t children = 0;
    // The settings as a writer reads them, the page's own entry first and else what it
    // inherits; a setting masked on the page or held by no scope is missing.
    std::map<std::string, std::string> settings;
    // Those of them that the page holds itself.
    std::set<std::string> own;
    // The page as canonical page text (PageText.h).
    std::string text;

    // The setting's text, "-" when it is missing.
    std::string operator[](const std::string& name) const;
};

struct LayoutJobOutput {
    std::string bytes; // all the writer wrote
    std::string pdf;   // for the PDF writer: the file of the PDF cut from the bytes
    // For the Pages writer: the pages in the order written, and the writer's hooks in order,
    // "P<number>" ("P0" for a page without number) for each page, "end" for each document end.
    std::vector<WrittenPage> pages;
    std::vector<std::string> events;
    // The same settings as the writer's job scope gives them at the job's end.
    std::map<std::string, std::string> job;
};

// Runs the job; the runner's own failures fail the current test.
LayoutJobOutput runLayoutJob(const LayoutJob& job);

} // namespace QvTesting
