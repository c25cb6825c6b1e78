/*
 * Converts font resources from one kind to another and reads the results back with independent
 * tools: FreeType for TrueType, t1ascii and t1disasm for Type 1. For the outline test, one helper
 * turns FreeType's outline and another the disassembler's text into the same form, contours of
 * absolute points, which are then compared one by one. That works only while both write a conic as
 * a cubic and start a contour at its move. The last test sends each kind through its serialised
 * form and checks that class, id and bytes survive.
 */
#include "core/LittleEndian.h"
#include "resources/OpenTypeFont.h"
#include "resources/TrueTypeFont.h"
#include "resources/Type1Font.h"
#include "sdk/tests/support/FontFiles.h"
#include "sdk/tests/support/PostScriptFonts.h"
#include "sdk/tests/support/StoreText.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace Qvist;
using namespace QvTesting;

namespace {

struct Pt {
    double x, y;
};
using Contours = std::vector<std::vector<Pt>>;

// FreeType's unscaled outline scaled by `scale`, every point of every segment (a conic as
// its cubic's two controls), each contour from its move.
Contours freeTypeOutline(FT_Face face, unsigned glyph, double scale) {
    // add() appends to the last contour, so a move has to open one first. cur is kept because a
    // conic's conversion needs the point where the segment starts.
    struct Sink {
        Contours c;
        Pt cur{0, 0};
        double s;
        void add(Pt p) {
            c.back().push_back(p);
            cur = p;
        }
    } sink{{}, {0, 0}, scale};
    // The loaded glyph stays in face->glyph after the return, and the outline test reads its
    // advance from there. A glyph that fails to load or is no outline gives no contours.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return {};
    // FreeType takes plain function pointers, so the lambdas capture nothing and reach the sink
    // through the user pointer. The two zeros at the end leave the coordinates unshifted and
    // undelayed by any offset.
    static const FT_Outline_Funcs funcs = {
        [](const FT_Vector* to, void* u) {
            auto* k = static_cast<Sink*>(u);
            k->c.emplace_back();
            k->add({to->x * k->s, to->y * k->s});
            return 0;
        },
        [](const FT_Vector* to, void* u) {
            auto* k = static_cast<Sink*>(u);
            k->add({to->x * k->s, to->y * k->s});
            return 0;
        },
        [](const FT_Vector* c, const FT_Vector* to, void* u) {
            auto* k = static_cast<Sink*>(u);
            // The start is copied before add() moves cur. Each cubic control lies two thirds of
            // the way from its end point to the conic's control: start (0, 0), control (3, 3) and
            // end (6, 0) give (2, 2) and (4, 2).
            const Pt cc{c->x * k->s, c->y * k->s}, p{to->x * k->s, to->y * k->s}, s = k->cur;
            k->add({s.x + 2.0 / 3 * (cc.x - s.x), s.y + 2.0 / 3 * (cc.y - s.y)});
            k->add({p.x + 2.0 / 3 * (cc.x - p.x), p.y + 2.0 / 3 * (cc.y - p.y)});
            k->add(p);
            return 0;
        },
        [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* u) {
            auto* k = static_cast<Sink*>(u);
            k->add({c1->x * k->s, c1->y * k->s});
            k->add({c2->x * k->s, c2->y * k->s});
            k->add({to->x * k->s, to->y * k->s});
            return 0;
        },
        0,
        0};
    FT_Outline_Decompose(&face->glyph->outline, &funcs, &sink);
    return sink.c;
}

// The charstrings t1disasm prints, by glyph name: the contours drawn and hsbw's width.
struct Disassembled {
    Contours contours;
    int width = 0;
};
// Numbers collect in n until an operator uses them, and cur turns the relative moves into absolute
// points. Only hsbw, rmoveto, rlineto and rrcurveto move cur; another drawing operator would be
// dropped silently, so the charstrings must keep to these forms.
std::map<std::string, Disassembled> disassembled(const std::string& text) {
    std::map<std::string, Disassembled> glyphs;
    std::istringstream lines(text);
    std::string line;
    // Points into the map, whose elements stay in place while others are inserted.
    Disassembled* glyph = nullptr;
    Pt cur{0, 0};
    while (std::getline(lines, line)) {
        // A line such as "/A {" starts a glyph under the key "/A", slash included. Lines outside a
        // glyph are skipped.
        if (!line.empty() && line[0] == '/' && line.size() > 2 &&
            line.compare(line.size() - 2, 2, " {") == 0) {
            glyph = &glyphs[line.substr(0, line.size() - 2)];
            continue;
        }
        if (!glyph)
            continue;
        std::istringstream words(line);
        std::vector<double> n;
        std::string w;
        while (words >> w) {
            if (std::isdigit(static_cast<unsigned char>(w[0])) || w[0] == '-') {
                n.push_back(std::stod(w));
            } else if (w == "hsbw" && n.size() == 2) {
                // Sets the starting point without opening a contour: after "50 600 hsbw", "10 20
                // rmoveto" begins the contour at (60, 20).
                cur = {n[0], 0};
                glyph->width = static_cast<int>(n[1]);
            } else if (w == "rmoveto" && n.size() == 2) {
                cur = {cur.x + n[0], cur.y + n[1]};
                glyph->contours.push_back({cur});
            } else if (w == "rlineto" && n.size() == 2 && !glyph->contours.empty()) {
                cur = {cur.x + n[0], cur.y + n[1]};
                glyph->contours.back().push_back(cur);
            } else if (w == "rrcurveto" && n.size() == 6 && !glyph->contours.empty()) {
                // Each pair is relative to the point before it, not to the segment's start: from
                // (0, 0), the operands 1 2 3 4 5 6 give (1, 2), (4, 6) and (9, 12).
                for (size_t i = 0; i < 6; i += 2) {
                    cur = {cur.x + n[i], cur.y + n[i + 1]};
                    glyph->contours.back().push_back(cur);
                }
            } else if (w == "}") {
                glyph = nullptr;
                break;
            }
            // Unknown operators drop their operands too. Otherwise the numbers of a hint would
            // remain, and the next rmoveto would fail its check for exactly two.
            if (!std::isdigit(static_cast<unsigned char>(w[0])) && w[0] != '-')
                n.clear();
        }
    }
    return glyphs;
}

// Gives a null resource a printable type, so the comparison fails with a message instead of
// dereferencing null.
std::string typeOf(const SmartPtr<Resource>& r) {
    return r ? r->getType() : "(null)";
}

} // namespace

TEST(FontKinds, TrueTypeConversion) {
    SmartPtr<FontResource> ttf(new TrueTypeFont("a.ttf", fontStore(kDejaVuSans)));
    SmartPtr<TrueTypeFont> same = TrueTypeFont::convert(ttf);
    // A font that is TrueType already comes back as the same object, not as a copy.
    EXPECT_EQ(same.get(), ttf.get());

    SmartPtr<TrueTypeFont> fromType1 =
        TrueTypeFont::convert(new Type1Font("f.pfb", fontStore(kNimbusSansType1)));
    // The new extension is appended to the whole old id, not put in place of ".pfb".
    EXPECT_EQ(fromType1->getId(), "f.pfb.ttf");
    EXPECT_EQ(fromType1->getType(), "truetype");
    EXPECT_EQ(fromType1->getExt(), ".ttf");
    FreeTypeFace face(textOfStore(*fromType1->getData()));
    ASSERT_NE(face.face, nullptr);
    EXPECT_STREQ(face.face->family_name, "Nimbus Sans");

    try {
        TrueTypeFont::convert(new OpenTypeFont("x.otf", storeWithText("not a font")));
        FAIL() << "converted";
    } catch (const FontException& e) {
        EXPECT_EQ(e.msg(), "Failed to generate new TTF font");
    }
    try {
        // The source is a valid font, so the exception comes from the missing conversion and not
        // from the data.
        OpenTypeFont::convert(ttf);
        FAIL() << "converted";
    } catch (const FontException& e) {
        EXPECT_EQ(e.msg(), "Opentype conversion not supported yet");
    }
}

TEST(FontKinds, Type1ConversionIsAWholePfbFile) {
    SmartPtr<Type1Font> g(new Type1Font("g.pfb", fontStore(kNimbusSansType1)));
    // Unlike the TrueType case, a Type 1 source is converted anew and gets a second extension.
    SmartPtr<Type1Font> pfb = Type1Font::convert(g);
    EXPECT_EQ(pfb->getId(), "g.pfb.pfb");
    EXPECT_EQ(pfb->getType(), "type1");
    const std::string bytes = textOfStore(*pfb->getData());
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(0, 2), "\x80\x01");
    const uint32_t length = LittleEndian::loadU32(reinterpret_cast<const uint8_t*>(bytes.data()) + 2);
    // Six bytes stand before the text (the 0x80 marker, the segment type and a four-byte
    // little-endian length) and two after it, the end marker: 8 in all.
    EXPECT_EQ(length, bytes.size() - 8);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\x80\x03");
    EXPECT_EQ(bytes.substr(6, 16), "%!FontType1-1.0\n");
    // A reader that honours segment lengths gets the program back.
    const std::string path = currentRoot() + "/g.pfb";
    writeFile(path, bytes);
    const CommandResult ascii = run("t1ascii '" + path + "' 2>&1");
    EXPECT_EQ(ascii.status, 0);
    // It wraps long hexadecimal lines; the text is the same without line breaks.
    const auto unwrapped = [](std::string t) {
        t.erase(std::remove(t.begin(), t.end(), '\n'), t.end());
        return t;
    };
    // Compared as a bool so that a mismatch prints 200 characters and not two whole font programs.
    EXPECT_TRUE(unwrapped(ascii.out) == unwrapped(bytes.substr(6, length))) << ascii.out.substr(0, 200);
    // The family name becomes the font's name literal.
    EXPECT_NE(bytes.find("/FontName /NimbusSans def\n"), std::string::npos);

    try {
        Type1Font::convert(new TrueTypeFont("junk.ttf", storeWithText("not a font")));
        FAIL() << "converted";
    } catch (const FontException& e) {
        EXPECT_EQ(e.msg(), "Freetype failed to create a face");
    }
}

TEST(FontKinds, DisassembledCharStringsAreTheFontsOutlinesAt1000Units) {
    SmartPtr<Type1Font> pfb = Type1Font::convert(new TrueTypeFont("d.ttf", fontStore(kDejaVuSans)));
    const std::string bytes = textOfStore(*pfb->getData());
    // Cuts the six-byte segment header and the two-byte end marker.
    const std::string program = bytes.substr(6, bytes.size() - 8);
    // t1disasm decrypts the first eexec section of a file, and decodes charstrings once it has
    // seen the private dictionary: the header's section goes as written, then the glyphs of the
    // fragment's section, joined into the header's plain text, once more.
    const std::vector<std::string> sections = eexecSections(program);
    ASSERT_EQ(sections.size(), 2u);
    std::string joined = eexecPlain(sections[0]);
    const std::string fragment = eexecPlain(sections[1]);
    const std::string open = "/CharStrings get begin\n";
    const size_t from = fragment.find(open) + open.size();
    // The fragment's glyph entries go in just before the header's closing operators, so they land
    // inside its CharStrings dictionary.
    joined.insert(joined.find("end end put put"),
                  fragment.substr(from, fragment.find("end end end\n") - from));
    // Decrypting an eexec section discards its first four bytes, so four filler characters go in
    // front of the joined text.
    const std::string files[] = {sections[0], hexText(type1Encrypt("0000" + joined, 55665))};
    std::map<std::string, Disassembled> glyphs;
    for (size_t i = 0; i < 2; ++i) {
        const std::string path = currentRoot() + "/section" + std::to_string(i) + ".pfa";
        writeFile(path, "%!FontType1-1.0\ncurrentfile eexec\n" + files[i] + "\ncleartomark\n");
        const CommandResult dis = run("t1disasm '" + path + "' 2>&1");
        ASSERT_EQ(dis.status, 0) << dis.out;
        const auto decoded = disassembled(dis.out);
        // The header's section alone holds one glyph; the joined one holds all 256.
        EXPECT_EQ(decoded.size(), i ? 256u : 1u);
        // insert() keeps an entry that exists, so the header's own glyph is the one compared. A
        // total of 256 below also shows that its name occurs in the joined section.
        glyphs.insert(decoded.begin(), decoded.end());
    }
    ASSERT_EQ(glyphs.size(), 256u);

    FreeTypeFace face(fileBytes(kDejaVuSans));
    // A source of 2048 units per em gives about 0.488, so an advance of 1024 becomes 500.
    const double scale = 1000.0 / face.face->units_per_EM;
    char name[64];
    size_t points = 0;
    for (unsigned g = 0; g < 256; ++g) {
        std::string key = "/.notdef";
        if (g && !FT_Get_Glyph_Name(face.face, g, name, sizeof name))
            key = "/" + std::string(name);
        // Checked before the lookup, because operator[] would add an empty glyph for a missing
        // name.
        ASSERT_EQ(glyphs.count(key), 1u) << key;
        const Disassembled& d = glyphs[key];
        const Contours expected = freeTypeOutline(face.face, g, scale);
        // Reads the glyph that freeTypeOutline has just loaded, so it must follow that call. Half
        // a unit allows for the width being a whole number.
        EXPECT_NEAR(d.width, face.face->glyph->metrics.horiAdvance * scale, 0.5) << key;
        ASSERT_EQ(d.contours.size(), expected.size()) << key;
        for (size_t c = 0; c < expected.size(); ++c) {
            // The sizes must agree before the loop below indexes both contours with the same p.
            ASSERT_EQ(d.contours[c].size(), expected[c].size()) << key << " contour " << c;
            for (size_t p = 0; p < expected[c].size(); ++p) {
                EXPECT_NEAR(d.contours[c][p].x, expected[c][p].x, 1.0) << key << " " << c << " " << p;
                EXPECT_NEAR(d.contours[c][p].y, expected[c][p].y, 1.0) << key << " " << c << " " << p;
            }
            // Closed: the contour ends exactly where it began.
            EXPECT_EQ(d.contours[c].back().x, d.contours[c].front().x) << key;
            EXPECT_EQ(d.contours[c].back().y, d.contours[c].front().y) << key;
            points += expected[c].size();
        }
    }
    // Guards against an empty comparison: if both sides had no contours, the loops above would
    // pass without checking a point.
    EXPECT_GT(points, 5000u);
}

TEST(FontKinds, EachKindComesBackFromItsSerialisedFormAsItsClass) {
    SmartPtr<Resource> kinds[] = {new OpenTypeFont("a.otf", fontStore(kNimbusSansOtf)),
                                  new TrueTypeFont("b.ttf", fontStore(kDejaVuSans)),
                                  new Type1Font("c.pfb", fontStore(kNimbusSansType1))};
    const char* exts[] = {".otf", ".ttf", ".pfb"};
    for (size_t i = 0; i < 3; ++i) {
        SmartPtr<Resource> back = Resource::reconstruct(kinds[i]->serialise());
        EXPECT_EQ(typeOf(back), kinds[i]->getType());
        ASSERT_NE(back.get(), nullptr);
        EXPECT_EQ(back->getId(), kinds[i]->getId());
        EXPECT_EQ(back->getExt(), exts[i]);
        EXPECT_EQ(textOfStore(*back->getData()), textOfStore(*kinds[i]->getData()));
    }
    // The type checked above is only text; converting to the derived pointer checks the class of
    // the object itself.
    EXPECT_NE(SmartPtr<OpenTypeFont>(Resource::reconstruct(kinds[0]->serialise())).get(), nullptr);
    EXPECT_NE(SmartPtr<TrueTypeFont>(Resource::reconstruct(kinds[1]->serialise())).get(), nullptr);
    SmartPtr<Type1Font> type1 = Resource::reconstruct(kinds[2]->serialise());
    ASSERT_NE(type1.get(), nullptr);
    // The resource reports the family name with its space, whereas the converted program's
    // /FontName is written without it.
    EXPECT_EQ(type1->getFontName(), "Nimbus Sans");
}
