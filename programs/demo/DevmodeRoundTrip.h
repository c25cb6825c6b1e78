// The road from the print system to the driver and back: the print system loads the driver UI
// entry (oemshell.dll), gets the printer's default DEVMODE from it and stores it, opens the
// printer's document properties for a user (when a choice is given), turns the resulting DEVMODE
// into a print ticket and a changed ticket back into a DEVMODE, and asks for the print
// capabilities; the ticket and the capabilities are written beside the run and checked against
// the print schema.
#pragma once
#include <string>
#include <vector>

// `samples`: the folder of the sample packages (and the print schema); `sheetChoice`: the
// "Feature=Value" a scripted user picks on the document sheet (no sheet when empty); `changes`:
// "Feature=Value" texts applied to the DEVMODE after it; `root`: where ticket.xml and
// capabilities.xml go. False when a change is not written Feature=Value, the sheet does not offer
// the choice or a call of the print system fails.
bool runDevmodeRoundTrip(const std::wstring& printer, const std::string& samples,
                         const std::string& sheetChoice, const std::vector<std::string>& changes,
                         const std::string& root);
