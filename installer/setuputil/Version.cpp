/*
 * Reads version texts and orders them. splitText cuts a text into pieces, leadingInteger makes
 * each a 32-bit number, and compareVersions ranks two versions by their packed 64-bit form. A text
 * without exactly four pieces throws in the constructor, and compareVersions lets that exception
 * through to its caller.
 */
#include "Version.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace Tessel {

std::vector<std::string> splitText(const std::string& text, const std::string& delimiters,
                                   bool removeBlanks) {
    std::vector<std::string> pieces;
    size_t lineStart = 0;
    while (lineStart < text.size()) {
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos)
            lineEnd = text.size();
        for (size_t at = lineStart; at < lineEnd;) {
            size_t next = text.find_first_of(delimiters, at);
            // The search runs over the whole text, so a delimiter found on a later line is cut
            // back to this line's end. "1..2\n3" split at "." gives "1", "2" and "3".
            if (next == std::string::npos || next > lineEnd)
                next = lineEnd;
            if (next > at)
                pieces.push_back(text.substr(at, next - at));
            at = next + 1;
        }
        lineStart = lineEnd + 1;
    }
    // Spaces go after the empty pieces were dropped, so "1. .2.3" still has four pieces and its
    // second reads as 0.
    if (removeBlanks)
        for (std::string& piece : pieces)
            std::erase(piece, ' ');
    return pieces;
}

int32_t leadingInteger(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int64_t value = 0;
    // One above the largest value, so that the smallest negative number fits: "-2147483649" gives
    // -2147483648 and "2147483648" gives 2147483647. Capping at each digit also keeps the product
    // far from overflowing 64 bits.
    constexpr int64_t kLimit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = std::min(value * 10 + (text[i] - '0'), kLimit);
    if (negative)
        return static_cast<int32_t>(-value);
    return static_cast<int32_t>(std::min(value, kLimit - 1));
}

Version::Version(int32_t major, int32_t minor, int32_t build, int32_t revision)
    : major{major}, minor{minor}, build{build}, revision{revision} {}

Version::Version(const std::string& text) {
    const std::vector<std::string> pieces = splitText(text, ".", true);
    if (pieces.size() != 4)
        throw std::runtime_error("invalid version string");
    major = leadingInteger(pieces[0]);
    minor = leadingInteger(pieces[1]);
    build = leadingInteger(pieces[2]);
    revision = leadingInteger(pieces[3]);
}

int64_t Version::toNumber() const {
    int64_t number = major;
    for (int32_t part : {minor, build, revision})
        number = number << 16 | static_cast<int64_t>(part);
    return number;
}

std::string Version::toString() const {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(build) + "." +
           std::to_string(revision);
}

std::string compareVersions(const std::string& first, const std::string& second) {
    const Version a(first), b(second);
    if (a > b)
        return "new";
    return a < b ? "old" : "same";
}

} // namespace Tessel
