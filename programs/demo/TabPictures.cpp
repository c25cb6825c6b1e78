/*
 * Installs a printer with its package and device settings, acquires a UI host for it and shows
 * that host's pages in a print system sheet. The whole visit is queued before the sheet runs: for
 * each page a tab selection, the page's own steps, then a picture and the page's report, and after
 * the last page a press of OK. The queued steps run inside sheet.run() and refer to the page
 * users, the id list and the result flag, so these have to outlive that call. The model's values
 * are read back after it, while the host is still held.
 */
#include "TabPictures.h"

#include "BasicPageUser.h"
#include "FinishingPageUser.h"
#include "DemoOutput.h"
#include "DemoPrinter.h"
#include "DocumentSheet.h"
#include "OthersPageUser.h"
#include "WindowPicture.h"

#include "core/Printer.h"
#include "core/TextConv.h"
#include "model/QvistObj.h"
#include "model/UIHost.h"
#include "ui/components/tabs/TabPanel.h"
#include "ui/xul/GUI.h"

#include <qvplatform/Paths.h>
#include <qvplatform/PrintSystemSheet.h>
#include <qvplatform/Windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <vector>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

const wchar_t* const kPrinter = L"Tabs Printer";
const wchar_t* const kDriverFolder = L"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\tabs";

// What the printer's drawers hold, as its device settings defaults file gives them.
const char* const kDeviceSettings = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                    "<QvPropertyManager>\n"
                                    "  <Item id=\"ModelSelection\" value=\"Universal\"/>\n"
                                    "  <Item id=\"Drawer1_PaperSize\" value=\"A4\"/>\n"
                                    "  <Item id=\"Drawer1_PaperType\" value=\"Plain\"/>\n"
                                    "  <Item id=\"Drawer2_PaperSize\" value=\"A4R\"/>\n"
                                    "  <Item id=\"Drawer2_PaperType\" value=\"Plain\"/>\n"
                                    "  <Item id=\"Drawer3_PaperSize\" value=\"LetterTab\"/>\n"
                                    "  <Item id=\"Drawer3_PaperType\" value=\"Tab\"/>\n"
                                    "  <Item id=\"Drawer4_PaperSize\" value=\"A3\"/>\n"
                                    "  <Item id=\"Drawer4_PaperType\" value=\"Thick1\"/>\n"
                                    "</QvPropertyManager>\n";

// The printer and its driver folder with the configuration, the base package and the device
// settings defaults.
void installPrinter(const std::string& programs) {
    addBasePackagePrinter(
        {kPrinter, L"Qvist Tabs Driver", L"LPT1:", kDriverFolder, L"qvtabs", {}, "<Configuration/>\n"},
        programs);
    // An output stream creates the file but no folders, so the printer's driver folder has to be
    // in place before this line runs.
    std::ofstream(QvPlatform::Paths::toHost(std::wstring(kDriverFolder) + L"\\Qd6udevSettings.xml"))
        << kDeviceSettings;
}

// A top-level window of the control panel's window class, for the sheet to open over.
struct ControlPanelWindow {
    ControlPanelWindow() {
        // The structure starts zeroed and cbSize must hold its size, or the class registration is
        // refused. With DefWindowProcW as its procedure the window has only the default behaviour.
        WNDCLASSEXW cls{};
        cls.cbSize = sizeof cls;
        cls.lpfnWndProc = DefWindowProcW;
        cls.lpszClassName = kClass;
        RegisterClassExW(&cls);
        // WS_OVERLAPPEDWINDOW does not include WS_VISIBLE, so the window exists as an owner for
        // the sheet without being shown here.
        window = CreateWindowExW(0, kClass, L"Printers", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                                 nullptr, nullptr, nullptr);
    }
    ~ControlPanelWindow() {
        // The window goes first: Windows refuses to unregister a class while a window of it still
        // exists.
        DestroyWindow(window);
        UnregisterClassW(kClass, nullptr);
    }
    // A copy would hold the same handle, and the second destructor would destroy the window and
    // unregister the class again.
    ControlPanelWindow(const ControlPanelWindow&) = delete;
    ControlPanelWindow& operator=(const ControlPanelWindow&) = delete;
    static constexpr const wchar_t* kClass = L"StubWindow";
    HWND window = nullptr;
};

// The page name of a picture: the page id without its "tab_" prefix.
std::string pictureName(const std::wstring& id) {
    const std::string name = narrow(id);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "tab_basic" becomes "basic", while an id without the prefix is kept whole.
    return name.rfind("tab_", 0) == 0 ? name.substr(4) : name;
}

} // namespace

bool runTabPictures(const std::string& programs, const std::string& pictures) {
    installPrinter(programs);
    std::filesystem::create_directories(pictures);
    std::printf(
        "\nThe driver's tabs: printer \"%s\" with the base package Qd6ubase.zip in its driver folder; "
        "its host runs in \"DocProp\" through the print system's callback.\n",
        narrow(kPrinter).c_str());
    bool ok = true;
    {
        SmartPtr<QvistObj> holder = UIHost::acquire(Printer(kPrinter), L"tabs");
        UIHost& host = *holder->get();
        // The sheet is opened from the printers' control panel, as an administrator opens it there:
        // the Others page then offers import, export and custom paper sizes.
        ControlPanelWindow opener;
        // Declared after the opener, so the sheet is destroyed first and its parent window is
        // still there until then.
        Win::PrintSystemSheet sheet;
        sheet.parent = opener.window;
        runInDocumentSheet(host, sheet);
        SmartPtr<XUL::TabPanel> panel = host.getGUI()->getRoot();
        std::vector<std::wstring> ids;
        // The ids are kept in page order with none left out, because a position in this list is
        // later used as the tab index in the sheet.
        for (const SmartPtr<XUL::TabPage>& page : panel->getPages())
            ids.push_back(page->getId());

        // The user's steps on each page by its id, one a turn of the loops; a page without steps
        // is pictured as it is.
        BasicPageUser basic(host, pictures);
        FinishingPageUser finishing(host, pictures);
        OthersPageUser others(host, pictures);
        // The three users' steps share one type, so a single loop can queue them whichever page
        // they belong to.
        std::map<std::wstring, std::vector<BasicPageUser::Step>> pageSteps = {
            {L"tab_basic", basic.steps()},
            {L"tab_finishing", finishing.steps()},
            {L"tab_others", others.steps()}};
        Win::Script script;
        for (size_t i = 0; i < ids.size(); ++i) {
            // The index is captured by value: the step runs long after the loop variable has gone.
            script.then(
                [i](const Win::LoopTurn& turn) { Win::selectSheetTab(turn.window, static_cast<int>(i)); });
            // Looking up an id that has no entry inserts an empty list, so such a page adds no
            // steps here and goes straight on to its picture.
            for (const BasicPageUser::Step& step : pageSteps[ids[i]])
                script.then(step);
            // Queued after the page's steps, so both the picture and the report show their result.
            // Everything but the index is captured by reference.
            script.then([&, i](const Win::LoopTurn& turn) {
                const std::string path = pictures + "/" + pictureName(ids[i]) + ".png";
                // The save stands to the left of the && so that it still happens when an earlier
                // page has failed; one failure keeps the flag false, yet the later pages are
                // pictured too.
                ok = saveWindowPicture(turn.window, path, "page \"" + narrow(ids[i]) + "\"",
                                       "a picture of the driver's tab page " + narrow(ids[i])) &&
                     ok;
                if (ids[i] == L"tab_basic")
                    for (const std::string& line : basic.report())
                        std::printf("    %s\n", line.c_str());
                if (ids[i] == L"tab_finishing")
                    for (const std::string& line : finishing.report())
                        std::printf("    %s\n", line.c_str());
                if (ids[i] == L"tab_others")
                    for (const std::string& line : others.report())
                        std::printf("    %s\n", line.c_str());
            });
        }
        // Added once, behind the steps of the last page, as pressing OK ends the sheet.
        script.then([](const Win::LoopTurn& turn) { Win::pressSheetButton(turn.window, IDOK); });
        // The script has to be installed before run(), which returns only when the sheet has
        // closed.
        Win::installScriptedUser(script);
        sheet.run();
        // An empty script replaces the finished one, whose steps refer to local variables of this
        // function.
        Win::installScriptedUser({});
        std::printf("  after OK the model holds:");
        for (const char* feature :
             {"Color", "ColorRenderMode", "NumberOfCopies", "Orientation", "MaxNumCopies", "PaperSource",
              "PaperType", "PrintPaperSize", "ManualScaleValue"})
            std::printf(" %s=%s", feature, basic.value(feature).c_str());
        std::printf("\n");
        // The pictures that the page users took during their own steps count as well, in addition
        // to the one picture per page gathered in the flag.
        ok = basic.picturesWritten() && finishing.picturesWritten() && others.picturesWritten() && ok;
        // Given back last, since the page users and the values printed above depend on the host.
        UIHost::relinquish(holder);
    }
    return ok;
}
