// The page DEVMODE snapshot a print ticket may carry: the ParameterInit
// "ns0000:PageDevmodeSnapshot" under the ticket's root, whose Value holds a whole DEVMODE (public
// part, the core driver's part, this driver's block) in Base64. A snapshot comes from an
// application, so its sizes are checked before any field past the public part's sizes is read.
#pragma once
#include "core/SmartPtr.h"
#include "devmode/KestDevMode.h"
#include "dom/INode.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Qvist {

class DevmodeSnapshot {
public:
    // The decoded DEVMODE; empty until read.
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    DEVMODEW* publicPart() { return reinterpret_cast<DEVMODEW*>(bytes_.data()); }
    // This driver's block inside the snapshot, and the bytes from its start to the snapshot's end.
    KestDevMode* block() { return reinterpret_cast<KestDevMode*>(bytes_.data() + blockOffset_); }
    size_t blockBytes() const { return bytes_.size() - blockOffset_; }
    size_t blockOffset() const { return blockOffset_; }

    // Reads the snapshot of the ticket's root into this object. False, with nothing kept, when
    // the root has no snapshot, its text does not decode, the public part is shorter than its
    // size fields or dmSize, dmSize and dmDriverExtra reach past the decoded bytes, or the
    // driver-extra area holds no block of this driver.
    bool read(SmartPtr<Dom::INode> ticket);

    // Copies the snapshot over a caller's DEVMODE of the same device (its device name, up to its
    // terminator): the public fields from dmFields on, within the snapshot's dmSize, the caller's
    // dmSize and `devmodeBytes`; and this driver's block, at most `blockBytes` bytes of it. False,
    // with nothing copied, for another device or a public part too short to name one.
    bool restoreInto(DEVMODEW* devmode, size_t devmodeBytes, void* block, size_t blockBytes) const;

private:
    std::vector<uint8_t> bytes_;
    size_t blockOffset_ = 0;
};

// The snapshot of the ticket into `snapshot`, as DevmodeSnapshot::read says.
inline bool readDevmodeSnapshot(SmartPtr<Dom::INode> ticket, DevmodeSnapshot& snapshot) {
    return snapshot.read(std::move(ticket));
}

} // namespace Qvist
