// The "glyf" table: the glyphs by index, laid out one after another in a backing store on
// first request, with the "loca" table that locates them.
#pragma once
#include "resources/ttf/TTFGlyph.h"
#include "resources/ttf/TTFLocaTable.h"
#include "resources/ttf/TTFTable.h"

#include <memory>
#include <vector>

namespace Qvist::Convert2Ttf {

class TTFGlyphTable : public TTFTable {
public:
    explicit TTFGlyphTable(unsigned glyphCount);
    ~TTFGlyphTable() override;

    // A new glyph at the index, replacing any there; null for an index past the count.
    TTFGlyph* createGlyph(unsigned index, int16_t numberOfContours);
    // Builds the glyph data and hands over the loca table that locates it (null once it has
    // been handed over).
    std::unique_ptr<TTFLocaTable> getLoca();
    // Built on the first request; glyphs made later are not in it.
    SmartPtr<BackingStore> getData() override;

    // The most points and contours of the glyphs that are written.
    uint16_t maxPoints() const;
    uint16_t maxContours() const;

private:
    std::vector<std::unique_ptr<TTFGlyph>> glyphs_;
    std::unique_ptr<TTFLocaTable> loca_;
    SmartPtr<BackingStore> data_;
};

} // namespace Qvist::Convert2Ttf
