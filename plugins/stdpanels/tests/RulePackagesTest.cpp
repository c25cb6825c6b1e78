// The rule packages the tabs and the device settings ship, built from their scripts as the build
// builds them: a feature that two packages declare is one feature, with one id and one type, so
// that either package may be loaded first (each may bring options of its own).
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What a package declares of a feature.
struct Declared {
    std::string package;
    long long id = 0;
    std::string type;
};

// The features of the package of `folder` whose scripts begin with `prefix`, by name.
std::map<std::string, Declared> declaredBy(const std::string& folder, const std::string& prefix) {
    std::vector<std::filesystem::path> scripts;
    for (const auto& entry : std::filesystem::directory_iterator(QvTesting::sourceDir() + "/" + folder))
        if (entry.path().filename().string().rfind(prefix + "_", 0) == 0 &&
            entry.path().extension() == ".sql")
            scripts.push_back(entry.path());
    std::sort(scripts.begin(), scripts.end());
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    std::string sql = fileText(QvTesting::sourceDir() + "/sdk/properties/RuleFileSchema.sql");
    for (const auto& script : scripts)
        sql += fileText(script);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << prefix << ": " << (error ? error : "");
    sqlite3_free(error);
    std::map<std::string, Declared> features;
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(db, "select name, id, datatype from features", -1, &rows, nullptr);
    while (sqlite3_step(rows) == SQLITE_ROW) {
        Declared& d = features[reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))];
        d.package = prefix;
        d.id = sqlite3_column_int64(rows, 1);
        d.type = reinterpret_cast<const char*>(sqlite3_column_text(rows, 2));
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return features;
}

TEST(RulePackages, AFeatureDeclaredByTwoPackagesHasOneIdAndType) {
    const std::vector<std::map<std::string, Declared>> packages = {
        declaredBy("plugins/stdpanels/rules", "basic"), declaredBy("plugins/stdpanels/rules", "finishing"),
        declaredBy("plugins/stdpanels/rules", "others"),
        declaredBy("plugins/devconfig/rules", "devicesettings")};
    std::map<std::string, Declared> first;
    size_t shared = 0;
    for (const auto& package : packages)
        for (const auto& [name, declared] : package) {
            auto [seen, isNew] = first.emplace(name, declared);
            if (isNew)
                continue;
            ++shared;
            const Declared& earlier = seen->second;
            SCOPED_TRACE(name + " in " + earlier.package + " and " + declared.package);
            EXPECT_EQ(declared.id, earlier.id);
            EXPECT_EQ(declared.type, earlier.type);
        }
    EXPECT_GT(shared, 0u) << "the packages share features (the region, the drawers' paper)";
}

} // namespace
