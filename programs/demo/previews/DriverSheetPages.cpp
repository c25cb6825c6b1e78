// The driver's pages in the print system's own sheet: a document with a driver tab panel of
// three pages runs through the print system's callback on the Win32 peers; the user opens the
// first and the third page and presses OK. One picture per opened page, then the calls and
// results the print system received, and what was left behind.
#include "PreviewRows.h"
#include "WindowPicture.h"
#include "model/DriverBuilders.h"
#include "model/DriverTabPanel.h"
#include "ui/components/BuilderFunctor.h"
#include "ui/components/GUIElementBuilder.h"
#include "ui/components/Toolkit.h"
#include "ui/components/peers/win32/Win32PeerFactory.h"
#include "ui/xul/GUI.h"

#include <qvplatform/PrintSystemSheet.h>
#include <qvplatform/Windows.h>

#include <cstdio>
#include <string>

namespace {

using namespace Qvist;
using namespace Qvist::XUL;
using QvPlatform::Windows::PrintSystemSheet;

// The page order matters to the script in runDriverSheet, which picks a tab by its position
// counted from 0: layout is 0, finishing 1, watermark 2. Moving or adding a page changes which tab
// it opens and pictures.
const char* const kDocument =
    R"(<tabpanel drivertab="true" width="320" height="180" title="Preview Demo Printer">
  <tabpage id="layout" label="Layout"><label value="Pages per sheet: 1"/></tabpage>
  <tabpage id="finishing" label="Finishing"><label value="Staple: none"/></tabpage>
  <tabpage id="watermark" label="Watermark"><label value="Watermark: DRAFT"/></tabpage>
</tabpanel>)";

// Writing leaves the position behind the last byte, so the store is rewound; a reader would
// otherwise start at the end of the text. Only the text's own bytes go in, without a terminating
// zero.
SmartPtr<BackingStore> storeOf(const std::string& text) {
    SmartPtr<BackingStore> store(new BackingStore(0, nullptr));
    store->write(text.data(), text.size());
    store->seekStart(0);
    return store;
}

// Names just the three codes the report spells out; any other code prints as "other", with its
// number beside it.
const char* codeName(UINT code) {
    switch (code) {
    case CPSFUNC_ADD_PROPSHEETPAGEW:
        return "add page";
    case CPSFUNC_SET_HSTARTPAGE:
        return "start page";
    case CPSFUNC_SET_RESULT:
        return "page result";
    default:
        return "other";
    }
}

// Succeeds only if both pictures were saved, the sheet ended with OK, exactly two page results
// arrived and the census is empty.
bool runDriverSheet(const std::string& folder) {
    PrintSystemSheet sheet;
    bool pictures = true;
    INT_PTR result = 0;
    {
        SmartPtr<PeerFactory> factory(new Win32PeerFactory());
        // The peer builder and both element builders are registered before gui->build() turns the
        // document into widgets.
        factory->addBuilder("TabPageDriver",
                            SmartPtr<PeerBuilder>(new FuncPeerBuilder(&createTabPageDriverPeer)));
        SmartPtr<Toolkit> toolkit(new Toolkit(nullptr, factory));
        Services::GUIElementBuilder& elements = toolkit->getElementBuilder();
        elements.addElementType("tabpanel", new Services::FreeFuncBuilder(&buildTabPanelElement));
        elements.addElementType("tabpagedriver", new Services::FreeFuncBuilder(&buildTabPageDriverElement));
        SmartPtr<GUI> gui(new GUI(toolkit, L"driver sheet", nullptr));
        gui->addDocumentPart(storeOf(kDocument));
        gui->build();
        // A plain pointer into the tree that gui holds: it must not be used once gui is released
        // below.
        auto* panel = dynamic_cast<DriverTabPanel*>(gui->getRoot().get());
        if (!panel) {
            std::fprintf(stderr, "qvdemo: the document's root is no driver tab panel\n");
            return false;
        }
        // The print system's own button texts.
        panel->setOk(L"OK");
        panel->setCancel(L"Cancel");
        panel->setApply(L"Apply");
        panel->setHelp(L"Help");
        // The panel needs the sheet's handle and callback before show(). The sheet is declared
        // outside this block, so it outlives the panel.
        panel->setPropSheetHandle(sheet.handle());
        panel->setPropSheetFuntionPtr(&PrintSystemSheet::function);
        panel->show();
        // The step captures this function's locals by reference and is installed before
        // sheet.run().
        QvPlatform::Windows::installScriptedUser(
            QvPlatform::Windows::Script().then([&](const QvPlatform::Windows::LoopTurn& turn) {
                // The save stands left of &&, so the picture is attempted even after an earlier
                // failure, and that failure still counts.
                pictures = saveWindowPicture(turn.window, folder + "/driver-sheet-layout.png",
                                             "page Layout opened", "driver sheet page") &&
                           pictures;
                QvPlatform::Windows::selectSheetTab(turn.window, 2);
                pictures = saveWindowPicture(turn.window, folder + "/driver-sheet-watermark.png",
                                             "page Watermark opened", "driver sheet page") &&
                           pictures;
                QvPlatform::Windows::pressSheetButton(turn.window, IDOK);
            }));
        result = sheet.run(L"Preview Demo Printer Document Properties");
        // Drops the script with its references to locals.
        QvPlatform::Windows::installScriptedUser({});
        gui = nullptr;
    }
    // The widgets are released by now, and the pages go before the census, which would otherwise
    // count them as left behind.
    sheet.destroyPages();
    std::printf("  the sheet ended with %s\n", result == 1 ? "OK" : "no OK");
    std::printf("  calls the print system received:");
    const char* separator = " ";
    for (const auto& [code, first] : sheet.calls) {
        std::printf("%s%d (%s)", separator, static_cast<int>(code), codeName(code));
        separator = ", ";
    }
    std::printf("\n");
    for (const auto& [page, value] : sheet.results)
        std::printf("    page result: page %p, %s\n", page, value == CPSUI_OK ? "CPSUI_OK" : "other");
    const std::string left = QvPlatform::Windows::censusReport();
    std::printf("  left behind: %s\n", left.empty() ? "nothing" : left.c_str());
    return pictures && result == 1 && sheet.results.size() == 2 && left.empty();
}

// Initialising this constant registers the preview before it is run; nothing reads the value,
// hence maybe_unused.
[[maybe_unused]] const bool kRegistered = PreviewRows::add("00 driver sheet pages", &runDriverSheet);

} // namespace
