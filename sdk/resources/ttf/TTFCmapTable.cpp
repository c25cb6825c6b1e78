/*
 * Gathers code and glyph pairs through addMapping and lays them out as one block the first time
 * getBytes is called. build() groups the pairs into runs, sizes the block from the counts of runs
 * and pairs, then fills the parallel segment arrays and the glyph array. The pointer handed out is
 * into bytes_, which the table owns.
 */
#include "resources/ttf/TTFCmapTable.h"

#include "core/BigEndian.h"

namespace Qvist::Convert2Ttf {

namespace {

constexpr size_t kHeader = 12; // the cmap header and its one encoding record
constexpr size_t kSubtableHeader = 14;

struct Run {
    uint16_t start;
    uint16_t end;
    size_t before; // mappings in the runs before this one
};

} // namespace

TTFCmapTable::TTFCmapTable() : TTFTable("cmap") {}

void TTFCmapTable::addMapping(uint16_t code, uint16_t glyph) {
    mappings_.emplace_back(code, glyph);
}

const uint8_t* TTFCmapTable::getBytes(int& length) {
    if (!built_)
        build();
    length = static_cast<int>(bytes_.size());
    return bytes_.data();
}

// The final segment maps 0xFFFF through idDelta 1 to glyph 0 and reads no glyphIdArray entry.
void TTFCmapTable::build() {
    built_ = true;
    std::vector<Run> runs;
    for (size_t i = 0; i < mappings_.size(); ++i) {
        const uint16_t code = mappings_[i].first;
        // A code joins the current run only when it is one past the run's end; a gap or a repeated
        // code opens another run.
        if (runs.empty() || code != static_cast<uint16_t>(runs.back().end + 1))
            runs.push_back({code, code, i});
        else
            runs.back().end = code;
    }
    const size_t segCount = runs.size() + 1;
    size_t power = 1, log2 = 0;
    // Finds the largest power of two within segCount for the search fields. Codes 0x41, 0x42 and
    // 0x61 make two runs and 3 segments, so power is 2 and log2 is 1, and the fields become 4, 1
    // and 2.
    while (power * 2 <= segCount) {
        power *= 2;
        ++log2;
    }
    const size_t subtableLength = 16 + 8 * segCount + 2 * mappings_.size();
    bytes_.assign(kHeader + subtableLength, 0);
    uint8_t* t = bytes_.data();
    BigEndian::storeU16(t + 2, 1); // numTables
    BigEndian::storeU16(t + 4, 3); // platformID
    BigEndian::storeU16(t + 6, 1); // encodingID
    BigEndian::storeU32(t + 8, kHeader);
    uint8_t* s = t + kHeader;
    BigEndian::storeU16(s, 4);
    BigEndian::storeU16(s + 2, static_cast<uint16_t>(subtableLength));
    BigEndian::storeU16(s + 6, static_cast<uint16_t>(2 * segCount));
    BigEndian::storeU16(s + 8, static_cast<uint16_t>(2 * power));
    BigEndian::storeU16(s + 10, static_cast<uint16_t>(log2));
    BigEndian::storeU16(s + 12, static_cast<uint16_t>(2 * segCount - 2 * power));
    uint8_t* endCode = s + kSubtableHeader;
    uint8_t* startCode = endCode + 2 * segCount + 2; // after reservedPad
    uint8_t* idDelta = startCode + 2 * segCount;
    uint8_t* idRangeOffset = idDelta + 2 * segCount;
    uint8_t* glyphIdArray = idRangeOffset + 2 * segCount;
    for (size_t k = 0; k < runs.size(); ++k) {
        BigEndian::storeU16(endCode + 2 * k, runs[k].end);
        BigEndian::storeU16(startCode + 2 * k, runs[k].start);
        // The offset counts from its own slot: segCount - k words reach glyphIdArray, and `before`
        // words pass the glyphs of earlier runs. With the three codes above, slot 0 holds 6 and
        // slot 1 holds 2 * 2 + 2 * 2 = 8. idDelta stays 0 for these segments, so the glyph is used
        // as stored.
        BigEndian::storeU16(idRangeOffset + 2 * k,
                            static_cast<uint16_t>(2 * (segCount - k) + 2 * runs[k].before));
    }
    const size_t last = segCount - 1;
    BigEndian::storeU16(endCode + 2 * last, 0xFFFF);
    BigEndian::storeU16(startCode + 2 * last, 0xFFFF);
    BigEndian::storeU16(idDelta + 2 * last, 1);
    for (size_t i = 0; i < mappings_.size(); ++i)
        BigEndian::storeU16(glyphIdArray + 2 * i, mappings_[i].second);
}

} // namespace Qvist::Convert2Ttf
