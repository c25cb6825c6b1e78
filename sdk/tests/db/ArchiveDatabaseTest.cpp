// Rule databases stored inside zip files, opened by "qv:" addresses and by ATTACH.
#include "db/Database.h"
#include "db/Statement.h"
#include "testing/ZipBuilder.h"
#include "services/Archive.h"
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

using Qvist::Db::Database;
using Qvist::Db::DatabaseException;
using Qvist::Db::Statement;

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as stored, so two readings can be compared. A file that cannot be
// opened gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// C:\work\pkg.zip (<root>/drive_c/work/pkg.zip), made by the zip tool, holding rules.db with
// one row in table `t`, and sub/rules.db below a folder.
class ArchiveDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        work = QvTesting::currentRoot() + "/drive_c/work";
        fs::create_directories(work + "/tree/sub");
        {
            // The inner scope closes the database, so that its file is complete before it is
            // copied and zipped.
            Database rules(work + "/tree/rules.db");
            rules.executeScript("create table t(x); insert into t values('from the package');");
        }
        fs::copy_file(work + "/tree/rules.db", work + "/tree/sub/rules.db");
        // Run inside the tree so that the entries are named rules.db and sub/rules.db, without a
        // leading folder. The archive goes one level up, so it does not take itself in.
        ASSERT_EQ(0, QvTesting::runIn(work + "/tree", "zip -q -r ../pkg.zip ."));
        zipBytes = readFile(work + "/pkg.zip");
    }
    // Gives the first column of the first row as text. The "<no row>" value keeps an empty result
    // apart from an empty string.
    static std::string first(Database& db, const std::string& sql) {
        Statement q(db, sql);
        std::string value = "<no row>";
        if (q.next())
            q >> value;
        return value;
    }
    std::string work;
    std::string zipBytes;
    // The path of the archive is followed directly by the path of the entry inside it, here
    // C:\work\pkg.zip and then rules.db.
    const std::string address = "qv:C:\\work\\pkg.zip\\rules.db";
};

} // namespace

TEST_F(ArchiveDatabase, OpensAnEntryAndKeepsWritesInMemory) {
    {
        Database db(address);
        EXPECT_EQ("from the package", first(db, "select x from t"));
        db.executeScript(
            "create table added(y); insert into added values('mine'); update t set x = 'changed';");
        EXPECT_EQ("mine", first(db, "select y from added"));
        EXPECT_EQ("changed", first(db, "select x from t"));
        // A second connection has its own copy.
        Database other(address);
        // The first connection is still open with its changes, so a shared image would show
        // 'changed' here.
        EXPECT_EQ("from the package", first(other, "select x from t"));
    }
    // Compared after both connections have closed, so a write made on closing would be noticed
    // too.
    EXPECT_EQ(zipBytes, readFile(work + "/pkg.zip"));
    Database again(address);
    EXPECT_EQ("from the package", first(again, "select x from t"));
    EXPECT_EQ("0", first(again, "select count(*) from sqlite_master where name = 'added'"));
}

TEST_F(ArchiveDatabase, AttachesThroughAFileUri) {
    // Only the attached database goes through the file system named in the URI; the main one is
    // plain SQLite memory.
    Database db(":memory:");
    db.executeScript("create table local(z);");
    // The engine's form: "attach %Q as rules;" with the URI quoted by SQLite.
    char* sql = sqlite3_mprintf("attach %Q as rules;", ("file:" + address + "?vfs=qvVFSMem").c_str());
    db.executeScript(sql);
    // The string from sqlite3_mprintf belongs to the caller and has to be released by SQLite's own
    // function.
    sqlite3_free(sql);
    EXPECT_EQ("from the package", first(db, "select x from rules.t"));
    // Copies a row out of the package and adds one to the attached copy, which then counts 2 while
    // the zip file keeps its single row.
    db.executeScript("insert into local select x from rules.t; insert into rules.t values('more');");
    EXPECT_EQ("from the package", first(db, "select z from local"));
    EXPECT_EQ("2", first(db, "select count(*) from rules.t"));
    db.executeScript("detach rules;");
    EXPECT_EQ(zipBytes, readFile(work + "/pkg.zip"));
}

TEST_F(ArchiveDatabase, AttachesEvenWhenSQLiteWasInUseFirst) {
    // Too late for the process-wide URI switch in a fresh test process (a library built with
    // URI names on by default passes either way).
    sqlite3* early = nullptr;
    // Opening a connection initialises SQLite, after which sqlite3_config refuses changes. Closing
    // the connection does not undo that, so URI names must also work without the global switch.
    ASSERT_EQ(SQLITE_OK, sqlite3_open(":memory:", &early));
    sqlite3_close(early);
    Database db(":memory:");
    db.executeScript("attach 'file:" + address + "?vfs=qvVFSMem' as rules;");
    EXPECT_EQ("from the package", first(db, "select x from rules.t"));
}

TEST_F(ArchiveDatabase, ServesCachedArchives) {
    const Qvist::File zip(std::wstring(L"C:\\work\\pkg.zip"));
    Qvist::SmartPtr<Qvist::Services::Library> archive(new Qvist::Services::Archive(zip));
    archive->load();
    // This read is what makes the archive hold the entry, so it has to come before the zip file is
    // removed.
    archive->read(std::wstring(L"rules.db"));
    ASSERT_TRUE(Qvist::Services::Archive::cacheArchive(zip, archive));
    // The cached archive holds the entry, so the zip file is no longer needed.
    fs::remove(work + "/pkg.zip");
    Database db(address);
    EXPECT_EQ("from the package", first(db, "select x from t"));
    // The cache is reached through static calls and outlasts the test; a later test with the same
    // path would otherwise be served this archive.
    Qvist::Services::Archive::uncacheArchive(zip);
}

TEST_F(ArchiveDatabase, OpensFromSeveralThreadsAtOnce) {
    // The first databases of the process register the file system while others open
    // entries, from an archive in the cache and from one on disk.
    const Qvist::File zip(std::wstring(L"C:\\work\\pkg.zip"));
    // The copy has a path that is not in the cache, so opening it has to go to the disk.
    fs::copy_file(work + "/pkg.zip", work + "/disk.zip");
    ASSERT_TRUE(Qvist::Services::Archive::cacheArchive(zip, new Qvist::Services::Archive(zip)));
    // One slot for each thread. The vector is not resized afterwards, so the threads can write
    // their own slots without a lock.
    std::vector<std::string> seen(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] {
            // An exception that leaves a thread's function ends the whole process, so the message
            // is stored and appears in the comparison below.
            try {
                // Odd numbers use the cached archive and even ones the file on disk, four threads
                // each.
                Database db(i % 2 ? address : std::string("qv:C:\\work\\disk.zip\\rules.db"));
                seen[i] = first(db, "select x from t");
            } catch (const DatabaseException& e) {
                seen[i] = e.msg();
            }
        });
    // All threads must be done before their slots are read and before the archive leaves the
    // cache.
    for (std::thread& t : threads)
        t.join();
    for (const std::string& s : seen)
        EXPECT_EQ("from the package", s);
    Qvist::Services::Archive::uncacheArchive(zip);
}

TEST_F(ArchiveDatabase, AnEntryInAFolderOfThePackageOpens) {
    // Both separators are accepted within an address; the second one mixes them.
    for (const char* path : {"qv:C:\\work\\pkg.zip\\sub\\rules.db", "qv:C:\\work\\pkg.zip/sub/rules.db"}) {
        Database db(path);
        EXPECT_EQ("from the package", first(db, "select x from t")) << path;
    }
}

TEST_F(ArchiveDatabase, MissingArchivesAndEntriesFailToOpen) {
    // Four ways to miss: no such archive, no such entry, no such entry in an existing folder, and
    // an archive with no entry named. They have to end in the same message.
    for (const std::string& path :
         {std::string("qv:C:\\work\\none.zip\\rules.db"), std::string("qv:C:\\work\\pkg.zip\\none.db"),
          std::string("qv:C:\\work\\pkg.zip\\sub\\none.db"), std::string("qv:C:\\work\\pkg.zip")}) {
        try {
            Database db(path);
            ADD_FAILURE() << path << " opened";
        } catch (const DatabaseException& e) {
            EXPECT_EQ("Failed to open database: unable to open database file", e.msg()) << path;
        }
    }
    Database db(":memory:");
    try {
        // Here the open fails inside a statement, so the text is SQLite's own and repeats the
        // whole URI, unlike the message of the constructor above.
        db.executeScript("attach 'file:qv:C:\\work\\pkg.zip\\none.db?vfs=qvVFSMem' as rules;");
        ADD_FAILURE() << "attached";
    } catch (const DatabaseException& e) {
        EXPECT_EQ("SQLite Error: unable to open database: file:qv:C:\\work\\pkg.zip\\none.db?vfs=qvVFSMem",
                  e.msg());
    }
}

TEST_F(ArchiveDatabase, SavingToAnAddressLeavesNothingBehind) {
    Database db(":memory:");
    db.executeScript("create table saved(x);");
    // The entry can be opened, so the save succeeds, but it goes into a copy in memory. The
    // missing entry in the next call cannot be opened and gives false.
    EXPECT_TRUE(db.saveDb(address));
    EXPECT_FALSE(db.saveDb("qv:C:\\work\\pkg.zip\\none.db"));
    EXPECT_EQ(zipBytes, readFile(work + "/pkg.zip"));
    Database reopened(address);
    // The reopened package must not know the table, which shows that the saved copy was not kept
    // for later connections.
    EXPECT_EQ("0", first(reopened, "select count(*) from sqlite_master where name = 'saved'"));
}

TEST_F(ArchiveDatabase, CorruptEntriesAreReported) {
    QvTesting::ZipBuilder zip;
    // The archive itself is well formed, so the entry is found and unpacked, and the error arises
    // only when SQLite looks at the bytes.
    zip.add("junk.db", std::string(4096, 'j'));
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is opened below.
    std::ofstream(work + "/junk.zip", std::ios::binary) << zip.build();
    // Opening succeeds even for junk, because SQLite reads the header only when a statement needs
    // it. The error therefore comes from executeScript.
    Database db("qv:C:\\work\\junk.zip\\junk.db");
    try {
        db.executeScript("create table x(y);");
        FAIL() << "no exception";
    } catch (const DatabaseException& e) {
        EXPECT_EQ("SQLite Error: file is not a database", e.msg());
    }
}
