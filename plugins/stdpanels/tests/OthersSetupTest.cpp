// The Others page's set-up on a printer's document sheet: what it adds to a GUI in each UI
// mode, the visibility and enable rules of the model, the configuration and the output
// language, the settings it corrects, and the handlers connected ahead of the others.
#include "tests/fixture/OthersTabFixture.h"

#include "basic/BasicPlugin.h"
#include "core/PrinterRegistry.h"
#include "core/TextConv.h"
#include "sdk/tests/support/StoreText.h"
#include "services/URLResolver.h"
#include "ui/components/Toolkit.h"
#include "ui/components/tabs/TabPanel.h"
#include "ui/xul/RootDocument.h"
#include "ui/components/dialogs/SubDialog.h"
#include "qvplatform/Controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

using Ids = std::vector<std::wstring>;
using Texts = std::vector<std::string>;
using Values = std::vector<std::pair<const char*, const char*>>;

// The tests share one pattern: put configuration, device settings and model values in place, run
// the page's set-up, then check the widgets and the model values it corrected. Many run the set-up
// once per table row on the same host, so a row has to write every input its rule reads or it
// inherits the one before. Tests that need a special document or connection order build their own
// GUI and plugin instead of calling runOthers.
class OthersSetup : public QvTesting::OthersTabFixture {
protected:
    // The device settings the host starts from.
    // A new host whose printer has no stored device settings, so that it reads these.
    void initialDevSettings(std::initializer_list<std::pair<const char*, const char*>> values) {
        // The order matters. Stored settings would be read in place of the file, so they go first;
        // the file must exist before setUp makes the host that reads it; and the old pages are
        // destroyed before that host takes over.
        PrinterRegistry(L"Office", L"KESTPrinterDefaultsPSettings").remove();
        QvTesting::writeHostFile(L"C:\\drivers\\Qd6udevSettings.xml", QvTesting::defaultsFile(values));
        sheet.destroyPages();
        setUp();
    }
    // This writes to the current host's model. Since initialDevSettings makes a new host, table
    // rows that need both call that one first.
    void setValues(const Values& values) {
        for (const auto& [feature, v] : values)
            modelValues()[feature] = v;
    }
    void setConfig(const Values& values) {
        for (const auto& [key, v] : values)
            host->getConfig()[key] = v;
    }
};

TEST_F(OthersSetup, EachModeAddsThePageOrConnectsThePromptsTheConfigurationAsksFor) {
    struct Case {
        const char* mode;
        bool enabled;
        const char* cancelJob;
        Values popups;
        // The first tells whether tab_others exists after the build, the second whether
        // configureUI kept the GUI in the plugin. They differ in PrePrint and DevProp, where the
        // GUI is kept but no page is added.
        bool page, stored;
        Texts prompts; // the print-time dialogs the build shows, in order
    };
    const Values all = {
        {"PopupDeptCode", "true"}, {"PopupLDAPServersList", "true"}, {"PopupProjCode", "true"}};
    // Being disabled stops the plugin in DocProp but not in PDC, which gets the page anyway. In
    // PrePrint a CancelJob of True suppresses all three prompts, and a switch set to "false"
    // counts as off. DevProp shows no prompt even with every switch on.
    const Case cases[] = {
        {"DocProp", true, "False", {}, true, true, {}},
        {"DocProp", false, "False", {}, false, false, {}},
        {"PDC", false, "False", {}, true, true, {}},
        {"PrePrint", true, "True", all, false, true, {}},
        {"PrePrint", true, "False", {{"PopupProjCode", "true"}}, false, true, {"dlg_invalidprojectcode"}},
        {"PrePrint",
         true,
         "False",
         all,
         false,
         true,
         {"dlg_invaliddeptcode", "dlg_ldapserverselection", "dlg_invalidprojectcode"}},
        {"PrePrint", true, "False", {{"PopupDeptCode", "false"}}, false, true, {}},
        {"DevProp", true, "False", all, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.enabled ? " enabled" : " disabled") + " CancelJob " +
                     c.cancelJob);
        // Switches from the previous row would otherwise leak into this one. Removing them also
        // means that an empty popups list tests absent keys rather than keys set to false.
        for (const char* key : {"PopupDeptCode", "PopupLDAPServersList", "PopupProjCode"})
            host->getConfig().remove(key);
        setConfig(c.popups);
        host->getConfig()["UIMode"] = c.mode;
        modelValues()["CancelJob"] = c.cancelJob;
        // LDAP authentication with one listed server and none chosen gives the server prompt
        // something to ask; the row's switches then decide whether it appears.
        modelValues()["UserAuthenticationType"] = "LDAP";
        modelValues()["LDAPServerNames"] = "one#";
        modelValues()["LDAP"] = "";
        SmartPtr<OthersPlugin> plugin = makeOthers();
        plugin->setEnabled(c.enabled);
        SmartPtr<XUL::GUI> gui(new XUL::GUI(host->getToolkit(), L"root_document", nullptr));
        // The tab page needs the root tab panel to go into. PrePrint has no tabs, so a bare box is
        // enough of a document for its prompts.
        if (std::string(c.mode) != "PrePrint")
            gui->addDocumentPart(XUL::rootTabPanelPart());
        else
            gui->addDocumentPart(QvTesting::storeWithText("<vbox id=\"printtime\"/>"));
        plugin->configureUI(gui);
        EXPECT_EQ(plugin->gui == gui, c.stored);
        // The user answers each prompt: a code typed, or the one server chosen, then OK.
        Texts prompts;
        // The prompts open while build() is running, so the user must be installed before it. Each
        // call answers at most one dialog and returns, which makes the recorded names follow the
        // order in which the dialogs appeared.
        Win::installScriptedUser([&](const Win::LoopTurn&) {
            for (const wchar_t* name :
                 {L"dlg_invaliddeptcode", L"dlg_ldapserverselection", L"dlg_invalidprojectcode"}) {
                SmartPtr<XUL::GUI> dialog =
                    gui->findSubDialog(L"chrome://base/content/" + std::wstring(name) + L".xul");
                // A dialog may not exist yet, or may exist without being on screen; it can only be
                // answered once it is realised, so a later turn tries again.
                if (!dialog || !dialog->getRoot()->isRealised())
                    continue;
                prompts.push_back(narrow(name));
                // The three dialogs share this answering code: each lookup that finds nothing is
                // skipped, so only the controls the open dialog really has are filled in.
                if (SmartPtr<XUL::ComboBox> list = dialog->findComponent(L"LDAPServerlist"))
                    list->onSelect.emit(EventArg<XUL::ComboBox>(list, 0));
                for (const wchar_t* box : {L"edt_InvDCDeptCodeToCheck", L"edt_InvProjCodeToCheck"})
                    if (SmartPtr<XUL::TextBox> code = dialog->findComponent(box))
                        code->setAttribute(L"value", L"1");
                SmartPtr<XUL::SubDialog> root = dialog->getRoot();
                Win::click(windowOf(*root->getOKButton()));
                return;
            }
        });
        gui->build();
        // The callback refers to this pass's gui and prompts, so it is taken away before they go
        // out of scope.
        Win::installScriptedUser({});
        EXPECT_EQ(static_cast<bool>(gui->findComponent(L"tab_others")), c.page);
        EXPECT_EQ(prompts, c.prompts);
    }
}

TEST_F(OthersSetup, TheZadModelHidesItsSixteenElementsAndOthersShowThem) {
    const wchar_t* const sixteen[] = {L"txtlnk_Carrow",
                                      L"ePTKWJobTonerSave",
                                      L"ePTKWJobNoPrintBlankPages",
                                      L"GrpLetterhead",
                                      L"ePTKWJobSNMPCommunication",
                                      L"but_othSnmpSet",
                                      L"but_addPrinter",
                                      L"lblNickName",
                                      L"ePTKWJobAuthentication_NickName",
                                      L"but_IDPrint",
                                      L"lblDepartmentCode",
                                      L"DepartmentCode",
                                      L"chk_deptmask",
                                      L"sepOthers1",
                                      L"sepOthers2",
                                      L"sepOthers3"};
    // With this switch at 0 the ID print button would be hidden for every model, and its check
    // below could not tell ZAD from the others.
    host->getConfig()["orvelle.supportss.enable"] = "1";
    // The model number must match exactly: the longer ZAD2 and the lower-case zad both keep all
    // the elements.
    for (const char* number : {"ZAD", "ZAD2", "zad"}) {
        SCOPED_TRACE(number);
        modelValues()["ModelNumber"] = number;
        runOthers();
        for (const wchar_t* id : sixteen)
            EXPECT_EQ(visible(id), std::string(number) != "ZAD") << narrow(id);
        // This button is not in the list and must stay visible for ZAD too, so hiding the whole
        // page would not pass.
        EXPECT_TRUE(visible(L"but_CusPapSiz"));
        EXPECT_FALSE(enabled(L"but_addPrinter"));
    }
}

TEST_F(OthersSetup, TheLetterheadGroupIsHiddenForExKelvarnExactly) {
    // Case and length both count: the lower-case name and the one with a trailing space still show
    // the group.
    for (const char* selection : {"EX-KELVARN", "ex-kelvarn", "EX-KELVARN ", "Universal"}) {
        SCOPED_TRACE(selection);
        // The selection is given through the device settings the host starts from, not through the
        // model values, so every pass needs a new host.
        initialDevSettings({{"ModelSelection", selection}});
        runOthers();
        EXPECT_EQ(visible(L"GrpLetterhead"), std::string(selection) != "EX-KELVARN");
    }
}

TEST_F(OthersSetup, IdPrintControlsFollowTheSecureSupportSwitch) {
    struct Case {
        const char* secureSupport;
        bool button, box;
    };
    // The values are told apart one by one and not by size: 2 shows button and box, 1 the button
    // alone, and 3 hides both just as 0 does.
    const Case cases[] = {{"2", true, true}, {"1", true, false}, {"0", false, false}, {"3", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secureSupport);
        host->getConfig()["orvelle.supportss.enable"] = c.secureSupport;
        runOthers();
        EXPECT_EQ(visible(L"but_IDPrint"), c.button);
        EXPECT_EQ(visible(L"IDPrintEnable"), c.box);
    }
}

TEST_F(OthersSetup, JobRetentionIsOfferedWhenSupportedOutsideXps) {
    struct Case {
        const char* support;
        const char* pdl;
        bool shown;
    };
    const Case cases[] = {{"true", "PCLXL", true}, {"true", "XPS", false}, {"false", "PCLXL", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.support) + " " + c.pdl);
        host->getConfig()["orvelle.driver.JobRetentionSupport"] = c.support;
        modelValues()["OutputPDL"] = c.pdl;
        // A shown combo leaves OneDay behind, so without this reset the next row would begin with
        // the value it must prove was not written.
        modelValues()["JobRetentionPeriod"] = "Default";
        runOthers();
        EXPECT_EQ(visible(L"JobRetentionPeriod"), c.shown);
        EXPECT_EQ(visible(L"lbl_JobRetentionPeriod"), c.shown);
        // A pick reaches the setting only where the combo is connected.
        SmartPtr<XUL::ComboBox> combo = widget(L"JobRetentionPeriod");
        // The signal is emitted directly, which works on a hidden combo as well; the rows that
        // hide it therefore show that nothing listens to it.
        combo->onSelect.emit(
            EventArg<XUL::ComboBox>(combo, listOf(L"JobRetentionPeriod")->getIndex(L"OneDay")));
        EXPECT_EQ(value("JobRetentionPeriod"), c.shown ? "OneDay" : "Default");
    }
}

TEST_F(OthersSetup, TheLdapServerFollowsTheAuthenticationTheFamilyAndTheDevicesServers) {
    struct Case {
        const char* name;
        // Giving both places the same family keeps a row from depending on which of them a rule
        // reads.
        const char* selection; // ModelSelection, initial device settings and model alike
        const char* authentication;
        const char* names;
        const char* enforce;
        const char* ldapBefore;
        bool rowShown, comboEnabled;
        Ids items;
        const char* ldapAfter;
    };
    // The names are split at each # and empty pieces are dropped, so "one#two#" gives two items
    // and "a##" gives one. A single enforced server is chosen even when nothing was set before. A
    // value that is not in the list is cleared, as "ad" is with one and two. Without servers the
    // row stays visible but its combo is disabled. The Universal family and Windows accounts hide
    // the row and clear the value, although "one" is listed and enforced there.
    const Case cases[] = {
        {"one server, enforced",
         "Lomaris",
         "LDAP",
         "ldap-ad1#",
         "True",
         "",
         true,
         true,
         {L"ldap-ad1"},
         "ldap-ad1"},
        {"one server, doubled mark", "Lomaris", "LDAP", "a##", "True", "", true, true, {L"a"}, "a"},
        {"two servers", "Lomaris", "LDAP", "one#two#", "False", "two", true, true, {L"one", L"two"}, "two"},
        {"two servers, unknown value",
         "Lomaris",
         "LDAP",
         "one#two#",
         "False",
         "ad",
         true,
         true,
         {L"one", L"two"},
         ""},
        {"no servers", "Lomaris", "LDAP", "", "False", "x", true, false, {}, ""},
        {"universal", "Universal", "LDAP", "one#", "True", "one", false, false, {}, ""},
        {"windows accounts", "Lomaris", "WindowsDomain", "one#", "True", "one", false, false, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The device settings come before the model values because this call replaces the host
        // that holds them.
        initialDevSettings({{"ModelSelection", c.selection}});
        setValues({{"ModelSelection", c.selection},
                   {"UserAuthenticationType", c.authentication},
                   {"LDAPServerNames", c.names},
                   {"EnforceLDAPServer", c.enforce},
                   {"LDAP", c.ldapBefore}});
        runOthers();
        EXPECT_EQ(visible(L"hbx_LDAP"), c.rowShown);
        // A combo inside a disabled row cannot be used even if its own flag is on, so both have to
        // be enabled to count.
        EXPECT_EQ(enabled(L"LDAP") && enabled(L"hbx_LDAP"), c.comboEnabled);
        EXPECT_EQ(idsOf(L"LDAP"), c.items);
        EXPECT_EQ(value("LDAP"), c.ldapAfter);
        // A selected item is only asked for where one is expected; an empty list or a cleared
        // value has none to compare.
        if (!c.items.empty() && std::string(c.ldapAfter) != "") {
            EXPECT_EQ(listOf(L"LDAP")->selectedItem().getId(), widen(c.ldapAfter));
        }
    }
}

TEST_F(OthersSetup, SnmpCommunicationFollowsTheCustomisationAndTheDevice) {
    struct Case {
        const char* name;
        const char* forAll;
        const char* customisation;
        // No value means the key is left out of the settings file, which is a different case from
        // a device that says False.
        std::optional<const char*> supported; // SNMPSupported of the initial device settings
        const char* explicitXml;
        const char* explicitValue;
        const char* after;
    };
    // For a customised driver an explicit choice in the XML decides first, then the device's
    // support, and unknown support counts as none. The other explicit value plays no part there:
    // the first row has None in it and still ends with SNMPCommunication. Without customisation
    // that value is what the setting takes, as in the fifth row, unless SNMP is not for all, which
    // gives None.
    const Case cases[] = {
        {"customised, device supports it", "True", "true", "True", "", "None", "SNMPCommunication"},
        {"customised, explicit choice", "True", "true", "True", "None", "SNMPCommunication", "None"},
        {"customised, device without SNMP", "True", "true", "False", "", "SNMPCommunication", "None"},
        {"customised, nothing known", "True", "true", std::nullopt, "", "SNMPCommunication", "None"},
        {"not customised", "True", "false", "True", "", "SNMPCommunication", "SNMPCommunication"},
        {"not for all", "False", "false", "True", "", "SNMPCommunication", "None"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two calls differ only in whether SNMPSupported is written at all.
        if (c.supported)
            initialDevSettings({{"ModelSelection", "Universal"}, {"SNMPSupported", *c.supported}});
        else
            initialDevSettings({{"ModelSelection", "Universal"}});
        setValues({{"SNMPForAll", c.forAll},
                   {"XMLCustomisation", c.customisation},
                   {"ExplicitXMLJobSNMPCommunication", c.explicitXml},
                   {"ExplicitJobSNMPCommunication", c.explicitValue},
                   {"JobSNMPCommunication", "None"}});
        runOthers();
        EXPECT_EQ(value("JobSNMPCommunication"), c.after);
    }
}

TEST_F(OthersSetup, TheDefaultTabListHoldsEveryPageAndAnUnknownChoiceBecomesTheBasicPage) {
    for (const char* choice : {"cmb_DefMenSet_tab_others", "cmb_DefMenSet_tab_nowhere", ""}) {
        SCOPED_TRACE(choice);
        modelValues()["DefMenuSettings"] = choice;
        runOthers();
        // The expected entries are derived from the pages the panel really has, so a page added
        // later is covered without a change here. A page with the id tab_others must be listed as
        // cmb_DefMenSet_tab_others.
        Ids expected;
        SmartPtr<XUL::TabPanel> panel = host->getGUI()->getRoot();
        for (const SmartPtr<XUL::TabPage>& page : std::as_const(*panel).getPages())
            expected.push_back(L"cmb_DefMenSet_" + page->getId());
        Ids listed = idsOf(L"cmb_DefMenSet");
        // Both lists are sorted because the check is about which entries exist, not about their
        // order.
        std::sort(listed.begin(), listed.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(listed, expected);
        // Without this, a panel missing the Others page would still agree with its own list.
        EXPECT_NE(std::find(expected.begin(), expected.end(), L"cmb_DefMenSet_tab_others"), expected.end());
        EXPECT_EQ(value("DefMenuSettings"),
                  std::string(choice) == "cmb_DefMenSet_tab_others" ? choice : "cmb_DefMenSet_tab_basic");
    }
}

TEST_F(OthersSetup, IncludeUserdataIsOfferedOnlyWithTheSwitchAndAnExistingFolder) {
    const std::wstring folder = L"C:\\Users\\me\\userdata";
    // The folder is created at the place the Windows path maps to on the test machine, and only
    // this one exists; the "missing" folder beside it is never made.
    std::filesystem::create_directories(QvTesting::hostPath(folder));
    struct Case {
        const char* support;
        std::wstring folder;
        bool shown;
    };
    // Each hidden row breaks one condition: the switch is off, the folder does not exist, or no
    // folder is configured.
    const Case cases[] = {{"true", folder, true},
                          {"false", folder, false},
                          {"true", L"C:\\Users\\me\\missing", false},
                          {"true", L"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.support) + " " + narrow(c.folder));
        host->getConfig()["orvelle.fennick.userdata.support"] = c.support;
        host->getConfig()["orvelle.user.localdata.path"] = c.folder;
        runOthers();
        EXPECT_EQ(visible(L"IncludeUserdata"), c.shown);
    }
}

// The set-up corrects settings, and running it again must not correct them further: the second
// reading has to equal the first.
TEST_F(OthersSetup, SettingsThatAgreeWithEveryRuleAreLeftAsTheyAre) {
    setValues({{"UserAuthenticationType", "LDAP"},
               {"ModelSelection", "Lomaris"},
               {"LDAPServerNames", "one#two#"},
               {"SNMPForAll", "True"},
               {"XMLCustomisation", "false"},
               {"ExplicitJobSNMPCommunication", "SNMPCommunication"}});
    initialDevSettings({{"ModelSelection", "Lomaris"}});
    runOthers();
    const char* const watched[] = {"LDAP", "DefMenuSettings", "JobSNMPCommunication", "LetterHeadPrintMode"};
    Texts first;
    for (const char* feature : watched)
        first.push_back(value(feature));
    runOthers();
    Texts second;
    for (const char* feature : watched)
        second.push_back(value(feature));
    EXPECT_EQ(second, first);
    // Fixed values are checked too, since two equal readings alone would also pass if both were
    // wrong in the same way.
    EXPECT_EQ(first, (Texts{"", "cmb_DefMenSet_tab_basic", "SNMPCommunication", "LetterHeadOff"}));
}

// A page without all three letterhead radios loses only the letterhead steps.
TEST_F(OthersSetup, APageWithoutTheEnhanceRadioStillRunsEveryLaterStep) {
    runOthers();
    std::string page = QvTesting::textOfStore(
        *host->getToolkit()->getURLResolver().resolve(L"chrome://base/content/tab_others.xul"));
    const std::string radio = "<radio id=\"radLetterHeadEnhance\"";
    const size_t at = page.find(radio);
    // Erasing from npos would throw, so a page whose markup no longer has this radio ends the test
    // here with a clear failure.
    ASSERT_NE(at, std::string::npos);
    // The count runs from the tag's start through its closing mark: with the tag at 100 and "/>"
    // at 140, 42 characters go. The rest of the page stays as it was.
    page.erase(at, page.find("/>", at) + 2 - at);
    // This and the unknown default tab below give the later steps something visible to do, so
    // their checks fail if the set-up stops at the missing radio.
    host->getConfig()["orvelle.supportss.enable"] = "0";
    modelValues()["DefMenuSettings"] = "cmb_DefMenSet_tab_nowhere";

    SmartPtr<OthersPlugin> plugin = makeOthers();
    SmartPtr<XUL::GUI> gui(new XUL::GUI(host->getToolkit(), L"root_document", nullptr));
    gui->addDocumentPart(XUL::rootTabPanelPart());
    gui->addDocumentPart(QvTesting::storeWithText(page));
    // The plugin is wired by hand because configureUI would add the ordinary page, with the radio
    // still in it. Its gui is set before the build, and onGUIBuilt is called once the components
    // exist.
    plugin->gui = gui;
    gui->build();
    plugin->onGUIBuilt(gui);
    EXPECT_FALSE(gui->findComponent(L"radLetterHeadEnhance"));
    EXPECT_FALSE(gui->findComponent(L"but_IDPrint")->isVisible()) << "the ID print rule ran";
    EXPECT_FALSE(gui->findComponent(L"but_addPrinter")->isEnabled()) << "the buttons were set up";
    EXPECT_NE(value("DefMenuSettings"), "cmb_DefMenSet_tab_nowhere") << "the default-tab list was filled";
    EXPECT_TRUE(plugin->checkBoxes.count("ePTKWJobTonerSave"));
}

TEST_F(OthersSetup, RestoringAllDefaultsAndImportedPapersAreHandledAheadOfEveryOtherHandler) {
    const std::wstring userFolder = L"C:\\Users\\me\\user";
    host->getConfig()["orvelle.user.path"] = userFolder;
    // This records, at the moment it runs, whether papers.hex is still there, which reveals its
    // place relative to the page's own import handler.
    struct EarlierImport : SignalTarget {
        std::string papers;
        std::vector<bool> papersThere;
        void onImport(ImportExportEventArg) { papersThere.push_back(std::filesystem::exists(papers)); }
    } earlierImport;
    // It is put at the front before the set-up runs, so the page's handler only gets ahead of it
    // by going to the front in turn.
    host->importSignal.connectFront(&earlierImport, &EarlierImport::onImport);
    runOthers();
    Texts order;
    // The Others tab's papers handler goes in front of those connected before it (this one was):
    // it has taken the imported papers.hex away when they run.
    const std::string papers = QvTesting::hostPath(userFolder + L"\\papers.hex");
    // The file is written just before the signal, so its absence in the handler is due to this
    // import. The single false expected below also shows that the handler ran exactly once.
    QvTesting::writeHostFile(userFolder + L"\\papers.hex", "00000000");
    earlierImport.papers = papers;
    host->importSignal.emit(ImportExportEventArg(L"C:\\Users\\me\\settings.cfu"));
    EXPECT_EQ(earlierImport.papersThere, (std::vector<bool>{false}));

    // A handler connected to the button before the set-up runs after the restore, and not at all
    // when the user refuses it.
    SmartPtr<OthersPlugin> plugin = makeOthers();
    SmartPtr<XUL::GUI> gui(new XUL::GUI(host->getToolkit(), L"root_document", nullptr));
    gui->addDocumentPart(XUL::rootTabPanelPart());
    gui->addDocumentPart(L"chrome://base/content/tab_others.xul");
    // The click handler can only be connected once the button exists, so it waits for the built
    // signal.
    struct Earlier : SignalTarget {
        Texts* order;
        void onBuilt(SmartPtr<XUL::GUI> built) {
            SmartPtr<XUL::Button> button = built->findComponent(L"but_ResAllDef");
            button->onClick.connect(this, &Earlier::onClick);
        }
        void onClick(EventArg<XUL::Button>) { order->push_back("earlier"); }
    } earlier;
    earlier.order = &order;
    // This connection is made before the plugin's, so on the built signal the test's click handler
    // reaches the button first. An ordinary connection by the plugin would then run after it, and
    // "earlier" would come before "asked".
    gui->built.connect(&earlier, &Earlier::onBuilt);
    plugin->gui = gui;
    gui->built.connect(plugin.get(), &OthersPlugin::onGUIBuilt);
    gui->build();
    SmartPtr<XUL::Button> button = gui->findComponent(L"but_ResAllDef");
    // The refusal comes first on the same button, and it must leave the handlers in place for the
    // confirmed click that follows.
    for (bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "confirmed" : "refused");
        order.clear();
        bool asked = false;
        Win::installScriptedUser([&](const Win::LoopTurn&) {
            SmartPtr<XUL::GUI> dialog =
                gui->findSubDialog(L"chrome://base/content/dlg_confirmRestoreAllDefaults.xul");
            if (!dialog || !dialog->getRoot()->isRealised())
                return;
            asked = true;
            order.push_back("asked");
            SmartPtr<XUL::SubDialog> root = dialog->getRoot();
            Win::click(windowOf(*(confirm ? root->getOKButton() : root->getCancelButton())));
        });
        // The click runs the confirmation dialog to its end before returning, which is why the
        // user is installed beforehand and the order can be checked straight after.
        button->onClick.emit(EventArg<XUL::Button>(button));
        Win::installScriptedUser({});
        EXPECT_TRUE(asked);
        // A refusal stops the signal at the page's handler, leaving just "asked"; a confirmation
        // lets the remaining handlers run after the restore.
        EXPECT_EQ(order, confirm ? (Texts{"asked", "earlier"}) : (Texts{"asked"}));
    }
}

} // namespace
