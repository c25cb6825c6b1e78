// The bus's cost over the work it carries: calls through jCall against calling the method's
// function directly with the same json values, and a package list parsed as the bus's json
// value against nlohmann-json parsing it directly.
#include "support/PairedRounds.h"
#include "support/RatioReporter.h"

#include "tessel/TesselManager.h"
#include "tessel/TesselModule.h"

#include <nlohmann/json.hpp>

#include <benchmark/benchmark.h>

#include <string>

namespace {

using TesselCore::json;

// The first ratio label in main spells this count out as 10,000, so the two have to change
// together.
constexpr int kCalls = 10000;
constexpr int kEntries = 1000;

class Joiner : public ITessel {
public:
    // Both sides of the comparison end up in this function, so the time between them is the
    // dispatch alone. With the values of first() and second() a result has 28 + 1 + 20 = 49
    // characters.
    json Join(const json& a, const json& b) { return a.asString() + "/" + b.asString(); }
};

void fill(TesselMeta::MetaClass& cls) {
    cls.constructor<Joiner>().method("Join", &Joiner::Join);
}
// Constructed at namespace scope, so the class is registered before main runs and before session()
// asks for it by the same string, "BenchJoiner".
const TesselMeta::ClassRegistration registration("BenchJoiner", fill);

TesselSession& session() {
    // The lambda returns std::ref because a plain return would deduce a value type and try to copy
    // the session. Being a static's initializer, it also adds the interface only once.
    static TesselSession& s = [] {
        TesselSession& made = TesselManager::getInstance().session("bench");
        // The alias given here is the prefix throughBus calls under, "J.Join".
        made.jCall("TESSEL.addInterface", "BenchJoiner", json::parse(R"({"alias":"J"})"));
        return std::ref(made);
    }();
    return s;
}

const json& first() {
    static const json a("C:\\ProgramData\\fennick\\cache");
    return a;
}
const json& second() {
    static const json b("plugins/onetouch.zip");
    return b;
}

// Summing the result lengths makes each call's result count towards the returned value, which the
// benchmark then keeps alive.
size_t throughBus() {
    size_t total = 0;
    for (int i = 0; i < kCalls; ++i)
        total += session().jCall("J.Join", first(), second()).asString().size();
    return total;
}

size_t direct() {
    static Joiner joiner;
    size_t total = 0;
    for (int i = 0; i < kCalls; ++i)
        total += joiner.Join(first(), second()).asString().size();
    return total;
}

const std::string& packageList() {
    static const std::string text = [] {
        std::string t = "{\"Qv3Packages\": [";
        for (int i = 0; i < kEntries; ++i) {
            std::string n = std::to_string(i);
            t += std::string(i ? "," : "") + "{\"Namespace\": \"plugin" + n +
                 "\", \"Type\": \"plugin\", \"Version\": \"1.2.0." + n + "\", \"Archive\": \"plugin" + n +
                 ".zip\", \"path\": \"plugins/plugin" + n +
                 ".zip\", \"MD5\": \"9e107d9d372bb6826bd81d3542a419d6\", \"deploy\": true, \"valid\": true, "
                 "\"size\": " +
                 std::to_string(40000 + i) +
                 ", \"enable\": [{\"cond\": \"true\"}], \"Metadata\": {\"Description\": \"Plug-in " + n +
                 "\", \"AutoEnable\": \"true\", \"Merge\": false}}";
        }
        return t + "]}";
    }();
    return text;
}

// Both parsers read the same static text, and taking the array's size (1000 here) uses the parsed
// tree.
size_t parseBus() {
    return json::parse(packageList())["Qv3Packages"].size();
}

size_t parseNlohmann() {
    // ordered_json keeps an object's keys in insertion order, where the plain nlohmann::json type
    // sorts them.
    return nlohmann::ordered_json::parse(packageList())["Qv3Packages"].size();
}

// Filled by InRounds and printed by main after the benchmarks have run, so it has to outlive the
// single benchmark call.
QvBench::PairedRounds& callRounds() {
    static QvBench::PairedRounds r;
    return r;
}
QvBench::PairedRounds& parseRounds() {
    static QvBench::PairedRounds r;
    return r;
}

void CallsThroughBus(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(throughBus());
}
void CallsDirect(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(direct());
}
void ParseAsBusJson(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(parseBus());
}
void ParseWithNlohmann(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(parseNlohmann());
}
void InRounds(benchmark::State& state) {
    for (auto _ : state) {
        // The bus side goes first in both pairs, matching the order of the labels main prints.
        callRounds().round([] { benchmark::DoNotOptimize(throughBus()); },
                           [] { benchmark::DoNotOptimize(direct()); });
        parseRounds().round([] { benchmark::DoNotOptimize(parseBus()); },
                            [] { benchmark::DoNotOptimize(parseNlohmann()); });
    }
}

BENCHMARK(CallsThroughBus)->Unit(benchmark::kMillisecond);
BENCHMARK(CallsDirect)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseAsBusJson)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseWithNlohmann)->Unit(benchmark::kMillisecond);
BENCHMARK(InRounds)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        // The last two arguments must equal the registered function names, which carry no suffix
        // because no arguments or minimum time are set.
        r.printRatio("10,000 two-argument calls: jCall / direct (goal 3)", "CallsThroughBus", "CallsDirect");
        r.printRatio("1,000-entry package list: bus json / nlohmann-json (goal 1.2)", "ParseAsBusJson",
                     "ParseWithNlohmann");
        callRounds().print("jCall / direct");
        parseRounds().print("bus json / nlohmann-json");
    });
}
