// The document-filing print dialog under a scripted user on the Win32 peers: folder names and
// their messages, a box password the device refuses and then takes, the settings written in
// their order, the twin-colour and restriction states, and the stored password forms.
#include "tests/fixture/SubDialogFixture.h"

#include "commonleftbox/DlgStowagePrint.h"
#include "core/Scramble.h"
#include "kvtc/snmp/DevicePorts.h"
#include "kvtc/snmp/StowageBoxes.h"
#include "model/Model.h"
#include "model/ModelSelectionChange.h"
#include "qvplatform/Controls.h"
#include "testing/FakeDevicePorts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

const wchar_t* const kDialog = L"dlg_stowageprint";
// The order of the names is part of the test. They are matched one by one against the recorded
// changes, and written() joins the values in the same sequence.
const char* const kSettings[] = {"stowageBoxName", "stowageBoxFolder", "stowageBoxPassword",
                                 "stowageBoxNumber", "stowageBoxPrint"};

// Notes the order in which the model's features change.
class Order : public SignalTarget {
public:
    // One handler serves the five features, and the name carried by the change tells them apart.
    // The tests seed the model before building an Order, which then holds what the dialog writes.
    explicit Order(Model& model) {
        for (const char* feature : kSettings)
            model.onSelectionChange(feature).connect(this, &Order::onChange);
    }
    void onChange(ModelSelectionChange& change) { features.push_back(change.feature); }
    std::vector<std::string> features;
};

class StowageDialog : public QvTesting::SubDialogFixture {
protected:
    void SetUp() override {
        SubDialogFixture::SetUp();
        ports = std::make_shared<QvTesting::FakeDevicePorts>();
        ports->boxes = QvTesting::publicAndLegalBoxes();
        setDevicePorts(ports);
        // The text "unchanged" marks a setting that no dialog has written. Number and password
        // then get usable values: 9 selects the legal box, and the password starts empty.
        for (const char* name : kSettings)
            modelValues()[name] = "unchanged";
        modelValues()["stowageBoxNumber"] = 9;
        modelValues()["stowageBoxPassword"] = "";
    }
    void TearDown() override {
        // The fake ports are installed through a free function and not through the fixture, so
        // they are taken out here; otherwise the next test could still find them.
        setDevicePorts(nullptr);
        SubDialogFixture::TearDown();
    }
    // A device that is never asked: the configuration mode checks no password.
    void withoutPasswordChecks() {
        // The mode goes into the configuration before the status object is built, because that
        // object is constructed from the configuration.
        host->getConfig()["UIMode"] = "PDC";
        host->setMFPStatus(SmartPtr<MFPStatus>(new MFPStatus("127.0.0.1", "", host->getConfig(), nullptr)));
    }
    // Each run gets a new dialog built from the model as it stands. The temporary pointer in
    // run(*dialog(), ...) lives to the end of that full expression, so the dialog outlasts its
    // run.
    SmartPtr<DlgStowagePrint> dialog() {
        return SmartPtr<DlgStowagePrint>(new DlgStowagePrint(*host, owner));
    }
    // Puts a bar after each value, so an empty one still shows its place: "Legal|a.b c||9|True|"
    // has an empty password between folder and number.
    std::string written() {
        std::string out;
        for (const char* name : kSettings)
            out += modelValue(name) + "|";
        return out;
    }
    HWND widget(const wchar_t* id) { return window(kDialog, id); }
    // CB_GETCURSEL answers -1 when no row is selected, so an empty selection cannot be taken for
    // row 0, the public box.
    int selectedBox() { return static_cast<int>(SendMessageW(widget(L"combo_boxname"), CB_GETCURSEL, 0, 0)); }
    bool checked(const wchar_t* id) { return SendMessageW(widget(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

    std::shared_ptr<QvTesting::FakeDevicePorts> ports;
};

TEST_F(StowageDialog, FolderNamesAreCheckedWithTheirMessagesAndARefusalWritesNothing) {
    withoutPasswordChecks();
    struct Case {
        std::wstring folder;
        std::vector<std::string> messages;
    };
    // A leading dot and a trailing space share one message with a leading space. The name " a|b"
    // breaks two rules and brings two messages, the forbidden character first. An empty folder
    // name is accepted, and so are dots and spaces inside a name.
    std::vector<Case> cases = {
        {L".a", {"dlg_stowageerrorspace1st"}},
        {L"a ", {"dlg_stowageerrorspace1st"}},
        {L"a#b", {"dlg_stowageerrorchar"}},
        {L" a|b", {"dlg_stowageerrorchar", "dlg_stowageerrorspace1st"}},
        {L"", {}},
        {L"a.b c", {}},
    };
    // The character stands between two letters, so the rule about the first and last place stays
    // out of it and one message is expected.
    for (wchar_t c : std::wstring(L"\\%&=<>\"/;:*?|#[]{}',"))
        cases.push_back({std::wstring(L"x") + c + L"y", {"dlg_stowageerrorchar"}});
    // Six rows written out plus twenty forbidden characters make 26. Adding or dropping a
    // character means changing this number too.
    ASSERT_EQ(cases.size(), 26u);
    for (const Case& c : cases) {
        SCOPED_TRACE(narrow(c.folder));
        // An accepted name writes to the model, so the seeds are put back before the next case;
        // otherwise a refusal would be compared with values from the case before.
        for (const char* name : kSettings)
            modelValues()[name] = "unchanged";
        modelValues()["stowageBoxNumber"] = 9;
        modelValues()["stowageBoxPassword"] = "";
        modelValues()["stowageBoxPrint"] = "True";
        messages.clear();
        std::vector<Step> steps = {type(kDialog, L"text_boxfolder", c.folder), pressOK(kDialog)};
        // Messages are answered in the order in which they are expected, before the script looks
        // at the dialog again.
        for (const std::string& message : c.messages)
            steps.push_back(answerMessage(kDialog, widen(message)));
        bool open = false;
        // This step tells a refusal from an acceptance: it is reached when OK left the dialog up.
        // The Cancel after it then closes the refused dialog, which would otherwise stay open.
        steps.push_back(check([&] { open = true; }));
        steps.push_back(pressCancel(kDialog));
        run(*dialog(), steps);
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(open, !c.messages.empty());
        // The box name "Legal" comes from the stored number 9, since the script never touches the
        // list. For the empty folder the expected text is "Legal|||9|True|".
        if (c.messages.empty())
            EXPECT_EQ(written(), "Legal|" + narrow(c.folder) + "||9|True|");
        else
            EXPECT_EQ(written(), "unchanged|unchanged||9|True|");
    }
}

TEST_F(StowageDialog, ARefusedPasswordIsAskedAgainAndTheNextOKWritesInOrder) {
    startBoxDevice();
    // Starting from box 0 makes the later choice of row 1 a real change from 0 to 9. With the
    // "unchanged" seeds and the empty password, the five settings then all get a new value and
    // appear in the recorded order.
    modelValues()["stowageBoxNumber"] = 0;
    Order order(*host->model());
    std::wstring corrected;
    bool openAfterRetry = false;
    // The box is chosen before the password is typed, because the password field is disabled while
    // the public box is selected. The first password, 11, is refused by the device; 7 is accepted.
    run(*dialog(), {[&](const Win::LoopTurn&) { Win::chooseComboRow(widget(L"combo_boxname"), 1); },
                    [&](const Win::LoopTurn&) { Win::click(widget(L"check_print")); },
                    type(kDialog, L"text_boxfolder", L"Contracts"), type(kDialog, L"text_boxpassword", L"11"),
                    pressOK(kDialog),
                    // The box password dialog over this one: the user enters the right password.
                    typeOver(kDialog, L"dlg_invalidpassword", L"text_validpassword", L"7"),
                    pressOKOver(kDialog, L"dlg_invalidpassword"), check([&] {
                        // Accepting the inner dialog does not finish the outer one. It returns
                        // with 7 in its password field and needs its own OK, so this step runs
                        // between the two.
                        openAfterRetry = true;
                        corrected = text(kDialog, L"text_boxpassword");
                        EXPECT_TRUE(order.features.empty()) << "nothing written yet";
                    }),
                    pressOK(kDialog)});
    EXPECT_TRUE(openAfterRetry);
    EXPECT_EQ(corrected, L"7");
    // Comparing whole lists checks the sequence and also that no setting is written twice or left
    // out.
    EXPECT_EQ(order.features, std::vector<std::string>(std::begin(kSettings), std::end(kSettings)));
    EXPECT_EQ(written(), "Legal|Contracts|7|9|True|");

    // The public box needs no password and is named as such.
    run(*dialog(),
        {[&](const Win::LoopTurn&) { Win::chooseComboRow(widget(L"combo_boxname"), 0); }, pressOK(kDialog)});
    // The second dialog starts from what the first one stored, so "Contracts" and the tick carry
    // over untouched. Choosing row 0 changes the name, turns the number from 9 to 0 and empties
    // the password 7.
    EXPECT_EQ(written(), "Public Box|Contracts||0|True|");
}

TEST_F(StowageDialog, TwinColourOpensOnThePublicBoxWithNothingFilledIn) {
    withoutPasswordChecks();
    // SetUp stored box 9, and the lines below add a folder, a password and a tick. An opening on
    // box 0 with empty fields therefore comes from the colour setting and not from the stored
    // values.
    modelValues()["Color"] = "TwinColor";
    modelValues()["stowageBoxFolder"] = "Kept";
    modelValues()["stowageBoxPassword"] = "123";
    modelValues()["stowageBoxPrint"] = "True";
    // The starting values are the opposite of what is expected, so the test fails if the reading
    // step never runs.
    int box = -1;
    std::wstring folder = L"?", password = L"?";
    bool print = true, passwordEnabled = true;
    run(*dialog(), {check([&] {
                        box = selectedBox();
                        folder = text(kDialog, L"text_boxfolder");
                        password = text(kDialog, L"text_boxpassword");
                        print = checked(L"check_print");
                        passwordEnabled = IsWindowEnabled(widget(L"text_boxpassword")) != FALSE;
                    }),
                    pressCancel(kDialog)});
    EXPECT_EQ(box, 0);
    EXPECT_EQ(folder, L"");
    EXPECT_EQ(password, L"");
    EXPECT_FALSE(print);
    EXPECT_FALSE(passwordEnabled);
}

TEST_F(StowageDialog, ThePublicBoxLeadsTheListWhereverTheDeviceListsIt) {
    withoutPasswordChecks();
    const Qvist::StowageBox legal{9, L"Legal", L"009 Legal", L"009"};
    const Qvist::StowageBox devicesPublic{0, L"x", L"000 x", L"000"};
    // In the first list the public box comes second, in the other it is absent. Both must give two
    // rows, so the dialog supplies the public row itself and does not add the device's box 0
    // again.
    for (const auto& listed :
         {std::vector<Qvist::StowageBox>{legal, devicesPublic}, std::vector<Qvist::StowageBox>{legal}}) {
        ports->boxes = listed;
        size_t rows = 0;
        int first = -1;
        std::wstring firstText;
        run(*dialog(),
            {[&](const Win::LoopTurn&) { Win::chooseComboRow(widget(L"combo_boxname"), 0); }, check([&] {
                 const std::vector<Win::ComboRow> shown = Win::comboRows(widget(L"combo_boxname"));
                 rows = shown.size();
                 // Calling front() on an empty list is undefined, so an empty list gives an empty
                 // text and the row count reports the failure.
                 firstText = shown.empty() ? L"" : shown.front().text;
                 first = selectedBox();
             }),
             pressCancel(kDialog)});
        EXPECT_EQ(rows, 2u) << listed.size();
        EXPECT_EQ(first, 0) << "the first row files to the public box";
        EXPECT_NE(firstText, L"000 x") << "the device's name of box 0 is not shown";
    }
}

TEST_F(StowageDialog, ChoosingThePublicBoxEmptiesAndDisablesThePasswordAtOnce) {
    withoutPasswordChecks();
    modelValues()["stowageBoxPassword"] = "123";
    std::vector<std::pair<std::wstring, bool>> states;
    const auto note = [&] {
        states.emplace_back(text(kDialog, L"text_boxpassword"),
                            IsWindowEnabled(widget(L"text_boxpassword")) != FALSE);
    };
    run(*dialog(),
        {check(note), [&](const Win::LoopTurn&) { Win::chooseComboRow(widget(L"combo_boxname"), 0); },
         check(note), [&](const Win::LoopTurn&) { Win::chooseComboRow(widget(L"combo_boxname"), 1); },
         check(note), pressCancel(kDialog)});
    // The states are taken with the dialog still open and no OK pressed. Going back to the legal
    // box enables the field again but does not bring back 123.
    const std::vector<std::pair<std::wstring, bool>> expected = {{L"123", true}, {L"", false}, {L"", true}};
    EXPECT_EQ(states, expected);
}

TEST_F(StowageDialog, EitherRestrictionUnticksAndDisablesThePrintBox) {
    withoutPasswordChecks();
    for (const char* restriction : {"PrivatePrintRestriction", "HoldPrintRestriction"}) {
        SCOPED_TRACE(restriction);
        // Both restrictions are cleared first, so the one set in the previous round does not
        // linger and each is tested alone.
        modelValues()["PrivatePrintRestriction"] = false;
        modelValues()["HoldPrintRestriction"] = false;
        modelValues()[restriction] = true;
        // The stored tick is put to "True", so an empty check box can only come from the
        // restriction.
        modelValues()["stowageBoxPrint"] = "True";
        bool print = true, enabled = true;
        run(*dialog(), {check([&] {
                            print = checked(L"check_print");
                            enabled = IsWindowEnabled(widget(L"check_print")) != FALSE;
                        }),
                        pressCancel(kDialog)});
        EXPECT_FALSE(print);
        EXPECT_FALSE(enabled);
    }
}

TEST_F(StowageDialog, PasswordsAreStoredScrambledOnlyWhenEncryptionIsOn) {
    withoutPasswordChecks();
    // The extended setting picks the scrambler: the plain one takes narrow text, the other takes
    // wide text and so can carry the u with umlaut. An empty password is scrambled too while
    // encryption is on, and with encryption off "ab" is stored as typed.
    const struct {
        const char* encryption;
        const char* extended;
        const wchar_t* typed;
        std::string stored;
    } cases[] = {
        {"True", "False", L"", Encrypt("")},
        {"True", "False", L"ab", Encrypt("ab")},
        {"True", "True", L"a\u00FC", encryptUTF16(L"a\u00FC")},
        {"False", "False", L"ab", "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.encryption) + " " + narrow(c.typed));
        modelValues()["EncryptionEnabled"] = c.encryption;
        modelValues()["ExtendCharsforPassword"] = c.extended;
        // The old password differs from the four expected forms, so the comparison after OK shows
        // that this run stored a new one.
        modelValues()["stowageBoxPassword"] = "old";
        modelValues()["stowageBoxNumber"] = 9;
        std::vector<Step> steps = {type(kDialog, L"text_boxpassword", c.typed), pressOK(kDialog)};
        // Just the first row has an empty text; its typing step is replaced by one that puts the
        // empty text straight into the field.
        if (*c.typed == 0)
            steps.front() = [&](const Win::LoopTurn&) { typeInto(widget(L"text_boxpassword"), L""); };
        run(*dialog(), steps);
        EXPECT_EQ(modelValue("stowageBoxPassword"), c.stored);
        std::wstring shown = L"?";
        // A second dialog reads the stored form under the same two settings and must show the
        // typed text again, which checks the way back from the scrambled form.
        run(*dialog(), {check([&] { shown = text(kDialog, L"text_boxpassword"); }), pressCancel(kDialog)});
        EXPECT_EQ(shown, c.typed) << "read back";
    }
}

} // namespace
