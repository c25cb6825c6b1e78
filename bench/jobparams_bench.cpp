// The job parameters text a start of document stores in the spooled job (the settings document
// framed by its byte count, as UTF-16), against the stand-in's own UTF-8 to UTF-16 conversion of
// the same bytes, for documents of 10 KB to 5 MB, printed as ratios: the text must grow with the
// document as the plain conversion does.
#include "JobSettings.h"

#include "bench/support/RatioReporter.h"
#include "qvplatform/Text.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const std::vector<size_t> kSizes = {10u << 10, 100u << 10, 1u << 20, 5u << 20};

// A settings document of about `bytes` bytes, with some non-ASCII names as users write them.
std::string settingsDocument(size_t bytes) {
    std::string text = "<QvPropertyManager>";
    for (size_t i = 0; text.size() < bytes; ++i)
        text += "<Property name=\"Setting" + std::to_string(i) + "\" value=\"J\xC3\xBCrgen " +
                std::to_string(i * 7) + "\"/>";
    return text + "</QvPropertyManager>";
}

void BM_parameters(benchmark::State& state) {
    const std::string document = settingsDocument(static_cast<size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Qvist::jobParametersText(document));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.size()));
}

void BM_conversion(benchmark::State& state) {
    const std::string document = settingsDocument(static_cast<size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(QvPlatform::fromUtf8(document));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.size()));
}

} // namespace

int main(int argc, char** argv) {
    for (size_t size : kSizes) {
        benchmark::RegisterBenchmark("parameters", BM_parameters)->Arg(static_cast<int64_t>(size));
        benchmark::RegisterBenchmark("conversion", BM_conversion)->Arg(static_cast<int64_t>(size));
    }
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        for (size_t size : kSizes) {
            const std::string arg = "/" + std::to_string(size);
            const std::string label =
                "parameters text " + std::to_string(size >> 10) + " KB / conversion time ratio";
            r.printRatio(label.c_str(), "parameters" + arg, "conversion" + arg);
        }
    });
}
