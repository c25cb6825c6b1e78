// What a TrueType font records of a glyph beside its outline, read from the font's own tables
// (the font library reports only the outline it assembles): whether the glyph is simple or a
// composite, its left side bearing in "hmtx" and the box left edge in its "glyf" header.
#pragma once
#include "resources/FreeTypeTypes.h"

#include <cstdint>
#include <string>

namespace Qvist::ConvertFont {

class TrueTypeGlyphRecords {
public:
    enum class Kind { NotGiven, Simple, Composite };
    struct Record {
        Kind kind = Kind::NotGiven;
        int32_t leftSideBearing = 0;
        int32_t boxLeft = 0;
    };

    // Reads the tables once; a face without TrueType outlines gives only NotGiven records.
    explicit TrueTypeGlyphRecords(FT_Face face);

    // The glyph's record, taken before it is loaded for drawing: it loads the glyph without
    // recursion into the face's slot. A composite's two values are those of the assembled
    // outline, which the caller fills in (compositeBox) after the real load.
    Record recordOf(unsigned glyph) const;
    // The left edge of the control box of the outline now in the face's slot.
    int32_t compositeBox() const;

private:
    // The glyph's "glyf" record, or {0, 0} when loca does not place one in the table.
    bool glyphRecord(unsigned glyph, size_t& offset, size_t& length) const;

    FT_Face face_;
    bool trueType_ = false;
    bool longLoca_ = false;
    unsigned horizontalMetrics_ = 0;
    std::string hmtx_;
    std::string loca_;
    std::string glyf_;
};

} // namespace Qvist::ConvertFont
