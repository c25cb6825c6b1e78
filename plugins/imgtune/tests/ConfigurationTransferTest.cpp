// The image-quality profiles carried by a configuration archive, end to end on the Win32 peers:
// the user of a printer holding a profile of their own ticks "include user data" on the Others
// page and exports through its save dialog; the user's folders go; on the fresh printer the user
// imports the archive through the open dialog and its confirmation, and the profiles and the
// current profile are back on the image-quality page.
#include "tests/fixture/ImageQualityTabFixture.h"

#include "qvplatform/CommonDialogs.h"
#include "qvplatform/Spooler.h"
#include "services/Archive.h"
#include "ui/components/dialogs/SubDialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace Qvist;
namespace Win = QvPlatform::Windows;
namespace Dialogs = QvPlatform::CommonDialogs;

namespace {

const wchar_t* const kArchive = L"C:\\Users\\me\\Documents\\office.cfp";

class ConfigurationTransfer : public QvTesting::ImageQualityTabFixture {
protected:
    static constexpr const wchar_t* kControlPanel = L"StubWindow";

    void SetUp() override {
        ImageQualityTabFixture::SetUp();
        std::filesystem::create_directories(QvTesting::hostPath(L"C:\\Users\\me\\Documents"));
        // The user administers the printer and opens its sheets from the control panel, which
        // alone offers the import and the export.
        QvPlatform::Spooler::setAccess(L"Office", PRINTER_ALL_ACCESS);
        WNDCLASSEXW cls{};
        cls.cbSize = sizeof cls;
        cls.lpfnWndProc = DefWindowProcW;
        cls.lpszClassName = kControlPanel;
        RegisterClassExW(&cls);
        controlPanel = CreateWindowExW(0, kControlPanel, L"Printers", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300,
                                       nullptr, nullptr, nullptr, nullptr);
        sheet.parent = controlPanel;
    }
    void TearDown() override {
        sheet.parent = nullptr;
        DestroyWindow(controlPanel);
        UnregisterClassW(kControlPanel, nullptr);
        ImageQualityTabFixture::TearDown();
    }
    // A colour model whose driver writes PostScript, with the per-language folder "PS3", on a
    // printer that keeps downloaded user data, so that the Others page offers to include it.
    static void withUserData(UIHost& h) {
        colourModel(h);
        h.getConfig()["orvelle.pdlsettings.folder"] =
            settingTextW(h.getConfig()["orvelle.commonsettings.folder"]) + L"\\PS3";
        h.getConfig()["orvelle.fennick.userdata.support"] = "true";
        std::filesystem::create_directories(QvTesting::hostPath(configured("orvelle.user.localdata.path")));
    }
    void runPrinter() { runHost("DocProp", withUserData); }
    // The printer installed afresh, its user's folders gone: no working file, no copy of the
    // profiles in the printer's data.
    void freshPrinter() {
        sheet.destroyPages();
        plugin = nullptr;
        host.reset();
        std::filesystem::remove_all(QvTesting::hostPath(userFolder()));
        ASSERT_TRUE(QvPlatform::Spooler::removePrinter(L"Office"));
        addPrinter(L"Office", L"IP_10.0.0.5");
        QvPlatform::Spooler::setAccess(L"Office", PRINTER_ALL_ACCESS);
        runPrinter();
    }

    // Runs the sheet: each step takes one turn of whichever loop runs (a message box is answered
    // with OK and noted, without taking a step); after the last the user cancels the sheet.
    void onSheet(const std::vector<std::function<void(const Win::LoopTurn&)>>& steps) {
        size_t next = 0;
        HWND sheetWindow = nullptr;
        Win::installScriptedUser([&](const Win::LoopTurn& turn) {
            if (turn.loop == "MessageBox") {
                messages.push_back(Win::messageBoxes().back().text);
                Win::answerMessageBox(IDOK);
                return;
            }
            if (!sheetWindow)
                sheetWindow = turn.window;
            if (next < steps.size())
                steps[next++](turn);
            else if (turn.window == sheetWindow)
                Win::pressSheetButton(sheetWindow, IDCANCEL);
        });
        sheet.run();
        Win::installScriptedUser({});
        EXPECT_EQ(next, steps.size()) << "the sheet closed before the user's last step";
    }
    // The user brings the page up and clicks the button on it, posted for the sheet's loop.
    std::function<void(const Win::LoopTurn&)> clickOn(const wchar_t* page, const wchar_t* button) {
        return [=, this](const Win::LoopTurn& turn) {
            Win::selectSheetTab(turn.window, pageIndex(page));
            Win::pump();
            SmartPtr<XUL::Visible> target = control(button);
            ASSERT_TRUE(target) << narrow(button);
            Win::click(windowOf(*target));
        };
    }
    static std::function<void(const Win::LoopTurn&)> nameFile(const char* loop) {
        return [loop](const Win::LoopTurn& turn) {
            ASSERT_EQ(turn.loop, loop);
            EXPECT_TRUE(Dialogs::chooseFile(kArchive));
        };
    }
    std::function<void(const Win::LoopTurn&)> confirmImport() {
        return [this](const Win::LoopTurn&) {
            SmartPtr<XUL::GUI> dialog =
                host->getGUI()->findSubDialog(L"chrome://base/content/dlg_confirmImport.xul");
            ASSERT_TRUE(dialog && dialog->getRoot()->isRealised());
            Win::click(windowOf(*SmartPtr<XUL::SubDialog>(dialog->getRoot())->getOKButton()));
        };
    }
    std::string currentProfile() { return modelValue("ImageQualityProfile"); }

    std::vector<std::wstring> messages;
    HWND controlPanel = nullptr;
};

TEST_F(ConfigurationTransfer, AnExportWithUserDataAndItsImportOnTheFreshPrinterBringBackTheProfiles) {
    runPrinter();
    QvTesting::writeHostFile(workingFile(), profilesWithUserProfile("Mine"));
    runPrinter();
    onSheet({[&](const Win::LoopTurn& turn) {
                 Win::selectSheetTab(turn.window, pageIndex(L"tab_imagequality"));
                 Win::pump();
                 plugin->listData->setSelected(std::wstring(L"user_Mine"));
                 choose(*plugin->profileList);
                 ASSERT_EQ(currentProfile(), "Mine");
                 Win::selectSheetTab(turn.window, pageIndex(L"tab_others"));
                 Win::pump();
                 click(*control(L"IncludeUserdata"));
                 ASSERT_EQ(modelValue("IncludeUserdata"), "True");
                 Win::click(windowOf(*control(L"Export")));
             },
             nameFile("GetSaveFileNameW")});
    EXPECT_TRUE(messages.empty());
    {
        Services::Archive archive{File(kArchive)};
        archive.load();
        const std::wstring language =
            File(settingTextW(host->getConfig()["orvelle.pdlsettings.folder"])).basename();
        EXPECT_TRUE(archive.exists(narrow(language) + "/imagequality.xml"));
    }

    freshPrinter();
    ASSERT_FALSE(plugin->listData->profiles.exists("user_Mine"));
    ASSERT_NE(currentProfile(), "Mine");
    onSheet({clickOn(L"tab_others", L"Import"), nameFile("GetOpenFileNameW"), confirmImport(),
             [&](const Win::LoopTurn&) {
                 EXPECT_TRUE(plugin->listData->profiles.exists("user_Mine"));
                 EXPECT_EQ(currentProfile(), "Mine");
                 EXPECT_EQ(plugin->listData->selectedItem().getId(), L"user_Mine");
             }});
    EXPECT_TRUE(messages.empty());
    PropertyManager working;
    ASSERT_TRUE(working.load(File(workingFile())));
    EXPECT_TRUE(working.exists("user_Mine"));
}

} // namespace
