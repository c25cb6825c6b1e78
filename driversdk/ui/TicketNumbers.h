// The numbers the print-ticket conversions write as text and read back: decimal integers in the
// "C" locale. A text without a number reads as 0, and a number beyond 32 bits as the nearest end
// of the range, in every caller.
#pragma once
#include "kvtc/snmp/TextConversions.h"
#include "properties/NumberText.h"

#include <string>

namespace Qvist {

inline int stringToInt(const std::string& text) {
    return destringifySaturating(text);
}

} // namespace Qvist
