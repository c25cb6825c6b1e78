// Pages per second of the PDF writer (a page of 1,000 paths and 100 text runs through the
// controller into a memory stream) against cairo drawing the same page onto a PDF surface; and a
// page of a 4-megapixel image and 100 runs in an embedded font against cairo drawing the same
// page from the same decoded image and font file.
#include "PdfWriterFilter.h"

#include "core/OutputStream.h"
#include "dom/FixedPage.h"
#include "dom/Glyphs.h"
#include "dom/JobNode.h"
#include "dom/NodeFactory.h"
#include "dom/ImageBrush.h"
#include "dom/PathElement.h"
#include "resources/PngImage.h"
#include "resources/RawImage.h"
#include "resources/TrueTypeFont.h"
#include "testing/Pictures.h"
#include "pipeline/Controller.h"
#include "qvplatform/Paths.h"

#include "bench/support/MemoryStream.h"
#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <fstream>
#include <iterator>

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
    // Forty squares to a row at a pitch of 110, each 100 wide, which leaves gaps of 10. The last
    // column starts at 100 + 39 * 110 = 4390 and ends at 4490, inside the page width of 4960.63.
    return 100 + (i % 40) * 110;
}
double squareY(int i) {
    // The integer division gives the row: path 39 is still in row 0, path 40 starts row 1 at y
    // 210, and path 999 lies in row 24 at y 2740. The squares thus end at 2840, above the first
    // run.
    return 100 + (i / 40) * 110;
}
double runY(int i) {
    // Runs start below the squares and stay on the page: run 99 is at 3000 + 99 * 38 = 6762, and
    // the page is 7015.75 high. Changing kPaths, kRuns or a pitch means checking both limits
    // again.
    return 3000 + i * 38;
}

// Start and end events are nested as the page tree is: the page stays open while each path or run
// is started and ended in turn, so they become its children and siblings of each other.
void pushPage(Controller& c) {
    SmartPtr<Dom::FixedPage> page = make<Dom::FixedPage>("FixedPage");
    // A4 at 600 dpi: 210 mm / 25.4 * 600 = 4960.63, the same page as the 595.28 by 841.89 points
    // of the cairo surface.
    page->setWidth(4960.63f);
    page->setHeight(7015.75f);
    c.startNode(page);
    for (int i = 0; i < kPaths; ++i) {
        SmartPtr<Dom::PathElement> path = make<Dom::PathElement>("Path");
        const std::string x = std::to_string(squareX(i)), y = std::to_string(squareY(i));
        path->setData("M " + x + "," + y + " h 100 v 100 h -100 z");
        // The cast keeps the low eight bits of i, so red starts again at 0 for path 256 and path
        // 999 gets 231. BM_CairoPage takes i & 255 to get the same colours.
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

// Pages pushed by `push` through the writer into a memory stream, one page an iteration.
void writerPages(benchmark::State& state, void (*push)(Controller&)) {
    SmartPtr<MemoryStream> stream(new MemoryStream);
    SmartPtr<Controller> controller(new Controller(false));
    // The order matters: the job is opened first, the writer joins the pipeline, and then the
    // document opens, so that the writer is in place for the document and its pages.
    controller->startNode(make<Dom::INode>("Job"));
    const File pjlTemplate(QvPlatform::Paths::toWindows(QV_SOURCE_DIR "/platform/pdl/Qd6updf.pjl.xml"));
    controller->appendFilter(SmartPtr<SubfilterCore>(
        new QvPdl::PdfWriterFilter(controller, SmartPtr<OutputStream>(stream), pjlTemplate)));
    controller->startNode(make<Dom::INode>("Document"));
    for (auto _ : state)
        push(*controller);
    // Closes the document, then the job. Both fall outside the timed loop, so work done at the
    // document's end is not in the page time; cairoPages likewise finishes its surface after the
    // loop.
    controller->endNode();
    controller->endNode();
    controller->clearPipeline();
    state.counters["pages/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Cairo's write callback: the bytes are dropped, and success is reported because any other status
// would put the surface into an error state.
cairo_status_t discard(void*, const unsigned char*, unsigned int) {
    return CAIRO_STATUS_SUCCESS;
}

// Pages drawn by `draw` onto one cairo PDF surface of A4 in points, one page an iteration, at
// 600 dpi device pixels; `setUp` runs once before the first.
template <class SetUp, class Draw> void cairoPages(benchmark::State& state, SetUp&& setUp, Draw&& draw) {
    // Points per device pixel, 0.12: a coordinate of 4960.63 lands at about 595.28 points, so draw
    // functions can use the same numbers as the pages pushed to the writer.
    constexpr double scale = 72.0 / 600;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(discard, nullptr, 595.28, 841.89);
    cairo_t* cr = cairo_create(surface);
    setUp(cr);
    for (auto _ : state) {
        // Showing a page keeps the transformation, so without this reset the scales would
        // multiply, 0.12 on the first page and 0.0144 on the second. A font face chosen in setUp
        // is kept the same way and serves every page.
        cairo_identity_matrix(cr);
        cairo_scale(cr, scale, scale);
        draw(cr);
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    state.counters["pages/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PdfWriterPage(benchmark::State& state) {
    writerPages(state, pushPage);
}

void BM_CairoPage(benchmark::State& state) {
    auto sansSerif = [](cairo_t* cr) {
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    };
    cairoPages(state, sansSerif, [](cairo_t* cr) {
        for (int i = 0; i < kPaths; ++i) {
            // Each square is filled by itself, as each is a path node of its own on the writer's
            // side; cairo_fill also clears the current path, so the next rectangle starts afresh.
            cairo_rectangle(cr, squareX(i), squareY(i), 100, 100);
            cairo_set_source_rgb(cr, (i & 255) / 255.0, 64 / 255.0, 128 / 255.0);
            cairo_fill(cr);
        }
        cairo_set_font_size(cr, 30);
        cairo_set_source_rgb(cr, 0, 0, 0);
        for (int i = 0; i < kRuns; ++i) {
            // Showing text moves the current point to the end of the run, so each run sets its
            // origin again.
            cairo_move_to(cr, 200, runY(i));
            cairo_show_text(cr, kText);
        }
    });
}

const char* const kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr uint32_t kImageSide = 2048; // 4 megapixels

// The image page's PNG and font, made once.
const std::string& photoPng() {
    static const std::string png = QvTesting::encodePng(QvTesting::texturedPage(kImageSide, kImageSide));
    return png;
}
SmartPtr<Resource> embeddedFont() {
    // The static keeps one font object for the whole process, so the runs of every page refer to
    // the same resource.
    static SmartPtr<Resource> font = [] {
        std::ifstream in(kFontFile, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        SmartPtr<BackingStore> store(new BackingStore(0));
        store->write(bytes.data(), bytes.size());
        return SmartPtr<Resource>(new TrueTypeFont("DejaVuSans.ttf", store));
    }();
    return font;
}
SmartPtr<Resource> photo() {
    static SmartPtr<Resource> image = [] {
        SmartPtr<BackingStore> store(new BackingStore(0));
        store->write(photoPng().data(), photoPng().size());
        return SmartPtr<Resource>(new PngImage("photo.png", store, 96.0f));
    }();
    return image;
}

void pushImagePage(Controller& c) {
    SmartPtr<Dom::FixedPage> page = make<Dom::FixedPage>("FixedPage");
    page->setWidth(4960.63f);
    page->setHeight(7015.75f);
    c.startNode(page);
    SmartPtr<Dom::PathElement> path = make<Dom::PathElement>("Path");
    path->setData("M 200,200 h 4000 v 4000 h -4000 z");
    SmartPtr<Dom::ImageBrush> brush = make<Dom::ImageBrush>("ImageBrush");
    brush->setImageResource(photo());
    brush->setViewBox(0, 0, kImageSide, kImageSide);
    // The viewport equals the path's square, so the whole image covers it once, enlarged by 4000 /
    // 2048 = 1.953125.
    brush->setViewPort(200, 200, 4000, 4000);
    path->setFill(SmartPtr<Dom::Brush>(brush.get()));
    c.startNode(path);
    c.endNode();
    for (int i = 0; i < kRuns; ++i) {
        SmartPtr<Dom::Glyphs> run = make<Dom::Glyphs>("Glyphs");
        run->setUnicodeString(kText);
        run->setFontRenderingEmSize(30);
        run->setOriginX(200);
        // The image ends at y 4200; the runs go from 4300 to 4300 + 99 * 25 = 6775, still on the
        // page.
        run->setOriginY(static_cast<float>(4300 + i * 25));
        run->setFill(Colour(0, 0, 0, 255));
        run->setAttr("FontUri", Dom::Attribute(static_cast<RefCount*>(embeddedFont().get())));
        c.startNode(run);
        c.endNode();
    }
    c.endNode();
}

void BM_PdfWriterImagePage(benchmark::State& state) {
    writerPages(state, pushImagePage);
}

void BM_CairoImagePage(benchmark::State& state) {
    // ARGB32 is a native 32-bit word with alpha on top, which on a little-endian machine lies in
    // memory as B, G, R, A; hence the change to BGRA.
    SmartPtr<RawImage> bgra =
        SmartPtr<RawImage>(dynamic_cast<RawImage*>(dynamic_cast<Image*>(photo().get())->getRawImage().get()))
            ->changeFormat(BGRA);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kImageSide, kImageSide);
    {
        SmartPtr<BackingStore> rows = bgra->getImageData();
        // One read fills the surface because its rows have no padding: 2048 pixels of 4 bytes make
        // a stride of 8192. Cairo must then be told that its pixels were changed directly.
        rows->read(reinterpret_cast<char*>(cairo_image_surface_get_data(image)),
                   size_t(kImageSide) * kImageSide * 4);
        cairo_surface_mark_dirty(image);
    }
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_Init_FreeType(&library);
    FT_New_Face(library, kFontFile, 0, &face);
    cairo_font_face_t* font = cairo_ft_font_face_create_for_ft_face(face, 0);
    cairoPages(
        state, [](cairo_t*) {},
        [&](cairo_t* cr) {
            cairo_save(cr);
            // The rectangle is added before the translation and scale, so it stays in page
            // coordinates; these then apply to the image alone and must precede setting the
            // source, which fixes its matrix. The restore brings back the page scale for the text.
            cairo_rectangle(cr, 200, 200, 4000, 4000);
            cairo_translate(cr, 200, 200);
            cairo_scale(cr, 4000.0 / kImageSide, 4000.0 / kImageSide);
            cairo_set_source_surface(cr, image, 0, 0);
            cairo_fill(cr);
            cairo_restore(cr);
            cairo_set_font_face(cr, font);
            cairo_set_font_size(cr, 30);
            cairo_set_source_rgb(cr, 0, 0, 0);
            for (int i = 0; i < kRuns; ++i) {
                cairo_move_to(cr, 200, 4300 + i * 25);
                cairo_show_text(cr, kText);
            }
        });
    cairo_surface_destroy(image);
    // The cairo face refers to the FreeType face without owning it, so it is released first, then
    // the face, then the library.
    cairo_font_face_destroy(font);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

} // namespace

// main looks results up by these function names, so renaming a benchmark means changing its
// strings there too.
BENCHMARK(BM_PdfWriterPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfWriterImagePage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoImagePage)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        const double writer = r.time("BM_PdfWriterPage"), cairo = r.time("BM_CairoPage");
        // Needs positive times, as both are divisors. With times in milliseconds, 1e3 / time is
        // pages per second: 8 ms gives 125.
        if (writer > 0 && cairo > 0)
            std::printf("pages per second: writer %.1f, cairo %.1f\n", 1e3 / writer, 1e3 / cairo);
        r.printRatio("writer page / cairo page", "BM_PdfWriterPage", "BM_CairoPage");
        r.printRatio("writer image and embedded-font page / cairo's", "BM_PdfWriterImagePage",
                     "BM_CairoImagePage");
    });
}
