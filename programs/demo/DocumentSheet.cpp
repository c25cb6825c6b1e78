#include "DocumentSheet.h"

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

} // namespace

void runInDocumentSheet(UIHost& host, Win::PrintSystemSheet& sheet) {
    host.getConfig()["UIMode"] = "DocProp";
    host.setPropSheetHandle(sheet.handle());
    host.setPropSheetFuntionPtr(&Win::PrintSystemSheet::function);
    host.run();
}

bool runDocumentSheet(UIHost& host, const std::string& feature, const std::string& option) {
    std::printf("\nDocument sheet: the host runs in \"DocProp\" inside the print system's property sheet.\n");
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
    Win::installScriptedUser(
        Win::Script()
            .then([&](const Win::LoopTurn& turn) {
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
    return true;
}
