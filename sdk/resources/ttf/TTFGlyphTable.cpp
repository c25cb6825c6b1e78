/*
 * Owns the glyphs and, until it is handed over, the matching offset table. getData writes the
 * glyph records and fills in the offsets in the same pass, so all outlines must be complete before
 * the first getData or getLoca call. Later calls return the same store.
 */
#include "resources/ttf/TTFGlyphTable.h"

#include <algorithm>
#include <climits>

namespace Qvist::Convert2Ttf {

TTFGlyphTable::TTFGlyphTable(unsigned glyphCount)
    : TTFTable("glyf"), glyphs_(glyphCount), loca_(std::make_unique<TTFLocaTable>(glyphCount)) {}

TTFGlyphTable::~TTFGlyphTable() = default;

TTFGlyph* TTFGlyphTable::createGlyph(unsigned index, int16_t numberOfContours) {
    if (index >= glyphs_.size())
        return nullptr;
    // Replacing a glyph destroys the earlier one, so a pointer returned before for this index
    // dangles. The table keeps ownership of the new glyph.
    glyphs_[index] = std::make_unique<TTFGlyph>(numberOfContours);
    return glyphs_[index].get();
}

SmartPtr<BackingStore> TTFGlyphTable::getData() {
    if (data_) {
        // The store is shared between callers, so it is rewound for each of them.
        data_->seekStart(0);
        return data_;
    }
    size_t total = 0;
    for (const auto& g : glyphs_)
        total += g ? g->size() : 0;
    data_ = new BackingStore(static_cast<int>(std::min<size_t>(total, INT_MAX)));
    uint32_t offset = 0;
    for (size_t i = 0; i < glyphs_.size(); ++i) {
        const size_t n = glyphs_[i] ? glyphs_[i]->size() : 0;
        if (loca_)
            loca_->setOffset(static_cast<unsigned>(i), offset);
        // An empty glyph adds no bytes and gets the same offset as the one after it: sizes 29, 0
        // and 41 give offsets 0, 29, 29 and the closing 70.
        if (n)
            glyphs_[i]->write(data_);
        offset += static_cast<uint32_t>(n);
    }
    if (loca_)
        loca_->setOffset(static_cast<unsigned>(glyphs_.size()), offset);
    data_->seekStart(0);
    return data_;
}

std::unique_ptr<TTFLocaTable> TTFGlyphTable::getLoca() {
    // The build must come before the move, since it is what fills the offsets.
    getData();
    return std::move(loca_);
}

uint16_t TTFGlyphTable::maxPoints() const {
    size_t most = 0;
    for (const auto& g : glyphs_)
        if (g && g->size())
            most = std::max(most, g->pointCount());
    return static_cast<uint16_t>(most);
}

uint16_t TTFGlyphTable::maxContours() const {
    size_t most = 0;
    for (const auto& g : glyphs_)
        if (g && g->size())
            most = std::max(most, g->contourCount());
    return static_cast<uint16_t>(std::min<size_t>(most, 0xFFFF));
}

} // namespace Qvist::Convert2Ttf
