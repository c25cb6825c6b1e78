// The number texts of the numeric text boxes: the keystroke filters' character rules, reading
// whole and decimal numbers from what the user typed, and the number forms the boxes write.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace Qvist::XUL {

// The most decimal places a decimal box derives or writes: a float carries no more.
constexpr int kMaxDecimalPlaces = 9;

// The first character when it is a digit or "-", then only the digits of the rest.
std::wstring keepDigits(const std::wstring& text);
// The whole number the text begins with (after blanks and a sign), 0 when it begins with
// none; a number beyond 64 bits saturates, so callers can clamp it to their bounds.
int64_t readInteger(const std::wstring& text);
// The number of digits of the decimal text of `value`, without its sign.
size_t decimalDigits(int64_t value);

// Keeps the digits, the first "." and, when `negatives`, a "-" met before anything was kept,
// up to the end or a NUL. `trim` then drops a trailing "." and after it a trailing "-".
std::wstring filterDecimal(const std::wstring& text, bool negatives, bool trim);
// The float a filtered text gives; 0 for a text without digits.
float readDecimal(const std::wstring& text);

// `places` digits after the point (none and no point for 0); places outside 0 to
// kMaxDecimalPlaces are taken as the nearest of them.
std::wstring formatFixed(float value, int places);
// The framework's one "%g" text with six significant digits ("1.23457e+006").
std::wstring formatPlain(float value);
// The shortest text of plain digits that reads back as the same float, never with an
// exponent: 100 gives "100", 1e7 gives "10000000", 0.13f gives "0.13".
std::wstring formatDigits(float value);

// The decimal places an increment asks for: how many times it is multiplied by 10 until it is
// at least 1, counted on its shortest decimal text so that 0.01 gives 2 and 0.0001 gives 4.
// 0 for an increment that is not finite and above 0; at most kMaxDecimalPlaces.
int placesOf(float increment);
// The digits before the point of a number up to `value`: those of its whole part when above
// 1, otherwise 1.
size_t integerDigits(float value);

} // namespace Qvist::XUL
