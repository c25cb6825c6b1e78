#include "core/WinCrt.h"

#include "sysinfoapi.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace Qvist::WinCrt {

namespace {
thread_local uint32_t randState = 1;
// The tick count when the library was loaded: the start the process clock counts from.
const uint64_t startTick = GetTickCount64();
} // namespace

int32_t clock() {
    return static_cast<int32_t>(GetTickCount64() - startTick);
}

void srand(unsigned int seed) {
    randState = seed;
}

int rand() {
    randState = randState * 214013u + 2531011u;
    return static_cast<int>((randState >> 16) & 0x7FFF);
}

std::string formatG(double value, int precision) {
    // std::to_chars in the general format with a precision writes printf's "%.*g" text.
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision);
    if (ec != std::errc())
        return std::string();
    std::string text(buf, end);
    if (!std::isfinite(value)) // printf's spelling of the specials
        return text;
    size_t e = text.find('e');
    if (e == std::string::npos || e + 2 > text.size())
        return text;
    // "e", the sign, then the digits: widen the digits to three.
    size_t digits = text.size() - (e + 2);
    if (digits < 3)
        text.insert(e + 2, 3 - digits, '0');
    return text;
}

namespace {

// The significant digits of the shortest text that reads back as the value, and the decimal
// exponent of the first; the count of digits is returned.
template <class T> int shortestDigits(T value, char (&digits)[32], int& exponent) {
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    int count = 0;
    const char* p = text;
    for (; p != end && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits[count++] = *p;
    exponent = 0;
    if (p != end)
        std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);
    return count;
}

// printf's "%.6g" text of a value whose shortest digits are six or fewer: the value rounded to
// six digits is those digits, whatever the precision of T, so the text is made from them.
std::string sixDigitText(bool negative, const char* digits, int count, int exponent) {
    std::string text = negative ? "-" : "";
    if (exponent < -4 || exponent >= 6) {
        text += digits[0];
        if (count > 1) {
            text += '.';
            text.append(digits + 1, static_cast<size_t>(count - 1));
        }
        text += exponent < 0 ? "e-" : "e+";
        const std::string power = std::to_string(exponent < 0 ? -exponent : exponent);
        text.append(power.size() < 3 ? 3 - power.size() : 0, '0');
        text += power;
    } else if (exponent >= 0) {
        const int whole = exponent + 1;
        text.append(digits, static_cast<size_t>(std::min(count, whole)));
        text.append(static_cast<size_t>(std::max(0, whole - count)), '0');
        if (count > whole) {
            text += '.';
            text.append(digits + whole, static_cast<size_t>(count - whole));
        }
    } else {
        text += "0.";
        text.append(static_cast<size_t>(-exponent - 1), '0');
        text.append(digits, static_cast<size_t>(count));
    }
    return text;
}

template <class T> std::string exactText(T value, int maxDigits) {
    if (!std::isfinite(value))
        return formatG(value);
    // No text of fewer digits than the shortest reads back as the value, so the search starts
    // there; six or fewer are the shortest digits themselves. Subnormal values take the search.
    char digits[32];
    int exponent = 0;
    const int shortest = shortestDigits(value, digits, exponent);
    const bool normal = value == 0 || std::isnormal(value);
    if (normal && shortest <= 6)
        return sixDigitText(std::signbit(value), digits, shortest, exponent);
    std::string text;
    for (int digits = normal ? shortest : 6; digits <= maxDigits; ++digits) {
        text = formatG(value, digits);
        T back{};
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), back);
        if (ec == std::errc() && back == value)
            break;
    }
    return text;
}

} // namespace

std::string formatGExact(float value) {
    return exactText(value, 9);
}

std::string formatGExact(double value) {
    return exactText(value, 17);
}

int64_t doubleToInt64(double value) {
    // -2^63 is representable and in range; 2^63 is not.
    if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0))
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

uint32_t doubleToUInt32(double value) {
    return static_cast<uint32_t>(doubleToInt64(value));
}

} // namespace Qvist::WinCrt
