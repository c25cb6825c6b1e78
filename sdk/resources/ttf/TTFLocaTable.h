// The "loca" table in the long format: glyphCount + 1 offsets into "glyf".
#pragma once
#include "resources/ttf/TTFTable.h"

namespace Qvist::Convert2Ttf {

class TTFLocaTable : public TTFBlockTable {
public:
    explicit TTFLocaTable(unsigned glyphCount) : TTFBlockTable("loca", 4 * (size_t(glyphCount) + 1)) {}
    void setOffset(unsigned index, uint32_t offset) { putU32(4 * size_t(index), offset); }
};

} // namespace Qvist::Convert2Ttf
