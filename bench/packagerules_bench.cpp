// The plug-in rules of a folder of 100 packages of 10 plug-ins each, every plug-in with its own
// rules file, loaded the way the printer's plug-in list is worked out (loadFolderRules over the
// bus's folder listing, rules extracted to a fresh folder, then the plug-in state set up),
// against minizip extracting the same rules files and the engine loading them directly.
#include "fennick/PackageRules.h"
#include "fennick/RulesFolder.h"

#include "core/TextConv.h"
#include "properties/BasicState.h"
#include "properties/Engine.h"
#include "services/logger/NullLogger.h"
#include "support/PairedRounds.h"
#include "support/RatioReporter.h"

#include "tessel/Json.h"
#include "tessel/TesselManager.h"
#include "testing/Command.h"
#include "testing/PlatformRoot.h"

#include <qvplatform.h>

#include <benchmark/benchmark.h>
#include <minizip/unzip.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <list>
#include <string>
#include <vector>

using namespace Qvist;
namespace fs = std::filesystem;

namespace {

constexpr int kPackages = 100;
constexpr int kPluginsPerPackage = 10;

std::string drive() {
    return QvPlatform::root() + "/drive_c";
}

// Reads the whole schema from the source tree on each call, so every rules file starts with the
// tables that the inserts in writeRules fill.
std::string schema() {
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/sdk/properties/RuleFileSchema.sql");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A rules file making the plug-in a feature of "False" and "True".
void writeRules(const std::string& path, const std::string& plugin, int id) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    const std::string f = std::to_string(id);
    // One script creates the tables and fills them. With id 1000 the feature is row 1000 and its
    // last column is 1001, the id of the 'False' atom; 'True' gets 1002. Each file thus uses three
    // consecutive ids.
    const std::string sql = schema() + "insert into metadata values ('version', '1.8');" +
                            "insert into features values (" + f + ", '" + plugin + "', null, 'enum', " +
                            std::to_string(id + 1) + ");insert into atoms values (" + std::to_string(id + 1) +
                            ", " + f + ", 'False', 1);insert into atoms values (" + std::to_string(id + 2) +
                            ", " + f + ", 'True', 1);";
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// The folder of packages, made once with the zip tool: its Windows path.
const std::string& packageFolder() {
    // Built on the first call only. The benchmarks call packageFolder() ahead of their loops, so
    // writing the databases and zipping them stays out of the measured time.
    static const std::string folder = [] {
        const std::string packages = drive() + "/packages";
        fs::create_directories(packages);
        for (int p = 0; p < kPackages; ++p) {
            const std::string source = drive() + "/work/" + std::to_string(p);
            fs::create_directories(source);
            std::string manifest = "<PluginGroup name=\"g" + std::to_string(p) + "\">";
            for (int i = 0; i < kPluginsPerPackage; ++i) {
                // Numbers run on across packages, so no two plug-ins share a name: package 3,
                // plug-in 4 is plug34, and the last one is plug999.
                const std::string name = "plug" + std::to_string(p * kPluginsPerPackage + i);
                manifest += "<Plugin name=\"" + name + "\" version=\"1.0\"><Property name=\"pluginrules\" value=\"" +
                            name + ".db\"/></Plugin>";
                // A step of 16 keeps the three ids of each file apart from those of the others:
                // plug34 starts at 1000 + 16 * 34 = 1544 and uses up to 1546, and plug35 starts at
                // 1560.
                writeRules(source + "/" + name + ".db", name, 1000 + 16 * (p * kPluginsPerPackage + i));
            }
            // The closing tag is added here and the temporary stream closes with the statement, so
            // the manifest is complete when zip packs the folder.
            std::ofstream(source + "/plugins.info") << manifest << "</PluginGroup>";
            QvTesting::run("cd '" + source + "' && zip -q -r '" + packages + "/p" + std::to_string(p) + ".zip' .");
        }
        // The same folder as drive() + "/packages", in the form loadFolderRules is given;
        // withMinizip opens the archives by the host path instead.
        return std::string("C:\\packages");
    }();
    return folder;
}

TesselSession& session() {
    // Made once and reused, so adding the interface isn't repeated per iteration. std::ref keeps
    // the deduced return type from being a copy of the session.
    static TesselSession& s = [] {
        TesselSession& made = TesselManager::getInstance().session("bench-rules");
        made.jCall("TESSEL.addInterface", "URLResolver", TesselCore::json::parse(R"({"alias":"RESOLVER"})"));
        return std::ref(made);
    }();
    return s;
}

void throughFolderRules() {
    // Both lists start empty on every run; the names in all are read after loadFolderRules has
    // returned.
    std::list<std::string> enabled, all;
    // Declared ahead of the engine and so destroyed after it, which keeps the folder object alive
    // for as long as the engine holds rules extracted there.
    const RulesFolder rules;
    SmartPtr<State::Engine> engine = loadFolderRules(newRulesEngine(), session(), packageFolder(),
                                                     PackageRulesRequest{enabled, all, "", true, "", rules.path()});
    SmartPtr<State::BasicState> state(new State::BasicState);
    // Sets every plug-in to "False", one of the two values writeRules gives each feature.
    for (const std::string& name : all)
        state->setValue(name, PropertyValue("False"));
    benchmark::DoNotOptimize(state);
}

// Every rules file of every package extracted with minizip and loaded directly.
void withMinizip() {
    const std::string folder = drive() + "/direct";
    // Cleared before the run as well as after it, so files left by an interrupted run can't mix
    // with the extracted ones.
    fs::remove_all(folder);
    fs::create_directories(folder);
    // A new in-memory engine for each run, so rules loaded in one iteration don't add to the next.
    State::Engine engine(":memory:", SmartPtr<Services::Logger>(new Services::NullLogger));
    std::vector<char> buffer(65536);
    for (int p = 0; p < kPackages; ++p) {
        const std::string zipPath = drive() + "/packages/p" + std::to_string(p) + ".zip";
        unzFile zip = unzOpen64(zipPath.c_str());
        for (int r = unzGoToFirstFile(zip); r == UNZ_OK; r = unzGoToNextFile(zip)) {
            char name[512];
            unz_file_info64 info{};
            unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
            const std::string entry = name;
            // Keeps only the rules files; plugins.info is passed over. The length test comes first
            // because size() - 3 is unsigned and would wrap on a shorter name. The continue still
            // moves to the next entry through the loop's step.
            if (entry.size() < 3 || entry.compare(entry.size() - 3, 3, ".db") != 0)
                continue;
            unzOpenCurrentFile(zip);
            {
                // The inner scope closes the stream, flushing the file to disk before loadRules
                // opens it.
                std::ofstream out(folder + "/" + entry, std::ios::binary);
                int n;
                while ((n = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0)
                    out.write(buffer.data(), n);
            }
            unzCloseCurrentFile(zip);
            // The plug-in name is the file name without ".db", so plug34.db loads as plug34, with
            // the version the manifest gives it.
            engine.loadRules(folder + "/" + entry, entry.substr(0, entry.size() - 3), "1.0");
        }
        unzClose(zip);
    }
    fs::remove_all(folder);
}

// Outlives the benchmark run, so main can print what InRounds collected.
QvBench::PairedRounds& rounds() {
    static QvBench::PairedRounds r;
    return r;
}

void FolderRules(benchmark::State& state) {
    packageFolder();
    for (auto _ : state)
        throughFolderRules();
}
void MinizipAndLoadRules(benchmark::State& state) {
    packageFolder();
    for (auto _ : state)
        withMinizip();
}
void InRounds(benchmark::State& state) {
    // Makes the archives before the first round; otherwise whichever side went first would carry
    // their cost.
    packageFolder();
    for (auto _ : state)
        rounds().round(throughFolderRules, withMinizip);
}

// The fixed count of 5 shows up in the reported names, which main looks up as "/iterations:5".
BENCHMARK(FolderRules)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(MinizipAndLoadRules)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(InRounds)->Unit(benchmark::kMillisecond)->Iterations(7);

} // namespace

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        // Compares the two separately timed benchmarks, while the line after it reports the rounds
        // in which both sides ran together.
        r.printRatio("package rules: loadFolderRules and plug-in state / minizip and loadRules (goal 1.5)",
                     "FolderRules/iterations:5", "MinizipAndLoadRules/iterations:5");
        rounds().print("loadFolderRules and plug-in state / minizip and loadRules");
    });
}
