#include "DocumentSheet.h"

#include "SelectedId.h"

#include "core/Printer.h"
#include "core/TextConv.h"
#include "model/QvistObj.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/ListAttributes.h"
#include "ui/components/peers/win32/Win32Peer.h"
#include "ui/components/tabs/TabPanel.h"
#include "ui/xul/GUI.h"

#include <DocumentProperties.h>
#include <DriverUiEntry.h>
#include <qvplatform/Controls.h>
#include <qvplatform/PrintSystemSheet.h>
#include <qvplatform/Windows.h>

#include <algorithm>
#include <cstdio>
#include <optional>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

const char* resultName(HRESULT result) {
    return result == S_OK ? "S_OK" : result == S_FALSE ? "S_FALSE" : "E_FAIL";
}

// The row of the option in the box, when it offers it.
std::optional<int> rowOf(XUL::ComboBox& box, const std::wstring& option) {
    const std::optional<uint64_t> row = XUL::ListAttributes::find(*box.getData(), option);
    return row ? std::optional<int>(static_cast<int>(*row)) : std::nullopt;
}

// The host the driver runs a document sheet of this thread on.
SmartPtr<QvistObj> sheetHost(HANDLE printer) {
    return UIHost::acquire(Printer(printer, false), std::to_wstring(GetCurrentThreadId()) + L"_UI");
}

// The pages as the print system was given them.
std::string pageLabels(XUL::TabPanel& panel) {
    std::string line;
    for (size_t i = 0; i < panel.getPages().size(); ++i)
        line += (i ? ", \"" : "\"") + narrow(panel.getPages()[i]->getLabel()) + "\"";
    return line;
}

} // namespace

void runInSheet(UIHost& host, Win::PrintSystemSheet& sheet, const char* mode) {
    host.getConfig()["UIMode"] = mode;
    host.setPropSheetHandle(sheet.handle());
    host.setPropSheetFuntionPtr(&Win::PrintSystemSheet::function);
    host.run();
}

std::unique_ptr<QvPrintSys::DriverUiEntry> loadDriverUiEntry(HANDLE printer, QvPlatform::PrintCore* core) {
    try {
        return std::make_unique<QvPrintSys::DriverUiEntry>(L"oemshell.dll", printer, core);
    } catch (const QvPrintSys::LoadError& error) {
        std::fprintf(stderr, "qvdemo: %s\n", error.what());
        return nullptr;
    }
}

void runInDocumentSheet(UIHost& host, Win::PrintSystemSheet& sheet) {
    runInSheet(host, sheet, "DocProp");
}

bool runDocumentProperties(QvPrintSys::DriverUiEntry& entry, QvPrintSys::WholeDevmode& devmode,
                           const std::string& feature, const std::string& option) {
    std::printf("\nDocument properties: the print system opens the printer's document sheet through "
                "DocumentPropertySheets.\n");
    QvPrintSys::DocumentProperties dialog(entry, devmode);
    bool offered = false;
    Win::installScriptedUser(
        Win::Script()
            .then([&](const Win::LoopTurn&) {
                SmartPtr<QvistObj> holder = sheetHost(entry.printer());
                UIHost& host = *holder->get();
                SmartPtr<XUL::TabPanel> panel = host.getGUI()->getRoot();
                SmartPtr<XUL::ComboBox> box = host.getGUI()->findComponent(widen(feature));
                const std::optional<int> row = box ? rowOf(*box, widen(option)) : std::nullopt;
                if (panel)
                    std::printf(
                        "  the driver tab panel added its pages through the print system's callback: %s\n",
                        pageLabels(*panel).c_str());
                if (!row)
                    return;
                offered = true;
                std::printf("  the scripted user picks \"%s\" in the combo box \"%s\" (it showed \"%s\")\n",
                            option.c_str(), feature.c_str(), selectedId(*box).c_str());
                Win::chooseComboRow(dynamic_cast<XUL::Win32Peer&>(*box->getPeer()).getHWND(), *row);
            })
            .then([&](const Win::LoopTurn& turn) {
                std::printf("  the user presses OK\n");
                Win::pressSheetButton(turn.window, offered ? IDOK : IDCANCEL);
            }));
    const QvPrintSys::PropertySheetDialog::Outcome outcome = dialog.open();
    Win::installScriptedUser({});
    std::printf("  the print system calls DocumentPropertySheets PROPSHEETUI_REASON_INIT: %s\n",
                resultName(outcome.init));
    std::printf("  the print system runs the sheet: it closed with %ld\n", static_cast<long>(outcome.sheet));
    std::printf("  the print system calls DocumentPropertySheets PROPSHEETUI_REASON_SET_RESULT: %s\n",
                resultName(outcome.setResult));
    std::printf("  the print system calls DocumentPropertySheets PROPSHEETUI_REASON_DESTROY: %s\n",
                resultName(outcome.destroy));
    if (!offered)
        std::fprintf(stderr, "qvdemo: the document sheet offers no %s %s\n", feature.c_str(), option.c_str());
    return offered && outcome.init == S_OK && outcome.setResult == S_OK && outcome.destroy == S_OK;
}
