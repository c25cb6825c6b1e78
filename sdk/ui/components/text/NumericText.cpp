#include "ui/components/text/NumericText.h"

#include "core/TextConv.h"
#include "core/WinCrt.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cwctype>
#include <limits>

namespace Qvist::XUL {

namespace {
bool isDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

// A number's text in the "C" form; long enough for every fixed float with its places.
template <class... Format> std::wstring charsOf(float value, Format... format) {
    char buffer[128];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value, format...);
    return widen(std::string(buffer, r.ec == std::errc() ? r.ptr : buffer));
}
} // namespace

std::wstring keepDigits(const std::wstring& text) {
    std::wstring kept;
    for (size_t i = 0; i < text.size(); ++i)
        if (isDigit(text[i]) || (i == 0 && text[i] == L'-'))
            kept += text[i];
    return kept;
}

int64_t readInteger(const std::wstring& text) {
    size_t i = 0;
    while (i < text.size() && std::iswspace(static_cast<wint_t>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+'))
        negative = text[i++] == L'-';
    constexpr int64_t limit = std::numeric_limits<int64_t>::max() / 10;
    int64_t magnitude = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
        magnitude =
            magnitude > limit ? std::numeric_limits<int64_t>::max() : magnitude * 10 + (text[i] - L'0');
    return negative ? -magnitude : magnitude;
}

size_t decimalDigits(int64_t value) {
    size_t digits = 1;
    for (uint64_t m = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value); m >= 10;
         m /= 10)
        ++digits;
    return digits;
}

std::wstring filterDecimal(const std::wstring& text, bool negatives, bool trim) {
    std::wstring kept;
    bool point = false;
    for (wchar_t c : text) {
        if (c == 0)
            break;
        if (isDigit(c) || (c == L'-' && negatives && kept.empty()) || (c == L'.' && !point)) {
            point = point || c == L'.';
            kept += c;
        }
    }
    if (trim) {
        if (!kept.empty() && kept.back() == L'.')
            kept.pop_back();
        if (!kept.empty() && kept.back() == L'-')
            kept.pop_back();
    }
    return kept;
}

float readDecimal(const std::wstring& text) {
    const std::string narrowText = narrow(text);
    // strtof saturates to infinity beyond the float range; the boxes clamp that to a bound.
    return std::strtof(narrowText.c_str(), nullptr);
}

std::wstring formatFixed(float value, int places) {
    return charsOf(value, std::chars_format::fixed, std::clamp(places, 0, kMaxDecimalPlaces));
}

std::wstring formatPlain(float value) {
    return widen(WinCrt::formatG(value));
}

std::wstring formatDigits(float value) {
    return charsOf(value, std::chars_format::fixed);
}

int placesOf(float increment) {
    if (!std::isfinite(increment) || !(increment > 0))
        return 0;
    const std::wstring digits = formatDigits(increment);
    const size_t point = digits.find(L'.');
    if (point == std::wstring::npos || digits.compare(0, point, std::wstring(point, L'0')) != 0)
        return 0; // at least 1 already
    const size_t first = digits.find_first_not_of(L'0', point + 1);
    return static_cast<int>(std::min<size_t>(first - point, kMaxDecimalPlaces));
}

size_t integerDigits(float value) {
    if (!(value > 1))
        return 1;
    if (!std::isfinite(value))
        value = std::numeric_limits<float>::max();
    const std::wstring whole = formatFixed(std::floor(value), 0);
    return whole.size();
}

} // namespace Qvist::XUL
