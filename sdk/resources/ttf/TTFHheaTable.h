// The "hhea" table (36 bytes): the horizontal line metrics and the count of long metrics.
#pragma once
#include "resources/ttf/TTFTable.h"

namespace Qvist::Convert2Ttf {

class TTFHheaTable : public TTFBlockTable {
public:
    static constexpr size_t kSize = 36;

    explicit TTFHheaTable(uint16_t numberOfHMetrics);
    void setMetrics(int16_t ascender, int16_t descender, int16_t lineGap);
    void setAdvanceWidthMax(uint16_t width) { putU16(10, width); }
};

} // namespace Qvist::Convert2Ttf
