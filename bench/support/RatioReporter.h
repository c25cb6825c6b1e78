// Runs the benchmarks of a program and keeps each one's time per iteration, so the program
// can print its figures as ratios against the reference measured in the same run.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace QvBench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times_[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // The time of one benchmark by its full name ("Name/4096" with an argument), 0 when it did not run.
    double time(const std::string& name) const {
        auto it = times_.find(name);
        return it == times_.end() ? 0.0 : it->second;
    }
    // Prints "label: measured / reference" when both ran.
    void printRatio(const char* label, const std::string& measured, const std::string& reference) const {
        double m = time(measured), r = time(reference);
        if (m > 0 && r > 0)
            std::printf("%s: %.2f\n", label, m / r);
    }

private:
    std::map<std::string, double> times_;
};

// The main of a benchmark program: runs everything, then lets `ratios` print its figures.
inline int runWithRatios(int argc, char** argv, const std::function<void(const RatioReporter&)>& ratios) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    ratios(reporter);
    return 0;
}

} // namespace QvBench
