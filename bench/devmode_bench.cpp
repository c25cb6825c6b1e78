// A whole DEVMODE (public part, a Unidrv core part and a private block of 300 fields) read into
// settings and written back, against a plain memcpy of the same bytes, measured in the same run
// and printed as a ratio.
#include "devmode/Devmode.h"
#include "services/logger/NullLogger.h"
#include "testing/DevmodeBuffers.h"

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Qvist;

namespace {

constexpr uint16_t kCoreSize = 24;

// 300 fields of the four kinds, in turn: integers, texts, reals and three-option enumerations.
std::vector<std::string> fieldRows() {
    std::vector<std::string> rows;
    for (int i = 0; i < 300; ++i) {
        const std::string name = "Feature" + std::to_string(1000 + i);
        switch (i % 4) {
        case 0:
            rows.insert(rows.end(), {name, "int", "#value", std::to_string(i)});
            break;
        case 1:
            rows.insert(rows.end(), {name, "string", "#value", "Text " + std::to_string(i)});
            break;
        case 2:
            rows.insert(rows.end(), {name, "real", "#value", "1.5"});
            break;
        default:
            for (const char* option : {"Off", "Low", "High"})
                rows.insert(rows.end(), {name, "enum", option, "Low"});
        }
    }
    return rows;
}

struct Fixture {
    Fixture()
        : logger(new Services::NullLogger), fields(new PrivateDevmode(logger, fieldRows())),
          devmode(new Devmode(logger, SmartPtr<PublicDevMode>(), fields)),
          whole(QvTesting::wholeDevmode(QvTesting::publicDevmode(), QvTesting::CoreLayout::Unidrv, kCoreSize,
                                        QvTesting::blockOf(*fields))) {
        Services::Logger::setInstance(logger);
    }

    SmartPtr<Services::Logger> logger;
    SmartPtr<PrivateDevmode> fields;
    SmartPtr<Devmode> devmode;
    std::vector<uint8_t> whole;
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void ReadAndWrite(benchmark::State& state) {
    Fixture& f = fixture();
    DEVMODEW* publicPart = QvTesting::devmodeIn(f.whole);
    KestDevMode* block = QvTesting::blockIn(f.whole, QvTesting::blockOffsetIn(kCoreSize));
    size_t settingsCount = 0;
    for (auto _ : state) {
        PropertyManager settings;
        f.devmode->readFrom(publicPart, block, nullptr, settings);
        f.devmode->writeTo(settings, nullptr, publicPart, block);
        settingsCount = settings.size();
        benchmark::ClobberMemory();
    }
    state.counters["settings"] = static_cast<double>(settingsCount);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.whole.size()));
}

void Memcpy(benchmark::State& state) {
    Fixture& f = fixture();
    std::vector<uint8_t> copy(f.whole.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), f.whole.data(), f.whole.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.whole.size()));
}

} // namespace

BENCHMARK(ReadAndWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(Memcpy)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("readFrom + writeTo of a whole DEVMODE (300 fields) / memcpy of its bytes",
                     "ReadAndWrite", "Memcpy");
    });
}
