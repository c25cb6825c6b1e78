// A headless document sheet's cold set-up: a new process that sets up a UI host on the demo's
// package printer and runs it in "DocProp", each time on a fresh copy of the printer's platform
// state, timed from the process's start to its exit (wall time), on a quiet disk and while another
// process writes and flushes files in a loop, against a new process that loads the same packages'
// rules into an engine (no state file written) in the same two conditions, reported as ratios; and
// the durable replaces of each state file that one such set-up makes.
#include "bench/support/ColdProcess.h"
#include "bench/support/DemoPackagePrinter.h"
#include "bench/support/RatioReporter.h"
#include "core/TextConv.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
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

// Prints the durable replaces of each state file one cold set-up makes, as qvcoldhost counts them.
void printReplaces() {
    QvBench::makeDemoPackagePrinter();
    QvBench::FreshRoot root;
    const std::string counts = root.path() + "/replaces.txt";
    std::vector<std::string> args = kSheet;
    args.push_back("--replaces");
    if (!QvBench::startColdHost(args, root.path(), counts).succeeded())
        return;
    std::ifstream in(counts);
    int count = 0;
    std::string file;
    while (in >> count && std::getline(in >> std::ws, file))
        std::printf("durable replaces of %s in a cold sheet set-up: %d\n",
                    file.substr(std::min(file.size(), root.path().size() + 1)).c_str(), count);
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
        printReplaces();
    });
}
