// The "hmtx" table: an advance width and a left side bearing for every glyph.
#pragma once
#include "resources/ttf/TTFTable.h"

namespace Qvist::Convert2Ttf {

class TTFHmtxTable : public TTFBlockTable {
public:
    explicit TTFHmtxTable(unsigned glyphCount) : TTFBlockTable("hmtx", 4 * size_t(glyphCount)) {}
    void setMetric(unsigned index, uint16_t advanceWidth, int16_t leftSideBearing) {
        putU16(4 * size_t(index), advanceWidth);
        putI16(4 * size_t(index) + 2, leftSideBearing);
    }
};

} // namespace Qvist::Convert2Ttf
