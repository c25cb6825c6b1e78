/*
 * Presets the constant fields and leaves those not put here at zero; the long-offset flag has to
 * match the 32-bit entries that TTFLocaTable stores.
 */
#include "resources/ttf/TTFHeadTable.h"

namespace Qvist::Convert2Ttf {

TTFHeadTable::TTFHeadTable(int unitsPerEm) : TTFBlockTable("head", kSize) {
    putU32(0, 0x00010000);  // version
    putU32(4, 0x00010000);  // fontRevision
    putU32(12, 0x5F0F3CF5); // magicNumber
    putU16(18, static_cast<uint16_t>(unitsPerEm));
    putU16(50, 1); // indexToLocFormat: long offsets
}

void TTFHeadTable::setBBox(int16_t xMin, int16_t yMin, int16_t xMax, int16_t yMax) {
    putI16(36, xMin);
    putI16(38, yMin);
    putI16(40, xMax);
    putI16(42, yMax);
}

} // namespace Qvist::Convert2Ttf
