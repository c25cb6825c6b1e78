// The customisation dialog opened over the device settings tab on the Win32 peers: its PDL
// controls, the pages and items the PDL and driver leave, help by page, the bold value box, and
// OK and Cancel under the model's savepoint.
#include "tests/fixture/DevConfigFixture.h"

#include "DevCustomisation.h"

#include "qvplatform/HtmlHelp.h"

#include <htmlhelp.h>
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/tabs/TabPage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

// The address under which the open dialog is found among the sub-dialogs of the host's GUI.
const wchar_t kDocument[] = L"chrome://devicesettings/content/dlg_customisation.xul";

// Drives the modal dialog from a scripted user. The tests act on controls by calling the dialog's
// handlers directly, then read the model, the settings or the control states. Results are copied
// into locals inside the dialog and checked after it has closed.
class CustomisationDialog : public QvTesting::DevConfigFixture {
protected:
    // Opens the dialog from the tab; `inside` runs once in the dialog's loop, then `button`
    // (IDOK or IDCANCEL) ends it and the sheet is cancelled.
    void runDialog(const std::function<void(DevCustomisation&)>& inside, int button = IDCANCEL) {
        // Drops the window argument for tests that do not need it, and allows an empty `inside`,
        // which runDialogIn calls without asking.
        runDialogIn(
            [&](DevCustomisation& dialog, HWND) {
                if (inside)
                    inside(dialog);
            },
            button);
    }
    void runDialogIn(const std::function<void(DevCustomisation&, HWND)>& inside, int button) {
        // `opened` marks that the first turn, the sheet's, has started the dialog, and `acted`
        // that the dialog has had its one action. Together they tell the nested loops' turns
        // apart.
        bool opened = false;
        bool acted = false;
        // Kept outside the callback because the nested turns reach the dialog through it while
        // show() is still running.
        SmartPtr<DevCustomisation> dialog;
        HWND sheetWindow = nullptr;
        // This function is entered again from within itself: show() runs the dialog's own loop,
        // whose turns come here before the first turn has returned. The captures by reference hold
        // because sheet.run() is called in the same scope.
        Win::installScriptedUser([&](const Win::LoopTurn& turn) {
            if (!opened) {
                // Set before show(), since otherwise the dialog's first turn would take this
                // branch again and open another dialog.
                opened = true;
                sheetWindow = turn.window;
                dialog = new DevCustomisation(*host, host->getGUI(), plugin->getSettings(),
                                              plugin->m_enabledPlugins);
                // Comes back when the dialog has closed, so the lines after it see the model as OK
                // or Cancel left it.
                dialog->show();
                if (afterDialog)
                    afterDialog();
                // Ends the sheet's loop, without which sheet.run() below would not return.
                Win::pressSheetButton(sheetWindow, IDCANCEL);
                return;
            }
            // Asked before `acted`, because a message box can come up while `inside` is running
            // and `acted` is already true. Further down its turn would be passed over and the box
            // left unanswered.
            if (turn.loop == "MessageBox") {
                ++messages;
                Win::answerMessageBox(IDOK);
                return;
            }
            // Passes over turns of the sheet behind the dialog and later turns of the dialog, so
            // `inside` runs once.
            if (turn.window == sheetWindow || acted)
                return;
            // Set before the action, because `inside` may pump messages or raise a box and so
            // bring on further turns.
            acted = true;
            inside(*dialog, turn.window);
            Win::pressSheetButton(turn.window, button);
        });
        sheet.run();
        // Without this a dialog that did not open would leave the expectations inside it unrun,
        // and the test could pass on nothing.
        EXPECT_TRUE(acted);
    }
    // Message boxes answered so far. It adds up over several dialogs in one test, so a test that
    // counts per row sets it to 0 itself.
    int messages = 0;
    // Runs once the dialog has closed, before the sheet is cancelled.
    std::function<void()> afterDialog;
    // A host in "DevProp" on a device of a brand with the output-format controls, first
    // changed by `prepare`.
    void openHost(const std::function<void(UIHost&)>& prepare = {}) {
        // `prepare` runs after the product is set, so a test can still choose another product.
        runHost("DevProp", [&](UIHost& h) {
            h.model()->toPropManager()["Product"] = "WQZ";
            if (prepare)
                prepare(h);
        });
    }
    // The lookups below go through this, so the tests call them from `inside`, while the dialog is
    // open.
    SmartPtr<XUL::GUI> dialogGui() { return host->getGUI()->findSubDialog(kDocument); }
    // `Kind` is the control class the caller needs. Visible is enough to ask whether a control is
    // shown and enabled.
    template <class Kind = XUL::Visible> SmartPtr<Kind> widget(const wchar_t* id) {
        return SmartPtr<Kind>(dialogGui()->findComponent(id));
    }
    SmartPtr<XUL::DefaultListData> items(const wchar_t* combo) {
        return SmartPtr<XUL::DefaultListData>(widget<XUL::ComboBox>(combo)->getData());
    }
    // Looks the item up by id. An id that is not in the list gives false, the same answer as an
    // item that is shown.
    bool hidden(const wchar_t* combo, const wchar_t* item) {
        SmartPtr<XUL::DefaultListData> list = items(combo);
        for (uint64_t i = 0; i < list->size(); ++i)
            if (list->at(i).getId() == item)
                return list->at(i).isHidden();
        return false;
    }
    // The page ids in the order of the tabs, so a position in the result is also the tab index to
    // select.
    std::vector<std::wstring> pages() {
        std::vector<std::wstring> out;
        for (const auto& page : SmartPtr<XUL::TabPanel>(dialogGui()->getRoot())->getPages())
            out.push_back(page->getId());
        return out;
    }
    // The controls' states as "E" (enabled), "D" (disabled) or "-" (hidden).
    std::string state(const wchar_t* id) {
        // Visibility is asked first, so a hidden control gives "-" whether or not it is enabled.
        SmartPtr<XUL::Visible> control = widget(id);
        if (!control->isVisible())
            return "-";
        return control->isEnabled() ? "E" : "D";
    }
};

// One letter for each control, in the order given in the struct. "--EEE-" for PS on a PSCRIPT
// driver means that the two bitmap controls and the bold value are hidden while the other three
// are enabled. PS on UNIDRV shows all six and disables JPEGCompression alone.
TEST_F(CustomisationDialog, ThePdlControlsFollowThePdlAndTheDriverTechnology) {
    const struct {
        const wchar_t* pdl;
        const char* tech;
        // JPEGCompression CompressBitmap PrintErrorInfo OutputFormat lbl_OutputFormat BoldValue
        const char* states;
    } cases[] = {
        {L"PCLXL", "UNIDRV", "EDEDDE"},
        {L"PS", "PSCRIPT", "--EEE-"},
        {L"PS", "UNIDRV", "DEEEEE"},
        {L"PDF", "UNIDRV", "DDEDDE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(narrow(c.pdl) + " " + c.tech);
        openHost([&](UIHost& h) { h.getConfig()["orvelle.driver.tech"] = c.tech; });
        std::string states;
        runDialog([&](DevCustomisation& dialog) {
            // The PDL is passed straight in, so the controls are tested without choosing it in the
            // list first.
            dialog.updatePDLControls(c.pdl);
            for (const wchar_t* id : {L"JPEGCompression", L"CompressBitmap", L"PrintErrorInfo",
                                      L"OutputFormat", L"lbl_OutputFormat", L"BoldValue"})
                states += state(id);
        });
        // `states` stays empty when `inside` does not run, and that matches no row.
        EXPECT_EQ(states, c.states);
    }
}

// The test selects nothing itself, so "PS" in the model comes from the dialog. It ends with OK
// because Cancel would take the choice back.
TEST_F(CustomisationDialog, APostScriptDriverHidesTheFirstPdlAndChoosesPs) {
    openHost([](UIHost& h) { h.getConfig()["orvelle.driver.tech"] = "PSCRIPT"; });
    bool firstHidden = false;
    runDialog([&](DevCustomisation&) { firstHidden = items(L"OutputPDL")->at(0).isHidden(); }, IDOK);
    EXPECT_TRUE(firstHidden);
    EXPECT_EQ(modelValue("OutputPDL"), "PS");
}

// With "XPS" the PDL settings page is missing and the pages after it move up: the eco page is tab
// 2 there and tab 3 with "PCLXL". Help has to follow the page shown and not a fixed tab number.
TEST_F(CustomisationDialog, AnXpsDriverHasNoPdlPageAndHelpFollowsThePageShown) {
    const struct {
        const char* pdl;
        std::vector<std::wstring> pages;
    } cases[] = {
        {"XPS",
         {L"customization_plugins_tab", L"customization_language_tab", L"customization_eco_tab",
          L"customization_alternative_tab"}},
        {"PCLXL",
         {L"customization_plugins_tab", L"customization_language_tab", L"customization_pdlsettings_tab",
          L"customization_eco_tab", L"customization_alternative_tab"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pdl);
        openHost([&](UIHost& h) {
            h.model()->toPropManager()["OutputPDL"] = c.pdl;
            h.getConfig()["orvelle.alternative.enable"] = "1";
            h.getConfig()["orvelle.driver.ECOProposalSupport"] = "1";
            h.model()->toPropManager()["Product"] = "WQZ";
        });
        PropertyManager& settings = plugin->getSettings();
        QvTesting::writeHostFile(L"C:\\help\\driver.chm", std::string("ITSF") + std::string(60, '\0'));
        settings["helpfile"] = "C:\\help\\driver.chm";
        // Help contexts are hexadecimal numbers.
        settings["plugin_helpid"] = "101";
        settings["lang_helpid"] = "102";
        settings["pdlset_helpid"] = "103";
        settings["eco_helpid"] = "104";
        std::vector<std::wstring> shown;
        std::vector<DWORD_PTR> topics;
        runDialogIn(
            [&](DevCustomisation& dialog, HWND window) {
                // Read from the open dialog, so the loop below visits the tabs that are there and
                // not the ones expected.
                shown = pages();
                SmartPtr<XUL::TabPanel> root(dialogGui()->getRoot());
                for (size_t i = 0; i < shown.size(); ++i) {
                    // The order matters: select the tab, let the pending messages take effect,
                    // clear the recorded help calls, then ask for help. The calls read afterwards
                    // belong to this page alone.
                    Win::selectSheetTab(window, static_cast<int>(i));
                    Win::pump();
                    QvPlatform::HtmlHelp::reset();
                    dialog.onHelp(EventArg<XUL::TabPanel>(root));
                    // Stays 0 when no context call is recorded, and 0 is none of the expected
                    // topics. With several such calls the last one counts.
                    DWORD_PTR context = 0;
                    for (const QvPlatform::HtmlHelp::Call& call : QvPlatform::HtmlHelp::calls())
                        if (call.command == HH_HELP_CONTEXT)
                            context = call.data;
                    topics.push_back(context);
                }
            },
            IDCANCEL);
        EXPECT_EQ(shown, c.pages);
        // The sizes must agree before the loop indexes the expected pages with the positions of
        // `topics`.
        ASSERT_EQ(topics.size(), c.pages.size());
        for (size_t i = 0; i < topics.size(); ++i) {
            const std::wstring page = c.pages[i];
            // Setting "101" is read as 0x101, which is 257, and so the expected numbers are
            // written in hexadecimal. The alternative page has no branch of its own and shares
            // 0x103 with the PDL settings page.
            const DWORD_PTR context = page == L"customization_plugins_tab"    ? 0x101
                                      : page == L"customization_language_tab" ? 0x102
                                      : page == L"customization_eco_tab"      ? 0x104
                                                                              : 0x103;
            EXPECT_EQ(topics[i], context) << narrow(page);
        }
    }
}

// Uses runHost directly, because openHost would first set a product that has the output-format
// controls. "----" means that all four are hidden, not merely disabled.
TEST_F(CustomisationDialog, APelDeviceWithoutPostScriptHasNoOutputFormatControls) {
    runHost("DevProp", [](UIHost& h) { h.model()->toPropManager()["Product"] = "PEL"; });
    std::string states;
    runDialog([&](DevCustomisation&) {
        for (const wchar_t* id : {L"lbl_OutputFormat", L"OutputFormat", L"PrintErrorInfo", L"CompressBitmap"})
            states += state(id);
    });
    EXPECT_EQ(states, "----");
}

// The output format is disabled for the PDL the dialog opens with and becomes enabled when PS is
// chosen, which agrees with the UNIDRV rows of the PDL table.
TEST_F(CustomisationDialog, ChoosingAPdlChangesTheModelAndTheControlsFollow) {
    openHost([](UIHost& h) { h.getConfig()["orvelle.driver.tech"] = "UNIDRV"; });
    std::string before, after;
    runDialog(
        [&](DevCustomisation& dialog) {
            before = state(L"OutputFormat");
            SmartPtr<XUL::ComboBox> box = widget<XUL::ComboBox>(L"OutputPDL");
            // The handler takes a position in the list, so the id "PS" is turned into its index
            // first.
            dialog.onOutputPDLSelected(EventArg<XUL::ComboBox>(box, items(L"OutputPDL")->getIndex(L"PS")));
            after = state(L"OutputFormat");
        },
        IDOK);
    EXPECT_EQ(modelValue("OutputPDL"), "PS");
    EXPECT_EQ(before, "D");
    EXPECT_EQ(after, "E");
}

// Changes a list choice, a check box and two plug-in settings in one dialog. The devices live in
// the settings and not in the model, so both stores have to be put back.
TEST_F(CustomisationDialog, CancelPutsEveryFeatureAndBothDevicesBackOnce) {
    openHost([](UIHost& h) {
        h.getConfig()["orvelle.alternative.enable"] = "1";
        h.getConfig()["orvelle.driver.ECOProposalSupport"] = "1";
        h.model()->toPropManager()["OutputPDL"] = "PCLXL";
        h.model()->toPropManager()["JPEGCompression"] = "False";
    });
    PropertyManager& settings = plugin->getSettings();
    // Set after the host has started and before the dialog opens, so these are the values Cancel
    // must bring back.
    settings["altSelectedDevice"] = "Annex";
    settings["ecoSelectedDevice"] = "Loft";
    runDialog([&](DevCustomisation& dialog) {
        SmartPtr<XUL::ComboBox> box = widget<XUL::ComboBox>(L"OutputPDL");
        dialog.onOutputPDLSelected(EventArg<XUL::ComboBox>(box, items(L"OutputPDL")->getIndex(L"PS")));
        SmartPtr<XUL::CheckBox> jpeg = widget<XUL::CheckBox>(L"JPEGCompression");
        // Calling the handler directly replaces a click, so the box is ticked first and the
        // handler then told about it.
        jpeg->setChecked(true);
        dialog.onToggleClicked(EventArg<XUL::Toggle>(SmartPtr<XUL::Toggle>(jpeg)));
        settings["altSelectedDevice"] = "Lobby";
        settings["ecoSelectedDevice"] = "Hall";
        // Shows that the choice had reached the model. Without it, finding "PCLXL" afterwards
        // could mean that nothing had changed at all.
        EXPECT_EQ(modelValue("OutputPDL"), "PS");
    });
    EXPECT_EQ(modelValue("OutputPDL"), "PCLXL");
    EXPECT_EQ(modelValue("JPEGCompression"), "False");
    EXPECT_EQ(settingText(settings["altSelectedDevice"]), "Annex");
    EXPECT_EQ(settingText(settings["ecoSelectedDevice"]), "Loft");
}

// The dialog's savepoint is closed once whichever way it ends: under a savepoint of the caller's
// own, a second rollback or a commit too many would show as a depth below the caller's.
TEST_F(CustomisationDialog, OkAndCancelEachEndTheOneSavepointTheDialogOpened) {
    for (const auto& [button, pdl] : {std::pair{IDOK, "PS"}, std::pair{IDCANCEL, "PCLXL"}}) {
        SCOPED_TRACE(button);
        openHost([](UIHost& h) {
            h.model()->toPropManager()["OutputPDL"] = "PCLXL";
            // Opened after the PDL is set, so "PCLXL" lies beneath the caller's savepoint.
            h.modelSavepoint();
        });
        const size_t before = modelValues().markCount();
        size_t inside = 0, after = 0;
        std::string kept;
        // Reads the model between the closing of the dialog and the cancelling of the sheet, so
        // that the sheet's own ending cannot affect the figures. It is assigned again in each
        // round because it captures that round's locals by reference.
        afterDialog = [&] {
            after = modelValues().markCount();
            kept = modelValue("OutputPDL");
        };
        runDialog(
            [&](DevCustomisation& dialog) {
                inside = modelValues().markCount();
                SmartPtr<XUL::ComboBox> box = widget<XUL::ComboBox>(L"OutputPDL");
                dialog.onOutputPDLSelected(
                    EventArg<XUL::ComboBox>(box, items(L"OutputPDL")->getIndex(L"PS")));
            },
            button);
        EXPECT_EQ(inside, before + 1);
        EXPECT_EQ(after, before);
        EXPECT_EQ(kept, pdl);
    }
}

// Starts from 1 in the model. 2.5 is taken without a message, while "abc", "99" and the empty text
// each bring one message and leave 1 in both the model and the box.
TEST_F(CustomisationDialog, ABoldValueTheBoxRefusesKeepsTheModelsValueAndSaysSo) {
    const struct {
        const wchar_t* typed;
        const char* kept;
        int messages;
    } cases[] = {{L"2.5", "2.5", 0}, {L"abc", "1", 1}, {L"99", "1", 1}, {L"", "1", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(narrow(c.typed));
        openHost([](UIHost& h) { h.model()->toPropManager()["BoldValue"] = 1.0; });
        // The count is a member and would otherwise carry the previous row's message into this
        // one.
        messages = 0;
        std::wstring shown;
        runDialog(
            [&](DevCustomisation& dialog) {
                SmartPtr<XUL::FloatTextBox> box = widget<XUL::FloatTextBox>(L"BoldValue");
                // The handler is called directly, with no signal dispatch around it, so a
                // SuppressSignal it throws has to be caught here. The box is then read whether or
                // not the value was accepted.
                try {
                    dialog.onBoldValueChanged(SmartPtr<XUL::TextChangeEventArg>(
                        new XUL::TextChangeEventArg(SmartPtr<XUL::TextBox>(box), c.typed, 0)));
                } catch (const SuppressSignal&) {
                }
                shown = box->getValue();
            },
            IDOK);
        // Compared as numbers, so that "1" and "1.0" count as equal. What matters is the value and
        // not how it is written.
        EXPECT_EQ(std::stod(modelValue("BoldValue")), std::stod(c.kept));
        EXPECT_EQ(std::stod(narrow(shown)), std::stod(c.kept));
        EXPECT_EQ(messages, c.messages);
    }
}

// Support "1" counts for a UNIDRV driver and not for PSCRIPT, and "2" on UNIDRV leaves the PDF
// item hidden as long as no plug-in supplies it.
TEST_F(CustomisationDialog, PdfIsOfferedWithoutAPdfPluginOnlyToAUnidrvDriverThatSupportsIt) {
    const struct {
        const char* tech;
        const char* support;
        bool offered;
    } cases[] = {{"UNIDRV", "1", true}, {"UNIDRV", "2", false}, {"PSCRIPT", "1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tech) + " " + c.support);
        openHost([&](UIHost& h) {
            h.getConfig()["orvelle.driver.tech"] = c.tech;
            h.getConfig()["orvelle.driver.PDFSupport"] = c.support;
        });
        bool offered = false;
        runDialog([&](DevCustomisation&) { offered = !hidden(L"OutputPDL", L"PDF"); });
        EXPECT_EQ(offered, c.offered);
    }
}

// The model starts at "PCLXL", so "PS" can come only from the choice made in the dialog.
TEST_F(CustomisationDialog, OkKeepsTheChanges) {
    openHost([](UIHost& h) { h.model()->toPropManager()["OutputPDL"] = "PCLXL"; });
    runDialog(
        [&](DevCustomisation& dialog) {
            SmartPtr<XUL::ComboBox> box = widget<XUL::ComboBox>(L"OutputPDL");
            dialog.onOutputPDLSelected(EventArg<XUL::ComboBox>(box, items(L"OutputPDL")->getIndex(L"PS")));
        },
        IDOK);
    EXPECT_EQ(modelValue("OutputPDL"), "PS");
}

} // namespace
