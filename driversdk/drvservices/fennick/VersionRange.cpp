#include "fennick/VersionRange.h"

#include <cctype>
#include <limits>

namespace Qvist {

namespace {

// The number at the start of `part` after blanks, as a stream reads an unsigned 64-bit value: 0
// when there is none or it does not fit.
uint64_t leadingNumber(const std::string& part) {
    size_t at = 0;
    while (at < part.size() && std::isspace(static_cast<unsigned char>(part[at])))
        ++at;
    uint64_t value = 0;
    bool any = false;
    for (; at < part.size() && std::isdigit(static_cast<unsigned char>(part[at])); ++at) {
        const uint64_t digit = static_cast<uint64_t>(part[at] - '0');
        if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10)
            return std::numeric_limits<uint64_t>::max();
        value = value * 10 + digit;
        any = true;
    }
    return any ? value : 0;
}

} // namespace

std::array<uint64_t, 4> parseVersion(const std::string& text) {
    std::array<uint64_t, 4> numbers{};
    size_t start = 0;
    for (size_t place = 0; place < numbers.size() && start <= text.size(); ++place) {
        // The fourth number takes everything after the third dot.
        const size_t dot = place + 1 < numbers.size() ? text.find('.', start) : std::string::npos;
        numbers[place] = leadingNumber(text.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    return numbers;
}

bool versionInRange(std::string version, std::string minimum, std::string maximum) {
    if (version.empty() || minimum.empty())
        return true;
    const std::array<uint64_t, 4> found = parseVersion(version);
    if (found < parseVersion(minimum))
        return false;
    return maximum.empty() || !(parseVersion(maximum) < found);
}

} // namespace Qvist
