// The SNMP settings dialog of the base package on a printer's host, worked by a scripted user
// through the Win32 peers: the control states after each handler, the input filters, the OK
// button, browsing for a user file, restoring defaults, Cancel, and typed SNMPv3 credentials that
// end in a user file with which the printer's session reads from a real agent.
#include "tests/fixture/StdPanelsFixture.h"

#include "kvtc/snmp/OthersSnmpDialog.h"
#include "kvtc/snmp/SNMPSettings.h"
#include "kvtc/snmp/SNMPSettingsStore.h"
#include "kvtc/snmp/SnmpUserFile.h"
#include "qvplatform/CommonDialogs.h"
#include "qvplatform/Controls.h"
#include "qvplatform/Files.h"
#include "qvplatform/Gdi.h"
#include "qvplatform/Threads.h"
#include "snmp/UdpAddress.h"
#include "testing/Command.h"
#include "testing/SnmpAgent.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/peers/win32/Win32Peer.h"
#include "winerror.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using namespace Qvist;
namespace Win = QvPlatform::Windows;
namespace Dialogs = QvPlatform::CommonDialogs;

namespace {

// Key by which dialogGUI() finds the open dialog among the owner's sub-dialogs, so it has to be
// the same document address that the dialog loads.
const wchar_t* const kDocument = L"chrome://base/content/dlg_snmpsettings.xul";
// The object the credentials test reads at its end; the agent is given a value under this name and
// the session asks for it by the same name.
const char* const kModelObject = "OID_VornGeneralDpModel";

// What the controls show: the checked radio buttons, then the enabled controls, in the
// dialog's order.
const wchar_t* const kRadios[] = {L"rbV1V2", L"rbV3", L"rbUserIDFiles", L"rbUserNamePassword"};
// The order is part of the expected texts: controls() walks this array and the kState strings are
// compared whole, so a moved or added entry means editing them too.
const wchar_t* const kControls[] = {L"rbV1V2",
                                    L"rbV3",
                                    L"lbSNMPComuName",
                                    L"tbSNMPComuName",
                                    L"rbUserIDFiles",
                                    L"tbUserIDFiles",
                                    L"btUserIDFiles",
                                    L"rbUserNamePassword",
                                    L"lbUserName",
                                    L"tbUserName",
                                    L"lbProtcols",
                                    L"cbProtcols",
                                    L"lbSNMPPassword",
                                    L"tbSNMPPassword",
                                    L"lbPrivacyProtcols",
                                    L"cbPrivacyProtcols",
                                    L"lbPrivacyPassword",
                                    L"tbPrivacyPassword"};

// The three states (and the by-hand state with privacy "None").
const char* const kStateA = "checked: rbV1V2; enabled: rbV1V2 rbV3 lbSNMPComuName tbSNMPComuName";
// The browse button is enabled but the path box is not, so the user cannot type a path here; it
// comes from the file dialog.
const char* const kStateB =
    "checked: rbV3 rbUserIDFiles; enabled: rbV1V2 rbV3 rbUserIDFiles btUserIDFiles rbUserNamePassword";
// Privacy "None" still leaves the privacy protocol box enabled, since that is where the user turns
// privacy on; the password and its label are missing from the list.
const char* const kStateCNone =
    "checked: rbV3 rbUserNamePassword; enabled: rbV1V2 rbV3 rbUserIDFiles rbUserNamePassword lbUserName "
    "tbUserName lbProtcols cbProtcols lbSNMPPassword tbSNMPPassword lbPrivacyProtcols cbPrivacyProtcols";
// Appending works because the privacy password's label and box are the last two entries of
// kControls. Anything placed after them there would break this text.
const std::string kStateC = std::string(kStateCNone) + " lbPrivacyPassword tbPrivacyPassword";

using Step = std::function<void(const Win::LoopTurn&)>;

// Drives a modal dialog from inside its own loops. A test fills the model, builds a list of steps
// and calls run(), which blocks until a step has closed the dialog. Steps look and act while the
// dialog is open; what was handed over is checked in the model and callerSettings after run()
// returns. Windows are looked up by id inside the steps, because they do not exist yet when the
// list is built.
class SnmpSettingsDialog : public QvTesting::StdPanelsFixture {
protected:
    // The order matters: preparePackage() changes the driver folder before setUp() builds the host
    // from it, and the owner window needs the toolkit of that host. The model values come last, so
    // that a test starts from SNMPv1/v2c with no user file chosen.
    void SetUp() override {
        StdPanelsFixture::SetUp();
        preparePackage();
        setUp();
        owner = new XUL::GUI(host->getToolkit(), L"owner", nullptr);
        model()["SNMPVersion"] = "rbV1V2";
        // "0" stands for no chosen file. The box then shows the path of defaultUserFile() while
        // the model keeps "0", as the browsing test checks for refused files.
        model()["SNMPUserIDFile"] = "0";
        std::filesystem::create_directories(QvTesting::hostPath(L"C:\\ids"));
    }
    // The owner was made from the host's toolkit, so it is let go before the base fixture takes
    // its own parts down.
    void TearDown() override {
        owner = nullptr;
        StdPanelsFixture::TearDown();
    }

    // Changes to the printer's driver folder before the host is set up.
    virtual void preparePackage() {}

    PropertyManager& model() { return modelValues(); }
    std::string value(const char* feature) { return modelValue(feature); }
    std::wstring userFolder() { return settingTextW(std::as_const(host->getConfig())["orvelle.user.path"]); }
    // Where credentials typed by hand are expected to be written on OK, whatever file the model
    // named before.
    std::wstring defaultUserFile() { return userFolder() + L"\\defid.id"; }

    // Runs the dialog on the host; the user takes one step at each turn of its loops (the
    // dialog's, the file dialog's, the message box's), the last one closing the dialog.
    void run(const std::vector<Step>& steps) {
        // One script entry per step, taken in list order. A nested loop, such as the file
        // dialog's, uses up entries from this same list, so a step meant for it must stand exactly
        // where that loop will be running.
        Win::Script script;
        for (const Step& step : steps)
            script.then(step);
        // Has to happen before the dialog is constructed: the constructor runs the modal loop and
        // comes back once the dialog is closed, so there is no later moment to install the user.
        Win::installScriptedUser(script);
        XUL::OthersSnmpDialog dialog(*host, owner, callerSettings);
        // An empty script replaces the used one, so that loops run later in the test are not
        // driven by this dialog's steps.
        Win::installScriptedUser({});
    }

    // Gives the dialog while it is open, so this and the helpers built on it belong inside steps,
    // not after run().
    SmartPtr<XUL::GUI> dialogGUI() { return owner->findSubDialog(kDocument); }
    // The cast to a reference throws std::bad_cast if the peer is not a Win32 one, which fails the
    // test at once instead of passing on a bad handle.
    static HWND windowOf(XUL::Visible& widget) {
        return dynamic_cast<XUL::Win32Peer&>(*widget.getPeer()).getHWND();
    }
    HWND window(const wchar_t* id) { return windowOf(*dialogGUI()->findComponent(id)); }
    SmartPtr<XUL::SubDialog> dialogRoot() { return dialogGUI()->getRoot(); }
    // The OK button is reached through the dialog's root rather than by id, which is why it has no
    // entry in kControls and needs its own check.
    bool okEnabled() { return IsWindowEnabled(windowOf(*dialogRoot()->getOKButton())) != FALSE; }
    std::wstring text(const wchar_t* id) {
        HWND box = window(id);
        // One more than the length leaves room for the terminating null that GetWindowTextW
        // writes. For "abc" the buffer has 4 characters, the call returns 3 and the resize cuts
        // the null off again.
        std::wstring t(static_cast<size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
        t.resize(static_cast<size_t>(GetWindowTextW(box, t.data(), static_cast<int>(t.size()))));
        return t;
    }
    // Builds the text that is compared with the kState strings: "checked:" and the ids of the
    // radio buttons, then "; enabled:" and the ids of the controls, each id after one space. One
    // string comparison thus covers all the controls, and a failure prints both lists.
    std::string controls() {
        // The mode buttons' checks count only under SNMPv3.
        const auto checked = [this](const wchar_t* id) {
            return SendMessageW(window(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
        };
        std::string out = "checked:";
        // The comparison with kRadios[0] and kRadios[1] is between pointers, which is right here
        // because id is itself an element of that array. The two mode buttons keep a check under
        // SNMPv1/v2c as well, and it is left out then.
        for (const wchar_t* id : kRadios)
            if (checked(id) && (id == kRadios[0] || id == kRadios[1] || checked(L"rbV3")))
                out += " " + narrow(id);
        out += "; enabled:";
        for (const wchar_t* id : kControls)
            if (IsWindowEnabled(window(id)))
                out += " " + narrow(id);
        return out;
    }
    // The selected entry's text of a combo box.
    std::wstring selected(const wchar_t* id) {
        HWND combo = window(id);
        // With nothing selected this is CB_ERR, no entry is copied and the zeroed buffer yields an
        // empty text.
        const LRESULT row = SendMessageW(combo, CB_GETCURSEL, 0, 0);
        // CB_GETLBTEXT is not told the size of the buffer, so an entry must have at most 63
        // characters to fit with its null.
        wchar_t t[64] = {};
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(t));
        return t;
    }

    // The user's actions.
    Step clickOn(const wchar_t* id) {
        // The id is turned into a window when the step runs, not when the list is built. The
        // captured pointer must still be valid then, which string literals guarantee.
        return [this, id](const Win::LoopTurn&) { Win::click(window(id)); };
    }
    // Moves the focus into the box (as the Tab key does), selects its text and types `typed`
    // over it.
    void typeInto(const wchar_t* id, const std::wstring& typed) {
        HWND box = window(id);
        // The focus change is pumped through before the text is selected, so that whatever the box
        // does on receiving focus cannot undo the selection.
        SetFocus(box);
        Win::pump();
        SendMessageW(box, EM_SETSEL, 0, -1);
        // Typing no characters would leave the selected text where it is, so emptying a box takes
        // a Backspace on the selection.
        if (typed.empty())
            Win::pressKey(VK_BACK);
        else
            Win::typeText(typed);
    }
    // The text is captured by value because the step runs long after the argument of this call is
    // gone.
    Step type(const wchar_t* id, std::wstring typed) {
        return [this, id, typed](const Win::LoopTurn&) { typeInto(id, typed); };
    }
    // Rows count from 0. In cbPrivacyProtcols row 0 is "None", 1 is "CBC-DES" and 2 is
    // "CFB-AES-128"; in cbProtcols row 1 is "SHA".
    Step choose(const wchar_t* id, int row) {
        return [this, id, row](const Win::LoopTurn&) { Win::chooseComboRow(window(id), row); };
    }
    // The user browses and chooses the file in the file dialog.
    std::vector<Step> browse(const wchar_t* file) {
        // Two steps are needed, because the click opens the file dialog and it is the loop of that
        // dialog which takes the second one. Choosing within the first step would come before
        // there is a dialog to choose in.
        return {clickOn(L"btUserIDFiles"), [file](const Win::LoopTurn&) { Dialogs::chooseFile(file); }};
    }
    // Meant as the last step of a list, since the dialog's windows are gone once it has closed.
    Step pressOK() {
        return [this](const Win::LoopTurn&) { Win::click(windowOf(*dialogRoot()->getOKButton())); };
    }
    Step pressCancel() {
        return [this](const Win::LoopTurn&) { Win::click(windowOf(*dialogRoot()->getCancelButton())); };
    }
    // Writes a picture of the dialog as it is now under build/test/pictures.
    void picture(const std::string& name) {
        const std::filesystem::path folder =
            std::filesystem::path(QvTesting::binDir()).parent_path() / "pictures" / "SnmpSettingsDialog";
        std::filesystem::create_directories(folder);
        // Pending messages are handled first, so that the picture shows the result of the
        // preceding step and not a half-updated dialog.
        Win::pump();
        const QvPlatform::Gdi::Picture shot = QvPlatform::Gdi::renderWindow(windowOf(*dialogRoot()));
        EXPECT_TRUE(QvPlatform::Gdi::savePng(shot, (folder / std::filesystem::path(name + ".png")).string()))
            << name;
    }
    // The settings as a user file holds them.
    static void writeUserFileAt(const std::wstring& path, const QvTesting::SnmpUser& user, int auth,
                                int privacy) {
        // The codes passed in show up as names when such a file is browsed for: authentication 1
        // is "MD5" and 2 is "SHA"; privacy 1 is "None", 2 is "CBC-DES" and 4 is "CFB-AES-128". A
        // failed ASSERT leaves this helper but does not stop the calling test.
        ASSERT_TRUE(
            writeUserFile(path, {"MFP", user.name, user.authPassword, user.privPassword, auth, privacy, 2}));
    }

    SmartPtr<XUL::GUI> owner;
    // Handed to the dialog in run(). OK leaves "SnmpSet" in it and Cancel does not, and the tests
    // tell the two apart by that. It is kept between several runs in one test.
    PropertyManager callerSettings;
};

// Counts the model's changes of a feature.
class Changes : public SignalTarget {
public:
    // Counting starts here, so values a test puts into the model beforehand are not counted.
    // Construct it after preparing the model and before run().
    Changes(Model& model, const char* feature) {
        model.onSelectionChange(feature).connect(this, &Changes::onChange);
    }
    int count = 0;

private:
    void onChange(ModelSelectionChange&) { ++count; }
};

// One dialog goes through all rows, so each row starts from the state the row before left. That is
// the point of the later rows: CBC-DES, once chosen, survives a change of mode and of version, and
// coming back gives kStateC rather than kStateCNone.
TEST_F(SnmpSettingsDialog, EachHandlerLeavesTheControlsInOneOfTheThreeStates) {
    struct Row {
        const char* handler;
        // Empty for the first row, which reads the state the dialog opens in.
        Step action; // the user's action after which the state is read
        std::string state;
        const char* picture;
    };
    model()["SNMPCommunityName"] = "office-rw";
    const Row rows[] = {
        {"opening on SNMPv1/v2c", nullptr, kStateA, "A-community"},
        {"version SNMPv3", clickOn(L"rbV3"), kStateB, "B-user-file"},
        {"mode by hand", clickOn(L"rbUserNamePassword"), kStateCNone, "C-by-hand-no-privacy"},
        {"privacy CBC-DES", choose(L"cbPrivacyProtcols", 1), kStateC, "C-by-hand"},
        {"mode user file", clickOn(L"rbUserIDFiles"), kStateB, nullptr},
        {"mode by hand again", clickOn(L"rbUserNamePassword"), kStateC, nullptr},
        {"version SNMPv1/v2c", clickOn(L"rbV1V2"), kStateA, nullptr},
        {"version SNMPv3 again", clickOn(L"rbV3"), kStateC, nullptr},
    };
    std::vector<Step> steps;
    for (const Row& row : rows) {
        if (row.action)
            steps.push_back(row.action);
        // The state is read one turn after the action, when the handler has run. Capturing row by
        // reference is fine because the array outlives run().
        steps.push_back([this, &row](const Win::LoopTurn&) {
            EXPECT_EQ(controls(), row.state) << row.handler;
            if (row.picture)
                picture(row.picture);
        });
    }
    steps.push_back(pressCancel());
    run(steps);
    EXPECT_EQ(value("SNMPVersion"), "rbV1V2") << "Cancel hands nothing over";
}

// Being universal or being a Cv3 model is each enough to disable SNMPv3; the last row, which is
// neither, shows that the button is enabled otherwise.
TEST_F(SnmpSettingsDialog, AUniversalOrCv3ModelOpensWithoutSNMPv3) {
    const struct {
        const char* name;
        const char* modelSelection;
        const char* cv3Model;
        bool v3Offered;
    } cases[] = {
        {"a universal model", "Universal", "False", false},
        {"a Cv3 model", "EX-VQ", "True", false},
        {"another model", "EX-VQ", "False", true},
    };
    for (const auto& c : cases) {
        model()["ModelSelection"] = c.modelSelection;
        model()["Cv3Model"] = c.cv3Model;
        // Starts as the opposite of what is expected, so the check below fails if the step never
        // runs. For the universal model it starts true and the step has to make it false.
        bool v3Enabled = !c.v3Offered;
        bool v1Checked = false;
        run({[&](const Win::LoopTurn&) {
                 v3Enabled = IsWindowEnabled(window(L"rbV3")) != FALSE;
                 v1Checked = SendMessageW(window(L"rbV1V2"), BM_GETCHECK, 0, 0) == BST_CHECKED;
             },
             pressCancel()});
        EXPECT_EQ(v3Enabled, c.v3Offered) << c.name;
        EXPECT_TRUE(v1Checked) << c.name;
    }
}

// Opens directly in the by-hand state with privacy on, then switches privacy off and on again.
// Each change is made at the end of one step and checked in the next, after the dialog has handled
// it.
TEST_F(SnmpSettingsDialog, PrivacyNoneEmptiesAndDisablesThePrivacyPasswordAndDESEnablesIt) {
    model()["SNMPVersion"] = "rbV3";
    model()["V3Selection"] = "rbUserNamePassword";
    model()["SNMPUserName"] = "operator";
    model()["SNMPAuthPassword"] = "auth-1";
    model()["AuthProtocol"] = "SHA";
    model()["PrivacyProtocol"] = "CBC-DES";
    model()["SNMPPrivPassword"] = "priv-2";
    run({[&](const Win::LoopTurn&) {
             EXPECT_EQ(controls(), kStateC);
             EXPECT_EQ(text(L"tbUserName"), L"operator");
             EXPECT_EQ(text(L"tbPrivacyPassword"), L"priv-2");
             EXPECT_EQ(selected(L"cbProtcols"), L"SHA");
             EXPECT_EQ(selected(L"cbPrivacyProtcols"), L"CBC-DES");
             // Looks at what the box paints, not at its window text, because masking affects the
             // drawing. "auth" is the start of the stored pass phrase "auth-1".
             EXPECT_EQ(QvPlatform::Windows::paintedText(window(L"tbSNMPPassword")).find(L"auth"),
                       std::wstring::npos)
                 << "the pass phrases are masked";
             Win::chooseComboRow(window(L"cbPrivacyProtcols"), 0);
         },
         [&](const Win::LoopTurn&) {
             EXPECT_FALSE(IsWindowEnabled(window(L"tbPrivacyPassword")));
             EXPECT_FALSE(IsWindowEnabled(window(L"lbPrivacyPassword")));
             // The password is cleared as well as disabled, so no old pass phrase is left behind
             // in a setting without privacy.
             EXPECT_EQ(text(L"tbPrivacyPassword"), L"");
             Win::chooseComboRow(window(L"cbPrivacyProtcols"), 1);
         },
         [&](const Win::LoopTurn&) {
             EXPECT_TRUE(IsWindowEnabled(window(L"tbPrivacyPassword")));
             EXPECT_TRUE(IsWindowEnabled(window(L"lbPrivacyPassword")));
         },
         pressCancel()});
}

// The rows run in one dialog and build on each other. The file chosen in the fifth row is still
// there when the mode returns to the user file, so OK is enabled again; the community emptied in
// the second row is still empty at the end, so OK is disabled.
TEST_F(SnmpSettingsDialog, OKNeedsTheCommunityTheUserFileOrTheUserNameAsTheStateSays) {
    writeUserFileAt(L"C:\\ids\\sha.id", QvTesting::SnmpAgent::shaAesUser(), 2, 4);
    struct Row {
        const char* what;
        std::vector<Step> actions;
        bool ok;
    };
    const Row rows[] = {
        {"a community typed", {type(L"tbSNMPComuName", L"x")}, true},
        {"the community emptied", {type(L"tbSNMPComuName", L"")}, false},
        {"a refused character keeps the box empty", {type(L"tbSNMPComuName", L".")}, false},
        {"SNMPv3 before a user file is chosen", {clickOn(L"rbV3")}, false},
        {"a user file chosen", browse(L"C:\\ids\\sha.id"), true},
        {"by hand without a user name", {clickOn(L"rbUserNamePassword")}, false},
        {"a pass phrase does not decide", {type(L"tbSNMPPassword", L"p")}, false},
        {"a user name typed", {type(L"tbUserName", L"u")}, true},
        {"the user name emptied", {type(L"tbUserName", L"")}, false},
        {"back to the user file", {clickOn(L"rbUserIDFiles")}, true},
        {"back to SNMPv1/v2c without a community", {clickOn(L"rbV1V2")}, false},
    };
    std::vector<Step> steps;
    for (const Row& row : rows) {
        // A row can bring more than one action, as browsing does, and OK is checked once after the
        // last of them.
        steps.insert(steps.end(), row.actions.begin(), row.actions.end());
        steps.push_back([this, &row](const Win::LoopTurn&) { EXPECT_EQ(okEnabled(), row.ok) << row.what; });
    }
    steps.push_back(pressCancel());
    run(steps);
}

// The community is emptied under SNMPv1/v2c, which blocks OK, and then the user moves on to SNMPv3
// with a file, which allows it. The empty box must not replace the stored community on the way
// out.
TEST_F(SnmpSettingsDialog, AnEmptiedCommunityBoxDisablesOKAndRecordsNothing) {
    writeUserFileAt(L"C:\\ids\\sha.id", QvTesting::SnmpAgent::shaAesUser(), 2, 4);
    model()["SNMPCommunityName"] = "office-rw";
    std::vector<Step> steps = {type(L"tbSNMPComuName", L""),
                               [&](const Win::LoopTurn&) { EXPECT_FALSE(okEnabled()); }, clickOn(L"rbV3")};
    // browse() gives a list, so its two steps are appended separately to keep the order of click
    // and choice.
    for (const Step& step : browse(L"C:\\ids\\sha.id"))
        steps.push_back(step);
    steps.push_back(pressOK());
    run(steps);
    EXPECT_EQ(value("SNMPCommunityName"), "office-rw");
    EXPECT_EQ(value("SNMPVersion"), "rbV3");
    EXPECT_EQ(value("SNMPUserIDFile"), "C:\\ids\\sha.id");
}

// Ten characters are typed into each box. The community box drops the space, the period and the
// accented letter and keeps seven. The credential boxes drop "#", "*", the backslash and "|" too,
// which leaves "a!$".
TEST_F(SnmpSettingsDialog, EachBoxTakesOnlyItsOwnCharacters) {
    // Typed one after the other into the box: the box keeps what it accepted.
    const std::wstring typed = L"a .\u00E9#*\\|!$";
    std::wstring community;
    run({type(L"tbSNMPComuName", typed), [&](const Win::LoopTurn&) { community = text(L"tbSNMPComuName"); },
         pressOK()});
    EXPECT_EQ(community, L"a#*\\|!$");
    EXPECT_EQ(value("SNMPCommunityName"), "a#*\\|!$");

    // All three credential boxes must be enabled to take typing, and the privacy password is so
    // only by hand and with a privacy protocol other than "None".
    model()["SNMPVersion"] = "rbV3";
    model()["V3Selection"] = "rbUserNamePassword";
    model()["PrivacyProtocol"] = "CBC-DES";
    std::map<std::wstring, std::wstring> kept;
    const wchar_t* const credentialBoxes[] = {L"tbUserName", L"tbSNMPPassword", L"tbPrivacyPassword"};
    std::vector<Step> steps;
    for (const wchar_t* box : credentialBoxes) {
        steps.push_back(type(box, typed));
        // The loop variable is copied into the step, as it is gone when the step runs; the map is
        // taken by reference, as it outlives run().
        steps.push_back([&, box](const Win::LoopTurn&) { kept[box] = text(box); });
    }
    steps.push_back(pressCancel());
    run(steps);
    for (const wchar_t* box : credentialBoxes)
        EXPECT_EQ(kept[box], L"a!$") << narrow(box);
}

// The typed reference is replaced in the box itself: the localised text is read there before OK is
// pressed, and the same text then reaches the model.
TEST_F(SnmpSettingsDialog, TheDefaultCommunitysReferenceBecomesItsLocalisedText) {
    std::wstring shown;
    run({type(L"tbSNMPComuName", L"$IDS_SETTING_PRIVATE;"),
         [&](const Win::LoopTurn&) { shown = text(L"tbSNMPComuName"); }, pressOK()});
    EXPECT_EQ(shown, L"private");
    EXPECT_EQ(value("SNMPCommunityName"), "private");
}

// Of 32 typed characters 31 stay. The box is read before the dialog closes, so the limit is shown
// to act while typing and not when the settings are stored.
TEST_F(SnmpSettingsDialog, UserNamesAndPassPhrasesStopAtWhatAUserFileHolds) {
    model()["SNMPVersion"] = "rbV3";
    model()["V3Selection"] = "rbUserNamePassword";
    std::wstring kept;
    run({type(L"tbUserName", std::wstring(32, L'n')),
         [&](const Win::LoopTurn&) { kept = text(L"tbUserName"); }, pressCancel()});
    EXPECT_EQ(kept, std::wstring(31, L'n'));
}

// Follows typed credentials the whole way: from the boxes into the default user file, from there
// into the model and the saved configuration, and at last into a session that reads a value from
// the agent with them.
TEST_F(SnmpSettingsDialog, TypedCredentialsEndInTheDefaultUserFileWithWhichTheSessionReads) {
    QvTesting::SnmpAgent agent;
    agent.setString(kModelObject, "KESTROVA Mervale 8060");
    agent.start();
    // The agent listens on a port of its own, so the default port is pointed at it for the
    // session, which is given an address without a port. It is put back at the end of the test.
    UdpAddress::setDefaultPort(agent.port());
    QvPlatform::setTimeoutScale(1.0);
    // The session gets its object names from the source tree's table, since the test asks for the
    // model object by name and not by number.
    std::ifstream map(QvTesting::sourceDir() + "/driversdk/drvservices/kvtc/snmp/cvx_oids.ifo");
    SmartPtr<BackingStore> names(new BackingStore());
    const std::string mapText(std::istreambuf_iterator<char>(map), {});
    names->write(mapText.data(), mapText.size());
    SmartPtr<MFPStatus> status(new MFPStatus("127.0.0.1", "", host->getConfig(), names));
    // A wrong community and an unresponsive state are set on purpose, so that the checks after
    // run() can see that pressing OK replaced both.
    status->setCommunity("wrong");
    status->setResponsive(false);
    host->setMFPStatus(status);
    model()["SNMPCommunityName"] = agent.writeCommunity;
    model()["V3Selection"] = "rbUserNamePassword";

    // Every log level is switched on, so that the search for secrets further down covers the most
    // detailed lines as well.
    log->setLogLevel(~0);
    const QvTesting::SnmpUser user = QvTesting::SnmpAgent::shaAesUser();
    // Created after V3Selection was set above, so the one change expected is the switch from by
    // hand to user file when OK is pressed.
    Changes selections(*host->model(), "V3Selection");
    Changes versions(*host->model(), "SNMPVersion");
    run({clickOn(L"rbV3"), clickOn(L"rbUserNamePassword"), type(L"tbUserName", widen(user.name)),
         choose(L"cbProtcols", 1), type(L"tbSNMPPassword", widen(user.authPassword)),
         choose(L"cbPrivacyProtcols", 2), type(L"tbPrivacyPassword", widen(user.privPassword)),
         [&](const Win::LoopTurn&) { picture("C-typed"); }, pressOK()});

    // Reads the file back from disk. The rows chosen above, 1 for SHA and 2 for CFB-AES-128, must
    // come out as the codes 2 and 4, which shows that a row number is not the stored code.
    SnmpUserId file;
    ASSERT_TRUE(readUserFile(defaultUserFile(), file));
    EXPECT_EQ(file.contextName, "MFP");
    EXPECT_EQ(file.userName, user.name);
    EXPECT_EQ(file.authPassword, user.authPassword);
    EXPECT_EQ(file.privPassword, user.privPassword);
    EXPECT_EQ(file.authProtocol, 2);
    EXPECT_EQ(file.privProtocol, 4);
    // After the file has been written the settings refer to it instead of staying by hand, so
    // later sessions take their user from the file.
    EXPECT_EQ(value("V3Selection"), "rbUserIDFiles");
    EXPECT_EQ(value("SNMPUserIDFile"), narrow(defaultUserFile()));
    EXPECT_EQ(value("SNMPVersion"), "rbV3");
    EXPECT_EQ(value("AuthProtocol"), "SHA");
    EXPECT_EQ(value("PrivacyProtocol"), "CFB-AES-128");
    EXPECT_EQ(selections.count, 1) << "one transition";
    EXPECT_EQ(versions.count, 1);
    EXPECT_TRUE(static_cast<bool>(callerSettings["SnmpSet"]));
    EXPECT_EQ(status->getCommunity(), agent.writeCommunity);
    EXPECT_TRUE(status->isResponsive(false));

    // The settings saved and the session set up from them: it speaks SNMPv3 with the file's user.
    EXPECT_TRUE(saveSNMPSettingsFromPM_v2(host->getConfig(), model(), true));
    // Needs the save before it, because the session's parameters are taken from the configuration,
    // not from the model the dialog changed.
    EXPECT_EQ(
        InitialiseMFPStatusSNMPParameters(status, host->getConfig(), host->getInitialDevSettings(), false),
        0);
    EXPECT_EQ(status->getProtocolVersion(), 3);
    std::wstring product;
    EXPECT_EQ(status->getString(kModelObject, product), 0);
    EXPECT_EQ(product, L"KESTROVA Mervale 8060");
    // Taken after both the dialog and the session have done their work, so a pass phrase or
    // community logged by either would be found.
    const std::string lines = log->text();
    for (const std::string& secret : {user.authPassword, user.privPassword, agent.writeCommunity})
        EXPECT_EQ(lines.find(secret), std::string::npos) << secret;
    UdpAddress::setDefaultPort(UdpAddress::kDefaultPort);
}

// Two runs on one model. The first must leave the file the model named byte for byte as it was and
// write the default file instead; in the second that write fails.
TEST_F(SnmpSettingsDialog, AChosenFileIsOnlyReadAndFailureToWriteKeepsTheTypedCredentials) {
    // The model names a shared user file: typed credentials never overwrite it.
    const std::wstring shared = L"C:\\ids\\shared.id";
    writeUserFileAt(shared, QvTesting::SnmpAgent::md5DesUser(), 1, 2);
    const std::string before = QvTesting::readFile(QvTesting::hostPath(shared));
    model()["SNMPVersion"] = "rbV3";
    model()["V3Selection"] = "rbUserNamePassword";
    model()["SNMPUserIDFile"] = narrow(shared);
    run({type(L"tbUserName", L"typed-user"), pressOK()});
    EXPECT_EQ(QvTesting::readFile(QvTesting::hostPath(shared)), before);
    EXPECT_EQ(value("SNMPUserIDFile"), narrow(defaultUserFile()));
    EXPECT_EQ(value("V3Selection"), "rbUserIDFiles");

    // A default file that cannot be written: by hand it stays, with an Error line.
    model()["V3Selection"] = "rbUserNamePassword";
    // (The file is written through a temporary beside it: "~<name>.<pid>-<n>.tmp".)
    const std::wstring file = defaultUserFile();
    // The position just after the last backslash, where the file name begins. For "C:\x\defid.id"
    // it is 5, and the pattern below becomes "C:\x\~defid.id.*", which matches the temporary file
    // whatever its process id and number are.
    const size_t cut = file.rfind(L'\\') + 1;
    QvPlatform::Files::failOpen(file.substr(0, cut) + L"~" + file.substr(cut) + L".*", ERROR_ACCESS_DENIED);
    // Lines of the first run are dropped, so the count of 1 below belongs to the failed write
    // alone.
    log->clear();
    run({type(L"tbUserName", L"other-user"), pressOK()});
    QvPlatform::Files::reset();
    // The typed user name is still handed over although the file could not be written, so the
    // credentials are not lost.
    EXPECT_EQ(value("V3Selection"), "rbUserNamePassword");
    EXPECT_EQ(value("SNMPUserName"), "other-user");
    EXPECT_EQ(log->count("OthersSnmpDialog: the SNMPv3 user file \"" + narrow(defaultUserFile()) +
                         "\" could not be written; the credentials stay typed\n"),
              1u)
        << log->text();
}

// Covers three outcomes: a valid file is taken over, a file ending in ".ID" is turned down without
// a message although its content is valid, and a ".id" file with unreadable content is turned down
// with an error box.
TEST_F(SnmpSettingsDialog, BrowsingTakesAValidIdFileAndRefusesTheRest) {
    writeUserFileAt(L"C:\\ids\\md5.id", QvTesting::SnmpAgent::md5DesUser(), 1, 2);
    writeUserFileAt(L"C:\\ids\\sha.id", QvTesting::SnmpAgent::shaAesUser(), 2, 4);
    // A user without a privacy pass phrase; privacy code 1 must come back as "None" while the
    // authentication stays "SHA".
    writeUserFileAt(L"C:\\ids\\none.id", {"printer-none", "", "auth-only", "", ""}, 2, 1);
    writeUserFileAt(L"C:\\ids\\upper.ID", QvTesting::SnmpAgent::shaAesUser(), 2, 4);
    QvTesting::writeHostFile(L"C:\\ids\\bad.id", "not a user file");
    struct Case {
        const wchar_t* file;
        bool message;
        const char* user; // null: the settings keep what they had
        const char* auth;
        const char* privacy;
    };
    const Case cases[] = {
        {L"C:\\ids\\md5.id", false, "printer-md5", "MD5", "CBC-DES"},
        {L"C:\\ids\\sha.id", false, "printer-sha", "SHA", "CFB-AES-128"},
        {L"C:\\ids\\none.id", false, "printer-none", "SHA", "None"},
        {L"C:\\ids\\upper.ID", false, nullptr, nullptr, nullptr},
        {L"C:\\ids\\bad.id", true, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(narrow(c.file));
        // The model is put back for each case, because a file accepted in the previous one has
        // overwritten these values.
        model()["SNMPVersion"] = "rbV3";
        model()["V3Selection"] = "rbUserIDFiles";
        model()["SNMPUserIDFile"] = "0";
        model()["SNMPUserName"] = "as-before";
        model()["AuthProtocol"] = "MD5";
        model()["PrivacyProtocol"] = "None";
        // The list of message boxes grows over all the cases, so only the difference from this
        // count belongs to the current one.
        const size_t boxesBefore = Win::messageBoxes().size();
        // Stays empty if no file dialog opened, and the ASSERT after run() stops the test then
        // before the filter is read.
        std::optional<Dialogs::FileRequest> request;
        std::wstring shown;
        // The request is copied while the file dialog is open and before the choice ends it.
        std::vector<Step> steps = {clickOn(L"btUserIDFiles"), [&](const Win::LoopTurn&) {
                                       request = Dialogs::fileRequest();
                                       Dialogs::chooseFile(c.file);
                                   }};
        // Only a case with a message has a further loop to answer. Adding this step to the others
        // would use up a turn of the dialog itself.
        if (c.message)
            steps.push_back([](const Win::LoopTurn&) { Win::answerMessageBox(IDOK); });
        steps.push_back([&](const Win::LoopTurn&) { shown = text(L"tbUserIDFiles"); });
        steps.push_back(pressOK());
        run(steps);

        ASSERT_TRUE(request);
        EXPECT_EQ(request->filter, (std::vector<std::wstring>{L"(*.id)", L"*.id"}));
        const std::vector<Win::MessageBoxCall> boxes = Win::messageBoxes();
        ASSERT_EQ(boxes.size(), boxesBefore + (c.message ? 1 : 0));
        if (c.message) {
            EXPECT_EQ(boxes.back().caption, L"Error");
            EXPECT_EQ(boxes.back().text, L"The file is not a valid SNMPv3 user file.");
            // The two masks split the style: 0xF0 holds the icon and 0x0F the set of buttons, so
            // other style bits do not disturb the comparison.
            EXPECT_EQ(boxes.back().style & 0xF0, static_cast<UINT>(MB_ICONERROR));
            EXPECT_EQ(boxes.back().style & 0x0F, static_cast<UINT>(MB_OK));
        }
        if (c.user) {
            EXPECT_EQ(shown, c.file);
            EXPECT_EQ(value("SNMPUserIDFile"), narrow(c.file));
            EXPECT_EQ(value("SNMPUserName"), c.user);
            EXPECT_EQ(value("AuthProtocol"), c.auth);
            EXPECT_EQ(value("PrivacyProtocol"), c.privacy);
        } else {
            // After a refusal the box goes on showing the default path, while the model still
            // holds "0" and the earlier user name and protocol.
            EXPECT_EQ(shown, defaultUserFile());
            EXPECT_EQ(value("SNMPUserIDFile"), "0");
            EXPECT_EQ(value("SNMPUserName"), "as-before");
            EXPECT_EQ(value("PrivacyProtocol"), "None");
        }
    }
}

// A defaults file with SNMPv3 settings, and a customisation document that sets the community.
class RestoringSnmpDefaults : public SnmpSettingsDialog {
protected:
    // Runs from SetUp() before the host is built, so the host finds these files from the start.
    void preparePackage() override {
        QvTesting::writeHostFile(L"C:\\drivers\\Qd6udevSettings.xml",
                                 QvTesting::defaultsFile({{"SNMPVersion", "rbV3"},
                                                          {"SNMPUserIDFile", "C:\\ids\\defaults.id"},
                                                          {"SNMPUserName", "default-user"},
                                                          {"AuthProtocol", "SHA"},
                                                          {"PrivacyProtocol", "CBC-DES"}}));
        QvTesting::writeHostFile(L"C:\\drivers\\Qd6uval.xml",
                                 QvTesting::customisationDocument({{"Community", "Custom"}}));
        // The allowed values the customisation is read with, added to the package with zip.
        const std::string staging = QvTesting::currentRoot() + "/staging";
        std::filesystem::create_directories(staging);
        // Translates the customisation in two steps: the item "Community" stands for the feature
        // SNMPCommunityName, and its value "Custom" for the text "custom-rw".
        QvTesting::writeFile(staging + "/xmlcust.xml",
                             "<QvPropertyManager><Item id=\"Community\" value=\"SNMPCommunityName\">"
                             "<Item id=\"Custom\" value=\"custom-rw\"/></Item></QvPropertyManager>");
        // Changing into the staging folder first stores the entry under its bare name, without a
        // path. The test machine must have the zip command; if it fails, the ASSERT reports it
        // here.
        ASSERT_EQ(QvTesting::run("cd '" + staging + "' && zip -q '" + QvTesting::hostPath(kPackage) +
                                 "' xmlcust.xml")
                      .status,
                  0);
    }
};

// Runs twice, with the customisation off and on. Everything but the community comes from the
// defaults file in both passes; the community is the built-in default in the first and "custom-rw"
// in the second.
TEST_F(RestoringSnmpDefaults, TheDefaultsFileAndTheCustomisedCommunityAreShown) {
    for (const char* customised : {"false", "true"}) {
        SCOPED_TRACE(customised);
        // Pressing OK in the first pass stores the restored values, so the starting point is set
        // again; otherwise the second pass could succeed without restoring anything.
        model()["SNMPVersion"] = "rbV1V2";
        model()["SNMPUserIDFile"] = "0";
        model()["SNMPCommunityName"] = "office-rw";
        model()["XMLCustomisation"] = customised;
        const std::wstring community =
            std::string(customised) == "true" ? L"custom-rw" : defaultWriteCommunity();
        run({clickOn(L"btn_snmpRestoreDefault"),
             [&](const Win::LoopTurn&) {
                 // The defaults file gives no V3Selection, and the dialog is expected to come up
                 // in user file mode.
                 EXPECT_EQ(controls(), kStateB);
                 EXPECT_EQ(text(L"tbUserIDFiles"), L"C:\\ids\\defaults.id");
                 EXPECT_EQ(text(L"tbSNMPComuName"), community);
                 EXPECT_EQ(text(L"tbUserName"), L"default-user");
                 EXPECT_EQ(selected(L"cbProtcols"), L"SHA");
                 EXPECT_EQ(selected(L"cbPrivacyProtcols"), L"CBC-DES");
                 // OK is enabled by the restored path alone: this test writes no file at that
                 // place.
                 EXPECT_TRUE(okEnabled());
                 picture(std::string("restored-") + customised);
             },
             pressOK()});
        EXPECT_EQ(value("SNMPVersion"), "rbV3");
        EXPECT_EQ(value("SNMPUserIDFile"), "C:\\ids\\defaults.id");
        EXPECT_EQ(value("SNMPCommunityName"), narrow(community));
        EXPECT_EQ(value("AuthProtocol"), "SHA");
    }
}

// The defaults file is removed after the host was set up, so it is the Restore button that meets
// the missing file. The dialog stays usable, and OK then hands over the values it opened with.
TEST_F(SnmpSettingsDialog, WithoutADefaultsFileRestoringChangesNothingAndWarns) {
    std::filesystem::remove(QvTesting::hostPath(L"C:\\drivers\\Qd6udevSettings.xml"));
    model()["SNMPCommunityName"] = "office-rw";
    log->clear();
    run({clickOn(L"btn_snmpRestoreDefault"), [&](const Win::LoopTurn&) { EXPECT_EQ(controls(), kStateA); },
         pressOK()});
    EXPECT_EQ(value("SNMPVersion"), "rbV1V2");
    EXPECT_EQ(value("SNMPCommunityName"), "office-rw");
    // The path is part of the expected line, and exactly one such line may appear for one click.
    EXPECT_EQ(
        log->count("OthersSnmpDialog: the defaults file \"C:\\drivers\\Qd6udevSettings.xml\" cannot be read; "
                   "the SNMP settings stay as they are\n"),
        1u)
        << log->text();
}

// The user changes the community, the version, the mode and the user name before cancelling, so a
// value handed over early by one of the handlers would show up below.
TEST_F(SnmpSettingsDialog, CancelHandsNothingOver) {
    model()["SNMPCommunityName"] = "office-rw";
    Changes versions(*host->model(), "SNMPVersion");
    run({type(L"tbSNMPComuName", L"typed"), clickOn(L"rbV3"), clickOn(L"rbUserNamePassword"),
         type(L"tbUserName", L"someone"), pressCancel()});
    EXPECT_EQ(value("SNMPCommunityName"), "office-rw");
    EXPECT_EQ(value("SNMPVersion"), "rbV1V2");
    // No change signal at all is allowed, which is stricter than the equal values above: a value
    // changed and then set back would be counted.
    EXPECT_EQ(versions.count, 0);
    EXPECT_FALSE(std::as_const(callerSettings).exists("SnmpSet"));
    // Cancel must not write typed credentials to disk either, so the default user file does not
    // come into being.
    EXPECT_FALSE(std::filesystem::exists(QvTesting::hostPath(defaultUserFile())));
}

} // namespace
