#include "zr/ZipRecordParser.h"

#include "testing/ZipBuilder.h"
#include "testing/Golden.h"
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <vector>

using namespace QvTesting;

namespace {

struct Entry {
    std::string name;
    uint16_t method = 0;
    uint16_t flags = 0;
    std::string data;
    uint32_t crc = 0;
    uint32_t compressed = 0;
    uint32_t uncompressed = 0;
    uint32_t width = 0;
    uint64_t headerUncompressed = 0;   // uncompressed_size as the header callback saw it
    uint64_t headerUncompressed64 = 0; // and its 64-bit field
    uint64_t compressed64 = 0;         // the 64-bit sizes at the end
    uint64_t uncompressed64 = 0;
    uint64_t delivered = 0; // data bytes, also when they are not kept
};

// The parser's allocator: counts live blocks and fails on request.
struct Heap {
    static std::set<void*>& live() {
        static std::set<void*> blocks;
        return blocks;
    }
    static int& failFrom() {
        static int n = -1;
        return n;
    }
    static int& count() {
        static int n = 0;
        return n;
    }
    static void* allocate(size_t size, int, const char*, int) {
        if (failFrom() >= 0 && count() >= failFrom())
            return nullptr;
        ++count();
        void* p = std::malloc(size);
        live().insert(p);
        return p;
    }
    static int release(void* block, int, const char*, int) {
        if (live().erase(block) != 1)
            return -1;
        std::free(block);
        return 0;
    }
};

// Feeds a stream to a parser and records what the callbacks saw. The allocator record is the
// first member, so the callbacks find the harness through the parser.
struct Harness {
    ZR_allocator allocator{&Heap::allocate, nullptr, &Heap::release};
    std::set<std::string> skip;
    std::vector<Entry> entries;
    std::vector<std::string> log;
    bool open = false;
    int endResult = 0;   // what onEnd returns
    int stopDataAt = -1; // the data call (counted from 0) that asks to end the piece
    int dataCalls = 0;
    bool keepData = true; // false: data is only counted
    ZR_parser* parser = nullptr;

    Harness() {
        parser = ZR_new(&allocator);
        if (parser)
            ZR_register_callbacks(parser, &Harness::onHeader, &Harness::onData, &Harness::onEnd);
    }
    ~Harness() {
        if (parser) {
            EXPECT_EQ(ZR_destroy(parser), 0);
        }
        EXPECT_TRUE(Heap::live().empty()) << Heap::live().size() << " blocks not released";
    }
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    static Harness& of(ZR_parser* p) {
        return *reinterpret_cast<Harness*>(const_cast<ZR_allocator*>(p->allocator));
    }

    static int onHeader(ZR_parser* p, ZR_entry* e) {
        Harness& h = of(p);
        EXPECT_EQ(e->parser, p);
        EXPECT_EQ(e->user_pointer, nullptr);
        EXPECT_FALSE(h.open) << "header inside an entry";
        Entry entry;
        entry.name = e->header.name ? e->header.name : "";
        EXPECT_EQ(entry.name.size(), e->header.name_length);
        entry.method = e->header.method;
        entry.flags = e->header.flags;
        entry.headerUncompressed = e->header.uncompressed_size;
        entry.headerUncompressed64 = e->header.uncompressed_size64;
        h.log.push_back("header " + entry.name);
        if (h.skip.count(entry.name))
            return 1;
        h.entries.push_back(entry);
        h.open = true;
        return 0;
    }
    static int onData(ZR_entry* e, const unsigned char* bytes, size_t count) {
        Harness& h = of(e->parser);
        EXPECT_TRUE(h.open) << "data outside an entry";
        EXPECT_GT(count, 0u);
        h.entries.back().delivered += count;
        if (h.keepData)
            h.entries.back().data.append(reinterpret_cast<const char*>(bytes), count);
        return h.dataCalls++ == h.stopDataAt ? 1 : 0;
    }
    static int onEnd(ZR_entry* e) {
        Harness& h = of(e->parser);
        EXPECT_TRUE(h.open);
        Entry& entry = h.entries.back();
        entry.crc = e->header.crc32;
        entry.compressed = e->header.compressed_size;
        entry.uncompressed = e->header.uncompressed_size;
        entry.width = e->header.high_word;
        entry.compressed64 = e->header.compressed_size64;
        entry.uncompressed64 = e->header.uncompressed_size64;
        EXPECT_EQ(e->counters[1], entry.compressed);
        EXPECT_EQ(entry.compressed64, entry.delivered);
        char line[200];
        std::snprintf(line, sizeof line, "end %s crc=%08x c=%u u=%u bytes=%zu data=%08x", entry.name.c_str(),
                      entry.crc, entry.compressed, entry.uncompressed, entry.data.size(),
                      crc32Of(entry.data));
        h.log.push_back(line);
        h.open = false;
        return h.endResult;
    }

    void feed(const std::string& bytes) {
        ZR_process_data(parser, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    }
    // Feeds `stream` in pieces of the given sizes, repeated; 0 means the rest at once.
    void feed(const std::string& stream, const std::vector<size_t>& pieces) {
        size_t at = 0, i = 0;
        while (at < stream.size()) {
            size_t n = pieces[i++ % pieces.size()];
            n = n == 0 ? stream.size() - at : std::min(n, stream.size() - at);
            feed(stream.substr(at, n));
            at += n;
        }
    }
    std::string joined() const {
        std::string all;
        for (const auto& line : log)
            all += line + "\n";
        return all;
    }
};

std::string parseLog(const std::string& stream, const std::vector<size_t>& pieces,
                     const std::set<std::string>& skip = {}) {
    Harness h;
    h.skip = skip;
    h.feed(stream, pieces);
    return h.joined();
}

// The piece patterns every well-formed stream must give the same log for.
const std::vector<std::vector<size_t>> kPieceSizes = {
    {0}, {1}, {2}, {3}, {7}, {29, 31}, {1071}, {1072}, {1073}, {4096}, {1, 1500, 3, 64}};

std::string fromFile(const std::string& path) {
    return readFile(path);
}

// A folder of files zipped by the zip tool: text, incompressible bytes, an empty file, a folder,
// and a file whose content holds record signatures.
std::string makeTree() {
    namespace fs = std::filesystem;
    std::string dir = currentRoot() + "/tree";
    fs::create_directories(dir + "/sub");
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += "line " + std::to_string(i) + " of some text\n";
    writeFile(dir + "/a.txt", text);
    std::mt19937 rng(7);
    std::string noise;
    for (int i = 0; i < 5000; ++i)
        noise.push_back(static_cast<char>(rng()));
    writeFile(dir + "/b.bin", noise);
    writeFile(dir + "/empty.txt", "");
    writeFile(dir + "/sub/c.txt", "c\n");
    std::string tricky = "PK\x03\x04PK\x01\x02PK\x07\x08";
    tricky = tricky + std::string(40, 'x') + tricky;
    writeFile(dir + "/sub/sig.bin", tricky);
    return dir;
}

std::string fileOf(const std::string& dir, const std::string& name) {
    return readFile(dir + "/" + name);
}

void expectContentMatches(const std::string& dir, const std::vector<Entry>& entries) {
    for (const Entry& e : entries) {
        if (!e.name.empty() && e.name.back() == '/') {
            EXPECT_TRUE(e.data.empty()) << e.name;
            continue;
        }
        std::string want = fileOf(dir, e.name);
        std::string got = e.method == 8 ? rawInflate(e.data, want.size()) : e.data;
        EXPECT_EQ(got, want) << e.name;
        EXPECT_EQ(e.crc, crc32Of(want)) << e.name;
        EXPECT_EQ(e.uncompressed, want.size()) << e.name;
        EXPECT_EQ(e.compressed, e.data.size()) << e.name;
    }
}

} // namespace

TEST(ZipRecordParser, ArchiveOfTheZipToolGivesEveryEntryWhole) {
    std::string dir = makeTree();
    ASSERT_EQ(runIn(dir, "zip -q -r ../t.zip ."), 0);
    std::string stream = fromFile(currentRoot() + "/t.zip");
    Harness h;
    h.feed(stream);
    std::set<std::string> names;
    for (const auto& e : h.entries)
        names.insert(e.name);
    EXPECT_EQ(names,
              (std::set<std::string>{"a.txt", "b.bin", "empty.txt", "sub/", "sub/c.txt", "sub/sig.bin"}));
    expectContentMatches(dir, h.entries);
}

TEST(ZipRecordParser, PieceSizesDoNotChangeTheLog) {
    std::string dir = makeTree();
    ASSERT_EQ(runIn(dir, "zip -q -r ../t.zip . && zip -q -r - . | cat > ../p.zip"), 0);
    for (const char* file : {"/t.zip", "/p.zip"}) {
        std::string stream = fromFile(currentRoot() + file);
        std::string whole = parseLog(stream, {0});
        ASSERT_NE(whole.find("end sub/sig.bin"), std::string::npos) << whole;
        for (const auto& pieces : kPieceSizes)
            EXPECT_EQ(parseLog(stream, pieces), whole) << file << " in pieces of " << pieces[0];
    }
}

TEST(ZipRecordParser, DescriptorsOfAZipWrittenToAPipeGiveCrcAndSizes) {
    std::string dir = makeTree();
    ASSERT_EQ(runIn(dir, "zip -q -r - . | cat > ../p.zip"), 0);
    std::string stream = fromFile(currentRoot() + "/p.zip");
    for (const auto& pieces : kPieceSizes) {
        Harness h;
        h.feed(stream, pieces);
        ASSERT_EQ(h.entries.size(), 6u);
        for (const auto& e : h.entries) {
            if (e.name.back() != '/') {
                EXPECT_TRUE(e.flags & 0x0008) << e.name;
            }
            EXPECT_EQ(e.width, 0u);
        }
        expectContentMatches(dir, h.entries);
    }
}

TEST(ZipRecordParser, StreamedInputWithZip64DescriptorGivesItsCrcAndSizes) {
    std::string dir = makeTree();
    ASSERT_EQ(runIn(dir, "zip -q - - < b.bin | cat > ../s.zip"), 0);
    std::string stream = fromFile(currentRoot() + "/s.zip");
    std::string want = fileOf(dir, "b.bin");
    for (const auto& pieces : kPieceSizes) {
        Harness h;
        h.feed(stream, pieces);
        ASSERT_EQ(h.entries.size(), 1u);
        const Entry& e = h.entries[0];
        EXPECT_EQ(e.name, "-");
        EXPECT_EQ(e.width, 8u);
        EXPECT_EQ(e.crc, crc32Of(want));
        EXPECT_EQ(e.uncompressed, want.size());
        EXPECT_EQ(e.uncompressed64, want.size());
        EXPECT_EQ(e.compressed, e.data.size());
        std::string got = e.method == 8 ? rawInflate(e.data, want.size()) : e.data;
        EXPECT_EQ(got, want);
    }
}

TEST(ZipRecordParser, DescriptorsWithAndWithoutSignature) {
    for (bool signedDescriptor : {true, false}) {
        ZipBuilder zip;
        for (const char* name : {"one", "two"}) {
            ZipItem item;
            item.name = name;
            item.data = std::string("content of ") + name + std::string(300, '.');
            item.method = 8;
            item.descriptor = true;
            item.descriptorSigned = signedDescriptor;
            zip.add(item);
        }
        std::string stream = zip.build();
        for (const auto& pieces : kPieceSizes) {
            Harness h;
            h.feed(stream, pieces);
            ASSERT_EQ(h.entries.size(), 2u) << signedDescriptor;
            for (const auto& e : h.entries) {
                std::string want = std::string("content of ") + e.name + std::string(300, '.');
                EXPECT_EQ(rawInflate(e.data, want.size()), want);
                EXPECT_EQ(e.crc, crc32Of(want));
                EXPECT_EQ(e.uncompressed, want.size());
            }
        }
    }
}

TEST(ZipRecordParser, LongNameIsReportedWhole) {
    std::string name(1500, 'n');
    name[0] = 'L';
    std::string stream = ZipBuilder().add(name, "data").add("short", "x").build();
    for (const auto& pieces : kPieceSizes) {
        Harness h;
        h.feed(stream, pieces);
        ASSERT_EQ(h.entries.size(), 2u);
        EXPECT_EQ(h.entries[0].name, name);
        EXPECT_EQ(h.entries[0].data, "data");
        EXPECT_EQ(h.entries[1].name, "short");
    }
}

TEST(ZipRecordParser, GarbageAroundEntriesIsSkipped) {
    std::string garbage = "garbage P PK PK\x03 \x50\x4b\x09\x09 more";
    std::string clean = ZipBuilder().add("a", "alpha").add("b", "beta").build();
    std::string dirty = ZipBuilder().raw(garbage).add("a", "alpha").raw(garbage).add("b", "beta").build();
    std::string want = parseLog(clean, {0});
    for (const auto& pieces : kPieceSizes)
        EXPECT_EQ(parseLog(dirty, pieces), want);
}

TEST(ZipRecordParser, DeclaredSizeRunningPastTheNextHeaderIsCutThere) {
    std::string stream = ZipBuilder().add("a", "alpha").add("b", "beta").build();
    // Declare 20 bytes for "alpha": they run into the next local header.
    stream[18] = 20;
    Harness h;
    h.feed(stream);
    ASSERT_EQ(h.entries.size(), 2u);
    EXPECT_EQ(h.entries[0].data, "alpha");
    EXPECT_EQ(h.entries[0].compressed, 5u);
    EXPECT_EQ(h.entries[1].data, "beta");
}

TEST(ZipRecordParser, DeclaredSizeIsTrustedWhenARecordFollowsIt) {
    // Stored data that holds a whole local header near its end is not cut.
    std::string inner = ZipBuilder().add("x", "y").build();
    std::string stream = ZipBuilder().add("nested.zip", inner).add("next", "z").build();
    Harness h;
    h.feed(stream);
    ASSERT_EQ(h.entries.size(), 2u);
    EXPECT_EQ(h.entries[0].data, inner);
    EXPECT_EQ(h.entries[1].name, "next");
}

TEST(ZipRecordParser, SkippedEntryHasNoDataAndTheNextIsReported) {
    std::string stream =
        ZipBuilder().add("a", "alpha").add("skip", "PK\x03\x04 inside").add("c", "gamma").build();
    for (const auto& pieces : kPieceSizes) {
        Harness h;
        h.skip = {"skip"};
        h.feed(stream, pieces);
        ASSERT_EQ(h.entries.size(), 2u);
        EXPECT_EQ(h.entries[0].name, "a");
        EXPECT_EQ(h.entries[1].name, "c");
        EXPECT_EQ(h.entries[1].data, "gamma");
        EXPECT_EQ(h.log[2], "header skip");
        EXPECT_EQ(h.log[3], "header c");
    }
}

TEST(ZipRecordParser, BytesAfterTheEndOfTheArchiveAreNotReported) {
    std::string first = ZipBuilder().add("a", "alpha").build();
    std::string second = ZipBuilder().add("b", "beta").build();
    for (const auto& pieces : kPieceSizes) {
        Harness h;
        h.feed(first + second, pieces);
        h.feed(second);
        ASSERT_EQ(h.entries.size(), 1u);
        EXPECT_EQ(h.entries[0].name, "a");
    }
}

TEST(ZipRecordParser, RecordsLargerThanTheCarryOverBufferDoNotStopTheParser) {
    // An extra field and a comment far larger than the carry-over buffer.
    ZipItem big;
    big.name = "big";
    big.data = "payload";
    big.extra = std::string("\x99\x99", 2);
    put16(big.extra, 3000);
    big.extra += std::string(3000, 'e');
    std::string stream = ZipBuilder().add(big).add("after", "tail").build(std::string(5000, 'c'));
    std::string want = parseLog(stream, {0});
    EXPECT_NE(want.find("end after"), std::string::npos) << want;
    for (const auto& pieces : kPieceSizes)
        EXPECT_EQ(parseLog(stream, pieces), want);
}

TEST(ZipRecordParser, AllocationFailures) {
    std::string name(1500, 'n');
    ZipItem item;
    item.name = name;
    item.data = "long";
    item.extra = std::string("\x99\x99\x02\x00zz", 6);
    std::string stream = ZipBuilder().add(item).add("ok", "fine").build();
    // The parser itself, then the long name, then the extra field.
    Heap::failFrom() = 0;
    Heap::count() = 0;
    {
        ZR_allocator allocator{&Heap::allocate, nullptr, &Heap::release};
        EXPECT_EQ(ZR_new(&allocator), nullptr);
        EXPECT_EQ(ZR_new(nullptr), nullptr);
    }
    for (int failFrom : {1, 2}) {
        Heap::count() = 0;
        Heap::failFrom() = failFrom;
        Harness h;
        ASSERT_NE(h.parser, nullptr);
        h.feed(stream);
        ASSERT_EQ(h.entries.size(), 1u) << failFrom;
        EXPECT_EQ(h.entries[0].name, "ok");
    }
    Heap::failFrom() = -1;
}

// A stored entry whose local header defers both sizes to a zip64 block, as some packaging
// tools write it, with the block's sizes.
std::string zip64Entry(const std::string& name, const std::string& data, uint64_t inflated, uint64_t stored) {
    std::string block;
    put16(block, 1);
    put16(block, 16);
    put32(block, static_cast<uint32_t>(inflated));
    put32(block, static_cast<uint32_t>(inflated >> 32));
    put32(block, static_cast<uint32_t>(stored));
    put32(block, static_cast<uint32_t>(stored >> 32));
    std::string zip = ZipBuilder().add(ZipItem{name, data, 0, false, true, block}).build();
    zip.replace(18, 8, std::string(8, '\xFF'));
    return zip;
}

TEST(ZipRecordParser, Zip64SizesAreTakenFromTheExtraFieldInTheirFullWidth) {
    const std::string data(69, 'z');
    for (const auto& pieces : kPieceSizes) {
        Harness h;
        h.feed(zip64Entry("small", data, 69, 69), pieces);
        ASSERT_EQ(h.entries.size(), 1u);
        const Entry& e = h.entries[0];
        EXPECT_EQ(e.headerUncompressed, 69u);
        EXPECT_EQ(e.headerUncompressed64, 69u);
        EXPECT_EQ(e.data, data);
        EXPECT_EQ(e.compressed, 69u);
        EXPECT_EQ(e.uncompressed, 69u);
        EXPECT_EQ(e.compressed64, 69u);
        EXPECT_EQ(e.uncompressed64, 69u);
    }
}

TEST(ZipRecordParser, AnEntryAbove4GiBEndsWithItsFullCompressedSize) {
    const uint64_t stored = (4ull << 30) + 100, inflated = 5ull << 30;
    // The header with no data behind it, then the data in pieces of 1 MiB, then the central
    // directory's first signature.
    std::string zip = zip64Entry("big", "", inflated, stored);
    std::string header = zip.substr(0, zip.find("PK\x01\x02"));
    Harness h;
    h.keepData = false;
    h.feed(header);
    const std::string piece(1u << 20, '\0');
    for (uint64_t left = stored; left > 0;) {
        size_t n = static_cast<size_t>(std::min<uint64_t>(left, piece.size()));
        ZR_process_data(h.parser, reinterpret_cast<const unsigned char*>(piece.data()), n);
        left -= n;
    }
    h.feed(zip.substr(header.size()));
    ASSERT_EQ(h.entries.size(), 1u);
    const Entry& e = h.entries[0];
    EXPECT_EQ(e.headerUncompressed, 0xFFFFFFFFu) << "too large for the 32-bit field";
    EXPECT_EQ(e.headerUncompressed64, inflated);
    EXPECT_EQ(e.delivered, stored);
    EXPECT_EQ(e.compressed64, stored);
    EXPECT_EQ(e.uncompressed64, inflated);
}

TEST(ZipRecordParser, HeaderFieldsAreThoseOfTheLocalHeader) {
    std::string stream = ZipBuilder().add("a", "alpha").build();
    static int ends = 0;
    struct Seen {
        static int onHeader(ZR_parser*, ZR_entry* e) {
            const ZR_entry_header& h = e->header;
            EXPECT_EQ(h.signature, uint32_t(ZR_SIG_LOCAL));
            EXPECT_EQ(h.version_needed, 20);
            EXPECT_EQ(h.mod_time, 0x6000);
            EXPECT_EQ(h.mod_date, 0x5A21);
            EXPECT_EQ(h.crc32, crc32Of("alpha"));
            EXPECT_EQ(h.compressed_size, 5u);
            EXPECT_EQ(h.name_length, 1);
            EXPECT_EQ(h.extra, nullptr);
            e->user_word = 77;
            return 0;
        }
        static int onEnd(ZR_entry* e) {
            EXPECT_EQ(e->user_word, 77u);
            ++ends;
            return 0;
        }
    };
    ZR_allocator allocator{&Heap::allocate, nullptr, &Heap::release};
    ZR_parser* p = ZR_new(&allocator);
    ASSERT_EQ(ZR_register_callbacks(p, &Seen::onHeader, nullptr, &Seen::onEnd), 0);
    ZR_process_data(p, reinterpret_cast<const unsigned char*>(stream.data()), stream.size());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(ZR_destroy(p), 0);
    EXPECT_TRUE(Heap::live().empty());
}

TEST(ZipRecordParser, CopiesKeptByTheEndCallbackAreReleasedLater) {
    // onEnd asks to keep the entry: its allocated name and extra field stay until the next
    // header replaces them, or the parser is destroyed.
    ZipItem item;
    item.name = std::string(1200, 'k');
    item.data = "kept";
    item.extra = std::string("\x99\x99\x01\x00z", 5);
    std::string stream = ZipBuilder().add(item).add(item).build();
    Harness h;
    h.endResult = 1;
    h.feed(stream);
    ASSERT_EQ(h.entries.size(), 2u);
    EXPECT_EQ(h.parser->entry.header.name_length, 1200);
    ASSERT_NE(h.parser->entry.header.name, nullptr);
    EXPECT_EQ(std::string(h.parser->entry.header.name), item.name);
}

TEST(ZipRecordParser, DataCallbackCanEndThePiece) {
    // The bytes passed are counted as delivered and the rest of the piece is dropped; the
    // parser goes on with the next piece.
    std::string stream = ZipBuilder().add("a", "0123456789").add("b", "beta").build();
    size_t cut = stream.find("0123456789") + 4;
    Harness h;
    h.stopDataAt = 1;
    h.feed(stream.substr(0, cut));
    h.feed(stream.substr(cut)); // "456789" asks to stop: entry b is not looked at
    ASSERT_EQ(h.entries.size(), 1u);
    EXPECT_EQ(h.entries[0].data, "0123456789");
    EXPECT_EQ(h.log, std::vector<std::string>{"header a"});
    h.feed(ZipBuilder().add("c", "gamma").build());
    ASSERT_EQ(h.entries.size(), 2u);
    EXPECT_EQ(h.log[1].rfind("end a ", 0), 0u) << h.log[1];
    EXPECT_EQ(h.entries[1].data, "gamma");
}
