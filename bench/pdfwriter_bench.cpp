// Pages per second of the PDF writer (a page of 1,000 paths and 100 text runs through the
// controller into a memory stream) against cairo drawing the same page onto a PDF surface.
#include "PdfWriterFilter.h"

#include "core/OutputStream.h"
#include "dom/FixedPage.h"
#include "dom/Glyphs.h"
#include "dom/JobNode.h"
#include "dom/NodeFactory.h"
#include "dom/PathElement.h"
#include "pipeline/Controller.h"
#include "qvplatform/Paths.h"

#include "bench/support/MemoryStream.h"
#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <cairo-pdf.h>

#include <string>
#include <vector>

namespace {

using namespace Qvist;

constexpr int kPaths = 1000, kRuns = 100;
const char* const kText = "The quick brown fox jumps over the lazy dog";

using QvBench::make;
using QvBench::MemoryStream;

// The square of path i and the origin of run i, in device pixels at 600 dpi.
double squareX(int i) {
    return 100 + (i % 40) * 110;
}
double squareY(int i) {
    return 100 + (i / 40) * 110;
}
double runY(int i) {
    return 3000 + i * 38;
}

void pushPage(Controller& c) {
    SmartPtr<Dom::FixedPage> page = make<Dom::FixedPage>("FixedPage");
    page->setWidth(4960.63f);
    page->setHeight(7015.75f);
    c.startNode(page);
    for (int i = 0; i < kPaths; ++i) {
        SmartPtr<Dom::PathElement> path = make<Dom::PathElement>("Path");
        const std::string x = std::to_string(squareX(i)), y = std::to_string(squareY(i));
        path->setData("M " + x + "," + y + " h 100 v 100 h -100 z");
        path->setFill(Colour(static_cast<unsigned char>(i), 64, 128, 255));
        c.startNode(path);
        c.endNode();
    }
    for (int i = 0; i < kRuns; ++i) {
        SmartPtr<Dom::Glyphs> run = make<Dom::Glyphs>("Glyphs");
        run->setUnicodeString(kText);
        run->setFontRenderingEmSize(30);
        run->setOriginX(200);
        run->setOriginY(static_cast<float>(runY(i)));
        run->setFill(Colour(0, 0, 0, 255));
        c.startNode(run);
        c.endNode();
    }
    c.endNode();
}

void BM_PdfWriterPage(benchmark::State& state) {
    SmartPtr<MemoryStream> stream(new MemoryStream);
    SmartPtr<Controller> controller(new Controller(false));
    controller->startNode(make<Dom::INode>("Job"));
    const File pjlTemplate(QvPlatform::Paths::toWindows(QV_SOURCE_DIR "/platform/pdl/Qd6updf.pjl.xml"));
    controller->appendFilter(SmartPtr<SubfilterCore>(
        new QvPdl::PdfWriterFilter(controller, SmartPtr<OutputStream>(stream), pjlTemplate)));
    controller->startNode(make<Dom::INode>("Document"));
    for (auto _ : state)
        pushPage(*controller);
    controller->endNode();
    controller->endNode();
    controller->clearPipeline();
    state.counters["pages/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

cairo_status_t discard(void*, const unsigned char*, unsigned int) {
    return CAIRO_STATUS_SUCCESS;
}

void BM_CairoPage(benchmark::State& state) {
    constexpr double scale = 72.0 / 600;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(discard, nullptr, 595.28, 841.89);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    for (auto _ : state) {
        cairo_identity_matrix(cr);
        cairo_scale(cr, scale, scale);
        for (int i = 0; i < kPaths; ++i) {
            cairo_rectangle(cr, squareX(i), squareY(i), 100, 100);
            cairo_set_source_rgb(cr, (i & 255) / 255.0, 64 / 255.0, 128 / 255.0);
            cairo_fill(cr);
        }
        cairo_set_font_size(cr, 30);
        cairo_set_source_rgb(cr, 0, 0, 0);
        for (int i = 0; i < kRuns; ++i) {
            cairo_move_to(cr, 200, runY(i));
            cairo_show_text(cr, kText);
        }
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    state.counters["pages/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_PdfWriterPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoPage)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        const double writer = r.time("BM_PdfWriterPage"), cairo = r.time("BM_CairoPage");
        if (writer > 0 && cairo > 0)
            std::printf("pages per second: writer %.1f, cairo %.1f\n", 1e3 / writer, 1e3 / cairo);
        r.printRatio("writer page / cairo page", "BM_PdfWriterPage", "BM_CairoPage");
    });
}
