// The demo's settings sheet end to end: on the Win32 peers with the scripted user (values read
// back after OK, nothing left open, window trees and pictures of every page, a clean census),
// and the same document headless (its trace, and no window at all).
#include "DemoDocument.h"
#include "SettingsSheet.h"
#include "SheetUser.h"

#include "qvplatform/Menus.h"
#include "qvplatform/Windows.h"
#include "testing/CaptureLogger.h"
#include "testing/Command.h"
#include "testing/Golden.h"
#include "testing/Pictures.h"
#include "testing/PlatformRoot.h"
#include "testing/UiTest.h"
#include "ui/components/Toolkit.h"
#include "ui/components/lists/MultiSelectionListBox.h"
#include "ui/components/peers/win32/ComObject.h"
#include "ui/components/text/MultiLineEditBox.h"
#include "ui/components/text/TextBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <system_error>
#include <unistd.h>

using namespace Qvist;
using namespace Qvist::XUL;
namespace Win = QvPlatform::Windows;

namespace {

class SettingsSheetRun : public QvTesting::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Win::addCensusSource("com object", [] { return ComObjects::live(); });
        installDemoPackages(QvTesting::binDir() + "/samples");
    }
};

// What the models hold after OK, row by row: the control, what the script did to it, the value.
const std::vector<std::vector<std::string>> kReadBack = {
    {"combo box PaperSize", "chose row 2", "Letter"},
    {"integer box Copies", "typed 3, pressed the up arrow", "4"},
    {"radio button Orientation.Landscape", "clicked", "checked"},
    {"check box Collate", "clicked", "checked"},
    {"ungrouped radio Mirror", "clicked", "checked"},
    {"toggle button Booklet", "clicked", "checked"},
    {"list box Staple", "clicked row 3", "DualLeft"},
    {"picture list InputBin", "dragged row 2 onto the stamp", "Lower"},
    {"image Stamp", "took the dropped picture", "24x16"},
    {"context menu stampMenu", "right-clicked the stamp, chose Clear", "clear"},
    {"rich list OutputTray", "clicked row 2", "Side"},
    {"list view Jobs", "clicked row 2", "letter"},
    {"multi-selection list Trays", "clicked row 1, control-clicked row 3", "rows 1,3"},
    {"text box JobName", "typed Quarterly", "Quarterly"},
    {"password box Pin", "typed 4 digits", "as typed"},
    {"multi-line box Notes", "typed a line", "Bind on the left"},
    {"date picker KeepUntil", "chose 14 March 2027", "2027-03-14"},
    {"scroll bar Offset", "4 steps down", "4"},
    {"progress bar Toner", "follows the offset", "20"},
    {"slider Contrast", "dragged the thumb to 8", "8"},
    {"colour picker Tint", "chose blue 255, green 128", "#0080FF"},
    {"push button moreButton", "opened the sub-dialog, typed a comment, OK", "Rush job"},
    {"image button logoButton", "clicked", "1 click"},
    {"link button helpLink", "clicked", "1 click"},
    {"link label releaseNotes", "clicked", "1 click"},
    {"message popup", "answered Yes", "result 4"},
    {"load dialog", "chose office.cfg", "C:\\Users\\Public\\Documents\\office.cfg"},
    {"label loadedFile", "shows the loaded file", "C:\\Users\\Public\\Documents\\office.cfg"},
    {"save dialog", "named copy.cfg", "C:\\Users\\Public\\Documents\\copy.cfg"},
    {"description savedFile", "shows the saved file", "C:\\Users\\Public\\Documents\\copy.cfg"},
    {"tab panel sheet", "pressed OK", "accepted 1 time"},
};

// The pictures copied where a person looks at them, under the build folder. Another run of the
// test may be replacing them at the same time: the copy is left to whichever ends last.
void showPictures(const std::string& drawn) {
    namespace fs = std::filesystem;
    const fs::path shown = QvTesting::binDir() + "/../pictures/settings-sheet";
    const fs::path staged = shown.string() + "." + std::to_string(::getpid());
    std::error_code failed;
    fs::remove_all(staged, failed);
    fs::copy(drawn, staged, fs::copy_options::recursive, failed);
    if (!failed) {
        fs::remove_all(shown, failed);
        fs::rename(staged, shown, failed);
    }
    fs::remove_all(staged, failed);
    if (fs::exists(shown, failed))
        std::cout << "Pictures of the settings sheet: " << fs::weakly_canonical(shown, failed).string() << "\n";
}

TEST_F(SettingsSheetRun, TheScriptedUserChangesEveryControlAndOkLeavesTheirValuesInTheModels) {
    // Drawn and checked in the test's own root: the program run whole and this test run alone
    // may draw at the same time.
    const std::string folder = QvTesting::currentRoot() + "/settings-sheet";
    {
        SmartPtr<Toolkit> toolkit(new Toolkit(nullptr, false));
        SettingsSheet sheet(toolkit, kDemoPackageFolder);
        SheetUser user(sheet, folder);
        user.run();

        std::string problems;
        for (const std::string& problem : user.problems())
            problems += problem + "\n";
        EXPECT_EQ(problems, "");
        std::vector<std::vector<std::string>> table;
        for (const SheetUser::Check& check : user.readBack())
            table.push_back({check.control, check.action, check.value});
        EXPECT_EQ(table, kReadBack) << formatChecks(user.readBack());
        EXPECT_EQ(user.tonerShown(), 20) << "the bar showed the level its page was left with";

        // Nothing stays open: no sheet, dialog, menu or message box window.
        EXPECT_EQ(Win::dumpTree(), "");
        EXPECT_TRUE(QvPlatform::Menus::tracked().empty());
        ASSERT_EQ(Win::messageBoxes().size(), 1u);
        EXPECT_EQ(Win::messageBoxes()[0].text, L"Reset every setting of this sheet?");

        for (const SheetUser::WindowTable& page : user.windowTables())
            EXPECT_GOLDEN("programs/demo/tests/golden/sheet-" + page.page + ".txt", page.table);
        ASSERT_EQ(user.windowTables().size(), 4u);

        ASSERT_EQ(user.pictures().size(), 5u);
        for (const SheetUser::Picture& picture : user.pictures()) {
            SCOPED_TRACE(picture.path);
            const QvTesting::Picture read = QvTesting::decodePngWithLibpng(QvTesting::readFile(picture.path));
            EXPECT_EQ(read.width, static_cast<uint32_t>(picture.width));
            EXPECT_EQ(read.height, static_cast<uint32_t>(picture.height));
            if (picture.name != "5-moreDialog") {
                EXPECT_EQ(read.width, static_cast<uint32_t>(user.sheetWidth()));
                EXPECT_EQ(read.height, static_cast<uint32_t>(user.sheetHeight()));
            }
        }
    }
    showPictures(folder);
    // The GUI is gone: the fixture's end checks that the census holds nothing and no fault.
    EXPECT_EQ(Win::censusReport(), "");
}

TEST_F(SettingsSheetRun, HeadlessTheSameSheetIsTracedAndMakesNoWindow) {
    SmartPtr<QvTesting::CaptureLogger> log = QvTesting::CaptureLogger::install("trace|info");
    Win::Spy spy;
    spy.watchAll();
    {
        SmartPtr<Toolkit> toolkit(new Toolkit(nullptr, true));
        SettingsSheet sheet(toolkit, kDemoPackageFolder);
        log->clear();
        sheet.show();
        // A sheet window realises a page's controls when it first shows the page; headless there
        // is no window, so the run opens each page as that window would.
        for (const SmartPtr<TabPage>& page : sheet.panel()->getPages())
            page->Container::realise();
        // Kinds without a headless peer stay unrealised.
        EXPECT_FALSE(sheet.find<MultiSelectionListBox>(L"Trays")->isRealised());
        EXPECT_FALSE(sheet.find<MultiLineEditBox>(L"Notes")->isRealised());
        EXPECT_TRUE(sheet.find<TextBox>(L"JobName")->isRealised());
        EXPECT_EQ(sheet.accepts(), 0);
        EXPECT_TRUE(Win::liveObjects().empty()) << Win::censusReport();
    }
    std::string trace;
    for (const std::string& line : log->lines())
        trace += QvTesting::messageOf(line);
    Services::Logger::setInstance(nullptr);
    EXPECT_GOLDEN("programs/demo/tests/golden/sheet-headless-trace.txt", trace);
    EXPECT_TRUE(spy.records().empty()) << "a headless sheet sends no window message";
    EXPECT_EQ(Win::dumpTree(), "");
}

// The demo's switch runs the same sheet in its own process and writes one picture per page.
TEST(SettingsSheetDemo, TheSwitchRunsTheSheetOnTheWin32PeersAndWritesItsPictures) {
    const std::string folder = QvTesting::currentRoot() + "/pictures";
    const QvTesting::CommandResult run =
        QvTesting::run("QV_PLATFORM_ROOT='" + QvTesting::currentRoot() + "' '" + QvTesting::binDir() +
                       "/qvdemo' --win32-sheet '" + folder + "' --verbose 2>&1");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("tab panel sheet                     pressed OK"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("no fault was recorded"), std::string::npos) << run.out;
    for (const char* page : {"1-paperPage", "2-listsPage", "3-jobPage", "4-extrasPage", "5-moreDialog"}) {
        const std::string path = folder + "/" + page + ".png";
        EXPECT_NE(run.out.find(std::string(page) + ".png"), std::string::npos) << run.out;
        EXPECT_GT(QvTesting::decodePngWithLibpng(QvTesting::readFile(path)).width, 0u) << path;
    }
}

} // namespace
