// The watermark sample's paint: the standard 148 x 210 item with two lines repeated and turned
// (65 blocks), against cairo drawing the same turned, tiled text on a surface of the item's size
// (goal: within 3x); and a solid A4 page at 600 dpi made as a raw image, against a plain fill of
// the same bytes and one copy of them (goal: within 1.2x).
#include "previews/ColouredImage.h"
#include "previews/WMPreview.h"
#include "previews/Win32WMPreview.h"
#include "qvplatform/Gdi.h"
#include "ui/components/Toolkit.h"

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using namespace Qvist;
using namespace Qvist::XUL;

// These two sizes set the window, the bitmap, the item rectangle and cairo's surface, so both
// sides of the first ratio cover the same 31,080 pixels.
constexpr int kWidth = 148;
constexpr int kHeight = 210;
// A4 is 210 x 297 mm: 210 / 25.4 x 600 gives about 4960 pixels and 297 / 25.4 x 600 about 7016.
constexpr uint32_t kA4Width = 4960;
constexpr uint32_t kA4Height = 7016;
const wchar_t* const kText = L"CONFIDENTIAL\nDO NOT COPY";

// A top-level window whose peer hands WM_DRAWITEM on to the preview.
class Host : public Win32Peer {
public:
    Host() {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = &Win32Peer::StaticWndProc;
        wc.lpszClassName = L"QvBenchHost";
        // The result is not checked: for a second Host, Win32 refuses the class name because it
        // exists already, and the class from the first call serves the new window too.
        RegisterClassExW(&wc);
        hwnd = CreateWindowExW(0, L"QvBenchHost", L"", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr,
                               nullptr, nullptr);
        // The window can be tied to this object only after CreateWindowExW has returned its
        // handle, so messages sent during creation arrive before the tie exists.
        markWindow(hwnd, this);
    }
    RawPtr<Visible> getComponent() override { return nullptr; }
};

// Members are initialised in the order written, which the code needs: the preview takes the
// toolkit, and the bitmap and its selection take the device context. They are released in reverse,
// so the peer goes before the preview and the host it was made from.
struct PaintSetup {
    SmartPtr<Toolkit> toolkit{new Toolkit(nullptr, false)};
    SmartPtr<Host> host{new Host};
    SmartPtr<WMPreview> preview{new WMPreview(toolkit)};
    SmartPtr<Win32WMPreview> peer;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, kWidth, kHeight);
    HGDIOBJ old = SelectObject(dc, bitmap);

    PaintSetup() {
        QvPlatform::Gdi::useRealMetrics(true);
        preview->setMinFontSize(1);
        preview->setFontSize(40);
        preview->setText(kText);
        preview->setTextAngle(45);
        preview->setRepeating(true);
        // The peer is made once the preview has its text, angle and repetition.
        peer = new Win32WMPreview(preview.get(), SmartPtr<Win32Peer>(host.get()));
        peer->setImage(createColouredImage(std::string("#FFFFFF"), kWidth, kHeight, "page"));
    }
    ~PaintSetup() {
        // The bitmap must leave the device context first, because GDI does not delete a bitmap
        // that is still selected into one.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    // Calls the peer's handler directly with a hand-filled draw request for the whole item, so the
    // timing holds no message dispatch.
    LRESULT paint() {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_STATIC;
        dis.itemAction = ODA_DRAWENTIRE;
        dis.hwndItem = peer->getHWND();
        dis.hDC = dc;
        dis.rcItem = RECT{0, 0, kWidth, kHeight};
        return peer->WmDrawItem(&dis);
    }
};

void BM_RepeatedPaint(benchmark::State& state) {
    PaintSetup setup;
    // One untimed paint is recorded to report how many text calls it makes: 65 blocks of two lines
    // give 130 if each line goes out in one call. The list is cleared first because it outlives
    // this function, which the library may run several times, and recording is off again before
    // the timed loop.
    QvPlatform::Gdi::recordTextOuts(true);
    QvPlatform::Gdi::clearTextOuts();
    setup.paint();
    state.counters["text outputs"] = static_cast<double>(QvPlatform::Gdi::textOuts().size());
    QvPlatform::Gdi::recordTextOuts(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(setup.paint());
}

// Cairo alone: the same page copied in, the border, and the same number of turned lines.
void BM_CairoTiledText(benchmark::State& state) {
    const int blocks = 65;
    // Four bytes a pixel make rows of 592 bytes, which is also cairo's row length for this width,
    // so one memcpy can fill the whole surface.
    std::vector<unsigned char> page(static_cast<size_t>(kWidth) * kHeight * 4, 0xFF);
    for (auto _ : state) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
        std::memcpy(cairo_image_surface_get_data(surface), page.data(), page.size());
        // Cairo has to be told when its pixels were changed other than through its own drawing
        // calls.
        cairo_surface_mark_dirty(surface);
        cairo_t* cr = cairo_create(surface);
        cairo_rectangle(cr, 0.5, 0.5, kWidth - 1, kHeight - 1);
        cairo_stroke(cr);
        cairo_select_font_face(cr, "Arial", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 10);
        cairo_set_source_rgb(cr, 0, 0, 0);
        // Moving the origin to the centre (74, 105) before turning makes the text turn about the
        // middle of the page. With y growing downwards, the negative angle makes the lines rise to
        // the right.
        cairo_translate(cr, kWidth / 2, kHeight / 2);
        cairo_rotate(cr, -M_PI / 4);
        // Five columns and 13 rows around the centre: block 0 lies at (-140, -150) and block 64 at
        // (140, 150).
        for (int b = 0; b < blocks; ++b) {
            const double x = (b % 5 - 2) * 70.0, y = (b / 5 - 6) * 25.0;
            cairo_move_to(cr, x, y);
            cairo_show_text(cr, "CONFIDENTIAL");
            cairo_move_to(cr, x, y + 10);
            cairo_show_text(cr, "DO NOT COPY");
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
        cairo_surface_destroy(surface);
    }
}

void BM_ColouredA4(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(createColouredImage(Colour(200, 10, 30), kA4Width, kA4Height, "a4"));
}

// The reference: the same bytes filled row by row and copied once.
void BM_FillAndCopy(benchmark::State& state) {
    // The factor 3ull makes the arithmetic 64 bits wide: 14,880 bytes a row and 104,398,080 in
    // all.
    const size_t row = 3ull * kA4Width, bytes = row * kA4Height;
    for (auto _ : state) {
        std::vector<unsigned char> pixels(bytes);
        for (size_t x = 0; x < row; x += 3) {
            pixels[x] = 200;
            pixels[x + 1] = 10;
            pixels[x + 2] = 30;
        }
        // Row 0 was filled pixel by pixel above; the other 7,015 rows are copies of it.
        for (size_t y = 1; y < kA4Height; ++y)
            std::memcpy(pixels.data() + y * row, pixels.data(), row);
        std::vector<unsigned char> copy(pixels.begin(), pixels.end());
        benchmark::DoNotOptimize(copy.data());
    }
}

} // namespace

BENCHMARK(BM_RepeatedPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoTiledText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColouredA4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillAndCopy)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        // The goals are part of the printed labels, not numbers handed to printRatio.
        r.printRatio("repeated paint / cairo tiled text (goal within 3)", "BM_RepeatedPaint",
                     "BM_CairoTiledText");
        r.printRatio("coloured A4 at 600 dpi / fill and one copy (goal within 1.2)", "BM_ColouredA4",
                     "BM_FillAndCopy");
    });
}
