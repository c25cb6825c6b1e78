// The file operations of "qvVFSMem", driven directly through its SQLite records.
#include "db/Database.h"
#include "db/MemoryFileSystem.h"

#include "qvplatform/Paths.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <ctime>
#include <memory>
#include <vector>

namespace {

// Plays the part of SQLite for a single file: it looks up the file system, provides raw storage
// for the file record, opens it and then calls through the record's method table. TearDown closes
// whatever is still open, so a test that closes its last file itself has to clear `opened`.
class MemoryFile : public ::testing::Test {
protected:
    void SetUp() override {
        // Made for its side effect: constructing a Database registers "qvVFSMem", and the
        // registration outlasts this local object.
        Qvist::Db::Database registers;
        vfs = sqlite3_vfs_find("qvVFSMem");
        ASSERT_NE(nullptr, vfs);
        // The caller allocates the file record and must give it szOsFile bytes. resize also zeroes
        // them, so pMethods is null until an open sets it.
        storage.resize(static_cast<size_t>(vfs->szOsFile));
    }
    void TearDown() override {
        if (opened && file()->pMethods)
            file()->pMethods->xClose(file());
    }
    sqlite3_file* file() { return reinterpret_cast<sqlite3_file*>(storage.data()); }
    int open(const char* name, int flags) {
        const int rc = vfs->xOpen(vfs, name, file(), flags, &outFlags);
        // Set after a failed open as well, so tests that expect a failure clear it afterwards.
        opened = true;
        return rc;
    }
    sqlite3_int64 size() {
        // -1 is no file size, so a method that returned SQLITE_OK without writing the size would
        // be noticed.
        sqlite3_int64 n = -1;
        EXPECT_EQ(SQLITE_OK, file()->pMethods->xFileSize(file(), &n));
        return n;
    }

    sqlite3_vfs* vfs = nullptr;
    std::vector<unsigned char> storage;
    // Starts at a value that lets a test see whether xOpen wrote to it.
    int outFlags = -1;
    bool opened = false;
};

} // namespace

TEST_F(MemoryFile, IsRegisteredAsVersionOneAndNotTheDefault) {
    // At version 1 SQLite does not use the fields that later versions added to the end of the
    // record.
    EXPECT_EQ(1, vfs->iVersion);
    EXPECT_EQ(256, vfs->mxPathname);
    // A null name asks for the default file system. If this one took that place, ordinary file
    // names would be looked up in archives.
    EXPECT_NE(vfs, sqlite3_vfs_find(nullptr));
}

TEST_F(MemoryFile, JournalsAndNamelessFilesAreScratchFiles) {
    for (const int flags : {SQLITE_OPEN_MAIN_JOURNAL, SQLITE_OPEN_TEMP_JOURNAL, SQLITE_OPEN_SUBJOURNAL,
                            SQLITE_OPEN_SUPER_JOURNAL}) {
        // The name points into an archive, but the journal flag decides: the open succeeds without
        // that archive and gives 2048 bytes.
        ASSERT_EQ(SQLITE_OK, open("qv:C:\\pkg\\base.zip\\rules.db-journal", flags | SQLITE_OPEN_READWRITE));
        EXPECT_EQ(2048, size());
        EXPECT_EQ(-1, outFlags); // left untouched
        // The next turn opens into the same storage, so this file has to be closed first.
        file()->pMethods->xClose(file());
    }
    ASSERT_EQ(SQLITE_OK, open(nullptr, SQLITE_OPEN_TEMP_DB));
    EXPECT_EQ(2048, size());
}

TEST_F(MemoryFile, ReadsPastTheEndAreZeroFilledShortReads) {
    ASSERT_EQ(SQLITE_OK, open(nullptr, 0));
    std::vector<unsigned char> data(2048);
    // The bytes run from 1 to 251 and are never 0, so a zero in a result can come only from the
    // fill.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<unsigned char>(i % 251 + 1);
    ASSERT_EQ(SQLITE_OK, file()->pMethods->xWrite(file(), data.data(), 2048, 0));

    std::vector<unsigned char> out(100, 0xEE);
    // Offset 2038 leaves 10 bytes before the end: these are copied and the other 90 are zeroed.
    // SQLite relies on that fill after a short read, and the 0xEE put there beforehand would
    // reveal bytes left alone.
    EXPECT_EQ(SQLITE_IOERR_SHORT_READ, file()->pMethods->xRead(file(), out.data(), 100, 2048 - 10));
    EXPECT_EQ(std::vector<unsigned char>(data.end() - 10, data.end()),
              std::vector<unsigned char>(out.begin(), out.begin() + 10));
    EXPECT_EQ(std::vector<unsigned char>(90, 0), std::vector<unsigned char>(out.begin() + 10, out.end()));

    out.assign(100, 0xEE);
    EXPECT_EQ(SQLITE_IOERR_SHORT_READ, file()->pMethods->xRead(file(), out.data(), 100, 5000));
    EXPECT_EQ(std::vector<unsigned char>(100, 0), out);
    EXPECT_EQ(SQLITE_OK, file()->pMethods->xRead(file(), out.data(), 100, 0));
    EXPECT_EQ(std::vector<unsigned char>(data.begin(), data.begin() + 100), out);
}

TEST_F(MemoryFile, WritesGrowTheFileAndTruncationNeverShrinksIt) {
    ASSERT_EQ(SQLITE_OK, open(nullptr, 0));
    const char text[] = "tail";
    // Four bytes at offset 10000 lie far past the initial 2048, so the file grows to 10004.
    ASSERT_EQ(SQLITE_OK, file()->pMethods->xWrite(file(), text, 4, 10000));
    EXPECT_EQ(10004, size());
    // A smaller size is accepted but changes neither the length nor the bytes, as the read of
    // "tail" shows. A larger one, 20000 below, does extend the file.
    EXPECT_EQ(SQLITE_OK, file()->pMethods->xTruncate(file(), 100));
    EXPECT_EQ(10004, size());
    char back[4] = {};
    EXPECT_EQ(SQLITE_OK, file()->pMethods->xRead(file(), back, 4, 10000));
    EXPECT_EQ(std::string("tail"), std::string(back, 4));
    EXPECT_EQ(SQLITE_OK, file()->pMethods->xTruncate(file(), 20000));
    EXPECT_EQ(20000, size());
    int reserved = -1;
    EXPECT_EQ(SQLITE_OK, file()->pMethods->xCheckReservedLock(file(), &reserved));
    EXPECT_EQ(0, reserved);
    // SQLite puts its own default in place of a sector size this small.
    EXPECT_EQ(0, file()->pMethods->xSectorSize(file()));
    EXPECT_EQ(0, file()->pMethods->xDeviceCharacteristics(file()));
}

TEST_F(MemoryFile, EntriesThatCannotBeFoundFailToOpen) {
    // The three names lack, in turn, an existing archive, an archive part, and anything after the
    // prefix.
    for (const char* name : {"qv:/no/such/archive.zip\\rules.db", "rules.db", "qv:"})
        EXPECT_EQ(SQLITE_CANTOPEN, open(name, SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_READWRITE)) << name;
    opened = false;
}

TEST_F(MemoryFile, APlainFileOfAFolderIsReadWhole) {
    const std::wstring path = L"C:\\plain\\rules.db";
    std::filesystem::create_directories(QvPlatform::Paths::toHost(L"C:\\plain"));
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before it is opened below. toHost maps the Windows path to the host folder that the open has
    // to find again.
    std::ofstream(QvPlatform::Paths::toHost(path), std::ios::binary) << "SQLite bytes";
    ASSERT_EQ(SQLITE_OK, open("qv:C:\\plain\\rules.db", SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_READWRITE));
    // The length of the text written, not the 2048 bytes that a scratch file starts with.
    EXPECT_EQ(size(), 12);
    char bytes[12] = {};
    EXPECT_EQ(SQLITE_OK, file()->pMethods->xRead(file(), bytes, 12, 0));
    EXPECT_EQ(std::string(bytes, 12), "SQLite bytes");
    file()->pMethods->xClose(file());
    opened = false;
    EXPECT_EQ(SQLITE_CANTOPEN, open("qv:C:\\plain\\absent.db", SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_READWRITE));
    opened = false;
}

TEST_F(MemoryFile, FileSystemServices) {
    int answer = -1;
    // The answer depends on the question and not on the name: nothing exists, so SQLite finds no
    // journal to roll back, and everything is writable.
    EXPECT_EQ(SQLITE_OK, vfs->xAccess(vfs, "any", SQLITE_ACCESS_EXISTS, &answer));
    EXPECT_EQ(0, answer);
    EXPECT_EQ(SQLITE_OK, vfs->xAccess(vfs, "any", SQLITE_ACCESS_READWRITE, &answer));
    EXPECT_EQ(1, answer);
    EXPECT_EQ(SQLITE_OK, vfs->xDelete(vfs, "any", 0));

    // One byte more than mxPathname, for the closing NUL.
    char out[257];
    EXPECT_EQ(SQLITE_OK, vfs->xFullPathname(vfs, "qv:C:\\a.zip\\b.db", sizeof out, out));
    EXPECT_STREQ("qv:C:\\a.zip\\b.db", out);
    // A name that does not fit is refused rather than cut into another name.
    const std::string tooLong(300, 'x');
    EXPECT_NE(SQLITE_OK, vfs->xFullPathname(vfs, tooLong.c_str(), sizeof out, out));

    unsigned char bytes[4096];
    EXPECT_EQ(4096, vfs->xRandomness(vfs, 4096, reinterpret_cast<char*>(bytes)));
    // Among 4096 bytes spread evenly over 0 to 255, a 255 would be almost certain to occur, so
    // this pins the range at 0 to 254.
    for (const unsigned char b : bytes)
        ASSERT_LT(b, 255);

    double day = 0;
    EXPECT_EQ(SQLITE_OK, vfs->xCurrentTime(vfs, &day));
    // The time is a Julian day number: 2440587.5 is the start of 1970 and a day has 86400 seconds.
    // The tolerance is five seconds.
    EXPECT_NEAR(static_cast<double>(std::time(nullptr)) / 86400.0 + 2440587.5, day, 1.0 / 86400 * 5);
    EXPECT_EQ(10, vfs->xSleep(vfs, 10));
    EXPECT_EQ(nullptr, vfs->xDlOpen(vfs, "x"));
}

TEST(MemoryFileName, SplitsArchiveAndEntry) {
    struct Case {
        const char* name;
        const wchar_t* archive;
        const wchar_t* entry;
    };
    // The archive ends at a component ending in ".zip" in either case. "x.zipped" is passed over
    // because its ".zip" is not followed by a separator. The archive comes back with backslashes
    // and the entry with forward slashes, a "?" tail is dropped, and only a lower-case "qv:" is
    // removed. A name without an archive is all entry.
    const Case cases[] = {
        {"qv:C:\\pkg\\base.zip\\rules.db", L"C:\\pkg\\base.zip", L"rules.db"},
        {"C:/pkg/base.zip/rules.db?vfs=qvVFSMem", L"C:\\pkg\\base.zip", L"rules.db"},
        {"qv:C:\\pkg\\base.zip\\sub\\rules.db", L"C:\\pkg\\base.zip", L"sub/rules.db"},
        {"qv:C:\\pkg\\Base.ZIP/sub/deeper\\rules.db", L"C:\\pkg\\Base.ZIP", L"sub/deeper/rules.db"},
        {"qv:C:\\x.zipped\\base.zip\\rules.db", L"C:\\x.zipped\\base.zip", L"rules.db"},
        {"QV:C:\\a.zip\\r.db", L"QV:C:\\a.zip", L"r.db"},
        {"rules.db", L"", L"rules.db"},
    };
    for (const Case& c : cases) {
        // Both results are new for each case, so a value left from the previous name cannot pass
        // for an answer.
        Qvist::File archive;
        std::wstring entry;
        Qvist::Db::MemoryFileSystem::splitName(c.name, archive, entry);
        EXPECT_EQ(std::wstring(c.archive), static_cast<std::wstring>(archive)) << c.name;
        EXPECT_EQ(std::wstring(c.entry), entry) << c.name;
    }
}
