/*
 * Converts fonts with Convert2Type3 and compares the PostScript written with literal text and with
 * metrics that FreeType reads from the same font. Glyph procedures stay in font units, and the
 * header's FontMatrix does the scaling. Each writeGlyph call appends an Encoding entry and a
 * CharProcs procedure to the text, so the tests look at the part added since the last call. The
 * final test writes the header, then the glyphs, and lets Ghostscript draw them.
 */
#include "core/BackingStoreOStream.h"
#include "resources/Convert2Type3.h"
#include "sdk/tests/support/FontFiles.h"
#include "sdk/tests/support/HandMadeFont.h"
#include "sdk/tests/support/PostScriptFonts.h"
#include "sdk/tests/support/StoreText.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace Qvist;
using namespace Qvist::ConvertFont;
using namespace QvTesting;

namespace {

using Type3Program = WrittenProgram<Convert2Type3>;

size_t countOf(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

} // namespace

TEST(Type3Program, HeaderMatrixFollowsTheUnitsPerEm) {
    // The scale is one over the units per em: 1 / 2048 printed to six digits is 0.000488281, and 1
    // / 1000 is 0.001. The y scale is negative.
    const struct {
        std::string path, name, matrix;
    } fonts[] = {
        {kDejaVuSans, "DejaVuSans", "/FontMatrix [ 0.000488281 0 0 -0.000488281 0 0 ] def\n"},
        {kNimbusSansOtf, "NimbusSans", "/FontMatrix [ 0.001 0 0 -0.001 0 0 ] def\n"},
    };
    for (const auto& f : fonts) {
        Type3Program p(fileBytes(f.path), f.name);
        p.converter->writeHeader();
        const std::string t = p.text();
        EXPECT_EQ(
            t.rfind("8 dict begin\n/FontType 3 def\n" + f.matrix + "/FontName /" + f.name + " def\n", 0), 0u)
            << t.substr(0, 200);
        EXPECT_NE(t.find("        /.notdef { } def\n"), std::string::npos);
        const std::string tail = "currentdict\nend\n/" + f.name + " exch definefont pop\n";
        EXPECT_EQ(t.substr(t.size() - tail.size()), tail);
        // .notdef in the header takes one of the 256 slots.
        EXPECT_EQ(p.converter->remainingGlyphs(), 255u);
    }
}

TEST(Type3Program, GlyphProceduresSetTheCacheDeviceAndFillClosedContours) {
    FreeTypeFace face(fileBytes(kDejaVuSans));
    Type3Program p(fileBytes(kDejaVuSans), "DejaVuSans");
    const unsigned space = FT_Get_Char_Index(face.face, ' ');
    p.converter->writeGlyph(space);
    // The advance, 651, is in font units. A space has no outline, so its box is all zeros and the
    // procedure ends after setcachedevice, with no fill.
    EXPECT_EQ(p.text(),
              "/DejaVuSans findfont /Encoding get\n1 /space put\n/DejaVuSans findfont /CharProcs get begin\n"
              "/space { 651 0\n 0 0  0 0\nsetcachedevice\n} bind def\nend\n");

    // 'o': two contours, the first closed by the second's move, the last by the fill.
    const unsigned o = FT_Get_Char_Index(face.face, 'o');
    FT_Load_Glyph(face.face, o, FT_LOAD_NO_SCALE);
    FT_BBox box;
    // The control box also spans off-curve points, so it can be larger than the drawn shape; the
    // converter is expected to write this box.
    FT_Outline_Get_CBox(&face.face->glyph->outline, &box);
    // text() holds everything written so far, so the old length marks where the new glyph begins.
    const size_t before = p.text().size();
    p.converter->writeGlyph(o);
    const std::string glyph = p.text().substr(before);
    char cache[96];
    std::snprintf(cache, sizeof cache, "/o { %ld 0\n %ld %ld  %ld %ld\nsetcachedevice\n",
                  long(face.face->glyph->metrics.horiAdvance), long(box.xMin), long(box.yMin), long(box.xMax),
                  long(box.yMax));
    EXPECT_EQ(
        glyph.rfind(
            "/DejaVuSans findfont /Encoding get\n2 /o put\n/DejaVuSans findfont /CharProcs get begin\n" +
                std::string(cache),
            0),
        0u)
        << glyph.substr(0, 200);
    EXPECT_EQ(countOf(glyph, " moveto\n"), 2u);
    // The newline in the pattern keeps the final "closepath fill" out of this count, so the two
    // contours show up as one of each.
    EXPECT_EQ(countOf(glyph, "closepath\n"), 1u);
    EXPECT_EQ(countOf(glyph, "closepath fill\n"), 1u);
    // TrueType outlines are quadratic, but PostScript has just the cubic curveto, so each curve
    // must have been converted.
    EXPECT_GT(countOf(glyph, " curveto\n"), 4u);
    // The three closing lines have 15, 11 and 4 characters, 30 in all.
    EXPECT_EQ(glyph.substr(glyph.size() - 30), "closepath fill\n} bind def\nend\n");

    // A second time, nothing.
    const std::string all = p.text();
    p.converter->writeGlyph(o);
    p.converter->writeGlyphs({space, o});
    EXPECT_EQ(p.text(), all);
}

TEST(Type3Program, AGlyphThatFailsToLoadOnlySetsItsCacheDevice) {
    HandMadeFont f = demoFont();
    f.glyphs[2].broken = true;
    Type3Program p(f.bytes(), "Demo");
    p.converter->writeGlyphs({1, 2});
    const std::string t = p.text();
    const size_t second = t.find("/Demo findfont /Encoding get\n2 ");
    ASSERT_NE(second, std::string::npos) << t;
    // The search starts at the second glyph's entry, so nothing written for glyph 1 can satisfy
    // it. The broken glyph still takes slot 2, with a zero advance and an empty box.
    EXPECT_NE(t.find(" { 0 0\n 0 0  0 0\nsetcachedevice\n} bind def\nend\n", second), std::string::npos) << t;
}

TEST(Type3Program, GhostscriptShowsTextInTheFontWritten) {
    Type3Program p(fileBytes(kDejaVuSans), "DejaVuSans");
    FreeTypeFace face(fileBytes(kDejaVuSans));
    p.converter->writeHeader();
    std::string codes;
    for (char c : std::string("Hello")) {
        const unsigned g = FT_Get_Char_Index(face.face, static_cast<unsigned char>(c));
        // The second l writes nothing, and getEncodedGlyph returns the slot it got the first time.
        p.converter->writeGlyph(g);
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", p.converter->getEncodedGlyph(g));
        codes += hex;
    }
    const GrayRaster r =
        renderPostScript(p.text() + "/DejaVuSans findfont [40 0 0 -40 0 0] makefont setfont 10 30 moveto <" +
                             codes + "> show showpage\n",
                         200, 80, "type3");
    EXPECT_EQ(r.status, 0) << r.messages;
    EXPECT_EQ(r.messages.find("Error"), std::string::npos) << r.messages;
    ASSERT_EQ(r.pixels.size(), 200u * 80u);
    EXPECT_GT(r.darkIn(10, 18, 125, 52), 400);
    EXPECT_EQ(r.darkIn(0, 0, 200, 12), 0);
    EXPECT_EQ(r.darkIn(135, 0, 200, 80), 0);
}
