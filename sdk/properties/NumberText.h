// Numbers to text and back, as the framework's standard streams in the "C" locale do it on the
// platform whose results stored settings rely on: integers in plain decimal, doubles as "%g"
// with a three-digit exponent; reading stops at the first character that cannot continue the
// number, and a text that does not begin with a number, or a number out of range, gives 0.
#pragma once
#include "core/TextConv.h"

#include <optional>
#include <string>
#include <string_view>

namespace Qvist {

template <class T> std::string stringify(T value);
template <class T> std::wstring stringifyW(T value) {
    return widen(stringify<T>(value));
}

template <> std::string stringify<int>(int value);
template <> std::string stringify<unsigned int>(unsigned int value);
template <> std::string stringify<double>(double value);

// An unsigned read accepts a leading minus and wraps: "-1" gives 4294967295.
template <> int destringify<int>(const std::string& text);
template <> unsigned int destringify<unsigned int>(const std::string& text);
template <> double destringify<double>(const std::string& text);

// The integer a text begins with, by the rule above; nothing when the text does not begin with
// a number or the number is out of range (where the conversion above gives 0).
std::optional<int> readInt(std::string_view text);

// The readings of destringify<int>, <unsigned int> and <double>, of a text read in place.
int textToInt(std::string_view text);
unsigned int textToUInt(std::string_view text);
double textToDouble(std::string_view text);

// The integer that begins the text, read as destringify<int> reads it, except that a number
// beyond the 32-bit range gives the nearest end of the range rather than 0.
int destringifySaturating(const std::string& text);

} // namespace Qvist
