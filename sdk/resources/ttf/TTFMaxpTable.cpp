/*
 * Fixes the version at construction; TTFWriter::write supplies the maxima when it finds a "glyf"
 * table.
 */
#include "resources/ttf/TTFMaxpTable.h"

namespace Qvist::Convert2Ttf {

TTFMaxpTable::TTFMaxpTable() : TTFBlockTable("maxp", kSize) {
    putU32(0, 0x00010000);
}

void TTFMaxpTable::setMaxima(uint16_t points, uint16_t contours) {
    putU16(6, points);
    putU16(8, contours);
}

} // namespace Qvist::Convert2Ttf
