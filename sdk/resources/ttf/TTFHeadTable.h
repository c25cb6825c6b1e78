// The "head" table: 56 bytes, the format's 54 followed by two zero bytes, long loca offsets.
#pragma once
#include "resources/ttf/TTFTable.h"

namespace Qvist::Convert2Ttf {

class TTFHeadTable : public TTFBlockTable {
public:
    static constexpr size_t kSize = 56;
    static constexpr size_t kCheckSumAdjustmentOffset = 8;

    explicit TTFHeadTable(int unitsPerEm);
    void setBBox(int16_t xMin, int16_t yMin, int16_t xMax, int16_t yMax);
    void setCheckSumAdjustment(uint32_t adjustment) { putU32(kCheckSumAdjustmentOffset, adjustment); }
};

} // namespace Qvist::Convert2Ttf
