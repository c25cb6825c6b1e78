// Setting and reading 10,000 settings in a property manager whose connected slot receives a
// change event per set, against a plain std::map of strings with a std::function call per set,
// measured in the same run.
#include "core/SignalTarget.h"
#include "properties/PropertyManager.h"

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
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

// The reference: each set keeps the entry before the change and calls the change callback
// with the name and both texts, as the manager's event carries them.
void PlainMap(benchmark::State& state) {
    const auto& keys = names();
    size_t events = 0;
    const std::function<void(const std::string&, const std::string&, const std::string&)> changed =
        [&events](const std::string&, const std::string&, const std::string&) { ++events; };
    for (auto _ : state) {
        std::map<std::string, std::string> settings;
        for (const auto& k : keys) {
            std::string& entry = settings[k.c_str()];
            const std::string before = entry;
            entry = "A4";
            changed(k, before, entry);
        }
        size_t total = 0;
        for (const auto& k : keys)
            total += settings[k.c_str()].size();
        benchmark::DoNotOptimize(total);
    }
    benchmark::DoNotOptimize(events);
}

// Each set raises the change event with the entry before and after it, which the connected
// slot receives.
void Manager(benchmark::State& state) {
    const auto& keys = names();
    Counter counter;
    for (auto _ : state) {
        Qvist::PropertyManager settings;
        settings.propertyChanged.connect(&counter, &Counter::onChange);
        for (const auto& k : keys) {
            Qvist::Property& entry = settings[k.c_str()];
            const Qvist::Property before = entry;
            entry = "A4";
            settings.changeValue(Qvist::PropertyChangedEventArg(settings, k, before, entry));
        }
        size_t total = 0;
        for (const auto& k : keys)
            total += static_cast<std::string>(settings[k.c_str()]).size();
        benchmark::DoNotOptimize(total);
    }
    if (counter.events != keys.size() * static_cast<size_t>(state.iterations()))
        state.SkipWithError("the connected slot missed events");
}

BENCHMARK(PlainMap)->Unit(benchmark::kMicrosecond);
BENCHMARK(Manager)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("manager / std::map", "Manager", "PlainMap");
    });
}
