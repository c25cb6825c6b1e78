#include "NumberText.h"

#include <locale>
#include <sstream>

std::string intToString(int value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

int stringToInt(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    int value = 0;
    in >> value;
    return in.fail() ? 0 : value;
}
