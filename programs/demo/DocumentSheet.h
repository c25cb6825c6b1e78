// The printer's document sheet as the print system runs it: the host in "DocProp" adds its
// plug-ins' pages through the print system's callback and the print system shows them; through
// the driver UI entry, a scripted user picks an item in one combo box and presses OK.
#pragma once
#include <qvplatform/PrintSystemSheet.h>

#include <memory>
#include <string>
#include <vector>

namespace Qvist {
class UIHost;
}

// Runs the host in the UI mode `mode` ("DocProp", "DevProp") with `sheet` as the print system's
// side, until its pages are added.
void runInSheet(Qvist::UIHost& host, QvPlatform::Windows::PrintSystemSheet& sheet, const char* mode);
// The same in "DocProp".
void runInDocumentSheet(Qvist::UIHost& host, QvPlatform::Windows::PrintSystemSheet& sheet);

namespace QvPrintSys {
class DriverUiEntry;
class WholeDevmode;
} // namespace QvPrintSys
namespace QvPlatform {
class PrintCore;
}

// The driver UI entry "oemshell.dll" loaded on the printer's handle as the print system loads it;
// null, with the reason on standard error, when it cannot be.
std::unique_ptr<QvPrintSys::DriverUiEntry> loadDriverUiEntry(HANDLE printer, QvPlatform::PrintCore* core);

// The printer's document properties opened through the driver UI entry as the print system opens
// them, on the whole DEVMODE: initialisation, the sheet with a scripted user who picks `option` in
// the combo box `feature` and presses OK, the result set, destruction; each call printed. False
// when the sheet offers no such choice or a call fails.
bool runDocumentProperties(QvPrintSys::DriverUiEntry& entry, QvPrintSys::WholeDevmode& devmode,
                           const std::string& feature, const std::string& option);
