// The papers.hex text: a count, then per paper its name in UTF-16 units (low byte first, ended
// by the unit 0000) and its width and height in thousandths of a millimetre, every number in
// upper-case hexadecimal digits, most significant first, without separators.
#pragma once
#include "forms/Form.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Qvist {

// The papers, in text order; nothing for a malformed text: a digit that is not 0-9 or A-F (lower
// case too), a record cut short, a name over kMaxPaperName units, or a count the text cannot hold.
// A count of 0 or less is no papers.
inline constexpr size_t kMaxPaperName = 255;

std::optional<std::vector<Form>> parsePapersHex(std::string_view text);
// The most of a paper file that is read.
inline constexpr size_t kMaxPapersFileBytes = 8192;

} // namespace Qvist
