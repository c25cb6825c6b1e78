// Path geometry: a path of 100,000 line and curve segments built and rotated by a matrix,
// against cairo building the same path under the same matrix and handing it back; and path
// text parsed and written at three sizes, whose time per byte stays flat when both passes
// are linear in the length.
#include "dom/Path.h"

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int kSegments = 100000;
const float kAngle = 0.5f;

// The i-th vertex of a wavy line: distinct values with fractions, as page geometry has.
float vx(int i) {
    return static_cast<float>(i) * 0.37f;
}
float vy(int i) {
    return static_cast<float>(i % 97) * 1.25f + 0.5f;
}

void BM_PathBuildAndRotate(benchmark::State& state) {
    const float c = std::cos(kAngle), s = std::sin(kAngle);
    const Qvist::Matrix rotation(c, s, -s, c, 0, 0);
    for (auto _ : state) {
        Qvist::Path p;
        p.reserve(kSegments + 1);
        p.addPoint(Qvist::Point(0, 0), Qvist::MoveTo);
        for (int i = 0; i < kSegments; ++i) {
            if (i % 2 == 0) {
                p.addPoint(Qvist::Point(vx(i), vy(i)), Qvist::LineTo);
            } else {
                p.addNewSegment(vx(i), vy(i), Qvist::CubicBezier, 2, true);
                p.addSegmentPoint(vx(i) + 1, vy(i) + 1, 1);
                p.addSegmentPoint(vx(i) + 2, vy(i), 2);
            }
        }
        p *= rotation;
        benchmark::DoNotOptimize(p.getPointCount());
    }
}

void BM_CairoBuildAndRotate(benchmark::State& state) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    cairo_matrix_t rotation;
    cairo_matrix_init_rotate(&rotation, kAngle);
    for (auto _ : state) {
        cairo_new_path(cr);
        cairo_set_matrix(cr, &rotation);
        cairo_move_to(cr, 0, 0);
        for (int i = 0; i < kSegments; ++i) {
            if (i % 2 == 0)
                cairo_line_to(cr, vx(i), vy(i));
            else
                cairo_curve_to(cr, vx(i), vy(i), vx(i) + 1, vy(i) + 1, vx(i) + 2, vy(i));
        }
        cairo_identity_matrix(cr); // hand the path back in device space
        cairo_path_t* path = cairo_copy_path(cr);
        benchmark::DoNotOptimize(path->num_data);
        cairo_path_destroy(path);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// Path text of about the given number of bytes: lines, curves, arcs and closes.
std::string pathText(size_t bytes) {
    std::string text = "F 1 ";
    for (int i = 0; text.size() < bytes; ++i) {
        const std::string x = std::to_string(i % 1000) + "." + std::to_string(i % 7);
        text += "M " + x + ",2.5 L 10.25," + x + " 3,4 C 1,2 3,4 " + x + ",6 A 5,5 0 0 1 " + x + ",1 H " + x +
                " Z ";
    }
    return text;
}

void BM_PathParse(benchmark::State& state) {
    const std::string text = pathText(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        Qvist::Path p(text);
        benchmark::DoNotOptimize(p.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_PathWrite(benchmark::State& state) {
    const Qvist::Path p(pathText(static_cast<size_t>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(p.toString());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * p.toString().size()));
}

} // namespace

BENCHMARK(BM_PathBuildAndRotate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoBuildAndRotate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PathParse)->Arg(10 << 10)->Arg(100 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathWrite)->Arg(10 << 10)->Arg(100 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("build + rotate 100,000 segments / cairo", "BM_PathBuildAndRotate",
                     "BM_CairoBuildAndRotate");
        for (int size : {10 << 10, 100 << 10, 1 << 20}) {
            const std::string text = pathText(static_cast<size_t>(size));
            const std::string written = Qvist::Path(text).toString();
            const std::string arg = "/" + std::to_string(size);
            std::printf("parse %d bytes: %.2f ns per byte\n", size,
                        r.time("BM_PathParse" + arg) * 1000.0 / text.size());
            std::printf("write %d bytes: %.2f ns per byte\n", size,
                        r.time("BM_PathWrite" + arg) * 1000.0 / written.size());
        }
    });
}
