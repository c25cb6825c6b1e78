// A customisation package of 10,000 entries unpacked and its files renamed to the driver's
// prefix through the bus (the resolver's unzip, stat and a move per file, as the package actions
// call them), against minizip extracting the same archive and a loop of renames.
#include "support/PairedRounds.h"
#include "support/RatioReporter.h"

#include "tessel/TesselManager.h"
#include "testing/Command.h"
#include "testing/PlatformRoot.h"

#include <benchmark/benchmark.h>
#include <minizip/unzip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using TesselCore::json;

// The entries of the customisation; QV_BENCH_ENTRIES sets another count.
int entries() {
    // Read once and kept, so the archive and any later caller agree on the count. Text that atoi
    // turns into 0 or a negative number, such as "abc" or "-5", falls back to 10000.
    static const int n = [] {
        const char* text = std::getenv("QV_BENCH_ENTRIES");
        return text && std::atoi(text) > 0 ? std::atoi(text) : 10000;
    }();
    return n;
}

const std::string& work() {
    static const std::string folder = QvTesting::currentRoot() + "/packageactions";
    return folder;
}

// The archive of entries() small settings files, made once with the zip tool.
const std::string& archive() {
    // The lambda runs on the first call only; later calls return the same path without touching
    // the disk.
    static const std::string path = [] {
        const std::string source = work() + "/source";
        fs::create_directories(source);
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete before zip reads them.
        for (int i = 0; i < entries(); ++i)
            std::ofstream(source + "/ABCD" + std::to_string(i) + ".xml") << "<settings id=\"" << i << "\"/>";
        const std::string zip = work() + "/custom.cfu.zip";
        // Running zip inside the source folder keeps the entry names flat (ABCD12.xml), which
        // withMinizip needs because it creates no subfolders. The archive lies beside that folder,
        // so it doesn't pack itself.
        QvTesting::run("cd '" + source + "' && zip -q -r '" + zip + "' .");
        return zip;
    }();
    return path;
}

TesselSession& session() {
    // The lambda's return type is deduced, and returning the plain reference would deduce a copy;
    // std::ref carries the reference out to be bound here.
    static TesselSession& s = [] {
        TesselSession& made = TesselManager::getInstance().session("bench-actions");
        // Sets up the RESOLVER alias that the calls in throughBus use as their prefix, so it has
        // to happen before the first of them.
        made.jCall("TESSEL.addInterface", "URLResolver", json::parse(R"({"alias":"RESOLVER"})"));
        return std::ref(made);
    }();
    return s;
}

// Swaps the first four characters for the new prefix: ABCD12.xml becomes WXYZ12.xml. A name of
// four characters or fewer becomes just WXYZ, since substr is not asked for a tail.
std::string renamed(const std::string& entry) {
    return "WXYZ" + (entry.size() > 4 ? entry.substr(4) : std::string());
}

void throughBus() {
    const std::string folder = "Z:" + work() + "/bus";
    session().jCall("RESOLVER.actionResource", "Z:" + archive(), folder, "unzip");
    // The names to move come from this listing, so it must follow the unzip. N listed names cost N
    // + 2 bus calls in all.
    const json files = session().jCall("RESOLVER.stat", folder + "?listall=true");
    for (const json& entry : files["Files"].elements())
        session().jCall("RESOLVER.actionResource", folder + "\\" + entry.asString(),
                        folder + "\\" + renamed(entry.asString()), "move");
}

void withMinizip() {
    const fs::path folder = work() + "/direct";
    fs::remove_all(folder);
    fs::create_directories(folder);
    unzFile zip = unzOpen64(archive().c_str());
    std::vector<std::string> names;
    char buffer[65536];
    // Ends on the end-of-list code as on any error code. Names are collected here and renamed only
    // after the archive is closed, giving the same extract-then-rename order as the bus side.
    for (int r = unzGoToFirstFile(zip); r == UNZ_OK; r = unzGoToNextFile(zip)) {
        char name[512];
        unz_file_info64 info{};
        unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        unzOpenCurrentFile(zip);
        std::ofstream out(folder / name, std::ios::binary);
        int n;
        // A read returns the byte count, 0 at the end of the entry and a negative value on error,
        // so both of the latter stop the copy.
        while ((n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
            out.write(buffer, n);
        unzCloseCurrentFile(zip);
        names.push_back(name);
    }
    unzClose(zip);
    for (const std::string& name : names)
        fs::rename(folder / name, folder / renamed(name));
}

// Shared by InRounds, which adds the rounds, and main, which prints them.
QvBench::PairedRounds& rounds() {
    static QvBench::PairedRounds r;
    return r;
}

void CustomisationThroughBus(benchmark::State& state) {
    for (auto _ : state)
        throughBus();
}
void CustomisationWithMinizip(benchmark::State& state) {
    for (auto _ : state)
        withMinizip();
}
void InRounds(benchmark::State& state) {
    for (auto _ : state)
        rounds().round(throughBus, withMinizip);
}

// A fixed iteration count becomes part of the reported name, so changing the 3 means changing the
// "/iterations:3" strings in main too.
BENCHMARK(CustomisationThroughBus)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(CustomisationWithMinizip)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(InRounds)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("customisation: bus / minizip and renames (goal 2)",
                     "CustomisationThroughBus/iterations:3", "CustomisationWithMinizip/iterations:3");
        rounds().print("bus / minizip and renames");
    });
}
