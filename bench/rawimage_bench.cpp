// The pixel operations of a 20-megapixel RGBA raw image (changeFormat to Gray, premultiplyAlpha
// over white) against a plain loop doing the same arithmetic over the same bytes in memory,
// reported as the ratio of their times (1 means the store and the row dispatch cost nothing).
#include "core/Colour.h"
#include "resources/RawImage.h"

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <vector>

using namespace Qvist;

namespace {

// 5000 by 4000 gives 20,000,000 pixels, so 80,000,000 bytes at four per pixel.
constexpr int32_t kWidth = 5000;
constexpr int32_t kHeight = 4000;

// Filled once, on the first call, and then shared, so both sides of a ratio work on the same
// bytes. The callers fetch it before their timed loops, which keeps the filling out of the
// figures.
const std::vector<uint8_t>& pixels() {
    static const std::vector<uint8_t> bytes = [] {
        std::vector<uint8_t> b(size_t(kWidth) * kHeight * 4);
        uint32_t state = 20261228;
        for (uint8_t& v : b) {
            // The unsigned arithmetic wraps modulo 2^32, and the fixed seed gives the same bytes
            // in each run. The top eight bits are taken because the low bits of such a generator
            // repeat after short periods.
            state = state * 1664525u + 1013904223u;
            v = static_cast<uint8_t>(state >> 24);
        }
        return b;
    }();
    return bytes;
}

SmartPtr<RawImage> source() {
    // One image serves all iterations of both benchmarks, so the figures are comparable only while
    // the measured operations leave it unchanged.
    static SmartPtr<RawImage> image = [] {
        SmartPtr<RawImage> made(new RawImage("bench.rim", size_t{0}));
        made->setWidth(kWidth);
        made->setHeight(kHeight);
        made->setComponents(4);
        made->setBPC(8);
        made->setColourMode(RGBA);
        made->writeHeader();
        made->writeImageData(pixels().data(), pixels().size());
        return made;
    }();
    return image;
}

void ChangeFormatToGray(benchmark::State& state) {
    SmartPtr<RawImage> image = source();
    for (auto _ : state)
        benchmark::DoNotOptimize(image->changeFormat(Gray).get());
}

void PlainLoopToGray(benchmark::State& state) {
    const std::vector<uint8_t>& in = pixels();
    for (auto _ : state) {
        std::vector<uint8_t> out(in.size() / 4);
        for (size_t i = 0; i < out.size(); ++i) {
            const uint8_t* p = &in[i * 4];
            // The weights add up to 1, alpha is ignored and the cast truncates: red 10, green 20,
            // blue 30 gives 18.15, stored as 18.
            out[i] = static_cast<uint8_t>(0.587 * p[1] + 0.299 * p[0] + 0.114 * p[2]);
        }
        benchmark::DoNotOptimize(out.data());
    }
}

void PremultiplyOverWhite(benchmark::State& state) {
    SmartPtr<RawImage> image = source();
    for (auto _ : state)
        benchmark::DoNotOptimize(image->premultiplyAlpha(Colour(255, 255, 255)).get());
}

void PlainLoopPremultiply(benchmark::State& state) {
    const std::vector<uint8_t>& in = pixels();
    for (auto _ : state) {
        std::vector<uint8_t> out(in.size() / 4 * 3);
        for (size_t i = 0; i < in.size() / 4; ++i) {
            const uint8_t* p = &in[i * 4];
            // Blends over white in integers: alpha 0 gives 255, alpha 255 the colour itself, and
            // colour 100 at alpha 128 gives 45185 / 255 = 177.
            const unsigned a = p[3];
            for (int c = 0; c < 3; ++c)
                out[i * 3 + c] = static_cast<uint8_t>((255u * (255u - a) + p[c] * a) / 255u);
        }
        benchmark::DoNotOptimize(out.data());
    }
}

} // namespace

BENCHMARK(ChangeFormatToGray)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainLoopToGray)->Unit(benchmark::kMillisecond);
BENCHMARK(PremultiplyOverWhite)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainLoopPremultiply)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        std::printf("\nRatios (time of the raw image operation / time of the plain loop; goal 1.5):\n");
        // Results are looked up by the function names that BENCHMARK registers, so renaming a
        // function means changing its string here.
        r.printRatio("  changeFormat(Gray) / plain loop", "ChangeFormatToGray", "PlainLoopToGray");
        r.printRatio("  premultiplyAlpha / plain loop", "PremultiplyOverWhite", "PlainLoopPremultiply");
    });
}
