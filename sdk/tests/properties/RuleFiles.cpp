/*
 * Builds a small rule database on disk, packs it with the zip tool and returns the name that
 * engine tests use for it. makeRuleFile() fills a fresh SQLite file through run(), in the order
 * schema, scripts, extra SQL, version row, and lineText() cuts logged lines down to their message.
 */
#include "RuleFiles.h"

#include "testing/Golden.h"
#include "testing/ZipBuilder.h"
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

namespace QvTesting {

namespace {

void run(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        ADD_FAILURE() << "rule script failed: " << (error ? error : "?");
        sqlite3_free(error);
    }
}

std::string script(const std::string& name) {
    return readFile(sourceDir() + "/sdk/tests/properties/rules/" + name);
}

} // namespace

std::string makeRuleFile(const RuleFile& file) {
    const std::string folder = currentRoot() + "/drive_c/rules/" + file.name;
    std::filesystem::create_directories(folder);
    const std::string dbPath = folder + "/rules.db";
    const std::string zipPath = folder + ".zip";
    // Leftovers would get in the way: an old database already has its tables, and zip updates an
    // existing archive instead of starting anew.
    std::filesystem::remove(dbPath);
    std::filesystem::remove(zipPath);

    sqlite3* db = nullptr;
    EXPECT_EQ(SQLITE_OK, sqlite3_open(dbPath.c_str(), &db));
    if (file.schema)
        run(db, readFile(sourceDir() + "/sdk/properties/RuleFileSchema.sql"));
    for (const std::string& name : file.scripts)
        run(db, script(name));
    run(db, file.extra);
    if (!file.version.empty()) {
        sqlite3_stmt* insert = nullptr;
        // Bound as a parameter, so quotes in the version need no escaping; the metadata table has
        // to exist by now.
        sqlite3_prepare_v2(db, "insert into metadata values ('version', ?)", -1, &insert, nullptr);
        sqlite3_bind_text(insert, 1, file.version.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(SQLITE_DONE, sqlite3_step(insert));
        sqlite3_finalize(insert);
    }
    sqlite3_close(db);

    // Running inside the folder stores the entry as plain rules.db, without a path.
    EXPECT_EQ(0, runIn(folder, "zip -q ../" + file.name + ".zip rules.db"));
    return "qv:C:\\rules\\" + file.name + ".zip\\rules.db";
}

std::string lineText(const std::string& line) {
    // Cuts after the first closing bracket and space; a line without them comes back whole.
    const size_t tag = line.find("] ");
    return tag == std::string::npos ? line : line.substr(tag + 2);
}

} // namespace QvTesting
