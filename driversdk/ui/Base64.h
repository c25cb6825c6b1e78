// Base64 text to bytes (the standard alphabet of RFC 4648), read leniently as the common
// decoding tools read text with line breaks: characters outside the alphabet are skipped, and the
// text ends at a NUL.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace Qvist {

// The bytes of the text; false (and no bytes) when the text does not decode: a last group of a
// single character, a group whose "=" padding is misplaced, or a group cut short without its
// padding. Groups may follow a padded group.
bool decodeBase64(std::string_view text, std::vector<uint8_t>& bytes);

} // namespace Qvist
