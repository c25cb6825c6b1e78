// The watermark's cost on the page road: 100 pages stamped by the watermark subfilter (one
// assistant run, before the timing) and drawn by the PDF writer stand-in, against the same 100
// pages without the watermark; and, in the same run, cairo drawing the same pages onto a PDF
// surface with and without filling the same outline. The figure is the watermark's added cost
// per page against what cairo adds for the outline (goal: within 1.5x). The assistant's first
// run, a process start and one outline, is reported apart (wall time: the work is the child's).
#include "PdfWriterFilter.h"
#include "watermark/SubfilterWatermark.h"

#include "core/OutputStream.h"
#include "dom/FixedPage.h"
#include "dom/JobNode.h"
#include "dom/NodeFactory.h"
#include "dom/PathElement.h"
#include "pipeline/Controller.h"
#include "qvplatform/Paths.h"
#include "testing/CaptureLogger.h"
#include "testing/PlatformRoot.h"

#include "bench/support/MemoryStream.h"
#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <cairo-pdf.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Qvist;

// The page is 4960 by 7016 units at 600 to the inch, about 8.27 by 11.69 inches. The PDF road and
// cairo both take their sizes and counts from these constants, which keeps the drawings equal.
constexpr int kPages = 100, kSquares = 20;
constexpr float kWidth = 4960, kHeight = 7016;
const wchar_t* const kFolder = L"C:\\Program Files\\Orvelle Print Driver";

using QvBench::make;
using QvBench::MemoryStream;

// Five columns, 900 apart, start at 300, so the last 600-wide square ends at 4500, inside the
// page.
double squareX(int i) {
    return 300 + (i % 5) * 900;
}
// Integer division gives the row. Square 7 is in column 2 of row 1, at 2100,1800; the fourth and
// last row ends at 5400.
double squareY(int i) {
    return 300 + (i / 5) * 1500;
}

void installAssistant() {
    const std::string folder = QvPlatform::Paths::toHost(kFolder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path programs = std::filesystem::canonical("/proc/self/exe").parent_path();
    std::filesystem::create_symlink(programs.parent_path() / "bin" / "wmassist_double",
                                    folder + "/QbenchWM.exe");
}

// A pipeline to the PDF writer, with the watermark subfilter when `stamped`.
struct Road {
    // Leaves a job and a document open, ready for page(). The plain road gets neither the
    // watermark properties nor the subfilter, so the two roads differ in nothing else.
    explicit Road(bool stamped) {
        // In the platform root the benchmarks run in.
        static const bool installed = (installAssistant(), true);
        (void)installed;
        SmartPtr<Dom::JobNode> job = make<Dom::JobNode>("Job");
        if (stamped) {
            job->setProperty("Watermark", PropertyValue("Watermark"), false);
            job->setProperty("WatermarkText", PropertyValue("CONFIDENTIAL"), false);
            job->setProperty("WatermarkTextAngle", PropertyValue("45"), false);
            job->setProperty("WatermarkTextTransparency", PropertyValue("50"), false);
            job->setProperty("morwick.output.jobtype", PropertyValue("XPS"), false);
            job->setProperty("orvelle.pdlwriter.path", PropertyValue(std::wstring(kFolder)), false);
            job->setProperty("orvelle.ui.product.prefix", PropertyValue("Qbench"), false);
        }
        job->setProperty("XResolution", PropertyValue(600), false);
        job->setProperty("YResolution", PropertyValue(600), false);
        controller->startNode(SmartPtr<Dom::INode>(job.get()));
        // Appended ahead of the writer, so the stamp is on the page before the writer draws it.
        if (stamped)
            controller->appendFilter(SmartPtr<SubfilterCore>(new SubfilterWatermark(controller)));
        const File pjlTemplate(QvPlatform::Paths::toWindows(QV_SOURCE_DIR "/platform/pdl/Qd6updf.pjl.xml"));
        controller->appendFilter(SmartPtr<SubfilterCore>(
            new QvPdl::PdfWriterFilter(controller, SmartPtr<OutputStream>(stream), pjlTemplate)));
        controller->startNode(make<Dom::INode>("Document"));
    }
    // The two calls end the document and then the job, the reverse of the constructor's order; the
    // pipeline is cleared only after both.
    ~Road() {
        controller->endNode();
        controller->endNode();
        controller->clearPipeline();
    }
    // Needs the document left open by the constructor. The page is started before its paths and
    // ended after them, so the squares become its children.
    void page() {
        SmartPtr<Dom::FixedPage> page = make<Dom::FixedPage>("FixedPage");
        page->setWidth(kWidth);
        page->setHeight(kHeight);
        controller->startNode(page);
        for (int i = 0; i < kSquares; ++i) {
            SmartPtr<Dom::PathElement> path = make<Dom::PathElement>("Path");
            // Square 0 becomes "M 300.000000,300.000000 h 600 v 600 h -600 z": the moves are
            // relative, and z draws the fourth side.
            path->setData("M " + std::to_string(squareX(i)) + "," + std::to_string(squareY(i)) +
                          " h 600 v 600 h -600 z");
            // The red value runs from 0 to 190, so the cast loses nothing. BM_CairoPages uses the
            // same colours.
            path->setFill(Colour(static_cast<unsigned char>(i * 10), 64, 128, 255));
            controller->startNode(path);
            controller->endNode();
        }
        controller->endNode();
        // Drops what the page wrote, so memory does not grow over the hundreds of pages of a run.
        stream->bytes.clear();
    }
    // Declared before the controller, so it is destroyed after it. Both exist before the
    // constructor's body uses them.
    SmartPtr<MemoryStream> stream{new MemoryStream};
    SmartPtr<Controller> controller{new Controller(false)};
};

void BM_AssistantFirstRun(benchmark::State& state) {
    for (auto _ : state) {
        // A new Road each pass makes the assistant start again; building and tearing down the
        // pipeline are timed with it.
        Road road(true);
        road.page();
    }
}

void BM_PdfPages(benchmark::State& state) {
    Road road(state.range(0) != 0);
    // The plain road draws this page too, so both enter the timed loop in the same state.
    road.page(); // the assistant's one run
    for (auto _ : state)
        for (int i = 0; i < kPages; ++i)
            road.page();
}

// The points of path text of "M", "L" and "Z" figures, each figure a list.
std::vector<std::vector<std::pair<double, double>>> figuresOf(const std::string& data) {
    std::vector<std::vector<std::pair<double, double>>> figures;
    std::istringstream in(data);
    // Splits at white space. A lone M opens a figure, a token with a comma adds a point, and other
    // tokens are passed over: "M 10,20 L 30,40 Z" gives one figure of two points. Letters must
    // stand apart from numbers, since std::stod throws on text such as "L30".
    for (std::string token; in >> token;) {
        if (token == "M")
            figures.emplace_back();
        else if (!figures.empty() && token.find(',') != std::string::npos)
            figures.back().emplace_back(std::stod(token), std::stod(token.substr(token.find(',') + 1)));
    }
    return figures;
}

// The stamp's outline, from one stamped page.
std::string stampedOutline() {
    Road road(true);
    std::string data;
    class Catch : public SubfilterCore {
    public:
        Catch(SmartPtr<Controller> c, std::string& out) : SubfilterCore("catch", PRE_SPLIT, c), out_(out) {}
        void startJob() override { setEnabled(true); }
        void applyFilter(SmartPtr<PageElementCache> cache) override {
            SmartPtr<Dom::INode> page = cache->getFixedPage();
            // The stamp is looked for as the page's last child, after the squares.
            auto* path = dynamic_cast<Dom::PathElement*>(page->getChild(page->getNumChildren() - 1).get());
            if (path && path->containsAttr("Data"))
                out_ = path->getData();
            // Hands the page on, so this filter only observes it.
            outputPage(cache);
        }
        std::string& out_;
    };
    SmartPtr<QvTesting::CaptureLogger> log(new QvTesting::CaptureLogger("warning"));
    // Set before the page is drawn, so that the warnings can explain an empty outline.
    road.controller->setLogger(log);
    road.controller->appendFilter(SmartPtr<SubfilterCore>(new Catch(road.controller, data)));
    road.page();
    if (data.empty())
        std::fprintf(stderr, "%s", log->text().c_str());
    return data;
}

// Accepts and drops the PDF bytes, so no file writing enters cairo's time.
cairo_status_t discard(void*, const unsigned char*, unsigned int) {
    return CAIRO_STATUS_SUCCESS;
}

void BM_CairoPages(benchmark::State& state) {
    // Made once, before the timed loop, and reused by the second run. The unstamped run needs it
    // too, and is skipped as well when it is empty.
    static const auto figures = figuresOf(stampedOutline());
    if (figures.empty()) {
        state.SkipWithError("the assistant gave no outline");
        return;
    }
    const bool stamped = state.range(0) != 0;
    // Turns 600 units to the inch into PDF points: 4960 becomes 595.2 and 7016 becomes 841.92.
    constexpr double scale = 72.0 / 600;
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(discard, nullptr, kWidth * scale, kHeight * scale);
    cairo_t* cr = cairo_create(surface);
    for (auto _ : state) {
        for (int p = 0; p < kPages; ++p) {
            // cairo_scale multiplies into the current matrix; without this reset the second page
            // would be scaled by 0.0144 instead of 0.12.
            cairo_identity_matrix(cr);
            cairo_scale(cr, scale, scale);
            for (int i = 0; i < kSquares; ++i) {
                cairo_rectangle(cr, squareX(i), squareY(i), 600, 600);
                cairo_set_source_rgb(cr, (i * 10) / 255.0, 64 / 255.0, 128 / 255.0);
                cairo_fill(cr);
            }
            if (stamped) {
                for (const auto& figure : figures) {
                    for (size_t k = 0; k < figure.size(); ++k)
                        (k ? cairo_line_to : cairo_move_to)(cr, figure[k].first, figure[k].second);
                    cairo_close_path(cr);
                }
                // All the figures form one path filled once, so places where they overlap are not
                // blended twice. The alpha of 0.5 parallels the transparency of 50 set in Road.
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
                cairo_set_source_rgba(cr, 0.5, 0.5, 0.5, 0.5);
                cairo_fill(cr);
            }
            cairo_show_page(cr);
        }
    }
    cairo_destroy(cr);
    // Finishing the surface writes the rest of the document through discard, outside the timed
    // loop.
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
}

} // namespace

// The fixed count and real time become part of the name, which main looks up as
// "BM_AssistantFirstRun/iterations:5/real_time".
BENCHMARK(BM_AssistantFirstRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_PdfPages)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoPages)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        const double plain = r.time("BM_PdfPages/0"), stamped = r.time("BM_PdfPages/1");
        const double cairoPlain = r.time("BM_CairoPages/0"), cairoStamped = r.time("BM_CairoPages/1");
        // Without both plain times there is nothing to subtract, so no line is printed, not even
        // the first run's.
        if (plain <= 0 || cairoPlain <= 0)
            return;
        // One iteration draws 100 pages. With 250 ms stamped and 200 ms plain, the watermark adds
        // 0.5 ms a page; the subtraction removes the cost of the squares.
        const double added = (stamped - plain) / kPages, cairoAdded = (cairoStamped - cairoPlain) / kPages;
        // Timing noise can leave cairo's difference at zero or below; the ratio is then printed as
        // 0.00.
        std::printf("added per page: watermark %.3f ms, cairo %.3f ms; ratio %.2f (goal within 1.5)\n", added,
                    cairoAdded, cairoAdded > 0 ? added / cairoAdded : 0.0);
        std::printf("assistant's first run (process start and one outline): %.1f ms\n",
                    r.time("BM_AssistantFirstRun/iterations:5/real_time"));
    });
}
