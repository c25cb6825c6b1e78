// Runs the benchmarks of a program and keeps each one's CPU time per iteration (its wall time when
// it asks for real or manual time; the median of the repetitions when there are several) and its
// wall time, so the program can print its figures as ratios against the reference measured in the
// same run.
#pragma once
#include "testing/PlatformRoot.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace QvBench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.error_occurred)
                continue;
            const std::string name = nameOf(run);
            // A benchmark timed by wall clock or by hand names its time type ("real_time", "manual_time").
            const double wall = run.GetAdjustedRealTime();
            const double time = run.run_name.time_type.empty() ? run.GetAdjustedCPUTime() : wall;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times_[name] = time;
                wallTimes_[name] = wall;
                medians_.insert(name);
            } else if (run.run_type == Run::RT_Iteration && medians_.count(name) == 0) {
                times_[name] = time;
                wallTimes_[name] = wall;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The time of one benchmark by its full name ("Name/4096" with an argument) as above, 0 when it
    // did not run.
    double time(const std::string& name) const {
        auto it = times_.find(name);
        return it == times_.end() ? 0.0 : it->second;
    }
    // Its wall time per iteration, 0 when it did not run.
    double wallTime(const std::string& name) const {
        auto it = wallTimes_.find(name);
        return it == wallTimes_.end() ? 0.0 : it->second;
    }
    // Prints "label: measured / reference" when both ran.
    void printRatio(const char* label, const std::string& measured, const std::string& reference) const {
        print(label, time(measured), time(reference));
    }
    // The same of their wall times.
    void printWallRatio(const char* label, const std::string& measured, const std::string& reference) const {
        print(label, wallTime(measured), wallTime(reference));
    }

private:
    static void print(const char* label, double measured, double reference) {
        if (measured > 0 && reference > 0)
            std::printf("%s: %.2f\n", label, measured / reference);
    }
    // The run's name without the repetition count, which a benchmark may set of its own.
    static std::string nameOf(const Run& run) {
        benchmark::BenchmarkName name = run.run_name;
        name.repetitions.clear();
        return name.str();
    }

    std::map<std::string, double> times_;
    std::map<std::string, double> wallTimes_;
    std::set<std::string> medians_;
};

// The main of a benchmark program: runs everything in a fresh platform root, then lets `ratios`
// print its figures. Unless the command line says otherwise each benchmark runs six times, the
// repetitions of all of them interleaved in random order (so a change in the machine's load
// falls on a measured job and its reference alike), and only the aggregates are shown.
inline int runWithRatios(int argc, char** argv, const std::function<void(const RatioReporter&)>& ratios) {
    QvTesting::PlatformRoot root;
    std::vector<char*> args(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=6";
    char aggregates[] = "--benchmark_display_aggregates_only=true";
    char interleaved[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + (argc > 0 ? 1 : 0), {repetitions, aggregates, interleaved});
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    ratios(reporter);
    return 0;
}

} // namespace QvBench
