// A headless document sheet's cold set-up: a new process that sets up a UI host on the demo's
// package printer and runs it in "DocProp", each time on a fresh copy of the printer's platform
// state, timed from the process's start to its exit (wall time), on a quiet disk and while another
// process writes and flushes files in a loop, against a new process that loads the same packages'
// rules into an engine (no state file written) in the same two conditions, reported as ratios.
#include "bench/support/ColdProcess.h"
#include "bench/support/DemoPackagePrinter.h"
#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A copy of the current platform root, made before the job and removed after it.
class FreshRoot {
public:
    FreshRoot() {
        std::string tmpl = std::filesystem::temp_directory_path().string() + "/qvcold-XXXXXX";
        if (mkdtemp(tmpl.data()))
            path_ = tmpl;
        std::filesystem::copy(QvTesting::currentRoot(), path_, std::filesystem::copy_options::recursive);
        // The copy reaches the disk before the job starts, so the job's flushes carry only its own.
        int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            ::syncfs(fd);
            ::close(fd);
        }
    }
    ~FreshRoot() { QvTesting::removeTree(path_); }
    FreshRoot(const FreshRoot&) = delete;
    FreshRoot& operator=(const FreshRoot&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

void runCold(benchmark::State& state, const std::vector<std::string>& args, bool loaded) {
    QvBench::makeDemoPackagePrinter();
    std::unique_ptr<QvBench::DiskLoad> load;
    if (loaded)
        load = std::make_unique<QvBench::DiskLoad>();
    for (auto _ : state) {
        FreshRoot root;
        if (!QvBench::timeColdHost(state, args, root.path()))
            break;
    }
}

const std::vector<std::string> kSheet = {"sheet", "Bench"};
const std::vector<std::string> kRules = {"rules", "paper", "finishing"};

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

} // namespace

BENCHMARK(ColdSheetQuiet)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(ColdSheetUnderLoad)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(ColdRulesQuiet)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(ColdRulesUnderLoad)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("cold sheet set-up under disk load / the same on a quiet disk (wall time ratio)",
                     "ColdSheetUnderLoad/iterations:4/manual_time",
                     "ColdSheetQuiet/iterations:4/manual_time");
        r.printRatio("cold sheet set-up / a new process loading the same rules, quiet disk (wall time ratio)",
                     "ColdSheetQuiet/iterations:4/manual_time", "ColdRulesQuiet/iterations:4/manual_time");
        r.printRatio(
            "cold sheet set-up / a new process loading the same rules, under disk load (wall time ratio)",
            "ColdSheetUnderLoad/iterations:4/manual_time", "ColdRulesUnderLoad/iterations:4/manual_time");
    });
}
