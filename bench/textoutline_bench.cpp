// A 100-character text as an outline at 600 dpi through the GDI path of convertToPath2, against
// cairo's flattened text path of the same text and face, measured in the same run as a ratio.
#include "pdlsupport/TextOutline.h"

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <string>

namespace {

const std::string kText =
    "The quick brown fox jumps over the lazy dog; PACK MY BOX WITH FIVE DOZEN LIQUOR JUGS 0123456789!?!.,";

void ConvertToPath2(benchmark::State& state) {
    for (auto _ : state) {
        Qvist::Rect extent;
        auto path = Qvist::convertToPath2(
            kText, Qvist::FontStyleInfo("DejaVu Sans", 12, Qvist::FontStyleInfo::Regular),
            Qvist::DrawingInfo(16, 16, 600, 0, 0, 0), extent);
        benchmark::DoNotOptimize(path.get());
    }
}

void CairoTextPath(benchmark::State& state) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(surface);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 12.0 * 600 / 72);
        cairo_move_to(cr, 0, 100);
        cairo_text_path(cr, kText.c_str());
        cairo_path_t* path = cairo_copy_path_flat(cr);
        benchmark::DoNotOptimize(path->num_data);
        cairo_path_destroy(path);
        cairo_destroy(cr);
    }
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
