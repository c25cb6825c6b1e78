/*
 * Decodes characters into outlines through FreeType and keeps them in a cache ordered by last use.
 * A request looks up each character under the cache's lock; a hit moves to the front of the list,
 * a miss is decoded and put there, and the entry at the back goes once the list is over its limit.
 * The map holds iterators into the list, so the two have to change together. Decoding loads the
 * glyph into the face's own slot and walks its contours with callbacks that feed one Decoder.
 */
#include "gdi/GlyphOutlines.h"

#include "qvplatform/Immortal.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <functional>

namespace QvWin32::Gdi {
namespace {

// Collects a glyph's points as FreeType walks its contours (26.6 fixed, y up, from the pen).
struct Decoder {
    std::vector<GlyphPoint>& points;
    size_t contourStart = 0;
    // The current point in FreeType's units, from which conicTo starts its curve.
    FT_Vector last{};

    void add(const FT_Vector* v, BYTE type) {
        // 64 units make a pixel and y is turned downwards: (96, 128) becomes (1.5, -2).
        points.push_back(GlyphPoint{v->x / 64.0, -v->y / 64.0, type});
        last = *v;
    }
    // FreeType does not report a contour's end, so this runs at the next move and once after the
    // walk. A contour of a lone move stays unmarked.
    void closeContour() {
        if (points.size() > contourStart && points.back().type != PT_MOVETO)
            points.back().type |= PT_CLOSEFIGURE;
    }
};

int moveTo(const FT_Vector* to, void* user) {
    auto* d = static_cast<Decoder*>(user);
    d->closeContour();
    d->contourStart = d->points.size();
    d->add(to, PT_MOVETO);
    // Zero tells FreeType to go on; any other value would stop the walk.
    return 0;
}

int lineTo(const FT_Vector* to, void* user) {
    static_cast<Decoder*>(user)->add(to, PT_LINETO);
    return 0;
}

int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* d = static_cast<Decoder*>(user);
    d->add(c1, PT_BEZIERTO);
    d->add(c2, PT_BEZIERTO);
    d->add(to, PT_BEZIERTO);
    return 0;
}

// A quadratic curve as the cubic with the same shape.
int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto* d = static_cast<Decoder*>(user);
    const FT_Vector from = d->last;
    // Each cubic control point lies two thirds of the way from an end to the quadratic's control:
    // for 0, 96 and 192 they are 64 and 128.
    FT_Vector c1{from.x + 2 * (control->x - from.x) / 3, from.y + 2 * (control->y - from.y) / 3};
    FT_Vector c2{to->x + 2 * (control->x - to->x) / 3, to->y + 2 * (control->y - to->y) / 3};
    return cubicTo(&c1, &c2, to, user);
}

// A failed load returns a glyph with loaded false, which outlines caches too, so it is not tried
// again while kept. A glyph in another format than an outline gets an advance but no points.
std::shared_ptr<const GlyphOutline> decoded(FT_Face face, uint32_t codePoint) {
    auto glyph = std::make_shared<GlyphOutline>();
    if (FT_Load_Char(face, codePoint, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0)
        return glyph;
    glyph->loaded = true;
    if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        const FT_Outline& outline = face->glyph->outline;
        // Each curve takes at most three points per outline point.
        glyph->points.reserve(static_cast<size_t>(outline.n_points) * 3);
        // The two zeros are shift and delta: coordinates arrive unscaled.
        const FT_Outline_Funcs funcs{moveTo, lineTo, conicTo, cubicTo, 0, 0};
        Decoder decoder{glyph->points};
        FT_Outline_Decompose(&face->glyph->outline, &funcs, &decoder);
        decoder.closeContour();
        glyph->points.shrink_to_fit();
    }
    // Whole-pixel advances, as the text is measured and drawn.
    glyph->advance = static_cast<double>((face->glyph->advance.x + 32) >> 6);
    return glyph;
}

} // namespace

size_t GlyphOutlines::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.face);
    for (size_t part : {static_cast<size_t>(k.xScale), static_cast<size_t>(k.yScale), size_t{k.codePoint}})
        h = (h ^ part) * 0x100000001B3ull;
    return h;
}

GlyphOutlines& GlyphOutlines::get() {
    static QvPlatform::Immortal<GlyphOutlines> outlines;
    return outlines.get();
}

// The caller holds lock_. Splicing relinks the node without copying, so the iterators in byKey_
// stay valid.
std::shared_ptr<const GlyphOutline> GlyphOutlines::find(const Key& key) {
    auto known = byKey_.find(key);
    if (known == byKey_.end())
        return nullptr;
    recent_.splice(recent_.begin(), recent_, known->second);
    return known->second->second;
}

// The results match codePoints by position, and a glyph dropped from the cache lives on while a
// caller holds it.
std::vector<std::shared_ptr<const GlyphOutline>>
GlyphOutlines::outlines(FT_Face face, const std::vector<uint32_t>& codePoints) {
    std::vector<std::shared_ptr<const GlyphOutline>> out;
    out.reserve(codePoints.size());
    std::lock_guard<std::mutex> hold(lock_);
    for (uint32_t cp : codePoints) {
        const Key key{face, face->size->metrics.x_scale, face->size->metrics.y_scale, cp};
        std::shared_ptr<const GlyphOutline> glyph = find(key);
        if (!glyph) {
            glyph = decoded(face, cp);
            recent_.emplace_front(key, glyph);
            byKey_.emplace(key, recent_.begin());
            if (recent_.size() > QvPlatform::Gdi::kGlyphOutlinesKept) {
                // The map entry goes first, as its key is read from the list node.
                byKey_.erase(recent_.back().first);
                recent_.pop_back();
            }
        }
        out.push_back(std::move(glyph));
    }
    return out;
}

} // namespace QvWin32::Gdi
