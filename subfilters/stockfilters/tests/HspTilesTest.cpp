// The pattern archive's entries and tiles: which entry a job's model names, which records its
// density pair takes, how the hexadecimal text decodes, and the four kinds of tile.
#include "SecurityPattern.h"
#include "secpattern/HspPatternTiles.h"
#include "secpattern/SubfilterHsp.h"

#include "sdk/tests/support/Rasters.h"
#include "services/Archive.h"
#include "testing/SecondProcess.h"

#include <gtest/gtest.h>

namespace {

using namespace Qvist;
using namespace StockTesting;
using Stock::HspPatternTiles;
using Hsp = OneSubfilter<SubfilterHsp>;

TEST(HspTilesTest, TheModelAndPatternNumberNameTheEntry) {
    struct Case {
        QvTesting::LayoutSettings settings;
        const char* entry;
    };
    const Case cases[] = {
        {{{"ModelSelection", "Galwyn"}, {"HspPattern", "0"}}, "hspbin/3gH01.bin"},
        {{{"ModelSelection", "Galwyn"}, {"HspPattern", "9"}}, "hspbin/3gH10.bin"},
        {{{"ModelSelection", "Galwyn"}, {"HspPattern", "99"}}, "hspbin/3gH100.bin"},
        {{{"ModelSelection", "EX-VQ"}, {"EX-VQAge", "cVX"}}, "hspbin/1vH01.bin"},
        {{{"ModelSelection", "EX-VQ"}, {"EX-VQAge", "cVY"}}, "hspbin/1wH01.bin"},
        {{{"ModelSelection", "EX-ISTREL"}, {"EX-ISTRELAge", "cVX"}}, "hspbin/2vH01.bin"},
        {{{"ModelSelection", "Hollet"}, {"ModelNumber", "HL-4030"}}, "hspbin/4hH01.bin"},
        {{{"ModelSelection", "Hollet"}, {"ModelNumber", "HL-9999"}}, "hspbin/4kH01.bin"},
        {{{"ModelSelection", "EX-KELVARN"}}, "hspbin/5wH01.bin"},
        {{{"ModelSelection", "Brevan"}, {"ModelNumber", "BR-250"}}, "hspbin/6bH01.bin"},
        {{{"ModelSelection", "Mervale"}, {"MervaleModel", "HIGH2"}, {"ModelNumber", "MV-7200"}},
         "hspbin/7aH01.bin"},
        {{{"ModelSelection", "Mervale"}, {"MervaleModel", "HIGH2"}, {"ModelNumber", "MV-3100"}},
         "hspbin/7bH01.bin"},
        {{{"ModelSelection", "Mervale"}, {"MervaleModel", "LOW2"}, {"ModelNumber", "MV-3100"}},
         "hspbin/7cH01.bin"},
        {{{"ModelSelection", "Mervale"}, {"MervaleModel", "LOW2"}, {"ModelNumber", "MV-7200"}},
         "hspbin/7dH01.bin"},
        {{{"ModelSelection", "Mervale"}}, "hspbin/7eH01.bin"},
        {{{"ModelSelection", "Lomaris"}}, "hspbin/8lH01.bin"},
        {{{"ModelSelection", "Corlis"}, {"ModelNumber", "CR-520"}}, "hspbin/9cH01.bin"},
        {{{"ModelSelection", "Corlis"}}, "hspbin/9dH01.bin"},
        {{{"ModelSelection", "Quenby"}}, "hspbin/0zH01.bin"},
        {{}, "hspbin/0zH01.bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Hsp hsp(c.settings);
        EXPECT_EQ(hsp.filter->tiles().entryName(), c.entry);
    }
}

TEST(HspTilesTest, TheDensitySettingsChooseThePairOfRecords) {
    struct Case {
        QvTesting::LayoutSettings settings;
        uint32_t first, second;
    };
    const Case cases[] = {
        {{{"HspDensity", "2"}}, 4, 5},
        {{{"HspDensity", "0"}, {"HspVisibleDensity", "3"}}, 0, 1},
        {{{"ModelSelection", "EX-ISTREL"}, {"HspVisibleDensity", "0"}, {"HspInvisibleDensity", "1"}}, 6, 9},
        {{{"ModelSelection", "Galwyn"},
          {"HspVisibleDensity", "1"},
          {"HspInvisibleDensity", "0"},
          {"HspDensity", "4"}},
         8,
         7},
    };
    for (const Case& c : cases) {
        Hsp hsp(c.settings);
        EXPECT_EQ(hsp.filter->tiles().recordNumber(true), c.first);
        EXPECT_EQ(hsp.filter->tiles().recordNumber(false), c.second);
    }
}

TEST(HspTilesTest, HexadecimalTextDecodesByPairsOfDigits) {
    const std::pair<const char*, std::string> cases[] = {
        {"0aFF", "\x0A\xFF"}, {"a1b", "\xA1"},       {"0g1", ""}, {"", ""},
        {"z 12 3", "\x12"},   {"Ab cD", "\xAB\xCD"},
    };
    for (const auto& [text, bytes] : cases)
        EXPECT_EQ(HspPatternTiles::decodeHexText(text), bytes) << text;
}

// A pattern whose first byte is 0x80 and whose sixth row starts with 0x80.
std::string twoDots() {
    std::string pattern(HspPatternTiles::kPatternBytes, '\0');
    pattern[0] = '\x80';
    pattern[5 * 30] = '\x80';
    return pattern;
}

TEST(HspTilesTest, EveryKindOfTileShowsTheDotsWhereThePatternHasThem) {
    using Kind = HspPatternTiles::TileKind;
    struct Case {
        Kind kind;
        const char* prefix;
        int components, bits;
        std::vector<uint8_t> dot, paper; // the first pixel, the pixel right of it
        size_t landscapeDot;             // the offset of the second dot's pixel
    };
    const Case cases[] = {
        {Kind::Bitonal, "hsppat", 1, 1, {0x7F}, {0x7F}, 5 * 30},
        {Kind::Grey, "hsppat", 1, 8, {0}, {255}, 5 * 240},
        {Kind::GreyAlpha, "hsppat", 2, 8, {0, 255}, {255, 0}, 5 * 480},
        {Kind::Landscape, "hsppatland", 1, 8, {0}, {255}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix + std::to_string(c.components) + "/" + std::to_string(c.bits));
        SmartPtr<RawImage> tile = HspPatternTiles::makeTile(twoDots(), c.kind);
        EXPECT_EQ(tile->getId().rfind(c.prefix, 0), 0u) << tile->getId();
        EXPECT_EQ(tile->getWidth(), 240);
        EXPECT_EQ(tile->getHeight(), 240);
        EXPECT_EQ(tile->getComponents(), c.components);
        EXPECT_EQ(tile->getBPC(), c.bits);
        const std::vector<uint8_t> rows = QvTesting::rowsOf(SmartPtr<Image>(tile.get()));
        ASSERT_EQ(rows.size(), size_t(240) * 240 * c.components * c.bits / 8);
        const size_t pixel = c.bits == 1 ? 1 : c.components;
        if (c.bits == 1) {
            EXPECT_EQ(rows[0], 0x7F); // the dot is the cleared bit
            EXPECT_EQ(rows[1], 0xFF);
            EXPECT_EQ(rows[c.landscapeDot], 0x7F);
            continue;
        }
        EXPECT_EQ(std::vector<uint8_t>(rows.begin(), rows.begin() + pixel), c.dot);
        EXPECT_EQ(std::vector<uint8_t>(rows.begin() + pixel, rows.begin() + 2 * pixel), c.paper);
        EXPECT_EQ(rows[c.landscapeDot], c.dot[0]);
    }
}

TEST(HspTilesTest, RecordsAreBoundedByTheEntryAndShortPatternsArePaper) {
    auto entry = [](std::initializer_list<std::pair<uint32_t, std::string>> records) {
        SmartPtr<BackingStore> store(new BackingStore(0));
        for (const auto& [length, text] : records) {
            const char head[5] = {'t', char(length), char(length >> 8), char(length >> 16),
                                  char(length >> 24)};
            store->write(head, 5);
            store->write(text.data(), text.size());
        }
        return store;
    };
    SmartPtr<BackingStore> store = entry({{2, "80"}, {4, "FF01"}, {0xFFFFFFF0u, "8040"}});
    EXPECT_EQ(HspPatternTiles::readRecord(*store, 0), "80");
    EXPECT_EQ(HspPatternTiles::readRecord(*store, 1), "FF01");
    EXPECT_EQ(HspPatternTiles::readRecord(*store, 2), "8040"); // its length runs past the end
    EXPECT_EQ(HspPatternTiles::readRecord(*store, 3), "");
    EXPECT_EQ(HspPatternTiles::readRecord(*entry({{100, "12"}}), 1), "");
    // One decoded byte: the rest of the tile is paper.
    SmartPtr<RawImage> tile = HspPatternTiles::makeTile("\x80", HspPatternTiles::TileKind::Grey);
    const std::vector<uint8_t> rows = QvTesting::rowsOf(SmartPtr<Image>(tile.get()));
    ASSERT_EQ(rows.size(), 240u * 240u);
    EXPECT_EQ(rows[0], 0);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), 0), 1);
}

TEST(HspTilesTest, EachJobReadsTheEntryItsModelNames) {
    SecurityPattern installed;
    Hsp hsp(SecurityPattern::settings({{"ModelSelection", "Galwyn"}}));
    SmartPtr<BackingStore> first = hsp.filter->tiles().loadPatternStore();
    EXPECT_EQ(hsp.filter->tiles().loadPatternStore().get(), first.get());
    // The archive's tag byte tells its entries apart.
    first->seekStart(0);
    const int galwyn = first->read();
    hsp.filter->getJob()->setProperty("ModelSelection", PropertyValue("Lomaris"), false);
    SmartPtr<BackingStore> second = hsp.filter->tiles().loadPatternStore();
    ASSERT_NE(second.get(), first.get());
    second->seekStart(0);
    EXPECT_NE(second->read(), galwyn);

    hsp.filter->getJob()->setProperty("HspPattern", PropertyValue("7"), false);
    try {
        hsp.filter->tiles().loadPatternStore();
        ADD_FAILURE() << "no error for a missing entry";
    } catch (const Services::ArchiveError& e) {
        EXPECT_EQ(e.msg(), "File does not exist");
    }
}

// Tiles are named by counters of the process; a program's first two grey tiles, in a process
// of their own.
TEST(HspTilesTest, DISABLED_FirstGreyTilesOfAProgram) {
    if (!QvTesting::adoptStartingRoot())
        GTEST_SKIP();
    EXPECT_EQ(HspPatternTiles::makeTile("", HspPatternTiles::TileKind::Grey)->getId(), "hsppat0.rim");
    EXPECT_EQ(HspPatternTiles::makeTile("", HspPatternTiles::TileKind::GreyAlpha)->getId(), "hsppat1.rim");
    EXPECT_EQ(HspPatternTiles::makeTile("", HspPatternTiles::TileKind::Landscape)->getId(),
              "hsppatland0.rim");
}

TEST(HspTilesTest, AFreshProgramNamesItsTilesFromZero) {
    std::string output;
    EXPECT_EQ(QvTesting::runTestOnThisRoot("HspTilesTest.DISABLED_FirstGreyTilesOfAProgram", output), 0)
        << output;
}

} // namespace
