// The printer's document sheet run through its settings state as the print system runs it: the
// host in "DocProp" adds its plug-ins' pages through the print system's callback, the print
// system shows them, a scripted user takes a picture of each page, picks an item in one combo box
// and presses OK.
#pragma once
#include <qvplatform/Gdi.h>
#include <qvplatform/PrintSystemSheet.h>

#include <string>
#include <vector>

namespace Qvist {
class UIHost;
}

// Runs the host in "DocProp" with `sheet` as the print system's side, until its pages are added.
void runInDocumentSheet(Qvist::UIHost& host, QvPlatform::Windows::PrintSystemSheet& sheet);

// One run of the document sheet in this process.
struct DocumentSheetRun {
    int number = 1;       // counted from 1
    std::string pictures; // the host folder the page pictures go into, as "run<number>-<page>.png"
    // Filled by the run: each page as it showed before the pick, in page order.
    std::vector<QvPlatform::Gdi::Picture> pages;
};

// Prints each step, saying of each page picture whether it looks as in `earlier` (a run before,
// when given); false when the sheet has no combo box `feature` offering `option` or a picture
// cannot be written.
bool runDocumentSheet(Qvist::UIHost& host, const std::string& feature, const std::string& option,
                      DocumentSheetRun& run, const DocumentSheetRun* earlier);
