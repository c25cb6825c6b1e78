#include "DocumentSheet.h"

#include "DemoOutput.h"
#include "SelectedId.h"

#include "core/TextConv.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/ListAttributes.h"
#include "ui/components/peers/win32/Win32Peer.h"
#include "ui/components/tabs/TabPanel.h"
#include "ui/xul/GUI.h"

#include <qvplatform/Controls.h>
#include <qvplatform/PrintSystemSheet.h>
#include <qvplatform/Windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

// The row of the option in the box, when it offers it.
std::optional<int> rowOf(XUL::ComboBox& box, const std::wstring& option) {
    const std::optional<uint64_t> row = XUL::ListAttributes::find(*box.getData(), option);
    return row ? std::optional<int>(static_cast<int>(*row)) : std::nullopt;
}

// The pages as the print system was given them, the start page marked.
void printPages(XUL::TabPanel& panel, const Win::PrintSystemSheet& sheet) {
    std::string line;
    for (size_t i = 0; i < panel.getPages().size(); ++i) {
        line += (i ? ", \"" : "\"") + narrow(panel.getPages()[i]->getLabel()) + "\"";
        if (i < sheet.pages.size() && sheet.pages[i] == sheet.startPage)
            line += " (start page)";
    }
    std::printf("  the driver tab panel added %zu pages through the print system's callback: %s\n",
                sheet.pages.size(), line.c_str());
}

// The index of the page the sheet shows.
int currentPage(HWND sheet) {
    const HWND current = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    const std::vector<HWND> pages = Win::sheetPages(sheet);
    return static_cast<int>(std::find(pages.begin(), pages.end(), current) - pages.begin());
}

// Goes through the pages, taking a picture of the sheet on each, then returns to the page shown
// before; prints one line naming the pictures, each said to look as in `earlier` or not. False
// when a picture cannot be written.
bool picturePages(HWND sheet, XUL::TabPanel& panel, DocumentSheetRun& run, const DocumentSheetRun* earlier) {
    const int shown = currentPage(sheet);
    std::filesystem::create_directories(run.pictures);
    bool ok = true;
    std::string line;
    for (size_t i = 0; i < panel.getPages().size(); ++i) {
        const std::string label = narrow(panel.getPages()[i]->getLabel());
        Win::selectSheetTab(sheet, static_cast<int>(i));
        Win::pump();
        run.pages.push_back(QvPlatform::Gdi::renderWindow(sheet));
        const QvPlatform::Gdi::Picture& picture = run.pages.back();
        const std::string name = "run" + std::to_string(run.number) + "-" + label + ".png";
        const std::string path = run.pictures + "/" + name;
        if (!QvPlatform::Gdi::savePng(picture, path)) {
            std::fprintf(stderr, "qvdemo: cannot write %s\n", path.c_str());
            ok = false;
            continue;
        }
        DemoOutput::wrote(path,
                          "the document sheet's page " + label + " in run " + std::to_string(run.number));
        line += (line.empty() ? "" : ", ") + name;
        if (earlier && i < earlier->pages.size()) {
            const QvPlatform::Gdi::Picture& before = earlier->pages[i];
            const bool same = before.width == picture.width && before.height == picture.height &&
                              before.pixels == picture.pixels;
            line += (same ? " (as in run " : " (not as in run ") + std::to_string(earlier->number) + ")";
        }
    }
    std::printf("  pictures of its pages in %s: %s\n",
                std::filesystem::weakly_canonical(run.pictures).string().c_str(), line.c_str());
    Win::selectSheetTab(sheet, shown);
    Win::pump();
    return ok;
}

} // namespace

void runInDocumentSheet(UIHost& host, Win::PrintSystemSheet& sheet) {
    host.getConfig()["UIMode"] = "DocProp";
    host.setPropSheetHandle(sheet.handle());
    host.setPropSheetFuntionPtr(&Win::PrintSystemSheet::function);
    host.run();
}

bool runDocumentSheet(UIHost& host, const std::string& feature, const std::string& option,
                      DocumentSheetRun& run, const DocumentSheetRun* earlier) {
    std::printf("\nDocument sheet, run %d: the host runs in \"DocProp\" inside the print system's property "
                "sheet.\n",
                run.number);
    Win::PrintSystemSheet sheet;
    runInDocumentSheet(host, sheet);

    SmartPtr<XUL::TabPanel> panel = host.getGUI()->getRoot();
    SmartPtr<XUL::ComboBox> box = host.getGUI()->findComponent(widen(feature));
    const std::optional<int> row = box ? rowOf(*box, widen(option)) : std::nullopt;
    if (!panel || !row) {
        std::fprintf(stderr, "qvdemo: the document sheet offers no %s %s\n", feature.c_str(), option.c_str());
        return false;
    }
    printPages(*panel, sheet);

    Win::Spy spy;
    bool changed = false;
    bool pictured = true;
    Win::installScriptedUser(
        Win::Script()
            .then([&](const Win::LoopTurn& turn) {
                pictured = picturePages(turn.window, *panel, run, earlier);
                spy.watch(turn.window);
                std::printf("  the scripted user picks \"%s\" in the combo box \"%s\" (it showed \"%s\")\n",
                            option.c_str(), feature.c_str(), selectedId(*box).c_str());
                Win::chooseComboRow(dynamic_cast<XUL::Win32Peer&>(*box->getPeer()).getHWND(), *row);
            })
            .then([&](const Win::LoopTurn& turn) {
                // PSM_CHANGED names the page that changed as its first parameter.
                const std::vector<HWND> pages = Win::sheetPages(turn.window);
                for (const Win::SpyRecord& record : spy.records({PSM_CHANGED}))
                    changed = changed || std::find(pages.begin(), pages.end(),
                                                   reinterpret_cast<HWND>(record.wParam)) != pages.end();
                std::printf("  the sheet %s PSM_CHANGED from the page; the user presses OK\n",
                            changed ? "heard" : "did not hear");
                Win::pressSheetButton(turn.window, IDOK);
            }));
    const INT_PTR result = sheet.run();
    Win::installScriptedUser({});
    std::printf("  the sheet closed with %ld; %s is now %s in the host's model\n", static_cast<long>(result),
                feature.c_str(), settingText(host.model()->getValue(feature)).c_str());
    return pictured;
}
