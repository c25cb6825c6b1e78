// Wide text as stored by the registry and the spooler: UTF-16LE bytes, two per code unit.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Qvist {

// The units of `text` as little-endian bytes, with a zero unit after them when asked.
std::vector<uint8_t> toUtf16Bytes(const std::wstring& text, bool terminator = true);
// The units held in `size` bytes (an odd last byte is ignored), up to the first zero unit.
std::wstring fromUtf16Bytes(const uint8_t* data, size_t size);

} // namespace Qvist
