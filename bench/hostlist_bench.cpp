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
#include "services/Archive.h"
#include "services/logger/NullLogger.h"

#include "bench/support/RatioReporter.h"
#include "testing/DemoPrinterSetup.h"

#include <qvplatform/Paths.h>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace Qvist;

namespace {

const wchar_t* const kPrinter = L"Bench";
const char* const kPackages[] = {"paper", "finishing"};

std::string sourceText(const std::string& path) {
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/" + path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A rules database made from the demo's rule script.
SmartPtr<BackingStore> rulesDatabase(const std::string& folder, const std::string& name) {
    const std::string path = folder + "/" + name + ".db";
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    const std::string script =
        sourceText("sdk/properties/RuleFileSchema.sql") + sourceText("programs/demo/rules/" + name + ".sql");
    sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    SmartPtr<BackingStore> store(new BackingStore());
    store->write(bytes.data(), bytes.size());
    store->seekStart(0);
    return store;
}

SmartPtr<BackingStore> textStore(const std::string& text) {
    SmartPtr<BackingStore> store(new BackingStore());
    store->write(text.data(), text.size());
    store->seekStart(0);
    return store;
}

// A printer whose driver folder holds "Qd6u.xml" and the two packages, made once.
void makePrinter() {
    static bool made = false;
    if (made)
        return;
    made = true;
    Services::Logger::setInstance(SmartPtr<Services::Logger>(new Services::NullLogger));
    QvTesting::addSpoolerPrinter(kPrinter);

    const std::string folder = QvPlatform::Paths::toHost(L"C:\\drivers");
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/Qd6u.xml") << "<Configuration/>\n";
    for (const char* name : kPackages) {
        Services::Archive zip(
            File(L"C:\\drivers\\Qd6u" + std::wstring(name, name + std::strlen(name)) + L".zip"));
        zip.write("plugins.info",
                  textStore(sourceText("programs/demo/rules/" + std::string(name) + ".info")));
        zip.write("rules.db", rulesDatabase(folder, name));
        zip.save();
    }
}

void AcquireCold(benchmark::State& state) {
    makePrinter();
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
    makePrinter();
    SmartPtr<QvistObj> first = UIHost::acquire(Printer(kPrinter), L"");
    for (auto _ : state) {
        SmartPtr<QvistObj> holder = UIHost::acquire(Printer(kPrinter), L"");
        benchmark::DoNotOptimize(holder.get());
    }
    UIHost::relinquishAll();
}

void RulesLoad(benchmark::State& state) {
    makePrinter();
    for (auto _ : state) {
        SmartPtr<State::Engine> engine(new State::Engine("", nullptr));
        for (const char* name : kPackages)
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
