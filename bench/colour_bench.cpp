// A million colours through the sRGB converter, against the colour engine transforming the same
// colours one call each with the same float-to-16-bit and float-to-byte scaling around it,
// measured in the same run and printed as a ratio.
#include "core/BackingStore.h"
#include "pdlsupport/Win32sRgbConverter.h"
#include "qvplatform/ColourSystem.h"

#include "bench/support/RatioReporter.h"

#include <icm.h>

#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <algorithm>
#include <vector>

using namespace Qvist;

namespace {

constexpr int kColours = 1000000;

// Both sides read the same colour values, made before the measured loops.
std::vector<ContextColour> colours() {
    std::vector<ContextColour> out;
    out.reserve(kColours);
    for (int i = 0; i < kColours; ++i)
        out.emplace_back(
            std::deque<float>{1.0f, (i % 256) / 255.0f, ((i / 256) % 256) / 255.0f, (i % 97) / 96.0f});
    return out;
}

// The reference's side of the same job: a channel limited to 0 to 1 and scaled to 16 bits on
// the way in, and a float limited and scaled to a byte on the way out.
cmsUInt16Number word(float channel) {
    return static_cast<cmsUInt16Number>(std::clamp(channel, 0.0f, 1.0f) * 65535.0f + 0.5f);
}
unsigned char byteOf(float channel) {
    return static_cast<unsigned char>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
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
            sum += static_cast<unsigned>(converter->getRgb(c).colour());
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
            cmsUInt16Number in[3] = {word(c[1]), word(c[2]), word(c[3])};
            cmsUInt16Number out[3];
            cmsDoTransform(t, in, out, 1);
            const Colour rgb(byteOf(out[0] / 65535.0f), byteOf(out[1] / 65535.0f), byteOf(out[2] / 65535.0f),
                             byteOf(c[0]));
            sum += static_cast<unsigned>(rgb.colour());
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
