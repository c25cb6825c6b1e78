#include "kvtc/snmp/TextConversions.h"

#include <locale>
#include <sstream>

namespace Qvist {

std::string intToString(int value) {
    return std::to_string(value);
}

std::wstring intToWString(int value) {
    std::wostringstream out;
    out.imbue(std::locale::classic());
    if (!(out << value))
        return {};
    return out.str();
}

int wstringToInt(const std::wstring& text) {
    std::wistringstream in(text);
    in.imbue(std::locale::classic());
    int value = 0;
    if (!(in >> value))
        return 0;
    return value;
}

std::string& toLowerInPlace(std::string& text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace Qvist
