// The host list's acquire of a printer's settings state: cold (a fresh list, so the whole
// set-up with package installation and rule loading) and warm (the same key again), against
// the bare rule-engine load of the same packages (an engine and loadRules of the same rule
// files), measured in the same run and printed as ratios.
#include "core/BackingStore.h"
#include "core/File.h"
#include "core/Printer.h"
#include "model/QvistObj.h"
#include "model/UIHost.h"
#include "properties/Engine.h"

#include "bench/support/DemoPackagePrinter.h"
#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace Qvist;

namespace {

using QvBench::kDemoPackages;
using QvBench::makeDemoPackagePrinter;
const wchar_t* const kPrinter = QvBench::kDemoPrinter;

void AcquireCold(benchmark::State& state) {
    makeDemoPackagePrinter();
    for (auto _ : state) {
        state.PauseTiming();
        UIHost::relinquishAll();
        state.ResumeTiming();
        SmartPtr<QvistObj> holder = UIHost::acquire(Printer(kPrinter), L"");
        benchmark::DoNotOptimize(holder.get());
    }
    UIHost::relinquishAll();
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

BENCHMARK(AcquireCold)->Unit(benchmark::kMicrosecond);
BENCHMARK(AcquireWarm)->Unit(benchmark::kMicrosecond);
BENCHMARK(RulesLoad)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("acquire cold (a fresh list) / engine and loadRules of the same rule files",
                     "AcquireCold", "RulesLoad");
        r.printRatio("acquire warm (the same key) / engine and loadRules of the same rule files",
                     "AcquireWarm", "RulesLoad");
    });
}
