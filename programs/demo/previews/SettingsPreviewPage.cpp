// The settings preview on a driver page of the demo printer: the page shows the driver's common
// left box, whose preview follows the model. Through the print system's document sheet the
// scripted user picks portrait 4-up from the right, then landscape 2-up, a booklet, a watermark on
// the first page only and A3 paper; a scheduled job comes last. After each the preview's stack is
// drawn as the window shows it, one picture each, with what its four labels say.
#include "DemoOutput.h"
#include "DemoPrinter.h"
#include "../DocumentSheet.h"
#include "PreviewRows.h"
#include "ScriptedDocumentSheet.h"

#include "core/Printer.h"
#include "core/TextConv.h"
#include "model/QvistObj.h"
#include "model/UIHost.h"
#include "properties/Transition.h"
#include "ui/components/dialogs/DocumentRef.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/peers/win32/Win32Peer.h"
#include "ui/xul/GUI.h"

#include <qvplatform/Controls.h>
#include <qvplatform/Gdi.h>
#include <qvplatform/Paths.h>
#include <qvplatform/PrintSystemSheet.h>
#include <qvplatform/Windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Qvist;
namespace Win = QvPlatform::Windows;

const wchar_t* const kPrinter = L"Preview Demo Printer";
const wchar_t* const kDriverFolder = L"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\preview";
// 14:05 on 9 March 2024, UTC.
const char* const kScheduledTime = "1709993100";

// A picture and the choices made before it: combo box id and item id.
struct Shot {
    const char* file;
    std::vector<std::pair<const wchar_t*, const wchar_t*>> picks;
};

const Shot kShots[] = {
    {"preview-portrait-4up-r2l.png",
     {{L"Orientation", L"Portrait"}, {L"Nin1", L"_4in1"}, {L"Nin1Direction", L"R2L"}}},
    {"preview-landscape-2up.png", {{L"Orientation", L"Landscape"}, {L"Nin1", L"_2in1"}}},
    {"preview-booklet.png", {{L"_2SidePrinting", L"Booklet"}}},
    {"preview-watermark-first-page.png",
     {{L"Watermark", L"Watermark"}, {L"FirstPageOnly", L"True"}, {L"WatermarkOccurance", L"PerPage"}}},
    {"preview-a3.png", {{L"PrintPaperSize", L"A3"}}},
};

void installPrinter(const std::string& programs) {
    addDemoPrinter(
        {kPrinter, L"Qvist Preview Driver", L"LPT1:", kDriverFolder, L"qvpreview", {}, "<Configuration/>\n"},
        programs);
    const std::string folder = QvPlatform::Paths::toHost(kDriverFolder);
    for (const auto& [sample, name] :
         {std::pair{"preview.zip", "Qd6upreview.zip"}, {"previewbase.zip", "Qd6ubase.zip"}})
        std::filesystem::copy_file(programs + "/samples/" + sample, folder + "/" + name,
                                   std::filesystem::copy_options::overwrite_existing);
}

HWND windowOf(SmartPtr<XUL::Visible> widget) {
    return widget && widget->getPeer() ? dynamic_cast<XUL::Win32Peer&>(*widget->getPeer()).getHWND()
                                       : nullptr;
}

HWND windowOf(UIHost& host, const wchar_t* id) {
    return windowOf(host.getGUI()->findComponent(id));
}

// A window of the left-box document, whose ids are its own.
HWND leftBoxWindow(UIHost& host, const wchar_t* id) {
    SmartPtr<XUL::DocumentRef> box = host.getGUI()->findComponent(L"preview_common_leftbox");
    return box ? windowOf(box->findComponent(id)) : nullptr;
}

// The stack of the preview as its window shows it: the stack has no window of its own, so its
// area (that of the backdrop, which fills it) is cut out of the page drawn whole.
QvPlatform::Gdi::Picture stackPicture(UIHost& host) {
    const HWND backdrop = leftBoxWindow(host, L"preview_img_background");
    const HWND page = backdrop ? GetParent(backdrop) : nullptr;
    RECT area, whole;
    if (!page || !GetWindowRect(backdrop, &area) || !GetWindowRect(page, &whole))
        return {};
    const QvPlatform::Gdi::Picture drawn = QvPlatform::Gdi::renderWindow(page);
    QvPlatform::Gdi::Picture cut;
    cut.width = area.right - area.left;
    cut.height = area.bottom - area.top;
    for (int y = 0; y < cut.height; ++y)
        for (int x = 0; x < cut.width; ++x) {
            const int px = area.left - whole.left + x, py = area.top - whole.top + y;
            cut.pixels.push_back(px < drawn.width && py < drawn.height
                                     ? drawn.pixels[static_cast<size_t>(py) * drawn.width + px]
                                     : 0);
        }
    return cut;
}

std::string windowText(HWND window) {
    wchar_t text[256] = {};
    if (window)
        GetWindowTextW(window, text, 256);
    return narrow(text);
}

class PreviewPageUser {
public:
    PreviewPageUser(UIHost& host, std::string folder) : host_(host), folder_(std::move(folder)) {}

    Win::Script script() {
        Win::Script s;
        for (const Shot& shot : kShots) {
            for (const auto& [box, item] : shot.picks)
                s.then([this, box, item](const Win::LoopTurn&) { pick(box, item); });
            s.then([this, &shot](const Win::LoopTurn&) { picture(shot.file); });
        }
        // The job sub-dialog's answer for a scheduled job, as its OK leaves it.
        s.then([this](const Win::LoopTurn&) {
            SmartPtr<State::Transition> job(new State::Transition);
            job->addValueTransition("PrintJob", PropertyValue(std::string("Scheduled")));
            job->addValueTransition("SchedulePrintDateTime", PropertyValue(std::string(kScheduledTime)));
            host_.doTransition(job, false, true);
        });
        s.then([this](const Win::LoopTurn&) { picture("preview-scheduled.png"); });
        s.then([](const Win::LoopTurn& turn) { Win::pressSheetButton(turn.window, IDOK); });
        return s;
    }
    bool ok() const { return ok_; }

private:
    void pick(const wchar_t* box, const wchar_t* item) {
        SmartPtr<XUL::ComboBox> combo = host_.getGUI()->findComponent(box);
        SmartPtr<XUL::DefaultListData> items =
            combo ? SmartPtr<XUL::DefaultListData>(combo->getData()) : nullptr;
        if (!items) {
            std::fprintf(stderr, "qvdemo: the preview page has no box %s\n", narrow(box).c_str());
            ok_ = false;
            return;
        }
        Win::chooseComboRow(windowOf(host_, box), static_cast<int>(items->getIndex(item)));
    }

    void picture(const char* file) {
        const std::string path = folder_ + "/" + file;
        const QvPlatform::Gdi::Picture stack = stackPicture(host_);
        if (!QvPlatform::Gdi::savePng(stack, path)) {
            std::fprintf(stderr, "qvdemo: cannot write %s\n", path.c_str());
            ok_ = false;
            return;
        }
        std::printf("  %s  %d x %d: \"%s\" \"%s\" \"%s\" \"%s\"\n", file, stack.width, stack.height,
                    windowText(leftBoxWindow(host_, L"preview_lbPPS")).c_str(),
                    windowText(leftBoxWindow(host_, L"preview_lbOPS")).c_str(),
                    windowText(leftBoxWindow(host_, L"preview_lbMS")).c_str(),
                    windowText(leftBoxWindow(host_, L"preview_lbPrintJob")).c_str());
        DemoOutput::wrote(path, std::string("the settings preview, ") + file);
    }

    UIHost& host_;
    std::string folder_;
    bool ok_ = true;
};

bool runPreviewPage(const std::string& folder) {
    installPrinter(programFolder());
    std::printf("  printer \"%s\": the page \"Preview\" with the common left box; after each choice the "
                "preview's stack, its labels (print paper, original paper, scale, job):\n",
                narrow(kPrinter).c_str());
    return runScriptedDocumentSheet<PreviewPageUser>(kPrinter, L"preview", folder);
}

[[maybe_unused]] const bool kRegistered = PreviewRows::add("30 settings preview on a page", &runPreviewPage);

} // namespace
