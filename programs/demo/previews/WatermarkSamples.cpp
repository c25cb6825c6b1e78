// The watermark sample over a solid page: the text repeated and turned, placed in a corner in
// bold italic, and at the upper left inset place; one picture each.
#include "WindowPicture.h"
#include "previews/ColouredImage.h"
#include "HostWindow.h"
#include "PreviewRows.h"
#include "previews/WMPreview.h"
#include "previews/Win32WMPreview.h"
#include "ui/components/Toolkit.h"

#include <qvplatform/Gdi.h>

#include <functional>

namespace {

using namespace Qvist;
using namespace Qvist::XUL;
using PreviewRows::HostWindow;

// The host window, the peer and the page image all take this one size, so the page fills the
// picture.
constexpr int kPageWidth = 148;
constexpr int kPageHeight = 210;

// The settings run on a newly made WMPreview before its peer exists; what a sample leaves out
// stays as the constructor set it.
struct Sample {
    const char* file;
    const char* label;
    std::function<void(WMPreview&)> settings;
};

bool drawSamples(const std::string& folder) {
    // Switched back at the end of the function, because later rows run in the same process.
    QvPlatform::Gdi::useRealMetrics(true);
    SmartPtr<Toolkit> toolkit(new Toolkit(nullptr, false));
    const Sample samples[] = {
        {"watermark-repeated.png", "\"CC\" repeated at 45 degrees",
         [](WMPreview& p) {
             p.setText(L"CONFIDENTIAL");
             p.setFontSize(48);
             p.setTextAngle(45);
             p.setRepeating(true);
             p.setTextColour(Colour(0, 0, 160));
             p.setOpacity(0.4);
         }},
        {"watermark-upper-right.png", "\"UR\" bold italic",
         [](WMPreview& p) {
             p.setText(L"DRAFT");
             p.setTextPos("UR");
             p.setStyleBold(true);
             p.setStyleItalic(true);
             p.setTextColour(Colour(200, 0, 0));
         }},
        {"watermark-hsp-upper-left.png", "\"HSP_UL\"",
         [](WMPreview& p) {
             p.setText(L"COPY\nNo. 7");
             p.setTextPos("HSP_UL");
             p.setFontSize(40);
             p.setTextColour(Colour(0, 120, 0));
         }},
    };
    bool ok = true;
    for (const Sample& s : samples) {
        // Window, preview and peer are made anew for each sample, so no setting carries over to
        // the next; only the toolkit is shared.
        SmartPtr<HostWindow> host(new HostWindow(kPageWidth, kPageHeight));
        SmartPtr<WMPreview> preview(new WMPreview(toolkit));
        s.settings(*preview);
        SmartPtr<Win32WMPreview> peer(new Win32WMPreview(preview.get(), SmartPtr<Win32Peer>(host.get())));
        peer->setSize(Dimension(kPageWidth, kPageHeight));
        peer->setImage(createColouredImage(std::string("#F4F1E8"), kPageWidth, kPageHeight, "page"));
        // The save stands left of && so that it still runs after an earlier failure, while ok
        // stays false once any picture has failed.
        ok = saveWindowPicture(peer->getHWND(), folder + "/" + s.file, s.label, "watermark sample") && ok;
    }
    QvPlatform::Gdi::useRealMetrics(false);
    return ok;
}

// Names compare as text, so "10" runs before "30", but a row named "100" would also come before
// "30".
[[maybe_unused]] const bool kRegistered = PreviewRows::add("10 watermark samples", &drawSamples);

} // namespace
