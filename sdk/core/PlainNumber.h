// Numbers read without a stream where a stream would read the same value: the texts the
// framework's own number formatting writes.
#pragma once
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace Qvist {

// The whole text as one number: a minus, digits with a point, an exponent, read as a standard
// stream reads it. False, the value unspecified, for any other text, and for values a stream
// reports out of its range or reads with less precision: those are left to a stream.
template <class T> bool readPlainNumber(std::string_view text, T& value) {
    if (text.empty() || text[0] == '+')
        return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'))
            return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return false;
    if constexpr (std::is_floating_point_v<T>)
        return value == 0 || std::isnormal(value);
    return true;
}

} // namespace Qvist
