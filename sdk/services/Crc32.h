// The CRC-32 of zip entries and zlib streams (the reflected polynomial 0xEDB88320), continued
// from `crc` exactly as zlib's crc32(crc, bytes, n): by carry-less multiplication where the
// processor has it, else by zlib.
#pragma once
#include <cstddef>
#include <cstdint>

namespace Qvist::Services {

uint32_t crc32Of(uint32_t crc, const unsigned char* bytes, size_t n);

} // namespace Qvist::Services
