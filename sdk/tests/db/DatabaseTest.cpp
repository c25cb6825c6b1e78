/*
 * Checks the SQLite wrapper from the outside: opening and replacing connections, running scripts,
 * saving copies, and preparing, binding, stepping and reading statements. The databases live in
 * memory or in files under the test root. Error cases compare the whole message, so a change of
 * wording in the wrapper breaks them. The statement tests share a fixture that fills a three-row
 * table before each test, and several of them depend on the exact order of binding, stepping and
 * resetting.
 */
#include "db/Database.h"
#include "db/Statement.h"
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using Qvist::Db::Database;
using Qvist::Db::DatabaseCorrupted;
using Qvist::Db::DatabaseException;
using Qvist::Db::Statement;

namespace {

std::string rootFile(const std::string& name) {
    return QvTesting::currentRoot() + "/" + name;
}

// The message of the DatabaseException that `body` throws.
template <class F> std::string failure(F&& body) {
    try {
        body();
    } catch (const DatabaseException& e) {
        // Checked here so that callers compare the message alone. An exception of another type
        // passes through this helper and fails the test in the framework.
        EXPECT_EQ("DatabaseException", e.name());
        return e.msg();
    }
    // Reached when `body` returned normally. The empty text returned next also fails the caller's
    // comparison with a message.
    ADD_FAILURE() << "no exception";
    return {};
}

// Reads the first column of the first row. -1 stands for a query without rows, so it cannot be
// mistaken for a count of 0.
int count(Database& db, const std::string& sql) {
    Statement q(db, sql);
    int n = -1;
    if (q.next())
        q >> n;
    return n;
}

} // namespace

TEST(Database, OpensOrdinaryFilesAndPrefixesElsewhereOnTheDefaultFileSystem) {
    // "qv:" counts only at the very start and only in lower case.
    // The process goes on in the folder it was in, whatever happens: the root is removed after
    // the test.
    struct WorkingFolder {
        // Taken when the object is made, so `restored` must be declared before the chdir below.
        std::filesystem::path previous = std::filesystem::current_path();
        ~WorkingFolder() { std::filesystem::current_path(previous); }
    } restored;
    // The names in the loop are relative, so the files land in the root only because the process
    // has moved there.
    ASSERT_EQ(0, chdir(QvTesting::currentRoot().c_str()));
    for (const std::string name : {"QV:upper.db", "x-qv:inside.db"}) {
        Database db(name);
        db.executeScript("create table t(x);");
        // The file on disk carries the whole name, prefix included, which shows that nothing was
        // stripped from it.
        EXPECT_TRUE(std::filesystem::exists(rootFile(name))) << name;
    }
}

TEST(Database, FailedOpensNameTheReason) {
    Database db;
    EXPECT_EQ("Failed to open database: unable to open database file",
              failure([&] { db.open(rootFile("no/such/folder/x.db")); }));
    // The lower-case prefix sends this name to the archive file system. A missing archive gives
    // the same message as a missing folder.
    EXPECT_EQ("Failed to open database: unable to open database file",
              failure([&] { db.open("qv:" + rootFile("missing.zip") + "\\rules.db"); }));
    // The same object has now failed twice. It holds no connection, and scripts and statements
    // both report that before anything else.
    EXPECT_EQ(nullptr, db.handle());
    EXPECT_EQ("Database is not open", failure([&] { db.executeScript("select 1;"); }));
    EXPECT_EQ("Database is not open", failure([&] { Statement q(db, "select 1"); }));
}

TEST(Database, OpenReplacesTheConnection) {
    Database db(rootFile("a.db"));
    db.executeScript("create table a(x);");
    db.open(":memory:");
    // The table made in a.db is the marker: the old connection would count 1 here, the new one in
    // memory counts 0.
    EXPECT_EQ(0, count(db, "select count(*) from sqlite_master"));
}

TEST(DatabaseScript, RunsStatementsOneByOne) {
    struct Case {
        const char* script;
        const char* error; // null: runs
    };
    const Case cases[] = {
        {"", nullptr},
        {"  -- only a comment\n /* and another */ ", nullptr},
        {"create table t(x); insert into t values(1);", nullptr},
        {"select 1;", "Bad query: executeScript cannot return rows"},
        {"PRAGMA journal_mode=OFF; select 1;", nullptr},
        // The rule is a plain substring test in upper case.
        {"pragma journal_mode=OFF;", "Bad query: executeScript cannot return rows"},
        {"select 'PRAGMA';", nullptr},
        {"selec 1;", "SQLite Error: near \"selec\": syntax error"},
        {"insert into nope values(1);", "SQLite Error: no such table: nope"},
        {"create table u(x unique); insert into u values(1); insert into u values(1);",
         "SQLite Error: UNIQUE constraint failed: u.x"},
    };
    for (const Case& c : cases) {
        // A new database for each case keeps the tables of one script from colliding with those of
        // the next.
        Database db(":memory:");
        if (c.error)
            EXPECT_EQ(c.error, failure([&] { db.executeScript(c.script); })) << c.script;
        else
            EXPECT_NO_THROW(db.executeScript(c.script)) << c.script;
    }
}

TEST(DatabaseScript, AFailingThirdStatementLeavesTheFirstTwoApplied) {
    Database db(":memory:");
    EXPECT_EQ("SQLite Error: no such table: missing", failure([&] {
                  db.executeScript("create table t(x); insert into t values(7); "
                                   "insert into missing values(1); insert into t values(8);");
              }));
    // No transaction surrounds the script: the table and the row 7 stay after the failure, and the
    // insert of 8 is never reached.
    EXPECT_EQ(1, count(db, "select count(*) from t"));
    EXPECT_EQ(7, count(db, "select x from t"));
}

TEST(DatabaseScript, ACorruptFileRaisesDatabaseCorrupted) {
    const std::string path = rootFile("corrupt.db");
    {
        // The inner scope closes this connection before the file is changed, so the later one has
        // to read the damaged pages from disk.
        Database db(path);
        // 2000 rows of 200 random bytes make about 400 KB, or some 100 pages of 4096 bytes, so the
        // range overwritten below lies well inside the file.
        db.executeScript("create table t(x); "
                         "with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
                         "insert into t select randomblob(200) from n;");
    }
    // Overwrite table pages well after the schema page.
    {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        // Byte 81920 starts page 21 at a page size of 4096, and the junk covers four pages. 0x7f
        // is not a b-tree page type that SQLite knows, so reading such a page reports corruption.
        f.seekp(4096 * 20);
        const std::string junk(4096 * 4, '\x7f');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    Database db(path);
    try {
        // The update visits every row and so has to reach the damaged pages. A query for the first
        // row alone might not.
        db.executeScript("update t set x = length(x);");
        FAIL() << "no exception";
    } catch (const DatabaseCorrupted& e) {
        EXPECT_EQ("DatabaseException", e.name());
        EXPECT_EQ("Database is corrupted", e.msg());
    }
}

TEST(DatabaseSave, CopiesTheWholeDatabase) {
    Database db(":memory:");
    db.executeScript("create table t(x); insert into t values(42);");
    EXPECT_TRUE(db.saveDb(rootFile("copy.db")));
    // Read through a connection of its own, so that the value can come only from the saved file.
    Database copy(rootFile("copy.db"));
    EXPECT_EQ(42, count(copy, "select x from t"));
}

TEST(DatabaseSave, FailuresAreSilent) {
    Database db(":memory:");
    db.executeScript("create table t(x);");
    // saveDb answers false where open would throw, so callers have to look at its result.
    EXPECT_FALSE(db.saveDb(rootFile("no/such/folder/copy.db")));
    EXPECT_FALSE(std::filesystem::exists(rootFile("no")));
    EXPECT_FALSE(db.saveDb("qv:" + rootFile("missing.zip") + "\\rules.db"));
    Database closed;
    // A database that was never opened also gives false here, unlike executeScript, which throws.
    EXPECT_FALSE(closed.saveDb(rootFile("closed.db")));
}

TEST(DatabaseException, CarriesTheConnectionsErrorText) {
    Database db(":memory:");
    // The failed script leaves its error on the connection, and the exception made next reads it
    // from there. Another SQLite call on `db` in between could replace the text.
    EXPECT_ANY_THROW(db.executeScript("selec 1;"));
    const DatabaseException e("Prefix: ", db);
    EXPECT_EQ("DatabaseException", e.name());
    EXPECT_EQ("Prefix: near \"selec\": syntax error", e.msg());
}

// Gives each test its own table in memory. Row 1 has a value in each column, row 2 has NULL text
// and blob, and row 3 has empty ones. The framework builds a new fixture for each test, so rows
// inserted by one are not seen by another.
class StatementTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.executeScript("create table t(a, b, c); insert into t values(1, 'one', x'0102'); "
                         "insert into t values(2, NULL, NULL); insert into t values(3, '', x'');");
    }
    // Opened before SetUp runs. The statements are locals of the test bodies, so they are gone
    // before this connection closes.
    Database db{":memory:"};
};

TEST_F(StatementTest, ReadsRowsInStreamStyle) {
    Statement q(db, "select a, b, c from t order by a");
    std::vector<std::tuple<int, std::string, std::vector<unsigned char>>> rows;
    while (q.next()) {
        int a = 0;
        // The targets start with old content, so a NULL that merely left them alone would show up
        // in the comparison.
        std::string b = "stale";
        std::vector<unsigned char> c{9, 9, 9};
        q >> a >> b >> c;
        rows.emplace_back(a, b, c);
    }
    using Blob = std::vector<unsigned char>;
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ(std::make_tuple(1, std::string("one"), Blob{1, 2}), rows[0]);
    // NULL text and NULL or empty blobs read as empty.
    EXPECT_EQ(std::make_tuple(2, std::string(), Blob{}), rows[1]);
    EXPECT_EQ(std::make_tuple(3, std::string(), Blob{}), rows[2]);
}

TEST_F(StatementTest, BindsSignedAndUnsignedIntegersAndText) {
    Statement insert(db, "insert into t(a, b) values(?, ?)");
    // 4294967295 has the same 32 bits as -1, so a signed binding would store -1 and the query
    // below would find no row above 3. The explicit length 7 carries the text past its NUL byte.
    insert << 4294967295u << std::string("big\0one", 7);
    insert.execute();
    // Binding after execute begins at the first parameter again, so one prepared statement inserts
    // both rows.
    insert << -1 << std::string("minus");
    insert.execute();
    Statement q(db, "select a, length(b) from t where a > 3 or a < 0 order by a");
    ASSERT_TRUE(q.next());
    int minus = 0, length = 0;
    q >> minus >> length;
    EXPECT_EQ(-1, minus);
    ASSERT_TRUE(q.next());
    unsigned int big = 0;
    q >> big >> length;
    EXPECT_EQ(4294967295u, big);
    EXPECT_EQ(3, length); // length() of text stops at the NUL byte; the bytes were bound whole
    EXPECT_EQ(1, count(db, "select count(*) from t where b = cast(x'626967006f6e65' as text)"));
}

TEST_F(StatementTest, ReadsTheLow32BitsOfIntegers) {
    // 4294967301 is 2^32 + 5, whose low 32 bits are 5. -4294967297 is -2^32 - 1, whose low 32 bits
    // are all ones, which is -1.
    Statement q(db, "select 4294967301, -4294967297");
    ASSERT_TRUE(q.next());
    int a = 0, b = 0;
    q >> a >> b;
    EXPECT_EQ(5, a);
    EXPECT_EQ(-1, b);
}

TEST_F(StatementTest, BindingAfterAStepStartsAgainAtTheFirstParameter) {
    Statement q(db, "select ?, ?");
    q << 1 << 2;
    ASSERT_TRUE(q.next());
    q << 10; // resets; the second parameter keeps 2
    ASSERT_TRUE(q.next());
    int a = 0, b = 0;
    q >> a >> b;
    EXPECT_EQ(10, a);
    EXPECT_EQ(2, b);
}

TEST_F(StatementTest, HasNextStepsOnlyOnceUntilReset) {
    Statement q(db, "select a from t order by a");
    EXPECT_TRUE(q.hasNext());
    // A second step here would move to row 2, and the read below would give 2 instead of 1.
    EXPECT_TRUE(q.hasNext());
    int a = 0;
    q >> a;
    EXPECT_EQ(1, a);
    // Steps to the next row and puts reading back to the first column, so the same >> now gives 2.
    ++q;
    q >> a;
    EXPECT_EQ(2, a);
    q.reset();
    EXPECT_TRUE(q.hasNext());
    q >> a;
    EXPECT_EQ(1, a);
    Statement none(db, "select a from t where a > 10");
    EXPECT_FALSE(none.hasNext());
    // A statement made without text counts as stepped and never steps by itself.
    Statement unprepared(db);
    EXPECT_FALSE(unprepared.hasNext());
}

TEST_F(StatementTest, IsPreparedOnceAndKeepsItsFirstText) {
    Statement q(db, "select count(*) from t");
    // The second text is ignored without an error: it would give 99, while the fixture's table has
    // 3 rows.
    q.prepare("select 99");
    int n = 0;
    ASSERT_TRUE(q.next());
    q >> n;
    EXPECT_EQ(3, n);
}

TEST_F(StatementTest, Errors) {
    Statement unprepared(db);
    EXPECT_EQ("Statement has not been prepared", failure([&] { unprepared.execute(); }));
    Statement rows(db, "select a from t");
    EXPECT_EQ("Bad query: execute cannot return rows", failure([&] { rows.execute(); }));
    // The text is prepared in the constructor, so an unknown table shows there and not at the
    // first step.
    EXPECT_EQ("SQLite Error: no such table: nope", failure([&] { Statement bad(db, "select * from nope"); }));
    db.executeScript("create table u(x unique); insert into u values(1);");
    Statement dup(db, "insert into u values(?)");
    dup << 1;
    EXPECT_EQ("SQLite Error: UNIQUE constraint failed: u.x", failure([&] { dup.execute(); }));
    // The refused insert left the one row of u in place: the first step finds it and the second
    // ends the query.
    Statement many(db, "select x from u");
    ASSERT_TRUE(many.next());
    EXPECT_FALSE(many.next());
}
