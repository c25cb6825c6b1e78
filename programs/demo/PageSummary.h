// What the demo shows of each page of a spooler job of page-model XML: the sample's page number,
// the nodes by kind, whether the demo driver's mark is on it, and its bytes.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

struct PageSummary {
    std::string number; // the digits of the "Page N" text drawn on the page; "" when none
    unsigned canvases = 0;
    unsigned paths = 0;
    unsigned glyphRuns = 0;
    unsigned brushes = 0; // elements whose name ends in "Brush"
    bool marked = false;  // a path named "DemoMark"
    size_t bytes = 0;     // from "<FixedPage" to the end of "</FixedPage>"
};

// The pages of the data, in the order they were written.
std::vector<PageSummary> summarisePages(const std::string& data);
