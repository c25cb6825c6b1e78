// The font size of ID print as it is stored: the decimal text of the number a typed text begins
// with, at least 6. The setting reaches the job's header, so nothing else of the text is kept.
#pragma once
#include <string>

namespace Qvist {

// "12" and "12abc" give "12", "7pt" "7"; a text that begins with no number, or a number below 6
// (or beyond the range of a 32-bit number), gives "6".
std::string idPrintFontSize(const std::string& typed);

} // namespace Qvist
