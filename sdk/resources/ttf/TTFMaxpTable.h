// The "maxp" table, version 1.0 (32 bytes): the glyph count and the largest simple glyph.
#pragma once
#include "resources/ttf/TTFTable.h"

namespace Qvist::Convert2Ttf {

class TTFMaxpTable : public TTFBlockTable {
public:
    static constexpr size_t kSize = 32;

    TTFMaxpTable();
    void setNumGlyphs(uint16_t n) { putU16(4, n); }
    // The most points and contours of any glyph. Every glyph is simple, so the component
    // fields, depth included, stay 0.
    void setMaxima(uint16_t points, uint16_t contours);
};

} // namespace Qvist::Convert2Ttf
