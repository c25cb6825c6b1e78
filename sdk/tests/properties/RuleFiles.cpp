#include "RuleFiles.h"

#include "testing/Golden.h"
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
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
    const std::string folder = currentRoot() + "/rules/" + file.name;
    std::filesystem::create_directories(folder);
    const std::string dbPath = folder + "/rules.db";
    const std::string zipPath = folder + ".zip";
    std::filesystem::remove(dbPath);
    std::filesystem::remove(zipPath);

    sqlite3* db = nullptr;
    EXPECT_EQ(SQLITE_OK, sqlite3_open(dbPath.c_str(), &db));
    if (file.schema)
        run(db, script("schema.sql"));
    for (const std::string& name : file.scripts)
        run(db, script(name));
    if (!file.version.empty()) {
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "insert into metadata values ('version', ?)", -1, &insert, nullptr);
        sqlite3_bind_text(insert, 1, file.version.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(SQLITE_DONE, sqlite3_step(insert));
        sqlite3_finalize(insert);
    }
    run(db, file.extra);
    sqlite3_close(db);

    const std::string command = "cd '" + folder + "' && zip -q -j '" + zipPath + "' rules.db";
    EXPECT_EQ(0, std::system(command.c_str()));
    return "qv:" + zipPath + "\\rules.db";
}

void LineLogger::doPrint(const std::string& line) {
    // A line is a 23-character time stamp, " [Tag] " and the text.
    const size_t tag = line.find("] ");
    lines.push_back(tag == std::string::npos ? line : line.substr(tag + 2));
}

size_t LineLogger::count(const std::string& text) const {
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), text));
}

} // namespace QvTesting
