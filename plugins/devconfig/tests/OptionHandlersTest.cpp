// The tab's option check boxes, the automatic update box, the download-service and version
// buttons, the current-page test and the reset of drawers whose custom paper is gone.
#include "tests/fixture/DevConfigFixture.h"

#include "model/ModelEnableTable.h"
#include "qvplatform/Spooler.h"
#include "sdk/tests/support/StoreText.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/statics/Label.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <prsht.h>

#include <algorithm>
#include <map>
#include <optional>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

// Expected as the reset custom paper name under automatic update, or on a local port that has its
// update box. The other resets expect an empty text.
const char* const kNotSet = "NotSetNotSetNotSetNotSetNotSetNotSet";

// The tests reach the handlers in two ways: by clicks of a scripted user while sheet.run() holds
// the message loop, or by a direct call with an event or change object made in the test. The
// effects are then read from the model, the configuration or the controls.
class OptionHandlers : public QvTesting::DevConfigFixture {
protected:
    // Turns on every family switch and sets a starting model; `more` comes last, so a test can
    // replace either.
    void runSetUp(const std::function<void(UIHost&)>& more = {}) {
        runHost("DevProp", [&](UIHost& h) {
            for (const ModelEnableRow& row : modelEnableTable())
                h.getConfig()[row.key] = true;
            h.model()->toPropManager()["ModelNumber"] = "EX-VQ 2030";
            if (more)
                more(h);
        });
    }
    // The base package with a version dialog of the test's own.
    void addVersionDialog() {
        // Call this before runSetUp(). The label's own "From the document" is a marker that shows
        // when the tab left the label alone, and the plug-ins box is there so that a test can see
        // it hidden.
        QvTesting::writeToPackage(
            L"C:\\drivers\\Qd6ubase.zip",
            {{"version.dtd", "<!ENTITY IDS_KEST_PD \"Printer driver\">\n"
                             "<!ENTITY IDS_KEST_PD_PS \"PostScript printer driver\">\n"
                             "<!ENTITY IDS_KEST_PD_XPS \"XPS printer driver\">\n"},
             {"dlg_versionInfo.xul",
              "<?xul-localise src=\"chrome://base/content/version.dtd\"?>"
              "<subdialog id=\"dlg_versionInfo\" title=\"Version\" buttons=\"accept\" orient=\"vertical\">"
              "<label id=\"lblDriverVersion\" value=\"From the document\"/>"
              "<hbox id=\"pluginsBox\"><label id=\"pluginsVer\" value=\"Plug-ins\"/></hbox>"
              "</subdialog>"}});
    }
};

TEST_F(OptionHandlers, EachOptionCheckBoxSetsItsFeatureAndAnUnchangedValueMarksNothing) {
    // The inserter is available only with a saddle-stitch finisher; without one its box would be
    // disabled and the click would do nothing.
    runSetUp([](UIHost& h) { h.model()->toPropManager()["FinisherModel"] = "SaddleStitchFinisher_2Tray"; });
    Win::Spy spy;
    spy.watchAll();
    Win::Script user;
    // What the page's set-up marked is not the boxes' doing: counted from the first click.
    size_t before = 0;
    // Turns run later, inside sheet.run(), in the order they were added. This one takes the
    // baseline before the first click.
    user.then([&](const Win::LoopTurn&) { before = spy.records({PSM_CHANGED}).size(); });
    // `id` is captured by value because the loop has ended by the time the turn runs.
    for (const wchar_t* id : {L"InserterUnit", L"AutoDuplexingUnit", L"Harddisk"})
        user.then([this, id](const Win::LoopTurn&) { Win::click(windowOf(*control(id))); });
    user.then([&](const Win::LoopTurn&) {
        // One mark for each of the three boxes.
        EXPECT_EQ(spy.records({PSM_CHANGED}).size(), before + 3);
        // The box already shows the model's value: nothing changes, nothing is marked.
        SmartPtr<XUL::CheckBox> harddisk = control<XUL::CheckBox>(L"Harddisk");
        ASSERT_TRUE(harddisk->isChecked());
        // Reports a toggle although the model already holds "True", so the count must stay at
        // three above the baseline.
        plugin->onHarddiskToggled(EventArg<XUL::Toggle>(SmartPtr<XUL::Toggle>(harddisk)));
        EXPECT_EQ(spy.records({PSM_CHANGED}).size(), before + 3);
    });
    user.then([](const Win::LoopTurn& turn) { Win::pressSheetButton(turn.window, IDCANCEL); });
    // The user has to be in place before sheet.run(), which returns only after the last turn has
    // closed the sheet.
    Win::installScriptedUser(user);
    sheet.run();
    // The sheet was closed with Cancel, yet the values are in the model: the clicks set them at
    // once, without waiting for OK or Apply.
    for (const char* feature : {"InserterUnit", "AutoDuplexingUnit", "Harddisk"})
        EXPECT_EQ(modelValue(feature), "True") << feature;
}

TEST_F(OptionHandlers, TheAutomaticUpdateBoxTakesEachNotificationsFlag) {
    runSetUp();
    SmartPtr<XUL::Visible> box = control(L"UpdateAutomatically");
    // Option and flag vary independently to show that the flag alone decides: "True" with false
    // disables the box, "False" with true enables it. The option check boxes differ, as they need
    // both of their values allowed.
    for (const auto& [option, enabled] : std::vector<std::pair<const char*, bool>>{
             {"True", false}, {"False", true}, {"False", false}, {"True", true}}) {
        ModelEnableChange change(*host->model(), "UpdateAutomaticallyCheckBox", option, enabled);
        plugin->onUpdateAutomaticallyEnableChange(change);
        EXPECT_EQ(box->isEnabled(), enabled) << option;
    }
}

TEST_F(OptionHandlers, TheDownloadServiceChoiceIsKeptUnlessItIsTheNoServerSentinel) {
    // A text of a single escape character, which the dialog returns as the address when no server
    // is chosen.
    const std::wstring sentinel(1, L'\x1b');
    struct Case {
        const char* name;
        // Both cases hold a choice, and the checks at the end read it without testing for one.
        std::optional<std::pair<std::wstring, std::wstring>> choice;
        std::wstring configName, configUri;
    };
    const Case cases[] = {
        {"a server", std::pair<std::wstring, std::wstring>{L"Service A", L"http://127.0.0.1:8080/a"},
         L"Service A", L"http://127.0.0.1:8080/a"},
        {"no server", std::pair<std::wstring, std::wstring>{L"None", sentinel}, L"Before", L"http://before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scripted dialogs outlive a case, so the calls of the previous one must go before
        // they are counted.
        dialogs.script.calls.clear();
        dialogs.script.fennickChoice = c.choice;
        runSetUp([](UIHost& h) { h.getConfig()["orvelle.fennick.download"] = "1"; });
        // The configuration gets "Before" and the plug-in "Old", so the checks can tell which of
        // the two the dialog was given and which of them changed.
        host->getConfig()["FennickName"] = std::wstring(L"Before");
        host->getConfig()["FennickUri"] = std::wstring(L"http://before");
        plugin->m_fennickName = L"Old";
        plugin->m_fennickUri = L"http://old";
        Win::installScriptedUser(
            Win::Script()
                .then([&](const Win::LoopTurn&) { Win::click(windowOf(*control(L"btn_Fennick"))); })
                .then([](const Win::LoopTurn& turn) { Win::pressSheetButton(turn.window, IDCANCEL); }));
        sheet.run();
        // Asserted, because the next line reads the first call.
        ASSERT_EQ(dialogs.script.calls.size(), 1u);
        EXPECT_EQ(dialogs.script.calls[0].host, host.get());
        // The dialog starts from the plug-in's members and not from the configuration.
        EXPECT_EQ(dialogs.script.fennickName, L"Old");
        EXPECT_EQ(dialogs.script.fennickUri, L"http://old");
        // The members take the choice in both cases, the sentinel included. It is the
        // configuration that keeps "Before" when no server was chosen.
        EXPECT_EQ(plugin->m_fennickName, c.choice->first);
        EXPECT_EQ(plugin->m_fennickUri, c.choice->second);
        EXPECT_EQ(settingTextW(host->getConfig()["FennickName"]), c.configName);
        EXPECT_EQ(settingTextW(host->getConfig()["FennickUri"]), c.configUri);
    }
}

// The texts of a window's visible descendants.
std::vector<std::wstring> visibleTexts(HWND window) {
    std::vector<std::wstring> texts;
    // Visits the descendants at every depth, not just the direct children. The callback has no
    // captures, so the vector reaches it through the LPARAM.
    EnumChildWindows(
        window,
        [](HWND child, LPARAM param) -> BOOL {
            // Longer texts are cut at 255 characters, which is ample for the labels compared here.
            wchar_t text[256] = {};
            GetWindowTextW(child, text, 256);
            // Hidden windows are left out, which lets the version test prove that a label present
            // in the document is not on view.
            if (IsWindowVisible(child) && text[0])
                reinterpret_cast<std::vector<std::wstring>*>(param)->push_back(text);
            // Returning FALSE would end the enumeration at this child.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&texts));
    return texts;
}

TEST_F(OptionHandlers, TheVersionLabelNamesTheDriverOrTheProductsTechnology) {
    struct Case {
        const char* product;
        const char* tech;
        const wchar_t* label;
    };
    // The technology is matched with its case: "XPS" takes its text from the document's entities,
    // "xps" leaves the label as it was. For "xDRL" the driver's name is shown whatever the
    // technology would give.
    const Case cases[] = {
        {"WQZ", "UNIDRV", L"Printer driver"},  {"WQZ", "PSCRIPT", L"PostScript printer driver"},
        {"WQZ", "XPS", L"XPS printer driver"}, {"WQZ", "xps", L"From the document"},
        {"xDRL", "XPS", L"Office Driver"},
    };
    // The package is written before any host is set up.
    addVersionDialog();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.product) + " " + c.tech);
        runSetUp([&](UIHost& h) {
            h.model()->toPropManager()["Product"] = c.product;
            h.getConfig()["orvelle.driver.tech"] = c.tech;
            h.getConfig()["orvelle.driver.name"] = "Office Driver";
        });
        std::vector<std::wstring> texts;
        Win::installScriptedUser(
            Win::Script()
                .then([&](const Win::LoopTurn&) { Win::click(windowOf(*control(L"btn_DevStVersion"))); })
                .then([&](const Win::LoopTurn& turn) {
                    // In this turn the window is the version dialog that the click opened. Its
                    // texts are collected before it is closed, and the next turn finds the sheet
                    // again.
                    texts = visibleTexts(turn.window);
                    Win::close(turn.window);
                })
                .then([](const Win::LoopTurn& turn) { Win::pressSheetButton(turn.window, IDCANCEL); }));
        sheet.run();
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.label), texts.end());
        // The plug-ins label is in the document, so its absence here means that the tab hid it.
        EXPECT_EQ(std::find(texts.begin(), texts.end(), L"Plug-ins"), texts.end());
    }
}

TEST_F(OptionHandlers, ThePageIsCurrentOnlyWhileTheSheetShowsIt) {
    runSetUp();
    // Asked before, during and after the sheet, since the tab exists in all three states and only
    // the middle one counts as current.
    EXPECT_FALSE(plugin->isDeviceSettingsPageCurrent());
    bool during = false;
    runSheet([&](HWND) { during = plugin->isDeviceSettingsPageCurrent(); });
    EXPECT_TRUE(during);
    EXPECT_FALSE(plugin->isDeviceSettingsPageCurrent());
}

TEST_F(OptionHandlers, DrawersOnACustomPaperThatIsGoneReturnToA4) {
    struct Drawer {
        const char* size;
        const char* custom;
    };
    struct Case {
        const char* name;
        // In the order of the drawers, the first being drawer 1.
        std::vector<Drawer> drawers;
        const wchar_t* port;
        // Together with the port and the box this decides the text left as the custom name. On the
        // network port, "True" gives the not-set text and "False" an empty one. On "LPT1:" with
        // the update off, the box decides: present gives the not-set text, "None" an empty one.
        const char* updateAutomatically;
        const char* checkBox;
        // False only for the row whose four drawers are all on existing custom forms. It does not
        // tell whether something was reset: the row of standard sizes returns true with no
        // changes.
        bool result;
        // The transition's changes.
        std::map<std::string, std::string> changes;
    };
    const Drawer onForm{"Custom", "Form A"};
    const Case cases[] = {
        {"all four on existing forms",
         {onForm, onForm, onForm, onForm},
         L"IP_10.0.0.5",
         "True",
         "True",
         false,
         {}},
        {"drawer 2's form gone, automatic update",
         {onForm, {"Custom", "Gone"}, onForm, onForm},
         L"IP_10.0.0.5",
         "True",
         "True",
         true,
         {{"Drawer2_PaperSize", "A4"}, {"CustomDrawer2_PaperSize", kNotSet}}},
        {"drawer 2's form gone, no automatic update",
         {onForm, {"Custom", "Gone"}, onForm, onForm},
         L"IP_10.0.0.5",
         "False",
         "True",
         true,
         {{"Drawer2_PaperSize", "A4"}, {"CustomDrawer2_PaperSize", ""}}},
        {"a local port with no update box",
         {{"Custom", "Gone"}, {"A4", ""}, onForm, {"Custom", "Gone"}},
         L"LPT1:",
         "False",
         "None",
         true,
         {{"Drawer1_PaperSize", "A4"},
          {"CustomDrawer1_PaperSize", ""},
          {"Drawer4_PaperSize", "A4"},
          {"CustomDrawer4_PaperSize", ""}}},
        {"a local port with its box",
         {{"Custom", "Gone"}, onForm, onForm, onForm},
         L"LPT1:",
         "False",
         "True",
         true,
         {{"Drawer1_PaperSize", "A4"}, {"CustomDrawer1_PaperSize", kNotSet}}},
        // Not all on custom forms, yet nothing to reset: an empty transition.
        {"standard sizes",
         {{"A4", ""}, {"Letter", ""}, {"A4", ""}, {"A4", ""}},
         L"IP_10.0.0.5",
         "True",
         "True",
         true,
         {}},
    };
    runSetUp();
    QvPlatform::Spooler::FormSetup form;
    form.name = L"Form A";
    form.cx = 100000;
    form.cy = 150000;
    // "Form A" is the one form the test adds; the name "Gone" is not added, so a drawer on it has
    // lost its paper.
    QvPlatform::Spooler::addForm(form);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The printer is made again for each case because the port is part of the case.
        QvPlatform::Spooler::removePrinter(L"Office");
        addPrinter(L"Office", c.port);
        // The method gets settings made here and not the host's model, so one set-up serves all
        // the cases.
        PropertyManager settings;
        for (size_t i = 0; i < c.drawers.size(); ++i) {
            // The index counts from 0 and the names from 1: i = 1 writes "Drawer2_PaperSize", and
            // below it "CustomDrawer2_PaperSize".
            settings["Drawer" + std::to_string(i + 1) + "_PaperSize"] = c.drawers[i].size;
            settings["CustomDrawer" + std::to_string(i + 1) + "_PaperSize"] = c.drawers[i].custom;
        }
        settings["UpdateAutomatically"] = c.updateAutomatically;
        settings["UpdateAutomaticallyCheckBox"] = c.checkBox;
        // A new transition for each case, or the changes would pile up.
        SmartPtr<State::Transition> transition(new State::Transition());
        EXPECT_EQ(plugin->resetMissingDrawerCustomPapers(transition, settings), c.result);
        std::map<std::string, std::string> changes;
        for (const auto& [feature, value] : transition->getValueTransitions())
            changes.emplace(feature, settingText(value));
        // The whole map is compared, so a change to a drawer whose form still exists fails as
        // well.
        EXPECT_EQ(changes, c.changes);
    }
}

} // namespace
