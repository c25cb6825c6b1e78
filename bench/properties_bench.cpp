// Setting and reading 10,000 settings in a property manager that has one connected slot,
// against a plain std::map of strings doing the same work, measured in the same run.
#include "core/SignalTarget.h"
#include "properties/PropertyManager.h"

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kCount = 10000;

const std::vector<std::string>& names() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> v;
        for (int i = 0; i < kCount; ++i)
            v.push_back("Feature" + std::to_string(i * 7919 % kCount));
        return v;
    }();
    return all;
}

struct Counter : Qvist::SignalTarget {
    size_t events = 0;
    void onChange(Qvist::PropertyChangedEventArg) { ++events; }
};

void PlainMap(benchmark::State& state) {
    const auto& keys = names();
    for (auto _ : state) {
        std::map<std::string, std::string> settings;
        for (const auto& k : keys)
            settings[k.c_str()] = "A4";
        size_t total = 0;
        for (const auto& k : keys)
            total += settings[k.c_str()].size();
        benchmark::DoNotOptimize(total);
    }
}

void Manager(benchmark::State& state) {
    const auto& keys = names();
    Counter counter;
    for (auto _ : state) {
        Qvist::PropertyManager settings;
        settings.propertyChanged.connect(&counter, &Counter::onChange);
        for (const auto& k : keys)
            settings[k.c_str()] = "A4";
        size_t total = 0;
        for (const auto& k : keys)
            total += static_cast<std::string>(settings[k.c_str()]).size();
        benchmark::DoNotOptimize(total);
    }
}

BENCHMARK(PlainMap)->Unit(benchmark::kMicrosecond);
BENCHMARK(Manager)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("manager / std::map", "Manager", "PlainMap");
    });
}
