// The tab paper dialog run by a scripted user over the Basic page, and the user's tab paper
// settings in their two files: the defaults of each kind in the regional unit, the presets, the
// units, lengths kept unless the user or the box's range changed them, OK and Cancel, and the
// per-application file that lasts as long as its process.
#include "tests/fixture/BasicTabFixture.h"

#include "core/File.h"
#include "paper/TabPaperDialog.h"
#include "paper/TabPaperFiles.h"
#include "qvplatform/Controls.h"
#include "properties/SettingText.h"
#include "pwdutils/SystemInfo.h"
#include "core/ShipmentCulture.h"
#include "qvplatform/Groups.h"
#include "qvplatform/Identity.h"
#include "testing/SecondProcess.h"
#include "ui/components/dialogs/SubDialog.h"

#include <gtest/gtest.h>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

// Scripted steps drive the real dialog inside the Basic page's sheet and compare three places: the
// boxes on screen, the dialog's own store and the print model. Choices go into the store at once,
// while OK also passes the kind's values to the model and Cancel puts the store back. Lengths are
// stored in thousandths of a millimetre, so "12000" shows as 12.0 or, in inches, 0.472. The later
// tests build dialogs without a window and look only at what construction, saving and resetting do
// to the store and its files.
const wchar_t* const kDialog = L"chrome://base/content/dlg_tabpaper.xul";
// Rows the window of the manufacturer list shows for "A4Tab", the Letter-tab stocks hidden.
constexpr int kKokuyoRow = 0;
// Window rows skip hidden entries: the list's data holds two Letter-tab stocks (rows 0 and 1), two
// A4-tab stocks (2 and 3) and "Custom" (4), so with the first two hidden "Custom" is window row 2.
constexpr int kCustomRow = 2;

// Takes a row of the list's data, where hidden entries still count, not a window row such as
// kCustomRow.
bool hidden(XUL::DefaultListData& items, uint64_t row) {
    XUL::ListItemState state = XUL::StateNormal;
    items.getState(row, state);
    return state == XUL::StateHidden;
}

class TabPaperDialogTest : public QvTesting::BasicTabFixture {
protected:
    // Outside North America unless a test says otherwise.
    void SetUp() override {
        // Set before the base set-up, so that whatever it derives from the system language already
        // sees this one.
        QvPlatform::Locale::setSystemLangId(0x0411);
        BasicTabFixture::SetUp();
    }
    void TearDown() override {
        // The dialog was built on *host, so it is released while the fixture still stands; left to
        // the member's destructor it would go only after the base tear-down.
        dialog = SmartPtr<TabPaperDialog>();
        QvPlatform::Locale::reset();
        BasicTabFixture::TearDown();
    }

    // Looked up afresh on each call and usable only while the dialog is open. Steps that run after
    // OK or Cancel therefore read stored() and modelValue() instead of the controls.
    SmartPtr<XUL::GUI> dialogGUI() { return host->getGUI()->findSubDialog(kDialog); }
    SmartPtr<XUL::Visible> inDialog(const wchar_t* id) { return dialogGUI()->findComponent(id); }
    HWND windowIn(const wchar_t* id) { return windowOf(*inDialog(id)); }
    std::wstring boxText(const wchar_t* id) { return SmartPtr<XUL::TextBox>(inDialog(id))->getValue(); }
    // Reads the dialog object's store rather than its controls, so it still works after the window
    // has closed, as long as the member holds the dialog.
    std::string stored(const char* kind, const char* child) {
        return settingText(dialog->store()[kind][child]);
    }
    // Clicks the button's own window, so closing takes the same path as for a user; the results
    // are checked in the step after it.
    void press(bool ok) {
        SmartPtr<XUL::SubDialog> root = dialogGUI()->getRoot();
        Win::click(windowOf(ok ? *root->getOKButton() : *root->getCancelButton()));
    }
    std::wstring userFile(const std::wstring& name) {
        return settingTextW(host->getConfig()["orvelle.user.path"]) + L"\\" + name;
    }

    // The sheet with the Basic page: the dialog is made (settings loaded) and shown for `kind`,
    // the steps run in its loop, and the sheet is then closed with OK.
    void runDialog(const std::string& kind, std::vector<Step> steps, std::function<void()> beforeShow = {}) {
        // The opening step goes first and the caller's steps follow in the same script. It copies
        // kind and beforeShow, because it runs only once the sheet is up.
        std::vector<Step> all = {[this, kind, beforeShow](const Win::LoopTurn&) {
            // Kept in the member, not a local, so that later steps can reach the store after the
            // dialog has closed.
            dialog = new TabPaperDialog(*host, host->getGUI(), false);
            if (beforeShow)
                beforeShow();
            // The caller's steps run inside this call, in the dialog's own loop. Since
            // construction loads the settings, a value put into the store by beforeShow is neither
            // overwritten by the load nor missed by the display.
            dialog->show(kind);
        }};
        all.insert(all.end(), steps.begin(), steps.end());
        runSheet(all);
    }

    SmartPtr<TabPaperDialog> dialog;
};

TEST_F(TabPaperDialogTest, FirstUseShowsTheDefaultStockOfEachKindInTheRegionalUnit) {
    struct Case {
        uint16_t systemLocale;
        const char* kind;
        const wchar_t* manufacturer;
        const wchar_t* length;
        const char* unit;
    } cases[] = {
        {0x0411, "A4Tab", L"KOKUYO-A4-S", L"12.0", "MilliMeter"},
        {0x0411, "LetterTab", L"Blanks-USA-Copy-5", L"12.7", "MilliMeter"},
        {0x0409, "A4Tab", L"KOKUYO-A4-S", L"0.472", "Inch"},
        {0x0409, "LetterTab", L"Blanks-USA-Copy-5", L"0.500", "Inch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.unit);
        // Must precede runDialog, since the unit is chosen from the region when the dialog loads
        // its defaults.
        QvPlatform::Locale::setSystemLangId(c.systemLocale);
        runDialog(c.kind, {[&](const Win::LoopTurn& turn) {
                      EXPECT_EQ(turn.loop, "DialogBox");
                      SmartPtr<XUL::ComboBox> list = inDialog(L"TabPaperManufacturer");
                      EXPECT_EQ(std::wstring(list->getData()->selectedItem().getId()), c.manufacturer);
                      EXPECT_EQ(boxText(L"TabPaperExtension"), c.length);
                      EXPECT_EQ(boxText(L"TabPaperShift"), c.length);
                      EXPECT_EQ(SmartPtr<XUL::Toggle>(inDialog(L"Inch"))->isChecked(),
                                std::string(c.unit) == "Inch");
                      // Only the stocks of the kind are offered, and "Custom".
                      const bool a4 = std::string(c.kind) == "A4Tab";
                      // Goes over all five data rows; row 4, "Custom", is expected visible for
                      // both kinds.
                      for (uint64_t row = 0; row < 5; ++row)
                          EXPECT_EQ(hidden(*SmartPtr<XUL::DefaultListData>(list->getData()), row),
                                    a4 ? row < 2 : row == 2 || row == 3)
                              << row;
                      // A stock fixes its own tab extension, so that box is locked, while the
                      // shift may be adjusted for any paper.
                      EXPECT_FALSE(inDialog(L"TabPaperExtension")->isEnabled());
                      EXPECT_TRUE(inDialog(L"TabPaperShift")->isEnabled());
                      press(false);
                  }});
        // Released before the next case, because the assignment in runDialog would otherwise
        // construct the new dialog while the old one was still alive.
        dialog = SmartPtr<TabPaperDialog>();
    }
}

// The stored 25000 lies above the extension box's upper limit of 20.0 mm. The box brings it down
// to 20.0 on display, and OK then writes 20000 although the user typed nothing.
TEST_F(TabPaperDialogTest, AStoredLengthOutOfRangeShowsClampedAndIsStoredClampedOnOk) {
    runDialog("A4Tab",
              {[&](const Win::LoopTurn&) {
                   EXPECT_EQ(boxText(L"TabPaperExtension"), L"20.0");
                   press(true);
               },
               [&](const Win::LoopTurn&) {
                   EXPECT_EQ(stored("A4Tab", "TabPaperExtension"), "20000");
                   // The shift was within its range, so the clamping of the other length must
                   // leave it alone.
                   EXPECT_EQ(stored("A4Tab", "TabPaperShift"), "12000");
                   EXPECT_EQ(modelValue("TabPaperExtension"), "20000");
                   EXPECT_EQ(modelValue("TabPaperUnits"), "MilliMeter");
               }},
              [&] { dialog->store()["A4Tab"]["TabPaperExtension"] = std::string("25000"); });
}

// "Custom" has a preset of its own, 13000 for both lengths, and going back to a stock brings that
// stock's 12000 again. The checks sit in the step after each choice, once the dialog has handled
// the change.
TEST_F(TabPaperDialogTest, CustomSetsBothLengthsAndEnablesTheExtensionAStockDisablesIt) {
    runDialog(
        "A4Tab",
        {[&](const Win::LoopTurn&) { Win::chooseComboRow(windowIn(L"TabPaperManufacturer"), kCustomRow); },
         [&](const Win::LoopTurn&) {
             // The store already has the choice although OK has not been pressed; this is why
             // Cancel has to restore it.
             EXPECT_EQ(stored("A4Tab", "TabPaperManufacturer"), "Custom");
             EXPECT_EQ(stored("A4Tab", "TabPaperExtension"), "13000");
             EXPECT_EQ(stored("A4Tab", "TabPaperShift"), "13000");
             EXPECT_EQ(boxText(L"TabPaperExtension"), L"13.0");
             // The two labels have to follow the enabled state of the box they belong to.
             for (const wchar_t* id : {L"TabPaperExtension", L"TabExtensionLabel1", L"TabExtensionLabel2"})
                 EXPECT_TRUE(inDialog(id)->isEnabled()) << narrow(id);
             Win::chooseComboRow(windowIn(L"TabPaperManufacturer"), kKokuyoRow);
         },
         [&](const Win::LoopTurn&) {
             EXPECT_EQ(stored("A4Tab", "TabPaperExtension"), "12000");
             for (const wchar_t* id : {L"TabPaperExtension", L"TabExtensionLabel1", L"TabExtensionLabel2"})
                 EXPECT_FALSE(inDialog(id)->isEnabled()) << narrow(id);
             EXPECT_TRUE(inDialog(L"TabPaperShift")->isEnabled());
             press(false);
         }});
}

// Guards against rounding through the displayed text: 12000 shows as 0.472 in, and reading that
// back would give 0.472 * 25400 = 11988.8, not 12000. Without an edit the stored number must
// survive the change of unit.
TEST_F(TabPaperDialogTest, SwitchingToInchesAndOkWithoutAnEditKeepsTheStoredLengths) {
    runDialog("A4Tab", {[&](const Win::LoopTurn&) { Win::click(windowIn(L"Inch")); },
                        [&](const Win::LoopTurn&) {
                            EXPECT_EQ(boxText(L"TabPaperShift"), L"0.472");
                            EXPECT_EQ(SmartPtr<XUL::Label>(inDialog(L"TabShiftLabel"))->getLabel(),
                                      L"$IDS_STINSP_INCH3;");
                            press(true);
                        },
                        [&](const Win::LoopTurn&) {
                            EXPECT_EQ(stored("A4Tab", "TabPaperShift"), "12000");
                            EXPECT_EQ(stored("A4Tab", "TabPaperExtension"), "12000");
                            // The unit is called "Units" in the store but "TabPaperUnits" in the
                            // model, unlike the other three values, which share one name.
                            EXPECT_EQ(stored("A4Tab", "Units"), "Inch");
                            EXPECT_EQ(modelValue("TabPaperUnits"), "Inch");
                            EXPECT_EQ(modelValue("TabPaperShift"), "12000");
                        }});
}

TEST_F(TabPaperDialogTest, CancelRestoresTheKindsFourValuesAndLeavesTheModel) {
    // Read before the sheet runs, so the comparison at the end does not depend on what the model's
    // default is.
    const std::string before = modelValue("TabPaperManufacturer");
    runDialog("A4Tab", {[&](const Win::LoopTurn&) {
                            Win::chooseComboRow(windowIn(L"TabPaperManufacturer"), kCustomRow);
                        },
                        [&](const Win::LoopTurn&) { Win::click(windowIn(L"Inch")); },
                        [&](const Win::LoopTurn&) {
                            // Proves that the store really had changed; otherwise the checks after
                            // Cancel would pass without any restoring.
                            EXPECT_EQ(stored("A4Tab", "Units"), "Inch");
                            press(false);
                        },
                        [&](const Win::LoopTurn&) {
                            EXPECT_EQ(stored("A4Tab", "TabPaperManufacturer"), "KOKUYO-A4-S");
                            EXPECT_EQ(stored("A4Tab", "TabPaperExtension"), "12000");
                            EXPECT_EQ(stored("A4Tab", "TabPaperShift"), "12000");
                            EXPECT_EQ(stored("A4Tab", "Units"), "MilliMeter");
                            EXPECT_EQ(modelValue("TabPaperManufacturer"), before);
                        }});
}

// Enter in the box closes the dialog with the focus still in it: OK itself ends the edit, which
// brings the typed number into the box's range.
TEST_F(TabPaperDialogTest, OkEndsAnEditInProgressAndAlwaysTellsTheSheet) {
    Win::Spy spy;
    // The sheet's window does not exist yet, so the spy cannot be pointed at it and watches every
    // window.
    spy.watchAll();
    runDialog("A4Tab", {[&](const Win::LoopTurn&) {
                            // Only "Custom" enables the extension box, so this choice has to come
                            // before typing in it.
                            Win::chooseComboRow(windowIn(L"TabPaperManufacturer"), kCustomRow);
                        },
                        [&](const Win::LoopTurn&) {
                            HWND box = windowIn(L"TabPaperExtension");
                            SetFocus(box);
                            // Lets the messages caused by the focus change be handled before the
                            // text is selected and replaced.
                            Win::pump();
                            // Selects the whole text, so the typed "5" replaces "13.0" instead of
                            // being inserted into it.
                            SendMessageW(box, EM_SETSEL, 0, -1);
                            Win::typeText(L"5");
                            // Drops the messages caused by the choice and the typing, so that a
                            // PSM_CHANGED found later comes from closing the dialog.
                            spy.clear();
                            Win::pressKey(VK_RETURN);
                        },
                        [&](const Win::LoopTurn&) {
                            // The typed 5 mm is below the box's lower limit of 10.0 mm, so it is
                            // raised to 10000 before it reaches the store and the model.
                            EXPECT_EQ(stored("A4Tab", "TabPaperExtension"), "10000");
                            EXPECT_EQ(modelValue("TabPaperExtension"), "10000");
                            EXPECT_EQ(modelValue("TabPaperManufacturer"), "Custom");
                            EXPECT_FALSE(spy.records({PSM_CHANGED}).empty());
                        }});
    // Nothing changed: the transition still tells the sheet.
    runDialog("A4Tab", {[&](const Win::LoopTurn&) {
                            // Clears what the first run and the opening of this dialog recorded,
                            // leaving only what OK itself sends.
                            spy.clear();
                            press(true);
                        },
                        [&](const Win::LoopTurn&) { EXPECT_FALSE(spy.records({PSM_CHANGED}).empty()); }});
}

// ---- The settings and their files -----------------------------------------------------------

TEST_F(TabPaperDialogTest, CopyFromModelTakesTheModelsValuesAndTheRegionalUnit) {
    // The model values set below need a host that is already running.
    runHost("DocProp");
    // No GUI is passed: this test uses only the store and never shows the dialog.
    TabPaperDialog tabs(*host, nullptr, false);
    modelValues()["TabPaperManufacturer"] = std::string("Custom");
    modelValues()["TabPaperExtension"] = std::string("14000");
    modelValues()["TabPaperShift"] = std::string("3000");
    // The model may hold this placeholder instead of a real unit; the copy has to turn it into the
    // region's inch or millimetre, not store it as it is.
    modelValues()["TabPaperUnits"] = std::string("RegionUnits");
    tabs.copyFromModel("LetterTab");
    EXPECT_EQ(settingText(tabs.store()["LetterTab"]["TabPaperManufacturer"]), "Custom");
    EXPECT_EQ(settingText(tabs.store()["LetterTab"]["TabPaperExtension"]), "14000");
    EXPECT_EQ(settingText(tabs.store()["LetterTab"]["TabPaperShift"]), "3000");
    EXPECT_EQ(settingText(tabs.store()["LetterTab"]["Units"]),
              isNorthAmericanShipment() ? "Inch" : "MilliMeter");
    // Only the kind named in the call is overwritten, so the other keeps its default.
    EXPECT_EQ(settingText(tabs.store()["A4Tab"]["TabPaperExtension"]), "12000");
}

TEST_F(TabPaperDialogTest, ASaveFromAnApplicationWritesOnlyItsFileWhichALaterLoadReadsOverTheShared) {
    TabPaperFiles files(*host);
    {
        TabPaperDialog shared(*host, nullptr, true);
        shared.store()["A4Tab"]["TabPaperShift"] = std::string("5000");
        shared.store()["A4Tab"]["TabPaperExtension"] = std::string("11000");
        // Puts a shared file in place with lengths that differ from the defaults (5000 and 11000
        // against 12000), so a later load shows where each value came from.
        TabPaperFiles::saveShared(files.sharedPath(), shared.store());
    }
    // There is no application file yet, so the 5000 can only have come from the shared one.
    TabPaperDialog first(*host, nullptr, false);
    EXPECT_EQ(settingText(first.store()["A4Tab"]["TabPaperShift"]), "5000");
    first.store()["A4Tab"]["TabPaperShift"] = std::string("7000");
    first.saveSettings();
    // A second save from the same process has to replace the first file's content, not keep the
    // 7000.
    first.store()["A4Tab"]["TabPaperShift"] = std::string("8000");
    first.saveSettings();
    EXPECT_TRUE(File::exists(files.applicationPath()));
    EXPECT_EQ(files.applicationPath(), userFile(L"app.Vltabpaper." + widen(getUniqueFileID()) + L".xml"));

    // Both files exist now: the application's 8000 wins over the shared 5000, and the 11000 that
    // was never edited here is still there.
    TabPaperDialog later(*host, nullptr, false);
    EXPECT_EQ(settingText(later.store()["A4Tab"]["TabPaperShift"]), "8000");
    EXPECT_EQ(settingText(later.store()["A4Tab"]["TabPaperExtension"]), "11000");
    // The shared file kept what it had.
    TabPaperDialog sharedOnly(*host, nullptr, true);
    // Reads the shared file directly, bypassing the application file that would hide its value.
    EXPECT_TRUE(TabPaperFiles::loadShared(files.sharedPath(), sharedOnly.store()));
    EXPECT_EQ(settingText(sharedOnly.store()["A4Tab"]["TabPaperShift"]), "5000");
}

TEST_F(TabPaperDialogTest, TheSheetsOkSavesTheSettingsOfTheBasicPage) {
    TabPaperFiles files(*host);
    runSheet({[&](const Win::LoopTurn&) {
        // Set on the page's own member, not the fixture's, as it is the page that saves its
        // dialog's settings when the sheet is closed with OK.
        basic().tabPaperDialog = new TabPaperDialog(*host, host->getGUI(), false);
        basic().tabPaperDialog->store()["LetterTab"]["TabPaperShift"] = std::string("6000");
    }});
    ASSERT_TRUE(File::exists(files.applicationPath()));
    // Without administrator rights and a Control Panel parent, the save must not create the shared
    // file.
    EXPECT_FALSE(File::exists(files.sharedPath()));
    TabPaperDialog later(*host, nullptr, false);
    EXPECT_EQ(settingText(later.store()["LetterTab"]["TabPaperShift"]), "6000");
}

// An administrator's sheet opened from the Control Panel: its window's top-level parent is of a
// "StubWindow" class.
TEST_F(TabPaperDialogTest, AnAdministratorsControlPanelSheetWritesTheSharedFile) {
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = DefWindowProcW;
    cls.lpszClassName = L"StubWindow32";
    ASSERT_TRUE(RegisterClassExW(&cls));
    HWND top = CreateWindowExW(0, cls.lpszClassName, L"Printers", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300,
                               nullptr, nullptr, nullptr, nullptr);
    // The sheet's parent is a child of the stub window, not the window itself, so the class is
    // found only by climbing to the top-level window.
    sheet.parent = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, top, nullptr,
                                   nullptr, nullptr);
    QvPlatform::Groups::setAdministrator(QvPlatform::Groups::Administrator::Linked);
    TabPaperFiles files(*host);
    runSheet({[&](const Win::LoopTurn&) {
        basic().tabPaperDialog = new TabPaperDialog(*host, host->getGUI(), false);
        basic().tabPaperDialog->store()["A4Tab"]["TabPaperShift"] = std::string("4000");
    }});
    // Undone before the assertions below, since a failed ASSERT returns at once and would leave
    // the administrator setting to the tests that follow.
    QvPlatform::Groups::setAdministrator(QvPlatform::Groups::Administrator::None);
    // Destroying the top window takes its child along, and it must come before the class is
    // unregistered, which fails while a window of the class exists.
    DestroyWindow(top);
    UnregisterClassW(cls.lpszClassName, nullptr);
    EXPECT_FALSE(File::exists(files.applicationPath()));
    // Starts empty, so the values checked below can only come from the file and not from a
    // dialog's defaults.
    PropertyManager shared;
    ASSERT_TRUE(TabPaperFiles::loadShared(files.sharedPath(), shared));
    EXPECT_EQ(settingText(shared["A4Tab"]["TabPaperShift"]), "4000");
    // The Letter-tab kind was never touched, yet its default is in the file: a save writes both
    // kinds.
    EXPECT_EQ(settingText(shared["LetterTab"]["TabPaperShift"]), "12700");
}

TEST_F(TabPaperDialogTest, AResetWritesTheDefaultsAndReadsNoFile) {
    TabPaperFiles files(*host);
    TabPaperDialog tabs(*host, nullptr, true);
    tabs.store()["A4Tab"]["TabPaperShift"] = std::string("5000");
    // Leaves a readable file holding 5000, so a reset that read it would not end with 12000.
    TabPaperFiles::saveShared(files.sharedPath(), tabs.store());
    tabs.store()["Other"]["TabPaperShift"] = std::string("1000");
    tabs.loadSettings(true);
    EXPECT_EQ(settingText(tabs.store()["A4Tab"]["TabPaperShift"]), "12000");
    EXPECT_EQ(settingText(tabs.store()["LetterTab"]["TabPaperManufacturer"]), "Blanks-USA-Copy-5");
    // The reset assigns the known kinds their defaults and does not clear the store, so an entry
    // of another name stays.
    EXPECT_EQ(settingText(tabs.store()["Other"]["TabPaperShift"]), "1000");
}

// Covers text that does not parse, the right root with no items, and an item under the wrong root.
// In each case the dialog must come up with complete defaults.
TEST_F(TabPaperDialogTest, ASharedFileWithoutReadableItemsLeavesTheDefaults) {
    TabPaperFiles files(*host);
    for (const char* content :
         {"not xml at all", "<QvPropertyManager/>", "<Other><Item id=\"A4Tab\"/></Other>"}) {
        SCOPED_TRACE(content);
        // Written before the dialog is constructed, because construction is what reads it.
        QvTesting::writeHostFile(files.sharedPath(), content);
        TabPaperDialog tabs(*host, nullptr, false);
        EXPECT_EQ(settingText(tabs.store()["A4Tab"]["TabPaperManufacturer"]), "KOKUYO-A4-S");
        EXPECT_EQ(settingText(tabs.store()["A4Tab"]["TabPaperExtension"]), "12000");
        EXPECT_EQ(settingText(tabs.store()["LetterTab"]["TabPaperShift"]), "12700");
    }
}

// Run by the next test as a process of its own: saves, reads back, and names the file it wrote.
TEST_F(TabPaperDialogTest, DISABLED_SavesFromAnApplication) {
    // Comes before any settings are touched, so that this process works in the root of the test
    // that started it.
    ASSERT_TRUE(QvTesting::adoptStartingRoot());
    TabPaperDialog tabs(*host, nullptr, false);
    tabs.store()["LetterTab"]["TabPaperShift"] = std::string("9000");
    tabs.saveSettings();
    const std::wstring path = TabPaperFiles(*host).applicationPath();
    ASSERT_TRUE(File::exists(path));
    TabPaperDialog later(*host, nullptr, false);
    EXPECT_EQ(settingText(later.store()["LetterTab"]["TabPaperShift"]), "9000");
    // The next test finds the path by this exact text and the closing bracket, so the format must
    // change in both places.
    std::printf("application file: [%s]\n", narrow(path).c_str());
}

TEST_F(TabPaperDialogTest, TheApplicationFileIsGoneWhenItsProcessHasEnded) {
    std::string output;
    ASSERT_EQ(QvTesting::runTestOnThisRoot("TabPaperDialogTest.DISABLED_SavesFromAnApplication", output), 0)
        << output;
    const size_t start = output.find("application file: [");
    // The exit code alone does not show that the child reached its end; the printed line does, as
    // it follows all the child's checks.
    ASSERT_NE(start, std::string::npos) << output;
    const size_t from = start + std::string("application file: [").size();
    const std::string path = output.substr(from, output.find(']', from) - from);
    EXPECT_NE(path.find("app.Vltabpaper."), std::string::npos) << path;
    // The child asserted that this file existed while it ran, so its absence now means it went
    // with the process.
    EXPECT_FALSE(File::exists(path)) << path;
}

} // namespace
