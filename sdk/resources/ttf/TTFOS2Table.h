// The "OS/2" table, version 3 (96 bytes), filled from a font-library face.
#pragma once
#include "resources/FreeTypeTypes.h"
#include "resources/ttf/TTFTable.h"

namespace Qvist::Convert2Ttf {

class TTFOS2Table : public TTFBlockTable {
public:
    static constexpr size_t kSize = 96;

    // Loads the 'x' and 'H' glyphs into the face's slot for their heights.
    explicit TTFOS2Table(FT_Face face);

    // The face's line gap in font units: its height less the ascender and the descender
    // (hhea's lineGap and OS/2's sTypoLineGap).
    static int16_t lineGap(FT_Face face);
};

} // namespace Qvist::Convert2Ttf
