// The Others page's user and code fields, its options, what it decides when it is first shown,
// what OK saves, and the ID print settings dialog.
#include "tests/fixture/OthersTabFixture.h"

#include "core/PrinterRegistry.h"
#include "core/TextConv.h"
#include "kvtc/snmp/DevicePorts.h"
#include "kvtc/snmp/MFPStatus.h"
#include "properties/PropertyManager.h"
#include "pwdutils/SystemInfo.h"
#include "qvplatform/Controls.h"
#include "qvplatform/Spooler.h"
#include "sdk/tests/support/StoreText.h"
#include "services/PrinterDataIO.h"
#include "testing/FakeDevicePorts.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/tabs/TabPage.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace Qvist;
namespace Win = QvPlatform::Windows;
namespace Sp = QvPlatform::Spooler;

namespace {

using Texts = std::vector<std::string>;
using Values = std::vector<std::pair<const char*, const char*>>;

// Tests in this class reach the page in two ways. change() and the box helpers go through the
// model and the widgets as in normal use, while selection(), eventOf() and others() call one
// handler directly with a hand-made event, so that its effect can be checked alone.
class OthersFields : public QvTesting::OthersTabFixture {
protected:
    // The page is run after the base fixture has set up its host. Tests that need the page built
    // under other settings change those first and then call runOthers() again.
    void SetUp() override {
        OthersTabFixture::SetUp();
        runOthers();
    }
    // The override of the device ports is taken back before the base fixture goes down. A test
    // that stops early at a failed ASSERT would otherwise leave its fake ports installed for the
    // next one.
    void TearDown() override {
        setDevicePorts(nullptr);
        OthersTabFixture::TearDown();
    }
    // Writes a text value into the registry data of the printer "Office", the place where the page
    // looks for DEPTCODE, ALIAS and PASTREL_ID.
    static void printerData(const wchar_t* name, const wchar_t* text) {
        PrinterRegistry(L"Office", name).setValue(std::wstring(text));
    }
    // Builds the event that a feature change would raise, with an empty old value. It does not
    // write the new value to the model, so a test whose handler or checks depend on the model must
    // set that separately.
    ModelSelectionChange selection(const char* feature, const char* newValue) {
        return ModelSelectionChange(*host->model(), feature, PropertyValue(), PropertyValue(newValue));
    }
    std::wstring boxText(const wchar_t* id) { return SmartPtr<XUL::TextBox>(widget(id))->getValue(); }
    // Sets the text through the "value" attribute and returns what the box holds afterwards. The
    // result can differ from the text passed in when a handler of the box changes it.
    std::wstring offer(const wchar_t* id, const std::wstring& text) {
        SmartPtr<XUL::TextBox> box = widget(id);
        box->setAttribute(L"value", text);
        return box->getValue();
    }
    // The page's pre-accept, as OK raises it; true when the page let the sheet close.
    bool preAccept() {
        // The argument starts out not cancelled, so a cancelled one after the call means that the
        // page itself refused.
        SmartPtr<XUL::PreAcceptEventArg> arg(
            new XUL::PreAcceptEventArg(SmartPtr<XUL::TabPage>(widget(L"tab_others"))));
        others().onPagePreAccept(arg);
        return !arg->isCancelled();
    }
    // The printer's stored device settings.
    static PropertyManager storedSettings() {
        // Reads the settings back from the printer's registry value into a fresh manager. The
        // checks therefore see what OK really wrote and not what the model still holds in memory.
        PropertyManager stored;
        SmartPtr<Services::PrinterDataIO> io(
            new Services::PrinterDataIO(Printer(L"Office"), L"KESTPrinterDefaultsPSettings"));
        stored.loadIO(io);
        return stored;
    }
    template <class T> EventArg<T> eventOf(const wchar_t* id) { return EventArg<T>(SmartPtr<T>(widget(id))); }
};

// The code "-1" means that no code is set. With DEPTCODE "4711" stored, a department code of "-1"
// shows "4711" and "123" shows "123", while a project code of "-1" shows an empty box even though
// the printer has a department code.
TEST_F(OthersFields, NoCodeShowsTheprintersDepartmentCodeButNeverForTheProjectCode) {
    struct Case {
        const char* feature;
        const char* value;
        const wchar_t* printerCode; // "DEPTCODE" of the printer, when it has one
        const wchar_t* box;
        std::wstring shown;
    };
    const Case cases[] = {
        {"DepartmentCode", "-1", nullptr, L"DepartmentCode", L""},
        {"DepartmentCode", "-1", L"4711", L"DepartmentCode", L"4711"},
        {"DepartmentCode", "123", L"4711", L"DepartmentCode", L"123"},
        {"ProjectCode", "-1", L"4711", L"ProjectCode", L""},
        {"ProjectCode", "P9", nullptr, L"ProjectCode", L"P9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.feature) + " " + c.value);
        // The value is removed before a row sets its own. Without this, a row that expects no
        // printer code could pick up the "4711" of an earlier row or an earlier run.
        PrinterRegistry(L"Office", L"DEPTCODE").remove();
        if (c.printerCode)
            printerData(L"DEPTCODE", c.printerCode);
        // The handler gets the event directly, so the box text is the only result checked here;
        // the model's own code is not set.
        ModelSelectionChange change = selection(c.feature, c.value);
        if (std::string(c.feature) == "DepartmentCode")
            others().onDepartmentCodeFeatureChanged(change);
        else
            others().onProjectCodeFeatureChanged(change);
        EXPECT_EQ(boxText(c.box), c.shown);
    }
}

// Two moments write the encoded form: typing in the box, which updates it together with the plain
// code, and OK. The test separates them by switching encryption and by setting the model without
// the box.
TEST_F(OthersFields, ATypedCodeIsEncodedAtOnceAndOkEmptiesTheEncodedFormOfNoCode) {
    change("EncryptionEnabled", "False");
    EXPECT_EQ(offer(L"DepartmentCode", L"abc"), L"abc");
    EXPECT_EQ(value("DepartmentCode"), "abc");
    EXPECT_EQ(value("DepartmentCodeEx"), "e9ffd9ffc9ff");
    // With encryption off, OK leaves a real code's encoded form exactly as typing left it.
    ASSERT_TRUE(preAccept());
    EXPECT_EQ(value("DepartmentCodeEx"), "e9ffd9ffc9ff");

    // With encryption on, OK encodes the code the model holds, whoever set it.
    change("EncryptionEnabled", "True");
    // This code goes into the model and not through the box. The shorter encoded text expected
    // after OK shows that OK worked from the model's present code and replaced the form left over
    // from the earlier typing.
    change("DepartmentCode", "ab");
    ASSERT_TRUE(preAccept());
    EXPECT_EQ(value("DepartmentCodeEx"), "e9ffd9ff");

    // Both "-1" and an empty string count as no code, and the encoded forms must be emptied for
    // either of them, whether encryption is on or off.
    for (const char* encryption : {"True", "False"})
        for (const char* none : {"-1", ""}) {
            SCOPED_TRACE(std::string(encryption) + " '" + none + "'");
            change("EncryptionEnabled", encryption);
            // The encoded forms start out filled, so an OK that left them alone would fail the
            // checks below. They are set before the plain codes because the codes are what OK
            // decides by.
            change("DepartmentCodeEx", "e9ff");
            change("ProjectCodeEx", "e9ff");
            change("DepartmentCode", none);
            change("ProjectCode", none);
            ASSERT_TRUE(preAccept());
            EXPECT_EQ(value("DepartmentCodeEx"), "");
            EXPECT_EQ(value("ProjectCodeEx"), "");
        }
}

TEST_F(OthersFields, AnUnchosenNicknameBecomesTheUserTheAliasOrThePastrelId) {
    struct Case {
        const char* name;
        const char* secureSupport;
        const wchar_t* alias;
        const wchar_t* pastrelId;
        bool registryFails;
        // A null pointer here means that the Windows user name is expected. That name depends on
        // the account running the test, so it is read at run time.
        const char* nickName;
        const char* pastrelAfter;
    };
    const std::string user = narrow(getWindowsUserName());
    const Case cases[] = {
        {"user name", "0", nullptr, nullptr, false, nullptr, ""},
        {"alias", "0", L"Front desk", nullptr, false, "Front desk", ""},
        {"alias unreadable", "0", L"Front desk", nullptr, true, nullptr, ""},
        {"pastrel without id", "1", L"Front desk", nullptr, false, "????", ""},
        {"pastrel with id", "2", nullptr, L"PX-42", false, "PX-42", "PX-42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host->getConfig()["orvelle.supportss.enable"] = c.secureSupport;
        // Both values are cleared first because the rows differ in which of them exist, and a
        // leftover alias or id would change the outcome.
        for (const wchar_t* name : {L"ALIAS", L"PASTREL_ID"})
            PrinterRegistry(L"Office", name).remove();
        if (c.alias)
            printerData(L"ALIAS", c.alias);
        if (c.pastrelId)
            printerData(L"PASTREL_ID", c.pastrelId);
        // Both features are put back by hand, since the previous row's handler has replaced them.
        // The matching event is then passed to the handler directly.
        modelValues()["NickName"] = "????";
        modelValues()["PastrelID"] = "";
        // The alias is stored but reading it is refused. The expected result is the user name,
        // just as if there were no alias, so a registry error does not leave the nickname
        // unchosen.
        if (c.registryFails)
            Sp::failCall("GetPrinterDataExW", ERROR_ACCESS_DENIED, -1);
        ModelSelectionChange change = selection("NickName", "????");
        others().onNickNameFeatureChanged(change);
        // Cleared straight after the handler, so that the refusal cannot affect the registry work
        // of the following row.
        Sp::clearFailures();
        const std::string expected = c.nickName ? c.nickName : user;
        EXPECT_EQ(value("NickName"), expected);
        EXPECT_EQ(value("PastrelID"), c.pastrelAfter);
        if (expected != "????") {
            EXPECT_EQ(boxText(L"ePTKWJobAuthentication_NickName"), widen(expected));
        }
    }
}

// With support "1" and an id set, a nickname change to "Anna" ends as "PX-42" in both the model
// and the box.
TEST_F(OthersFields, InPastrelModeTheIdReplacesATypedNickname) {
    host->getConfig()["orvelle.supportss.enable"] = "1";
    change("PastrelID", "PX-42");
    change("NickName", "Anna");
    EXPECT_EQ(value("NickName"), "PX-42");
    EXPECT_EQ(boxText(L"ePTKWJobAuthentication_NickName"), L"PX-42");
    // The page is not run again here and PastrelID is still set, yet "Berta" now stays. The
    // support setting is therefore looked up when the nickname changes and not remembered from the
    // page's start.
    host->getConfig()["orvelle.supportss.enable"] = "0";
    change("NickName", "Berta");
    EXPECT_EQ(value("NickName"), "Berta");
}

// Checks both directions for five options: the box writes "True" or "False" to its setting, and a
// change of the setting moves the box.
TEST_F(OthersFields, EachOptionBoxSetsItsSettingAndFollowsIt) {
    const std::pair<const wchar_t*, const char*> options[] = {
        {L"ePTKWJobTonerSave", "TonerSave"},     {L"ePTKWJobNoPrintBlankPages", "NoPrintBlankPages"},
        {L"IncludeUserdata", "IncludeUserdata"}, {L"chk_deptmask", "chk_deptmask"},
        {L"IDPrintEnable", "IDPrintEnable"},
    };
    // Set before runOthers(), so that the page is built under this support value when the boxes
    // are fetched.
    host->getConfig()["orvelle.supportss.enable"] = "2";
    runOthers();
    for (const auto& [id, setting] : options) {
        SCOPED_TRACE(setting);
        SmartPtr<XUL::CheckBox> box = widget(id);
        // The sequence true, false, true covers ticking and unticking whatever state the box
        // starts in, and it leaves the box ticked for the checks that follow.
        for (bool checked : {true, false, true}) {
            box->setChecked(checked);
            others().onOptionToggled(EventArg<XUL::Toggle>(box));
            EXPECT_EQ(value(setting), checked ? "True" : "False");
        }
        // The box was left ticked, so "False" and then "True" both have to move it. A box that
        // ignored the model would fail on the first of them.
        change(setting, "False");
        EXPECT_FALSE(box->isChecked());
        change(setting, "True");
        EXPECT_TRUE(box->isChecked());
    }
    // Unmasked, the department code shows in plain text; ID print brings its button alive.
    SmartPtr<XUL::CheckBox> mask = widget(L"chk_deptmask");
    // Unticking the mask does two things at once: it stores "False" and turns the password display
    // of the department code off. The model change below must bring the password display back
    // without the box being used.
    mask->setChecked(false);
    others().onOptionToggled(EventArg<XUL::Toggle>(mask));
    EXPECT_FALSE(SmartPtr<XUL::TextBox>(widget(L"DepartmentCode"))->isPassword());
    EXPECT_EQ(value("chk_deptmask"), "False");
    change("chk_deptmask", "True");
    EXPECT_TRUE(SmartPtr<XUL::TextBox>(widget(L"DepartmentCode"))->isPassword());
    // The enabled state of the ID print button hangs on the option's value in the model, so a
    // change made elsewhere also greys the button or revives it.
    change("IDPrintEnable", "False");
    EXPECT_FALSE(enabled(L"but_IDPrint"));
    change("IDPrintEnable", "True");
    EXPECT_TRUE(enabled(L"but_IDPrint"));
}

// The tick follows the value of JobSNMPCommunication, and the enabled state follows the rule for
// its option "SNMPCommunication". The two are independent, so the test drives them with different
// events.
TEST_F(OthersFields, TheSnmpBoxFollowsItsFeatureAndItsEnableRule) {
    change("JobSNMPCommunication", "None");
    EXPECT_FALSE(SmartPtr<XUL::CheckBox>(widget(L"ePTKWJobSNMPCommunication"))->isChecked());
    change("JobSNMPCommunication", "SNMPCommunication");
    EXPECT_TRUE(SmartPtr<XUL::CheckBox>(widget(L"ePTKWJobSNMPCommunication"))->isChecked());
    // A rule about the option "None" must not touch the box. Only the rule for "SNMPCommunication"
    // says whether the user may switch communication on.
    ModelEnableChange other(*host->model(), "JobSNMPCommunication", "None", false);
    others().onJobSnmpEnableChanged(other);
    EXPECT_TRUE(enabled(L"ePTKWJobSNMPCommunication"));
    // Forbidding the option greys the box and the button for the SNMP settings together. The
    // reverse is not symmetric, because allowing it again revives the box alone.
    ModelEnableChange off(*host->model(), "JobSNMPCommunication", "SNMPCommunication", false);
    others().onJobSnmpEnableChanged(off);
    EXPECT_FALSE(enabled(L"ePTKWJobSNMPCommunication"));
    EXPECT_FALSE(enabled(L"but_othSnmpSet"));
    ModelEnableChange on(*host->model(), "JobSNMPCommunication", "SNMPCommunication", true);
    others().onJobSnmpEnableChanged(on);
    EXPECT_TRUE(enabled(L"ePTKWJobSNMPCommunication"));
    EXPECT_FALSE(enabled(L"but_othSnmpSet")) << "enabling never brings the settings button back";
}

// The nickname check comes before any saving. A refused name must leave the model's nickname and
// the stored SNMP settings untouched, while an accepted one lets the same OK save both.
TEST_F(OthersFields, OkRefusesANicknameWithAForbiddenCharacterAndSavesNothingOfThePage) {
    // This flag makes OK store the SNMP settings. It has to be set here, or their absence after a
    // refused name would prove nothing.
    others().getSettings()["SnmpSet"] = true;
    modelValues()["SNMPCommunityName"] = "private-7";
    modelValues()["SNMPUserName"] = "operator";
    modelValues()["SNMPAuthPassword"] = "auth-secret-1";
    modelValues()["SNMPPrivPassword"] = "priv-secret-2";
    modelValues()["SNMPVersion"] = "rbV3";
    SmartPtr<XUL::TextBox> box = widget(L"ePTKWJobAuthentication_NickName");
    // One sample for each refused character: semicolon, tab, slash and question mark. The space in
    // "Anna B" further down shows that a blank is allowed.
    for (const wchar_t* refused : {L"Anna;B", L"Anna\tB", L"a/b", L"x?"}) {
        SCOPED_TRACE(narrow(refused));
        int dialogs = 0;
        // The error dialog runs its own message loop inside preAccept(), and this callback is
        // called on the turns of that loop. It does nothing until the dialog can be found and then
        // closes it with OK; without it the call would wait for a user.
        Win::installScriptedUser([&](const Win::LoopTurn&) {
            SmartPtr<XUL::GUI> dialog =
                host->getGUI()->findSubDialog(L"chrome://base/content/dlg_nicknameerrorchar.xul");
            if (!dialog)
                return;
            ++dialogs;
            Win::click(windowOf(*SmartPtr<XUL::SubDialog>(dialog->getRoot())->getOKButton()));
        });
        // The model gets a known name and the box a refused one. After OK the model must still say
        // "Before", so the box text was not taken over.
        modelValues()["NickName"] = "Before";
        box->updateValue(refused);
        EXPECT_FALSE(preAccept());
        // The callback refers to the local counter of this pass and has to be removed before that
        // counter goes out of scope.
        Win::installScriptedUser({});
        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(value("NickName"), "Before");
        // The SNMP user name is in the model and the flag is set, so the refused nickname is what
        // keeps it out of the stored settings.
        const PropertyManager stored = storedSettings();
        EXPECT_FALSE(stored.exists("SNMPUserName"));
    }
    box->updateValue(L"Anna B");
    EXPECT_TRUE(preAccept());
    EXPECT_EQ(value("NickName"), "Anna B");
    // The user name, community name and version are stored for the printer, but the two passwords
    // must not be among the saved settings.
    const PropertyManager stored = storedSettings();
    EXPECT_EQ(settingText(stored["SNMPUserName"]), "operator");
    EXPECT_EQ(settingText(stored["SNMPCommunityName"]), "private-7");
    EXPECT_EQ(settingText(stored["SNMPVersion"]), "rbV3");
    for (const char* secret : {"SNMPAuthPassword", "SNMPPrivPassword"})
        EXPECT_FALSE(stored.exists(secret)) << secret;
    // Looking for the two keys would miss a password saved under another name or inside another
    // value. The whole stored block is therefore turned into text and searched for the passwords
    // themselves.
    const std::string bytes = QvTesting::textOfStore(
        *Services::PrinterDataIO(Printer(L"Office"), L"KESTPrinterDefaultsPSettings").read());
    for (const char* secret : {"auth-secret-1", "priv-secret-2"})
        EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
    // The log is held to a stricter rule than the store: the community name is saved with the
    // settings but must not appear in a log line either.
    for (const std::string& line : log->lines())
        for (const char* secret : {"auth-secret-1", "priv-secret-2", "private-7"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

// SnmpSet is not set here, which is the state when the SNMP dialog was not confirmed. A user name
// in the model alone must not make OK write anything.
TEST_F(OthersFields, WithoutTheSnmpDialogConfirmedOkStoresNoSnmpSettings) {
    // Removed first, so that finding the value afterwards could only mean that this OK created it.
    PrinterRegistry(L"Office", L"KESTPrinterDefaultsPSettings").remove();
    modelValues()["SNMPUserName"] = "operator";
    EXPECT_TRUE(preAccept());
    EXPECT_FALSE(PrinterRegistry::exists(L"Office", L"KESTPrinterDefaultsPSettings"));
}

// OK has several independent jobs: the nickname, the SNMP settings and the custom forms. A refused
// form must stop neither of the others nor the closing of the sheet.
TEST_F(OthersFields, EveryOkCommitsTheCustomFormsAndAFailedCommitIsLoggedWhileTheRestRuns) {
    namespace Spooler = QvPlatform::Spooler;
    EXPECT_TRUE(preAccept()) << "no list: nothing to commit";
    others().customForms = others().makeFormsList({});
    others().customForms->appendForm(Form(L"Card", 100000, 148000), nullptr, false, false);
    // The count of 1 lets the first AddFormW call fail and later ones succeed, which is what
    // allows the second OK below to add the form.
    Spooler::failCall("AddFormW", ERROR_ACCESS_DENIED, 1);
    others().getSettings()["SnmpSet"] = true;
    modelValues()["SNMPUserName"] = "after-failure";
    SmartPtr<XUL::TextBox>(widget(L"ePTKWJobAuthentication_NickName"))->updateValue(L"Carla");
    // Emptied just before the OK under test, so a line naming the form can only come from this
    // commit.
    log->clear();
    EXPECT_TRUE(preAccept());
    // Both results belong to the OK whose form was refused. They show that the nickname and the
    // SNMP settings were still saved.
    EXPECT_EQ(value("NickName"), "Carla");
    EXPECT_EQ(settingText(storedSettings()["SNMPUserName"]), "after-failure");
    bool logged = false;
    for (const std::string& line : log->lines())
        logged = logged || line.find("\"Card\"") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_TRUE(Spooler::forms().empty());
    // The list is kept, and the next OK tries the refused form again.
    EXPECT_TRUE(preAccept());
    // Exactly one form is there after two attempts, so the retry added "Card" once and the failed
    // attempt left nothing behind.
    ASSERT_EQ(Spooler::forms().size(), 1u);
    EXPECT_EQ(Spooler::forms()[0].name, L"Card");
}

// The dialog adjusts unusable values before the user sees them, and OK stores what is shown. With
// PCLXL output the two right-hand positions are hidden, so "TOPRIGHT" becomes "BOTTOMLEFT"; with
// "Black-White" the colour "LightBlue" becomes "Black"; an empty font becomes "Helvetica". Of the
// size only a leading number counts, and it is raised to at least 6: "7pt" gives 7, "4" and "abc"
// give 6, "12abc" gives 12.
TEST_F(OthersFields, TheIdPrintDialogOffersWhatTheJobCanPrintAndStoresTheChoices) {
    struct Case {
        const char* name;
        Values before;
        std::wstring typedSize;
        // What the dialog showed: the shown position ids, the selected ids of the three lists.
        std::vector<std::wstring> positions;
        std::wstring position, font, colour;
        // What OK stored.
        const char* sizeAfter;
    };
    // The order matters, because the shown positions are compared with this list item by item.
    const std::vector<std::wstring> allPositions = {L"BOTTOMLEFT", L"TOPLEFT", L"BOTTOMRIGHT", L"TOPRIGHT"};
    const Case cases[] = {
        {"pclxl",
         {{"OutputPDL", "PCLXL"}, {"IDPrintPosition", "TOPRIGHT"}},
         L"12",
         {L"BOTTOMLEFT", L"TOPLEFT"},
         L"BOTTOMLEFT",
         L"Helvetica",
         L"Black",
         "12"},
        {"black and white",
         {{"Color", "Black-White"}, {"IDPrintFontColour", "LightBlue"}, {"IDPrintFont", "Monaco"}},
         L"7pt",
         allPositions,
         L"BOTTOMLEFT",
         L"Monaco",
         L"Black",
         "7"},
        {"colour",
         {{"IDPrintFontColour", "LightBlue"}, {"IDPrintPosition", "BOTTOMRIGHT"}, {"IDPrintFont", ""}},
         L"4",
         allPositions,
         L"BOTTOMRIGHT",
         L"Helvetica",
         L"LightBlue",
         "6"},
        {"zero", {}, L"0", allPositions, L"BOTTOMLEFT", L"Helvetica", L"Black", "6"},
        {"negative", {}, L"-3", allPositions, L"BOTTOMLEFT", L"Helvetica", L"Black", "6"},
        {"no number", {}, L"abc", allPositions, L"BOTTOMLEFT", L"Helvetica", L"Black", "6"},
        {"trailing text", {}, L"12abc", allPositions, L"BOTTOMLEFT", L"Helvetica", L"Black", "12"},
    };
    host->getConfig()["orvelle.supportss.enable"] = "2";
    runOthers();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The dialog's OK writes its choices to the model, so the features are emptied before each
        // row. Otherwise the "BOTTOMRIGHT" stored by the "colour" row would still be selected in
        // the "zero" row.
        for (const char* feature :
             {"OutputPDL", "Color", "IDPrintPosition", "IDPrintFont", "IDPrintFontColour"})
            modelValues()[feature] = "";
        for (const auto& [feature, v] : c.before)
            modelValues()[feature] = v;
        std::vector<std::wstring> shownPositions;
        std::wstring position, font, colour;
        // The dialog object can exist before its window does. The callback waits until the root is
        // realised, because the clicks and lists below need live controls.
        Win::installScriptedUser([&](const Win::LoopTurn&) {
            SmartPtr<XUL::GUI> dialog = others().idPrintDialog;
            if (!dialog || !dialog->getRoot()->isRealised())
                return;
            auto items = [&](const wchar_t* id) {
                return SmartPtr<XUL::DefaultListData>(
                    SmartPtr<XUL::ComboBox>(dialog->findComponent(id))->getData());
            };
            SmartPtr<XUL::DefaultListData> positions = items(L"cmb_IDPrintPosition");
            // Positions that cannot be used stay in the list as hidden items, so size() counts
            // them too and they have to be skipped by hand.
            for (uint64_t i = 0; i < positions->size(); ++i)
                if (!positions->at(i).isHidden())
                    shownPositions.push_back(positions->at(i).getId());
            // The selections are read before OK is clicked, while the dialog still exists. The
            // captured copies are compared after it has closed.
            position = positions->selectedItem().getId();
            font = items(L"cmb_IDPrintFont")->selectedItem().getId();
            colour = items(L"cmb_IDPrintFontColor")->selectedItem().getId();
            SmartPtr<XUL::TextBox>(dialog->findComponent(L"txt_FontSize"))->updateValue(c.typedSize);
            Win::click(windowOf(*SmartPtr<XUL::SubDialog>(dialog->getRoot())->getOKButton()));
        });
        // Returns only when the dialog has been closed, so the captured values and the model are
        // final in the checks that follow.
        others().onIDPrintClicked(eventOf<XUL::Button>(L"but_IDPrint"));
        Win::installScriptedUser({});
        EXPECT_EQ(shownPositions, c.positions);
        EXPECT_EQ(position, c.position);
        EXPECT_EQ(font, c.font);
        EXPECT_EQ(colour, c.colour);
        // Compared with what the dialog showed and not with what the model held before. In the
        // "pclxl" row the former "TOPRIGHT" must have been overwritten by "BOTTOMLEFT".
        EXPECT_EQ(value("IDPrintPosition"), narrow(c.position));
        EXPECT_EQ(value("IDPrintFont"), narrow(c.font));
        EXPECT_EQ(value("IDPrintFontColour"), narrow(c.colour));
        EXPECT_EQ(value("IDPrintFontSize"), c.sizeAfter);
        // The page has its own text boxes that repeat the choices; after OK they must match the
        // model, including a size that was corrected to 6.
        const std::pair<const wchar_t*, const char*> boxes[] = {
            {L"txt_IDPrintPosition", "IDPrintPosition"},
            {L"txt_IDPrintFont", "IDPrintFont"},
            {L"txt_IDPrintFontSize", "IDPrintFontSize"},
            {L"txt_IDPrintFontColor", "IDPrintFontColour"}};
        for (const auto& [id, feature] : boxes)
            EXPECT_EQ(boxText(id), widen(value(feature))) << narrow(id);
    }
}

// The page shown first, opened over a window of the application or of the control panel.
class OthersPageShown : public OthersFields {
protected:
    // The states start as false and with an empty address, so if the sheet never reaches the
    // callback, the rows expecting enabled controls fail.
    struct States {
        bool import = false, exportButton = false, customPaper = false, snmpSettings = false, link = false;
        std::wstring address;
    };
    // Opens the sheet on the Others page over a window of `openerClass` and reads the states.
    States show(const wchar_t* openerClass) {
        // A window class with the wanted name is registered because the page tells its
        // surroundings apart by the class of the window it opens over. The window itself needs no
        // behaviour of its own.
        WNDCLASSEXW cls{};
        cls.cbSize = sizeof cls;
        cls.lpfnWndProc = DefWindowProcW;
        cls.lpszClassName = openerClass;
        RegisterClassExW(&cls);
        HWND opener = CreateWindowExW(0, openerClass, L"Printers", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300,
                                      nullptr, nullptr, nullptr, nullptr);
        sheet.parent = opener;
        // Makes the Others page the one the sheet opens on, so that what it decides on being shown
        // has happened when the states are read.
        modelValues()["DefMenuSettings"] = "cmb_DefMenSet_tab_others";
        States states;
        runSheet({[&](const Win::LoopTurn&) {
                     // Read from inside the sheet's loop, while the page and its controls exist.
                     // The sheet is then closed with IDCANCEL, so nothing is saved between rows.
                     states = {enabled(L"Import"),        enabled(L"Export"),
                               enabled(L"but_CusPapSiz"), enabled(L"but_othSnmpSet"),
                               enabled(L"txtlnk_Carrow"), others().deviceAddress};
                 }},
                 IDCANCEL);
        // The order matters: the sheet lets go of the window before it is destroyed, and the class
        // can only be unregistered once no window uses it. Several rows register the same class
        // name again.
        sheet.parent = nullptr;
        DestroyWindow(opener);
        UnregisterClassW(openerClass, nullptr);
        return states;
    }
};

// Import and Export need both the control panel's window class and full access to the printer.
// Custom paper also needs a model selection other than "Universal", so an administrator gets the
// first two but not the third there. The SNMP settings button follows the same two conditions as
// Import and Export.
TEST_F(OthersPageShown, ImportExportAndCustomPaperNeedTheControlPanelAndAnAdministrator) {
    struct Case {
        const char* name;
        const wchar_t* opener;
        bool administrator;
        const char* selection;
        bool buttons, customPaper, snmp;
    };
    const Case cases[] = {
        {"application, administrator", L"AppFrame", true, "Lomaris", false, false, false},
        {"control panel, administrator", L"StubWindow", true, "Lomaris", true, true, true},
        {"control panel, user", L"StubWindow", false, "Lomaris", false, false, false},
        {"control panel, universal", L"StubWindow", true, "Universal", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // PRINTER_ACCESS_USE permits printing but not administration, which is how a plain user
        // appears to the page.
        Sp::setAccess(L"Office", c.administrator ? PRINTER_ALL_ACCESS : PRINTER_ACCESS_USE);
        modelValues()["ModelSelection"] = c.selection;
        const States states = show(c.opener);
        EXPECT_EQ(states.import, c.buttons);
        EXPECT_EQ(states.exportButton, c.buttons);
        EXPECT_EQ(states.customPaper, c.customPaper);
        EXPECT_EQ(states.snmpSettings, c.snmp);
    }
}

// The sources are tried in a fixed order: the status object's address, the printer's port, the
// model's LocalDiscoveryIP, then that of the initial device settings. The "local discovery" row
// fills both of the last two and expects the model's. Model number "ZAD" or a switched-off link
// greys it whatever address is known.
TEST_F(OthersPageShown, TheLinkIsAddressedFromTheStatusObjectThePortOrLocalDiscovery) {
    struct Case {
        const char* name;
        const char* modelNumber;
        const char* carrowLink;
        // An empty string and no value differ. With an empty address the status object exists and
        // the search goes on to the port; with no status object the link stays off even though the
        // port has an address.
        std::optional<std::string> statusAddress; // none: no status object
        std::wstring portAddress;                 // empty: the port's device is found by discovery
        const char* discovered;                   // the model's "LocalDiscoveryIP"
        const char* initialDiscovered;            // the initial device settings' one
        bool link;
        std::wstring address;
    };
    const Case cases[] = {
        {"status object", "", "True", "192.0.2.7", L"", "", "", true, L"192.0.2.7"},
        {"zad", "ZAD", "True", "192.0.2.7", L"", "", "", false, L""},
        {"link switched off", "", "False", "192.0.2.7", L"", "", "", false, L""},
        {"port", "", "True", "", L"192.0.2.9", "", "", true, L"192.0.2.9"},
        {"local discovery", "", "True", "", L"", "192.0.2.11", "192.0.2.12", true, L"192.0.2.11"},
        {"initial discovery", "", "True", "", L"", "", "192.0.2.12", true, L"192.0.2.12"},
        {"nothing found", "", "True", "", L"", "", "", false, L""},
        {"no status object", "", "True", std::nullopt, L"192.0.2.9", "", "", false, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto ports = std::make_shared<QvTesting::FakeDevicePorts>();
        // The port name is the same in all rows and only the address behind it varies, so an empty
        // address tests the step from the port to discovery.
        ports->printers[L"Office"] = {L"IP_192.0.2.9", c.portAddress};
        setDevicePorts(ports);
        modelValues()["ModelNumber"] = c.modelNumber;
        modelValues()["EnableCarrowLink"] = c.carrowLink;
        modelValues()["LocalDiscoveryIP"] = c.discovered;
        // The key is removed and not emptied, so rows without an initial address run with the
        // setting truly absent.
        host->getInitialDevSettings().remove("LocalDiscoveryIP");
        if (*c.initialDiscovered)
            host->getInitialDevSettings()["LocalDiscoveryIP"] = c.initialDiscovered;
        runOthers();
        // Running the page may already have found an address. It is cleared so that the check
        // below sees only what onPageShown() finds with this row's status object.
        others().deviceAddress.clear();
        if (c.statusAddress) {
            SmartPtr<MFPStatus> status(new MFPStatus(host->getConfig(), nullptr));
            status->setAddress(*c.statusAddress);
            host->setMFPStatus(status);
        } else {
            host->setMFPStatus(nullptr);
        }
        others().onPageShown(RawPtr<XUL::Visible>(widget(L"tab_others").get()));
        EXPECT_EQ(enabled(L"txtlnk_Carrow"), c.link);
        EXPECT_EQ(others().deviceAddress, c.address);
        // Both objects belong to this row and are withdrawn before the next one runs the page
        // again.
        host->setMFPStatus(nullptr);
        setDevicePorts(nullptr);
    }
}

// The scripted user types a nickname with ";", presses OK (the sheet stays), corrects it and
// presses OK again (the sheet closes).
TEST_F(OthersFields, OnTheSheetARefusedNicknameKeepsItOpenUntilItIsCorrected) {
    modelValues()["DefMenuSettings"] = "cmb_DefMenSet_tab_others";
    // Clicking gives the box the focus, selecting everything makes the typing replace the old
    // text, and the click on the department code takes the focus away again, so the nickname is
    // complete before OK is pressed.
    auto typeNickName = [this](const wchar_t* text) {
        return [this, text](const Win::LoopTurn&) {
            HWND box = windowOf(*widget(L"ePTKWJobAuthentication_NickName"));
            Win::click(box);
            SendMessageW(box, EM_SETSEL, 0, -1);
            Win::typeText(text);
            Win::click(windowOf(*widget(L"DepartmentCode")));
        };
    };
    int errorDialogs = 0;
    bool stayedOpen = false;
    // The steps run one after another, one per turn of the message loop. The third lands in the
    // error dialog's loop because the OK of the second has opened it, so the order must not
    // change.
    const INT_PTR result = runSheet({
        typeNickName(L"Anna;B"),
        [](const Win::LoopTurn& turn) { Win::pressSheetButton(turn.window, IDOK); },
        // In the error dialog's loop.
        [&](const Win::LoopTurn&) {
            SmartPtr<XUL::GUI> dialog =
                host->getGUI()->findSubDialog(L"chrome://base/content/dlg_nicknameerrorchar.xul");
            // A failed ASSERT leaves only this lambda and not the test, which is why the dialog is
            // also counted and checked afterwards.
            ASSERT_TRUE(dialog);
            ++errorDialogs;
            Win::click(windowOf(*SmartPtr<XUL::SubDialog>(dialog->getRoot())->getOKButton()));
        },
        [&](const Win::LoopTurn& turn) { stayedOpen = IsWindow(turn.window) != FALSE; },
        typeNickName(L"Anna B"),
    });
    // No closing button is passed to runSheet(), unlike the IDCANCEL used elsewhere, so the sheet
    // ends through OK once the steps are done. The result 1 and the stored "Anna B" show that this
    // second OK was accepted.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(errorDialogs, 1);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(value("NickName"), "Anna B");
}

} // namespace
