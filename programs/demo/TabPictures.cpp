#include "TabPictures.h"

#include "DemoOutput.h"
#include "DemoPrinter.h"
#include "DocumentSheet.h"
#include "WindowPicture.h"

#include "core/Printer.h"
#include "core/TextConv.h"
#include "model/QvistObj.h"
#include "model/UIHost.h"
#include "ui/components/tabs/TabPanel.h"
#include "ui/xul/GUI.h"

#include <qvplatform/PrintSystemSheet.h>
#include <qvplatform/Windows.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

const wchar_t* const kPrinter = L"Tabs Printer";
const wchar_t* const kDriverFolder = L"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\tabs";

// A page's scripted steps before its picture, on the sheet's window.
using PageSteps = std::function<void(HWND sheet)>;

// The Basic page is shown as the host set it up.
void basicPage(HWND) {}

// The steps of each page by its id; a page without steps is shown as it is.
const std::map<std::wstring, PageSteps>& pageSteps() {
    static const std::map<std::wstring, PageSteps> steps = {{L"tab_basic", basicPage}};
    return steps;
}

// The printer and its driver folder with the configuration and the base package.
void installPrinter(const std::string& programs) {
    addBasePackagePrinter(
        {kPrinter, L"Qvist Tabs Driver", L"LPT1:", kDriverFolder, L"qvtabs", {}, "<Configuration/>\n"},
        programs);
}

// The page name of a picture: the page id without its "tab_" prefix.
std::string pictureName(const std::wstring& id) {
    const std::string name = narrow(id);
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
        Win::PrintSystemSheet sheet;
        runInDocumentSheet(host, sheet);
        SmartPtr<XUL::TabPanel> panel = host.getGUI()->getRoot();
        std::vector<std::wstring> ids;
        for (const SmartPtr<XUL::TabPage>& page : panel->getPages())
            ids.push_back(page->getId());

        Win::Script script;
        for (size_t i = 0; i < ids.size(); ++i)
            script.then([&, i](const Win::LoopTurn& turn) {
                Win::selectSheetTab(turn.window, static_cast<int>(i));
                auto steps = pageSteps().find(ids[i]);
                if (steps != pageSteps().end())
                    steps->second(turn.window);
                const std::string path = pictures + "/" + pictureName(ids[i]) + ".png";
                ok = saveWindowPicture(turn.window, path, "page \"" + narrow(ids[i]) + "\"",
                                       "a picture of the driver's tab page " + narrow(ids[i])) &&
                     ok;
            });
        script.then([](const Win::LoopTurn& turn) { Win::pressSheetButton(turn.window, IDCANCEL); });
        Win::installScriptedUser(script);
        sheet.run();
        Win::installScriptedUser({});
        UIHost::relinquish(holder);
    }
    return ok;
}
