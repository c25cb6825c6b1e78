// Peak memory of loading a large rule package (a zipped rule file of about 10 MB) through
// "qv:", against loading the same rule file from a plain file in the same run. Prints each
// peak as a ratio of the inflated rule file's size.
#include "core/BackingStore.h"
#include "properties/Engine.h"
#include "services/Archive.h"
#include "services/logger/NullLogger.h"

#include <qvplatform.h>

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

using namespace Qvist;

namespace {

constexpr int kFeatures = 80000;

// The program's platform root (runWithRatios makes a fresh one and removes it), with a folder
// for the rules.
std::string root() {
    static std::string path = [] {
        std::filesystem::create_directories(QvPlatform::root() + "/drive_c/rules");
        return QvPlatform::root();
    }();
    return path;
}

void run(sqlite3* db, const std::string& sql) {
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "rule script failed: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

// A rule file of kFeatures features, each with two options, an expression and an annotation,
// whose blobs mix a few random bytes into repeated text, as generated rule files do.
std::string ruleFile() {
    const std::string path = root() + "/drive_c/rules/rules.db";
    if (std::filesystem::exists(path))
        return path;
    std::string schema;
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/sdk/properties/RuleFileSchema.sql");
    schema.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    run(db, "begin;" + schema + "insert into metadata values ('version', '1.8');");
    sqlite3_stmt* feature = nullptr;
    sqlite3_stmt* atom = nullptr;
    sqlite3_stmt* expression = nullptr;
    sqlite3_stmt* annotation = nullptr;
    sqlite3_prepare_v2(db, "insert into features values (?, ?, null, 'enum', ?)", -1, &feature, nullptr);
    sqlite3_prepare_v2(db, "insert into atoms values (?, ?, ?, 1)", -1, &atom, nullptr);
    sqlite3_prepare_v2(db, "insert into expressions values (?, ?)", -1, &expression, nullptr);
    sqlite3_prepare_v2(db, "insert into annotations values (?, 'help', ?)", -1, &annotation, nullptr);
    std::mt19937 random(7);
    for (int i = 0; i < kFeatures; ++i) {
        const int id = 10 + i, x = 1000000 + 2 * i, y = x + 1;
        const std::string name = "Feature" + std::to_string(id);
        sqlite3_bind_int(feature, 1, id);
        sqlite3_bind_text(feature, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(feature, 3, x);
        sqlite3_step(feature);
        sqlite3_reset(feature);
        for (int a : {x, y}) {
            sqlite3_bind_int(atom, 1, a);
            sqlite3_bind_int(atom, 2, id);
            sqlite3_bind_text(atom, 3, a == x ? "On" : "Off", -1, SQLITE_STATIC);
            sqlite3_step(atom);
            sqlite3_reset(atom);
        }
        std::string blob(900, '\0');
        for (size_t k = 0; k < blob.size(); ++k)
            blob[k] = static_cast<char>(k % 40 == 0 ? random() & 0xFF : k % 13);
        sqlite3_bind_int(expression, 1, y);
        sqlite3_bind_blob(expression, 2, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
        sqlite3_step(expression);
        sqlite3_reset(expression);
        const std::string help = "Sets " + name + " for every page of the job; see the manual, page " +
                                 std::to_string(random() % 900) + ".";
        sqlite3_bind_int(annotation, 1, id);
        sqlite3_bind_text(annotation, 2, help.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(annotation);
        sqlite3_reset(annotation);
    }
    for (sqlite3_stmt* s : {feature, atom, expression, annotation})
        sqlite3_finalize(s);
    run(db, "commit;");
    sqlite3_close(db);
    return path;
}

// The rule file zipped as a package, named the way "qv:" names an entry of a package.
std::string rulePackage() {
    const std::string zip = root() + "/drive_c/rules/package.zip";
    if (!std::filesystem::exists(zip)) {
        SmartPtr<Services::Archive> archive(
            new Services::Archive(File(std::wstring(L"C:\\rules\\package.zip"))));
        SmartPtr<BackingStore> content(new BackingStore(65536, nullptr));
        if (!content->load(File(std::wstring(L"C:\\rules\\rules.db"))))
            std::exit(1);
        archive->write("rules.db", content);
        archive->save();
    }
    return "qv:C:\\rules\\package.zip\\rules.db";
}

// A size line of /proc/self/status ("VmRSS:", "VmHWM:" for the peak since the last reset), in
// bytes.
double statusBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::strtod(line.c_str() + std::strlen(field), nullptr) * 1024;
    }
    return 0;
}

void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

std::map<std::string, double> peaks;

// Loads `path` into a fresh engine; records the rise of the peak resident size over the size
// before the load.
void load(benchmark::State& state, const std::string& label, const std::string& path) {
    double rise = 0;
    for (auto _ : state) {
        SmartPtr<State::Engine> engine(
            new State::Engine("bench", SmartPtr<Services::Logger>(new Services::NullLogger)));
        const double before = statusBytes("VmRSS:");
        resetPeak();
        engine->loadRules(path, "bench", "1");
        rise = std::max(rise, statusBytes("VmHWM:") - before);
    }
    peaks[label] = rise;
    state.counters["peak_MB"] = rise / 1e6;
}

void PlainFile(benchmark::State& state) {
    load(state, "plain", ruleFile());
}

void Package(benchmark::State& state) {
    ruleFile();
    load(state, "package", rulePackage());
}

BENCHMARK(PlainFile)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Package)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter&) {
        const double inflated = static_cast<double>(std::filesystem::file_size(ruleFile()));
        const double zipped =
            static_cast<double>(std::filesystem::file_size(root() + "/drive_c/rules/package.zip"));
        std::printf("rule file %.1f MB, package %.1f MB\n", inflated / 1e6, zipped / 1e6);
        std::printf("peak memory of a load from a plain file / inflated size: %.2f\n",
                    peaks["plain"] / inflated);
        std::printf("peak memory of a load from a package / inflated size: %.2f\n",
                    peaks["package"] / inflated);
        std::printf("package load / plain file load: %.2f\n", peaks["package"] / peaks["plain"]);
    });
}
