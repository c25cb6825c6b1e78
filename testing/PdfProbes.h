// What the PDF tools people use say about a PDF file: qpdf's structure check, pdfinfo's page
// sizes, pdftotext's word boxes and pdftoppm's pixels.
#pragma once
#include <string>
#include <vector>

namespace QvTesting {

struct PdfCheck {
    bool ok = false;    // `qpdf --check` exited 0 and found no errors
    std::string report; // its output
};
PdfCheck qpdfCheck(const std::string& pdf);

struct PdfPageSize {
    double width = 0, height = 0; // points
};
// Every page's size, first page first; empty when pdfinfo cannot read the file.
std::vector<PdfPageSize> pdfPageSizes(const std::string& pdf);

struct PdfWord {
    int page = 0;                                  // from 1
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0; // points from the page's top left corner
    std::string text;
};
// Every word of every page in reading order, as `pdftotext -bbox` finds them.
std::vector<PdfWord> pdfWords(const std::string& pdf);
// The texts of the words that follow one another, "Page" and "3" as "Page 3", where the first
// word is `first`: "Page 1", "Page 2", ... in the order they stand in the file.
std::vector<std::string> pdfWordPairs(const std::string& pdf, const std::string& first);

struct PdfRaster {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb; // rows from the top, three bytes a pixel
    const unsigned char* at(int x, int y) const { return rgb.data() + 3 * (size_t(y) * width + x); }
};
// One page (from 1) drawn by pdftoppm at `dpi`; empty when it cannot be drawn.
PdfRaster pdfPixels(const std::string& pdf, int page, int dpi);

} // namespace QvTesting
