/*
 * Sets an upright caret (rise 1, run 0) and the count that tells readers how many width and
 * bearing pairs "hmtx" holds.
 */
#include "resources/ttf/TTFHheaTable.h"

namespace Qvist::Convert2Ttf {

TTFHheaTable::TTFHheaTable(uint16_t numberOfHMetrics) : TTFBlockTable("hhea", kSize) {
    putU32(0, 0x00010000);
    putU16(18, 1); // caretSlopeRise: upright
    putU16(34, numberOfHMetrics);
}

void TTFHheaTable::setMetrics(int16_t ascender, int16_t descender, int16_t lineGap) {
    putI16(4, ascender);
    putI16(6, descender);
    putI16(8, lineGap);
}

} // namespace Qvist::Convert2Ttf
