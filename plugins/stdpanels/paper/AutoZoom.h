// The automatic zoom of the Basic tab: the square scale fits the document's area inside the
// user's margins onto the sheet's printable area, the zoom fits the document's area inside its
// driver margins; n-up and booklet printing put several pages on the sheet.
#pragma once
#include "paper/PaperSizeTable.h"

#include <string>

namespace Qvist {

// Left, right, top and bottom, in millimetres.
struct PaperMargins {
    double left = 0, right = 0, top = 0, bottom = 0;
};

struct ZoomScales {
    int square = 100;
    int zoom = 100;
};

struct ZoomLayout {
    PaperSize document;
    PaperSize sheet;
    std::string nup; // "None", "_2in1", ... "_16in1"
    bool booklet = false;
    PaperMargins custom;         // the user's margins on the document
    PaperMargins sheetDriver;    // the driver margins of the print paper
    PaperMargins documentDriver; // the driver margins of the document paper
};

// Both scales in percent, each rounded to the nearest integer with exact halves going down. A
// layout whose areas are not all positive (a paper of unknown size, margins as large as the
// paper) keeps both at 100; an n-up value it does not know gives 0 and 0.
ZoomScales autoZoom(const ZoomLayout& layout);

} // namespace Qvist
