// The debug copies of the print-ticket conversions' documents, written while the process logger
// has its "ptprovider" bit on: one new file per conversion, named after the conversion and a new
// GUID, in the user's KESTROVA folder (or the temporary folder when there is no user profile).
#pragma once
#include <string>

namespace Qvist {

enum class Conversion { TicketToDevmode, DevmodeToTicket, Capabilities };

// Writes the document's XML text, with the DEVMODE snapshot's text and the values of
// parameters named "...Password..." masked. Never throws and never fails the conversion: a
// missing folder, an existing file or link of the name, or a text that is no document writes
// nothing. The file's path, or empty when none was written.
std::wstring writeConversionLog(Conversion conversion, const std::string& documentXml);

} // namespace Qvist
