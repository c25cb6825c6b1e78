// The printer's document sheet run through its settings state as the print system runs it: the
// host in "DocProp" adds its plug-ins' pages through the print system's callback, the print
// system shows them, and a scripted user picks an item in one combo box and presses OK.
#pragma once
#include <qvplatform/PrintSystemSheet.h>

#include <string>

namespace Qvist {
class UIHost;
}

// Runs the host in "DocProp" with `sheet` as the print system's side, until its pages are added.
void runInDocumentSheet(Qvist::UIHost& host, QvPlatform::Windows::PrintSystemSheet& sheet);

// Prints each step; false when the sheet has no combo box `feature` offering `option`.
bool runDocumentSheet(Qvist::UIHost& host, const std::string& feature, const std::string& option);
