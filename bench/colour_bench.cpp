// A million colours through the sRGB converter, against the colour engine transforming the same
// colours one call each with the same float-to-16-bit and float-to-byte scaling around it,
// measured in the same run and printed as ratios: of the two benchmarks' medians, and of the two
// sides timed in alternating rounds.
#include "core/BackingStore.h"
#include "pdlsupport/Win32sRgbConverter.h"
#include "qvplatform/ColourSystem.h"

#include "bench/support/PairedRounds.h"
#include "bench/support/RatioReporter.h"

#include <icm.h>

#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <algorithm>
#include <string>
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

using Colours = std::vector<ContextColour>;

unsigned convertedByConverter(Win32sRgbConverter& converter, Colours::const_iterator from,
                              Colours::const_iterator to) {
    unsigned sum = 0;
    for (auto c = from; c != to; ++c)
        sum += static_cast<unsigned>(converter.getRgb(*c).colour());
    return sum;
}

// The colour engine's side: one sRGB-to-sRGB transform of 16-bit channels, made as the converter's
// colour system makes its own.
class EngineTransform {
public:
    EngineTransform()
        : source_(cmsCreate_sRGBProfile()), destination_(cmsCreate_sRGBProfile()),
          transform_(cmsCreateTransform(source_, TYPE_RGB_16, destination_, TYPE_RGB_16, INTENT_SATURATION,
                                        cmsFLAGS_HIGHRESPRECALC)) {}
    ~EngineTransform() {
        cmsDeleteTransform(transform_);
        cmsCloseProfile(source_);
        cmsCloseProfile(destination_);
    }
    EngineTransform(const EngineTransform&) = delete;
    EngineTransform& operator=(const EngineTransform&) = delete;

    unsigned converted(Colours::const_iterator from, Colours::const_iterator to) const {
        unsigned sum = 0;
        for (auto c = from; c != to; ++c) {
            const ContextColour& colour = *c;
            cmsUInt16Number in[3] = {word(colour[1]), word(colour[2]), word(colour[3])};
            cmsUInt16Number out[3];
            cmsDoTransform(transform_, in, out, 1);
            const Colour rgb(byteOf(out[0] / 65535.0f), byteOf(out[1] / 65535.0f), byteOf(out[2] / 65535.0f),
                             byteOf(colour[0]));
            sum += static_cast<unsigned>(rgb.colour());
        }
        return sum;
    }

private:
    cmsHPROFILE source_, destination_;
    cmsHTRANSFORM transform_;
};

void SrgbConverter(benchmark::State& state) {
    const auto input = colours();
    SmartPtr<Win32sRgbConverter> converter(new Win32sRgbConverter(srgbResource()));
    for (auto _ : state)
        benchmark::DoNotOptimize(convertedByConverter(*converter, input.begin(), input.end()));
    state.SetItemsProcessed(state.iterations() * kColours);
}

void EngineOneCallEach(benchmark::State& state) {
    const auto input = colours();
    const EngineTransform engine;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.converted(input.begin(), input.end()));
    state.SetItemsProcessed(state.iterations() * kColours);
}

// Both sides in alternating rounds of kRoundColours colours, each round's two times taken within a
// few milliseconds of each other.
constexpr int kRoundColours = 65536;
QvBench::PairedRounds& pairedRounds() {
    static QvBench::PairedRounds rounds;
    return rounds;
}

void ConverterAndEngineInRounds(benchmark::State& state) {
    const auto input = colours();
    SmartPtr<Win32sRgbConverter> converter(new Win32sRgbConverter(srgbResource()));
    const EngineTransform engine;
    for (auto _ : state) {
        for (auto from = input.begin(); from != input.end();) {
            const auto to = from + std::min<std::ptrdiff_t>(kRoundColours, input.end() - from);
            pairedRounds().round(
                [&] { benchmark::DoNotOptimize(convertedByConverter(*converter, from, to)); },
                [&] { benchmark::DoNotOptimize(engine.converted(from, to)); });
            from = to;
        }
    }
    state.SetItemsProcessed(state.iterations() * kColours * 2);
}

BENCHMARK(SrgbConverter)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineOneCallEach)->Unit(benchmark::kMillisecond);
BENCHMARK(ConverterAndEngineInRounds)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("sRGB converter / colour engine, one call per colour", "SrgbConverter",
                     "EngineOneCallEach");
        const std::string label =
            "sRGB converter / colour engine, " + std::to_string(kRoundColours) + " colours a side,";
        pairedRounds().print(label.c_str());
    });
}
