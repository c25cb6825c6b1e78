// The row building of the package details for answers of 10, 1,000 and 10,000 entries (no view
// attached), against a plain loop building the same six texts from the same answer; reported as
// the ratio of their times per size (above 1: the row building costs that many times the loop).
#include "FennickPackageRows.h"
#include "core/TextConv.h"

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace Qvist;
using TesselCore::json;

namespace {

// Answers are built once per size and kept. References into a std::map survive later insertions,
// so an answer handed out stays valid when another size is added.
const json& answer(int entries) {
    static std::map<int, json> answers;
    json& out = answers[entries];
    // A slot just made by the lookup is not an array yet, which tells a new size from one already
    // built.
    if (out.isArray())
        return out;
    out = json::array();
    for (int i = 0; i < entries; ++i) {
        json entry = json::object();
        // One entry in ten is invalid (3, 13, 23 and so on), so 1,000 entries leave 900 valid
        // ones.
        entry["valid"] = i % 10 != 3;
        entry["Namespace"] = "ns." + std::to_string(i);
        entry["Type"] = i % 2 ? "plugin" : "userdata";
        entry["Archive"] = "p" + std::to_string(i) + ".cfp";
        entry["Metadata"]["Description"] = "Package " + std::to_string(i);
        entry["Version"] = "1." + std::to_string(i);
        // Gives sizes with a fraction in KB: entry 2 has 2560 bytes, shown by the plain loop as
        // "2.50 KB". The largest, for entry 9999, is 10,239,488 and fits an int.
        entry["size"] = 1024 * i + 512;
        out.push_back(std::move(entry));
    }
    return out;
}

void BM_PackageRows(benchmark::State& state) {
    const json& entries = answer(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new list for each pass keeps rows from piling up; creating and releasing it is part of
        // the measured time, as the vector is in the plain loop.
        SmartPtr<XUL::DefaultListViewData> list(new XUL::DefaultListViewData);
        appendPackageRows(entries, *list);
        benchmark::DoNotOptimize(list->size());
    }
    // Counts entries read, not rows made, so the skipped invalid ones are included. BM_PlainLoop
    // counts the same way, which keeps the two rates comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PackageRows)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

std::wstring wide(const std::string& text) {
    return widen(text);
}

void BM_PlainLoop(benchmark::State& state) {
    const json& entries = answer(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<std::vector<std::wstring>> rows;
        const json::Elements& all = entries.elements();
        for (size_t i = 0; i < all.size(); ++i) {
            const json& e = all[i];
            // Invalid entries add no row, so an answer of 10 gives 9 rows.
            if (!e["valid"].asBool())
                continue;
            // Decides two of the six texts: the type, and the version label, which gains
            // "(PSCRIPT)" for anything but a plugin. In the made answers odd entries are plugins
            // and even ones are userdata.
            const bool plugin = e["Type"].asString() == "plugin";
            char size[64];
            std::snprintf(size, sizeof size, "%.2f KB", e["size"].asReal() / 1024.0);
            rows.push_back({L"Plugin_000", wide(e["Metadata"]["Description"].asString()),
                            std::wstring(plugin ? L"$IDS_FENNICK_PLUGIN;" : L"$IDS_FENNICK_UDATA;") +
                                L" ($IDS_FENNICK_NO_ACL;)",
                            plugin ? L"$IDS_FENNICK_V3;" : L"$IDS_FENNICK_V3; (PSCRIPT)", wide(e["Version"].asString()),
                            wide(size)});
        }
        // Keeps the compiler from dropping the rows as unused work.
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainLoop)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        // The sizes are text because they are joined to the benchmark names, as in
        // "BM_PackageRows/1000"; they must match the Arg values registered for both benchmarks.
        for (const char* size : {"10", "1000", "10000"})
            r.printRatio((std::string("package rows vs plain loop, ") + size + " entries (time ratio)").c_str(),
                         std::string("BM_PackageRows/") + size, std::string("BM_PlainLoop/") + size);
    });
}
