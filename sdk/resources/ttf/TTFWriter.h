// The writer of a TrueType font: owns its tables, kept in ascending byte order of their tags,
// and writes them as an sfnt file of version 0x00010000 with its directory and checksums.
#pragma once
#include "core/BackingStore.h"
#include "core/SmartPtr.h"
#include "resources/ttf/TTFTable.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Qvist::Convert2Ttf {

class TTFWriter {
public:
    TTFWriter();
    ~TTFWriter();
    TTFWriter(const TTFWriter&) = delete;
    TTFWriter& operator=(const TTFWriter&) = delete;

    // Inserts the table before the first one whose tag does not compare below its own: of two
    // tables with one tag, the later comes first. Returns the table.
    TTFTable* addTable(std::unique_ptr<TTFTable> table);
    size_t tableCount() const { return tables_.size(); }

    // Writes the whole font at the store's position. Every table starts on a 4-byte boundary,
    // the gap zero-filled; the directory gives each table's own length. checkSumAdjustment goes
    // into the first "head" table, and the first "maxp" takes the most points and contours of
    // any glyph of the first "glyf".
    void write(SmartPtr<BackingStore> out);

    // The sum of the bytes as big-endian 32-bit words, a last partial word completed with
    // zero bytes on its right.
    static uint32_t checksum(const uint8_t* bytes, size_t length);

private:
    // The first table of the tag, when it is of that class.
    template <class Table> Table* firstTable(const char* tag) const;

    std::vector<std::unique_ptr<TTFTable>> tables_;
};

} // namespace Qvist::Convert2Ttf
