// A settings sheet of 200 controls built from its XUL document, laid out, shown, painted once and
// destroyed on the Win32 stand-in, against the same document headless and against cairo painting
// the same 200 rectangles and texts straight onto a surface of the sheet's size, reported as
// ratios of their CPU times and of their wall times (above 1: the first costs that many times the
// second).
#include "core/BackingStore.h"
#include "qvplatform/Gdi.h"
#include "qvplatform/Windows.h"
#include "services/logger/Logger.h"
#include "services/logger/NullLogger.h"
#include "ui/components/Toolkit.h"
#include "ui/components/tabs/TabPanel.h"
#include "ui/xul/GUI.h"

#include "bench/support/RatioReporter.h"

#include "prsht.h"
#include "windows.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <string>

using namespace Qvist;
using namespace Qvist::XUL;

namespace {

// Four pages of ten rows, each row a label, a check box, a text box, a button and a slider.
constexpr int kPages = 4;
constexpr int kRows = 10;
constexpr int kControlsPerRow = 5;
constexpr int kControls = kPages * kRows * kControlsPerRow;
static_assert(kControls == 200);
constexpr int kSheetWidth = 520;
constexpr int kSheetHeight = 420;
constexpr int kRowHeight = 24;
constexpr int kCellWidth = 96;

std::string sheetDocument() {
    std::string doc = "<tabpanel id=\"sheet\" width=\"500\" height=\"300\">\n";
    for (int p = 0; p < kPages; ++p) {
        doc += "<tabpage label=\"Page " + std::to_string(p + 1) + "\" orient=\"vertical\" gap=\"2\">\n";
        for (int r = 0; r < kRows; ++r) {
            const std::string n = std::to_string(p * kRows + r);
            doc += "<hbox gap=\"4\"><label value=\"Setting " + n +
                   "\" width=\"90\"/>"
                   "<checkbox label=\"On " +
                   n + "\"/><textbox value=\"" + n +
                   "\" width=\"60\"/>"
                   "<button label=\"Apply " +
                   n +
                   "\"/><slider orient=\"horizontal\" value=\"3\" min=\"0\" "
                   "max=\"10\" width=\"80\" height=\"20\"/></hbox>\n";
        }
        doc += "</tabpage>\n";
    }
    return doc + "</tabpanel>\n";
}

SmartPtr<BackingStore> documentStore() {
    static const std::string text = sheetDocument();
    SmartPtr<BackingStore> store(new BackingStore(0, nullptr));
    store->write(text.data(), text.size());
    store->seekStart(0);
    return store;
}

// Builds the document on the toolkit, shows its root and lets everything go.
void buildAndShow(bool headless) {
    SmartPtr<Toolkit> toolkit(new Toolkit(nullptr, headless));
    SmartPtr<GUI> gui(new GUI(toolkit, L"sheet", nullptr));
    gui->addDocumentPart(documentStore());
    gui->build();
    SmartPtr<TabPanel> panel = gui->getRoot();
    panel->show();
    // Headless there is no page window to realise the controls: open every page as it would.
    if (headless)
        for (const SmartPtr<TabPage>& page : panel->getPages())
            page->Container::realise();
}

void BM_SheetOnStandIn(benchmark::State& state) {
    for (auto _ : state) {
        // The user looks at every page once (each is painted), then presses OK.
        QvPlatform::Windows::Script user;
        for (int p = 0; p < kPages; ++p)
            user.then([p](const QvPlatform::Windows::LoopTurn& turn) {
                QvPlatform::Windows::selectSheetTab(turn.window, p);
                benchmark::DoNotOptimize(QvPlatform::Gdi::renderWindow(turn.window));
            });
        user.then([](const QvPlatform::Windows::LoopTurn& turn) {
            QvPlatform::Windows::pressSheetButton(turn.window, IDOK);
        });
        QvPlatform::Windows::installScriptedUser(user);
        buildAndShow(false);
        QvPlatform::Windows::installScriptedUser({});
    }
    if (!QvPlatform::Windows::censusReport().empty())
        state.SkipWithError("the sheet left objects behind");
}
BENCHMARK(BM_SheetOnStandIn)->Unit(benchmark::kMillisecond);

void BM_SheetHeadless(benchmark::State& state) {
    // A logger that writes nothing: the headless peers trace into it as they would into a file.
    SmartPtr<Services::Logger> quiet(new Services::NullLogger());
    Services::Logger::setInstance(quiet);
    for (auto _ : state)
        buildAndShow(true);
    Services::Logger::setInstance(nullptr);
}
BENCHMARK(BM_SheetHeadless)->Unit(benchmark::kMillisecond);

// The same 200 controls as rectangles with their texts, drawn by cairo on an RGB surface the
// size of the sheet, a page's worth of controls per picture.
void BM_CairoRectanglesAndTexts(benchmark::State& state) {
    for (auto _ : state) {
        for (int p = 0; p < kPages; ++p) {
            cairo_surface_t* surface =
                cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSheetWidth, kSheetHeight);
            cairo_t* cr = cairo_create(surface);
            cairo_set_source_rgb(cr, 0.94, 0.94, 0.94);
            cairo_paint(cr);
            cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, 12);
            for (int r = 0; r < kRows; ++r)
                for (int c = 0; c < kControlsPerRow; ++c) {
                    const double x = 8 + c * kCellWidth, y = 40 + r * kRowHeight;
                    cairo_rectangle(cr, x, y, kCellWidth - 6, kRowHeight - 4);
                    cairo_set_source_rgb(cr, 1, 1, 1);
                    cairo_fill_preserve(cr);
                    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
                    cairo_stroke(cr);
                    const std::string text = "Setting " + std::to_string(p * kRows + r);
                    cairo_set_source_rgb(cr, 0, 0, 0);
                    cairo_move_to(cr, x + 3, y + 14);
                    cairo_show_text(cr, text.c_str());
                }
            cairo_surface_flush(surface);
            benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
            cairo_destroy(cr);
            cairo_surface_destroy(surface);
        }
    }
}
BENCHMARK(BM_CairoRectanglesAndTexts)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        const struct {
            const char* label;
            const char* measured;
            const char* reference;
        } ratios[] = {
            {"sheet of 200 controls on the stand-in vs the same sheet headless", "BM_SheetOnStandIn",
             "BM_SheetHeadless"},
            {"sheet of 200 controls on the stand-in vs cairo drawing 200 rectangles and texts",
             "BM_SheetOnStandIn", "BM_CairoRectanglesAndTexts"},
            {"the same sheet headless vs cairo drawing 200 rectangles and texts", "BM_SheetHeadless",
             "BM_CairoRectanglesAndTexts"},
        };
        for (const auto& ratio : ratios) {
            r.printRatio((std::string(ratio.label) + " (time ratio)").c_str(), ratio.measured,
                         ratio.reference);
            r.printWallRatio((std::string(ratio.label) + " (wall time ratio)").c_str(), ratio.measured,
                             ratio.reference);
        }
    });
}
