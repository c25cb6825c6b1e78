// The image utilities on 12-megapixel images: alphaBlend of an RGBA overlay over an RGB base
// against cairo compositing the same overlay onto a copy of the same base, and scale to a
// quarter of the pixels against cairo painting the same image through its bilinear filter.
// Each is reported as the ratio of the two times (1 means no slower than cairo).
#include "core/Rect.h"
#include "resources/ImageUtils.h"
#include "resources/RawImage.h"

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace Qvist;

namespace {

// Pseudo-random pixel rows are generated once and serve both sides: wrapped as raster images for
// the utilities, converted to premultiplied surfaces for cairo. Both sets live in function-local
// statics built on first use, and the benchmarks fetch them before their loops so that this set-up
// stays out of the timings. Building the surfaces reads the rows held with the images, so asking
// for surfaces() builds images() too. At the end main pairs the timings by benchmark name.
constexpr int32_t kWidth = 4000;
constexpr int32_t kHeight = 3000;

// A linear congruential generator wrapping modulo 2^32, so a given seed yields the same bytes on
// each run. The top byte is taken because the low bits of such a generator repeat with short
// periods.
std::vector<uint8_t> noise(size_t size, uint32_t seed) {
    std::vector<uint8_t> bytes(size);
    for (uint8_t& v : bytes) {
        seed = seed * 1664525u + 1013904223u;
        v = static_cast<uint8_t>(seed >> 24);
    }
    return bytes;
}

SmartPtr<RawImage> raster(ColourMode mode, const std::vector<uint8_t>& rows, const char* id) {
    SmartPtr<RawImage> image(new RawImage(id, size_t{0}));
    image->setWidth(kWidth);
    image->setHeight(kHeight);
    image->setComponents(componentsOf(mode));
    image->setBPC(8);
    image->setColourMode(mode);
    image->writeHeader();
    image->writeImageData(rows.data(), rows.size());
    return image;
}

struct Images {
    // Members are initialised in declaration order, so the rows must stay above the rasters that
    // read them.
    std::vector<uint8_t> baseRows = noise(size_t(kWidth) * kHeight * 3, 1);
    std::vector<uint8_t> overlayRows = noise(size_t(kWidth) * kHeight * 4, 2);
    SmartPtr<RawImage> base = raster(RGB, baseRows, "base.rim");
    SmartPtr<RawImage> overlay = raster(RGBA, overlayRows, "overlay.rim");
};

const Images& images() {
    static const Images made;
    return made;
}

// The same pixels as cairo surfaces: the base as RGB24, the overlay premultiplied as ARGB32.
struct Surfaces {
    cairo_surface_t* base = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_surface_t* overlay = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);

    Surfaces() {
        const Images& in = images();
        auto* b = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(base));
        auto* o = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(overlay));
        for (size_t i = 0; i < size_t(kWidth) * kHeight; ++i) {
            const uint8_t* p = &in.baseRows[i * 3];
            // Indexing by i alone relies on rows without padding: 4000 pixels of 4 bytes give a
            // stride of 16000.
            b[i] = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
            const uint8_t* q = &in.overlayRows[i * 4];
            const uint32_t a = q[3];
            // Cairo expects colour already multiplied by alpha, so no channel may exceed it. A red
            // of 200 at alpha 128 becomes 25600 / 255 = 100, rounded down.
            o[i] = a << 24 | (q[0] * a / 255) << 16 | (q[1] * a / 255) << 8 | (q[2] * a / 255);
        }
        // The pixels were written behind cairo's back, so it must be told before it next uses the
        // surfaces.
        cairo_surface_mark_dirty(base);
        cairo_surface_mark_dirty(overlay);
    }
    ~Surfaces() {
        cairo_surface_destroy(base);
        cairo_surface_destroy(overlay);
    }
};

const Surfaces& surfaces() {
    static const Surfaces made;
    return made;
}

void AlphaBlend(benchmark::State& state) {
    const Images& in = images();
    for (auto _ : state)
        benchmark::DoNotOptimize(ImageUtils::alphaBlend(in.base, in.overlay).get());
}

void CairoComposite(benchmark::State& state) {
    const Surfaces& s = surfaces();
    // Base and target share format and width, hence the stride, so one copy of 16000 * 3000 bytes
    // covers the whole image.
    const size_t bytes = size_t(cairo_image_surface_get_stride(s.base)) * kHeight;
    for (auto _ : state) {
        cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
        cairo_surface_flush(target);
        // Painting changes its target, so each iteration starts from a fresh copy, whose cost is
        // part of the time.
        std::memcpy(cairo_image_surface_get_data(target), cairo_image_surface_get_data(s.base), bytes);
        cairo_surface_mark_dirty(target);
        cairo_t* cr = cairo_create(target);
        cairo_set_source_surface(cr, s.overlay, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        // Completes any pending drawing before the pixels are read, which keeps that work inside
        // the timing.
        cairo_surface_flush(target);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(target));
        cairo_surface_destroy(target);
    }
}

void ScaleToAQuarter(benchmark::State& state) {
    const Images& in = images();
    for (auto _ : state)
        benchmark::DoNotOptimize(ImageUtils::scale(in.overlay, Rect(0, 0, kWidth / 2, kHeight / 2)).get());
}

void CairoBilinearScale(benchmark::State& state) {
    const Surfaces& s = surfaces();
    for (auto _ : state) {
        cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth / 2, kHeight / 2);
        cairo_t* cr = cairo_create(target);
        // Must precede setting the source, whose placement is fixed by the transformation in force
        // at that moment.
        cairo_scale(cr, 0.5, 0.5);
        cairo_set_source_surface(cr, s.overlay, 0, 0);
        // The filter belongs to the source pattern, so it can only be set once that source is in
        // place.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(target);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(target));
        cairo_surface_destroy(target);
    }
}

} // namespace

BENCHMARK(AlphaBlend)->Unit(benchmark::kMillisecond);
BENCHMARK(CairoComposite)->Unit(benchmark::kMillisecond);
BENCHMARK(ScaleToAQuarter)->Unit(benchmark::kMillisecond);
BENCHMARK(CairoBilinearScale)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        std::printf("\nRatios (time of the image utility / time of cairo):\n");
        // The last two arguments must match the registered function names. The goals appear here
        // only as label text.
        r.printRatio("  alphaBlend / cairo composite (goal 1.5)", "AlphaBlend", "CairoComposite");
        r.printRatio("  scale to a quarter / cairo bilinear (goal 2)", "ScaleToAQuarter",
                     "CairoBilinearScale");
    });
}
