#include "resources/FontResource.h"
#include "sdk/tests/support/FontFiles.h"
#include "sdk/tests/support/HandMadeFont.h"
#include "sdk/tests/support/StoreText.h"

#include "core/Exceptions.h"
#include "core/SharedBackingStoreStore.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Qvist;
using QvTesting::fileBytes;
using QvTesting::storeWithText;
using QvTesting::textOfStore;

namespace {

// The font resource kinds come with their own classes; any kind serves here.
class TestFont : public FontResource {
public:
    TestFont(const std::string& id, SmartPtr<BackingStore> data)
        : FontResource("truetype", ".ttf", id, data) {}
    using FontResource::hasObfuscatedId;
    using FontResource::nameToGUID;
};

SmartPtr<TestFont> font(const std::string& id, const std::string& bytes) {
    return SmartPtr<TestFont>(new TestFont(id, storeWithText(bytes)));
}

const std::string kGuid = "1F2E3D4C-5B6A-7988-A7B6-C5D4E3F2A1B0";
// The key of kGuid: its sixteen pairs in reverse text order.
const unsigned char kKey[16] = {0xB0, 0xA1, 0xF2, 0xE3, 0xD4, 0xC5, 0xB6, 0xA7,
                                0x88, 0x79, 0x6A, 0x5B, 0x4C, 0x3D, 0x2E, 0x1F};

std::string scrambled(std::string bytes) {
    for (size_t i = 0; i < 32 && i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ kKey[i % 16]);
    return bytes;
}

const std::string& dejaVu() {
    static const std::string bytes = fileBytes(QvTesting::kDejaVuSans);
    return bytes;
}

// The outline as the font library decomposes it, in the path's segment types.
struct Recorded {
    std::vector<Segment> segments;
    static Recorded of(FT_Outline* outline) {
        Recorded r;
        static const FT_Outline_Funcs funcs = {
            [](const FT_Vector* to, void* u) { return static_cast<Recorded*>(u)->add(MoveTo, {to}); },
            [](const FT_Vector* to, void* u) { return static_cast<Recorded*>(u)->add(Qvist::LineTo, {to}); },
            [](const FT_Vector* c, const FT_Vector* to, void* u) {
                return static_cast<Recorded*>(u)->add(QuadraticBezier, {c, to});
            },
            [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* u) {
                return static_cast<Recorded*>(u)->add(CubicBezier, {c1, c2, to});
            },
            0,
            0};
        FT_Outline_Decompose(outline, &funcs, &r);
        return r;
    }
    int add(SegmentType type, std::initializer_list<const FT_Vector*> points) {
        Segment s(type);
        for (const FT_Vector* p : points)
            s.insert(Point(float(p->x), float(p->y)));
        segments.push_back(s);
        return 0;
    }
};

// The font library's own view of the same bytes.
struct DirectFace : QvTesting::FreeTypeFace {
    using FreeTypeFace::FreeTypeFace;
    std::vector<Segment> outline(unsigned glyph) {
        FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_LINEAR_DESIGN);
        return Recorded::of(&face->glyph->outline).segments;
    }
};

std::vector<Segment> segmentsOf(const Path& path) {
    return std::vector<Segment>(path.begin(), path.end());
}

// The bytes with OS/2 fsType set to the value.
std::string withFsType(std::string bytes, uint16_t fsType) {
    const QvTesting::SfntFile file(bytes);
    const auto* os2 = file.find("OS/2");
    bytes[os2->offset + 8] = static_cast<char>(fsType >> 8);
    bytes[os2->offset + 9] = static_cast<char>(fsType);
    return bytes;
}

} // namespace

TEST(FontResource, GlyphOutlinesAreTheFontLibrarysOwnDecomposition) {
    SmartPtr<TestFont> f = font("DejaVuSans.ttf", dejaVu());
    DirectFace direct(dejaVu());
    // Letters with lines and conics, several contours, a composite and the notdef glyph.
    for (unsigned long code : {0x41ul, 0x6Ful, 0x26ul, 0x67ul, 0xE9ul, 0x2211ul}) {
        SCOPED_TRACE(code);
        const unsigned glyph = FT_Get_Char_Index(direct.face, code);
        ASSERT_NE(glyph, 0u);
        const Path path = f->getGlyph(glyph);
        EXPECT_EQ(path.getFillRule(), EvenOdd);
        EXPECT_EQ(segmentsOf(path), direct.outline(glyph));
        EXPECT_FALSE(path.empty());
    }
    EXPECT_EQ(segmentsOf(f->getGlyph(0)), direct.outline(0));
    // A space has no outline.
    EXPECT_TRUE(f->getChar(L' ').empty());
}

TEST(FontResource, BytesAreCodesOfTheSameValue) {
    SmartPtr<TestFont> f = font("DejaVuSans.ttf", dejaVu());
    DirectFace direct(dejaVu());
    const unsigned eAcute = FT_Get_Char_Index(direct.face, 0xE9);
    EXPECT_EQ(f->charToGlyphId('\xE9'), eAcute);
    EXPECT_EQ(f->charToGlyphId(L'\xE9'), eAcute);
    EXPECT_EQ(segmentsOf(f->getChar('\xE9')), direct.outline(eAcute));
    EXPECT_EQ(f->charToGlyphId('A'), FT_Get_Char_Index(direct.face, 'A'));
    // The wide form takes 16-bit codes; a code the map lacks is glyph 0.
    EXPECT_EQ(f->charToGlyphId(static_cast<wchar_t>(0x10041)), f->charToGlyphId(L'A'));
    EXPECT_EQ(f->getCharGlyphId(0xE000), 0u);
    EXPECT_EQ(f->getCharGlyphId(0x2211), FT_Get_Char_Index(direct.face, 0x2211));
}

TEST(FontResource, AnObfuscatedFontOpensOverItsSourceUnchanged) {
    const std::string hidden = scrambled(dejaVu());
    ASSERT_NE(hidden.substr(0, 4), dejaVu().substr(0, 4));
    // An ".odttf" font named by its GUID, under a path; and one under a ".ttf" id, which opens
    // on the second attempt.
    for (const std::string& id : {"/Resources/" + kGuid + ".odttf", "Documents\\1\\" + kGuid + ".ttf"}) {
        SCOPED_TRACE(id);
        SmartPtr<BackingStore> source = storeWithText(hidden);
        SmartPtr<TestFont> f(new TestFont(id, source));
        EXPECT_EQ(f->getFontFamily(), "DejaVu Sans");
        EXPECT_EQ(textOfStore(*source), hidden);
        const std::string data = textOfStore(*f->getData());
        EXPECT_EQ(data.substr(0, 4), std::string("\x00\x01\x00\x00", 4));
        EXPECT_EQ(data, dejaVu());
        EXPECT_FALSE(f->hasObfuscatedData());
        EXPECT_FALSE(f->getGlyph(f->charToGlyphId('A')).empty());
    }

    // The font as a window on an archive that others hold: the archive is never written.
    const std::string archive = "ARCHIVE-HEAD" + hidden + "ARCHIVE-TAIL";
    SmartPtr<BackingStore> shared = storeWithText(archive);
    SmartPtr<BackingStore> window(new BackingStore(0, nullptr));
    window->deflate(true, SmartPtr<Store>(new SharedBackingStoreStore(shared, 12, hidden.size())));
    SmartPtr<TestFont> f(new TestFont(kGuid + ".odttf", window));
    EXPECT_EQ(f->getFontStyle(), "Book");
    EXPECT_EQ(textOfStore(*f->getData()), dejaVu());
    EXPECT_EQ(textOfStore(*shared), archive);
    EXPECT_EQ(textOfStore(*window), hidden);
}

TEST(FontResource, ObfuscatingTogglesAPlainOdttfFontOnceAndNothingElse) {
    SmartPtr<BackingStore> source = storeWithText(dejaVu());
    SmartPtr<TestFont> odttf(new TestFont(kGuid + ".odttf", source));
    odttf->obfuscateData(false);
    EXPECT_TRUE(odttf->hasObfuscatedData());
    EXPECT_EQ(textOfStore(*odttf->getData()), scrambled(dejaVu()));
    // The signature is gone: a second call changes nothing.
    odttf->obfuscateData(false);
    EXPECT_EQ(textOfStore(*odttf->getData()), scrambled(dejaVu()));
    EXPECT_EQ(textOfStore(*source), dejaVu());
    // The face opens on the scrambled bytes all the same.
    EXPECT_EQ(odttf->getFontStyle(), "Book");

    // Under ".ttf" nothing happens unless forced; forced, a name that gives no key still
    // counts as obfuscated.
    SmartPtr<TestFont> ttf = font(kGuid + ".ttf", dejaVu());
    ttf->obfuscateData(false);
    EXPECT_FALSE(ttf->hasObfuscatedData());
    EXPECT_EQ(textOfStore(*ttf->getData()), dejaVu());
    SmartPtr<TestFont> plainName = font("DejaVuSans.odttf", dejaVu());
    plainName->obfuscateData(true);
    EXPECT_TRUE(plainName->hasObfuscatedData());
    EXPECT_EQ(textOfStore(*plainName->getData()), dejaVu());
}

TEST(FontResource, OnlyGuidShapedBaseNamesGiveAKey) {
    struct Case {
        std::string id;
        bool guid;
    };
    const std::string noDash18 = "1F2E3D4C-5B6A-7988xA7B6-C5D4E3F2A1B0";
    const Case cases[] = {
        {kGuid, true},
        {kGuid + ".odttf", true},
        {"C:\\fonts\\" + kGuid + ".ttf", true},
        {"/a.b/" + kGuid + ".x.odttf", false}, // the base name keeps ".x"
        {"fonts/" + kGuid, true},
        {noDash18 + ".odttf", false},
        {kGuid.substr(1) + ".odttf", false},
        {"", false},
        // Only the length and the dashes count.
        {"zzzzzzzz-zzzz-zzzz-zzzz-zzzzzzzzzzzz.odttf", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(TestFont::hasObfuscatedId(c.id), c.guid);
        unsigned char buffer[32];
        for (int i = 0; i < 32; ++i)
            buffer[i] = static_cast<unsigned char>(i);
        unsigned char before[32];
        std::memcpy(before, buffer, 32);
        EXPECT_EQ(FontResource::unobfuscateData(buffer, c.id), c.guid);
        EXPECT_EQ(std::memcmp(before, buffer, 32) != 0, c.guid && c.id.find('z') == std::string::npos);
        // Twice restores the bytes.
        FontResource::unobfuscateData(buffer, c.id);
        EXPECT_EQ(std::memcmp(before, buffer, 32), 0);
    }
    unsigned char key[16];
    TestFont::nameToGUID(kGuid.c_str(), key);
    EXPECT_EQ(std::memcmp(key, kKey, 16), 0);
    std::string lower = kGuid;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(c));
    TestFont::nameToGUID(lower.c_str(), key);
    EXPECT_EQ(std::memcmp(key, kKey, 16), 0);
    // A pair that is not hexadecimal gives 0; the others keep their places, whatever stands
    // between them.
    TestFont::nameToGUID(("zz" + kGuid.substr(2, 32) + "-B0").c_str(), key);
    EXPECT_EQ(key[15], 0);
    EXPECT_EQ(key[0], 0);
    EXPECT_EQ(std::memcmp(key + 1, kKey + 1, 14), 0);
}

TEST(FontResource, BytesThatAreNoFontHaveNoNameAndRaiseTheLibrarysError) {
    SmartPtr<TestFont> junk = font("junk.ttf", std::string(200, 'j'));
    EXPECT_EQ(junk->getFontName(), "");
    try {
        junk->getFontFamily();
        FAIL() << "no exception";
    } catch (const FontException& e) {
        EXPECT_EQ(e.name(), "FontException");
        EXPECT_EQ(e.msg(), "FreeType Error: unknown file format");
    }
    // A failed open is tried again by the next query.
    EXPECT_THROW(junk->getGlyph(0), FontException);

    // A GUID-named font that does not open keeps its bytes as they were.
    const std::string bytes = std::string("\x00\x01\x00\x00", 4) + std::string(60, 'x');
    SmartPtr<BackingStore> source = storeWithText(bytes);
    SmartPtr<TestFont> broken(new TestFont("x/" + kGuid + ".ttf", source));
    EXPECT_THROW(broken->getFontStyle(), FontException);
    EXPECT_EQ(textOfStore(*broken->getData()), bytes);
    EXPECT_EQ(textOfStore(*source), bytes);
    SmartPtr<TestFont> brokenOdttf = font(kGuid + ".odttf", bytes);
    EXPECT_THROW(brokenOdttf->getFontStyle(), FontException);
    EXPECT_EQ(textOfStore(*brokenOdttf->getData()), bytes);
}

TEST(FontResource, ExceptionsCarryTheLibrarysErrorTexts) {
    EXPECT_EQ(FontException(0x02).msg(), "FreeType Error: unknown file format");
    EXPECT_EQ(FontException(0x06).msg(), "FreeType Error: invalid argument");
    EXPECT_EQ(FontException(0x10).msg(), "FreeType Error: invalid glyph index");
    EXPECT_EQ(FontException(0x40).msg(), "FreeType Error: out of memory");
    EXPECT_EQ(FontException(0x7777).msg(), "FreeType Error: unknown error 30583");
    EXPECT_EQ(FontException("Failed").msg(), "Failed");
}

TEST(FontResource, FaceQueriesAnswerAsTheFontLibrary) {
    SmartPtr<TestFont> f = font("DejaVuSans.ttf", dejaVu());
    DirectFace direct(dejaVu());
    EXPECT_EQ(f->getFontName(), "DejaVu Sans");
    EXPECT_EQ(f->getFontFamily(), "DejaVu Sans");
    EXPECT_EQ(f->getFontStyle(), "Book");
    EXPECT_EQ(f->getGlyphName(f->charToGlyphId('A')), "A");
    EXPECT_EQ(f->getGlyphName(f->charToGlyphId(L'\xE9')), "eacute");
    EXPECT_TRUE(f->hasUnicodeEncoding());
    EXPECT_FALSE(f->hasAdobeEncoding());
    EXPECT_FALSE(f->hasFixedWidthForFontFace());
    EXPECT_TRUE(font("m.ttf", fileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"))
                    ->hasFixedWidthForFontFace());

    unsigned glyph = 0, directGlyph = 0;
    const unsigned long first = f->getFontFaceFirstChar(&glyph);
    EXPECT_EQ(first, FT_Get_First_Char(direct.face, &directGlyph));
    EXPECT_EQ(glyph, directGlyph);
    EXPECT_EQ(f->getFontFaceNextChar(first, &glyph), FT_Get_Next_Char(direct.face, first, &directGlyph));
    EXPECT_EQ(glyph, directGlyph);

    // Modes 1 to 5 load; any other loads nothing and reports 0.
    const unsigned a = f->charToGlyphId('A');
    const unsigned badGlyph = unsigned(FT_Load_Glyph(direct.face, 100000, FT_LOAD_NO_SCALE));
    ASSERT_NE(badGlyph, 0u);
    for (unsigned mode = 1; mode <= 5; ++mode) {
        EXPECT_EQ(f->getLoadGlyph(a, mode), 0u) << mode;
        EXPECT_EQ(f->getLoadGlyph(100000, mode), badGlyph) << mode;
    }
    EXPECT_EQ(f->getLoadGlyph(a, 9), 0u);
    EXPECT_EQ(f->getLoadGlyph(100000, 9), 0u);
    EXPECT_EQ(f->getLoadGlyph(100000, 0), 0u);

    // A composite glyph loaded without recursion (mode 3) shows its format.
    const unsigned eAcute = f->charToGlyphId(L'\xE9');
    f->getLoadGlyph(eAcute, 3);
    EXPECT_TRUE(f->isGlyphFormatComposite());
    f->getLoadGlyph(a, 3);
    EXPECT_FALSE(f->isGlyphFormatComposite());

    unsigned char word[4] = {0x12, 0x34, 0x56, 0x78};
    EXPECT_EQ(f->getPeekUnsignedLong(word), 0x12345678ul);
    EXPECT_EQ(f->getPeekUnsignedShort(word), 0x1234);

    // A TrueType font has no PostScript dictionary: the library's -1 counts as true.
    char name[256] = {};
    EXPECT_TRUE(f->getFontFacePSFontValue(name));
    EXPECT_EQ(f->getGlyphID(f->getFontFace()->charmaps[0], 'A'), FT_Get_Char_Index(f->getFontFace(), 'A'));
    f->setFontFacePixelSizes(0, 32);
    EXPECT_EQ(f->getFontFace()->size->metrics.y_ppem, 32);
}

TEST(FontResource, TheRestrictedLicenceBitForbidsEmbeddingWhateverElseIsSet) {
    struct Case {
        uint16_t fsType;
        bool restricted;
    };
    const Case cases[] = {
        {0x0000, false}, {0x0002, true},  {0x0202, true},  {0x0302, true},
        {0x0102, true},  {0x0004, false}, {0x0008, false}, {0x0104, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fsType);
        EXPECT_EQ(font("f.ttf", withFsType(dejaVu(), c.fsType))->isRestrictedToEmbed(), c.restricted);
    }
}

TEST(FontResource, AMemoryFaceReplacesTheFaceOnlyWhenItOpens) {
    SmartPtr<TestFont> f = font("DejaVuSans.ttf", dejaVu());
    const std::string bold = fileBytes(QvTesting::kDejaVuSansBold);
    EXPECT_EQ(f->getMemoryFace(reinterpret_cast<const unsigned char*>(bold.data()), long(bold.size())), 0u);
    EXPECT_EQ(f->getFontStyle(), "Bold");
    const std::string junk(64, 'q');
    EXPECT_NE(f->getMemoryFace(reinterpret_cast<const unsigned char*>(junk.data()), long(junk.size())), 0u);
    EXPECT_EQ(f->getFontStyle(), "Bold");
}

TEST(FontResource, DataIsTheSameStreamAtItsStartAndSerialisesWhole) {
    SmartPtr<BackingStore> source = storeWithText(dejaVu());
    SmartPtr<TestFont> f(new TestFont("DejaVuSans.ttf", source));
    source->seekStart(1000);
    EXPECT_EQ(f->getData().get(), source.get());
    EXPECT_EQ(source->tell(), 0u);
    EXPECT_EQ(f->getXMLRepr(), nullptr);
    EXPECT_EQ(f->serialise()->size(), Resource::kHeaderSize + 8 + 14 + dejaVu().size());
    // The face opens whatever the stream's position.
    source->seekStart(5000);
    EXPECT_EQ(f->getFontFamily(), "DejaVu Sans");
}

TEST(FontResource, AFaceWithoutStyleNameIsNormal) {
    QvTesting::HandMadeFont made = QvTesting::demoFont();
    made.style.clear();
    SmartPtr<TestFont> f = font("demo.ttf", made.bytes());
    EXPECT_EQ(f->getFontFamily(), "Demo");
    EXPECT_EQ(f->getFontStyle(), "normal");
}
