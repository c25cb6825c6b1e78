// The driver versions a package's plug-in supports: dotted texts of up to four numbers.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace Qvist {

// The four numbers (major, minor, build, revision) of a dotted text; a part that holds no
// number, or is missing, is 0. Each part is read as a stream reads an unsigned number: blanks
// first are skipped and reading stops at the first character that is no digit.
std::array<uint64_t, 4> parseVersion(const std::string& text);

// Whether `version` lies between `minimum` and `maximum`, both included, compared as whole
// versions. An empty version or minimum passes; an empty maximum sets no upper bound.
bool versionInRange(std::string version, std::string minimum, std::string maximum);

} // namespace Qvist
