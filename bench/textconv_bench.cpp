// widen and narrow against the system's converter (iconv) on the same texts, reported as the
// ratio of their times (below 1: ours is faster); narrowing also in alternating rounds.
#include "core/TextConv.h"
#include "qvplatform/Text.h"

#include "bench/support/PairedRounds.h"
#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <iconv.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// About 1 MiB of text made of the given code points.
std::string corpus(const std::vector<uint32_t>& cps) {
    std::wstring w;
    // Whole sequences are added until 512 Ki UTF-16 units are reached, so the text never ends
    // inside one. The UTF-8 result varies with the script: about 512 KiB for ASCII, about 1.5 MiB
    // for the CJK text at three bytes a character.
    while (w.size() < 512 * 1024)
        for (uint32_t cp : cps) {
            if (cp > 0xFFFF) {
                // Splits the code point into a surrogate pair. 0xD7C0 is 0xD800 less 0x40, which
                // takes off the 0x10000 offset in the same step: 0x1F600 gives 0xD7C0 + 0x7D =
                // 0xD83D, then 0xDC00 + 0x200 = 0xDE00.
                w.push_back(static_cast<wchar_t>(0xD7C0 + (cp >> 10)));
                w.push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
            } else {
                w.push_back(static_cast<wchar_t>(cp));
            }
        }
    return Qvist::narrow(w);
}

// The keys serve twice, as part of the benchmark names and as the argument by which a benchmark
// finds its text. The map is built once, so references into it stay valid.
const std::map<std::string, std::string>& corpora() {
    static const std::map<std::string, std::string> c = {
        {"ascii",
         corpus({'P', 'r', 'i', 'n', 't', 'e', 'r', ' ', 's', 'e', 't', 't', 'i', 'n', 'g', 's', '\n'})},
        {"latin", corpus({'c', 'a', 'f', 0xE9, ' ', 0xFC, 'b', 'e', 'r', ' ', 0xF1, 0xE5})},
        {"cjk", corpus({0x5370, 0x5237, 0x8A2D, 0x5B9A, 0x3002, 0x7528, 0x7D19})},
        {"emoji", corpus({0x1F600, 0x1F5A8, ' ', 0x1F4C4})},
    };
    return c;
}

std::string toUtf16le(const std::wstring& w) {
    const std::vector<uint8_t> bytes = QvPlatform::toUtf16Bytes(w, false);
    return std::string(bytes.begin(), bytes.end());
}

void systemConvert(iconv_t cd, const std::string& in, std::string& out) {
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    // Returns the converter to its initial state, since one descriptor serves all iterations.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    benchmark::DoNotOptimize(dst);
}

void BM_widen(benchmark::State& state, std::string name) {
    const std::string& text = corpora().at(name);
    for (auto _ : state)
        benchmark::DoNotOptimize(Qvist::widen(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_narrow(benchmark::State& state, std::string name) {
    // The widening that prepares the input happens before the loop and is not timed.
    const std::wstring wide = Qvist::widen(corpora().at(name));
    for (auto _ : state)
        benchmark::DoNotOptimize(Qvist::narrow(wide));
    // Counts two bytes per UTF-16 unit rather than sizeof(wchar_t), so the throughput compares
    // with that of iconv, whose input is raw UTF-16.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * wide.size() * 2));
}

void BM_iconvWiden(benchmark::State& state, std::string name) {
    const std::string& text = corpora().at(name);
    // Naming the byte order keeps iconv from putting a byte order mark in front of the output.
    iconv_t cd = iconv_open("UTF-16LE", "UTF-8");
    // ASCII is the worst case, one byte becoming two, so twice the input always suffices.
    std::string out(text.size() * 2 + 16, '\0');
    for (auto _ : state)
        systemConvert(cd, text, out);
    iconv_close(cd);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_iconvNarrow(benchmark::State& state, std::string name) {
    const std::string raw = toUtf16le(Qvist::widen(corpora().at(name)));
    iconv_t cd = iconv_open("UTF-8", "UTF-16LE");
    // Two bytes of UTF-16 become at most three of UTF-8, and a surrogate pair's four stay four, so
    // twice the input is ample.
    std::string out(raw.size() * 2 + 16, '\0');
    for (auto _ : state)
        systemConvert(cd, raw, out);
    iconv_close(cd);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * raw.size()));
}

// Narrowing, ours and the system's, in alternating rounds of one conversion a side.
std::map<std::string, QvBench::PairedRounds>& narrowRounds() {
    // Static, so the rounds outlive the benchmark functions and main can print them; repeated
    // calls for one text add to the same entry.
    static std::map<std::string, QvBench::PairedRounds> rounds;
    return rounds;
}

void BM_narrowInRounds(benchmark::State& state, std::string name) {
    const std::wstring wide = Qvist::widen(corpora().at(name));
    const std::string raw = toUtf16le(wide);
    iconv_t cd = iconv_open("UTF-8", "UTF-16LE");
    std::string out(raw.size() * 2 + 16, '\0');
    // The time the library reports here covers both converters together; the ratio comes from the
    // rounds instead.
    for (auto _ : state)
        narrowRounds()[name].round([&] { benchmark::DoNotOptimize(Qvist::narrow(wide)); },
                                   [&] { systemConvert(cd, raw, out); });
    iconv_close(cd);
}

} // namespace

int main(int argc, char** argv) {
    // Registered at run time because the names come from the corpora, and before runWithRatios so
    // that the run includes them.
    for (const auto& [name, text] : corpora()) {
        benchmark::RegisterBenchmark(("widen/" + name).c_str(), BM_widen, name);
        benchmark::RegisterBenchmark(("iconv_widen/" + name).c_str(), BM_iconvWiden, name);
        benchmark::RegisterBenchmark(("narrow/" + name).c_str(), BM_narrow, name);
        benchmark::RegisterBenchmark(("iconv_narrow/" + name).c_str(), BM_iconvNarrow, name);
        benchmark::RegisterBenchmark(("narrow_in_rounds/" + name).c_str(), BM_narrowInRounds, name);
    }
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        for (const auto& [name, text] : corpora())
            for (const char* op : {"widen", "narrow"}) {
                std::string label = std::string(op) + " " + name + " ours/iconv time ratio";
                r.printRatio(label.c_str(), std::string(op) + "/" + name,
                             std::string("iconv_") + op + "/" + name);
            }
        // Holds only the texts whose paired benchmark ran, so one left out by a filter prints no
        // line here.
        for (const auto& [name, rounds] : narrowRounds())
            rounds.print(("narrow " + name + " ours/iconv time ratio").c_str());
    });
}
