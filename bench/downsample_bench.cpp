// The image reduction of n-up and booklet pages for PostScript output: downsampleImage of 8-bit
// RGB, RGBA (mask colour) and grey images of 2000 x 2000 and 6000 x 4000 pixels at f = 0.5, 0.25
// and 0.1, against cairo drawing the same pixels scaled with CAIRO_FILTER_GOOD onto an image
// surface of the target size. Reported as the ratio of the two times (goal: at most 2), and as
// nanoseconds per source pixel at both sizes (the cost grows with the source's pixels).
#include "ImageDownsampling.h"

#include "core/Rect.h"
#include "resources/RawImage.h"

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Qvist;

namespace {

// One pixel layout under test, with the cairo format that holds the same pixels: 4 bytes a pixel
// for both RGB and RGBA, 1 byte for grey.
struct Mode {
    const char* name;
    ColourMode mode;
    cairo_format_t format;
    // Passed to downsampleImage; above 0 it also makes sourceFor turn the fourth byte into an
    // on/off mask, so only a four-component mode may set it.
    uint32_t threshold;
};
// The index into this table is the first benchmark argument and part of the benchmark's name; the
// loops further down count to 3 by hand and must follow a change here.
const Mode kModes[] = {
    {"RGB", RGB, CAIRO_FORMAT_RGB24, 0},
    {"RGBA mask", RGBA, CAIRO_FORMAT_ARGB32, 35},
    {"grey", Gray, CAIRO_FORMAT_A8, 0},
};
// Index 0 must stay 2000 x 2000 and index 1 6000 x 4000: the report divides by these pixel counts
// as literals.
const std::pair<int32_t, int32_t> kSizes[] = {{2000, 2000}, {6000, 4000}};
const int kPercents[] = {50, 25, 10};

// A linear congruential generator modulo 2^32, so a seed gives the same bytes in each run. The top
// byte is taken because the low bits of such a generator repeat after short periods.
std::vector<uint8_t> noise(size_t size, uint32_t seed) {
    std::vector<uint8_t> bytes(size);
    for (uint8_t& v : bytes) {
        seed = seed * 1664525u + 1013904223u;
        v = static_cast<uint8_t>(seed >> 24);
    }
    return bytes;
}

// One source: the raster and the same pixels as a cairo surface (RGBA premultiplied).
struct Source {
    SmartPtr<Image> raster;
    cairo_surface_t* surface = nullptr;
    ~Source() { cairo_surface_destroy(surface); }
};

// Released at the end of main, while the streams' process-wide state is still there.
std::map<std::pair<int, int>, std::unique_ptr<Source>>& sources() {
    static std::map<std::pair<int, int>, std::unique_ptr<Source>> made;
    return made;
}

// Returns the cached source or builds it. Building another one destroys the previous, so a
// reference from an earlier call must not be kept across a call with other arguments.
Source& sourceFor(int mode, int size) {
    auto& made = sources();
    std::unique_ptr<Source>& slot = made[{mode, size}];
    if (slot)
        return *slot;
    // One source in memory at a time: the large ones are large.
    made.clear();
    // The lookup again, as clear() has removed the entry that slot refers to.
    std::unique_ptr<Source>& fresh = made[{mode, size}];
    fresh = std::make_unique<Source>();
    const Mode& m = kModes[mode];
    const auto [w, h] = kSizes[size];
    const int d = componentsOf(m.mode);
    // Tightly packed rows; the largest, 6000 x 4000 RGBA, takes 96,000,000 bytes. The seeds 1, 2,
    // 8, 9, 15 and 16 differ for each mode and size.
    std::vector<uint8_t> rows = noise(size_t(w) * size_t(h) * size_t(d), uint32_t(mode * 7 + size + 1));
    if (m.threshold > 0)
        for (size_t i = 0; i < rows.size(); i += 4) // opaque mask colour or transparent black
            rows[i + 3] = rows[i + 3] < 64 ? 255 : 0;
    SmartPtr<RawImage> raster(new RawImage("source.rim", size_t{0}));
    raster->setWidth(w);
    raster->setHeight(h);
    raster->setComponents(d);
    raster->setBPC(8);
    raster->setColourMode(m.mode);
    raster->writeHeader();
    raster->writeImageData(rows.data(), rows.size());
    fresh->raster = SmartPtr<Image>(raster.get());

    fresh->surface = cairo_image_surface_create(m.format, w, h);
    // cairo wants a flush before its pixels are written directly and mark_dirty afterwards.
    cairo_surface_flush(fresh->surface);
    uint8_t* data = cairo_image_surface_get_data(fresh->surface);
    // cairo chooses the row length, so rows are placed by its stride and not by the width.
    const int stride = cairo_image_surface_get_stride(fresh->surface);
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* in = &rows[size_t(y) * size_t(w) * size_t(d)];
        uint8_t* out = data + size_t(y) * size_t(stride);
        for (int32_t x = 0; x < w; ++x, in += d) {
            if (d == 1) {
                out[x] = in[0];
                continue;
            }
            const uint32_t a = d == 4 ? in[3] : 255;
            // A native-endian word with alpha on top, the colours premultiplied. Alpha is only 0
            // or 255 here, so the division loses nothing: 200 stays 200 or becomes 0.
            reinterpret_cast<uint32_t*>(out)[x] =
                a << 24 | (in[0] * a / 255) << 16 | (in[1] * a / 255) << 8 | (in[2] * a / 255);
        }
    }
    cairo_surface_mark_dirty(fresh->surface);
    return *fresh;
}

// Multiplies before dividing, so the values stay whole: 6000 x 4000 at 10 gives 60000 / 100 = 600
// by 400.
std::pair<int32_t, int32_t> targetOf(int size, int percent) {
    const auto [w, h] = kSizes[size];
    return {int32_t(float(w) * float(percent) / 100.0f), int32_t(float(h) * float(percent) / 100.0f)};
}

void Downsample(benchmark::State& state) {
    const int mode = int(state.range(0)), size = int(state.range(1)), percent = int(state.range(2));
    // Fetched before the timed loop, so building the source is not measured.
    Source& source = sourceFor(mode, size);
    const auto [tw, th] = targetOf(size, percent);
    for (auto _ : state) {
        SmartPtr<Image> out =
            Stock::downsampleImage(source.raster, Rect(0, 0, float(tw), float(th)), kModes[mode].threshold);
        if (!out)
            state.SkipWithError("no image");
        benchmark::DoNotOptimize(out.get());
    }
}

void CairoGood(benchmark::State& state) {
    const int mode = int(state.range(0)), size = int(state.range(1)), percent = int(state.range(2));
    Source& source = sourceFor(mode, size);
    const auto [w, h] = kSizes[size];
    const auto [tw, th] = targetOf(size, percent);
    for (auto _ : state) {
        // The target is created and destroyed inside the loop, since downsampleImage also makes
        // its result anew each time.
        cairo_surface_t* target = cairo_image_surface_create(kModes[mode].format, tw, th);
        cairo_t* cr = cairo_create(target);
        // Must precede setting the source, which fixes the pattern to the scale in force at that
        // moment.
        cairo_scale(cr, double(tw) / w, double(th) / h);
        cairo_set_source_surface(cr, source.surface, 0, 0);
        // The filter belongs to the pattern that cairo_set_source_surface has just created, so it
        // can only be set after it.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(target);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(target));
        cairo_surface_destroy(target);
    }
}

// The percentages vary fastest, so three successive cases share a source and the single-entry
// cache is not rebuilt for each.
void allCases(benchmark::internal::Benchmark* b) {
    for (int mode = 0; mode < 3; ++mode)
        for (int size = 0; size < 2; ++size)
            for (int percent : kPercents)
                b->Args({mode, size, percent});
}

// Must equal the name the benchmark library builds from the arguments, such as Downsample/1/0/25;
// options like UseRealTime or Iterations would add a suffix to it.
std::string nameOf(const char* benchmark, int mode, int size, int percent) {
    return std::string(benchmark) + "/" + std::to_string(mode) + "/" + std::to_string(size) + "/" +
           std::to_string(percent);
}

} // namespace

BENCHMARK(Downsample)->Apply(allCases)->Unit(benchmark::kMillisecond);
BENCHMARK(CairoGood)->Apply(allCases)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const int status = QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        std::printf(
            "\nRatios (time of downsampleImage / time of cairo CAIRO_FILTER_GOOD; goal at most 2):\n");
        for (int mode = 0; mode < 3; ++mode)
            for (int size = 0; size < 2; ++size)
                for (int percent : kPercents) {
                    const std::string label = std::string("  ") + kModes[mode].name + " " +
                                              std::to_string(kSizes[size].first) + "x" +
                                              std::to_string(kSizes[size].second) + " at 0." +
                                              (percent == 50   ? "5"
                                               : percent == 25 ? "25"
                                                               : "1");
                    r.printRatio(label.c_str(), nameOf("Downsample", mode, size, percent),
                                 nameOf("CairoGood", mode, size, percent));
                }
        std::printf("\nNanoseconds per source pixel, 2000x2000 and 6000x4000 (linear: about equal):\n");
        for (int mode = 0; mode < 3; ++mode)
            for (int percent : kPercents) {
                // Times are in milliseconds, the unit set at registration, hence 1e6 to
                // nanoseconds: 8 ms over 4,000,000 pixels is 2 ns each.
                const double small = r.time(nameOf("Downsample", mode, 0, percent)) * 1e6 / (2000.0 * 2000.0);
                const double large = r.time(nameOf("Downsample", mode, 1, percent)) * 1e6 / (6000.0 * 4000.0);
                if (small > 0 && large > 0)
                    std::printf("  %s at %d%%: %.2f and %.2f\n", kModes[mode].name, percent, small, large);
            }
    });
    sources().clear();
    return status;
}
