/*
 * Exercises PrivateDevmode, which turns a set of typed fields into a block of bytes and back.
 * Field definitions arrive as rows of four strings, values enter through a Property,
 * writeKestDevMode lays them out as records, and readKestDevMode restores them in a second object
 * built from the same rows. Helpers also build blocks by hand, without the writer, so that single
 * bytes can be damaged and the reader's reaction compared with the exact lines it logs. The last
 * test takes its rows from a rules database through the engine.
 */
#include "devmode/PrivateDevmode.h"

#include "core/LittleEndian.h"
#include "devmode/Checksums.h"
#include "properties/Engine.h"
#include "testing/CaptureLogger.h"
#include "testing/Golden.h"
#include "testing/PlatformRoot.h"
#include "tests/support/RulesDatabase.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>

using Qvist::DevmodeField;
using Qvist::KestDevMode;
using Qvist::PrivateDevmode;
using Qvist::Property;
using Qvist::PropertyValue;
using Qvist::SmartPtr;
namespace LE = Qvist::LittleEndian;

namespace {

using Block = std::vector<uint8_t>;

// Hashes the characters without a terminating zero. The same function gives the id of a field and
// the stored value of an enumeration option.
uint32_t idOf(const std::string& name) {
    return Qvist::genChecksum(name.data(), static_cast<unsigned>(name.size()));
}

uint16_t fletcher(const uint8_t* data, size_t size) {
    return Qvist::genFletcherChecksum(reinterpret_cast<const char*>(data), static_cast<unsigned>(size));
}

// Upper-case digits without padding, as the log lines print them: 0x0042 becomes "0x42". The
// longest result, "0x" with eight digits and the terminator, takes 11 of the 16 bytes.
std::string hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof(text), "0x%X", value);
    return text;
}

// A view, not a copy: writes through the pointer land in the vector, which must outlive it and not
// be resized meanwhile.
KestDevMode* asBlock(Block& bytes) {
    return reinterpret_cast<KestDevMode*>(bytes.data());
}

// Records and a header made by hand, with correct checksums unless a test breaks them.
struct Record {
    // Checksum of the feature name; the record does not hold the name itself.
    uint32_t id;
    // 2 is an integer, 3 a real, 4 a string and 5 an enumeration. With 0 the reader goes by the
    // type of the field, and with 9, which it does not know, it drops the record.
    uint16_t type;
    // Strings are stored without a terminator, so their length comes from the data size in the
    // header. An enumeration holds the four-byte id of its option.
    std::string data;
};

// Lays out a 16-byte header followed by the data: magic at 0, header checksum at 2, id at 4, data
// checksum at 8, data size at 10 and type at 12. The vector starts zeroed, so bytes 14 and 15 stay
// 0. An integer record is thus 16 + 4 = 20 bytes long.
Block record(const Record& r) {
    Block out(16 + r.data.size());
    LE::storeU16(out.data(), 0x5555);
    LE::storeU32(out.data() + 4, r.id);
    LE::storeU16(out.data() + 10, static_cast<uint16_t>(r.data.size()));
    LE::storeU16(out.data() + 12, r.type);
    std::copy(r.data.begin(), r.data.end(), out.begin() + 16);
    // The data checksum has to be in place before the next line runs, because it lies at offset 8,
    // inside the 12 bytes from offset 4 that the header checksum covers.
    LE::storeU16(out.data() + 8, fletcher(out.data() + 16, r.data.size()));
    LE::storeU16(out.data() + 2, fletcher(out.data() + 4, 12));
    return out;
}

// Stores the size and then renews the checksum over the first 16 bytes, which include that size.
// Tests can so give a false size, or change an earlier header word first, and still have a header
// the reader accepts.
void setSizeInUse(Block& block, uint32_t size) {
    LE::storeU32(block.data() + 12, size);
    LE::storeU32(block.data() + 16, Qvist::genChecksum(reinterpret_cast<const char*>(block.data()), 16));
}

// Builds a full 10240-byte block with the records packed back to back in the order given; it does
// not sort them or look for duplicates. The total must stay within the 10220 bytes after the
// header, as nothing here checks it.
Block blockOf(const std::vector<Record>& records) {
    Block block(10240, 0);
    LE::storeU32(block.data(), 10240);
    LE::storeU32(block.data() + 4, 0x51565354);
    LE::storeU32(block.data() + 8, 4835);
    // The block header takes 20 bytes: four 32-bit words and their checksum.
    size_t at = 20;
    for (const Record& r : records) {
        Block bytes = record(r);
        std::copy(bytes.begin(), bytes.end(), block.begin() + static_cast<long>(at));
        at += bytes.size();
    }
    // The size in use leaves out the block header: a single integer record ends at 40 and gives
    // 20.
    setSizeInUse(block, static_cast<uint32_t>(at - 20));
    return block;
}

// Gives the four bytes in little-endian order, so 5 becomes 05 00 00 00, ready to serve as record
// data.
std::string u32(uint32_t value) {
    std::string out(4, '\0');
    LE::storeU32(reinterpret_cast<uint8_t*>(out.data()), value);
    return out;
}

// Four features: "Copies" int 3, "Title" string "Report", "Zoom" real 1.5 and "Tray" an
// enumeration of Auto, Tray1 and Tray2 at Tray1.
const std::vector<std::string> kRows = {
    "Copies", "int",  "#value", "3",     "Title", "string", "#value", "Report",
    "Tray",   "enum", "Auto",   "Tray1", "Tray",  "enum",   "Tray1",  "Tray1",
    "Tray",   "enum", "Tray2",  "Tray1", "Zoom",  "real",   "#value", "1.5",
};

// Gives each test its own logger and line counter, and builds devmodes that all log to that
// logger. Writer and reader lines therefore end up in one list, and takeLines splits it by time,
// not by object.
class PrivateDevmodeTest : public ::testing::Test {
protected:
    SmartPtr<QvTesting::CaptureLogger> logger_{new QvTesting::CaptureLogger("error|warning|info")};

    // Each call builds a separate object that starts with the default values of its rows. A reader
    // made this way shares no values with the writer, so a value that differs from the default can
    // only have come through the block.
    SmartPtr<PrivateDevmode> make(const std::vector<std::string>& rows = kRows) {
        return SmartPtr<PrivateDevmode>(new PrivateDevmode(logger_, rows));
    }

    // The texts of the lines logged since the last call, without time stamp and level tag.
    std::vector<std::string> takeLines() {
        std::vector<std::string> out;
        const std::vector<std::string> lines = logger_->lines();
        for (size_t i = seen_; i < lines.size(); ++i)
            out.push_back(lines[i].substr(lines[i].find("] ") + 2));
        seen_ = lines.size();
        return out;
    }
    // Number of logged lines already handed out. The logger keeps its whole list, so this index
    // alone marks where the next call starts.
    size_t seen_ = 0;

    // Present fields as "name=value", in id order.
    static std::string present(PrivateDevmode& devmode) {
        Property tree;
        devmode.writeProperties(tree);
        std::string out;
        for (const auto& [name, value] : tree)
            out += name + "=" + static_cast<std::string>(value) + " ";
        return out;
    }
};

TEST_F(PrivateDevmodeTest, TheWorkedRecordAndHeaderAreWrittenByteForByte) {
    SmartPtr<PrivateDevmode> devmode = make({"abc", "int", "", "1"});
    // The non-zero filling makes it visible which bytes the writer touches: byte 40 must still be
    // 0xEE, since the header and the one record end at 39.
    Block block(10240, 0xEE);
    devmode->writeKestDevMode(asBlock(block));
    const Block expected = {0x00, 0x28, 0x00, 0x00, 0x54, 0x53, 0x56, 0x51, 0xE3, 0x12,
                            0x00, 0x00, 0x14, 0x00, 0x00, 0x00, 0x98, 0xEA, 0xE4, 0x2F,
                            0x55, 0x55, 0x85, 0xF5, 0x5B, 0x1F, 0x13, 0xED, 0x01, 0x04,
                            0x04, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00};
    EXPECT_EQ(Block(block.begin(), block.begin() + 40), expected);
    EXPECT_EQ(block[40], 0xEE) << "bytes after the records keep what the buffer held";
    EXPECT_TRUE(devmode->isValid(asBlock(block)));
}

TEST_F(PrivateDevmodeTest, TheHeaderChecksumAloneDecidesValidity) {
    SmartPtr<PrivateDevmode> devmode = make();
    Block block(10240, 0);
    devmode->writeKestDevMode(asBlock(block));
    Block resized = block;
    // The size changes but the checksum does not, so the header no longer agrees with itself.
    LE::storeU32(resized.data() + 12, 21);
    EXPECT_FALSE(devmode->isValid(asBlock(resized)));
    Block signed_ = block;
    LE::storeU32(signed_.data() + 4, 0x12345678);
    // Puts the same size back only to renew the checksum over the altered word. The block then
    // counts as valid, which shows that the word at offset 4 is not compared by itself.
    setSizeInUse(signed_, LE::loadU32(block.data() + 12));
    EXPECT_TRUE(devmode->isValid(asBlock(signed_)));
    EXPECT_FALSE(devmode->isValid(nullptr));
    // One byte less than the 20-byte header cannot be valid, even though the memory behind it
    // holds a correct one.
    EXPECT_FALSE(devmode->isValid(asBlock(block), 19));
}

TEST_F(PrivateDevmodeTest, FieldsChangedThroughPropertiesTravelThroughABlock) {
    SmartPtr<PrivateDevmode> devmode = make();
    EXPECT_EQ(present(*devmode), "Copies=3 Title=Report Tray=Tray1 Zoom=1.5 ");

    Property settings;
    settings["Copies"] = -7;
    settings["Title"] = "Quarterly";
    settings["Tray"] = "Tray2";
    // Without a second argument, fields missing from the Property become absent and get no record.
    // The calls below to readFieldsFromProperties with true leave such fields as they were.
    devmode->readProperties(settings); // Zoom has no property: it becomes absent
    Block block(10240, 0);
    devmode->writeKestDevMode(asBlock(block));

    SmartPtr<PrivateDevmode> reader = make();
    reader->readKestDevMode(asBlock(block));
    EXPECT_EQ(present(*reader), "Copies=-7 Title=Quarterly Tray=Tray2 ");
    EXPECT_EQ(static_cast<std::string>(reader->getProperty("Zoom")), "1.5")
        << "an absent field keeps its value";
    EXPECT_EQ(reader->getProperty("Nothing").propertyType(), PropertyValue::Empty);
    EXPECT_TRUE(takeLines().empty());

    Property unknownOption;
    unknownOption["Tray"] = "Tray9";
    reader->readFieldsFromProperties(unknownOption, true);
    // An unknown option does not make the field absent: it stays present with value 0, which has
    // no name, hence the empty "Tray=" below.
    EXPECT_EQ(reader->findField("Tray")->unsignedValue(), 0u);
    EXPECT_EQ(present(*reader), "Copies=-7 Title=Quarterly Tray= ")
        << "kept fields stay, an unknown option is 0";
}

TEST_F(PrivateDevmodeTest, AStringOfEightyBytesOrMoreMovesOutOfTheValueAreaAndBack) {
    SmartPtr<PrivateDevmode> devmode = make();
    // The limit lies between 79 and 80 characters: 79 still make a String, 80 a LongString. The
    // test crosses it both ways on the same object, so the change of storage has to work in each
    // direction.
    const std::string longText(80, 'x');
    Property settings;
    settings["Title"] = longText;
    devmode->readFieldsFromProperties(settings, true);
    EXPECT_EQ(devmode->findField("Title")->type(), DevmodeField::LongString);
    Block block(10240, 0);
    devmode->writeKestDevMode(asBlock(block));
    SmartPtr<PrivateDevmode> reader = make();
    reader->readKestDevMode(asBlock(block));
    EXPECT_EQ(static_cast<std::string>(reader->getProperty("Title")), longText);

    settings["Title"] = std::string(79, 'y');
    devmode->readFieldsFromProperties(settings, true);
    EXPECT_EQ(devmode->findField("Title")->type(), DevmodeField::String);
    EXPECT_EQ(static_cast<std::string>(devmode->getProperty("Title")), std::string(79, 'y'));
}

// A block written from the four fields, then damaged in one way per row: the fields that are
// still present and the lines the reader logs.
TEST_F(PrivateDevmodeTest, EachKindOfDamageLeavesOnlyItsFieldsAbsentWithItsLines) {
    const uint32_t copies = idOf("Copies"), title = idOf("Title"), tray = idOf("Tray"), zoom = idOf("Zoom");
    const std::string tray1 = u32(idOf("Tray1"));
    // Records in ascending id order, as the writer makes them.
    std::vector<Record> good = {
        {copies, 2, u32(5)}, {title, 4, "Memo"}, {tray, 5, tray1}, {zoom, 3, std::string(8, '\0')}};
    // Which feature comes first depends on the checksums, not on the names. The test therefore
    // works out the first and last record below and builds its expectations from them.
    std::sort(good.begin(), good.end(), [](const Record& a, const Record& b) { return a.id < b.id; });
    // Finds where a record starts by adding up the 16-byte headers and the data before it. An id
    // that is not in the list gives the end of the records.
    auto offsetOf = [&](uint32_t id) {
        size_t at = 20;
        for (const Record& r : good) {
            if (r.id == id)
                return at;
            at += 16 + r.data.size();
        }
        return at;
    };
    auto nameOf = [&](uint32_t id) {
        return std::string(id == copies ? "Copies" : id == title ? "Title" : id == tray ? "Tray" : "Zoom");
    };
    // The damage hits the first record, so that the scan finds the next one.
    const size_t firstAt = 20;
    const std::string firstName = nameOf(good.front().id);
    const size_t firstData = good.front().data.size();
    const size_t lastAt = offsetOf(good.back().id);
    const std::string lastName = nameOf(good.back().id);
    // Lists the four fields as present() would print them, leaving out the named one. Copies,
    // Title and Zoom differ from the defaults in kRows, so reading must really have replaced them.
    auto without = [&](const std::string& name) {
        std::string out;
        for (const std::string field : {"Copies=5", "Title=Memo", "Tray=Tray1", "Zoom=0"})
            if (field.rfind(name + "=", 0) != 0)
                out += field + " ";
        return out;
    };
    // No field is called "-", so nothing is left out.
    const std::string all = without("-");

    struct Case {
        const char* name;
        std::function<Block()> block;
        std::string present;
        std::vector<std::string> lines;
    };
    Block headerHit = blockOf(good);
    // Offset 6 of a record lies inside its id. The header checksum fails, so the data size cannot
    // be relied on either, and the reader searches for the next magic instead of stepping over the
    // record.
    headerHit[firstAt + 6] ^= 0x40;
    const uint16_t headerGot = fletcher(headerHit.data() + firstAt + 4, 12);
    const uint16_t headerWanted = LE::loadU16(headerHit.data() + firstAt + 2);
    Block dataHit = blockOf(good);
    // Offset 17 is the second data byte. The header is still intact, so the reader can use its
    // size to step straight to the next record, and no scan is logged.
    dataHit[firstAt + 17] ^= 0x01;
    const uint16_t dataGot = fletcher(dataHit.data() + firstAt + 16, firstData);
    const uint16_t dataWanted = LE::loadU16(dataHit.data() + firstAt + 8);
    const size_t lastData = good.back().data.size();

    const Case cases[] = {
        {"a header byte",
         [&] { return headerHit; },
         without(firstName),
         {"Header checksum does not match (got " + hex(headerGot) + ", wanted " + hex(headerWanted) +
          "); scanning for magic bytes\n"}},
        {"a data byte",
         [&] { return dataHit; },
         without(firstName),
         {"Data checksum does not match (got " + hex(dataGot) + ", wanted " + hex(dataWanted) +
          "), skipping field\n"}},
        {"size in use ending inside a header",
         [&] {
             Block b = blockOf(good);
             // Leaves 8 of the 16 header bytes of the last record inside the size in use.
             setSizeInUse(b, static_cast<uint32_t>(lastAt - 20 + 8));
             return b;
         },
         without(lastName),
         {"End of private devmode truncated (not enough space for a BinaryField)\n"}},
        {"size in use ending inside data",
         [&] {
             Block b = blockOf(good);
             // Leaves the whole last header and one data byte. Its data is at least 4 bytes long,
             // so it is always cut short; the reader then scans on and meets the end, which adds
             // the second line.
             setSizeInUse(b, static_cast<uint32_t>(lastAt - 20 + 16 + 1));
             return b;
         },
         without(lastName),
         {"Not enough data for size in header (size was " + std::to_string(lastData) +
              ") truncated devmode?\n",
          "Found end of private DEVMODE while scanning for magic bytes\n"}},
        {"no magic",
         [&] {
             Block b = blockOf({{copies, 2, u32(5)}});
             // Breaks the magic of the only record, so the scan runs to the end without finding
             // another.
             b[20] = 0x54;
             return b;
         },
         "",
         {"Found end of private DEVMODE while scanning for magic bytes\n"}},
        {"an unknown id",
         [&] {
             // The unknown record is sound, so it is skipped by its size and the one after it is
             // still read.
             return blockOf({{0x1234ABCD, 2, u32(1)}, {copies, 2, u32(5)}});
         },
         "Copies=5 ",
         {"Private Devmode, unknown field 0x1234ABCD, skipping field\n"}},
        {"type word 0",
         [&] {
             return blockOf({{copies, 0, u32(5)}, {title, 0, "Memo"}});
         },
         "Copies=5 Title=Memo ",
         {}},
        {"a type-2 record for a string field",
         [&] {
             // The integer is converted to the type of the field: 42 arrives as the text "42".
             return blockOf({{title, 2, u32(42)}});
         },
         "Title=42 ",
         {}},
        {"a string holding a zero byte",
         [&] {
             // The explicit length of 5 keeps the bytes after the zero in the record. The reader
             // accepts the record but ends the string at the zero.
             return blockOf({{title, 4, std::string("Me\0mo", 5)}});
         },
         "Title=Me ",
         {}},
        {"an unknown type word",
         [&] {
             return blockOf({{copies, 9, u32(5)}, {title, 4, "Memo"}});
         },
         "Title=Memo ",
         {}},
        {"size in use 60000",
         [&] {
             Block b = blockOf(good);
             // The reader cuts the size down to 10240 - 20 = 10220 and still finds all four
             // records. Zeros follow them instead of a magic, so the scan runs to the end of the
             // area and logs the second line.
             setSizeInUse(b, 60000);
             return b;
         },
         all,
         {"Private devmode size in use 60000 exceeds the 10220 bytes of its area; reading those\n",
          "Found end of private DEVMODE while scanning for magic bytes\n"}},
        {"a numeric record of data size 2",
         [&] {
             // Both checksums are correct here; the record is refused because an integer needs
             // four bytes. The string after it is still read.
             return blockOf({{copies, 2, std::string("\x05\x00", 2)}, {title, 4, "Memo"}});
         },
         "Title=Memo ",
         {"Private Devmode, field " + hex(copies) +
          " has 2 data bytes, too few for its type, skipping field\n"}},
        {"size in use 0", [&] { return blockOf({}); }, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the lines of earlier cases, so that the comparison below sees this block alone.
        takeLines();
        SmartPtr<PrivateDevmode> devmode = make();
        Block block = c.block();
        devmode->readKestDevMode(asBlock(block));
        EXPECT_EQ(present(*devmode), c.present);
        EXPECT_EQ(takeLines(), c.lines);
    }
}

TEST_F(PrivateDevmodeTest, ABlockShorterThanItsSizeInUseIsReadOnlyAsFarAsTheCallersBytes) {
    SmartPtr<PrivateDevmode> devmode = make();
    Block full(10240, 0);
    devmode->writeKestDevMode(asBlock(full));
    // The four default records take 20 + 22 + 20 + 24 = 86 bytes, so the last two lengths tried
    // below are 105 and 106.
    const size_t used = LE::loadU32(full.data() + 12);
    for (size_t bytes : {size_t(1), size_t(19), size_t(20), size_t(36), 20 + used - 1, 20 + used}) {
        SCOPED_TRACE(bytes);
        Block exact(full.begin(), full.begin() + static_cast<long>(bytes)); // ASan sees a read past it
        SmartPtr<PrivateDevmode> reader = make();
        reader->readKestDevMode(reinterpret_cast<KestDevMode*>(exact.data()), bytes);
        // The reader starts out with the same fields present as the writer. For every length but
        // the full one they must differ afterwards, so even a single byte, too short for a header,
        // has to make fields absent.
        EXPECT_EQ(present(*reader) == present(*devmode), bytes == 20 + used);
    }
}

TEST_F(PrivateDevmodeTest, WithMoreFieldsThanFitTheWriterFillsTheBlockAndAllItWroteReadsBack) {
    std::vector<std::string> rows;
    // Each record takes 16 + 50 = 66 bytes, so 300 of them need 19800, far more than any block
    // here can hold.
    for (int i = 0; i < 300; ++i) {
        const std::string name = "Note" + std::to_string(1000 + i);
        rows.insert(rows.end(), {name, "string", "#value", std::string(50, static_cast<char>('a' + i % 26))});
    }
    SmartPtr<PrivateDevmode> devmode = make(rows);
    for (size_t bytes : {size_t(10240), size_t(700)}) {
        SCOPED_TRACE(bytes);
        takeLines();
        Block block(bytes, 0); // exactly the caller's bytes: ASan sees a write past them
        devmode->writeKestDevMode(reinterpret_cast<KestDevMode*>(block.data()), bytes);
        const size_t used = LE::loadU32(block.data() + 12);
        const size_t records = used / 66;
        // Only whole records are written: 10220 / 66 gives 154 for the full block and 680 / 66
        // gives 10 for 700 bytes. The few bytes left over stay outside the size in use, so the
        // reader later ends on a record boundary and logs nothing.
        EXPECT_EQ(records, (std::min<size_t>(bytes, 10240) - 20) / 66);
        EXPECT_EQ(used, records * 66);

        // The first field left out is the one after the last written, in id order.
        auto next = devmode->getFields().begin();
        // Fields are written in the order of this container, so stepping over the written ones
        // lands on the first left out. There is one, as at most 154 of the 300 fit.
        std::advance(next, static_cast<long>(records));
        EXPECT_EQ(takeLines(),
                  std::vector<std::string>{"Private devmode is full: field " + next->second->name() +
                                           " and the fields after it are left out\n"});

        SmartPtr<PrivateDevmode> reader = make(rows);
        reader->readKestDevMode(reinterpret_cast<KestDevMode*>(block.data()), bytes);
        Property written;
        reader->writeProperties(written);
        EXPECT_EQ(written.size(), records);
        for (const auto& [name, value] : written)
            EXPECT_EQ(static_cast<std::string>(value), static_cast<std::string>(devmode->getProperty(name)));
        EXPECT_TRUE(takeLines().empty());
    }
}

TEST_F(PrivateDevmodeTest, TheDefinitionCacheStreamsRestoreFieldsThatWriteTheIdenticalBlock) {
    SmartPtr<PrivateDevmode> devmode = make();
    Property settings;
    settings["Title"] = std::string(120, 'L'); // kept outside the value area
    settings["Copies"] = 9;
    devmode->readFieldsFromProperties(settings, true);
    std::stringstream fields, names;
    devmode->serialize(fields, names);

    SmartPtr<PrivateDevmode> restored(new PrivateDevmode(logger_, fields, names));
    // Both buffers start zeroed, so the bytes after the records compare equal as well.
    Block original(10240, 0), again(10240, 0);
    devmode->writeKestDevMode(asBlock(original));
    restored->writeKestDevMode(asBlock(again));
    EXPECT_EQ(again, original);
    EXPECT_EQ(present(*restored), present(*devmode));
    // A block carries just the id of an option, so getting the name back shows that the option
    // names survived the streams.
    EXPECT_EQ(static_cast<std::string>(restored->getProperty("Tray")), "Tray1");
    EXPECT_TRUE(takeLines().empty());

    const std::string bytes = fields.str();
    const uint64_t total = LE::loadU64(reinterpret_cast<const uint8_t*>(bytes.data()));
    // The stream opens with a 64-bit count of the bytes after it, the count itself excluded.
    EXPECT_EQ(total, bytes.size() - 8);
    std::string inflated = bytes;
    LE::storeU64(reinterpret_cast<uint8_t*>(inflated.data()), total + 1);
    std::string badCapacity = bytes;
    // The 8 skips that count; the 80 is an offset within what follows it.
    LE::storeU32(reinterpret_cast<uint8_t*>(badCapacity.data()) + 8 + 80, 0xFFFFFF00);
    std::string badType = bytes;
    LE::storeU32(reinterpret_cast<uint8_t*>(badType.data()) + 8 + 16, 7);
    for (const std::string& broken : {bytes.substr(0, bytes.size() - 1), inflated, badCapacity, badType}) {
        // The names stream is intact each time, so the damage to the fields alone must leave the
        // object without fields and with one logged line. names.str() returns the whole text even
        // though it was read before.
        std::istringstream brokenFields(broken), brokenNames(names.str());
        SmartPtr<PrivateDevmode> none(new PrivateDevmode(logger_, brokenFields, brokenNames));
        EXPECT_TRUE(none->getFields().empty());
        EXPECT_EQ(takeLines().size(), 1u);
    }
}

TEST_F(PrivateDevmodeTest, NamesOfOneHashKeepTheFirstFieldAndLogBoth) {
    // The test rests on this collision; with another checksum function a different pair of names
    // would be needed.
    ASSERT_EQ(idOf("Feature12404"), idOf("Feature16160"));
    SmartPtr<PrivateDevmode> devmode = make({"Feature12404", "int", "", "1", "Feature16160", "int", "", "2"});
    EXPECT_EQ(present(*devmode), "Feature12404=1 ");
    EXPECT_EQ(takeLines(),
              std::vector<std::string>{"Private Devmode, fields \"Feature12404\" and \"Feature16160\" share "
                                       "the id 0x56C5A495; keeping \"Feature12404\"\n"});
}

TEST_F(PrivateDevmodeTest, ALongFeatureNameRoundTripsUnderItsWholeName) {
    const std::string name = "AVeryLongFeatureNameThatRunsWellPastTheFiftyNineBytesOfTheDescriptor";
    ASSERT_GT(name.size(), 59u);
    SmartPtr<PrivateDevmode> devmode = make({name, "int", "", "4"});
    Property settings;
    // Differs from the default 4, so the reader can only have taken 8 from the block.
    settings[name] = 8;
    devmode->readProperties(settings);
    Block block(10240, 0);
    devmode->writeKestDevMode(asBlock(block));
    SmartPtr<PrivateDevmode> reader = make({name, "int", "", "4"});
    reader->readKestDevMode(asBlock(block));
    EXPECT_EQ(present(*reader), name + "=8 ");
}

TEST_F(PrivateDevmodeTest, TheTraceMasksSecretFields) {
    SmartPtr<QvTesting::CaptureLogger> verbose(new QvTesting::CaptureLogger("verbose"));
    PrivateDevmode devmode(verbose,
                           {"SNMPCommunityName", "string", "", "private", "SNMPAuthPassword", "string", "",
                            "s3cret", "UserAuthenticationPwd", "string", "", "pw-INITIAL", "DepartmentCode",
                            "string", "", "4711", "Copies", "int", "", "2", "Tray", "enum", "Auto", "Auto"});
    devmode.traceDevmode();
    // A set, because the lines follow the order of the ids, which the test does not depend on.
    // Masked fields still show name and type, and an enumeration shows the id of its option, not
    // the name.
    std::set<std::string> lines;
    for (const std::string& line : verbose->lines())
        lines.insert(line.substr(line.find("] ") + 2));
    EXPECT_EQ(lines, (std::set<std::string>{
                         "\tField SNMPCommunityName\t= [ STR] ********\n",
                         "\tField SNMPAuthPassword\t= [ STR] ********\n",
                         "\tField UserAuthenticationPwd\t= [ STR] ********\n",
                         "\tField DepartmentCode\t= [ STR] ********\n", "\tField Copies\t= [ INT] 2\n",
                         "\tField Tray\t= [ENUM] " + std::to_string(idOf("Auto")) + "\n"}));
}

TEST_F(PrivateDevmodeTest, ANullBlockIsLoggedAndLeftAlone) {
    SmartPtr<PrivateDevmode> devmode = make();
    devmode->readKestDevMode(nullptr);
    devmode->writeKestDevMode(nullptr);
    EXPECT_EQ(takeLines(),
              (std::vector<std::string>{"PrivateDevmode is NULL\n", "PrivateDevmode is NULL\n"}));
    // A null block changes nothing, unlike a block that is too short, which makes fields absent.
    EXPECT_EQ(present(*devmode), "Copies=3 Title=Report Tray=Tray1 Zoom=1.5 ");
}

// The rows of a rules database whose features carry the "devmode" annotation.
class EngineFields : public ::testing::Test {
protected:
    // For an enumeration the last column of a feature is the id of an atom: Staple's 42 stands for
    // "Left". Hidden has no annotation and must not turn up among the rows.
    static std::string makeRules() {
        return QvTesting::makeRulesDatabase(
            "rules", "insert into features values (1, 'Copies', null, 'int', 2);"
                     "insert into features values (2, 'Gamma', null, 'real', 1.25);"
                     "insert into features values (3, 'JobName', null, 'string', 'Untitled');"
                     "insert into features values (4, 'Staple', null, 'enum', 42);"
                     "insert into features values (5, 'Hidden', null, 'int', 1);"
                     "insert into atoms values (11, 1, '#value', 1);"
                     "insert into atoms values (21, 2, '#value', 1);"
                     "insert into atoms values (31, 3, '#value', 1);"
                     "insert into atoms values (41, 4, 'None', 1);"
                     "insert into atoms values (42, 4, 'Left', 1);"
                     "insert into atoms values (43, 4, 'Dual', 1);"
                     "insert into atoms values (51, 5, '#value', 1);"
                     "insert into annotations values (1, 'devmode', 'copies');"
                     "insert into annotations values (2, 'devmode', 'gamma');"
                     "insert into annotations values (3, 'devmode', 'jobname');"
                     "insert into annotations values (4, 'devmode', 'staple');");
    }
};

TEST_F(EngineFields, FieldsFromTheEnginesDefinitionsRoundTripThroughABlock) {
    SmartPtr<Qvist::State::Engine> engine(
        new Qvist::State::Engine("rules", SmartPtr<Qvist::Services::Logger>()));
    engine->loadRules(makeRules(), "base", "1");
    engine->setEnabledPlugins({"base"});
    std::vector<std::string> rows;
    engine->getAllFeatureDetail(rows);
    // Copies, Gamma and JobName give one row each and Staple one for each of its three options:
    // six rows of four strings.
    ASSERT_EQ(rows.size(), 6u * 4);

    SmartPtr<QvTesting::CaptureLogger> logger(new QvTesting::CaptureLogger("error|warning|info"));
    PrivateDevmode devmode(logger, rows);
    Property initial;
    devmode.writeProperties(initial);
    EXPECT_EQ(initial.size(), 4u);
    EXPECT_EQ(static_cast<int>(initial["Copies"]), 2);
    EXPECT_EQ(static_cast<double>(initial["Gamma"]), 1.25);
    EXPECT_EQ(static_cast<std::string>(initial["JobName"]), "Untitled");
    EXPECT_EQ(static_cast<std::string>(initial["Staple"]), "Left");

    Property changed;
    changed["Copies"] = 12;
    changed["Gamma"] = 2.5;
    changed["Staple"] = "Dual";
    // The new values all differ from the defaults, so a reader that ignored the block would fail
    // the comparisons below.
    devmode.readProperties(changed); // JobName has no property: absent
    Block block(10240, 0);
    devmode.writeKestDevMode(asBlock(block));

    PrivateDevmode reader(logger, rows);
    reader.readKestDevMode(asBlock(block));
    Property back;
    reader.writeProperties(back);
    EXPECT_EQ(back.size(), 3u);
    EXPECT_FALSE(back.exists("JobName"));
    EXPECT_EQ(back["Copies"], PropertyValue(12));
    EXPECT_EQ(back["Gamma"], PropertyValue(2.5));
    EXPECT_EQ(back["Staple"], PropertyValue("Dual"));
    EXPECT_TRUE(logger->lines().empty());
}

} // namespace
