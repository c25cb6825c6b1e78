#include "properties/NumberText.h"

#include "core/WinCrt.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Qvist {

namespace {

bool isSpace(char c) {
    return c != 0 && std::strchr(" \t\n\v\f\r", c) != nullptr;
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Leading white space and an optional sign; returns the position after them.
size_t skipToNumber(std::string_view text, bool& negative) {
    size_t i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    return i;
}

// The decimal magnitude that begins the text; false when there is no digit or it exceeds
// `limit`.
bool readMagnitude(std::string_view text, uint64_t limit, bool& negative, uint64_t& magnitude) {
    size_t i = skipToNumber(text, negative);
    if (i >= text.size() || !isDigit(text[i]))
        return false;
    magnitude = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        magnitude = magnitude * 10 + static_cast<uint64_t>(text[i] - '0');
        if (magnitude > limit)
            return false;
    }
    return true;
}

} // namespace

template <> std::string stringify<int>(int value) {
    return std::to_string(value);
}
template <> std::string stringify<unsigned int>(unsigned int value) {
    return std::to_string(value);
}
template <> std::string stringify<double>(double value) {
    return WinCrt::formatG(value);
}

std::optional<int> readInt(std::string_view text) {
    bool negative;
    uint64_t m;
    if (!readMagnitude(text, 2147483648ull, negative, m))
        return std::nullopt;
    if (negative)
        return static_cast<int>(-static_cast<int64_t>(m));
    if (m > 2147483647ull)
        return std::nullopt;
    return static_cast<int>(m);
}

int textToInt(std::string_view text) {
    return readInt(text).value_or(0);
}

template <> int destringify<int>(const std::string& text) {
    return textToInt(text);
}

int destringifySaturating(const std::string& text) {
    bool negative;
    size_t i = skipToNumber(text, negative);
    const uint64_t limit = negative ? 2147483648ull : 2147483647ull;
    uint64_t magnitude = 0;
    for (; i < text.size() && isDigit(text[i]) && magnitude < limit; ++i)
        magnitude = std::min(magnitude * 10 + static_cast<uint64_t>(text[i] - '0'), limit);
    return negative ? static_cast<int>(-static_cast<int64_t>(magnitude)) : static_cast<int>(magnitude);
}

template <> unsigned int destringify<unsigned int>(const std::string& text) {
    return textToUInt(text);
}

unsigned int textToUInt(std::string_view text) {
    bool negative;
    uint64_t m;
    if (!readMagnitude(text, 4294967295ull, negative, m))
        return 0;
    uint32_t v = static_cast<uint32_t>(m);
    return negative ? 0u - v : v;
}

template <> double destringify<double>(const std::string& text) {
    return textToDouble(text);
}

double textToDouble(std::string_view text) {
    bool negative;
    size_t start = skipToNumber(text, negative);
    size_t i = start;
    size_t digits = 0;
    while (i < text.size() && isDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return 0.0;
    // An exponent counts only when at least one digit follows its sign.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            i = j;
        }
    }
    double value = 0.0;
    auto result = std::from_chars(text.data() + start, text.data() + i, value, std::chars_format::general);
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return negative ? -value : value;
}

} // namespace Qvist
