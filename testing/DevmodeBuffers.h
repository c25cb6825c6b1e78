// Whole DEVMODEs as the spooler and the print system hand them out: the 220-byte public part,
// the core driver's own private part (in the Unidrv layout, its size word at byte 8 of the
// part, or the PostScript one, at byte 114), then the driver's private block.
#pragma once
#include "devmode/KestDevMode.h"
#include "devmode/PrivateDevmode.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace QvTesting {

enum class CoreLayout { Unidrv, PostScript };

using Bytes = std::vector<uint8_t>;

// A valid public part: the device name, dmSize 220, no private bytes and the usual fields
// (A4 portrait, one copy, colour, simplex, collated).
DEVMODEW publicDevmode(const std::wstring& deviceName = L"Kv Driver");

// The public part, a core part of `coreSize` bytes whose size word holds `coreSize` (when the
// part is long enough to hold the word), then `block`; dmDriverExtra counts both.
Bytes wholeDevmode(const DEVMODEW& publicPart, CoreLayout layout, uint16_t coreSize, const Bytes& block);

// Where `wholeDevmode` put the block.
inline size_t blockOffsetIn(uint16_t coreSize) {
    return sizeof(DEVMODEW) + coreSize;
}

inline DEVMODEW* devmodeIn(Bytes& whole) {
    return reinterpret_cast<DEVMODEW*>(whole.data());
}
inline Qvist::KestDevMode* blockIn(Bytes& whole, size_t offset) {
    return reinterpret_cast<Qvist::KestDevMode*>(whole.data() + offset);
}
inline Qvist::KestDevMode* asBlock(Bytes& block) {
    return reinterpret_cast<Qvist::KestDevMode*>(block.data());
}

// The driver's block as the fields write it.
Bytes blockOf(Qvist::PrivateDevmode& fields);
// A block with a valid header and no records.
Bytes emptyBlock();
// The block with its header checksum broken.
Bytes withBadHeader(Bytes block);
// The block with every record's header checksum broken and the block header still valid.
Bytes withDamagedRecords(Bytes block);

// Option rows of private fields (feature, type, option, initial), as the engine lists them:
// "Orientation" and "NumberOfCopies", which the public part carries too, "Staple", "JobName",
// "Gamma" and the secret "SNMPAuthPassword".
const std::vector<std::string>& sampleFieldRows();

} // namespace QvTesting
