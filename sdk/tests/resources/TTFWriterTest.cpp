/*
 * Builds TrueType tables and whole fonts in memory, turns them into byte strings and reads
 * big-endian fields back at fixed offsets. Small helpers serialise a table, a glyph or a full
 * writer, and one fills a thirteen-table font whose output goes through the directory parser, the
 * font tools and FreeType, so that outside readers judge it too. Single tables are also tested
 * alone, where sizes and offsets can be worked out by hand. The strings carry binary data with
 * zero bytes, so lengths are passed explicitly wherever a buffer or such a literal becomes a
 * string.
 */
#include "resources/ttf/Convert2Ttf.h"
#include "resources/ttf/TTFCmapTable.h"
#include "resources/ttf/TTFEmptyTable.h"
#include "resources/ttf/TTFGlyphTable.h"
#include "resources/ttf/TTFHeadTable.h"
#include "resources/ttf/TTFHheaTable.h"
#include "resources/ttf/TTFHmtxTable.h"
#include "resources/ttf/TTFMaxpTable.h"
#include "resources/ttf/TTFNameTable.h"
#include "resources/ttf/TTFOS2Table.h"
#include "resources/ttf/TTFWriter.h"
#include "sdk/tests/support/FontFiles.h"
#include "sdk/tests/support/HandMadeFont.h"
#include "sdk/tests/support/StoreText.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

using namespace Qvist;
using namespace Qvist::Convert2Ttf;
using QvTesting::beI16;
using QvTesting::beU16;
using QvTesting::beU32;
using QvTesting::SfntFile;
using QvTesting::textOfStore;

namespace {

// A table gives its content in one of two ways: as a pointer with the length set through the
// argument or, when that pointer is null, as a store. Both end up as the same kind of string, so a
// test need not know which kind of table it holds.
std::string bytesOf(TTFTable& table) {
    int length = 0;
    if (const uint8_t* b = table.getBytes(length))
        return std::string(reinterpret_cast<const char*>(b), size_t(length));
    return textOfStore(*table.getData());
}

// Name record i: platformID, encodingID, languageID, nameID, length, offset.
std::array<uint16_t, 6> nameRecord(const std::string& name, size_t i) {
    std::array<uint16_t, 6> r;
    // The records follow a 6-byte header and take 12 bytes each, so record 4 begins at 6 + 48 =
    // 54.
    for (size_t k = 0; k < r.size(); ++k)
        r[k] = beU16(name, 6 + 12 * i + 2 * k);
    return r;
}

// The glyph goes to a fresh store, so byte 0 of the string is byte 0 of the record and the tests
// need no base offset.
std::string recordOf(const TTFGlyph& glyph) {
    SmartPtr<BackingStore> out(new BackingStore());
    glyph.write(out);
    return textOfStore(*out);
}

std::string written(TTFWriter& writer) {
    SmartPtr<BackingStore> out(new BackingStore());
    writer.write(out);
    return textOfStore(*out);
}

// The cmap of the codes 32 to 126 and 160 to 255, each mapped to its code less 29.
std::unique_ptr<TTFCmapTable> latinCmap() {
    auto cmap = std::make_unique<TTFCmapTable>();
    // Leaving out 127 to 159 gives two runs of 95 and 96 codes, 191 in all. Code 32 gets glyph 3
    // and code 255 glyph 226.
    for (uint16_t c = 32; c <= 255; ++c)
        if (c <= 126 || c >= 160)
            cmap->addMapping(c, static_cast<uint16_t>(c - 29));
    return cmap;
}

// A format-4 lookup as a reader does it.
uint16_t lookUp(const std::string& cmap, uint16_t code) {
    const size_t sub = beU32(cmap, 8);
    const size_t segCount = beU16(cmap, sub + 6) / 2;
    // Four parallel arrays of segCount 16-bit entries; the extra 2 steps over the reserved word
    // between the end codes and the start codes.
    const size_t ends = sub + 14, starts = ends + 2 * segCount + 2, deltas = starts + 2 * segCount,
                 ranges = deltas + 2 * segCount;
    for (size_t k = 0; k < segCount; ++k) {
        // Segments ascend by end code, so the first one that does not end below the code is the
        // only candidate. In the Latin cmap, code 130 passes the segment ending at 126, stops at
        // 160 to 255 and gets 0 because it lies before the start.
        if (code > beU16(cmap, ends + 2 * k))
            continue;
        const uint16_t start = beU16(cmap, starts + 2 * k);
        if (code < start)
            return 0;
        const uint16_t delta = beU16(cmap, deltas + 2 * k), range = beU16(cmap, ranges + 2 * k);
        // Without a range offset the glyph is the code plus the delta, modulo 65536. The closing
        // segment relies on the wrap: 0xFFFF + 1 becomes 0, the missing glyph.
        if (range == 0)
            return static_cast<uint16_t>(code + delta);
        // The range offset counts from its own entry, not from the start of the array. For code 65
        // in the Latin cmap it is 6, so the glyph stands 6 + 2 * 33 = 72 bytes after the first
        // entry and reads 36.
        const size_t at = ranges + 2 * k + range + 2 * size_t(code - start);
        // A fatal assertion needs a function returning void, so the failure is only recorded here
        // and the next check keeps the read inside the string.
        EXPECT_LT(at + 1, cmap.size()) << "code " << code << " reads past the table";
        if (at + 1 >= cmap.size())
            return 0;
        const uint16_t glyph = beU16(cmap, at);
        // A stored 0 means no glyph and must stay 0; adding the delta could turn it into a real
        // one.
        return glyph ? static_cast<uint16_t>(glyph + delta) : 0;
    }
    return 0;
}

using FtFace = QvTesting::FreeTypeFace;

// The thirteen tables of a converted font, filled by hand: glyph 1 the three-point glyph,
// glyph 2 a space. "maxp" is given no maxima: the writer takes them from the glyphs.
std::string thirteenTableFont() {
    TTFWriter writer;
    const std::string dejaVu = QvTesting::fileBytes(QvTesting::kDejaVuSans);
    FtFace source(dejaVu);
    auto head = std::make_unique<TTFHeadTable>(1024);
    head->setBBox(-10, -20, 300, 400);
    writer.addTable(std::move(head));
    auto maxp = std::make_unique<TTFMaxpTable>();
    maxp->setNumGlyphs(3);
    auto glyf = std::make_unique<TTFGlyphTable>(3);
    TTFGlyph* g = glyf->createGlyph(1, 1);
    g->setBBox(0, 0, 100, 100);
    g->addPoint(0, 0, true);
    g->addPoint(100, 0, true);
    g->addPoint(100, 100, false);
    g->endContour();
    // Glyph 2 exists but gets no points, while glyph 0 is never created; neither adds bytes to
    // "glyf".
    glyf->createGlyph(2, 0);
    writer.addTable(std::move(maxp));
    // The offsets table is taken once the glyphs are filled in and before glyf moves into the
    // writer, because glyf is null after the move.
    auto loca = glyf->getLoca();
    writer.addTable(std::move(glyf));
    writer.addTable(std::move(loca));
    auto cmap = std::make_unique<TTFCmapTable>();
    cmap->addMapping('A', 1);
    cmap->addMapping('B', 1);
    cmap->addMapping(' ', 2);
    writer.addTable(std::move(cmap));
    auto hmtx = std::make_unique<TTFHmtxTable>(3);
    hmtx->setMetric(1, 120, 0);
    hmtx->setMetric(2, 60, 0);
    writer.addTable(std::move(hmtx));
    auto hhea = std::make_unique<TTFHheaTable>(3);
    hhea->setMetrics(800, -200, 100);
    hhea->setAdvanceWidthMax(120);
    writer.addTable(std::move(hhea));
    auto name = std::make_unique<TTFNameTable>();
    for (uint16_t platform : {1, 3})
        for (uint16_t id = 0; id < 7; ++id)
            name->addName(id == 1 ? "Demo" : "Demo Text", platform, id);
    // The name table does not count its last record. This empty one takes that place; without it
    // the last real name would drop out of the count.
    name->addName("", 0, 0);
    writer.addTable(std::move(name));
    addFixedTables(writer);
    // The source face serves this table alone, and the font is written before the return destroys
    // the face.
    writer.addTable(std::make_unique<TTFOS2Table>(source.face));
    EXPECT_EQ(writer.tableCount(), 13u);
    return written(writer);
}

} // namespace

TEST(TTFWriter, ThirteenTablesStandInTagOrderOnFourByteBoundariesWithTheirChecksums) {
    const SfntFile file(thirteenTableFont());
    EXPECT_EQ(beU32(file.bytes, 0), 0x00010000u);
    EXPECT_EQ(file.numTables, 13);
    // The largest power of two not above 13 is 8, so the range is 8 * 16 = 128, the selector is 3
    // and the shift is 13 * 16 - 128 = 80.
    EXPECT_EQ(file.searchRange, 128);
    EXPECT_EQ(file.entrySelector, 3);
    EXPECT_EQ(file.rangeShift, 80);
    const std::vector<std::string> order = {"OS/2", "cmap", "cvt ", "fpgm", "glyf", "head", "hhea",
                                            "hmtx", "loca", "maxp", "name", "post", "prep"};
    EXPECT_EQ(file.tags(), order);
    // A 12-byte header and 13 directory entries of 16 bytes end at 220.
    EXPECT_EQ(file.tables[0].offset, 220u);
    // Each table starts at the next 4-byte boundary after the one before, the gap zero.
    for (size_t i = 1; i < file.tables.size(); ++i) {
        const auto& before = file.tables[i - 1];
        const size_t end = before.offset + before.length;
        // Adding 3 and clearing the two low bits rounds up but leaves a multiple of 4 alone: 221
        // becomes 224, and 224 stays.
        EXPECT_EQ(file.tables[i].offset, (end + 3) & ~size_t(3)) << file.tables[i].tag;
        EXPECT_EQ(file.bytes.substr(end, file.tables[i].offset - end),
                  std::string(file.tables[i].offset - end, '\0'));
    }
    EXPECT_EQ(file.find("glyf")->offset, file.find("fpgm")->offset + 4);
    EXPECT_EQ(file.bytes.size() % 4, 0u);
    struct Length {
        const char* tag;
        uint32_t length;
    };
    // Lengths in the directory leave out the padding. "loca" has one 32-bit offset more than the
    // three glyphs, 4 * 4 = 16; "hmtx" has 3 * 4 = 12; "glyf" holds just the 29 bytes of glyph 1.
    for (const Length& l : {Length{"head", 56},
                            {"maxp", 32},
                            {"hhea", 36},
                            {"OS/2", 96},
                            {"post", 32},
                            {"cvt ", 2},
                            {"prep", 1},
                            {"fpgm", 1},
                            {"loca", 16},
                            {"hmtx", 12},
                            {"glyf", 29}})
        EXPECT_EQ(file.find(l.tag)->length, l.length) << l.tag;
    EXPECT_EQ(file.checksumFaults(), std::vector<std::string>{});

    const std::string head = file.table("head");
    EXPECT_EQ(beU32(head, 12), 0x5F0F3CF5u);
    EXPECT_EQ(beU16(head, 18), 1024);
    EXPECT_EQ(beI16(head, 36), -10);
    EXPECT_EQ(beI16(head, 42), 400);
    // The value 1 announces 32-bit offsets in "loca", in step with its 16 bytes. With 0 a reader
    // would take them as 16-bit values.
    EXPECT_EQ(beU16(head, 50), 1);
    const std::string maxp = file.table("maxp");
    EXPECT_EQ(beU16(maxp, 4), 3);
    EXPECT_EQ(beU16(maxp, 6), 3);
    EXPECT_EQ(beU16(maxp, 8), 1);
    const std::string hhea = file.table("hhea");
    EXPECT_EQ(beI16(hhea, 4), 800);
    EXPECT_EQ(beI16(hhea, 6), -200);
    EXPECT_EQ(beI16(hhea, 8), 100);
    EXPECT_EQ(beU16(hhea, 10), 120);
    EXPECT_EQ(beU16(hhea, 18), 1);
    // The number of full metrics must agree with "hmtx", whose 12 bytes are three entries of 4.
    EXPECT_EQ(beU16(hhea, 34), 3);
    const std::string os2 = file.table("OS/2");
    EXPECT_EQ(beU16(os2, 0), 3);
    EXPECT_EQ(os2.substr(58, 4), "kest");
    EXPECT_EQ(beU16(os2, 8), 8);

    // The font tools read every table and find every checksum right.
    const QvTesting::CommandResult check = QvTesting::fontToolsCheck(file.bytes);
    EXPECT_EQ(check.status, 0) << check.out;
    for (const std::string& tag : order)
        EXPECT_NE(check.out.find(tag + "\n"), std::string::npos) << tag << "\n" << check.out;
    EXPECT_NE(check.out.find("sums ok"), std::string::npos) << check.out;

    // The font library opens it and finds the glyph through the cmap.
    FtFace face(file.bytes);
    // Fatal, because the lines below dereference the face.
    ASSERT_EQ(face.error, 0);
    EXPECT_EQ(face.face->num_glyphs, 3);
    EXPECT_EQ(FT_Get_Char_Index(face.face, 'B'), 1u);
    EXPECT_EQ(FT_Get_Char_Index(face.face, 0xFFFF), 0u);
    // Unscaled loading keeps font units, so the coordinates and the advance compare directly with
    // the numbers put in.
    ASSERT_EQ(FT_Load_Glyph(face.face, 1, FT_LOAD_NO_SCALE), 0);
    const FT_Outline& outline = face.face->glyph->outline;
    ASSERT_EQ(outline.n_points, 3);
    EXPECT_EQ(outline.points[2].x, 100);
    EXPECT_EQ(outline.points[2].y, 100);
    // The lowest tag bit marks a point on the curve; the third point was added as a control point.
    EXPECT_EQ(outline.tags[2] & 1, 0);
    EXPECT_EQ(face.face->glyph->metrics.horiAdvance, 120);
}

TEST(TTFWriter, AGlyphRecordHoldsItsFlagsAndDeltasWithoutInstructions) {
    TTFGlyph glyph(1);
    glyph.setBBox(0, 0, 100, 100);
    glyph.endContour(); // before any point: nothing
    glyph.addPoint(0, 0, true);
    glyph.addPoint(100, 0, true);
    glyph.addPoint(100, 100, false);
    glyph.endContour();
    // 10 bytes of header, 2 for the contour end, 2 for the instruction length, 3 flags and 3 * 4
    // bytes of coordinates make 29.
    EXPECT_EQ(glyph.size(), 29u);
    const std::string r = recordOf(glyph);
    ASSERT_EQ(r.size(), 29u);
    EXPECT_EQ(beI16(r, 0), 1);   // numberOfContours
    EXPECT_EQ(beI16(r, 6), 100); // xMax
    EXPECT_EQ(beU16(r, 10), 2);  // the contour's last point
    EXPECT_EQ(beU16(r, 12), 0);  // instructionLength
    // The flags carry nothing but the on-curve bit, which is why each delta takes two full bytes.
    EXPECT_EQ(r.substr(14, 3), std::string("\x01\x01\x00", 3));
    // The x deltas stand together before the y deltas, each taken from the previous point: x of 0,
    // 100, 100 becomes 0, 100, 0.
    EXPECT_EQ(beI16(r, 17), 0);
    EXPECT_EQ(beI16(r, 19), 100);
    EXPECT_EQ(beI16(r, 21), 0);
    EXPECT_EQ(beI16(r, 23), 0);
    EXPECT_EQ(beI16(r, 25), 0);
    EXPECT_EQ(beI16(r, 27), 100);

    // Negative deltas, two contours.
    TTFGlyph two(2);
    two.addPoint(10, 10, true);
    two.endContour();
    two.addPoint(-5, 30, false);
    two.addPoint(-5, -30, true);
    two.endContour();
    const std::string t = recordOf(two);
    ASSERT_EQ(t.size(), 12u + 4 + 15);
    EXPECT_EQ(beU16(t, 10), 0);
    EXPECT_EQ(beU16(t, 12), 2);
    // The x deltas start at 19 and the y deltas at 25. They run on across the contour boundary: -5
    // - 10 = -15 and -30 - 30 = -60.
    EXPECT_EQ(beI16(t, 19 + 2), -15);
    EXPECT_EQ(beI16(t, 25 + 4), -60);
}

TEST(TTFWriter, GlyphsWithoutPointsOrTooManyHaveNoBytes) {
    TTFGlyphTable table(5);
    auto square = [](TTFGlyph* g) {
        for (auto [x, y] : {std::pair{0, 0}, {10, 0}, {10, 10}})
            g->addPoint(static_cast<int16_t>(x), static_cast<int16_t>(y), true);
        g->endContour();
    };
    square(table.createGlyph(0, 1));
    table.createGlyph(1, 0); // a space
    // 2 is never made.
    TTFGlyph* huge = table.createGlyph(3, 1);
    // The loop adds one point more than the limit; the modulo keeps x within 16 bits.
    for (size_t i = 0; i <= TTFGlyph::kMaxPoints; ++i)
        huge->addPoint(static_cast<int16_t>(i % 1000), 0, true);
    huge->endContour();
    EXPECT_TRUE(huge->overflowed());
    EXPECT_EQ(huge->size(), 0u);
    square(table.createGlyph(4, 1));
    // A new glyph replaces the one at its index.
    square(table.createGlyph(4, 1));
    EXPECT_EQ(table.createGlyph(5, 1), nullptr);
    // The overflowed glyph does not count towards the maxima, or this would be far above 3.
    EXPECT_EQ(table.maxPoints(), 3);
    EXPECT_EQ(table.maxContours(), 1);

    std::unique_ptr<TTFLocaTable> loca = table.getLoca();
    ASSERT_TRUE(loca);
    // The first call hands the offsets table over, so a second finds none.
    EXPECT_FALSE(table.getLoca());
    const std::string offsets = bytesOf(*loca);
    ASSERT_EQ(offsets.size(), 24u);
    // Five glyphs need six offsets, and glyph i lies between offsets i and i + 1. Equal neighbours
    // mean no bytes, as for 1, 2 and 3.
    const uint32_t expected[] = {0, 29, 29, 29, 29, 58};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(beU32(offsets, 4 * i), expected[i]) << i;
    EXPECT_EQ(table.getData()->size(), 58u);
    // Later requests give the same data from its start.
    SmartPtr<BackingStore> again = table.getData();
    EXPECT_EQ(again.get(), table.getData().get());
    EXPECT_EQ(again->tell(), 0u);
}

TEST(TTFWriter, TheCmapOfTwoRunsHasThreeSegmentsAndEveryCodeFindsItsGlyph) {
    std::unique_ptr<TTFCmapTable> table = latinCmap();
    const std::string cmap = bytesOf(*table);
    // 12 bytes before the subtable, 16 fixed bytes, 3 * 8 for the segments and 191 * 2 for the
    // glyphs make 434. The subtable's own length leaves out the first 12.
    ASSERT_EQ(cmap.size(), 434u);
    EXPECT_EQ(beU16(cmap, 2), 1);
    EXPECT_EQ(beU16(cmap, 4), 3);
    EXPECT_EQ(beU16(cmap, 6), 1);
    EXPECT_EQ(beU32(cmap, 8), 12u);
    const size_t s = 12;
    EXPECT_EQ(beU16(cmap, s), 4);
    EXPECT_EQ(beU16(cmap, s + 2), 422);
    EXPECT_EQ(beU16(cmap, s + 6), 6);
    EXPECT_EQ(beU16(cmap, s + 8), 4);
    EXPECT_EQ(beU16(cmap, s + 10), 1);
    EXPECT_EQ(beU16(cmap, s + 12), 2);
    // The glyph array holds final glyph numbers, so the deltas of both runs are 0. It begins 6
    // bytes after the first range entry; the second run starts 190 bytes further on but counts
    // from an entry 2 bytes later, hence 6 + 190 - 2 = 194.
    const uint16_t ends[] = {126, 255, 0xFFFF}, starts[] = {32, 160, 0xFFFF}, deltas[] = {0, 0, 1},
                   ranges[] = {6, 194, 0};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(beU16(cmap, s + 14 + 2 * k), ends[k]);
        EXPECT_EQ(beU16(cmap, s + 22 + 2 * k), starts[k]);
        EXPECT_EQ(beU16(cmap, s + 28 + 2 * k), deltas[k]);
        EXPECT_EQ(beU16(cmap, s + 34 + 2 * k), ranges[k]);
    }
    EXPECT_EQ(beU16(cmap, s + 20), 0); // reservedPad
    // The counter is 32 bits wide because a 16-bit one would wrap at 0xFFFF and never end the
    // loop.
    for (uint32_t code = 0; code <= 0xFFFF; ++code) {
        const bool mapped = (code >= 32 && code <= 126) || (code >= 160 && code <= 255);
        ASSERT_EQ(lookUp(cmap, static_cast<uint16_t>(code)), mapped ? code - 29 : 0) << code;
    }

    // Without mappings the final segment stands alone.
    TTFCmapTable empty;
    const std::string none = bytesOf(empty);
    EXPECT_EQ(none.size(), 12u + 16 + 8);
    EXPECT_EQ(beU16(none, 12 + 6), 2);
    EXPECT_EQ(lookUp(none, 0xFFFF), 0);
}

TEST(TTFWriter, NamesAreSizedFromTheirTextsAndTheLastIsNotCounted) {
    TTFNameTable table;
    for (uint16_t platform : {1, 3})
        for (uint16_t id = 0; id < 7; ++id)
            table.addName(id == 4 ? "Dem\xC3\xB6 Bold" : "Demo", platform, id);
    table.addName("", 0, 0);
    const std::string name = bytesOf(table);
    EXPECT_EQ(beU16(name, 0), 0);
    EXPECT_EQ(beU16(name, 2), 14);
    // The texts start after all 15 records, the uncounted one included.
    EXPECT_EQ(beU16(name, 4), 6 + 12 * 15);
    const size_t storage = beU16(name, 4);
    // Platform 1: the UTF-8 bytes, then the positions move on by half the length plus one unit.
    using Record = std::array<uint16_t, 6>;
    // Each "Demo" before it moves the position by 4 / 2 + 1 = 3 units of two bytes, so four of
    // them put this text at 24.
    EXPECT_EQ(nameRecord(name, 4), (Record{1, 0, 0, 4, 10, 4 * 6}));
    EXPECT_EQ(name.substr(storage + 24, 10), "Dem\xC3\xB6 Bold");
    // Platform 3: UTF-16 big-endian, then one zero unit.
    const Record windows = nameRecord(name, 11);
    // The ö is two bytes in UTF-8 but one UTF-16 unit, so nine characters give 18 bytes. The
    // position is taken from the record itself and used next to find the text.
    EXPECT_EQ(windows, (Record{3, 1, 0x0409, 4, 18, windows[5]}));
    EXPECT_EQ(name.substr(storage + windows[5], 8), std::string("\0D\0e\0m\0\xF6", 8));
    // The uncounted last record: platform 0, empty.
    const Record last = nameRecord(name, 14);
    EXPECT_EQ(last, (Record{0, 0, 0, 0, 0, last[5]}));

    // Long names make a larger table rather than overflowing a fixed one.
    TTFNameTable big;
    const std::string family(3000, 'F');
    big.addName(family, 3, 1);
    big.addName("", 0, 0);
    const std::string bigName = bytesOf(big);
    EXPECT_GT(bigName.size(), 6000u);
    // 3000 characters of two bytes each; the last one is then read at 5998.
    EXPECT_EQ(beU16(bigName, 6 + 8), 6000);
    EXPECT_EQ(bigName.substr(beU16(bigName, 4) + 5998, 2), std::string("\0F", 2));
}

TEST(TTFWriter, TablesOfOneTagAreBothKeptTheLaterFirst) {
    TTFWriter writer;
    // The second argument is the table's length, which is how the two "post" tables are told apart
    // below.
    writer.addTable(std::make_unique<TTFEmptyTable>("post", 1));
    writer.addTable(std::make_unique<TTFEmptyTable>("cmap", 3));
    writer.addTable(std::make_unique<TTFEmptyTable>("post", 2));
    writer.addTable(std::make_unique<TTFEmptyTable>("OS/2", 4));
    const SfntFile file(written(writer));
    EXPECT_EQ(file.tags(), (std::vector<std::string>{"OS/2", "cmap", "post", "post"}));
    EXPECT_EQ(file.tables[2].length, 2u);
    EXPECT_EQ(file.tables[3].length, 1u);
    EXPECT_EQ(file.searchRange, 64);
    EXPECT_EQ(file.entrySelector, 2);
    // Four tables are an exact power of two, 4 * 16 = 64, so nothing is left over for the shift.
    EXPECT_EQ(file.rangeShift, 0);
    // Without a head table there is no adjustment, but every table checksum holds.
    std::vector<std::string> faults = file.checksumFaults();
    EXPECT_EQ(faults, std::vector<std::string>{"checkSumAdjustment"});
}

TEST(TTFWriter, TheFontIsWrittenAtTheStoresPosition) {
    TTFWriter writer;
    writer.addTable(std::make_unique<TTFHeadTable>(1000));
    SmartPtr<BackingStore> out = QvTesting::storeWithText("prefix");
    // The position must stand behind the six bytes of the prefix, since that is where the writer
    // begins.
    out->seekEnd(0);
    writer.write(out);
    const std::string all = textOfStore(*out);
    ASSERT_EQ(all.substr(0, 6), "prefix");
    const SfntFile file(all.substr(6));
    EXPECT_EQ(file.tags(), std::vector<std::string>{"head"});
    // Offsets count from the start of the font, 12 + 16 = 28, and not from the start of the store,
    // which would give 34.
    EXPECT_EQ(file.tables[0].offset, 28u);
    EXPECT_EQ(file.checksumFaults(), std::vector<std::string>{});
    // A hand-made font of its own reads back through the font library.
    FtFace face(QvTesting::demoFont().bytes());
    ASSERT_EQ(face.error, 0);
    EXPECT_EQ(std::string(face.face->family_name), "Demo");
    EXPECT_EQ(FT_Get_Char_Index(face.face, 'x'), 3u);
}
