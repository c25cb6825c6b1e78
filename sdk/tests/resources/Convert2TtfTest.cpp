#include "resources/ttf/Convert2Ttf.h"
#include "sdk/tests/support/FontFiles.h"
#include "sdk/tests/support/HandMadeFont.h"
#include "sdk/tests/support/StoreText.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace Qvist;
using namespace Qvist::Convert2Ttf;
using QvTesting::beI16;
using QvTesting::beU16;
using QvTesting::beU32;
using QvTesting::fileBytes;
using QvTesting::FreeTypeFace;
using QvTesting::SfntFile;
using QvTesting::storeWithText;
using QvTesting::textOfStore;

namespace {

// The converted font, or "" when the conversion reports failure.
std::string converted(const std::string& source) {
    SmartPtr<BackingStore> out(new BackingStore());
    if (!convert2ttf(storeWithText(source), out, 1024))
        return "";
    return textOfStore(*out);
}

struct P {
    double x, y;
};

// An unscaled outline as points along its curves: `steps` points per segment.
class Sampler {
public:
    static std::vector<std::vector<P>> of(FT_Face face, unsigned glyph, int steps) {
        Sampler s{steps};
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP))
            return {};
        static const FT_Outline_Funcs funcs = {
            [](const FT_Vector* to, void* u) { return static_cast<Sampler*>(u)->move(to); },
            [](const FT_Vector* to, void* u) { return static_cast<Sampler*>(u)->curve({to}); },
            [](const FT_Vector* c, const FT_Vector* to, void* u) {
                return static_cast<Sampler*>(u)->curve({c, to});
            },
            [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* u) {
                return static_cast<Sampler*>(u)->curve({c1, c2, to});
            },
            0,
            0};
        FT_Outline_Decompose(&face->glyph->outline, &funcs, &s);
        return s.contours_;
    }

private:
    explicit Sampler(int steps) : steps_(steps) {}
    int move(const FT_Vector* to) {
        last_ = {double(to->x), double(to->y)};
        contours_.push_back({last_});
        return 0;
    }
    // Bezier points by de Casteljau.
    int curve(std::initializer_list<const FT_Vector*> points) {
        std::vector<P> control{last_};
        for (const FT_Vector* p : points)
            control.push_back({double(p->x), double(p->y)});
        for (int i = 1; i <= steps_; ++i) {
            const double t = double(i) / steps_;
            std::vector<P> c = control;
            for (size_t n = c.size() - 1; n > 0; --n)
                for (size_t k = 0; k < n; ++k)
                    c[k] = {c[k].x + t * (c[k + 1].x - c[k].x), c[k].y + t * (c[k + 1].y - c[k].y)};
            contours_.back().push_back(c[0]);
        }
        last_ = control.back();
        return 0;
    }

    int steps_;
    P last_{0, 0};
    std::vector<std::vector<P>> contours_;
};

double distanceToSegment(P p, P a, P b) {
    const double dx = b.x - a.x, dy = b.y - a.y, len = dx * dx + dy * dy;
    double t = len > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The largest distance from a point of `from` to the polylines of `to`.
double farthest(const std::vector<std::vector<P>>& from, const std::vector<std::vector<P>>& to) {
    double worst = 0;
    for (const auto& contour : from)
        for (const P& p : contour) {
            double best = 1e18;
            for (const auto& line : to)
                for (size_t i = 1; i < line.size(); ++i)
                    best = std::min(best, distanceToSegment(p, line[i - 1], line[i]));
            worst = std::max(worst, best);
        }
    return worst;
}

// The converted glyphs follow the source's curves: every sampled point of each lies within
// the tolerance of the other's finely sampled outline.
void expectSameOutlines(FT_Face source, FT_Face result, const std::u32string& text, double tolerance) {
    for (char32_t c : text) {
        const unsigned glyph = FT_Get_Char_Index(source, c);
        ASSERT_NE(glyph, 0u) << uint32_t(c);
        ASSERT_EQ(FT_Get_Char_Index(result, c), glyph);
        const auto original = Sampler::of(source, glyph, 24), copy = Sampler::of(result, glyph, 24);
        ASSERT_FALSE(original.empty());
        ASSERT_EQ(copy.size(), original.size()) << uint32_t(c);
        EXPECT_LE(farthest(Sampler::of(result, glyph, 6), original), tolerance) << uint32_t(c);
        EXPECT_LE(farthest(Sampler::of(source, glyph, 6), copy), tolerance) << uint32_t(c);
    }
}

// Every code below 0xFFFF that the source maps, mapped to the same glyph, and no other.
void expectSameMap(FT_Face source, FT_Face result) {
    size_t codes = 0;
    FT_UInt glyph = 0;
    for (FT_ULong c = FT_Get_First_Char(source, &glyph); glyph != 0 && c < 0xFFFF;
         c = FT_Get_Next_Char(source, c, &glyph)) {
        ASSERT_EQ(FT_Get_Char_Index(result, c), glyph) << c;
        ++codes;
    }
    size_t resultCodes = 0;
    for (FT_ULong c = FT_Get_First_Char(result, &glyph); glyph != 0; c = FT_Get_Next_Char(result, c, &glyph))
        ++resultCodes;
    EXPECT_EQ(resultCodes, codes);
    EXPECT_GT(codes, 100u);
}

// The platform-3 name of the id, from UTF-16 big-endian.
std::string windowsName(const std::string& name, uint16_t id) {
    const size_t count = beU16(name, 2), storage = beU16(name, 4);
    for (size_t i = 0; i < count; ++i) {
        const size_t r = 6 + 12 * i;
        if (beU16(name, r) != 3 || beU16(name, r + 6) != id)
            continue;
        std::string text;
        const size_t at = storage + beU16(name, r + 10);
        for (size_t k = 0; k < beU16(name, r + 8); k += 2)
            text += static_cast<char>(beU16(name, at + k));
        return text;
    }
    return "<none>";
}

std::string macName(const std::string& name, uint16_t id) {
    const size_t count = beU16(name, 2), storage = beU16(name, 4);
    for (size_t i = 0; i < count; ++i) {
        const size_t r = 6 + 12 * i;
        if (beU16(name, r) == 1 && beU16(name, r + 6) == id)
            return name.substr(storage + beU16(name, r + 10), beU16(name, r + 8));
    }
    return "<none>";
}

// What the font tools and the test's own checker find of a converted font.
void expectWellFormed(const std::string& font) {
    const SfntFile file(font);
    EXPECT_EQ(file.tags(), (std::vector<std::string>{"OS/2", "cmap", "cvt ", "fpgm", "glyf", "head", "hhea",
                                                     "hmtx", "loca", "maxp", "name", "post", "prep"}));
    EXPECT_EQ(file.checksumFaults(), std::vector<std::string>{});
    const QvTesting::CommandResult check = QvTesting::fontToolsCheck(font);
    EXPECT_EQ(check.status, 0) << check.out;
    for (const std::string& tag : file.tags())
        EXPECT_NE(check.out.find(tag + "\n"), std::string::npos) << tag << "\n" << check.out;
    EXPECT_NE(check.out.find("sums ok"), std::string::npos) << check.out;
}

// The most points and contours of the font's glyphs as the font library reads them.
std::pair<int, int> largestGlyph(FT_Face face) {
    int points = 0, contours = 0;
    for (FT_Long g = 0; g < face->num_glyphs; ++g)
        if (FT_Load_Glyph(face, FT_UInt(g), FT_LOAD_NO_SCALE) == 0) {
            points = std::max(points, int(face->glyph->outline.n_points));
            contours = std::max(contours, int(face->glyph->outline.n_contours));
        }
    return {points, contours};
}

} // namespace

TEST(Convert2Ttf, ACffFontBecomesQuadraticsThatFollowItsCurves) {
    const std::string source = fileBytes(QvTesting::kNimbusSansOtf);
    const std::string font = converted(source);
    ASSERT_FALSE(font.empty());
    expectWellFormed(font);
    FreeTypeFace original(source), result(font);
    ASSERT_EQ(result.error, 0);
    EXPECT_EQ(result.face->num_glyphs, original.face->num_glyphs);
    EXPECT_EQ(result.face->units_per_EM, original.face->units_per_EM);
    EXPECT_TRUE(FT_IS_SFNT(result.face) && FT_HAS_HORIZONTAL(result.face));
    expectSameMap(original.face, result.face);
    // The half unit of the approximation and the cut to whole units.
    expectSameOutlines(original.face, result.face, U"AaBbGgOoQqSs&@0258%\u00E9\u00DF\u20AC", 1.5);
    for (FT_Long g = 0; g < original.face->num_glyphs; g += 7) {
        FT_Load_Glyph(original.face, FT_UInt(g), FT_LOAD_NO_SCALE);
        const FT_Pos advance = original.face->glyph->metrics.horiAdvance;
        FT_Load_Glyph(result.face, FT_UInt(g), FT_LOAD_NO_SCALE);
        EXPECT_EQ(result.face->glyph->metrics.horiAdvance, advance) << g;
    }
    // maxp gives the largest glyph there is.
    const SfntFile file(font);
    const auto [points, contours] = largestGlyph(result.face);
    EXPECT_EQ(beU16(file.table("maxp"), 6), points);
    EXPECT_EQ(beU16(file.table("maxp"), 8), contours);
    EXPECT_GT(points, 100);
}

TEST(Convert2Ttf, AType1FaceConvertsThroughItsWindowsUnicodeMap) {
    const std::string source = fileBytes(QvTesting::kNimbusSansType1);
    FreeTypeFace original(source);
    ASSERT_EQ(original.error, 0);
    bool has03 = false, has31 = false;
    for (int i = 0; i < original.face->num_charmaps; ++i) {
        const FT_CharMap m = original.face->charmaps[i];
        has03 |= m->platform_id == 0 && m->encoding_id == 3;
        has31 |= m->platform_id == 3 && m->encoding_id == 1;
    }
    ASSERT_FALSE(has03);
    ASSERT_TRUE(has31);
    const std::string font = converted(source);
    ASSERT_FALSE(font.empty());
    expectWellFormed(font);
    FreeTypeFace result(font);
    ASSERT_EQ(result.error, 0);
    EXPECT_EQ(result.face->num_glyphs, original.face->num_glyphs);
    expectSameMap(original.face, result.face);
    expectSameOutlines(original.face, result.face, U"AgO&8", 1.5);
}

TEST(Convert2Ttf, NamesAndWeightComeFromTheFamilyAndStyle) {
    const std::string font = converted(fileBytes(QvTesting::kDejaVuSansBold));
    ASSERT_FALSE(font.empty());
    const SfntFile file(font);
    const std::string name = file.table("name");
    EXPECT_EQ(beU16(name, 2), 14);
    const std::string expected[] = {"Converted font",   "DejaVu Sans",  "Bold",          "DejaVu Sans",
                                    "DejaVu Sans Bold", "Version 1.0 ", "DejaVuSansBold"};
    for (uint16_t id = 0; id < 7; ++id) {
        EXPECT_EQ(windowsName(name, id), expected[id]) << id;
        EXPECT_EQ(macName(name, id), expected[id]) << id;
    }
    EXPECT_EQ(beU16(file.table("OS/2"), 4), 700);
    // The units per em stay the source's 2048: the font prints at the source's size.
    EXPECT_EQ(beU16(file.table("head"), 18), 2048);
    FreeTypeFace original(fileBytes(QvTesting::kDejaVuSansBold)), result(font);
    ASSERT_EQ(result.error, 0);
    EXPECT_EQ(std::string(result.face->family_name), "DejaVu Sans");
    EXPECT_EQ(std::string(result.face->style_name), "Bold");
    for (FT_Face f : {original.face, result.face})
        FT_Set_Pixel_Sizes(f, 0, 100);
    for (char c : {'A', 'W', 'i'}) {
        FT_Load_Char(original.face, FT_ULong(c), FT_LOAD_NO_HINTING);
        const FT_Pos advance = original.face->glyph->advance.x;
        FT_Load_Char(result.face, FT_ULong(c), FT_LOAD_NO_HINTING);
        EXPECT_EQ(result.face->glyph->advance.x, advance) << c;
    }
    expectSameOutlines(original.face, result.face, U"Ag", 1.0);

    // "Regular" is left out of the full name but not of the PostScript name; without a style
    // the style is "Regular".
    struct Case {
        std::string style, subfamily, full, postScript;
        uint16_t weight;
    };
    for (const Case& c :
         {Case{"Regular", "Regular", "Demo", "DemoRegular", 500}, Case{"", "Regular", "Demo", "Demo", 500},
          Case{"Bold Italic", "Bold Italic", "Demo Bold Italic", "DemoBoldItalic", 700}}) {
        QvTesting::HandMadeFont made = QvTesting::demoFont();
        made.style = c.style;
        const SfntFile demo(converted(made.bytes()));
        const std::string demoName = demo.table("name");
        EXPECT_EQ(windowsName(demoName, 2), c.subfamily);
        EXPECT_EQ(windowsName(demoName, 4), c.full);
        EXPECT_EQ(windowsName(demoName, 6), c.postScript);
        EXPECT_EQ(beU16(demo.table("OS/2"), 4), c.weight);
    }
}

TEST(Convert2Ttf, MetricsHeightsAndFailedGlyphsOfAHandMadeSource) {
    QvTesting::HandMadeFont made = QvTesting::demoFont();
    // Glyph 4 does not load.
    made.glyphs.push_back({{{{0, 0, true}, {10, 0, true}, {10, 10, true}}}, 999, 0, true});
    made.map.insert(made.map.begin() + 2, {'C', 4});
    const std::string source = made.bytes();
    FreeTypeFace original(source);
    ASSERT_EQ(original.face->height, 1100);
    ASSERT_NE(FT_Load_Glyph(original.face, 4, FT_LOAD_NO_SCALE), 0);

    const std::string font = converted(source);
    ASSERT_FALSE(font.empty());
    expectWellFormed(font);
    const SfntFile file(font);
    EXPECT_EQ(beU16(file.table("head"), 18), 2048);
    // height - ascender - descender: 1100 - 800 + 200.
    EXPECT_EQ(beI16(file.table("hhea"), 8), 500);
    const std::string os2 = file.table("OS/2");
    EXPECT_EQ(beI16(os2, 68), 800);
    EXPECT_EQ(beI16(os2, 70), -200);
    EXPECT_EQ(beI16(os2, 72), 500);
    EXPECT_EQ(beU16(os2, 74), 800);
    EXPECT_EQ(beU16(os2, 76), 200);
    EXPECT_EQ(beI16(os2, 86), 500); // the height of 'x'
    EXPECT_EQ(beI16(os2, 88), 700); // the height of 'H'
    EXPECT_EQ(beU16(os2, 64), 'A');
    EXPECT_EQ(beU16(os2, 66), 'x');
    EXPECT_EQ(beI16(os2, 10), 204);
    EXPECT_EQ(beI16(os2, 26), 102);
    EXPECT_EQ(beI16(os2, 28), 512);
    // The glyph that did not load is empty, not a copy of the one before it.
    const std::string loca = file.table("loca");
    EXPECT_EQ(beU32(loca, 16), beU32(loca, 20));
    EXPECT_LT(beU32(loca, 12), beU32(loca, 16));
    const std::string hmtx = file.table("hmtx");
    EXPECT_EQ(beU16(hmtx, 16), 0);
    EXPECT_EQ(beU16(hmtx, 12), 550);
    // A square's contour closes on its first point: five points.
    EXPECT_EQ(beU16(file.table("maxp"), 6), 5);
    EXPECT_EQ(beU16(file.table("maxp"), 8), 1);
    FreeTypeFace result(font);
    expectSameOutlines(original.face, result.face, U"ABHx", 0.0);
    EXPECT_EQ(FT_Get_Char_Index(result.face, 'C'), 4u);

    // Without 'x' and 'H' both heights are 0.
    made.map = {{'A', 1}};
    EXPECT_EQ(beI16(SfntFile(converted(made.bytes())).table("OS/2"), 86), 0);
    EXPECT_EQ(beI16(SfntFile(converted(made.bytes())).table("OS/2"), 88), 0);
}

TEST(Convert2Ttf, FontsThatDoNotOpenOrHaveNoUnicodeMapAreRefusedWithNothingWritten) {
    // The hand-made font's one cmap record turned into (1, 0), and its post table into
    // version 3, without the glyph names from which the library would make a Unicode map.
    std::string macOnly = QvTesting::demoFont().bytes();
    const SfntFile file(macOnly);
    const size_t cmap = file.find("cmap")->offset;
    macOnly[cmap + 5] = 1;
    macOnly[cmap + 7] = 0;
    macOnly[file.find("post")->offset + 1] = 3;
    {
        FreeTypeFace face(macOnly);
        ASSERT_EQ(face.error, 0);
        ASSERT_EQ(face.face->num_charmaps, 1);
    }
    for (const std::string& source : {std::string(300, 'z'), std::string(), macOnly}) {
        SmartPtr<BackingStore> out = storeWithText("keep");
        EXPECT_FALSE(convert2ttf(storeWithText(source), out, 1024));
        EXPECT_EQ(textOfStore(*out), "keep");
    }
    // A font converts at the output's position, whatever the source's position.
    SmartPtr<BackingStore> out = storeWithText("keep");
    out->seekEnd(0);
    SmartPtr<BackingStore> source = storeWithText(QvTesting::demoFont().bytes());
    source->seekEnd(0);
    ASSERT_TRUE(convert2ttf(source, out, 1024));
    const std::string all = textOfStore(*out);
    EXPECT_EQ(all.substr(0, 4), "keep");
    EXPECT_EQ(SfntFile(all.substr(4)).checksumFaults(), std::vector<std::string>{});
}

TEST(Convert2Ttf, CubicsBecomeQuadraticsWithinHalfAUnit) {
    // The straight cubic: parallel tangents give the chord's middle, with no error.
    TTFGlyph straight(1);
    straight.addPoint(0, 0, true);
    addCubic(straight, 1, 0, 2, 0, 3, 0);
    straight.endContour();
    SmartPtr<BackingStore> out(new BackingStore());
    straight.write(out);
    const std::string r = textOfStore(*out);
    ASSERT_EQ(straight.pointCount(), 3u);
    // Points (0, 0) on, (1, 0) off, (3, 0) on: x deltas 0, 1, 2, y deltas all 0.
    EXPECT_EQ(r.substr(14, 3), std::string("\x01\x00\x01", 3));
    EXPECT_EQ(beI16(r, 17), 0);
    EXPECT_EQ(beI16(r, 19), 1);
    EXPECT_EQ(beI16(r, 21), 2);
    for (size_t at : {23, 25, 27})
        EXPECT_EQ(beI16(r, at), 0);

    // A quarter circle of radius 1000 needs several quadratics, each ending on the curve.
    TTFGlyph arc(1);
    arc.addPoint(1000, 0, true);
    const double k = 552.28;
    addCubic(arc, 1000, k, k, 1000, 0, 1000);
    EXPECT_GT(arc.pointCount(), 3u);
    EXPECT_EQ(arc.pointCount() % 2, 1u);
    EXPECT_EQ(arc.lastX(), 0);
    EXPECT_EQ(arc.lastY(), 1000);

    // A cubic whose tangents almost meet at infinity stops halving after ten levels.
    TTFGlyph wild(1);
    wild.addPoint(0, 0, true);
    addCubic(wild, 30000, 1, -30000, 1, 1, 0);
    EXPECT_LE(wild.pointCount(), 1u + 2 * 2048);
    EXPECT_EQ(wild.lastX(), 1);
}
