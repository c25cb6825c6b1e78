// The "cmap" table: one (3, 1) subtable of format 4, its segments the runs of consecutive codes
// among the mappings and a final 0xFFFF segment, every glyph found through glyphIdArray.
#pragma once
#include "resources/ttf/TTFTable.h"

#include <utility>
#include <vector>

namespace Qvist::Convert2Ttf {

class TTFCmapTable : public TTFTable {
public:
    TTFCmapTable();

    // Mappings are kept in call order; the segments need them in ascending code order.
    void addMapping(uint16_t code, uint16_t glyph);
    // Built on the first request: 28 + 8 per segment + 2 per mapping; later mappings are not
    // in it.
    const uint8_t* getBytes(int& length) override;

private:
    void build();

    std::vector<std::pair<uint16_t, uint16_t>> mappings_;
    std::vector<uint8_t> bytes_;
    bool built_ = false;
};

} // namespace Qvist::Convert2Ttf
