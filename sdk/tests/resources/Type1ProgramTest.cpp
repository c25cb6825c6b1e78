/*
 * Converts real and hand-made fonts with Convert2Type1 and reads the PostScript written back to
 * check it. Clear text is compared literally; an eexec section is decrypted first, and its
 * charstrings are then decrypted with their own key. A test calls writeHeader, writeGlyph or
 * writeGlyphs on the converter and then takes text(), which holds everything written so far, so an
 * unchanged text proves that a call wrote nothing. FreeType reads the same fonts to supply
 * expected metrics and glyph indices. The last test runs the programs through Ghostscript and
 * counts dark pixels.
 */
#include "core/BackingStoreOStream.h"
#include "resources/Convert2Type1.h"
#include "resources/PostScriptText.h"
#include "sdk/tests/support/FontFiles.h"
#include "sdk/tests/support/HandMadeFont.h"
#include "sdk/tests/support/PostScriptFonts.h"
#include "sdk/tests/support/StoreText.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace Qvist;
using namespace Qvist::ConvertFont;
using namespace QvTesting;

namespace {

using Type1Program = WrittenProgram<Convert2Type1>;

std::set<unsigned> glyphRange(unsigned from, unsigned to) {
    // Both ends are included: glyphRange(0, 255) holds 256 glyphs, one for each slot of an
    // Encoding.
    std::set<unsigned> s;
    for (unsigned g = from; g <= to; ++g)
        s.insert(g);
    return s;
}

// The slots of the Encoding lines "dup <slot> <name> put" of a batch.
std::vector<int> batchSlots(const std::string& text) {
    std::vector<int> slots;
    // The search starts again one character on, so the newline that ends one line can begin the
    // match of the next.
    for (size_t at = text.find("\ndup "); at != std::string::npos; at = text.find("\ndup ", at + 1)) {
        const size_t end = text.find('\n', at + 1);
        // Lines that begin with dup but do not end in put are passed over. The five characters
        // skipped are the newline, dup and a blank; stoi stops at the blank after the digits. Each
        // matching line must be ended by a newline, since end - 4 is used as a position.
        if (text.compare(end - 4, 4, " put") == 0)
            slots.push_back(std::stoi(text.substr(at + 5)));
    }
    return slots;
}

// Encodes a charstring number the way the converter is expected to: one byte from -106 to 107,
// otherwise FF and four bytes, highest first. So 0 is byte 139, 107 is F6, and -107 already takes
// the long form FF FF FF FF 95.
std::string number(int32_t v) {
    if (v >= -106 && v <= 107)
        return std::string(1, static_cast<char>(v + 139));
    // Shifting the unsigned value gives the two's complement bytes of a negative number without
    // shifting a signed one.
    const auto u = static_cast<uint32_t>(v);
    return std::string{'\xff', char(u >> 24), char(u >> 16), char(u >> 8), char(u)};
}

// The plain charstring of an entry written without eexec, by its name or its place.
std::string plainCharString(const std::string& program, const std::string& name) {
    // 4330 is the Type 1 charstring key. The four lead bytes stay in the result, so expected
    // strings begin with KEST. A missing name gives an empty string, which fails the comparison.
    for (const CharStringEntry& e : charStringEntries(program))
        if (e.name == name)
            return type1Decrypt(e.cipher, 4330);
    return "";
}
std::string plainCharString(const std::string& program, size_t index) {
    // Entries count in the order they stand in the program, whatever their names; this serves
    // hand-made fonts, whose glyph names the tests do not spell out.
    const auto entries = charStringEntries(program);
    return index < entries.size() ? type1Decrypt(entries[index].cipher, 4330) : "";
}

// A hand-made font at 1000 units: glyph 1 starts 107 left of and 107 above its side bearing
// (its record claims a box edge at the bearing), glyph 2 does not load.
std::string sideBearingFont() {
    HandMadeFont f = demoFont();
    // At 1000 units per em the scale to Type 1 space is 1, so coordinates appear unchanged in the
    // charstring.
    f.unitsPerEm = 1000;
    // With a side bearing of 200, x = 93 makes the first move -107 across, just outside the
    // one-byte range of number(), and y = 107 is the last value inside it.
    f.glyphs[1] = {{{{93, 107, true}, {300, 107, true}, {300, 300, true}}}, 500, 200, false, int16_t(200)};
    f.glyphs[2].broken = true;
    return f.bytes();
}

} // namespace

TEST(Type1Program, HeaderOfAPostScriptAndOfATrueTypeSource) {
    Type1Program nimbus(fileBytes(kNimbusSansType1), "NimbusSans", true);
    nimbus.converter->writeHeader();
    const std::string n = nimbus.text();
    // rfind with position 0 tries the start of the text and nowhere else, so a result of 0 means
    // that the text begins with this string.
    EXPECT_EQ(n.rfind("%!FontType1-1.0\n11 dict begin/FontInfo <<\n", 0), 0u) << n.substr(0, 80);
    EXPECT_NE(n.find("/FamilyName (Nimbus Sans)\n"), std::string::npos);
    EXPECT_NE(n.find(">> def\n/FontName /NimbusSans def\n/PaintType 0 def\n/FontType 1 def\n"),
              std::string::npos);

    Type1Program dejavu(fileBytes(kDejaVuSans), "DejaVu Sans", true);
    dejavu.converter->writeHeader();
    const std::string d = dejavu.text();
    EXPECT_EQ(d.rfind("%!FontType1-1.0\n11 dict begin/FontName /DejaVuSans def\n", 0), 0u) << d.substr(0, 80);
    FreeTypeFace face(fileBytes(kDejaVuSans));
    // DejaVu has 2048 units per em. The cast cuts toward zero instead of rounding: -483 units
    // would be -235.8 and give -235.
    const auto scaled = [](long v) { return std::to_string(static_cast<int>(v * (1000.0 / 2048))); };
    EXPECT_NE(d.find("/FontBBox [ " + scaled(face.face->bbox.xMin) + " " + scaled(face.face->bbox.yMin) +
                     " " + scaled(face.face->bbox.xMax) + " " + scaled(face.face->bbox.yMax) +
                     " ] def\n"
                     "/FontMatrix [ 0.001 0 0 -0.001 0 0 ] def\n"),
              std::string::npos);
    const std::vector<std::string> sections = eexecSections(d);
    ASSERT_EQ(sections.size(), 1u);
    // The section is hex text. Its first cipher byte depends on just the eexec key and the first
    // lead byte, so it is the same for each section the converter writes.
    EXPECT_EQ(sections[0].substr(0, 2), "E9");
    const std::string plain = eexecPlain(sections[0]);
    EXPECT_EQ(plain.rfind("dup \n/Private 8 dict dup begin\n", 0), 0u);
    EXPECT_NE(plain.find("/password 0283 def\n"), std::string::npos);
    const auto entries = charStringEntries(plain);
    // The header brings no glyph but .notdef; the others are added by later calls.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "/.notdef");
    EXPECT_NE(
        plain.find("end end put put dup /FontName get exch definefont pop\nmark currentfile closefile\n"),
        std::string::npos);
    const std::string zeros = std::string(66, '0') + "\n";
    // Each line of zeros has 67 characters with its newline, and cleartomark with its newline has
    // 12, so the last 5 * 67 + 12 = 347 characters are compared. Nothing may follow them.
    EXPECT_EQ(d.substr(d.size() - 5 * zeros.size() - 12),
              zeros + zeros + zeros + zeros + zeros + "cleartomark\n");
    // Glyph 0 is the header's .notdef in slot 0: nothing to add.
    dejavu.converter->writeGlyph(0);
    EXPECT_EQ(dejavu.text(), d);
    EXPECT_EQ(dejavu.converter->remainingGlyphs(), 255u);
}

TEST(Type1Program, TextsFromTheFontAreEscapedAndNamesAreNameLiterals) {
    // `escaped` is the text for use between parentheses, `name` the literal for /FontName.
    // Escaping puts a backslash before parentheses and backslashes, and writes bytes such as 0x0A
    // and 0xE9 in octal, 012 and 351. The name drops blanks, delimiters and bytes that are not
    // printable ASCII; a leading slash is not doubled, and when nothing is left the name is /Font.
    const struct {
        std::string in, escaped, name;
    } cases[] = {
        {"Demo (1)", "Demo \\(1\\)", "/Demo1"},
        {"a\\b) show (x", "a\\\\b\\) show \\(x", "/a\\bshowx"},
        {std::string("line\nbreak\xe9", 11), "line\\012break\\351", "/linebreak"},
        {"/Already", "/Already", "/Already"},
        {"<[{}]> %", "<[{}]> %", "/Font"},
        {"", "", "/Font"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(escapePostScriptString(c.in), c.escaped) << c.in;
        EXPECT_EQ(postScriptNameLiteral(c.in), c.name) << c.in;
    }

    // A family name with parentheses and a blank, in a real Type 1 program.
    std::string program = fileBytes(kNimbusSansType1);
    const std::string family = "/FamilyName (Nimbus Sans)";
    // The source holds the inner parentheses bare, which PostScript allows while they balance; the
    // converter must write them escaped. If the family line were not in the font, replace() would
    // throw, so the test cannot go on with an unchanged program.
    program.replace(program.find(family), family.size(), "/FamilyName (Demo (1))");
    Type1Program demo(program, "Demo (1)", true);
    demo.converter->writeHeader();
    const std::string t = demo.text();
    EXPECT_NE(t.find("/FamilyName (Demo \\(1\\))\n"), std::string::npos) << t.substr(0, 400);
    EXPECT_NE(t.find("/FontName /Demo1 def\n"), std::string::npos);
}

TEST(Type1Program, ABatchOnAFreshConverterFillsEverySlotOnce) {
    Type1Program p(fileBytes(kDejaVuSans), "DejaVuSans", true);
    p.converter->writeGlyphs(glyphRange(0, 255));
    const std::string t = p.text();
    EXPECT_EQ(
        t.rfind(
            "/DejaVuSans findfont begin currentdict /Encoding get \ndup 0 /.notdef put\ndup 1 /.null put\n",
            0),
        0u)
        << t.substr(0, 120);
    const std::vector<int> slots = batchSlots(t);
    ASSERT_EQ(slots.size(), 256u);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(slots[size_t(i)], i);
    const auto sections = eexecSections(t);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].substr(0, 2), "E9");
    EXPECT_EQ(charStringEntries(eexecPlain(sections[0])).size(), 256u);
    EXPECT_EQ(p.converter->remainingGlyphs(), 0u);
    // The set is walked in ascending order and glyph 0 takes slot 0, so on a fresh converter each
    // glyph's slot equals its index.
    EXPECT_EQ(p.converter->getEncodedGlyph(200), 200);

    // The same set again, a glyph already encoded, or one for which no slot is left.
    p.converter->writeGlyphs(glyphRange(0, 255));
    p.converter->writeGlyph(36);
    EXPECT_EQ(p.text(), t);
    EXPECT_EQ(p.converter->remainingGlyphs(), 0u);
}

TEST(Type1Program, ASingleGlyphOnAFreshConverterTakesSlotOne) {
    Type1Program p(fileBytes(kDejaVuSans), "DejaVuSans", true);
    p.converter->writeGlyph(36);
    const std::string t = p.text();
    // A single glyph gets a shorter form than a batch: one put on the line of the findfont, then
    // pop for the Encoding array. Slot 0 is left to .notdef even though no header was written.
    EXPECT_EQ(t.rfind("/DejaVuSans findfont begin currentdict /Encoding get dup 1 /A put pop\n"
                      "end currentfile eexec\n",
                      0),
              0u)
        << t.substr(0, 120);
    const auto sections = eexecSections(t);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].substr(0, 2), "E9");
    const std::string plain = eexecPlain(sections[0]);
    EXPECT_EQ(
        plain.rfind(
            "/DejaVuSans findfont begin\ncurrentdict dup /Private get begin /CharStrings get begin\n/A ", 0),
        0u);
    EXPECT_NE(plain.find(" ND\nend end end\nmark currentfile closefile\n"), std::string::npos);
    // The count goes by glyphs encoded and not by the highest slot: one of 256 is used, though it
    // stands in slot 1.
    EXPECT_EQ(p.converter->remainingGlyphs(), 255u);
    EXPECT_EQ(p.converter->getEncodedGlyph(36), 1);
    p.converter->writeGlyph(36);
    EXPECT_EQ(p.text(), t);
}

TEST(Type1Program, WithoutEexecCharStringsStandAsRawBytes) {
    Type1Program p(fileBytes(kDejaVuSans), "DejaVuSans", false);
    p.converter->writeGlyphs({36, 37});
    const std::string t = p.text();
    EXPECT_EQ(t.find("eexec"), std::string::npos);
    EXPECT_NE(t.find("pop\ncurrentdict dup /Private get begin /CharStrings get begin\n/A "),
              std::string::npos);
    const auto entries = charStringEntries(t);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "/A");
    EXPECT_EQ(entries[1].name, "/B");
    EXPECT_NE(t.find(" ND\nend end end\n"), std::string::npos);
    // Leaving out eexec does not leave out the charstring encryption: each entry must still be
    // decrypted to show its lead bytes.
    for (const auto& e : entries)
        EXPECT_EQ(type1Decrypt(e.cipher, 4330).substr(0, 4), "KEST");
}

TEST(Type1Program, CharStringNumbersCommandsAndRounding) {
    // A space: hsbw and endchar only.
    FreeTypeFace dejavu(fileBytes(kDejaVuSans));
    const unsigned space = FT_Get_Char_Index(dejavu.face, ' ');
    // Without scaling FreeType reports font units, so the width is brought to 1000 units here. A
    // space of 651 units is 317.9 and rounds to 318.
    FT_Load_Glyph(dejavu.face, space, FT_LOAD_NO_SCALE);
    const auto width =
        static_cast<int32_t>(std::lround(dejavu.face->glyph->metrics.horiAdvance * 1000.0 / 2048));
    Type1Program p(fileBytes(kDejaVuSans), "DejaVuSans", false);
    p.converter->writeGlyph(space);
    EXPECT_EQ(plainCharString(p.text(), "/space"), "KEST" + number(0) + number(width) + "\x0d\x0e");

    // At 1000 units, a move by (-107, 107) from the side bearing origin.
    Type1Program moved(sideBearingFont(), "Demo", false);
    moved.converter->writeGlyph(1);
    const std::string plain = plainCharString(moved.text(), size_t(0));
    // The lengths are 4 lead bytes, 11 for two five-byte numbers and hsbw, and 7 for the move:
    // five bytes for -107, one (F6) for 107 and one (15) for rmoveto.
    EXPECT_EQ(plain.substr(0, 4 + 11 + 7),
              "KEST" + number(200) + number(500) + "\x0d" + std::string("\xff\xff\xff\xff\x95\xf6\x15", 7));

    // Halves round away from zero, values beyond 2^30 either way are held at that bound, and a NaN
    // becomes 0.
    const struct {
        double in;
        int32_t out;
    } rounding[] = {{-2.5, -3},
                    {2.5, 3},
                    {-0.4, 0},
                    {0.4, 0},
                    {-0.5, -1},
                    {1.5, 2},
                    {1e300, 1 << 30},
                    {-1e300, -(1 << 30)},
                    {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& r : rounding)
        EXPECT_EQ(Convert2Type1::round(r.in), r.out) << r.in;
}

TEST(Type1Program, AGlyphThatFailsToLoadIsWrittenEmpty) {
    Type1Program p(sideBearingFont(), "Demo", false);
    // Writing a sound glyph first puts the broken one in slot 2 and second among the entries,
    // index 1 below.
    p.converter->writeGlyph(1);
    p.converter->writeGlyph(2);
    const std::string t = p.text();
    EXPECT_NE(t.find("dup 2 /"), std::string::npos);
    // The failed glyph keeps its slot and gets a charstring of bearing 0, width 0 and no outline,
    // so text that uses its code still runs.
    EXPECT_EQ(plainCharString(t, size_t(1)), "KEST" + number(0) + number(0) + "\x0d\x0e");
}

TEST(Type1Program, TrickyFacesAreRefused) {
    HandMadeFont f = demoFont();
    // The family name is the one change to the demo font, so it alone brings about the refusal.
    f.family = "FangSong_GB2312";
    SmartPtr<BackingStore> out(new BackingStore());
    // The refusal is thrown as a C string, and catching it here lets the test compare its wording.
    try {
        Convert2Type1 c("F", storeWithText(f.bytes()), true, new BackingStoreOStream(out));
        FAIL() << "converted";
    } catch (const char* refusal) {
        EXPECT_STREQ(refusal, "Cannot convert tricky TT font");
    }
    EXPECT_THROW(Convert2Type1("F", storeWithText("not a font"), true, new BackingStoreOStream(out)),
                 const char*);
    // Both constructors were given this store, so neither may write anything before it throws.
    EXPECT_EQ(out->size(), 0u);
}

TEST(Type1Program, GhostscriptShowsTextInTheFontsWritten) {
    const struct {
        std::string path, name;
    } fonts[] = {{kDejaVuSans, "DejaVuSans"}, {kNimbusSansType1, "NimbusSans"}};
    for (const auto& f : fonts) {
        Type1Program p(fileBytes(f.path), f.name, true);
        FreeTypeFace face(fileBytes(f.path));
        std::set<unsigned> glyphs;
        for (char c : std::string("Helo"))
            glyphs.insert(FT_Get_Char_Index(face.face, static_cast<unsigned char>(c)));
        // The header has to come first: it defines the font that the batch then looks up with
        // findfont and extends.
        p.converter->writeHeader();
        p.converter->writeGlyphs(glyphs);
        std::string codes;
        for (char c : std::string("Hello")) {
            char hex[3];
            std::snprintf(
                hex, sizeof hex, "%02X",
                p.converter->getEncodedGlyph(FT_Get_Char_Index(face.face, static_cast<unsigned char>(c))));
            codes += hex;
        }
        // The fonts' own matrix has a negative y scale, so the -40 turns the letters upright
        // again: -0.001 * -40 = 0.04.
        const GrayRaster r = renderPostScript(
            p.text() + "/" + f.name + " findfont [40 0 0 -40 0 0] makefont setfont 10 30 moveto <" + codes +
                "> show showpage\n",
            200, 80, f.name);
        EXPECT_EQ(r.status, 0) << r.messages;
        EXPECT_EQ(r.messages.find("Error"), std::string::npos) << r.messages;
        ASSERT_EQ(r.pixels.size(), 200u * 80u) << f.name;
        // Baseline at row 50; "Hello" at 40 points reaches about 30 rows up and 100 across.
        EXPECT_GT(r.darkIn(10, 18, 125, 52), 400) << f.name;
        // Ink in the top rows or in the columns from 135 on would mean a wrong scale, position or
        // advance width.
        EXPECT_EQ(r.darkIn(0, 0, 200, 12), 0) << f.name;
        EXPECT_EQ(r.darkIn(135, 0, 200, 80), 0) << f.name;
    }
}
