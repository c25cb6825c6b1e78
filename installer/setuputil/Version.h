// Versions of four dotted numbers, as the installer compares product and package versions: each
// number a signed 32-bit integer, compared through one packed 64-bit number.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Tessel {

// The pieces of a text: line by line (a line feed ends a line), split at any of the delimiter
// characters, empty pieces dropped; with `removeBlanks` every space is taken out of each piece,
// which may leave it empty (it stays then).
std::vector<std::string> splitText(const std::string& text, const std::string& delimiters, bool removeBlanks);

// The leading decimal integer of a text by the C run time's atoi rules (white space, a sign,
// digits; 0 without digits), held to the 32-bit range as the Windows run time holds it.
int32_t leadingInteger(const std::string& text);

class Version {
public:
    // 1.0.0.0.
    Version() = default;
    Version(int32_t major, int32_t minor, int32_t build, int32_t revision);
    // Four pieces split at dots and line feeds, spaces dropped, each read as leadingInteger
    // reads it; std::runtime_error "invalid version string" for any other number of pieces.
    explicit Version(const std::string& text);
    virtual ~Version() = default;
    Version(const Version&) = default;
    Version& operator=(const Version&) = default;

    // The major number widened with its sign, then each further number shifted in 16 bits at a
    // time and OR-ed in with its sign: a number above 65535 spills into the field before it,
    // and a negative one sets every bit above its field.
    int64_t toNumber() const;
    bool operator<(const Version& other) const { return toNumber() < other.toNumber(); }
    bool operator>(const Version& other) const { return toNumber() > other.toNumber(); }
    // The four numbers, not the packed one.
    bool operator==(const Version& other) const {
        return major == other.major && minor == other.minor && build == other.build &&
               revision == other.revision;
    }
    std::string toString() const;

    int32_t major = 1;
    int32_t minor = 0;
    int32_t build = 0;
    int32_t revision = 0;
};

// "new" when the first version packs greater than the second, "same" when equal, "old" when
// smaller.
std::string compareVersions(const std::string& first, const std::string& second);

} // namespace Tessel
