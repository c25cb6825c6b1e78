// The driver's private DEVMODE block: a 20-byte header (the OEM private-area header, the bytes
// of field records in use and a checksum of the header) followed by self-describing field
// records. All integers are little-endian; the block is read and written byte by byte.
#pragma once
#include <cstddef>
#include <cstdint>

namespace Qvist {

struct KestDevMode {
    uint8_t bytes[10240];
};

namespace KestBlock {
constexpr size_t kSize = 10240; // the size the driver announces to the print system
constexpr uint32_t kSignature = 0x51565354;
constexpr uint32_t kVersion = 4835;
constexpr size_t kHeaderSize = 20;
constexpr size_t kAreaSize = kSize - kHeaderSize; // the bytes field records may use
constexpr size_t kSizeInUseOffset = 12;
constexpr size_t kChecksumOffset = 16;
constexpr size_t kRecordHeaderSize = 16;
constexpr uint16_t kRecordMagic = 0x5555;
} // namespace KestBlock

static_assert(sizeof(KestDevMode) == KestBlock::kSize);

} // namespace Qvist
