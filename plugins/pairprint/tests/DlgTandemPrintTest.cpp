// The partner printer dialog on the Win32 peers under a scripted user: the end-to-end road from
// the Others tab to the settings file and, through the print system's document sheet, to the
// DEVMODE and a printed job; the recalculation of the counts and the handlers' rules.
#include "DlgTandemPrint.h"
#include "DocumentProperties.h"
#include "DriverUiEntry.h"
#include "support/TandemFixture.h"

#include "devmode/KestDevMode.h"
#include "model/QvistObj.h"
#include "properties/SettingText.h"
#include "qvplatform/Controls.h"
#include "qvplatform/Gdi.h"
#include "ticket/PTLevel.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/tabs/TabPanel.h"

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace QvTesting {
namespace {

using Step = std::function<void()>;

class TandemDialog : public TandemFixture {
protected:
    void SetUp() override {
        TandemFixture::SetUp();
        runHost("DocProp");
    }

    // The sheet runs; in its first turn `open` opens the dialog, `steps` run one a turn of the
    // dialog's loop, and the sheet is then closed with `sheetButton`.
    void onSheet(const Step& open, const std::vector<Step>& steps, int sheetButton = IDCANCEL) {
        runScripted(open, steps, sheetButton, [&] { sheet.run(); });
    }
    // The same with `run` running the sheet.
    void runScripted(const Step& open, const std::vector<Step>& steps, int sheetButton, const Step& run) {
        Win::Script script;
        script.then([&](const Win::LoopTurn& turn) {
            sheetWindow = turn.window;
            open();
        });
        for (const Step& step : steps)
            script.then([step](const Win::LoopTurn&) { step(); });
        script.then([&](const Win::LoopTurn&) { Win::pressSheetButton(sheetWindow, sheetButton); });
        Win::installScriptedUser(script);
        run();
        Win::installScriptedUser({});
    }
    // The Others tab shown and its select-output-devices button clicked.
    void openFromOthersTab() {
        Win::selectSheetTab(sheetWindow, othersPageIndex());
        Win::pump();
        Win::click(windowOf(sheetGui()->findComponent(L"but_selectOutMfp")));
    }
    // The GUI of the sheet the user works on: the test's own host's.
    virtual SmartPtr<XUL::GUI> sheetGui() { return host->getGUI(); }
    // The dialog of this test's own, opened over the sheet.
    void inDialog(const std::vector<Step>& steps, bool skipFile = false) {
        onSheet(
            [&] {
                DlgTandemPrint shown(*plugin);
                dialog = &shown;
                shown.show(sheetGui(), skipFile);
                dialog = nullptr;
            },
            steps);
    }
    int othersPageIndex() {
        SmartPtr<XUL::TabPanel> panel = sheetGui()->getRoot();
        const auto& pages = std::as_const(*panel).getPages();
        for (size_t i = 0; i < pages.size(); ++i)
            if (pages[i]->getId() == L"tab_others")
                return static_cast<int>(i);
        return -1;
    }
    SmartPtr<XUL::GUI> dialogGui() {
        return sheetGui()->findSubDialog(L"chrome://tandemprint/content/dlg_tandemprint.xul");
    }
    SmartPtr<XUL::SubDialog> dialogRoot() { return SmartPtr<XUL::SubDialog>(dialogGui()->getRoot()); }
    HWND inDialogWindow(const wchar_t* id) { return windowOf(dialogGui()->findComponent(id)); }
    Step pressOk() {
        return [this] { Win::click(windowOf(dialogRoot()->getOKButton())); };
    }
    Step pressCancel() {
        return [this] { Win::click(windowOf(dialogRoot()->getCancelButton())); };
    }
    // Types `text` into the count box as the user does, then leaves it.
    void typeInto(const wchar_t* id, const std::wstring& text) {
        HWND box = inDialogWindow(id);
        Win::click(box);
        SendMessageW(box, EM_SETSEL, 0, -1);
        Win::typeText(text);
        Win::pressKey(VK_TAB);
    }
    // The list's entry selected by its text, without the user.
    static void select(const SmartPtr<XUL::ComboBox>& list, const std::wstring& text) {
        XUL::ListData& data = *list->getData();
        for (uint64_t i = 0; i < data.size(); ++i)
            if (data.at(i).getLabel() == text)
                data.setSelectedIndex(i);
    }

    std::wstring selectedText(const wchar_t* id) {
        SmartPtr<XUL::ComboBox> list(dialogGui()->findComponent(id));
        XUL::ListData& data = *list->getData();
        return data.selectedIndex() < data.size() ? data.selectedItem().getLabel() : L"";
    }

    HWND sheetWindow = nullptr;
    DlgTandemPrint* dialog = nullptr;
};

TEST_F(TandemDialog, TwoPartnersSplitAutomaticallyReachTheJobsSettingsFile) {
    setModel({{"NumberOfCopies", "7"}, {"AlwaysUseSetting", "False"}});
    onSheet(
        [&] { openFromOthersTab(); },
        {[&] {
             // The family printers follow the document's "None"; the configured printer is not one.
             SmartPtr<XUL::ComboBox> first(dialogGui()->findComponent(L"CTP_Device0Name"));
             ASSERT_TRUE(first);
             XUL::ListData& rows = *first->getData();
             ASSERT_EQ(rows.size(), 3u);
             EXPECT_EQ(rows.at(0).getLabel(), L"None");
             EXPECT_EQ(rows.at(1).getLabel(), L"Partner A");
             EXPECT_EQ(rows.at(2).getLabel(), L"Partner B");
             Win::chooseComboRow(inDialogWindow(L"CTP_Device0Name"), 1);
             Win::chooseComboRow(inDialogWindow(L"CTP_Device1Name"), 2);
         },
         [&] { Win::click(inDialogWindow(L"Split")); },
         [&] { Win::click(inDialogWindow(L"ctp_auto")); },
         [&] { typeInto(L"ctp_total", L"7"); },
         [&] {
             EXPECT_EQ(modelValue("CTPDevice0Value"), "4");
             EXPECT_EQ(modelValue("CTPDevice1Value"), "3");
             QvPlatform::Gdi::savePng(QvPlatform::Gdi::renderWindow(windowOf(dialogRoot())),
                                      (pictureFolder() / "tandem_dialog.png").string());
         },
         pressOk()},
        IDOK);
    EXPECT_EQ(modelValue("CTP_Device0Name"), "Partner A");
    EXPECT_EQ(modelValue("CTP_Device1Name"), "Partner B");
    EXPECT_EQ(modelValue("CTPModeOptions"), "Split");
    EXPECT_EQ(modelValue("CTPTotalValue"), "7");
    EXPECT_EQ(modelValue("PSCompatible"), "False");
    EXPECT_EQ(modelValue("TandemPrintOn"), "True");
    // The sheet's OK wrote the tree to a new per-job file of the user's folder.
    const std::vector<std::string> files = perJobFiles();
    ASSERT_EQ(files.size(), 1u);
    const std::wstring file = userFolder() + L"\\" + widen(files[0]);
    EXPECT_EQ(modelValue("TandemConfigFile"), narrow(file));
    for (const auto& [node, value] : {std::pair{"0/name", "Partner A"}, {"0/count", "4"}, {"1/name", "Partner B"},
                                      {"1/count", "3"}, {"mode", "Split"}, {"auto", "True"}, {"total", "7"},
                                      {"always_use", "False"}})
        EXPECT_EQ(nodeIn(file, node), value) << node;
    // The print ticket carries the file while tandem printing is on, and not once it is off.
    Property settings = modelValues();
    Property read;
    plugin->convertPTtoPM(plugin->convertPMtoPT(settings, PTLevelJob), read);
    EXPECT_EQ(settingText(read["TandemConfigFile"]), narrow(file));
    settings["TandemPrintOn"] = "False";
    Property off;
    plugin->convertPTtoPM(plugin->convertPMtoPT(settings, PTLevelJob), off);
    EXPECT_EQ(settingText(off["TandemConfigFile"]), "");
}

TEST_F(TandemDialog, RecalculateFollowsThePartnersTheModeAndTheBoxes) {
    struct Case {
        const char* name;
        const wchar_t* dev0;
        const wchar_t* dev1;
        bool relay, automatic;
        int a, b, t;
        const char* copies;
        const char* count0; // the features start at "5", "6" and "7"
        const char* count1;
        const char* total;
        uint64_t maxLength;
        int most;
    };
    const Case cases[] = {
        {"auto split of 7", L"Partner A", L"Partner B", false, true, 1, 1, 7, "1", "4", "3", "7", 4, 1998},
        {"auto split of 1 raised to 2", L"Partner A", L"Partner B", false, true, 1, 1, 1, "1", "1", "1", "2", 4,
         1998},
        {"auto split, only the second partner", L"None", L"Partner B", false, true, 1, 1, 1200, "1", "1", "999",
         "999", 3, 999},
        {"auto split, only the first partner", L"Partner A", L"None", false, true, 1, 1, 12, "1", "12", "1", "12",
         3, 999},
        {"auto split, no partner", L"None", L"None", false, true, 1, 1, 12, "1", "1", "1", "12", 4, 1998},
        {"manual split, no partner", L"None", L"None", false, false, 3, 4, 9, "1500", "1", "1", "999", 4, 1998},
        {"relay, no partner", L"None", L"None", true, false, 3, 4, 9, "2", "1", "1", "2", 4, 1998},
        {"relay, two partners", L"Partner A", L"Partner B", true, false, 5, 6, 9, "2", "5", "6", "11", 4, 1998},
        {"relay, the first partner", L"Partner A", L"None", true, false, 5, 6, 9, "2", "5", "1", "5", 3, 999},
        {"manual split, the second partner", L"None", L"Partner B", false, false, 5, 6, 9, "2", "1", "6", "6", 3,
         999},
    };
    inDialog({[&] {
                  for (const Case& c : cases) {
                      SCOPED_TRACE(c.name);
                      setModel({{"NumberOfCopies", c.copies}, {"CTPDevice0Value", "5"}, {"CTPDevice1Value", "6"},
                                {"CTPTotalValue", "7"}});
                      select(dialog->firstDeviceList, c.dev0);
                      select(dialog->secondDeviceList, c.dev1);
                      dialog->relayRadio->setChecked(c.relay);
                      dialog->splitRadio->setChecked(!c.relay);
                      dialog->autoBox->setChecked(c.automatic);
                      dialog->firstCountBox->setIntValue(c.a);
                      dialog->secondCountBox->setIntValue(c.b);
                      dialog->totalBox->setMinMax(1, 1998);
                      dialog->totalBox->setIntValue(c.t);
                      dialog->recalculate();
                      EXPECT_EQ(modelValue("CTPDevice0Value"), c.count0);
                      EXPECT_EQ(modelValue("CTPDevice1Value"), c.count1);
                      EXPECT_EQ(modelValue("CTPTotalValue"), c.total);
                      EXPECT_EQ(dialog->totalBox->getMaxLen(), c.maxLength);
                      EXPECT_EQ(dialog->totalBox->getMax(), c.most);
                  }
              },
              pressCancel()});
}

TEST_F(TandemDialog, ChoosingAPartnerAndTheModeSetTheCountsAsTheUserExpects) {
    setModel({{"NumberOfCopies", "1500"}});
    inDialog({[&] {
                  // The file's partners: none. Choosing the first gives it the capped copies and the
                  // total the box's value, capped.
                  EXPECT_EQ(modelValue("CTP_Device0Name"), "None");
                  dialog->totalBox->setIntValue(1200);
                  Win::chooseComboRow(inDialogWindow(L"CTP_Device0Name"), 1);
                  Win::pump();
                  EXPECT_EQ(modelValue("CTP_Device0Name"), "Partner A");
                  EXPECT_EQ(modelValue("CTPDevice0Value"), "999");
              },
              [&] {
                  // Another printer keeps the counts.
                  setModel({{"CTPDevice0Value", "8"}});
                  dialog->firstCountBox->setIntValue(8);
                  Win::chooseComboRow(inDialogWindow(L"CTP_Device0Name"), 2);
                  Win::pump();
                  EXPECT_EQ(modelValue("CTP_Device0Name"), "Partner B");
                  EXPECT_EQ(modelValue("CTPDevice0Value"), "8");
              },
              [&] {
                  // Relay switches automatic splitting off and gives the named partner every copy.
                  Win::click(inDialogWindow(L"Split"));
                  Win::pump();
                  Win::click(inDialogWindow(L"ctp_auto"));
                  Win::pump();
                  EXPECT_EQ(modelValue("AutoOutputDevice"), "True");
                  Win::click(inDialogWindow(L"Relay"));
                  Win::pump();
                  EXPECT_EQ(modelValue("CTPModeOptions"), "Relay");
                  EXPECT_EQ(modelValue("AutoOutputDevice"), "False");
                  EXPECT_EQ(modelValue("CTPDevice0Value"), "999");
                  EXPECT_FALSE(dialog->autoBox->isChecked());
                  EXPECT_FALSE(dialog->autoBox->isEnabled());
                  EXPECT_FALSE(dialog->firstCountBox->isEnabled());
              },
              pressCancel()});
    // Cancel goes back to where the dialog opened.
    EXPECT_EQ(modelValue("CTP_Device0Name"), "None");
    EXPECT_EQ(modelValue("CTPModeOptions"), "Relay");
}

TEST_F(TandemDialog, OkWithEmptyBoxesStoresCountsOfOne) {
    setModel({{"CTP_Device0Name", "Partner A"}, {"CTP_Device1Name", "0"}});
    PropertyManager named;
    plugin->storeTandemSettings(named);
    inDialog({[&] {
                  for (const SmartPtr<XUL::IntegerTextBox>& box :
                       {dialog->firstCountBox, dialog->secondCountBox, dialog->totalBox})
                      box->setValue(L"");
              },
              pressOk()});
    EXPECT_EQ(modelValue("CTPDevice0Value"), "1");
    EXPECT_EQ(modelValue("CTPDevice1Value"), "1");
    // "0" names no partner: the total is the first partner's count alone.
    EXPECT_EQ(modelValue("CTPTotalValue"), "1");
    EXPECT_EQ(std::string(std::as_const(plugin->tandemSettings)["TandemPrint"]["0"]["count"]), "1");
    EXPECT_EQ(modelValue("PSCompatible"), "False");
}

TEST_F(TandemDialog, AfterASetDefaultsRequestTheDialogShowsTheDefaults) {
    writeHostFile(perUserFile(), "<QvPropertyManager><Item id=\"TandemPrint\" value=\"\"><Item id=\"0\" value=\"\">"
                                 "<Item id=\"name\" value=\"Partner B\"/></Item><Item id=\"mode\" value=\"Split\"/>"
                                 "</Item></QvPropertyManager>");
    setModel({{"AlwaysUseSetting", "True"}, {"TandemConfigFile", narrow(perUserFile()).c_str()}});
    inDialog({[&] { EXPECT_EQ(modelValue("CTP_Device0Name"), "Partner B"); }, pressCancel()});
    std::vector<std::string> features = {"CTPModeOptions"};
    PropertyManager defaults;
    host->setDefaultsSignal.emit(SetDefaultsEventArg(features, defaults, nullptr));
    ASSERT_TRUE(plugin->defaultsRestored);
    onSheet([&] { plugin->openTandemDialog(EventArg<XUL::Button>(host->getGUI()->findComponent(L"but_selectOutMfp"))); },
            {[&] {
                 EXPECT_EQ(modelValue("CTP_Device0Name"), "None");
                 EXPECT_EQ(modelValue("CTPModeOptions"), "Relay");
                 EXPECT_EQ(selectedText(L"CTP_Device0Name"), L"None");
             },
             pressCancel()});
}

// The same user on the print system's document sheet, opened through the driver UI entry on an
// application's whole DEVMODE: the sheet's OK writes the tandem settings into the DEVMODE, and a
// job printed with what the DEVMODE carries reaches the partners.
class TandemDevmode : public TandemDialog {
protected:
    void SetUp() override {
        TandemFixture::SetUp();
        core = new QvPlatform::PrintCore(false);
        entry = std::make_unique<QvPrintSys::DriverUiEntry>(L"oemshell.dll", office.getHandle(), core);
    }
    void TearDown() override {
        entry.reset();
        UIHost::relinquishAll();
        core->Release();
        TandemDialog::TearDown();
    }
    // The sheet's host, the printer's host of this thread, while the sheet runs.
    SmartPtr<QvistObj> sheetHost() {
        return UIHost::acquire(office, std::to_wstring(GetCurrentThreadId()) + L"_UI");
    }
    SmartPtr<XUL::GUI> sheetGui() override { return sheetHost()->get()->getGUI(); }
    std::string sheetValue(const char* feature) {
        return settingText(sheetHost()->get()->model()->getValue(feature));
    }
    // The document properties on `devmode`: the user opens the partner dialog from the Others tab,
    // takes `steps` there and presses the sheet's OK.
    void acceptSheet(QvPrintSys::WholeDevmode& devmode, const std::vector<Step>& steps) {
        QvPrintSys::DocumentProperties properties(*entry, devmode);
        QvPrintSys::PropertySheetDialog::Outcome outcome;
        runScripted([&] { openFromOthersTab(); }, steps, IDOK, [&] { outcome = properties.open(); });
        EXPECT_EQ(outcome.setResult, S_OK);
    }
    // What the DEVMODE carries, as the printer's shared host reads it.
    PropertyManager settingsOf(QvPrintSys::WholeDevmode& devmode) {
        SmartPtr<QvistObj> holder = UIHost::acquire(office, L"");
        PropertyManager settings;
        holder->get()->devmode()->readFrom(devmode.publicPart(),
                                           reinterpret_cast<KestDevMode*>(devmode.privateBlock()), nullptr,
                                           settings, devmode.privateSize());
        return settings;
    }

    Printer office{L"Office"};
    QvPlatform::PrintCore* core = nullptr;
    std::unique_ptr<QvPrintSys::DriverUiEntry> entry;
};

TEST_F(TandemDevmode, TheSheetsOkPutsTheFileInTheDevmodeOnlyWhileTandemPrintingIsOn) {
    QvPrintSys::WholeDevmode devmode = entry->newDevmode(L"Office");
    ASSERT_EQ(entry->defaultDevmode(devmode), S_OK);
    acceptSheet(devmode, {[&] {
                              Win::chooseComboRow(inDialogWindow(L"CTP_Device0Name"), 1);
                              Win::chooseComboRow(inDialogWindow(L"CTP_Device1Name"), 2);
                          },
                          [&] { Win::click(inDialogWindow(L"Split")); },
                          [&] { Win::click(inDialogWindow(L"ctp_auto")); },
                          [&] { typeInto(L"ctp_total", L"7"); }, pressOk()});
    PropertyManager on = settingsOf(devmode);
    ASSERT_EQ(settingText(on["TandemPrintOn"]), "True");
    const std::vector<std::string> files = perJobFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(settingText(on["TandemConfigFile"]), narrow(userFolder() + L"\\" + widen(files[0])));
    EXPECT_EQ(settingText(on["CTP_Device1Name"]), "Partner B");
    EXPECT_EQ(settingText(on["CTPModeOptions"]), "Split");

    // A job printed with what the DEVMODE carries reaches both partners with the split counts.
    const CommandResult printed = renderJob({{"TandemPrintOn", settingText(on["TandemPrintOn"])},
                                             {"TandemConfigFile", settingText(on["TandemConfigFile"])}});
    ASSERT_EQ(printed.status, 0) << printed.out;
    EXPECT_EQ(copiesOn(L"Partner A"), std::vector<std::string>{"4"}) << printed.out;
    EXPECT_EQ(copiesOn(L"Partner B"), std::vector<std::string>{"3"}) << printed.out;

    // The sheet opened again on that DEVMODE shows the partners, the mode and the counts; with both
    // partners taken away, the DEVMODE names no file and no other file is made.
    acceptSheet(devmode,
                {[&] {
                     EXPECT_EQ(selectedText(L"CTP_Device0Name"), L"Partner A");
                     EXPECT_EQ(selectedText(L"CTP_Device1Name"), L"Partner B");
                     EXPECT_EQ(sheetValue("CTPDevice0Value"), "4");
                     EXPECT_EQ(sheetValue("CTPDevice1Value"), "3");
                     for (const wchar_t* checked : {L"Split", L"ctp_auto"})
                         EXPECT_EQ(SendMessageW(inDialogWindow(checked), BM_GETCHECK, 0, 0), BST_CHECKED)
                             << narrow(checked);
                     Win::chooseComboRow(inDialogWindow(L"CTP_Device0Name"), 0);
                     Win::chooseComboRow(inDialogWindow(L"CTP_Device1Name"), 0);
                 },
                 pressOk()});
    PropertyManager off = settingsOf(devmode);
    EXPECT_EQ(settingText(off["TandemPrintOn"]), "False");
    EXPECT_EQ(settingText(off["TandemConfigFile"]), "");
    EXPECT_EQ(perJobFiles(), files);
}

} // namespace
} // namespace QvTesting
