// A million colours through the sRGB converter, against the colour engine transforming the same
// colours one call each, measured in the same run and printed as a ratio.
#include "core/BackingStore.h"
#include "pdlsupport/Win32sRgbConverter.h"
#include "qvplatform/ColourSystem.h"

#include "bench/support/RatioReporter.h"

#include <icm.h>

#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <vector>

using namespace Qvist;

namespace {

constexpr int kColours = 1000000;

std::vector<std::deque<float>> colours() {
    std::vector<std::deque<float>> out;
    out.reserve(kColours);
    for (int i = 0; i < kColours; ++i)
        out.push_back({1.0f, (i % 256) / 255.0f, ((i / 256) % 256) / 255.0f, (i % 97) / 96.0f});
    return out;
}

SmartPtr<ColorProfileResource> srgbResource() {
    std::vector<uint8_t> bytes = QvPlatform::ColourSystem::makeProfile(SPACE_RGB);
    SmartPtr<BackingStore> data(new BackingStore());
    data->write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return SmartPtr<ColorProfileResource>(new ColorProfileResource("srgb", data));
}

void SrgbConverter(benchmark::State& state) {
    const auto input = colours();
    SmartPtr<Win32sRgbConverter> converter(new Win32sRgbConverter(srgbResource()));
    for (auto _ : state) {
        unsigned sum = 0;
        for (const auto& c : input)
            sum += static_cast<unsigned>(converter->getRgb(ContextColour(c)).colour());
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kColours);
}

void EngineOneCallEach(benchmark::State& state) {
    const auto input = colours();
    cmsHPROFILE source = cmsCreate_sRGBProfile(), destination = cmsCreate_sRGBProfile();
    cmsHTRANSFORM t = cmsCreateTransform(source, TYPE_RGB_16, destination, TYPE_RGB_16, INTENT_SATURATION,
                                         cmsFLAGS_HIGHRESPRECALC);
    for (auto _ : state) {
        unsigned sum = 0;
        for (const auto& c : input) {
            cmsUInt16Number in[3] = {static_cast<cmsUInt16Number>(c[1] * 65535 + 0.5f),
                                     static_cast<cmsUInt16Number>(c[2] * 65535 + 0.5f),
                                     static_cast<cmsUInt16Number>(c[3] * 65535 + 0.5f)};
            cmsUInt16Number out[3];
            cmsDoTransform(t, in, out, 1);
            sum += out[0] + out[1] + out[2];
        }
        benchmark::DoNotOptimize(sum);
    }
    cmsDeleteTransform(t);
    cmsCloseProfile(source);
    cmsCloseProfile(destination);
    state.SetItemsProcessed(state.iterations() * kColours);
}

BENCHMARK(SrgbConverter)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineOneCallEach)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("sRGB converter / colour engine, one call per colour", "SrgbConverter",
                     "EngineOneCallEach");
    });
}
