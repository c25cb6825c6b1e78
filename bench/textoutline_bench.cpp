// A 100-character text as an outline at 600 dpi through the GDI path of convertToPath2, against
// cairo's flattened text path of the same text, face and size, measured in the same run as a ratio.
// Both sides do the same job: cairo draws on an unbounded recording surface (a small image surface
// makes it drop the glyphs that lie beyond the surface, most of the text), with unhinted outlines
// on whole-pixel advances as the GDI path lays them out, flattened to a tolerance of 0.05 pixel
// (the GDI path's 8 steps a curve stay within 0.055 pixel of this text's curves). Each side
// reports the points it hands out.
#include "pdlsupport/TextOutline.h"

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <string>

namespace {

const std::string kText =
    "The quick brown fox jumps over the lazy dog; PACK MY BOX WITH FIVE DOZEN LIQUOR JUGS 0123456789!?!.,";

Qvist::SmartPtr<Qvist::Path> outline() {
    Qvist::Rect extent;
    return Qvist::convertToPath2(kText,
                                 Qvist::FontStyleInfo("DejaVu Sans", 12, Qvist::FontStyleInfo::Regular),
                                 Qvist::DrawingInfo(16, 16, 600, 0, 0, 0), extent);
}

void ConvertToPath2(benchmark::State& state) {
    size_t points = 0;
    for (const auto& segment : *outline())
        points += segment.size();
    for (auto _ : state) {
        auto path = outline();
        benchmark::DoNotOptimize(path.get());
    }
    state.counters["points"] = static_cast<double>(points);
}

cairo_path_t* cairoOutline(cairo_surface_t* surface, cairo_font_options_t* options) {
    cairo_t* cr = cairo_create(surface);
    cairo_set_tolerance(cr, 0.05);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12.0 * 600 / 72);
    cairo_set_font_options(cr, options);
    cairo_move_to(cr, 0, 100);
    cairo_text_path(cr, kText.c_str());
    cairo_path_t* path = cairo_copy_path_flat(cr);
    cairo_destroy(cr);
    return path;
}

void CairoTextPath(benchmark::State& state) {
    cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    size_t points = 0;
    cairo_path_t* first = cairoOutline(surface, options);
    for (int i = 0; i < first->num_data; i += first->data[i].header.length)
        points += static_cast<size_t>(first->data[i].header.length - 1);
    cairo_path_destroy(first);
    for (auto _ : state) {
        cairo_path_t* path = cairoOutline(surface, options);
        benchmark::DoNotOptimize(path->num_data);
        cairo_path_destroy(path);
    }
    state.counters["points"] = static_cast<double>(points);
    cairo_font_options_destroy(options);
    cairo_surface_destroy(surface);
}

BENCHMARK(ConvertToPath2)->Unit(benchmark::kMillisecond);
BENCHMARK(CairoTextPath)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("convertToPath2 / cairo text path (100 characters, 600 dpi)", "ConvertToPath2",
                     "CairoTextPath");
    });
}
