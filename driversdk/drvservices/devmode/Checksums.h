// The two checksums of the private DEVMODE block: the one-at-a-time hash (field ids, enumeration
// values, the block header) and a 16-bit Fletcher sum (each field record's header and data).
// Both read every byte as a signed value.
#pragma once
#include <cstdint>

namespace Qvist {

uint32_t genChecksum(const char* data, unsigned length);
// Fletcher sums of 8 bits kept in 16-bit registers and folded after every 21 bytes.
uint16_t genFletcherChecksum(const char* data, unsigned length);

} // namespace Qvist
