/*
 * Installs a printer with two packages and two more printers on a shared family driver, then has a
 * scripted user fill in the partner printer dialog and picture it. The host's pages are put into a
 * sheet, and partnerDialog runs over that sheet: it turns to the Others page, hands over the
 * dialog's steps and clicks the button that opens the dialog. Failures are collected in the user's
 * ok flag, which becomes the result after the sheet is gone and the host has been given back.
 */
#include "TandemPictures.h"

#include "DemoPrinter.h"
#include "DialogUser.h"
#include "DocumentSheet.h"

#include "core/Printer.h"
#include "core/TextConv.h"
#include "model/QvistObj.h"
#include "model/UIHost.h"
#include "ui/components/base/Visible.h"
#include "ui/components/tabs/TabPage.h"
#include "ui/components/tabs/TabPanel.h"
#include "ui/xul/GUI.h"

#include <qvplatform/Paths.h>
#include <qvplatform/PrintSystemSheet.h>
#include <qvplatform/Spooler.h>
#include <qvplatform/Windows.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

const wchar_t* const kPrinter = L"Tandem Demo Printer";
const wchar_t* const kDriverFolder = L"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\tandemdemo";
const wchar_t* const kFamilyDriver = L"Kestrova Universal Printer Driver";

void installPrinters(const std::string& programs) {
    addBasePackagePrinter(
        {kPrinter, L"Qvist Tandem Demo Driver", L"LPT1:", kDriverFolder, L"qvtandemdemo", {}, "<Configuration/>\n"},
        programs);
    // The copy makes no folders, so it follows the call that sets up the driver folder.
    // Overwriting lets the demo run again over an earlier copy; a missing source package throws.
    std::filesystem::copy_file(programs + "/packages/tandemprint.zip",
                               QvPlatform::Paths::toHost(std::wstring(kDriverFolder) + L"\\Qd6utandemprint.zip"),
                               std::filesystem::copy_options::overwrite_existing);
    // The family driver names files in the demo printer's own folder, so the partners need no
    // driver folder of their own.
    QvPlatform::Spooler::DriverSetup driver;
    driver.name = kFamilyDriver;
    driver.driverPath = std::wstring(kDriverFolder) + L"\\qvdrv.dll";
    driver.dataFile = std::wstring(kDriverFolder) + L"\\qvtandemdemo.xml";
    // Registered ahead of the two printers below, which refer to the driver by its name.
    QvPlatform::Spooler::addDriver(driver);
    for (const wchar_t* name : {L"Front Office", L"Back Office"}) {
        QvPlatform::Spooler::PrinterSetup partner;
        partner.name = name;
        partner.driver = kFamilyDriver;
        partner.port = L"LPT2:";
        QvPlatform::Spooler::addPrinter(partner);
    }
}

// Shows the Others page, whose button opens the dialog.
void showOthersPage(DialogUser& user) {
    // Without a panel or a matching page nothing is selected and nothing is reported; the caller
    // notices when it looks for the button.
    SmartPtr<XUL::TabPanel> panel(user.page->getRoot());
    if (!panel)
        return;
    const auto& pages = std::as_const(*panel).getPages();
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i]->getId() == L"tab_others" && pages[0]->getPeer()) {
            // The sheet's window is reached as the parent of the first page's window, so the
            // Others page need not have a window yet. Pumping afterwards lets the page change take
            // effect before the caller looks for the button.
            Win::selectSheetTab(GetParent(DialogUser::windowOf(*pages[0])), static_cast<int>(i));
            Win::pump();
        }
}

// Both family printers as partners, 7 copies split between them automatically.
void partnerDialog(DialogUser& user) {
    showOthersPage(user);
    SmartPtr<XUL::Visible> button = user.page->findComponent(L"but_selectOutMfp");
    // The button needs a peer as well as an entry in the page, because the click below is sent to
    // its window.
    if (!button || !button->getPeer()) {
        std::printf("  the Others page has no partner printer button\n");
        user.ok = false;
        return;
    }
    // Checked apart from the missing button, since a disabled one would swallow the click and the
    // dialog would not open.
    if (!button->isEnabled()) {
        std::printf("  the partner printer button is disabled: the tandem print plug-in is not loaded\n");
        user.ok = false;
        return;
    }
    const std::wstring name = L"dlg_tandemprint";
    // The steps are given in the order they are taken: two different partners, the split, the
    // automatic mode, then the total of 7. The picture comes before the closing press, while the
    // dialog is still on screen.
    user.run({user.choose(name, L"CTP_Device0Name", 1), user.choose(name, L"CTP_Device1Name", 2),
              user.click(name, L"Split"), user.click(name, L"ctp_auto"), user.type(name, L"ctp_total", L"7"),
              user.picture("tandemprint", "the partner printer dialog: two partners, 7 copies split automatically"),
              user.press(name, true)},
             [&] {
                 // The click is a message: the dialog opens, and its user works it, as it is taken.
                 Win::click(DialogUser::windowOf(*button));
                 Win::pump();
             });
}

} // namespace

bool runTandemPictures(const std::string& programs, const std::string& pictures) {
    installPrinters(programs);
    std::filesystem::create_directories(pictures);
    std::printf("\nThe tandem print plug-in: printer \"%s\" with the packages Qd6ubase.zip and Qd6utandemprint.zip, "
                "the family printers \"Front Office\" and \"Back Office\" beside it.\n",
                narrow(kPrinter).c_str());
    SmartPtr<QvistObj> holder = UIHost::acquire(Printer(kPrinter), L"tandem");
    UIHost& host = *holder->get();
    // Stays false until the script has run and the user's own flag can be taken over.
    bool ok = false;
    {
        // The inner scope destroys the user and the sheet before the host they work on is
        // relinquished.
        Win::PrintSystemSheet sheet;
        runInDocumentSheet(host, sheet);
        DialogUser user(host, host.getGUI(), pictures, L"tandemprint");
        runUsersInSheet(sheet, user, std::vector<std::function<void(DialogUser&)>>{partnerDialog});
        ok = user.ok;
    }
    UIHost::relinquish(holder);
    return ok;
}
