// The code tables of the device queries: the codes a device reports and the driver's texts for
// them, and the one shape in which most queries read a code.
#pragma once
#include <initializer_list>
#include <string>

namespace Qvist {

class MFPStatus;

struct CodeText {
    int code;
    const char* text;
};

// The text of `code` in `table`; `otherwise` for a code the table does not list.
const char* codeText(int code, std::initializer_list<CodeText> table, const char* otherwise);

// Reads the integer object and sets `value` to the text of its code. `preset` (when not null) is
// assigned first; when the device gives no integer the result is false and `value` stays.
bool readCodeText(MFPStatus& status, const std::string& object, std::string& value, const char* preset,
                  std::initializer_list<CodeText> table, const char* otherwise);

// The integer object's code; 0 when the device gives none.
int readCode(MFPStatus& status, const std::string& object);

} // namespace Qvist
