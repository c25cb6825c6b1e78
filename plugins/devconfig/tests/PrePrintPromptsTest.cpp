// The print-time prompts of the device settings plug-in, run as the pre-print pop-up runs them:
// the pop-up asks `rootlessActivation`, then runs the host in "PrePrint" on a thread of its own
// with the user on it while this thread waits. Also the eco and alternative devices the tab
// keeps in the printer's data.
#include "tests/fixture/DevConfigFixture.h"

#include "core/Scramble.h"
#include "qvplatform/Identity.h"
#include "qvplatform/Spooler.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/statics/Label.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

const wchar_t* const kAuthentication = L"dlg_userauthentication";
const wchar_t* const kEco = L"dlg_ecoconfirm";
const wchar_t* const kHostName = L"QVHOST";
// The computer part must equal `kHostName`: an eco device counts as this computer's own only when
// the names agree.
const wchar_t* const kEcoPath = L"\\\\QVHOST\\Eco Printer";

// Runs the prompts with a scripted user. A test hands `prePrint` a change to the host's settings
// and a list of steps; the steps run one after the other as the dialogs' message loops turn, and
// the test then reads the outcome from the model and the printer's data.
class PrePrintPrompts : public QvTesting::DevConfigFixture {
protected:
    using Step = std::function<void(const Win::LoopTurn&)>;

    void SetUp() override {
        DevConfigFixture::SetUp();
        // The name must be known before a test compares it with the one in the stored path.
        QvPlatform::Identity::setComputerName(kHostName);
        // Printers of this computer: "Eco Printer" and "Other" of the eco family, "Eco Local" and
        // "Alt Printer" of other families.
        const std::pair<const wchar_t*, const wchar_t*> printers[] = {
            {L"Other", L"KESTROVA Universal XPS"},
            {L"Eco Printer", L"KESTROVA Universal XPS"},
            {L"Eco Local", kDriver},
            {L"Alt Printer", L"Corvane Multi Station PCL6"},
        };
        // Each printer gets a driver entry first, under the name the printer then refers to. The
        // families differ only in that driver name; the paths are the same for all.
        for (const auto& [name, driver] : printers) {
            QvPlatform::Spooler::DriverSetup setup;
            setup.name = driver;
            setup.driverPath = L"C:\\drivers\\kvdrv.dll";
            setup.dataFile = L"C:\\drivers\\KVPFX.xml";
            QvPlatform::Spooler::addDriver(setup);
            QvPlatform::Spooler::PrinterSetup p;
            p.name = name;
            p.driver = driver;
            QvPlatform::Spooler::addPrinter(p);
        }
        // The eco printer as a connection of this computer.
        addPrinter(L"Eco Printer", L"LPT1:", 0x40, L"\\\\QVHOST");
    }
    void TearDown() override {
        DevConfigFixture::TearDown();
        // The computer name is state shared by the whole process, so it is put back for the tests
        // that follow.
        QvPlatform::Identity::reset();
    }

    // A fresh host with the eco proposal applying and the device asking for authentication;
    // `prepare` then changes it.
    void prepareHost(const std::function<void(UIHost&)>& prepare) {
        // Lets go of the plug-in of an earlier run before `setUp` builds the host that replaces
        // it.
        plugin = nullptr;
        setUp();
        host->getConfig()["UIMode"] = "PrePrint";
        preparePrompts(prepare);
    }
    // The host's settings as a fresh host has them (none that a pop-up left), with the eco
    // proposal applying and the device asking for authentication; `prepare` then changes them.
    void preparePrompts(const std::function<void(UIHost&)>& prepare) {
        host->getConfig()["orvelle.driver.ECOProposalSupport"] = "true";
        // A reference to the host's live values, so the changes below take effect at once.
        PropertyManager& values = modelValues();
        // `rootlessActivation` leaves these two in the model. Without the removal, a case that
        // expects no proposal would find the values of the case before it.
        for (const char* left : {"EcoDevice", "PopupEcoPrinting"})
            values.remove(left);
        values["Product"] = "WQZ";
        values["PrintJob"] = "Normal";
        values["TandemPrintOn"] = "False";
        values["CancelJob"] = "False";
        values["UseUserAuthentication"] = "True";
        values["ExtendCharsforPassword"] = "False";
        PrinterRegistry(L"Office", L"ECODEVICE").setValue(std::wstring(kEcoPath));
        // Comes last so that a test's own change wins over each default above.
        if (prepare)
            prepare(*host);
    }
    // The pop-up's run: what `rootlessActivation` answered.
    bool prePrint(const std::function<void(UIHost&)>& prepare, const std::vector<Step>& steps) {
        prepareHost(prepare);
        // The answer is only recorded; the host runs whatever it was. The call must still come
        // first, as it also stores the values that the eco prompt depends on.
        const bool asked = host->rootlessActivation();
        Win::Script script;
        for (const Step& step : steps)
            script.then(step);
        // The scripted user is put on the new thread before `run` opens its first dialog, because
        // that is the thread whose loops it serves, and is taken off again before the thread ends.
        // The script and the host are captured by reference, which holds because the thread is
        // joined below.
        std::thread popup([&] {
            Win::installScriptedUser(script);
            host->run();
            Win::installScriptedUser({});
        });
        // After the join the test may read the model and its own captured variables without a
        // race.
        popup.join();
        return asked;
    }

    // Finds an open dialog by its name within the plug-in's content. The result is empty when the
    // dialog is not there, and callers use that to tell which prompt is showing.
    SmartPtr<XUL::GUI> dialogGUI(const std::wstring& name) {
        return host->getGUI()->findSubDialog(L"chrome://devicesettings/content/" + name + L".xul");
    }
    // Gives the window of a control, or null when either the dialog or the control is not found,
    // so a step can report the id instead of failing on an empty pointer.
    HWND window(const std::wstring& dialog, const std::wstring& id) {
        SmartPtr<XUL::GUI> gui = dialogGUI(dialog);
        SmartPtr<XUL::Visible> widget = gui ? gui->findComponent(id) : nullptr;
        return widget ? windowOf(*widget) : nullptr;
    }
    static std::wstring textOf(HWND hwnd) {
        // One character more than the length, as `GetWindowTextW` counts the terminator in the
        // buffer size but not in its result: for "jo" the buffer has three characters, the call
        // returns 2, and the text is cut to that.
        std::wstring t(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
        t.resize(static_cast<size_t>(GetWindowTextW(hwnd, t.data(), static_cast<int>(t.size()))));
        return t;
    }
    // Reads the state of the real window, which is what the user meets. To be called from a step
    // while the dialog is open.
    bool okEnabled(const std::wstring& dialog) {
        SmartPtr<XUL::SubDialog> root(dialogGUI(dialog)->getRoot());
        return IsWindowEnabled(windowOf(*root->getOKButton())) != FALSE;
    }
    // Keeps a value that is missing apart from one that is empty, which matters where a choice is
    // expected to remove the value.
    std::optional<std::wstring> printerData(const wchar_t* name) {
        if (!PrinterRegistry::exists(L"Office", name))
            return std::nullopt;
        return PrinterRegistry(L"Office", name).getStringValue();
    }
    // The same distinction for the model: `modelValue` alone gives a text, and could not show that
    // a feature was taken out.
    std::optional<std::string> stored(const char* feature) {
        if (!modelValues().exists(feature))
            return std::nullopt;
        return modelValue(feature);
    }

    // The user's actions. Typing selects the box's text and types over it; pasting replaces it
    // in one change.
    Step type(std::wstring dialog, std::wstring id, std::wstring typed, bool paste = false) {
        // Everything is captured by value, as the step runs long after this function and its
        // arguments are gone.
        return [this, dialog, id, typed, paste](const Win::LoopTurn&) {
            HWND box = window(dialog, id);
            ASSERT_TRUE(box) << narrow(id);
            SetFocus(box);
            // Lets the focus change be handled before the text is selected, so that its handling
            // cannot undo the selection.
            Win::pump();
            // From 0 to -1 selects the whole text, so what follows replaces it and does not add to
            // it.
            SendMessageW(box, EM_SETSEL, 0, -1);
            if (paste)
                SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(typed.c_str()));
            else if (typed.empty())
                Win::pressKey(VK_BACK);
            else
                Win::typeText(typed);
        };
    }
    Step press(std::wstring dialog, bool ok) {
        // The buttons are looked up when the step runs, since the dialog does not exist yet when
        // the script is written.
        return [this, dialog, ok](const Win::LoopTurn& turn) {
            SmartPtr<XUL::GUI> gui = dialogGUI(dialog);
            ASSERT_TRUE(gui) << narrow(dialog);
            SmartPtr<XUL::SubDialog> root(gui->getRoot());
            // The dialog must be the one whose loop is turning. If another prompt had come up
            // instead, the step would report it here.
            EXPECT_EQ(windowOf(*root), turn.window) << narrow(dialog) << " is the loop's dialog";
            Win::click(windowOf(ok ? *root->getOKButton() : *root->getCancelButton()));
        };
    }
    // Gives a lambda that only looks at the screen the same type as the actions, so both can stand
    // in one list.
    Step check(std::function<void(const Win::LoopTurn&)> what) { return what; }
    // Logs in as `name` with `password`, then answers the eco proposal.
    std::vector<Step> logInThenAnswer(const std::wstring& name, const std::wstring& password,
                                      bool acceptEco) {
        // The answer to the eco proposal is the last step; a caller that wants to look at that
        // dialog inserts its own step just before it.
        return {type(kAuthentication, L"text_username", name),
                type(kAuthentication, L"text_userpwd", password), press(kAuthentication, true),
                press(kEco, acceptEco)};
    }
};

TEST_F(PrePrintPrompts, AuthenticationComesFirstAndItsCancelEndsTheRunBeforeTheEcoProposal) {
    std::vector<std::string> seen;
    // Notes which of the two dialogs owns the turning loop, by comparing each one's root window
    // with that of the turn.
    const auto note = [&](const Win::LoopTurn& turn) {
        for (const wchar_t* dialog : {kAuthentication, kEco})
            if (SmartPtr<XUL::GUI> gui = dialogGUI(dialog))
                if (windowOf(*gui->getRoot()) == turn.window)
                    seen.push_back(narrow(dialog));
    };
    // The two steps after the Cancel must not be reached: the third reports a failure if a further
    // prompt turns a loop.
    EXPECT_TRUE(prePrint({}, {check(note), press(kAuthentication, false),
                              check([&](const Win::LoopTurn&) { ADD_FAILURE() << "a prompt after Cancel"; }),
                              press(kEco, false)}));
    EXPECT_EQ(seen, (std::vector<std::string>{"dlg_userauthentication"}));
    EXPECT_EQ(modelValue("CancelJob"), "True");
    EXPECT_EQ(modelValue("EcoPrinter"), "");
    // Set by `rootlessActivation` and still there, because the eco dialog that would have used it
    // up never came.
    EXPECT_EQ(modelValue("PopupEcoPrinting"), "True");
}

// The name must keep its blanks, and the password must be stored in the form that belongs to the
// extended setting: `Encrypt` without it, `encryptUTF16` with it. Both eco answers occur among the
// cases.
TEST_F(PrePrintPrompts, OkStoresTheNameAsTypedAndThePasswordScrambledAndTheEcoAnswer) {
    const struct {
        const char* extended;
        const wchar_t* name;
        const wchar_t* password;
        bool acceptEco;
        std::string storedPassword;
    } cases[] = {
        {"False", L"  jo smith ", L"pw 1~", true, Encrypt("pw 1~")},
        {"True", L"j\u00F6", L"\u00FC1", false, encryptUTF16(L"\u00FC1")},
        // An empty password keeps the stored one.
        {"False", L"jo", L"", true, Encrypt("old")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(narrow(c.name) + " \"" + narrow(c.password) + "\" extended " + c.extended);
        // Turns on sixteen level bits, so that the absence of the name and password below is
        // tested against a full log.
        log->setLogLevel(0xFFFF);
        std::wstring label;
        std::vector<Step> steps = logInThenAnswer(c.name, c.password, c.acceptEco);
        // Inserted before the last step, which closes the eco dialog: the label can be read only
        // while that dialog is open.
        steps.insert(steps.end() - 1, check([&](const Win::LoopTurn&) {
                         label = textOf(window(kEco, L"lbl_selectedPrinter"));
                     }));
        // The stored password "old" is there so that the case with an empty box can show that it
        // survives.
        EXPECT_TRUE(prePrint(
            [&](UIHost& h) {
                h.model()->toPropManager()["ExtendCharsforPassword"] = c.extended;
                h.model()->toPropManager()["UserAuthenticationPwd"] = Encrypt("old");
            },
            steps));
        EXPECT_EQ(modelValue("CancelJob"), "False");
        EXPECT_EQ(settingTextW(host->model()->getValue("UserName")), c.name);
        EXPECT_EQ(modelValue("UserAuthenticationPwd"), c.storedPassword);
        // The user sees the printer's name without its computer, "Eco Printer", while the model
        // below gets the whole path.
        EXPECT_EQ(label, L"Eco Printer");
        EXPECT_EQ(settingTextW(host->model()->getValue("EcoPrinter")), kEcoPath);
        EXPECT_EQ(modelValue("DoEcoPrinting"), c.acceptEco ? "True" : "False");
        // Once the eco dialog is answered, with yes or no, both values of the proposal must be
        // gone, so that they do not carry over into another job.
        EXPECT_FALSE(modelValues().exists("EcoDevice"));
        EXPECT_FALSE(modelValues().exists("PopupEcoPrinting"));
        // Neither the name nor the password reaches the log.
        if (*c.password) {
            // Skipped for an empty password, because searching for an empty text finds it at
            // position 0 in any log.
            EXPECT_EQ(log->text().find(narrow(c.password)), std::string::npos);
        }
        EXPECT_EQ(log->text().find(narrow(c.name)), std::string::npos);
    }
}

// The state is noted five times: untouched, after three typed blanks, after a pasted blank and
// tab, after " a ", and after clearing the box. Only the fourth holds a character that is not a
// blank, so only there is OK enabled, and clearing must disable it again.
TEST_F(PrePrintPrompts, OkStaysDisabledWhileTheNameIsBlanks) {
    std::vector<bool> enabled;
    const auto note = [&](const Win::LoopTurn&) { enabled.push_back(okEnabled(kAuthentication)); };
    prePrint({}, {check(note), type(kAuthentication, L"text_username", L"   "), check(note),
                  type(kAuthentication, L"text_username", L" \t", true), check(note),
                  type(kAuthentication, L"text_username", L" a "), check(note),
                  type(kAuthentication, L"text_username", L""), check(note), press(kAuthentication, false)});
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(modelValue("CancelJob"), "True");
}

TEST_F(PrePrintPrompts, ThePasswordBoxKeepsPrintableCharactersAndMoreOnlyWhenExtended) {
    const struct {
        const wchar_t* typed;
        bool paste;
        const wchar_t* narrowForm;
        const wchar_t* extendedForm;
    } cases[] = {
        {L"a b", false, L"a b", L"a b"},
        // Typed, a tab moves to the next control: control characters come in pasted.
        {L"a\tb", true, L"ab", L"ab"},
        {L"a\x1F"
         L"b\x01",
         true, L"ab", L"ab"},
        {L"!~", false, L"!~", L"!~"},
        {L"a\x7F", false, L"a", L"a\x7F"},
        {L"\u00FCx", false, L"x", L"\u00FCx"},
        {L"1\u20AC2", true, L"12", L"1\u20AC2"},
    };
    for (bool extended : {false, true}) {
        SCOPED_TRACE(extended ? "extended" : "narrow");
        // The two lists grow side by side, one entry for each case. No case sees the text of the
        // one before it, as `type` replaces the whole content of the box.
        std::vector<std::wstring> shown, expected;
        std::vector<Step> steps;
        for (const auto& c : cases) {
            steps.push_back(type(kAuthentication, L"text_userpwd", c.typed, c.paste));
            steps.push_back(check([&](const Win::LoopTurn&) {
                shown.push_back(textOf(window(kAuthentication, L"text_userpwd")));
            }));
            expected.push_back(extended ? c.extendedForm : c.narrowForm);
        }
        // Cancel ends the run, so no eco dialog appears that would need a step.
        steps.push_back(press(kAuthentication, false));
        prePrint(
            [&](UIHost& h) {
                h.model()->toPropManager()["ExtendCharsforPassword"] = extended ? "True" : "False";
            },
            steps);
        EXPECT_EQ(shown, expected);
    }
}

TEST_F(PrePrintPrompts, TheDialogsAsTheUserSeesThem) {
    // Both boxes are filled before the first picture, and the second is taken once OK has brought
    // up the eco dialog. The check at the end shows that the run got through both dialogs.
    prePrint({}, {type(kAuthentication, L"text_username", L"jo"),
                  type(kAuthentication, L"text_userpwd", L"secret"), check([&](const Win::LoopTurn& turn) {
                      picture(turn.window, "devconfig", "dlg_userauthentication");
                  }),
                  press(kAuthentication, true), check([&](const Win::LoopTurn& turn) {
                      picture(turn.window, "devconfig", "dlg_ecoconfirm");
                  }),
                  press(kEco, true)});
    EXPECT_EQ(modelValue("DoEcoPrinting"), "True");
}

TEST_F(PrePrintPrompts, RootlessActivationAsksForThePromptsOnlyWhenTheyApply) {
    using Change = std::function<void(UIHost&)>;
    // Copies its arguments, as the change it returns is called only later, from the loop over the
    // cases.
    const auto setValue = [](const char* feature, const char* text) {
        return [=](UIHost& h) { h.model()->toPropManager()[feature] = text; };
    };
    const auto setDevice = [](const std::wstring& value) {
        return [=](UIHost&) { PrinterRegistry(L"Office", L"ECODEVICE").setValue(value); };
    };
    // `proposal` tells only whether the eco proposal applies; the need for authentication is
    // varied separately, so each case is tried with and without it.
    const struct {
        const char* name;
        Change change;
        bool proposal;
    } cases[] = {
        {"an eco printer of this computer", {}, true},
        {"a local eco printer", setDevice(L"Eco Local"), true},
        {"Zenlore", setValue("Product", "Zenlore"), true},
        {"proposals off", [](UIHost& h) { h.getConfig()["orvelle.driver.ECOProposalSupport"] = "false"; },
         false},
        {"xDRL", setValue("Product", "xDRL"), false},
        {"an overlay", setValue("PrintJob", "Overlay"), false},
        {"tandem printing", setValue("TandemPrintOn", "True"), false},
        {"the printer's bare name", setDevice(L"Office"), false},
        {"the printer's path", setDevice(L"\\\\QVHOST\\Office"), false},
        {"a printer that does not exist", setDevice(L"\\\\QVHOST\\Missing"), false},
        {"an empty value", setDevice(L""), false},
        {"no value", [](UIHost&) { PrinterRegistry::remove(Printer(L"Office"), L"ECODEVICE"); }, false},
    };
    // One host asked again and again, its settings put back before each case.
    prepareHost({});
    for (const auto& c : cases)
        for (const char* authentication : {"False", "True"}) {
            SCOPED_TRACE(std::string(c.name) + " UseUserAuthentication " + authentication);
            preparePrompts([&](UIHost& h) {
                h.model()->toPropManager()["UseUserAuthentication"] = authentication;
                if (c.change)
                    c.change(h);
            });
            // Read after the case's change, since the proposal must hand on exactly what stands
            // there: the full path in the first case, the bare "Eco Local" in the second.
            const std::wstring device = printerData(L"ECODEVICE").value_or(L"");
            // Either reason is enough. With product "xDRL" and authentication on, the answer is
            // true, yet the two checks below still expect no trace of an eco proposal.
            EXPECT_EQ(host->rootlessActivation(), c.proposal || std::string(authentication) == "True");
            // When the proposal does not apply the feature must be missing altogether; a stored
            // "False" would fail.
            EXPECT_EQ(stored("PopupEcoPrinting"),
                      c.proposal ? std::optional<std::string>("True") : std::nullopt);
            EXPECT_EQ(stored("EcoDevice"),
                      c.proposal ? std::optional<std::string>(narrow(device)) : std::nullopt);
        }
}

TEST_F(PrePrintPrompts, AProposalAtPrintTimeWithoutAuthenticationShowsOnlyTheEcoDialog) {
    // The only step presses Cancel in the eco dialog and checks that it is the one showing, so an
    // authentication dialog coming first would be reported.
    EXPECT_TRUE(prePrint([](UIHost& h) { h.model()->toPropManager()["UseUserAuthentication"] = "False"; },
                         {press(kEco, false)}));
    EXPECT_EQ(modelValue("DoEcoPrinting"), "False");
    EXPECT_EQ(settingTextW(host->model()->getValue("EcoPrinter")), kEcoPath);
    // No name was asked for: the setting keeps the rules' empty start value.
    EXPECT_EQ(stored("UserName"), std::optional<std::string>(""));
}

// Uses the printers and the computer name of the prompts' tests, but calls the tab's saving and
// loading directly, without a dialog.
class SelectedDevices : public PrePrintPrompts {};

TEST_F(SelectedDevices, TheTabsChoicesAreStoredWithThisComputersNameAndRestoredOnlyHere) {
    // Computer names of 15 and 16 characters, on both sides of the limit: the longer one is
    // expected in the stored path cut to 15, and the choice must still be recognised as local when
    // it is read back.
    const std::wstring host15 = L"ABCDEFGHIJKLMNO";
    const std::wstring host16 = L"ABCDEFGHIJKLMNOP";
    // "0" and the empty text both mean that no device is chosen and must remove the stored value.
    // A printer outside the family is stored all the same, and only the restoring leaves it out.
    // The alternative device is stored without a computer name.
    const struct {
        const char* valueName;
        const wchar_t* chosen;
        std::wstring hostName;
        bool nameFails;
        std::optional<std::wstring> stored;
        // What the tab restores, on this computer and on another.
        const wchar_t* restored;
    } cases[] = {
        {"ECODEVICE", L"Eco Printer", L"QVHOST", false, L"\\\\QVHOST\\Eco Printer", L"Eco Printer"},
        {"ECODEVICE", L"Eco Printer", host15, false, L"\\\\" + host15 + L"\\Eco Printer", L"Eco Printer"},
        {"ECODEVICE", L"Eco Printer", host16, false, L"\\\\" + host15 + L"\\Eco Printer", L"Eco Printer"},
        // Without the computer's name the choice is stored bare, and not restored.
        {"ECODEVICE", L"Eco Printer", L"QVHOST", true, L"Eco Printer", L""},
        {"ECODEVICE", L"Not In Family", L"QVHOST", false, L"\\\\QVHOST\\Not In Family", L""},
        {"ECODEVICE", L"0", L"QVHOST", false, std::nullopt, L""},
        {"ECODEVICE", L"", L"QVHOST", false, std::nullopt, L""},
        {"ALTERNATIVE", L"Alt Printer", L"QVHOST", false, L"Alt Printer", L"Alt Printer"},
        {"ALTERNATIVE", L"0", L"QVHOST", false, std::nullopt, L""},
    };
    // One host, its settings put back before each case; a new tab for each.
    prepareHost({});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.valueName) + " \"" + narrow(c.chosen) + "\" on " + narrow(c.hostName) +
                     (c.nameFails ? " failing" : ""));
        preparePrompts({});
        const std::wstring name = widen(c.valueName);
        // Gives each case an old value, so that a choice which should remove it cannot pass merely
        // because nothing was there.
        PrinterRegistry(L"Office", name).setValue(std::wstring(L"previous"));
        SmartPtr<XUL::DeviceSettingsPlugin> tab = makePlugin();
        const char* setting =
            std::string(c.valueName) == "ALTERNATIVE" ? "altSelectedDevice" : "ecoSelectedDevice";
        QvPlatform::Identity::setComputerName(c.hostName);
        // Zero switches the failure off, which also ends the failure of a case before it.
        QvPlatform::Identity::failComputerName(c.nameFails ? ERROR_INVALID_PARAMETER : 0);
        tab->getSettings()[setting] = std::wstring(c.chosen);
        tab->saveSelectedDevice(c.valueName);
        // An empty optional on both sides means that the value was removed, not that it was stored
        // empty.
        EXPECT_EQ(printerData(name.c_str()), c.stored);

        // A wrong value put in on purpose: where nothing is restored the load must clear the
        // setting, not leave it as it was.
        tab->getSettings()[setting] = std::wstring(L"stale");
        tab->loadSelectedDevice(c.valueName);
        EXPECT_EQ(settingTextW(tab->getSettings()[setting]), c.restored);

        // A stored eco device of another computer stays where it is.
        QvPlatform::Identity::failComputerName(0);
        // With the name changed, "\\\\QVHOST\\Eco Printer" no longer belongs to this computer and
        // the eco setting must become empty. The alternative device names no computer, so it is
        // restored as before.
        QvPlatform::Identity::setComputerName(L"ELSEWHERE");
        tab->loadSelectedDevice(c.valueName);
        EXPECT_EQ(settingTextW(tab->getSettings()[setting]),
                  std::string(c.valueName) == "ALTERNATIVE" ? c.restored : L"");
    }
}

// The stored eco device is of the other family.
TEST_F(SelectedDevices, ZenloreRestoresOnlyAPrinterOfItsOwnFamily) {
    // The path and the computer name both fit, so the product alone makes the difference: the same
    // stored printer is restored in the test above, where the product is "WQZ".
    prepareHost([](UIHost& h) { h.model()->toPropManager()["Product"] = "Zenlore"; });
    SmartPtr<XUL::DeviceSettingsPlugin> tab = makePlugin();
    tab->getSettings()["ecoSelectedDevice"] = std::wstring(L"stale");
    tab->loadSelectedDevice("ECODEVICE");
    EXPECT_EQ(settingTextW(tab->getSettings()["ecoSelectedDevice"]), L"");
    // Loading only reads: a stored device that does not suit this product stays in the printer's
    // data.
    EXPECT_EQ(printerData(L"ECODEVICE"), std::wstring(kEcoPath));
}

} // namespace
