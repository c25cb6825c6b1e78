/*
 * Runs Archive against real zip files, made by the zip tool or by ZipBuilder and sometimes patched
 * by hand, and checks the bytes, error messages and files that result. One folder has two names:
 * hostWork() for the test's own file access and winWork() for the paths given to Archive. An
 * archive must be loaded before it is read or extracted, and save() ends reading until reload().
 * The cache tests at the end share static state in Archive and remove their own paths again.
 */
#include "services/Archive.h"

#include "core/TextConv.h"
#include "sdk/tests/support/StoreText.h"
#include "testing/ZipBuilder.h"
#include "testing/Command.h"
#include "testing/Golden.h"
#include "testing/PlatformRoot.h"

#include <qvplatform.h>
#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <thread>

using namespace Qvist;
using namespace Qvist::Services;
using namespace QvTesting;
namespace fs = std::filesystem;

namespace {

// Test files live in C:\work, which is <root>/drive_c/work on the host.
std::string hostWork() {
    std::string dir = currentRoot() + "/drive_c/work";
    // The folder is made again on each call, so a test can write into it straight after
    // removeTree().
    fs::create_directories(dir);
    return dir;
}
// Gives the Windows name of the folder hostWork() returns, or of something below it: "t.zip"
// becomes C:\work\t.zip, and an empty rest gives the folder itself.
File winWork(const std::string& rest = "") {
    return File(std::wstring(L"C:\\work") + (rest.empty() ? L"" : L"\\" + widen(rest)));
}

// Archive hands out one shared store per name, so the position is rewound before reading, in case
// an earlier reader moved it, and again afterwards for the next one. Cutting the string to the
// count really read makes a short read show up as a shorter string instead of trailing zero bytes.
std::string bytesOf(SmartPtr<BackingStore> s) {
    std::string out(s->size(), '\0');
    s->seekStart(0);
    size_t n = s->read(out.data(), out.size());
    out.resize(n);
    s->seekStart(0);
    return out;
}

// Returns the message so that the caller can compare it. If nothing is thrown, a failure is
// recorded here, so callers that ignore the result still fail. An exception of another type is not
// caught and passes on to the test.
std::string expectArchiveError(const std::function<void()>& f) {
    try {
        f();
    } catch (const ArchiveError& e) {
        EXPECT_EQ(e.name(), "ArchiveError");
        return e.msg();
    }
    ADD_FAILURE() << "no ArchiveError";
    return "";
}

// A folder zipped by the zip tool: text, random bytes, an empty file and a folder.
struct ToolZip {
    std::string tree;
    std::string zip;
    // Maps entry names, as they appear in the zip, to their content. The folder entry "sub/" is
    // not in the map, so tests that expect it name it themselves.
    std::map<std::string, std::string> files;

    // The options go onto the zip command line; "-0", for example, stores the data without
    // compressing it.
    explicit ToolZip(const std::string& options = "") {
        tree = hostWork() + "/tree";
        fs::create_directories(tree + "/sub");
        std::string text;
        for (int i = 0; i < 300; ++i)
            text += "text line " + std::to_string(i) + "\n";
        std::string noise;
        // A fixed seed gives the same noise on each run. The top byte of x is taken because the
        // low bits of such a generator repeat after short periods, which would let the data
        // compress.
        uint32_t x = 12345;
        for (int i = 0; i < 4000; ++i) {
            x = x * 1103515245u + 12345u;
            noise.push_back(static_cast<char>(x >> 24));
        }
        files = {{"a.txt", text}, {"b.bin", noise}, {"empty.txt", ""}, {"sub/c.txt", "see\n"}};
        for (const auto& [name, data] : files)
            writeFile(tree + "/" + name, data);
        // zip runs inside the tree, so names are relative to it, such as "sub/c.txt", and the
        // archive lands beside the tree rather than in it.
        EXPECT_EQ(runIn(tree, "zip -q -r " + options + " ../t.zip ."), 0);
        zip = hostWork() + "/t.zip";
    }
};

// Lists regular files only, by path relative to dir, so folders that were created but left empty
// do not count.
std::set<std::string> filesUnder(const std::string& dir) {
    std::set<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file())
            found.insert(fs::relative(e.path(), dir).string());
    return found;
}

} // namespace

TEST(Archive, ZipToolArchiveIsListedAndRead) {
    ToolZip tool;
    SmartPtr<Archive> archive(new Archive(winWork("t.zip")));
    archive->load();
    // The comparison includes the order: entries are expected sorted by name, whatever order the
    // zip tool stored them in.
    std::list<std::string> want = {"a.txt", "b.bin", "empty.txt", "sub/", "sub/c.txt"};
    EXPECT_EQ(archive->getEntries(), want);
    for (const auto& [name, data] : tool.files)
        EXPECT_EQ(bytesOf(archive->read(name)), data) << name;
    // Every read of a name gives the one shared store, at its start.
    SmartPtr<BackingStore> first = archive->read("a.txt");
    char c;
    // Moving the shared store one byte on gives the tell() check below its meaning: the second
    // read has to rewind the store.
    first->read(&c, 1);
    SmartPtr<BackingStore> second = archive->read(std::wstring(L"a.txt"));
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(second->tell(), 0u);
    EXPECT_TRUE(archive->exists(std::wstring(L"sub/c.txt")));
    EXPECT_EQ(expectArchiveError([&] { archive->read("missing"); }), "File does not exist");
}

TEST(Archive, DamagedEntryIsReportedByItsCrc) {
    // Without compression the bytes of b.bin lie unchanged in the zip, so they can be searched
    // for. Changing one of them leaves the structure valid, and only the CRC can tell.
    ToolZip tool("-0");
    std::string bytes = readFile(tool.zip);
    size_t at = bytes.find(tool.files["b.bin"].substr(100, 64));
    ASSERT_NE(at, std::string::npos);
    bytes[at + 10] ^= 0x5A;
    writeFile(hostWork() + "/bad.zip", bytes);
    SmartPtr<Archive> archive(new Archive(winWork("bad.zip")));
    archive->load();
    // Damage to b.bin must not stop its neighbour from being read.
    EXPECT_EQ(bytesOf(archive->read("a.txt")), tool.files["a.txt"]);
    EXPECT_EQ(expectArchiveError([&] { archive->read("b.bin"); }), "CRC error reading archive");
    fs::create_directories(hostWork() + "/out");
    EXPECT_EQ(expectArchiveError([&] { archive->extract(winWork("out"), "b.bin"); }),
              "CRC error reading archive");
    EXPECT_FALSE(fs::exists(hostWork() + "/out/b.bin")) << "a failed extract leaves no partial file";
}

// A zip whose one entry "big" declares `stored` and `inflated` sizes in both headers, whatever
// bytes it really holds.
std::string withDeclaredSizes(std::string zip, uint32_t stored, uint32_t inflated) {
    // The first match is taken as the central header, which holds as long as the entry's own data
    // does not contain these four bytes.
    size_t central = zip.find("PK\x01\x02");
    EXPECT_NE(central, std::string::npos);
    // The local header starts at byte 0 and holds the stored size at 18 and the inflated size
    // right after it at 22. In the central header the same pair is at 20 and 24. One replacement
    // of eight bytes therefore sets both, and the two headers stay in agreement.
    for (size_t at : {size_t(18), central + 20}) {
        std::string sizes;
        put32(sizes, stored);
        put32(sizes, inflated);
        zip.replace(at, 8, sizes);
    }
    return zip;
}

TEST(Archive, DeclaredSizesDoNotDriveAllocations) {
    // Both headers claim nearly 4 GiB for a five-byte entry; no limit stops it first.
    writeFile(hostWork() + "/big.zip",
              withDeclaredSizes(ZipBuilder().add("big", "small").build(), 5, 0xFFFFFFF0u));
    SmartPtr<Archive> archive(new Archive(winWork("big.zip")));
    // A ratio of 0 switches the ratio check off. 0xFFFFFFF0 bytes from 5 is about 859 million to
    // one, so with a limit in force the entry would be refused before its data was looked at.
    archive->setEntryLimits(UINT64_MAX, 0);
    archive->load();
    EXPECT_EQ(expectArchiveError([&] { archive->read("big"); }), "CRC error reading archive");
}

TEST(Archive, AnEntryWhoseSizesLieIsReportedByItsCrcStoredOrDeflated) {
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "line " + std::to_string(i) + "\n";
    // This has to equal the length ZipBuilder produces for method 8, or the deflated rows marked
    // as whole would themselves declare a wrong size.
    const uint32_t packed = static_cast<uint32_t>(rawDeflate(text).size());
    const uint32_t length = static_cast<uint32_t>(text.size());
    // Even empty data deflates to a few bytes, so an honest empty entry has a stored size above
    // zero and an inflated size of 0.
    const uint32_t packedEmpty = static_cast<uint32_t>(rawDeflate("").size());
    // An entry stored or deflated, and the sizes both its headers declare.
    const struct {
        uint16_t method;
        std::string data;
        uint32_t stored, inflated;
        // True where the declared sizes match the data, so the entry must read back. The other
        // rows must fail with the CRC message, however their sizes are wrong.
        bool whole;
    } cases[] = {
        {0, "small", 5, 5, true},
        {0, "small", 20, 20, false},         // its bytes run on into the central directory
        {0, "small", 100000, 100000, false}, // past the file's end
        {0, "small", 5, 4, false},
        {8, text, packed, length, true},
        {8, "", packedEmpty, 0, true},
        {8, text, packed, length - 1, false}, // inflates past what it declares
        {8, text, packed, length + 1, false}, // ends early
        {8, text, packed - 4, length, false}, // the stream is cut short
    };
    for (const auto& c : cases) {
        const std::string& data = c.data;
        writeFile(hostWork() + "/lies.zip",
                  withDeclaredSizes(ZipBuilder().add(ZipItem{"big", data, c.method}).build(), c.stored,
                                    c.inflated));
        SmartPtr<Archive> archive(new Archive(winWork("lies.zip")));
        archive->load();
        if (c.whole) {
            EXPECT_EQ(bytesOf(archive->read("big")), data) << c.method << " " << c.inflated;
            continue;
        }
        // A failed read keeps nothing: the next read fails the same way.
        for (int attempt = 0; attempt < 2; ++attempt)
            EXPECT_EQ(expectArchiveError([&] { archive->read("big"); }), "CRC error reading archive")
                << c.method << " " << c.stored << " " << c.inflated;
    }
}

TEST(Archive, EntriesBeyondTheSizeOrRatioLimitAreRefusedBeforeAnyByteIsWritten) {
    const std::string data(4096, 'd');
    const std::string zip = ZipBuilder().add("big", data).build();
    // Declared sizes of the one entry against the limits in force.
    struct Case {
        const char* what;
        uint32_t stored, inflated;
        uint64_t maxSize;
        uint32_t maxRatio;
        bool refused;
    } cases[] = {
        {"1 GiB from 1 MB", 1u << 20, 1u << 30, Archive::kDefaultMaxEntrySize, Archive::kDefaultMaxRatio,
         true},
        {"2.5 GB from 3 MB", 3u << 20, 2500000000u, Archive::kDefaultMaxEntrySize, Archive::kDefaultMaxRatio,
         true},
        {"200 MB at 2000:1", 100000, 200000000, Archive::kDefaultMaxEntrySize, Archive::kDefaultMaxRatio,
         true},
        {"nothing stored for 2 MB", 0, 2u << 20, Archive::kDefaultMaxEntrySize, Archive::kDefaultMaxRatio,
         true},
        {"a caller's lower size limit", 4096, 4096, 4000, Archive::kDefaultMaxRatio, true},
        {"1 MB at any ratio", 1, 1u << 20, Archive::kDefaultMaxEntrySize, Archive::kDefaultMaxRatio, false},
        {"2.5 GB with the limits raised", 3u << 20, 2500000000u, 3ull << 30, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the zip and any output of the previous row, so the check for an empty folder
        // below speaks for this row alone.
        QvTesting::removeTree(hostWork());
        writeFile(hostWork() + "/big.zip", withDeclaredSizes(zip, c.stored, c.inflated));
        fs::create_directories(hostWork() + "/out");
        SmartPtr<Archive> archive(new Archive(winWork("big.zip")));
        archive->setEntryLimits(c.maxSize, c.maxRatio);
        archive->load();
        // Past the limits the entry is refused as too large; within them its real bytes do not
        // match what it declares.
        const std::string error = c.refused ? "Entry too large to read big" : "CRC error reading archive";
        EXPECT_EQ(expectArchiveError([&] { archive->read("big"); }), error);
        EXPECT_EQ(expectArchiveError([&] { archive->extract(winWork("out"), "big"); }), error);
        // Holds for both outcomes: a refused entry creates no file, and one that fails on its data
        // leaves none behind.
        EXPECT_TRUE(fs::is_empty(hostWork() + "/out"));
    }
}

TEST(Archive, AnEntryInflatingPastItsDeclaredSizeStopsThere) {
    // Ten megabytes of zeros behind headers that declare five bytes.
    ZipItem item{"big", std::string(10u << 20, '\0'), 8};
    std::string zip = ZipBuilder().add(item).build();
    size_t central = zip.find("PK\x01\x02");
    std::string five;
    put32(five, 5);
    // Only the inflated size is replaced, four bytes at 22 and at 24 past the central header. The
    // stored size stays true, so the whole stream is there and would go on far beyond the five
    // declared bytes if inflating did not stop.
    for (size_t at : {size_t(22), central + 24})
        zip.replace(at, 4, five);
    writeFile(hostWork() + "/big.zip", zip);
    fs::create_directories(hostWork() + "/out");
    SmartPtr<Archive> archive(new Archive(winWork("big.zip")));
    archive->load();
    EXPECT_EQ(expectArchiveError([&] { archive->read("big"); }), "CRC error reading archive");
    EXPECT_EQ(expectArchiveError([&] { archive->extract(winWork("out"), "big"); }),
              "CRC error reading archive");
    EXPECT_TRUE(fs::is_empty(hostWork() + "/out"));
}

TEST(Archive, OpenErrors) {
    writeFile(hostWork() + "/empty.zip", "");
    writeFile(hostWork() + "/junk.zip", "this is no zip file at all");
    // An empty file, a file without zip structure and a missing file all give the same message,
    // which holds the Windows path and not the host one.
    for (const char* name : {"empty.zip", "junk.zip", "missing.zip"}) {
        SmartPtr<Archive> archive(new Archive(winWork(name)));
        EXPECT_EQ(expectArchiveError([&] { archive->load(); }),
                  std::string("Invalid input file C:\\work\\") + name);
    }
}

TEST(Archive, LoadReadsTheFileOnceAndReloadKeepsRecords) {
    ToolZip tool;
    SmartPtr<Archive> archive(new Archive(winWork("t.zip")));
    archive->load();
    archive->write("a.txt", storeWithText("changed"));
    writeFile(tool.tree + "/new.txt", "new");
    ASSERT_EQ(runIn(tool.tree, "zip -q ../t.zip new.txt"), 0);
    // The archive is already loaded, so this call does not read the file again, and new.txt, just
    // added by the zip tool, stays unknown. reload() does read it and merges: new.txt appears,
    // while the content written to a.txt wins over the bytes in the file.
    archive->load();
    EXPECT_FALSE(archive->exists("new.txt"));
    archive->reload();
    EXPECT_TRUE(archive->exists("new.txt"));
    EXPECT_EQ(bytesOf(archive->read("a.txt")), "changed");
}

TEST(Archive, ReadNeedsAnArchiveOpenForReading) {
    ToolZip tool;
    SmartPtr<Archive> archive(new Archive(winWork("t.zip")));
    // Writing is allowed before load() and fills the table at once, so exists() is true. read()
    // still refuses, although the content is in memory, and load() then adds the file's entries
    // without dropping this one.
    archive->write("x", storeWithText("in memory"));
    EXPECT_TRUE(archive->exists("x"));
    EXPECT_EQ(expectArchiveError([&] { archive->read("x"); }), "Archive not opened for reading");
    archive->load();
    EXPECT_EQ(bytesOf(archive->read("x")), "in memory");
    archive->save();
    EXPECT_EQ(expectArchiveError([&] { archive->read("x"); }), "Archive not opened for reading");
    archive->load(); // still loaded: does not reopen
    EXPECT_EQ(expectArchiveError([&] { archive->read("a.txt"); }), "Archive not opened for reading");
    archive->reload();
    EXPECT_EQ(bytesOf(archive->read("x")), "in memory");
    EXPECT_EQ(bytesOf(archive->read("b.bin")), tool.files["b.bin"]);
}

TEST(Archive, SavedArchivePassesUnzipAndKeepsEmptyEntries) {
    std::string dir = hostWork() + "/src/deep";
    fs::create_directories(dir);
    writeFile(dir + "/f.txt", "file in a folder");
    SmartPtr<Archive> archive(new Archive(winWork("new.zip")));
    // A new Archive whose file does not exist can be used without load(): it starts empty and
    // save() creates the file.
    EXPECT_TRUE(archive->getEntries().empty());
    archive->write("x", storeWithText(std::string(5000, 'x')));
    archive->write(std::wstring(L"empty"), storeWithText(""));
    archive->write("folder/", storeWithText(""));
    archive->add(winWork("src"), File());
    // Taken before the save, so the date of the extracted file can be compared with it. The 4
    // seconds allowed below cover the 2-second steps of DOS dates and the time the steps take.
    std::time_t before = std::time(nullptr);
    archive->save();
    std::string zip = hostWork() + "/new.zip";
    // unzip checks the structure and CRCs independently of Archive, so an error made alike in its
    // writing and reading would still show.
    EXPECT_EQ(runIn(hostWork(), "unzip -tq new.zip > /dev/null"), 0);
    std::string names = capture("unzip -Z1 '" + zip + "'");
    // The names come out sorted, although "x" was written first.
    EXPECT_EQ(names, "deep/f.txt\nempty\nfolder/\nx\n");
    // Every entry is deflated at the highest level and dated with the time of the save.
    std::string verbose = capture("zipinfo -l '" + zip + "' x deep/f.txt");
    EXPECT_NE(verbose.find("defX"), std::string::npos) << verbose;
    SmartPtr<Archive> back(new Archive(winWork("new.zip")));
    back->load();
    EXPECT_EQ(bytesOf(back->read("deep/f.txt")), "file in a folder");
    EXPECT_EQ(bytesOf(back->read("empty")), "");
    fs::create_directories(hostWork() + "/out");
    back->extract(winWork("out"), "x");
    struct stat st {};
    ASSERT_EQ(stat((hostWork() + "/out/x").c_str(), &st), 0);
    EXPECT_LE(std::abs(static_cast<double>(st.st_mtime - before)), 4.0);
}

TEST(Archive, SaveOfALoadedArchiveKeepsNewContentAndRemovals) {
    ToolZip tool;
    SmartPtr<Archive> archive(new Archive(winWork("t.zip")));
    archive->load();
    archive->write("a.txt", storeWithText("rewritten"));
    archive->remove("b.bin");
    // Removing a name that is not in the table has to pass quietly; an exception here would end
    // the test.
    archive->remove(std::wstring(L"not there"));
    archive->save();
    // A fresh Archive sees only the saved file, not the table of the one that wrote it.
    SmartPtr<Archive> back(new Archive(winWork("t.zip")));
    back->load();
    EXPECT_EQ(back->getEntries(), (std::list<std::string>{"a.txt", "empty.txt", "sub/", "sub/c.txt"}));
    EXPECT_EQ(bytesOf(back->read("a.txt")), "rewritten");
    EXPECT_EQ(bytesOf(back->read("sub/c.txt")), "see\n");
}

TEST(Archive, FailedSaveLeavesTheOriginal) {
    ToolZip tool;
    std::string original = readFile(tool.zip);
    SmartPtr<Archive> archive(new Archive(winWork("t.zip")));
    archive->load();
    archive->write("a.txt", storeWithText(std::string(100000, 'q')));
    // The 100000 equal letters pack down to very little, but the 4000 noise bytes of b.bin hardly
    // shrink, so the new zip cannot fit in 1000 bytes.
    QvPlatform::Files::setDiskSpace(1000);
    expectArchiveError([&] { archive->save(); });
    // The limit has to go before the second save below, which needs the room.
    QvPlatform::Files::reset();
    EXPECT_EQ(readFile(tool.zip), original);
    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(hostWork()))
        left.insert(e.path().filename().string());
    // Only the original and the source tree may remain; a half-written zip under another name
    // would show up here.
    EXPECT_EQ(left, (std::set<std::string>{"t.zip", "tree"}));
    // The table keeps its content: a second save succeeds.
    archive->save();
    archive->reload();
    EXPECT_EQ(bytesOf(archive->read("a.txt")), std::string(100000, 'q'));
}

// A disk that fills while an entry is being written, or as it is closed, or as the archive is
// closed: each time the original stays, the open entry and its compressor go (the leak check of
// the sanitised build sees any left), and nothing is left beside the archive.
TEST(Archive, ADiskThatFillsAtAnyPointOfTheSaveLeavesTheOriginalAndNothingOpen) {
    ToolZip tool;
    const std::string original = readFile(tool.zip);
    // Noise hardly compresses, so the new zip needs about 300000 bytes. That makes the free space
    // decide where the save breaks off.
    std::string noise(300000, '\0');
    uint32_t x = 12345;
    for (char& c : noise) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 24);
    }
    // Each amount is too small, but at a different point: 0 fails at the first bytes, 70000 and
    // 200000 run out in the middle of noise.bin, and 299000 lasts until close to its end.
    for (uint64_t space : {0ull, 1000ull, 70000ull, 200000ull, 299000ull}) {
        SCOPED_TRACE(space);
        SmartPtr<Archive> archive(new Archive(winWork("t.zip")));
        archive->load();
        archive->write("noise.bin", storeWithText(noise));
        // Counted after load(), so any handle the loaded archive holds is part of the baseline.
        // The same count after the failure means that the save closed what it had opened.
        const size_t handles = QvPlatform::Files::openHandles();
        QvPlatform::Files::setDiskSpace(space);
        // The message is not compared, since it may differ with the point of failure; the helper
        // still records a failure if the save succeeds.
        expectArchiveError([&] { archive->save(); });
        QvPlatform::Files::reset();
        EXPECT_EQ(QvPlatform::Files::openHandles(), handles);
        EXPECT_EQ(readFile(tool.zip), original);
        std::set<std::string> left;
        for (const auto& e : fs::directory_iterator(hostWork()))
            left.insert(e.path().filename().string());
        EXPECT_EQ(left, (std::set<std::string>{"t.zip", "tree"}));
    }
}

TEST(Archive, AddNamesEntriesRelativeToTheRoot) {
    std::string dir = hostWork() + "/a/b";
    fs::create_directories(dir + "/d");
    writeFile(dir + "/c.txt", "c");
    writeFile(dir + "/d/e.txt", "e");
    SmartPtr<Archive> archive(new Archive(winWork("add.zip")));
    // The entry name is what follows the root, with forward slashes: a\b\c.txt under the root a
    // becomes b/c.txt.
    archive->add(winWork("a\\b\\c.txt"), winWork("a"));
    EXPECT_EQ(archive->getEntries(), std::list<std::string>{"b/c.txt"});
    EXPECT_EQ(expectArchiveError([&] { archive->add(winWork("a\\b\\c.txt"), winWork("x")); }),
              "File doesnt contain root");
    // The empty root stands for the added folder, so c.txt gets the same name as before and is not
    // listed twice. The subfolder d adds its file but no entry of its own.
    archive->add(winWork("a"), File());
    EXPECT_EQ(archive->getEntries(), (std::list<std::string>{"b/c.txt", "b/d/e.txt"}));
    // An added name already in the table keeps its content.
    archive->write("b/d/e.txt", storeWithText("mine"));
    archive->add(winWork("a"), File());
    archive->save();
    archive->reload();
    EXPECT_EQ(bytesOf(archive->read("b/d/e.txt")), "mine");
    EXPECT_EQ(bytesOf(archive->read("b/c.txt")), "c");
}

TEST(Archive, RemoveOfAFolderRemovesWhatIsBelowIt) {
    SmartPtr<Archive> archive(new Archive(winWork("r.zip")));
    for (const char* name : {"dir", "dir/", "dir/x", "dir\\y", "dir/s/z", "dirx", "other/dir/x"})
        archive->write(name, storeWithText(name));
    // Removes the name itself and whatever follows it after either kind of slash: "dir", "dir/",
    // "dir/x", "dir\y" and "dir/s/z". "dirx" stays because no separator follows "dir", and
    // "other/dir/x" because the match must begin at the start of the name.
    archive->remove(File(std::wstring(L"dir")));
    EXPECT_EQ(archive->getEntries(), (std::list<std::string>{"dirx", "other/dir/x"}));
}

TEST(Archive, ExtractWritesFilesWithTheirDates) {
    ToolZip tool;
    SmartPtr<Archive> archive(new Archive(winWork("t.zip")));
    archive->load();
    fs::create_directories(hostWork() + "/out");
    // Only the folder "out" exists beforehand; extract() creates "sub" below it when it reaches
    // sub/c.txt.
    archive->extract(winWork("out"));
    std::set<std::string> want = {"a.txt", "b.bin", "empty.txt", "sub/c.txt"};
    EXPECT_EQ(filesUnder(hostWork() + "/out"), want);
    for (const auto& [name, data] : tool.files)
        EXPECT_EQ(readFile(hostWork() + "/out/" + name), data);
    struct stat in {
    }, out{};
    ASSERT_EQ(stat((tool.tree + "/a.txt").c_str(), &in), 0);
    ASSERT_EQ(stat((hostWork() + "/out/a.txt").c_str(), &out), 0);
    EXPECT_LE(std::abs(static_cast<double>(out.st_mtime - in.st_mtime)), 2.0); // DOS dates have 2 s steps
    // A folder entry writes nothing and reports nothing.
    fs::create_directories(hostWork() + "/out2");
    archive->extract(winWork("out2"), "sub/");
    EXPECT_TRUE(filesUnder(hostWork() + "/out2").empty());
}

TEST(Archive, ExtractFailures) {
    ToolZip tool;
    SmartPtr<Archive> archive(new Archive(winWork("t.zip")));
    EXPECT_EQ(expectArchiveError([&] { archive->extract(winWork(), "a.txt"); }),
              "Archive not opened for reading");
    archive->load();
    // The target folder itself must exist. Unlike subfolders named by entries, it is not created.
    EXPECT_EQ(expectArchiveError([&] { archive->extract(winWork("nowhere"), "a.txt"); }),
              "Cannot open output file");
    EXPECT_EQ(expectArchiveError([&] { archive->extract(winWork(), "missing"); }), "File does not exist");
    // This entry exists only in the table. extract() takes its data from the zip file, where an
    // unsaved entry has no position, so it fails, although read() would return the content.
    archive->write("memory only", storeWithText("m"));
    EXPECT_EQ(expectArchiveError([&] { archive->extract(winWork(), "memory only"); }),
              "Cannot goto file pos");
}

TEST(Archive, ExtractNeverWritesOutsideTheTarget) {
    // Besides "..", parts Windows reads as ".." once it drops trailing dots and spaces, device
    // names with any extension, and characters no Windows name holds.
    const char* evil[] = {"..\\x",    "../x",     "a/../../x", "/abs",       "\\abs",     "C:/x",
                          "C:x",      "a/b:c",    "..",        ".../x",      ".. /x",     ".. ./x",
                          "a/... /x", "... \x10", ".. /x9",    "CON",        "nul.txt",   "sub/COM1.dll",
                          "lpt9",     "Aux .txt", "prn.a.b",   "a\\LPT1\\x", "tab\tname", "a<b",
                          "a>b",      "a\"b",     "a|b",       "a?b",        "a*b"};
    for (const char* name : evil) {
        QvTesting::removeTree(hostWork());
        std::string zip = ZipBuilder().add("good.txt", "good").add(name, "evil").build();
        writeFile(hostWork() + "/evil.zip", zip);
        // The target lies two levels down, so a name that climbs out, such as "../x", would land
        // in a folder that the scan below covers.
        fs::create_directories(hostWork() + "/target/inner");
        SmartPtr<Archive> archive(new Archive(winWork("evil.zip")));
        archive->load();
        // load() keeps the name exactly as the zip has it. The error that follows is therefore a
        // refusal by extract() and not a failed lookup.
        ASSERT_TRUE(archive->exists(name)) << name;
        EXPECT_NE(expectArchiveError([&] { archive->extract(winWork("target\\inner"), name); }), "") << name;
        // The whole archive's names are checked before anything of it is written.
        expectArchiveError([&] { archive->extract(winWork("target\\inner")); });
        for (const auto& f : filesUnder(currentRoot())) {
            if (f.rfind("drive_c/", 0) == 0) {
                // Under drive_c only the zip itself may be found, so even a file inside the target
                // folder counts as a failure.
                bool inside = f == "drive_c/work/evil.zip";
                EXPECT_TRUE(inside) << name << " wrote " << f;
            } else {
                std::string leaf = fs::path(f).filename().string();
                // Outside drive_c the platform root may hold files of its own, so only the leaf
                // names that these entries could leave there are looked for.
                EXPECT_TRUE(leaf != "x" && leaf != "abs" && leaf != "c") << name << " wrote " << f;
            }
        }
    }
}

TEST(Archive, NamesLikeDevicesOrDotsAreNotRefusedWhenTheyAreOrdinaryNames) {
    // Near misses of the refused names: "console" and "nullify" only begin like devices, com10 has
    // two digits, lpt0 has the digit 0, COM has none, and the dots in "a..b" and ".hidden" do not
    // make up a whole path part.
    const char* fine[] = {"console.txt", "com10.dll", "lpt0", "nullify", "COM.dll", ".hidden", "a..b"};
    for (const char* name : fine) {
        QvTesting::removeTree(hostWork());
        writeFile(hostWork() + "/fine.zip", ZipBuilder().add(name, "fine").build());
        fs::create_directories(hostWork() + "/target");
        SmartPtr<Archive> archive(new Archive(winWork("fine.zip")));
        archive->load();
        EXPECT_NO_THROW(archive->extract(winWork("target"), name)) << name;
    }
}

TEST(Archive, CacheHoldsOneArchivePerPath) {
    File path(std::wstring(L"C:\\p\\pkg.zip"));
    SmartPtr<Library> first(new Archive(path));
    SmartPtr<Library> second(new Archive(path));
    EXPECT_TRUE(Archive::cacheArchive(path, first));
    // Caching under a path already in use replaces the old archive and still returns true.
    EXPECT_TRUE(Archive::cacheArchive(path, second));
    EXPECT_EQ(Archive::getArchive(path).get(), second.get());
    // Only the local pointer is left, which shows that the cache released its reference to the
    // archive it replaced.
    EXPECT_EQ(first->getRefCount(), 1u);
    // Paths are compared with case, so a lower-case drive letter finds nothing, and a miss gives
    // null instead of an error.
    EXPECT_EQ(Archive::getArchive(File(std::wstring(L"c:\\p\\pkg.zip"))).get(), nullptr);
    EXPECT_TRUE(Archive::uncacheArchive(path));
    // The result tells whether there was something to remove, so the second call returns false.
    EXPECT_FALSE(Archive::uncacheArchive(path));
    EXPECT_EQ(Archive::getArchive(path).get(), nullptr);
}

TEST(Archive, CacheIsSafeForSeveralThreads) {
    // Holds the threads back until all six have been created, so that their loops overlap instead
    // of running one after another.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([t, &go] {
            while (!go)
                std::this_thread::yield();
            for (int i = 0; i < 300; ++i) {
                // Six threads share five paths. With i at 0, threads 0 and 5 both use C:\pkg0.zip,
                // and threads 1 to 4 take the other four, so calls on the same path keep
                // colliding.
                File path(std::wstring(L"C:\\pkg") + std::to_wstring((i + t) % 5) + L".zip");
                Archive::cacheArchive(path, SmartPtr<Library>(new Archive(path)));
                // The result is not checked: another thread may have replaced or removed the
                // archive since the line above, so null or a different archive is valid. Holding
                // the pointer while others drop theirs puts the reference counting to the test.
                SmartPtr<Library> got = Archive::getArchive(path);
                if (i % 3 == 0)
                    Archive::uncacheArchive(path);
            }
        });
    }
    go = true;
    for (auto& th : threads)
        th.join();
    // Empties the shared cache for later tests. The results are ignored because a thread may
    // already have removed a path.
    for (int i = 0; i < 5; ++i)
        Archive::uncacheArchive(File(std::wstring(L"C:\\pkg") + std::to_wstring(i) + L".zip"));
}
