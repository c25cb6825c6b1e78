// The private-print and box password dialogs of the base package under a scripted user on the
// Win32 peers: the cleaning rule, what OK stores and the dialog shows again, Cancel at print
// time, stored values of another form, and box passwords checked with a real agent.
#include "tests/fixture/SubDialogFixture.h"

#include "commonleftbox/CommonLeftBox.h"
#include "commonleftbox/DlgPrivatePrint.h"
#include "commonleftbox/DlgValidStowagePassword.h"
#include "commonleftbox/StoredPassword.h"
#include "core/Scramble.h"
#include "properties/SettingText.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

const wchar_t* const kPrivate = L"dlg_privateprint";
const wchar_t* const kBox = L"dlg_invalidpassword";

class PasswordDialogs : public QvTesting::SubDialogFixture {
protected:
    void SetUp() override {
        SubDialogFixture::SetUp();
        modelValues()["PrintJob"] = "Private";
        modelValues()["PrivatePrintPassword"] = "";
        modelValues()["ExtendCharsforPassword"] = "False";
        modelValues()["CancelJob"] = "False";
    }
    SmartPtr<DlgPrivatePrint> privateDialog() {
        return SmartPtr<DlgPrivatePrint>(new DlgPrivatePrint(*host, owner));
    }
    Step typePassword(std::wstring typed) { return type(kPrivate, L"text_password", typed); }
    std::wstring shown() { return text(kPrivate, L"text_password"); }
};

TEST_F(PasswordDialogs, ValidatePasswordKeepsWhatTheFormAllows) {
    // DEL is above "~": only the extended form keeps it.
    const struct {
        const wchar_t* typed;
        const wchar_t* narrowForm;
        const wchar_t* extendedForm;
    } cases[] = {
        {L"a b", L"ab", L"ab"},         {L"\ta\tb\t", L"ab", L"ab"},       {L"a\x7F", L"a", L"a\x7F"},
        {L"\u00FCx", L"x", L"\u00FCx"}, {L"1\u20AC2", L"12", L"1\u20AC2"}, {L"!~", L"!~", L"!~"},
        {L" \t\n", L"", L""},
    };
    SmartPtr<DlgPrivatePrint> dialog = privateDialog();
    for (const auto& c : cases)
        for (bool extended : {false, true}) {
            modelValues()["ExtendCharsforPassword"] = extended ? "True" : "False";
            SmartPtr<XUL::TextChangeEventArg> event(new XUL::TextChangeEventArg(nullptr, c.typed, 0));
            EXPECT_FALSE(dialog->ValidatePassword(event));
            EXPECT_EQ(event->value, extended ? c.extendedForm : c.narrowForm)
                << narrow(c.typed) << (extended ? " extended" : " narrow");
        }
}

TEST_F(PasswordDialogs, TypedPasswordsAreCleanedCutAndStoredInAFormBothSettingsRead) {
    for (const char* form : {"False", "True"}) {
        SCOPED_TRACE(form);
        modelValues()["ExtendCharsforPassword"] = form;
        modelValues()["PrivatePrintPassword"] = "";
        std::vector<std::pair<std::wstring, bool>> seen;
        const auto note = [&] { seen.emplace_back(shown(), okEnabled(kPrivate)); };
        run(*privateDialog(),
            {check(note), typePassword(L"   "), check(note), typePassword(L"ab c"), check(note),
             typePassword(std::wstring(70, L'x')), check(note), typePassword(L"pw12"), pressOK(kPrivate)});
        const std::vector<std::pair<std::wstring, bool>> expected = {
            {L"", false}, {L"", false}, {L"abc", true}, {std::wstring(63, L'x'), true}};
        EXPECT_EQ(seen, expected);
        const std::string stored = modelValue("PrivatePrintPassword");
        EXPECT_EQ(stored, Encrypt("pw12"));
        EXPECT_EQ(decodePassword(stored, false), L"pw12");
        EXPECT_EQ(decodePassword(stored, true), L"pw12");

        std::wstring again;
        bool okAgain = false;
        run(*privateDialog(), {check([&] {
                                   again = shown();
                                   okAgain = okEnabled(kPrivate);
                               }),
                               pressCancel(kPrivate)});
        EXPECT_EQ(again, L"pw12");
        EXPECT_TRUE(okAgain);
    }
}

TEST_F(PasswordDialogs, AnEmptyBoxIsStoredAsTheEmptyText) {
    // Outside a private job OK stays as the document has it, and typing is not cleaned here.
    modelValues()["PrintJob"] = "Normal";
    modelValues()["PrivatePrintPassword"] = Encrypt("old");
    run(*privateDialog(), {typePassword(L""), pressOK(kPrivate)});
    EXPECT_EQ(modelValue("PrivatePrintPassword"), "");
}

TEST_F(PasswordDialogs, AStoredValueThatDoesNotReadBackIsNoPassword) {
    const struct {
        const char* form;
        std::string stored;
        const wchar_t* shown;
    } cases[] = {
        {"False", encryptUTF16(L"\u00FC1"), L""}, // written in the extended form
        {"False", "zz12", L""},
        {"True", encryptUTF16(L"\u00FC1"), L"\u00FC1"},
        {"True", Encrypt("ab"), L"ab"},
        {"False", Encrypt("ab"), L"ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.stored);
        modelValues()["ExtendCharsforPassword"] = c.form;
        modelValues()["PrivatePrintPassword"] = c.stored;
        std::wstring seen;
        bool ok = true;
        run(*privateDialog(), {check([&] {
                                   seen = shown();
                                   ok = okEnabled(kPrivate);
                               }),
                               pressCancel(kPrivate)});
        EXPECT_EQ(seen, c.shown);
        EXPECT_EQ(ok, !std::wstring(c.shown).empty());
    }
}

TEST_F(PasswordDialogs, CancelAtPrintTimeCancelsTheJobAndOtherwiseChangesNothing) {
    const struct {
        const char* mode;
        const char* cancelJob;
        std::string password;
    } cases[] = {
        {"PrePrint", "True", ""},
        {"DocProp", "False", Encrypt("kept")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        host->getConfig()["UIMode"] = c.mode;
        modelValues()["CancelJob"] = "False";
        modelValues()["PrivatePrintPassword"] = Encrypt("kept");
        SmartPtr<DlgPrivatePrint> dialog = privateDialog();
        run(*dialog, {pressCancel(kPrivate)});
        EXPECT_TRUE(dialog->isCancelPressed());
        EXPECT_EQ(modelValue("CancelJob"), c.cancelJob);
        EXPECT_EQ(modelValue("PrivatePrintPassword"), c.password);
    }
}

TEST_F(PasswordDialogs, ThePasswordReachesNoLogLineAtAnyLevel) {
    log->setLogLevel(~0);
    run(*privateDialog(), {typePassword(L"Secret77"), pressOK(kPrivate)});
    EXPECT_EQ(modelValue("PrivatePrintPassword"), Encrypt("Secret77"));
    const std::string lines = log->text();
    EXPECT_EQ(lines.find("Secret77"), std::string::npos);
    EXPECT_EQ(lines.find(Encrypt("Secret77")), std::string::npos);
}

// The print-time prompt of the default left box is this dialog.
TEST_F(PasswordDialogs, TheLeftBoxsPrintTimePromptIsThePrivatePrintDialog) {
    host->getConfig()["UIMode"] = "PrePrint";
    Win::Script script;
    script.then(typePassword(L"4711")).then(pressOK(kPrivate));
    Win::installScriptedUser(script);
    CommonLeftBox().showPrivatePrint(*host, owner);
    Win::installScriptedUser({});
    EXPECT_EQ(modelValue("PrivatePrintPassword"), Encrypt("4711"));
}

class BoxPasswordDialog : public PasswordDialogs {
protected:
    void SetUp() override {
        PasswordDialogs::SetUp();
        startBoxDevice();
    }
    SmartPtr<DlgValidStowagePassword> boxDialog(int box, const std::string& password) {
        SmartPtr<DlgValidStowagePassword> dialog(new DlgValidStowagePassword(*host, owner));
        (*dialog)["boxNumber"] = box;
        (*dialog)["boxPassword"] = password;
        return dialog;
    }
    Step typeBoxPassword(std::wstring typed) { return type(kBox, L"text_validpassword", typed); }
};

TEST_F(BoxPasswordDialog, ARefusedPasswordEmptiesTheBoxUntilTheDeviceAcceptsOne) {
    SmartPtr<DlgValidStowagePassword> dialog = boxDialog(9, "11");
    // The caller checks first and shows the dialog only when that fails.
    ASSERT_FALSE(dialog->checkPassword());
    EXPECT_FALSE(static_cast<bool>((*dialog)["boxPasswordValid"]));
    std::vector<std::wstring> boxes;
    const auto note = [&] { boxes.push_back(text(kBox, L"text_validpassword")); };
    run(*dialog, {typeBoxPassword(L"2 2"), check(note), pressOK(kBox), check(note), typeBoxPassword(L"33"),
                  pressOK(kBox), check(note), typeBoxPassword(L"7"), pressOK(kBox)});
    EXPECT_EQ(boxes, (std::vector<std::wstring>{L"22", L"", L""}));
    EXPECT_TRUE(static_cast<bool>((*dialog)["boxPasswordValid"]));
    EXPECT_EQ(settingText((*dialog)["boxPassword"]), "7");
    EXPECT_FALSE(dialog->isCancelPressed());
}

TEST_F(BoxPasswordDialog, CancelLeavesThePasswordRefusedAndThePublicBoxIsNeverAsked) {
    SmartPtr<DlgValidStowagePassword> dialog = boxDialog(9, "");
    run(*dialog, {typeBoxPassword(L"22"), pressOK(kBox), pressCancel(kBox)});
    EXPECT_FALSE(static_cast<bool>((*dialog)["boxPasswordValid"]));
    EXPECT_TRUE(dialog->isCancelPressed());

    const int before = agent->requests();
    SmartPtr<DlgValidStowagePassword> publicBox = boxDialog(0, "anything");
    EXPECT_TRUE(publicBox->checkPassword());
    EXPECT_EQ(agent->requests(), before);
}

} // namespace
