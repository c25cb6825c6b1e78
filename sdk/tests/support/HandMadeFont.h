// A small TrueType font made with the font writer from glyphs and mappings given by the test:
// twelve tables (no OS/2), a (3, 1) cmap, the metrics and names the test sets.
#pragma once
#include "resources/ttf/Convert2Ttf.h"
#include "resources/ttf/TTFCmapTable.h"
#include "resources/ttf/TTFEmptyTable.h"
#include "resources/ttf/TTFGlyphTable.h"
#include "resources/ttf/TTFHeadTable.h"
#include "resources/ttf/TTFHheaTable.h"
#include "resources/ttf/TTFHmtxTable.h"
#include "resources/ttf/TTFMaxpTable.h"
#include "resources/ttf/TTFNameTable.h"
#include "resources/ttf/TTFWriter.h"
#include "sdk/tests/support/StoreText.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace QvTesting {

// One glyph of a HandMadeFont, whose place in the glyphs list is its glyph index. The outline's
// box is worked out from the points, but the advance and left side bearing are written as given,
// so a test can make them disagree with the outline.
struct HandMadeGlyph {
    struct Point {
        int16_t x, y;
        bool on;
    };
    std::vector<std::vector<Point>> contours;
    uint16_t advance = 500;
    int16_t leftSideBearing = 0;
    // Two contour ends on one point, which the font library refuses to load.
    bool broken = false;
    // The box left edge the glyph's record claims, when not its points' own.
    std::optional<int16_t> recordedXMin;
};

// Fields may be changed between calls, since bytes() builds new tables each time and alters
// nothing here.
struct HandMadeFont {
    int unitsPerEm = 2048;
    int16_t ascender = 800, descender = -200, lineGap = 100;
    std::string family = "Demo";
    // No style name at all when empty.
    std::string style = "Bold Italic";
    std::vector<HandMadeGlyph> glyphs;
    // Mappings are added in this order, unsorted here, and the glyph number is a place in glyphs.
    std::vector<std::pair<uint16_t, uint16_t>> map; // code, glyph; ascending codes

    // Builds the tables in an order set by what each needs: maxp waits for the maxima found in the
    // glyph loop, and loca comes from glyf.
    std::string bytes() const {
        using namespace Qvist::Convert2Ttf;
        const auto count = static_cast<unsigned>(glyphs.size());
        TTFWriter writer;
        auto head = std::make_unique<TTFHeadTable>(unitsPerEm);
        // The font-wide box is 0 to 1000 across and descender to ascender, whatever the glyphs'
        // points are.
        head->setBBox(0, descender, 1000, ascender);
        writer.addTable(std::move(head));
        auto maxp = std::make_unique<TTFMaxpTable>();
        maxp->setNumGlyphs(static_cast<uint16_t>(count));
        auto glyf = std::make_unique<TTFGlyphTable>(count);
        auto hmtx = std::make_unique<TTFHmtxTable>(count);
        uint16_t mostPoints = 0, mostContours = 0;
        for (unsigned i = 0; i < count; ++i) {
            const HandMadeGlyph& g = glyphs[i];
            hmtx->setMetric(i, g.advance, g.leftSideBearing);
            TTFGlyph* t = glyf->createGlyph(i, static_cast<int16_t>(g.contours.size()));
            int16_t box[4] = {0, 0, 0, 0};
            // The first point replaces the zero box instead of being merged with it; otherwise a
            // glyph spanning x 50 to 300 would get a left edge of 0. A glyph with no points keeps
            // all zeros.
            bool first = true;
            for (const auto& contour : g.contours) {
                for (const auto& p : contour) {
                    t->addPoint(p.x, p.y, p.on);
                    // Off-curve points count too, so the demo's triangle gets the box 0, 0, 100,
                    // 100.
                    box[0] = first ? p.x : std::min(box[0], p.x);
                    box[1] = first ? p.y : std::min(box[1], p.y);
                    box[2] = first ? p.x : std::max(box[2], p.x);
                    box[3] = first ? p.y : std::max(box[3], p.y);
                    first = false;
                }
                t->endContour();
                if (g.broken)
                    t->endContour();
            }
            // Only the left edge can be overridden; the points and the hmtx bearing stay as they
            // are.
            t->setBBox(g.recordedXMin.value_or(box[0]), box[1], box[2], box[3]);
            mostPoints = std::max(mostPoints, static_cast<uint16_t>(t->pointCount()));
            mostContours = std::max(mostContours, static_cast<uint16_t>(t->contourCount()));
        }
        // Known only after the loop; the demo font gives 4 points and 1 contour.
        maxp->setMaxima(mostPoints, mostContours);
        writer.addTable(std::move(maxp));
        // Must come before glyf is moved into the writer, which leaves the pointer null.
        auto loca = glyf->getLoca();
        writer.addTable(std::move(glyf));
        writer.addTable(std::move(loca));
        writer.addTable(std::move(hmtx));
        auto cmap = std::make_unique<TTFCmapTable>();
        for (const auto& [code, glyph] : map)
            cmap->addMapping(code, glyph);
        writer.addTable(std::move(cmap));
        auto hhea = std::make_unique<TTFHheaTable>(static_cast<uint16_t>(count));
        hhea->setMetrics(ascender, descender, lineGap);
        // A fixed figure, not the widest advance given, which is 700 in the demo font.
        hhea->setAdvanceWidthMax(1000);
        writer.addTable(std::move(hhea));
        auto name = std::make_unique<TTFNameTable>();
        name->addName(family, 3, 1);
        if (!style.empty())
            name->addName(style, 3, 2);
        name->addName("", 0, 0);
        writer.addTable(std::move(name));
        addFixedTables(writer);
        Qvist::SmartPtr<Qvist::BackingStore> out(new Qvist::BackingStore());
        writer.write(out);
        return textOfStore(*out);
    }
};

// A square, a triangle with a curve, and the letters H (700 high) and x (500 high).
inline HandMadeFont demoFont() {
    HandMadeFont f;
    f.glyphs = {
        {{{{0, 0, true}, {400, 0, true}, {400, 400, true}, {0, 400, true}}}, 500, 0},
        {{{{0, 0, true}, {100, 0, true}, {100, 100, false}}}, 600, 0},
        {{{{0, 0, true}, {600, 0, true}, {600, 700, true}, {0, 700, true}}}, 700, 0},
        {{{{0, 0, true}, {450, 0, true}, {450, 500, true}, {0, 500, true}}}, 550, 0},
    };
    // A and B share the triangle, glyph 1, while glyph 0, the square, has no code.
    f.map = {{'A', 1}, {'B', 1}, {'H', 2}, {'x', 3}};
    return f;
}

} // namespace QvTesting
