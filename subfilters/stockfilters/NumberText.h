// Decimal texts of ints, written and read in the "C" locale whatever the process locale is.
#pragma once
#include <string>

// "-5" for -5.
std::string intToString(int value);
// The integer at the start of the text: white space skipped, an optional sign, the digits up to
// the first character that cannot continue the number (" -12x" gives -12). 0 when the text
// starts with no number or its number lies outside the int range.
int stringToInt(const std::string& text);
// The same reading, telling whether the text starts with a number in the int range: false,
// `value` unchanged, when it does not.
bool stringToInt(const std::string& text, int& value);
