/*
 * Looks up a glyph's bearing and box edge in copies of the face's sfnt tables, which the
 * constructor takes once. recordOf() reads those copies, but also loads the glyph into the face's
 * slot to tell composites apart. For a composite the caller must therefore load the glyph again
 * before compositeBox() measures it.
 */
#include "resources/TrueTypeGlyphRecords.h"

#include "core/BigEndian.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

namespace Qvist::ConvertFont {

namespace {

// The first call, with no buffer, only asks for the length; the second fills the string. A
// missing, empty or unreadable table gives an empty string.
std::string sfntTable(FT_Face face, FT_ULong tag) {
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) || length == 0)
        return {};
    std::string bytes(length, '\0');
    if (FT_Load_Sfnt_Table(face, tag, 0, reinterpret_cast<FT_Byte*>(bytes.data()), &length))
        return {};
    bytes.resize(length);
    return bytes;
}

// Does no bounds check: callers compare the offset with the table's size first.
uint16_t u16(const std::string& b, size_t at) {
    return BigEndian::loadU16(reinterpret_cast<const uint8_t*>(b.data()) + at);
}

uint32_t u32(const std::string& b, size_t at) {
    return BigEndian::loadU32(reinterpret_cast<const uint8_t*>(b.data()) + at);
}

} // namespace

TrueTypeGlyphRecords::TrueTypeGlyphRecords(FT_Face face) : face_(face) {
    if (!FT_IS_SFNT(face))
        return;
    const std::string head = sfntTable(face, TTAG_head);
    const std::string hhea = sfntTable(face, TTAG_hhea);
    glyf_ = sfntTable(face, TTAG_glyf);
    loca_ = sfntTable(face, TTAG_loca);
    hmtx_ = sfntTable(face, TTAG_hmtx);
    // These sizes keep the reads at 50 and 34 in range. An empty hmtx is accepted, and bearings
    // then stay 0.
    if (head.size() < 54 || hhea.size() < 36 || glyf_.empty() || loca_.empty())
        return;
    trueType_ = true;
    longLoca_ = u16(head, 50) != 0;
    horizontalMetrics_ = u16(hhea, 34);
}

// A glyph ends where the next one starts, so two neighbouring entries must fit. Short entries hold
// half the offset: glyph 3 reads bytes 6 to 9, and a value of 100 means byte 200.
bool TrueTypeGlyphRecords::glyphRecord(unsigned glyph, size_t& offset, size_t& length) const {
    const size_t width = longLoca_ ? 4 : 2;
    const size_t at = size_t(glyph) * width;
    if (at + 2 * width > loca_.size())
        return false;
    const size_t start = longLoca_ ? u32(loca_, at) : size_t(u16(loca_, at)) * 2;
    const size_t end = longLoca_ ? u32(loca_, at + 4) : size_t(u16(loca_, at + 2)) * 2;
    if (end < start || end > glyf_.size())
        return false;
    offset = start;
    length = end - start;
    return true;
}

TrueTypeGlyphRecords::Record TrueTypeGlyphRecords::recordOf(unsigned glyph) const {
    Record r;
    if (!trueType_)
        return r;
    if (!FT_Load_Glyph(face_, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_RECURSE) &&
        face_->glyph->format == FT_GLYPH_FORMAT_COMPOSITE) {
        r.kind = Kind::Composite;
        return r;
    }
    r.kind = Kind::Simple;
    // Glyphs past the last full metric share its advance and keep a bearing of their own.
    const size_t full = horizontalMetrics_;
    // With 3 full metrics, glyph 1 reads at 6 and glyph 5 at 12 + 4 = 16.
    const size_t at = glyph < full ? size_t(glyph) * 4 + 2 : full * 4 + (size_t(glyph) - full) * 2;
    if (at + 2 <= hmtx_.size())
        r.leftSideBearing = static_cast<int16_t>(u16(hmtx_, at));
    size_t offset = 0, length = 0;
    // A record shorter than its 10-byte header, such as a blank glyph's, leaves boxLeft at 0.
    if (glyphRecord(glyph, offset, length) && length >= 10)
        r.boxLeft = static_cast<int16_t>(u16(glyf_, offset + 2));
    return r;
}

int32_t TrueTypeGlyphRecords::compositeBox() const {
    FT_BBox box;
    FT_Outline_Get_CBox(&face_->glyph->outline, &box);
    return static_cast<int32_t>(box.xMin);
}

} // namespace Qvist::ConvertFont
