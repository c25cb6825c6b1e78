// A headless document sheet's cold set-up: a new process that sets up a UI host on the demo's
// package printer and runs it in "DocProp", each time on a fresh copy of the printer's platform
// state, timed from the process's start to its exit (wall time), on a quiet disk and while another
// process writes and flushes files in a loop, against a new process that loads the same packages'
// rules into an engine (no state file written) in the same two conditions, reported as ratios; and
// what one such set-up asks of the disk, file by file.
//
// The driver's own sheet: a new process setting up the headless document sheet of a printer with
// the driver's base package (the Basic, Finishing and Others tabs), against a new process of the
// same program that does nothing, in alternating rounds (wall and CPU time of each, the two of a
// round within moments of each other): the first set-up on a printer (a fresh copy of the
// platform state each round), also while another process keeps the disk busy, and a later one
// (the same state again). With QV_COLD_REFERENCE naming the qvcoldhost of another build (say, the
// code before a change), the same sheet's set-up of this build against that build's, each with its
// own build's base package, in alternating rounds, first and later.
#include "bench/support/ColdProcess.h"
#include "bench/support/DemoPackagePrinter.h"
#include "bench/support/PairedRounds.h"
#include "bench/support/RatioReporter.h"
#include "core/TextConv.h"

#include <benchmark/benchmark.h>

#include <qvplatform/Paths.h>
#include <qvplatform/Spooler.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

void runCold(benchmark::State& state, const std::vector<std::string>& args, bool loaded) {
    QvBench::makeDemoPackagePrinter();
    std::unique_ptr<QvBench::DiskLoad> load;
    if (loaded) {
        load = std::make_unique<QvBench::DiskLoad>();
        if (!load->running()) {
            state.SkipWithError("the disk load did not start");
            return;
        }
    }
    QvBench::timeOnFreshRoots(state, args);
}

const std::vector<std::string> kSheet = {"sheet", Qvist::narrow(QvBench::kDemoPrinter)};
const std::vector<std::string> kRules = {"rules", QvBench::kDemoPackages[0], QvBench::kDemoPackages[1]};

// A benchmark's full name: each runs a few jobs per repetition, timed by hand.
std::string jobs(const char* name) {
    return std::string(name) + "/iterations:4/manual_time";
}

void ColdSheetQuiet(benchmark::State& state) {
    runCold(state, kSheet, false);
}
void ColdSheetUnderLoad(benchmark::State& state) {
    runCold(state, kSheet, true);
}
void ColdRulesQuiet(benchmark::State& state) {
    runCold(state, kRules, false);
}
void ColdRulesUnderLoad(benchmark::State& state) {
    runCold(state, kRules, true);
}

// The printer "Tabs", whose driver folder holds the driver's base package as the build makes it,
// beside the demo's package printer.
const wchar_t* const kTabsPrinter = L"Tabs";

void makeTabsPrinter() {
    static bool made = false;
    if (made)
        return;
    made = true;
    QvBench::makeDemoPackagePrinter();
    QvPlatform::Spooler::DriverSetup driver;
    driver.name = L"Tabs Driver";
    driver.driverPath = L"C:\\drivers\\tabs\\qvdrv.dll";
    driver.dataFile = L"C:\\drivers\\tabs\\Qd6u.xml";
    QvPlatform::Spooler::addDriver(driver);
    QvPlatform::Spooler::PrinterSetup printer;
    printer.name = kTabsPrinter;
    printer.driver = driver.name;
    printer.port = L"LPT1:";
    QvPlatform::Spooler::addPrinter(printer);
    const std::string folder = QvPlatform::Paths::toHost(L"C:\\drivers\\tabs");
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(std::string(QV_BINARY_DIR) + "/bin/packages/base.zip",
                               folder + "/Qd6ubase.zip", std::filesystem::copy_options::overwrite_existing);
    std::ofstream(folder + "/Qd6u.xml") << "<Configuration/>\n";
}

const std::vector<std::string> kTabsSheet = {"sheet", Qvist::narrow(kTabsPrinter)};
const std::vector<std::string> kEmpty = {"empty", "-"};

// The file a temporary "<name>.<pid>-<n>.tmp" or "~<name>.<pid>-<n>.tmp" is written for; any other
// path as it is.
std::string targetOf(std::string path) {
    const size_t slash = path.find_last_of('/') + 1;
    if (path.size() < 4 || path.compare(path.size() - 4, 4, ".tmp") != 0)
        return path;
    const size_t dot = path.rfind('.', path.size() - 5);
    if (dot == std::string::npos || dot < slash)
        return path;
    path.erase(dot);
    if (path[slash] == '~')
        path.erase(slash, 1);
    return path;
}

// Runs qvcoldhost with `args` and --disk on `root` and prints, file by file (paths under the
// root), its durable replaces, its renames (unflushed ones included) and its flushes to disk
// (a temporary's counted for the file it is written for, a folder's for the file renamed into
// it), and their totals.
void printDiskCalls(const char* job, const std::vector<std::string>& jobArgs, const std::string& root) {
    const std::string output = root + "/disk-calls.txt";
    std::vector<std::string> args = jobArgs;
    args.push_back("--disk");
    if (!QvBench::startColdHost(args, root, output).succeeded()) {
        std::printf("%s: qvcoldhost failed\n", job);
        return;
    }
    std::map<std::string, std::map<std::string, int>> byFile; // file, kind: count
    std::map<std::string, int> totals;
    std::ifstream in(output);
    std::string kind, path;
    int count = 0;
    while (in >> kind >> count && std::getline(in >> std::ws, path)) {
        path = targetOf(path);
        if (path.compare(0, root.size() + 1, root + "/") == 0)
            path.erase(0, root.size() + 1);
        byFile[path][kind] += count;
        totals[kind] += count;
    }
    std::printf("%s, what it asks of the disk (durable replaces, renames, flushes):\n", job);
    for (const auto& [file, kinds] : byFile) {
        auto of = [&](const char* k) { return kinds.count(k) ? kinds.at(k) : 0; };
        std::printf("  %-60s %d, %d, %d\n", file.c_str(), of("durable"), of("rename"), of("flush"));
    }
    std::printf("  in all: %d, %d, %d\n", totals["durable"], totals["rename"], totals["flush"]);
}

// One run's wall and CPU seconds.
struct Run {
    double wall = 0, cpu = 0;
};

bool timedRun(const std::vector<std::string>& args, const std::string& root, Run& run,
              const std::string& program = QvBench::coldHostProgram()) {
    const auto start = std::chrono::steady_clock::now();
    QvTesting::ChildProcess process = QvBench::startColdHostProgram(program, args, root);
    const bool ok = process.succeeded();
    run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.cpu = process.cpuSeconds();
    return ok;
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The tabs sheet and an empty process in alternating rounds, each on a fresh copy of the platform
// state (`first`) or both on one copy that a first set-up was made in, on a quiet disk or while
// another process keeps it busy with flushes (`loaded`); prints the medians of each side's times
// and of the rounds' ratios.
void printTabsRounds(bool first, int rounds, bool loaded = false) {
    std::unique_ptr<QvBench::DiskLoad> load;
    if (loaded) {
        load = std::make_unique<QvBench::DiskLoad>();
        if (!load->running()) {
            std::printf("cold tabs sheet: the disk load did not start\n");
            return;
        }
    }
    std::unique_ptr<QvBench::FreshRoot> kept;
    if (!first) {
        kept = std::make_unique<QvBench::FreshRoot>();
        Run ignored;
        if (!timedRun(kTabsSheet, kept->path(), ignored))
            return;
    }
    std::vector<double> sheetWall, sheetCpu, emptyWall, emptyCpu, wallRatio, cpuRatio;
    for (int i = 0; i < rounds; ++i) {
        std::unique_ptr<QvBench::FreshRoot> fresh;
        if (first)
            fresh = std::make_unique<QvBench::FreshRoot>();
        const std::string& root = first ? fresh->path() : kept->path();
        Run sheet, empty;
        const bool ok = i % 2 == 0 ? timedRun(kTabsSheet, root, sheet) && timedRun(kEmpty, root, empty)
                                   : timedRun(kEmpty, root, empty) && timedRun(kTabsSheet, root, sheet);
        if (!ok) {
            std::printf("cold tabs sheet: qvcoldhost failed\n");
            return;
        }
        sheetWall.push_back(sheet.wall);
        sheetCpu.push_back(sheet.cpu);
        emptyWall.push_back(empty.wall);
        emptyCpu.push_back(empty.cpu);
        wallRatio.push_back(sheet.wall / empty.wall);
        cpuRatio.push_back(empty.cpu > 0 ? sheet.cpu / empty.cpu : 0);
    }
    std::printf("cold headless sheet with the Basic, Finishing and Others tabs, %s%s, in alternating rounds "
                "(median of %d): %.1f ms wall, %.1f ms CPU; an empty process of the program %.1f ms wall, "
                "%.1f ms CPU; sheet / empty process %.2f wall, %.2f CPU\n",
                first ? "first set-up on the printer" : "a later set-up", loaded ? " under disk load" : "",
                rounds, median(sheetWall) * 1e3, median(sheetCpu) * 1e3, median(emptyWall) * 1e3,
                median(emptyCpu) * 1e3, median(wallRatio), median(cpuRatio));
}

// The tabs printer's package in the platform state copy `root` replaced by `package`.
void installTabsPackage(const std::string& root, const std::string& package) {
    const std::string installed = QvPlatform::Paths::toHost(L"C:\\drivers\\tabs\\Qd6ubase.zip");
    std::filesystem::copy_file(package, root + installed.substr(QvTesting::currentRoot().size()),
                               std::filesystem::copy_options::overwrite_existing);
}

// A fresh copy of the platform state for the reference build: with the base package that build
// made (bin/packages/base.zip of its tree), so that each build sets up its own plug-in library.
std::unique_ptr<QvBench::FreshRoot> referenceRoot(const std::string& package) {
    auto root = std::make_unique<QvBench::FreshRoot>();
    if (!package.empty())
        installTabsPackage(root->path(), package);
    return root;
}

// With QV_COLD_REFERENCE naming another build's qvcoldhost (the same program built from other
// sources, beside that build's libraries), the tabs sheet's set-up of this build against that
// build's in alternating rounds, each side on a fresh copy of the platform state (`first`) or on a
// copy of its own that its first set-up was made in, each with its own build's base package
// where the reference tree has one: a change's before and after in one run.
void printAgainstReference(bool first, int rounds) {
    const char* reference = std::getenv("QV_COLD_REFERENCE");
    if (!reference || !*reference)
        return;
    std::error_code error;
    const std::filesystem::path ownPackage =
        std::filesystem::path(reference).parent_path().parent_path() / "bin" / "packages" / "base.zip";
    const std::string package = std::filesystem::exists(ownPackage, error) ? ownPackage.string() : std::string();
    std::unique_ptr<QvBench::FreshRoot> keptOwn, keptReference;
    if (!first) {
        keptOwn = std::make_unique<QvBench::FreshRoot>();
        keptReference = referenceRoot(package);
        Run ignored;
        if (!timedRun(kTabsSheet, keptOwn->path(), ignored) ||
            !timedRun(kTabsSheet, keptReference->path(), ignored, reference)) {
            std::printf("cold tabs sheet against the reference build: a set-up failed\n");
            return;
        }
    }
    QvBench::PairedRounds wall, cpu;
    std::vector<double> ourWall, theirWall;
    for (int i = 0; i < rounds; ++i) {
        std::unique_ptr<QvBench::FreshRoot> own, other;
        if (first) {
            own = std::make_unique<QvBench::FreshRoot>();
            other = referenceRoot(package);
        }
        Run ours, theirs;
        auto runOurs = [&] { return timedRun(kTabsSheet, (first ? own : keptOwn)->path(), ours); };
        auto runTheirs = [&] {
            return timedRun(kTabsSheet, (first ? other : keptReference)->path(), theirs, reference);
        };
        const bool ok = i % 2 == 0 ? runOurs() && runTheirs() : runTheirs() && runOurs();
        if (!ok) {
            std::printf("cold tabs sheet against the reference build: a set-up failed\n");
            return;
        }
        wall.add(ours.wall, theirs.wall);
        cpu.add(ours.cpu, theirs.cpu);
        ourWall.push_back(ours.wall);
        theirWall.push_back(theirs.wall);
    }
    const std::string label = std::string("cold tabs sheet, ") +
                              (first ? "first set-up on the printer" : "a later set-up") +
                              ", this build / the reference build (QV_COLD_REFERENCE" +
                              (package.empty() ? ", this build's package" : ", its own package") + "), ";
    wall.print((label + "wall time").c_str());
    cpu.print((label + "CPU time").c_str());
    std::printf("%sthe two sides' medians: %.1f and %.1f ms wall\n", label.c_str(), median(ourWall) * 1e3,
                median(theirWall) * 1e3);
}

} // namespace

BENCHMARK(ColdSheetQuiet)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(ColdSheetUnderLoad)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(ColdRulesQuiet)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(ColdRulesUnderLoad)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("cold sheet set-up under disk load / the same on a quiet disk (wall time ratio)",
                     jobs("ColdSheetUnderLoad"), jobs("ColdSheetQuiet"));
        r.printRatio("cold sheet set-up / a new process loading the same rules, quiet disk (wall time ratio)",
                     jobs("ColdSheetQuiet"), jobs("ColdRulesQuiet"));
        r.printRatio(
            "cold sheet set-up / a new process loading the same rules, under disk load (wall time ratio)",
            jobs("ColdSheetUnderLoad"), jobs("ColdRulesUnderLoad"));
        makeTabsPrinter();
        {
            QvBench::FreshRoot root;
            printDiskCalls("cold sheet set-up of the demo's packages", kSheet, root.path());
        }
        {
            QvBench::FreshRoot root;
            printDiskCalls("cold tabs sheet, first set-up", kTabsSheet, root.path());
            printDiskCalls("cold tabs sheet, a later set-up", kTabsSheet, root.path());
        }
        printTabsRounds(true, 10);
        printTabsRounds(false, 10);
        printTabsRounds(true, 10, true);
        printAgainstReference(true, 20);
        printAgainstReference(false, 20);
    });
}
