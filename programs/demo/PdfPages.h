// The pages of a PDF that the layout demo printed, as it lists them: the sample page each one
// carries and the paper the PDL writer stand-in labelled it with.
#pragma once
#include <string>
#include <vector>

struct PdfPageFacts {
    int samplePage = 0; // the number of its "Page N" text; 0 for a page without one (a blank)
    std::string paper;  // the page's label ("PaperSource=Drawer2; PaperType=Colour;"), "" for none
};

// Every page of the PDF in order, from `pdftotext` and `qpdf --json`; empty when they cannot
// read it.
std::vector<PdfPageFacts> pdfPageFacts(const std::string& pdf);
