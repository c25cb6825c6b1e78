// The layout job runner of tests: a job of N sample pages (LayoutSample.h) with given settings
// run through the driver's subfilter library to the recording writer or to the PDL writer
// stand-in.
#pragma once
#include "LayoutSample.h"

#include <string>

namespace QvTesting {

enum class LayoutWriter {
    Recording, // one line per hook and node (testing/filters/recwriter.cpp)
    Pdf,       // PJL header, the pages as PDF, footer
};

struct LayoutJob {
    int pages = 3;
    LayoutSettings settings; // after the sample's own (openLayoutJob)
    LayoutWriter writer = LayoutWriter::Recording;
    bool threaded = false;
};

struct LayoutJobOutput {
    std::string bytes; // all the writer wrote
    std::string pdf;   // for the PDF writer: the file of the PDF cut from the bytes
};

// Runs the job; the runner's own failures fail the current test.
LayoutJobOutput runLayoutJob(const LayoutJob& job);

} // namespace QvTesting
