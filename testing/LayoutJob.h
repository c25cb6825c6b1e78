// The layout job runner of tests: a job of N sample pages (LayoutSample.h) with given settings
// run through the driver's subfilter library to the recording writer or to the PDL writer
// stand-in.
#pragma once
#include "LayoutSample.h"

#include "dom/FixedPage.h"

#include <functional>
#include <string>
#include <vector>

namespace QvTesting {

enum class LayoutWriter {
    Recording, // one line per hook and node (testing/filters/recwriter.cpp)
    Pdf,       // PJL header, the pages as PDF, footer
    PageText,  // each page as canonical page text (testing/filters/pagetextwriter.cpp)
};

// Page `number` of a job, counted from 1 over its documents.
using LayoutPageMaker = std::function<Qvist::SmartPtr<Qvist::Dom::FixedPage>(int number)>;

struct LayoutJob {
    int pages = 3; // in each document
    int documents = 1;
    LayoutSettings settings; // after the sample's own (openLayoutJob)
    LayoutWriter writer = LayoutWriter::Recording;
    bool threaded = false;
    LayoutPageMaker page; // the layout sample's pages when not set
};

struct LayoutJobOutput {
    std::string bytes; // all the writer wrote
    std::string pdf;   // for the PDF writer: the file of the PDF cut from the bytes
    // For the page-text writer: the text of each page written, in order, and the writer's
    // lines in order, "page", "endDocument" and "endJob".
    std::vector<std::string> pages;
    std::vector<std::string> events;
};

// Runs the job; the runner's own failures fail the current test.
LayoutJobOutput runLayoutJob(const LayoutJob& job);

} // namespace QvTesting
