// The font subsetter: the registers, font files (single, collection, obfuscated), the character
// maps and names, the subset of a small hand-made font checked table by table, a real font's
// subset read by FreeType and the font tools, and damaged fonts that must not be read past.
#include "resources/FontResource.h"
#include "resources/OTF_File.h"
#include "sdk/tests/support/FontFiles.h"

#include "core/Memory.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using QvTesting::beU16;
using QvTesting::beU32;
using QvTesting::SfntFile;

std::string be16(uint32_t v) {
    return {char(v >> 8), char(v)};
}
std::string be32(uint32_t v) {
    return be16(v >> 16) + be16(v & 0xFFFF);
}

// An sfnt file of these tables, in this order, each on a 4-byte boundary.
std::string sfnt(const std::vector<std::pair<std::string, std::string>>& tables,
                 uint32_t version = 0x00010000) {
    std::string out = be32(version) + be16(uint32_t(tables.size())) + be16(16) + be16(0) + be16(0);
    size_t at = 12 + 16 * tables.size();
    std::string data;
    for (const auto& [tag, bytes] : tables) {
        out += tag + be32(SfntFile::sum(bytes)) + be32(uint32_t(at)) + be32(uint32_t(bytes.size()));
        data += bytes;
        data.resize((data.size() + 3) & ~size_t(3), '\0');
        at = 12 + 16 * tables.size() + data.size();
    }
    return out + data;
}

// A small font with short loca: ten glyphs, glyph g an outline of 4 + 2g bytes filled with g
// (glyph 8 a composite of 3 and 8 itself), five full metrics, a 5-byte "kern".
std::string smallFont() {
    std::string head(54, '\0');
    head.replace(0, 4, be32(0x00010000));
    head.replace(12, 4, be32(0x5F0F3CF5));
    head.replace(50, 2, be16(0)); // short loca
    std::string maxp = be32(0x00005000) + be16(10);
    std::string hhea(36, '\0');
    hhea.replace(0, 4, be32(0x00010000));
    hhea.replace(34, 2, be16(5));
    std::string hmtx;
    for (int g = 0; g < 5; ++g)
        hmtx += be16(500 + g) + be16(10 + g);
    for (int g = 5; g < 10; ++g)
        hmtx += be16(20 + g);
    std::string glyf, loca;
    for (int g = 0; g < 10; ++g) {
        loca += be16(uint32_t(glyf.size() / 2));
        if (g == 8) // a composite: numberOfContours -1, a bounding box, two components
            glyf += be16(0xFFFF) + std::string(8, '\0') + be16(0x0020) + be16(3) + be16(0) + be16(0x0000) +
                    be16(8) + be16(0);
        else
            glyf += std::string(size_t(4 + 2 * g), char(g));
    }
    loca += be16(uint32_t(glyf.size() / 2));
    return sfnt({{"glyf", glyf},
                 {"head", head},
                 {"hhea", hhea},
                 {"hmtx", hmtx},
                 {"kern", "KERN!"},
                 {"loca", loca},
                 {"maxp", maxp}});
}

// The glyph lengths of a font's loca (short or long by its head).
std::vector<uint32_t> glyphLengths(const SfntFile& font) {
    const std::string loca = font.table("loca"), head = font.table("head");
    const bool shortLoca = beU16(head, 50) == 0;
    const size_t width = shortLoca ? 2 : 4;
    std::vector<uint32_t> lengths;
    for (size_t i = 0; i + 2 * width <= loca.size(); i += width) {
        const uint32_t a = shortLoca ? 2u * beU16(loca, i) : beU32(loca, i);
        const uint32_t b = shortLoca ? 2u * beU16(loca, i + 2) : beU32(loca, i + 4);
        lengths.push_back(b - a);
    }
    return lengths;
}

struct Subset {
    std::string bytes;
    explicit Subset(OTF_File& file, std::vector<int> glyphs) {
        char* out = file.subSet(glyphs.data(), int(glyphs.size()));
        if (out)
            bytes.assign(out, file.getNewFileSize());
        ::operator delete(out);
    }
};

std::string whole(OTF_File& file, int index) {
    unsigned long size = 0;
    char* out = file.getTTFData(index, &size);
    std::string bytes = out ? std::string(out, size) : std::string();
    QvistFree(out);
    return bytes;
}

TEST(FontSubsetter, TheRegisterKeepsEachIdOnceInOrder) {
    OTF_UsedReg reg;
    EXPECT_TRUE(reg.markUsed(5));
    EXPECT_TRUE(reg.markUsed(3));
    EXPECT_TRUE(reg.markUsed(2000));
    EXPECT_FALSE(reg.markUsed(3));
    EXPECT_FALSE(reg.markUsed(-1));
    ASSERT_EQ(reg.get_nUsed(), 3);
    std::vector<int> ids(3);
    EXPECT_EQ(reg.getUsedGlyphs(ids.data()), 3);
    EXPECT_EQ(ids, (std::vector<int>{3, 5, 2000}));
}

TEST(FontSubsetter, ASmallFontsSubsetKeepsEveryIdUpToTheLastWithTheUsedOutlinesOnly) {
    std::string source = smallFont();
    const std::string untouched = source;
    OTF_File file("Fonts/small.ttf", source.data(), source.size());
    ASSERT_TRUE(file.isValid());
    SfntFile out(Subset(file, {3, 7}).bytes);
    EXPECT_EQ(out.tags(), SfntFile(source).tags()) << "every table listed, in directory order";
    EXPECT_EQ(out.table("loca").size(), 9u * 2);
    EXPECT_EQ(glyphLengths(out), (std::vector<uint32_t>{4, 0, 0, 10, 0, 0, 0, 18}));
    const std::string glyf = out.table("glyf");
    EXPECT_EQ(glyf, std::string(4, '\0') + std::string(10, '\3') + std::string(18, '\7'));
    EXPECT_EQ(beU16(out.table("maxp"), 4), 8);
    // Five full metrics, then side bearings up to glyph 7.
    EXPECT_EQ(beU16(out.table("hhea"), 34), 5);
    EXPECT_EQ(out.table("hmtx"), SfntFile(source).table("hmtx").substr(0, 20 + 2 * 3));
    EXPECT_EQ(out.find("kern")->length, 0u);
    EXPECT_TRUE(out.checksumFaults().empty()) << out.checksumFaults().front();
    EXPECT_EQ(source, untouched) << "the caller's bytes are never written";

    // Glyph 0 among the glyphs asked (the register holds it for an unmapped code) changes nothing.
    EXPECT_EQ(Subset(file, {0, 3, 7}).bytes, Subset(file, {3, 7}).bytes);

    // The last glyph 9: five metrics and five side bearings.
    SfntFile nine(Subset(file, {9}).bytes);
    EXPECT_EQ(nine.table("hmtx").size(), 5u * 4 + 5 * 2);
    EXPECT_EQ(beU16(nine.table("maxp"), 4), 10) << "the second subset starts from the whole font";

    // No glyph: glyph 0 alone with one full metric.
    SfntFile empty(Subset(file, {}).bytes);
    EXPECT_EQ(glyphLengths(empty), (std::vector<uint32_t>{4}));
    EXPECT_EQ(beU16(empty.table("maxp"), 4), 1);
    EXPECT_EQ(beU16(empty.table("hhea"), 34), 1);
    EXPECT_EQ(empty.table("hmtx").size(), 4u);

    // The whole font is still whole after the subsets.
    SfntFile after(whole(file, 0));
    EXPECT_EQ(after.table("kern"), "KERN!");
    EXPECT_EQ(after.table("glyf"), SfntFile(source).table("glyf"));
}

TEST(FontSubsetter, TablesLieOnFourByteBoundariesWithZerosBetween) {
    std::string source = smallFont();
    OTF_File file("small.ttf", source.data(), source.size());
    SfntFile out(whole(file, 0));
    const SfntFile::Table* kern = out.find("kern");
    const SfntFile::Table* loca = out.find("loca");
    ASSERT_TRUE(kern && loca);
    EXPECT_EQ(kern->length, 5u);
    EXPECT_EQ(loca->offset, kern->offset + 8);
    EXPECT_EQ(out.bytes.substr(kern->offset + 5, 3), std::string(3, '\0'));
}

TEST(FontSubsetter, ACompositeRegistersItsComponentsAndOneThatRefersToItselfEnds) {
    std::string source = smallFont();
    OTF_File file("small.ttf", source.data(), source.size());
    file.registerGlyphID(8, 0);
    std::vector<int> ids(size_t(file.get_nUsed()));
    file.getUsedGlyphs(ids.data());
    EXPECT_EQ(ids, (std::vector<int>{3, 8}));
    // Ids the font does not hold are not registered.
    EXPECT_EQ(file.registerGlyphID(10, 0), 0);
    EXPECT_EQ(file.registerGlyphID(3, 1), 0);
    EXPECT_EQ(file.get_nUsed(), 2);
}

TEST(FontSubsetter, ARealFontsCharacterMapAgreesWithFreeType) {
    std::string bytes = QvTesting::fileBytes(QvTesting::kDejaVuSans);
    OTF_File file("DejaVuSans.ttf", bytes.data(), bytes.size());
    ASSERT_TRUE(file.isValid());
    EXPECT_EQ(file.getNumFonts(), 1);
    EXPECT_EQ(file.CMap(0x41, 0), 36);
    QvTesting::FreeTypeFace face(bytes);
    ASSERT_TRUE(face.face);
    for (unsigned code : {0x20u, 0x41u, 0x7Au, 0xE9u, 0x20ACu, 0x3A9u, 0xFFFDu, 0xF8FFu})
        EXPECT_EQ(file.CMap(static_cast<unsigned short>(code), 0), FT_Get_Char_Index(face.face, code))
            << code;
    // An unmapped character registers .notdef.
    file.registerCharID(0xE000, 0);
    std::vector<int> ids(size_t(file.get_nUsed()));
    file.getUsedGlyphs(ids.data());
    EXPECT_EQ(ids, std::vector<int>{0});
    char unknown[] = "No Such Font";
    EXPECT_EQ(file.getFontIndexByNameA(unknown, sizeof unknown - 1), -1);
}

TEST(FontSubsetter, HelloFromARealFontOpensWithItsOutlinesAndPassesTheFontTools) {
    std::string bytes = QvTesting::fileBytes(QvTesting::kDejaVuSans);
    OTF_File file("DejaVuSans.ttf", bytes.data(), bytes.size());
    auto subsetOf = [&](const std::string& text) {
        OTF_File reader("DejaVuSans.ttf", bytes.data(), bytes.size());
        for (char c : text)
            reader.registerCharID(static_cast<unsigned char>(c), 0);
        std::vector<int> ids(size_t(reader.get_nUsed()));
        reader.getUsedGlyphs(ids.data());
        return ids;
    };
    const std::vector<int> hello = subsetOf("Hello");
    const std::string first = Subset(file, hello).bytes;
    QvTesting::FreeTypeFace source(bytes), out(first);
    ASSERT_TRUE(out.face);
    const std::set<int> used(hello.begin(), hello.end());
    for (int g = 0; g <= hello.back(); ++g) {
        ASSERT_EQ(FT_Load_Glyph(source.face, g, FT_LOAD_NO_SCALE), 0);
        const int sourcePoints = source.face->glyph->outline.n_points;
        ASSERT_EQ(FT_Load_Glyph(out.face, g, FT_LOAD_NO_SCALE), 0) << g;
        EXPECT_EQ(out.face->glyph->outline.n_points, g == 0 || used.count(g) ? sourcePoints : 0) << g;
    }
    // The emptied tables stay listed with no bytes; every checksum holds, and ttx reads the font
    // with no word of one.
    EXPECT_EQ(SfntFile(first).find("kern") ? SfntFile(first).find("kern")->length : 0u, 0u);
    EXPECT_TRUE(SfntFile(first).checksumFaults().empty()) << SfntFile(first).checksumFaults().front();
    const std::string path = QvTesting::currentRoot() + "/hello.ttf";
    QvTesting::writeFile(path, first);
    const QvTesting::CommandResult tools = QvTesting::run("ttx -o /dev/null '" + path + "' 2>&1");
    EXPECT_EQ(tools.status, 0) << tools.out;
    EXPECT_EQ(tools.out.find("hecksum"), std::string::npos) << tools.out;
    EXPECT_NE(tools.out.find("Dumping 'glyf' table"), std::string::npos) << tools.out;

    // A second subset of the same file is as complete as a first one.
    const std::vector<int> world = subsetOf("World");
    OTF_File fresh("DejaVuSans.ttf", bytes.data(), bytes.size());
    EXPECT_EQ(Subset(file, world).bytes, Subset(fresh, world).bytes);
}

// A collection of three DejaVu faces whose second and third share the first's "gasp" table.
std::string collection() {
    std::vector<SfntFile> faces = {SfntFile(QvTesting::fileBytes(QvTesting::kDejaVuSans)),
                                   SfntFile(QvTesting::fileBytes(QvTesting::kDejaVuSansBold)),
                                   SfntFile(QvTesting::fileBytes(QvTesting::kDejaVuSans))};
    std::string header = "ttcf" + be32(0x00010000) + be32(3);
    size_t directories = 12 + 4 * 3;
    std::vector<size_t> directoryAt;
    for (const SfntFile& face : faces) {
        directoryAt.push_back(directories);
        header += be32(uint32_t(directories));
        directories += 12 + 16 * face.tables.size();
    }
    std::string dirs, data;
    size_t sharedGasp = 0;
    for (size_t f = 0; f < faces.size(); ++f) {
        const SfntFile& face = faces[f];
        dirs += face.bytes.substr(0, 12);
        for (const SfntFile::Table& t : face.tables) {
            size_t at = directories + data.size();
            if (t.tag == "gasp" && f > 0) {
                at = sharedGasp;
            } else {
                if (t.tag == "gasp")
                    sharedGasp = at;
                data += face.table(t.tag);
                data.resize((data.size() + 3) & ~size_t(3), '\0');
            }
            dirs += t.tag + be32(t.checksum) + be32(uint32_t(at)) + be32(t.length);
        }
    }
    return header + dirs + data;
}

TEST(FontSubsetter, ACollectionHasItsMembersWithSharedTablesOnceAndEachOpensAlone) {
    std::string bytes = collection();
    OTF_File file("Fonts/faces.ttc", bytes.data(), bytes.size());
    ASSERT_TRUE(file.isValid());
    EXPECT_EQ(file.getNumFonts(), 3);
    int gasp = 0;
    for (const Qvist::SmartPtr<OTF_Table>& table : file.getTables().tables)
        gasp += table->hasTag("gasp");
    EXPECT_EQ(gasp, 1) << "one table for the three members";
    const std::u16string bold = u"DejaVu Sans Bold";
    std::wstring name(bold.begin(), bold.end());
    EXPECT_EQ(file.getFontIndexByNameW(name.data(), name.size()), 1);
    for (int i = 0; i < 3; ++i) {
        QvTesting::FreeTypeFace face(whole(file, i));
        ASSERT_TRUE(face.face) << i;
        EXPECT_EQ(std::string(face.face->style_name), i == 1 ? "Bold" : "Book");
    }
    EXPECT_EQ(file.getTTFData(3, static_cast<unsigned long*>(nullptr)), nullptr);
}

TEST(FontSubsetter, AnObfuscatedPartIsReadUnderItsGuidNameOnly) {
    const std::string guid = "0B1C2D3E-4F50-6172-8394-A5B6C7D8E9F0";
    std::string bytes = QvTesting::fileBytes(QvTesting::kDejaVuSans);
    std::string scrambled = bytes;
    ASSERT_TRUE(Qvist::FontResource::unobfuscateData(reinterpret_cast<unsigned char*>(scrambled.data()),
                                                     "Resources/" + guid + ".odttf"));
    OTF_File part(("/Resources/" + guid + ".ODTTF").c_str(), scrambled.data(), scrambled.size());
    ASSERT_TRUE(part.isValid());
    QvTesting::FreeTypeFace face(whole(part, 0));
    EXPECT_TRUE(face.face) << "written as a plain font";
    OTF_File plainName(("/Resources/" + guid + ".ttf").c_str(), scrambled.data(), scrambled.size());
    EXPECT_FALSE(plainName.isValid());
    OTF_File noGuid("/Resources/font.odttf", scrambled.data(), scrambled.size());
    EXPECT_FALSE(noGuid.isValid());
}

TEST(FontSubsetter, DamagedFontsGiveInvalidResultsWithoutReadingPastTheirBytes) {
    const std::string good = smallFont();
    const SfntFile font(good);
    auto entryAt = [&](const std::string& tag) {
        for (size_t i = 0; i < font.tables.size(); ++i)
            if (font.tables[i].tag == tag)
                return 12 + 16 * i;
        return size_t(0);
    };
    auto patched = [&](size_t at, const std::string& bytes) {
        std::string copy = good;
        copy.replace(at, bytes.size(), bytes);
        return copy;
    };
    const size_t locaAt = font.find("loca")->offset, glyfAt = font.find("glyf")->offset;
    const std::map<std::string, std::string> corpus = {
        {"a table past the end", patched(entryAt("glyf") + 8, be32(0xFFFFFF00))},
        {"a length past the end", patched(entryAt("hmtx") + 12, be32(0x7FFFFFFF))},
        {"loca past glyf", patched(locaAt + 2 * 9, be16(0x7FFF))},
        {"loca going backwards", patched(locaAt + 2 * 4, be16(0))},
        {"a composite cut short",
         patched(locaAt + 2 * 9,
                 be16(uint32_t((glyfAt - glyfAt) + (4 + 6 + 8 + 10 + 12 + 14 + 16 + 18) / 2 + 3)))},
        {"a cut file", good.substr(0, 40)},
        {"no tables", be32(0x00010000) + be16(0) + std::string(6, '\0')},
        {"many tables, few bytes", be32(0x00010000) + be16(0xFFFF) + std::string(6, '\0')},
        {"a collection of many", "ttcf" + be32(0x00010000) + be32(0x7FFFFFFF)},
        {"a bad tag", patched(entryAt("kern"), std::string("k\x01rn", 4))},
    };
    for (const auto& [what, bytes] : corpus) {
        SCOPED_TRACE(what);
        std::string copy = bytes;
        OTF_File file("damaged.ttf", copy.data(), copy.size());
        for (unsigned short code : {0x41, 0x100, 0xFFFF})
            file.registerCharID(code, 0);
        for (unsigned short glyph : {0, 3, 8, 9, 100})
            file.registerGlyphID(glyph, 0);
        std::vector<int> ids(size_t(file.get_nUsed()));
        file.getUsedGlyphs(ids.data());
        Subset out(file, ids);
        whole(file, 0);
        for (int id : ids)
            EXPECT_LT(id, 10);
    }
}

} // namespace
