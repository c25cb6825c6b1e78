// A rules database for engine-backed tests: the rule-file schema and the given SQL in a fresh
// SQLite file of the test's platform root.
#pragma once
#include "testing/Golden.h"
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace QvTesting {

inline std::string makeRulesDatabase(const std::string& name, const std::string& sql) {
    const std::string path = currentRoot() + "/" + name + ".db";
    // Made anew each time, so that a test may build the same rules again.
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const std::string script = readFile(sourceDir() + "/sdk/properties/RuleFileSchema.sql") +
                               "insert into metadata values ('version', '1.8');" + sql;
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    return path;
}

} // namespace QvTesting
