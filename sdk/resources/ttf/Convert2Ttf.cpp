/*
 * Rebuilds a font that FreeType can open as a TrueType file. The glyphs are read one at a time in
 * unscaled font units, and their outlines are replayed through a sink that appends points to the
 * glyph table, with cubic curves split into quadratic ones on the way. Metrics, character mappings
 * and names come from the same open face, which must therefore outlive the building of the tables.
 * Tables are handed to a writer that owns them from then on, and the output store is touched only
 * once all of them are there.
 */
#include "resources/ttf/Convert2Ttf.h"

#include "core/WinCrt.h"
#include "resources/FreeTypeStream.h"
#include "resources/OutlineSink.h"
#include "resources/ttf/TTFCmapTable.h"
#include "resources/ttf/TTFEmptyTable.h"
#include "resources/ttf/TTFGlyphTable.h"
#include "resources/ttf/TTFHeadTable.h"
#include "resources/ttf/TTFHheaTable.h"
#include "resources/ttf/TTFHmtxTable.h"
#include "resources/ttf/TTFMaxpTable.h"
#include "resources/ttf/TTFNameTable.h"
#include "resources/ttf/TTFOS2Table.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <memory>
#include <string>

namespace Qvist::Convert2Ttf {

namespace {

// In font units, since glyphs are loaded unscaled: the largest accepted gap between the middles of
// the cubic and its quadratic.
constexpr double kTolerance = 0.5;
// Splitting stops at depth 11 at the latest, so one cubic yields at most 2048 quadratics.
constexpr int kMaxDepth = 10;
// nameID 0 of the converted fonts.
constexpr const char* kNotice = "Converted font";
static_assert(std::char_traits<char>::length(kNotice) == 14);

struct Vec {
    double x, y;
};

Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
Vec operator*(double s, Vec a) {
    return {s * a.x, s * a.y};
}

int16_t unit(double v) {
    return static_cast<int16_t>(WinCrt::doubleToInt32(v));
}

// Outline and box values are already whole font units here; the cast keeps only the low 16 bits.
int16_t unit(FT_Pos v) {
    return static_cast<int16_t>(v);
}

// The control point where the start tangent meets the end tangent; the chord's middle when
// they are parallel.
Vec tangentMeet(Vec p0, Vec p1, Vec p2, Vec p3) {
    // The cross product of the two tangents. It is also 0 when a control point coincides with its
    // end point. For (0,0), (0,10), (10,20), (20,20) d is -100 and s is 2, which gives the meeting
    // point (0,20).
    const double d = (p2.x - p3.x) * (p1.y - p0.y) - (p2.y - p3.y) * (p1.x - p0.x);
    if (d == 0)
        return 0.5 * (p0 + p3);
    const double s = ((p3.y - p0.y) * (p1.x - p0.x) + (p0.x - p3.x) * (p1.y - p0.y)) / d;
    return p3 + s * (p2 - p3);
}

// Appends quadratics that follow the cubic from p0 to p3. p0 itself is not added: it must already
// be the glyph's last point. With the points (0,0), (0,10), (10,20), (20,20) the middles are
// (5,15) and (6.25,13.75), about 1.77 apart, so the curve is split.
void approximate(TTFGlyph& glyph, Vec p0, Vec p1, Vec p2, Vec p3, int depth) {
    const Vec q = tangentMeet(p0, p1, p2, p3);
    const Vec quadMiddle = 0.25 * p0 + 0.5 * q + 0.25 * p3;
    const Vec cubicMiddle = 0.125 * p0 + 0.375 * p1 + 0.375 * p2 + 0.125 * p3;
    const Vec miss = quadMiddle - cubicMiddle;
    if (depth > kMaxDepth || std::hypot(miss.x, miss.y) < kTolerance) {
        glyph.addPoint(unit(q.x), unit(q.y), false);
        glyph.addPoint(unit(p3.x), unit(p3.y), true);
        return;
    }
    // De Casteljau's construction at one half: both halves together trace exactly the same cubic.
    const Vec p01 = 0.5 * (p0 + p1), p12 = 0.5 * (p1 + p2), p23 = 0.5 * (p2 + p3);
    const Vec p012 = 0.5 * (p01 + p12), p123 = 0.5 * (p12 + p23);
    const Vec middle = 0.5 * (p012 + p123);
    // The first half must go first, because points are appended in contour order and its end is
    // the second half's start.
    approximate(glyph, p0, p01, p012, middle, depth + 1);
    approximate(glyph, middle, p123, p23, p3, depth + 1);
}

// The loaded glyph's outline as TrueType contours.
class GlyphSink : public OutlineSink {
public:
    explicit GlyphSink(TTFGlyph& glyph) : glyph_(glyph) {}
    // FreeType reports no end of a contour, so each move closes the one before. The first move
    // comes while the glyph has no points yet; the last contour is closed by collectGlyph.
    int moveTo(const FT_Vector* to) override {
        glyph_.endContour();
        glyph_.addPoint(unit(to->x), unit(to->y), true);
        return 0;
    }
    int lineTo(const FT_Vector* to) override {
        glyph_.addPoint(unit(to->x), unit(to->y), true);
        return 0;
    }
    int conicTo(const FT_Vector* control, const FT_Vector* to) override {
        glyph_.addPoint(unit(control->x), unit(control->y), false);
        glyph_.addPoint(unit(to->x), unit(to->y), true);
        return 0;
    }
    int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to) override {
        addCubic(glyph_, double(c1->x), double(c1->y), double(c2->x), double(c2->y), double(to->x),
                 double(to->y));
        return 0;
    }

private:
    TTFGlyph& glyph_;
};

// The library and the face of one conversion, closed however it ends.
struct Session {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face goes before the library: FT_Done_FreeType also destroys the faces still open, so
    // the reverse order would free the face twice.
    ~Session() {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

FT_CharMap findMap(FT_Face face, int platform, int encoding) {
    for (int i = 0; i < face->num_charmaps; ++i)
        if (face->charmaps[i]->platform_id == platform && face->charmaps[i]->encoding_id == encoding)
            return face->charmaps[i];
    return nullptr;
}

// A glyph that does not load stays empty, its metrics 0.
void collectGlyph(FT_Face face, unsigned i, TTFGlyphTable& glyf, TTFHmtxTable& hmtx) {
    if (FT_Load_Glyph(face, i, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP))
        return;
    // The slot belongs to the face and is overwritten by the next load, so everything needed is
    // copied out during this call.
    const FT_GlyphSlot slot = face->glyph;
    hmtx.setMetric(i, static_cast<uint16_t>(slot->metrics.horiAdvance), unit(slot->metrics.horiBearingX));
    FT_Outline& outline = slot->outline;
    TTFGlyph* glyph = glyf.createGlyph(i, outline.n_contours);
    FT_BBox box;
    // The control box also encloses off-curve points, so it can be larger than the drawn shape. It
    // is taken from the source outline, before cubics are converted.
    FT_Outline_Get_CBox(&outline, &box);
    glyph->setBBox(unit(box.xMin), unit(box.yMin), unit(box.xMax), unit(box.yMax));
    GlyphSink sink(*glyph);
    sink.decompose(&outline);
    glyph->endContour();
}

void addNames(TTFNameTable& name, FT_Face face) {
    const std::string family = face->family_name ? face->family_name : "";
    const bool hasStyle = face->style_name != nullptr;
    const std::string style = hasStyle ? face->style_name : "";
    std::string postScript = family + style;
    std::erase(postScript, ' ');
    // The position in this array is the nameID, so the order is fixed. Family "Open Face" with
    // style "Bold" gives the full name "Open Face Bold" and the PostScript name "OpenFaceBold";
    // with style "Regular" the full name is the family alone.
    const std::string texts[] = {
        kNotice,
        family,
        hasStyle ? style : "Regular",
        family,
        !hasStyle || style == "Regular" ? family : family + " " + style,
        "Version 1.0 ",
        postScript,
    };
    // Platform 1 is Macintosh and 3 is Windows; both get the same texts.
    for (uint16_t platform : {1, 3})
        for (uint16_t id = 0; id < std::size(texts); ++id)
            name.addName(texts[id], platform, id);
    name.addName("", 0, 0);
}

} // namespace

void addFixedTables(TTFWriter& writer) {
    auto post = std::make_unique<TTFEmptyTable>("post", 32);
    post->data()[1] = 1; // version 0x00010000: the standard glyph order
    writer.addTable(std::move(post));
    writer.addTable(std::make_unique<TTFEmptyTable>("cvt ", 2));
    writer.addTable(std::make_unique<TTFEmptyTable>("prep", 1));
    writer.addTable(std::make_unique<TTFEmptyTable>("fpgm", 1));
}

// The curve starts at the last point stored in the glyph, so a point must have been added before.
// Starting from the stored, whole-number point keeps the pieces joined.
void addCubic(TTFGlyph& glyph, double x1, double y1, double x2, double y2, double x3, double y3) {
    approximate(glyph, {double(glyph.lastX()), double(glyph.lastY())}, {x1, y1}, {x2, y2}, {x3, y3}, 0);
}

// False when FreeType cannot start or open the font, or when the font has neither of the two
// accepted character maps; `out` is then left untouched.
bool convert2ttf(SmartPtr<BackingStore> font, SmartPtr<BackingStore> out, int unitsPerEm) {
    Session s;
    if (FT_Init_FreeType(&s.library)) {
        s.library = nullptr;
        return false;
    }
    font->seekStart(0);
    FT_Open_Args args = {};
    args.flags = FT_OPEN_STREAM;
    args.stream = createFTStream(font);
    if (FT_Open_Face(s.library, &args, 0, &s.face)) {
        s.face = nullptr;
        return false;
    }
    // The Unicode platform's basic-plane map is preferred, then the Windows one. The choice must
    // be made current, as the character loop below walks the face's current map.
    FT_CharMap map = findMap(s.face, 0, 3);
    if (!map)
        map = findMap(s.face, 3, 1);
    if (!map || FT_Set_Charmap(s.face, map))
        return false;

    FT_Face face = s.face;
    const unsigned count = static_cast<unsigned>(face->num_glyphs);
    TTFWriter writer;
    // The caller's value counts only for a face that reports 0 units per em.
    auto head = std::make_unique<TTFHeadTable>(face->units_per_EM ? face->units_per_EM : unitsPerEm);
    head->setBBox(unit(face->bbox.xMin), unit(face->bbox.yMin), unit(face->bbox.xMax), unit(face->bbox.yMax));
    writer.addTable(std::move(head));
    auto* maxp = static_cast<TTFMaxpTable*>(writer.addTable(std::make_unique<TTFMaxpTable>()));
    maxp->setNumGlyphs(static_cast<uint16_t>(count));

    auto glyf = std::make_unique<TTFGlyphTable>(count);
    auto cmap = std::make_unique<TTFCmapTable>();
    auto hmtx = std::make_unique<TTFHmtxTable>(count);
    for (unsigned i = 0; i < count; ++i)
        collectGlyph(face, i, *glyf, *hmtx);
    // Format 4 holds the basic plane; 0xFFFF belongs to its final segment.
    FT_UInt glyph = 0;
    // FreeType sets the glyph to 0 when the map is exhausted. Codes come in ascending order, so
    // the first one past the limit can end the loop.
    for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0 && code < 0xFFFF;
         code = FT_Get_Next_Char(face, code, &glyph))
        cmap->addMapping(static_cast<uint16_t>(code), static_cast<uint16_t>(glyph));
    // Taken after all glyphs are collected and before the glyph table is moved into the writer,
    // which leaves `glyf` null.
    std::unique_ptr<TTFLocaTable> loca = glyf->getLoca();
    writer.addTable(std::move(glyf));
    writer.addTable(std::move(loca));
    writer.addTable(std::move(cmap));
    writer.addTable(std::move(hmtx));

    auto hhea = std::make_unique<TTFHheaTable>(static_cast<uint16_t>(count));
    hhea->setMetrics(face->ascender, face->descender, TTFOS2Table::lineGap(face));
    hhea->setAdvanceWidthMax(static_cast<uint16_t>(face->max_advance_width));
    writer.addTable(std::move(hhea));

    auto name = std::make_unique<TTFNameTable>();
    addNames(*name, face);
    writer.addTable(std::move(name));

    addFixedTables(writer);
    writer.addTable(std::make_unique<TTFOS2Table>(face));

    writer.write(out);
    return true;
}

} // namespace Qvist::Convert2Ttf
