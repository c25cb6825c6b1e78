/*
 * Converts ints to and from text through string streams set to the classic locale, so no digit
 * grouping enters the text; the one-argument reading wraps the two-argument one.
 */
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
    int value = 0;
    return stringToInt(text, value) ? value : 0;
}

bool stringToInt(const std::string& text, int& value) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    int read = 0;
    in >> read;
    if (in.fail())
        return false;
    value = read;
    return true;
}
