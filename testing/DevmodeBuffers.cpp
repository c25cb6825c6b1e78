/*
 * Builds DEVMODE buffers from a public part, a core part and a private block. blockOf has
 * PrivateDevmode write its fields into a block, and wholeDevmode lays such a block behind the
 * other two parts. The damaging functions take their block by value, so the caller's copy keeps
 * its checksums.
 */
#include "testing/DevmodeBuffers.h"

#include "core/LittleEndian.h"
#include "core/UnitArray.h"
#include "services/logger/Logger.h"

#include <wingdi.h>

#include <algorithm>
#include <cstring>

namespace QvTesting {

namespace LE = Qvist::LittleEndian;
using namespace Qvist::KestBlock;

DEVMODEW publicDevmode(const std::wstring& deviceName) {
    DEVMODEW dm;
    std::memset(&dm, 0, sizeof dm);
    Qvist::toUnitArray(deviceName, dm.dmDeviceName, CCHDEVICENAME);
    dm.dmSpecVersion = 0x0401;
    dm.dmSize = sizeof(DEVMODEW);
    dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_COLOR | DM_DUPLEX | DM_COLLATE;
    dm.dmOrientation = DMORIENT_PORTRAIT;
    dm.dmPaperSize = DMPAPER_A4;
    dm.dmCopies = 1;
    dm.dmColor = DMCOLOR_COLOR;
    dm.dmDuplex = DMDUP_SIMPLEX;
    dm.dmCollate = 1;
    return dm;
}

Bytes wholeDevmode(const DEVMODEW& publicPart, CoreLayout layout, uint16_t coreSize, const Bytes& block) {
    Bytes whole(sizeof(DEVMODEW) + coreSize + block.size(), 0);
    DEVMODEW dm = publicPart;
    dm.dmSize = sizeof(DEVMODEW);
    // The field has 16 bits, so core part and block together must stay within 65535 bytes to be
    // counted in full.
    dm.dmDriverExtra = static_cast<WORD>(coreSize + block.size());
    std::memcpy(whole.data(), &dm, sizeof dm);
    const size_t word = layout == CoreLayout::PostScript ? 114 : 8;
    // The word takes two bytes: a Unidrv part needs at least 10 bytes and a PostScript one 116,
    // and a shorter part stays all zero.
    if (coreSize >= word + 2)
        LE::storeU16(whole.data() + sizeof(DEVMODEW) + word, coreSize);
    std::copy(block.begin(), block.end(), whole.begin() + static_cast<long>(blockOffsetIn(coreSize)));
    return whole;
}

Bytes blockOf(Qvist::PrivateDevmode& fields) {
    Bytes block(kSize, 0);
    fields.writeKestDevMode(asBlock(block));
    return block;
}

Bytes emptyBlock() {
    Qvist::PrivateDevmode none(Qvist::SmartPtr<Qvist::Services::Logger>(), {});
    return blockOf(none);
}

Bytes withBadHeader(Bytes block) {
    block[kChecksumOffset] ^= 0xFF;
    return block;
}

Bytes withDamagedRecords(Bytes block) {
    const size_t end =
        kHeaderSize + std::min<size_t>(LE::loadU32(block.data() + kSizeInUseOffset), kAreaSize);
    // Each step skips a record header and the data length stored at its byte 10. Only byte 2 is
    // changed, so the length that leads to the next record stays intact.
    for (size_t at = kHeaderSize; at + kRecordHeaderSize <= end;
         at += kRecordHeaderSize + LE::loadU16(block.data() + at + 10))
        block[at + 2] ^= 0xFF; // the record's header checksum
    return block;
}

const std::vector<std::string>& sampleFieldRows() {
    // Four strings make a row, and an enum has one row for each option with the initial value
    // repeated: Orientation lists Portrait and Landscape, both with initial Portrait.
    static const std::vector<std::string> rows = {
        "Gamma",       "real",        "#value",
        "1.5",         "JobName",     "string",
        "#value",      "Untitled",    "NumberOfCopies",
        "int",         "#value",      "1",
        "Orientation", "enum",        "Portrait",
        "Portrait",    "Orientation", "enum",
        "Landscape",   "Portrait",    "SNMPAuthPassword",
        "string",      "#value",      "",
        "Staple",      "enum",        "None",
        "None",        "Staple",      "enum",
        "Left",        "None",
    };
    return rows;
}

} // namespace QvTesting
