// The host list's acquire of a printer's settings state: cold (a new process, so a fresh list
// and the whole set-up with package installation and rule loading, each time on a fresh copy of
// the printer's platform state) and warm (the same key again), against the bare rule-engine load
// of the same packages (an engine and loadRules of the same rule files: in a new process for the
// cold case, in this one for the warm case), measured in the same run and printed as ratios.
#include "core/BackingStore.h"
#include "core/File.h"
#include "core/Printer.h"
#include "core/TextConv.h"
#include "model/QvistObj.h"
#include "model/UIHost.h"
#include "properties/Engine.h"

#include "bench/support/ColdProcess.h"
#include "bench/support/DemoPackagePrinter.h"
#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <iterator>
#include <string>
#include <vector>

using namespace Qvist;

namespace {

using QvBench::kDemoPackages;
using QvBench::makeDemoPackagePrinter;
const wchar_t* const kPrinter = QvBench::kDemoPrinter;

// Wall time from the new process's start to its exit.
void runCold(benchmark::State& state, const std::vector<std::string>& args) {
    makeDemoPackagePrinter();
    QvBench::timeOnFreshRoots(state, args);
}

void AcquireCold(benchmark::State& state) {
    runCold(state, {"acquire", narrow(kPrinter)});
}

void RulesLoadCold(benchmark::State& state) {
    std::vector<std::string> args{"rules"};
    args.insert(args.end(), std::begin(kDemoPackages), std::end(kDemoPackages));
    runCold(state, args);
}

void AcquireWarm(benchmark::State& state) {
    makeDemoPackagePrinter();
    SmartPtr<QvistObj> first = UIHost::acquire(Printer(kPrinter), L"");
    for (auto _ : state) {
        SmartPtr<QvistObj> holder = UIHost::acquire(Printer(kPrinter), L"");
        benchmark::DoNotOptimize(holder.get());
    }
    UIHost::relinquishAll();
}

void RulesLoad(benchmark::State& state) {
    makeDemoPackagePrinter();
    for (auto _ : state) {
        SmartPtr<State::Engine> engine(new State::Engine("", nullptr));
        for (const char* name : kDemoPackages)
            engine->loadRules("qv:C:\\drivers\\Qd6u" + std::string(name) + ".zip\\rules.db", name, "1.0");
        benchmark::DoNotOptimize(engine.get());
    }
}

} // namespace

BENCHMARK(AcquireCold)->UseManualTime()->Iterations(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(RulesLoadCold)->UseManualTime()->Iterations(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(AcquireWarm)->Unit(benchmark::kMicrosecond);
BENCHMARK(RulesLoad)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("acquire cold (a new process) / engine and loadRules of the same rule files in a new "
                     "process (wall time ratio)",
                     "AcquireCold/iterations:4/manual_time", "RulesLoadCold/iterations:4/manual_time");
        r.printRatio("acquire warm (the same key) / engine and loadRules of the same rule files",
                     "AcquireWarm", "RulesLoad");
    });
}
