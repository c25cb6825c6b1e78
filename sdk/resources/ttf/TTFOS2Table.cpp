/*
 * Derives the table from an open face in the constructor: style from its name, sizes as fractions
 * of the em, and the character range by walking the selected character map. That map must
 * therefore be chosen before construction.
 */
#include "resources/ttf/TTFOS2Table.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Qvist::Convert2Ttf {

namespace {

// The top of the unscaled outline of the character's glyph; 0 without one.
int16_t glyphHeight(FT_Face face, FT_ULong code) {
    const FT_UInt glyph = FT_Get_Char_Index(face, code);
    // Without scaling the outline stays in font units, as the table needs; a failed load counts as
    // no glyph.
    if (glyph == 0 || FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP))
        return 0;
    FT_BBox box;
    // The control box also covers off-curve points, so it can reach above the drawn curve.
    FT_Outline_Get_CBox(&face->glyph->outline, &box);
    return static_cast<int16_t>(box.yMax);
}

uint16_t charIndexField(FT_ULong code) {
    // Codes beyond 16 bits are clamped, not truncated: 0x1F600 becomes 0xFFFF, where a plain cast
    // would give 0xF600.
    return static_cast<uint16_t>(std::min<FT_ULong>(code, 0xFFFF));
}

} // namespace

int16_t TTFOS2Table::lineGap(FT_Face face) {
    return static_cast<int16_t>(face->height - face->ascender - face->descender);
}

TTFOS2Table::TTFOS2Table(FT_Face face) : TTFBlockTable("OS/2", kSize) {
    const int upem = face->units_per_EM;
    // The match is case-sensitive and finds the word anywhere, as in "Bold Italic"; a face without
    // a style name counts as not bold.
    const bool bold = face->style_name && std::strstr(face->style_name, "Bold");
    putU16(0, 3);    // version
    putU16(2, 1000); // xAvgCharWidth
    putU16(4, bold ? 700 : 500);
    putU16(6, 5); // usWidthClass: medium
    putU16(8, 8); // fsType: editable embedding
    // Integer division rounds down: an em of 2048 gives 204 here, 102 for the strikeout size and
    // 512 for its position.
    putI16(10, static_cast<int16_t>(upem / 10));
    putI16(12, static_cast<int16_t>(upem / 10));
    putI16(18, static_cast<int16_t>(upem / 10));
    putI16(20, static_cast<int16_t>(upem / 10));
    putI16(26, static_cast<int16_t>(upem / 20));
    putI16(28, static_cast<int16_t>(upem / 4));
    std::memcpy(&bytes_[58], "kest", 4);
    putU16(62, 64); // fsSelection: regular

    FT_UInt glyph = 0;
    FT_ULong code = FT_Get_First_Char(face, &glyph);
    FT_ULong first = code, last = 0;
    // Glyph index 0 marks the end of the map. An empty map ends at once, leaving both range fields
    // 0.
    while (glyph != 0) {
        last = code;
        code = FT_Get_Next_Char(face, code, &glyph);
    }
    putU16(64, charIndexField(first));
    putU16(66, charIndexField(last));

    putI16(68, face->ascender);
    putI16(70, face->descender);
    putI16(72, lineGap(face));
    putU16(74, static_cast<uint16_t>(face->ascender));
    putU16(76, static_cast<uint16_t>(std::abs(face->descender)));
    putI16(86, glyphHeight(face, 'x'));
    putI16(88, glyphHeight(face, 'H'));
    putU16(90, 32); // usDefaultChar
    putU16(92, 32); // usBreakChar
}

} // namespace Qvist::Convert2Ttf
