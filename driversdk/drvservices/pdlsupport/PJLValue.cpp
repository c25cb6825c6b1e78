#include "pdlsupport/PJLValue.h"

namespace Qvist {

PJLValue PJLValue::quoted(std::string_view text) {
    PJLValue value;
    value.text_ = '"' + clean(text) + '"';
    return value;
}

std::string PJLValue::withoutControlCodes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x20)
            out += c;
    return out;
}

std::string PJLValue::clean(std::string_view text) {
    std::string out = withoutControlCodes(text);
    for (char& c : out)
        if (c == '"')
            c = '\'';
    return out;
}

} // namespace Qvist
