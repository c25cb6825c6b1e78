// The Others page's control handlers on a printer's document sheet: the code filter, the combo
// boxes and the features they follow, letterhead, the enable rules of blank pages and duplex
// adjustment, SNMP communication, the nickname, version information, the device page link, the
// custom paper sizes and help.
#include "tests/fixture/OthersTabFixture.h"

#include "core/TextConv.h"
#include "kvtc/snmp/MFPStatus.h"
#include "qvplatform/Controls.h"
#include "qvplatform/HtmlHelp.h"
#include "qvplatform/Shell.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/statics/Label.h"
#include "ui/components/tabs/TabPanel.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

using Texts = std::vector<std::string>;

// The selection changes of the features it watches, as "feature=value", and what the watched
// status object said of SNMP at each.
class ChangeRecorder : public SignalTarget {
public:
    // Connects one handler to all the features given, so their changes land in a single list. The
    // status object is optional, and without it snmpAtChange stays empty.
    ChangeRecorder(Model& model, std::initializer_list<const char*> features,
                   SmartPtr<MFPStatus> status = nullptr)
        : status(status) {
        for (const char* feature : features)
            model.onSelectionChange(feature).connect(this, &ChangeRecorder::onChange);
    }
    // The SNMP state is sampled inside the signal, because afterwards it could no longer be told
    // whether the session was switched before or after the feature. Entries of both lists match by
    // index until one of them is sorted.
    void onChange(ModelSelectionChange& change) {
        changes.push_back(change.feature + "=" + settingText(change.newValue));
        if (status)
            snmpAtChange.push_back(status->isSNMP());
    }
    SmartPtr<MFPStatus> status;
    Texts changes;
    std::vector<bool> snmpAtChange;
};

// The handlers are called directly with events built by pick() and eventOf(), apart from the last
// test, which works on the real windows.
class OthersHandlers : public QvTesting::OthersTabFixture {
protected:
    void SetUp() override {
        OthersTabFixture::SetUp();
        // The shell records the calls that open a page. The record is emptied before and after a
        // test, so counts start at zero and nothing is left for the next one.
        QvPlatform::Shell::reset();
        runOthers();
    }
    void TearDown() override {
        QvPlatform::Shell::reset();
        OthersTabFixture::TearDown();
    }
    template <class T> EventArg<T> eventOf(const wchar_t* id) { return EventArg<T>(SmartPtr<T>(widget(id))); }
    // Looks the index up by the item's id, so the tests do not depend on the order of the list.
    EventArg<XUL::ComboBox> pick(const wchar_t* list, const std::wstring& id) {
        return EventArg<XUL::ComboBox>(SmartPtr<XUL::ComboBox>(widget(list)), listOf(list)->getIndex(id));
    }
    // The box's value after the text is offered as the user's change.
    std::wstring offer(const wchar_t* id, const std::wstring& text) {
        SmartPtr<XUL::TextBox> box = widget(id);
        box->setAttribute(L"value", text);
        return box->getValue();
    }
};

// Characters outside the permitted set are dropped and the rest close up in their order: "ab 1#2"
// becomes "ab12". Letters means ASCII letters only, as the row with an umlaut and a Cyrillic
// letter keeps just "xy". Text made up of nothing but refused characters leaves an empty box.
TEST_F(OthersHandlers, TheCodeBoxesKeepOnlyLettersDigitsDotsDashesAndUnderscoresInOrder) {
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"ab 1#2", L"ab12"}, {L"A-b.c_9", L"A-b.c_9"}, {L"\u00e4x\u0416y", L"xy"}, {L"  ;:/\\", L""},
        {L"", L""},
    };
    // Set before the page is run again, so that the code boxes are built with this value in place.
    modelValues()["CvNModel"] = "True";
    runOthers();
    for (const auto& [typed, kept] : cases) {
        SCOPED_TRACE(narrow(typed));
        // First the filter alone, which rewrites the text inside the event argument, then the same
        // text through both boxes. The second part proves that the filter is really connected to
        // each of them.
        SmartPtr<XUL::TextChangeEventArg> arg(
            new XUL::TextChangeEventArg(SmartPtr<XUL::TextBox>(widget(L"DepartmentCode")), typed, 0));
        others().filterCodeCharacters(arg);
        EXPECT_EQ(arg->value, kept);
        EXPECT_EQ(offer(L"DepartmentCode", typed), kept);
        EXPECT_EQ(offer(L"ProjectCode", typed), kept);
    }
}

// The stored setting is the id of the list item itself, so picking an item and reading the model
// give the same text.
TEST_F(OthersHandlers, APageItemSetsTheDefaultTabAndAHiddenChoiceMovesToTheFirstItem) {
    others().onComboSelected(pick(L"cmb_DefMenSet", L"cmb_DefMenSet_tab_others"));
    EXPECT_EQ(value("DefMenuSettings"), "cmb_DefMenSet_tab_others");
    EXPECT_EQ(listOf(L"cmb_DefMenSet")->selectedItem().getId(), L"cmb_DefMenSet_tab_others");

    // The setting moves to the basic page before the Others item is hidden. The change back is
    // then a real one, and the handler has to deal with a choice that can no longer be shown.
    change("DefMenuSettings", "cmb_DefMenSet_tab_basic");
    listOf(L"cmb_DefMenSet")->setHidden(L"cmb_DefMenSet_tab_others", true);
    change("DefMenuSettings", "cmb_DefMenSet_tab_others");
    const std::wstring first = listOf(L"cmb_DefMenSet")->at(0).getId();
    EXPECT_EQ(value("DefMenuSettings"), narrow(first));
    // Guards the check above: if the hidden item were itself the first one, moving to the first
    // item could not be told from staying put.
    EXPECT_NE(first, L"cmb_DefMenSet_tab_others");
}

// Unlike the default tab, a value whose item is hidden does not fall back to the first item here.
// The list simply keeps showing "one".
TEST_F(OthersHandlers, AnLdapValueWhoseItemIsHiddenLeavesTheSelection) {
    modelValues()["UserAuthenticationType"] = "LDAP";
    modelValues()["ModelSelection"] = "Lomaris";
    // Each name is closed by "#", so this text yields the two items "one" and "two". The page has
    // to run again to build the list from it.
    modelValues()["LDAPServerNames"] = "one#two#";
    host->getInitialDevSettings()["ModelSelection"] = "Lomaris";
    runOthers();
    others().onComboSelected(pick(L"LDAP", L"one"));
    EXPECT_EQ(value("LDAP"), "one");
    EXPECT_EQ(listOf(L"LDAP")->selectedItem().getId(), L"one");
    listOf(L"LDAP")->setHidden(L"two", true);
    change("LDAP", "two");
    EXPECT_EQ(listOf(L"LDAP")->selectedItem().getId(), L"one");
}

// With no radio checked the mode falls back to "LetterHeadOff". EnhanceLetterhead is "True" only
// for the enhance mode, so both features must be written together.
TEST_F(OthersHandlers, TheFirstCheckedLetterheadRadioDecidesTheModeAndTheModeChecksItsRadio) {
    struct Case {
        bool off, on, enhance;
        const char* mode;
        const char* enhanced;
    };
    const Case cases[] = {
        {false, false, true, "LetterHeadEnhance", "True"},
        {false, true, false, "LetterHeadOn", "False"},
        {true, false, false, "LetterHeadOff", "False"},
        {false, false, false, "LetterHeadOff", "False"},
    };
    OthersPlugin& plugin = others();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode + std::string(c.off ? " off" : "") + (c.on ? " on" : "") +
                     (c.enhance ? " enhance" : ""));
        // The start state is chosen so that leftovers show up. For the "on" row the mode is
        // already right, but EnhanceLetterhead still has to go from "True" to "False".
        change("LetterHeadPrintMode", "LetterHeadOn");
        change("EnhanceLetterhead", "True");
        // The radios are set after the model changes, because a change of the mode checks its own
        // radio and would undo them.
        plugin.letterHeadOffRadio->setChecked(c.off);
        plugin.letterHeadOnRadio->setChecked(c.on);
        plugin.letterHeadEnhanceRadio->setChecked(c.enhance);
        // The event names the "on" radio in every row, even where another one is checked. The mode
        // must therefore come from the state of the three radios and not from the sender.
        plugin.onLetterHeadToggled(eventOf<XUL::Toggle>(L"radLetterHeadOn"));
        EXPECT_EQ(value("LetterHeadPrintMode"), c.mode);
        EXPECT_EQ(value("EnhanceLetterhead"), c.enhanced);
    }
    change("LetterHeadPrintMode", "LetterHeadEnhance");
    EXPECT_FALSE(plugin.letterHeadOffRadio->isChecked());
    EXPECT_TRUE(plugin.letterHeadEnhanceRadio->isChecked());
    // A mode that none of the radios stands for must leave all three unchecked and not keep the
    // last one. The event is made by hand and the model is set to match.
    ModelSelectionChange other(*host->model(), "LetterHeadPrintMode", PropertyValue(),
                               PropertyValue("Other"));
    modelValues()["LetterHeadPrintMode"] = "Other";
    plugin.onLetterHeadModeChanged(other);
    for (XUL::RadioButton* radio : {plugin.letterHeadOffRadio.get(), plugin.letterHeadOnRadio.get(),
                                    plugin.letterHeadEnhanceRadio.get()})
        EXPECT_FALSE(radio->isChecked());
}

// The rules declare "True" off at first, while one side is printed: the tab opens with it greyed.
TEST_F(OthersHandlers, DuplexAdjustmentOpensGreyedWhileOneSideIsPrinted) {
    // The starting value the test relies on. If another default came in, the greyed box below
    // would no longer be explained by one-sided printing.
    ASSERT_EQ(value("_2SidePrinting"), "None");
    EXPECT_FALSE(host->model()->getEnabled("DuplexAdjustment", "True"));
    EXPECT_FALSE(enabled(L"DuplexAdjustment"));
}

// The rules do more than grey the box: going back to "None" also resets a chosen "True" to
// "False", so no adjustment stays active that the user can no longer see as available.
TEST_F(OthersHandlers, TwoSidedPrintingRulesGreyDuplexAdjustmentAndABookletGreysBlankPages) {
    change("_2SidePrinting", "LongEdge");
    EXPECT_TRUE(enabled(L"DuplexAdjustment"));
    change("DuplexAdjustment", "True");
    EXPECT_EQ(value("DuplexAdjustment"), "True");
    change("_2SidePrinting", "None");
    EXPECT_FALSE(enabled(L"DuplexAdjustment"));
    EXPECT_EQ(value("DuplexAdjustment"), "False");
    change("_2SidePrinting", "LongEdge");
    EXPECT_TRUE(enabled(L"DuplexAdjustment"));

    EXPECT_TRUE(enabled(L"ePTKWJobNoPrintBlankPages"));
    // Blank pages follow another rule than duplex adjustment. Long-edge printing leaves that
    // option usable, and only the booklet greys it until the mode is left.
    change("_2SidePrinting", "Booklet");
    EXPECT_FALSE(enabled(L"ePTKWJobNoPrintBlankPages"));
    change("_2SidePrinting", "None");
    EXPECT_TRUE(enabled(L"ePTKWJobNoPrintBlankPages"));
}

// A check box needs two permitted values to be of use. With "False" forbidden only "True" is left,
// so there is nothing to choose and the box is disabled, even though its current value is allowed.
TEST_F(OthersHandlers, RulesAllowingOnlyOneDuplexAdjustmentOptionDisableItsBox) {
    // Long-edge printing is switched on first, since with one-sided printing the box would be
    // greyed anyway and the rule under test could not be seen.
    change("_2SidePrinting", "LongEdge");
    change("DuplexAdjustment", "True");
    SmartPtr<State::Transition> rules(new State::Transition());
    rules->addEnabledTransition("DuplexAdjustment", "False", false);
    host->model()->apply(rules);
    EXPECT_FALSE(enabled(L"DuplexAdjustment"));
    // Both options allowed again: the box comes back.
    rules = new State::Transition();
    rules->addEnabledTransition("DuplexAdjustment", "False", true);
    host->model()->apply(rules);
    EXPECT_TRUE(enabled(L"DuplexAdjustment"));
}

// Visibility hangs on a feature of its own, EnableDuplexAdjustmentSupport, while the rules of
// DuplexAdjustment itself only grey the box.
TEST_F(OthersHandlers, TheDuplexAdjustmentBoxIsShownWhileItsSupportAllowsTrue) {
    SmartPtr<State::Transition> rules(new State::Transition());
    rules->addEnabledTransition("EnableDuplexAdjustmentSupport", "True", false);
    host->model()->apply(rules);
    EXPECT_FALSE(visible(L"DuplexAdjustment"));
    rules = new State::Transition();
    rules->addEnabledTransition("EnableDuplexAdjustmentSupport", "True", true);
    host->model()->apply(rules);
    EXPECT_TRUE(visible(L"DuplexAdjustment"));
}

// The device session goes off first and the three features follow. Whatever reacts to a feature
// change then already finds the session off and does not start talking to the device again.
TEST_F(OthersHandlers, UntickingSnmpSetsTheThreeFeaturesNoneAfterSwitchingTheDeviceSessionOff) {
    SmartPtr<MFPStatus> status(new MFPStatus("127.0.0.1", "", host->getConfig(), nullptr));
    host->setMFPStatus(status);
    change("JobSNMPCommunication", "SNMPCommunication");
    // Created after the feature has been switched on, so that change is not recorded and the list
    // holds only what the untick causes.
    ChangeRecorder recorder(
        *host->model(),
        {"JobSNMPCommunication", "ExplicitJobSNMPCommunication", "ExplicitXMLJobSNMPCommunication"}, status);
    SmartPtr<XUL::CheckBox> box = widget(L"ePTKWJobSNMPCommunication");
    box->setChecked(false);
    others().onSnmpCommunicationToggled(EventArg<XUL::Toggle>(box));
    EXPECT_FALSE(status->isSNMP());
    // The order among the three features is not part of the rule, so the texts are sorted before
    // comparing. The SNMP samples no longer line up with them, which does no harm because all
    // three must be false.
    std::sort(recorder.changes.begin(), recorder.changes.end());
    EXPECT_EQ(recorder.changes, (Texts{"ExplicitJobSNMPCommunication=None",
                                       "ExplicitXMLJobSNMPCommunication=None", "JobSNMPCommunication=None"}));
    EXPECT_EQ(recorder.snmpAtChange, (std::vector<bool>{false, false, false}));

    // Ticking the box again must bring back both sides, the session and the feature.
    box->setChecked(true);
    others().onSnmpCommunicationToggled(EventArg<XUL::Toggle>(box));
    EXPECT_TRUE(status->isSNMP());
    EXPECT_EQ(value("JobSNMPCommunication"), "SNMPCommunication");
    host->setMFPStatus(nullptr);
}

// With support "1" or "2" and an id set, the typed name ends up as the new id, while the nickname
// gets the former id back: "Anna" over "P-7" leaves the nickname "P-7" and the id "Anna". Without
// an id, or with support "0", only the nickname changes.
TEST_F(OthersHandlers, ANicknameReachesThePastrelIdOnlyWhenOneIsSet) {
    struct Case {
        const char* secureSupport;
        const char* pastrelId;
        const char* nickAfter; // the nickname follower puts a set Pastrel id back
        const char* pastrelAfter;
    };
    const Case cases[] = {{"1", "", "Anna", ""},
                          {"1", "P-7", "P-7", "Anna"},
                          {"2", "P-7", "P-7", "Anna"},
                          {"0", "P-7", "Anna", "P-7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.secureSupport) + " " + c.pastrelId);
        host->getConfig()["orvelle.supportss.enable"] = c.secureSupport;
        // Both values are put back by hand, because a row with an id swaps them and the next row
        // needs its own starting point.
        modelValues()["PastrelID"] = c.pastrelId;
        modelValues()["NickName"] = "????";
        SmartPtr<XUL::TextBox> box = widget(L"ePTKWJobAuthentication_NickName");
        // The box gets its text first, then the handler is called with a matching event, so both
        // agree on what was typed.
        box->updateValue(L"Anna");
        others().onNickNameChanged(
            SmartPtr<XUL::TextChangeEventArg>(new XUL::TextChangeEventArg(box, L"Anna", 0)));
        EXPECT_EQ(value("NickName"), c.nickAfter);
        EXPECT_EQ(value("PastrelID"), c.pastrelAfter);
    }
}

// For the product "WQZ" the label depends on the driver technology, and other products show the
// configured driver name. The comparison is case-sensitive: "PSCRIPT" has its own label, while
// "pscript" falls through to the general version text.
TEST_F(OthersHandlers, TheVersionLabelNamesTheDriverOrItsTechnology) {
    struct Case {
        const char* product;
        const char* tech;
        std::wstring label;
    };
    const Case cases[] = {
        {"WQZ", "PSCRIPT", L"$IDS_KEST_PD_PS;"},      {"WQZ", "UNIDRV", L"$IDS_KEST_PD;"},
        {"WQZ", "XPS", L"$IDS_KEST_PD_XPS;"},         {"WQZ", "pscript", L"$IDS_VERSION_DRIVER;"},
        {"Other", "PSCRIPT", L"Qvist Office Driver"},
    };
    host->getConfig()["orvelle.driver.name"] = "Qvist Office Driver";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.product) + " " + c.tech);
        modelValues()["Product"] = c.product;
        host->getConfig()["orvelle.driver.tech"] = c.tech;
        // Stays without a value until the dialog has been seen, so a dialog that never opened is
        // not mistaken for one with an empty label.
        std::optional<std::wstring> shown;
        bool pluginsHidden = false;
        // Runs on the turns of the dialog's loop. It reads what it needs while the dialog exists
        // and clicks OK last, which lets onVersionInfoClicked() return.
        Win::installScriptedUser([&](const Win::LoopTurn&) {
            SmartPtr<XUL::GUI> dialog =
                host->getGUI()->findSubDialog(L"chrome://base/content/dlg_versionInfo.xul");
            if (!dialog)
                return;
            shown = SmartPtr<XUL::Label>(dialog->findComponent(L"lblDriverVersion"))->getLabel();
            pluginsHidden = !dialog->findComponent(L"pluginsVer")->isVisible() &&
                            !dialog->findComponent(L"pluginsVerBox")->isVisible();
            SmartPtr<XUL::SubDialog> root = dialog->getRoot();
            Win::click(windowOf(*root->getOKButton()));
        });
        others().onVersionInfoClicked(eventOf<XUL::Button>(L"but_VerInf"));
        Win::installScriptedUser({});
        ASSERT_TRUE(shown) << "the dialog was shown";
        EXPECT_EQ(*shown, c.label);
        EXPECT_TRUE(pluginsHidden);
    }
}

// An IPv6 address is put in brackets, since its colons would otherwise run into the port number.
// The ipv6-literal.net spelling, in either letter case, is first turned back into colons and lower
// case. A host name is used as it is, but one with a space, quote, slash or question mark opens
// nothing.
TEST_F(OthersHandlers, TheDeviceLinkOpensTheDevicesWebPagesForAddressesOnly) {
    struct Case {
        std::wstring address;
        bool linkEnabled;
        std::optional<std::wstring> url;
    };
    const Case cases[] = {
        {L"192.0.2.7", true, L"http://192.0.2.7:8080/?MAIN=DEVICE"},
        {L"2001:db8::1", true, L"http://[2001:db8::1]:8080/?MAIN=DEVICE"},
        {L"2001-db8--1.ipv6-literal.net", true, L"http://[2001:db8::1]:8080/?MAIN=DEVICE"},
        {L"2001-DB8--1.IPV6-LITERAL.NET", true, L"http://[2001:db8::1]:8080/?MAIN=DEVICE"},
        {L"printer-3.example.org", true, L"http://printer-3.example.org:8080/?MAIN=DEVICE"},
        {L"printer 3", true, std::nullopt},
        {L"printer\"3", true, std::nullopt},
        {L"printer/3", true, std::nullopt},
        {L"evil.org/x?", true, std::nullopt},
        {L"", true, std::nullopt},
        {L"192.0.2.7", false, std::nullopt},
    };
    SmartPtr<XUL::Visible> link = widget(L"txtlnk_Carrow");
    ASSERT_TRUE(others().buttons.count("txtlnk_Carrow")) << "the link is a button of the page";
    for (const Case& c : cases) {
        SCOPED_TRACE(narrow(c.address) + (c.linkEnabled ? "" : " (disabled)"));
        // The recorded calls are emptied for each row, so the count of one belongs to this address
        // alone.
        QvPlatform::Shell::reset();
        others().deviceAddress = c.address;
        // The last row has a usable address but a disabled link. The handler must look at the
        // link's state itself, because it is called here without a click.
        link->setEnabled(c.linkEnabled);
        others().onDevicePageClicked(eventOf<XUL::Button>(L"txtlnk_Carrow"));
        const std::vector<QvPlatform::Shell::ExecuteCall> calls = QvPlatform::Shell::executeCalls();
        if (!c.url) {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].verb, L"open");
        EXPECT_EQ(calls[0].file, *c.url);
        // Everything goes into the file argument and nothing into the parameters, so no part of
        // the address can be taken as a separate argument.
        EXPECT_EQ(calls[0].parameters, L"");
        EXPECT_EQ(calls[0].show, SW_SHOWNORMAL);
        EXPECT_EQ(calls[0].owner, nullptr);
    }
}

// The dialog lists only the forms that suit the printer family. "Banner", by far the largest of
// the three, is missing both from the dialog and from the list the page keeps.
TEST_F(OthersHandlers, TheCustomPaperButtonOpensTheDialogOverTheFamilysForms) {
    addForm(L"Card", 100000, 148000);
    addForm(L"Banner", 300000, 900000);
    addForm(L"Poster", 210000, 297000);
    std::vector<std::wstring> shown;
    Win::installScriptedUser([&](const Win::LoopTurn& turn) {
        SmartPtr<XUL::GUI> dialog =
            others().gui->findSubDialog(L"chrome://base/content/dlg_custompapersize.xul");
        ASSERT_TRUE(dialog);
        // The rows are read from the real list view, and the first column holds the form's name.
        for (const Win::ListViewRow& row :
             Win::listViewRows(windowOf(*dialog->findComponent(L"CustomPapers"))))
            shown.push_back(row.texts.at(0));
        SmartPtr<XUL::SubDialog> root = dialog->getRoot();
        // The dialog is left through Cancel, and the list must still be there afterwards. It is
        // thus created by opening the dialog and does not depend on its OK.
        Win::click(windowOf(*root->getCancelButton()));
    });
    others().onCustomPaperClicked(eventOf<XUL::Button>(L"but_CusPapSiz"));
    Win::installScriptedUser({});
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"Card", L"Poster"}));
    ASSERT_TRUE(others().customForms);
    EXPECT_EQ(others().customForms->size(), 2u) << "the list stays for export, import and apply";
}

TEST_F(OthersHandlers, HelpIsShownForTheOthersPageOnly) {
    SmartPtr<XUL::TabPanel> panel = host->getGUI()->getRoot();
    // The const view picks the overload of getPages() that hands out the pages for reading.
    const std::vector<SmartPtr<XUL::TabPage>>& pages = std::as_const(*panel).getPages();
    ASSERT_GE(pages.size(), 2u);
    for (int page = 0; page < static_cast<int>(pages.size()); ++page) {
        panel->setSelectedPage(page);
        // The recorded help calls add up over the loop, so the count is compared with the one from
        // just before and not with zero.
        const size_t before = QvPlatform::HtmlHelp::calls().size();
        others().onHelp(EventArg<XUL::TabPanel>(panel));
        // The equality works in both directions: the Others page must add a call, and any other
        // page must not.
        EXPECT_EQ(QvPlatform::HtmlHelp::calls().size() > before,
                  pages[static_cast<size_t>(page)]->getId() == L"tab_others")
            << narrow(pages[static_cast<size_t>(page)]->getId());
    }
}

// The page on the Win32 peers, driven as the demo drives it.
TEST_F(OthersHandlers, OnTheSheetTheCodeBoxFiltersTypingAndSnmpCanBeSwitchedOff) {
    modelValues()["DefMenuSettings"] = "cmb_DefMenSet_tab_others";
    // These start with the values opposite to the expected ones, so a step that never ran makes
    // the test fail.
    std::wstring shown;
    bool duplexGreyed = false;
    bool snmpChecked = true;
    const INT_PTR result = runSheet({
        // 2-sided printing switched on and off again, as the Basic page does it.
        [&](const Win::LoopTurn&) { change("_2SidePrinting", "LongEdge"); },
        [&](const Win::LoopTurn&) { change("_2SidePrinting", "None"); },
        [&](const Win::LoopTurn&) {
            // Asks the window itself and not the page's widget, so the greying must have reached
            // the control on the screen after two-sided printing went on and off.
            duplexGreyed = !IsWindowEnabled(windowOf(*widget(L"DuplexAdjustment")));
            HWND code = windowOf(*widget(L"DepartmentCode"));
            Win::click(code);
            // Selects the old text so that the typing replaces it and the result does not depend
            // on what the box held before.
            SendMessageW(code, EM_SETSEL, 0, -1);
            Win::typeText(L"ab 1#2");
        },
        [&](const Win::LoopTurn&) {
            HWND code = windowOf(*widget(L"DepartmentCode"));
            // GetWindowTextW also writes a terminating null, hence one extra character. The resize
            // to the returned length cuts it off again, or the comparison with "ab12" would fail.
            std::wstring text(static_cast<size_t>(GetWindowTextLengthW(code)) + 1, L'\0');
            text.resize(
                static_cast<size_t>(GetWindowTextW(code, text.data(), static_cast<int>(text.size()))));
            shown = text;
            // A single click has to untick the box, so SNMP communication must be on when the
            // sheet opens. The state is read in the next step, once the click has been handled.
            Win::click(windowOf(*widget(L"ePTKWJobSNMPCommunication")));
        },
        [&](const Win::LoopTurn&) {
            snmpChecked = SendMessageW(windowOf(*widget(L"ePTKWJobSNMPCommunication")), BM_GETCHECK, 0, 0) ==
                          BST_CHECKED;
        },
    });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(duplexGreyed);
    EXPECT_EQ(shown, L"ab12");
    // The model holds the filtered text as well, so the refused characters were removed before the
    // code was taken over and not just hidden in the box.
    EXPECT_EQ(value("DepartmentCode"), "ab12");
    EXPECT_FALSE(snmpChecked);
    EXPECT_EQ(value("JobSNMPCommunication"), "None");
    EXPECT_EQ(value("ExplicitJobSNMPCommunication"), "None");
}

} // namespace
