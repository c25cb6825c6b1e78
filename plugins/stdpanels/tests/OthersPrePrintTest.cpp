// The Others tab's print-time prompts: which of the department code, LDAP server and project
// code a job needs, the prompts that ask for them with the device checking the codes, and a whole
// print-time run on a thread of its own.
#include "tests/fixture/OthersTabFixture.h"

#include "core/Scramble.h"
#include "core/TextConv.h"
#include "kvtc/snmp/DevicePorts.h"
#include "kvtc/snmp/MFPStatus.h"
#include "model/ConfigurationQueries.h"
#include "qvplatform/Controls.h"
#include "testing/FakeDevicePorts.h"
#include "ui/components/dialogs/SubDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <thread>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

using Texts = std::vector<std::string>;
using Values = std::vector<std::pair<const char*, const char*>>;

// The script users find an open dialog by these same addresses, and the department and LDAP ones
// also pick the branch to take in the shared loops.
const wchar_t* const kDeptDialog = L"chrome://base/content/dlg_invaliddeptcode.xul";
const wchar_t* const kProjDialog = L"chrome://base/content/dlg_invalidprojectcode.xul";
const wchar_t* const kLdapDialog = L"chrome://base/content/dlg_ldapserverselection.xul";

// The fake ports play the device: a case sets what they refuse or report, runs the plug-in, and
// then reads the questions and codes they recorded next to the model values and the popup flags.
class OthersPrePrint : public QvTesting::OthersTabFixture {
protected:
    void SetUp() override {
        OthersTabFixture::SetUp();
        // The ports must exist before setDefaults(), which writes to them, and they are installed
        // before the status object is made.
        ports = std::make_shared<QvTesting::FakeDevicePorts>();
        ports->printers[L"Office"] = {L"IP_192.0.2.9", L"192.0.2.9"};
        setDevicePorts(ports);
        status = new MFPStatus("127.0.0.1", "", host->getConfig(), nullptr);
        host->setMFPStatus(status);
        setDefaults();
    }
    // The job of every case before its own values: a network printer, SNMP, a department code.
    void setDefaults() {
        // The port is written again because the table of decisions switches it to a local one. The
        // refusal counts and the enforcement are not restored here, so a case that depends on them
        // sets them itself.
        ports->printers[L"Office"] = {L"IP_192.0.2.9", L"192.0.2.9"};
        ports->questions.clear();
        ports->codes.clear();
        // Only the keys listed are restored. ExplicitXMLJobSNMPCommunication is not among them and
        // keeps its value from an earlier case, so a case that turns XMLCustomisation on has to
        // set it too.
        setValues({{"CancelJob", "False"},
                   {"JobSNMPCommunication", "SNMPCommunication"},
                   {"XMLCustomisation", "false"},
                   {"UserAuthenticationType", "Off"},
                   {"DepartmentCode", "1234"},
                   {"DepartmentCodeEx", ""},
                   {"ProjectCode", "P-1"},
                   {"ProjectCodeEx", ""},
                   {"LDAPServerNames", ""},
                   {"LDAP", ""},
                   {"Product", "Lomaris"},
                   {"Color", "Color"}});
    }
    void TearDown() override {
        // The status object and the ports are detached while the host still exists, before the
        // base fixture takes the rest down.
        host->setMFPStatus(nullptr);
        setDevicePorts(nullptr);
        OthersTabFixture::TearDown();
    }
    void setValues(const Values& values) {
        for (const auto& [feature, v] : values)
            modelValues()[feature] = v;
    }
    bool flag(const char* key) { return configFlag(host->getConfig(), key); }
    // A plug-in of the test's own on the host, run in "PrePrint" when `run`.
    SmartPtr<OthersPlugin> prePrintPlugin() {
        // The host needs a GUI before a prompt can be opened on it. The first call gets one
        // through a print-time run; later calls in the same test find it and skip the run.
        if (!host->getGUI()) {
            // The host's own print-time run, with no prompt of its own to show.
            PropertyManager& config = host->getConfig();
            std::vector<std::string> saved;
            // The popup flags are switched off for that run and put back afterwards, so a case may
            // set them before or after calling this. Both loops must list the keys in the same
            // order, since the saved values are matched by position.
            for (const char* key : {"PopupDeptCode", "PopupLDAPServersList", "PopupProjCode"}) {
                saved.push_back(configFlag(config, key) ? "true" : "false");
                config[key] = "false";
            }
            runHost("PrePrint");
            size_t i = 0;
            for (const char* key : {"PopupDeptCode", "PopupLDAPServersList", "PopupProjCode"})
                config[key] = saved[i++];
        }
        SmartPtr<OthersPlugin> plugin = makeOthers();
        // The plug-in is made by the test and not by the host's run, so it is given the GUI by
        // hand.
        plugin->gui = host->getGUI();
        return plugin;
    }
    // The user at a code prompt: types `text` into the box (as an offered change) and presses OK,
    // or presses Cancel; each showing is counted.
    Win::ScriptedUser codeUser(const wchar_t* dialogUrl, const wchar_t* box, std::vector<std::wstring> typed,
                               int& shown, bool cancelLast = false) {
        // The queue is shared because the callable may be copied; every copy then takes from the
        // same list of typed texts.
        auto queue = std::make_shared<std::vector<std::wstring>>(std::move(typed));
        return [this, dialogUrl, box, queue, &shown, cancelLast](const Win::LoopTurn&) {
            SmartPtr<XUL::GUI> dialog = host->getGUI()->findSubDialog(dialogUrl);
            if (!dialog || !dialog->getRoot()->isRealised())
                return;
            // Counted only once the dialog is realised, so the number equals the times the user
            // answered. The counter is held by reference and must outlive the script.
            ++shown;
            SmartPtr<XUL::SubDialog> root = dialog->getRoot();
            // Cancel is pressed when nothing is left to type, or with cancelLast when one text
            // remains. With {"11", "x"} and cancelLast the first showing enters 11 and the second
            // is cancelled, so x is never typed.
            if (queue->empty() || (cancelLast && queue->size() == 1)) {
                Win::click(windowOf(*root->getCancelButton()));
                return;
            }
            // The text has to be in the box before OK is pressed, since the click ends this
            // showing.
            SmartPtr<XUL::TextBox>(dialog->findComponent(box))->setAttribute(L"value", queue->front());
            queue->erase(queue->begin());
            Win::click(windowOf(*root->getOKButton()));
        };
    }

    std::shared_ptr<QvTesting::FakeDevicePorts> ports;
    SmartPtr<MFPStatus> status;
};

TEST_F(OthersPrePrint, TheDecisionAsksAtMostOneCodeAndOnlyForANetworkJobThatTalksToTheDevice) {
    struct Case {
        const char* name;
        Values values;
        int enforcement;
        bool projectManagement;
        int refusals; // of the code asked
        bool network;
        bool dept, proj, answer;
        Texts codes; // sent to the device
    };
    // The table keeps pointers into this string, so it must live as long as the cases.
    const std::string encoded = Encrypt("4321");
    // After the values come enforcement, project management, refusals and network, then the
    // expected department flag, project flag, answer and codes. In "off, enforced, refused" the
    // device is sent 1234, refuses it once, and the department prompt is asked for. A clear code
    // wins over the encoded one; "-1" counts as no clear code, and then 4321 is decoded and sent.
    const Case cases[] = {
        {"off, enforced, accepted", {}, 1, false, 0, true, false, false, false, {"1234"}},
        {"off, enforced, refused", {}, 1, false, 1, true, true, false, true, {"1234"}},
        {"off, not enforced", {}, 0, false, 1, true, false, false, false, {}},
        {"off, no clear code: the encoded one",
         {{"DepartmentCode", "-1"}, {"DepartmentCodeEx", encoded.c_str()}},
         1,
         false,
         1,
         true,
         true,
         false,
         true,
         {"4321"}},
        {"off, stale encoded code: the clear one",
         {{"DepartmentCodeEx", encoded.c_str()}},
         1,
         false,
         0,
         true,
         false,
         false,
         false,
         {"1234"}},
        {"ldap: project code refused",
         {{"UserAuthenticationType", "LDAP"}},
         1,
         true,
         1,
         true,
         false,
         true,
         true,
         {"P-1"}},
        {"other: without project management",
         {{"UserAuthenticationType", "WindowsDomain"}},
         1,
         false,
         1,
         true,
         false,
         false,
         false,
         {}},
        {"pel: never the project code",
         {{"UserAuthenticationType", "LDAP"}, {"Product", "PEL"}},
         1,
         true,
         1,
         true,
         false,
         false,
         false,
         {}},
        {"local port", {}, 1, true, 1, false, false, false, false, {}},
        {"no SNMP for the job",
         {{"JobSNMPCommunication", "None"}},
         1,
         true,
         1,
         true,
         false,
         false,
         false,
         {}},
        {"customisation asks for SNMP",
         {{"JobSNMPCommunication", "None"},
          {"XMLCustomisation", "true"},
          {"ExplicitXMLJobSNMPCommunication", "SNMPCommunication"}},
         1,
         false,
         1,
         true,
         true,
         false,
         true,
         {"1234"}},
        {"customisation refuses SNMP",
         {{"XMLCustomisation", "true"}, {"ExplicitXMLJobSNMPCommunication", "None"}},
         1,
         false,
         1,
         true,
         false,
         false,
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setDefaults();
        setValues(c.values);
        ports->enforcement = c.enforcement;
        ports->projectManagement = c.projectManagement;
        // Both kinds of code get the same number of refusals, so whichever one the decision picks
        // is refused; the recorded codes tell which it was.
        ports->refuseDepartmentCodes = ports->refuseProjectCodes = c.refusals;
        ports->printers[L"Office"].portName = c.network ? L"IP_192.0.2.9" : L"LPT1:";
        // All three flags start as true, so a false afterwards was written by the decision and is
        // not just a leftover.
        for (const char* key : {"PopupDeptCode", "PopupLDAPServersList", "PopupProjCode"})
            host->getConfig()[key] = "true";
        // SNMP starts off, which makes the check at the end of the loop meaningful: a case that
        // sent a code must have turned it on.
        status->setSNMP(false);
        SmartPtr<OthersPlugin> plugin = makeOthers();
        EXPECT_EQ(plugin->rootlessActivation(), c.answer);
        EXPECT_EQ(flag("PopupDeptCode"), c.dept);
        EXPECT_EQ(flag("PopupProjCode"), c.proj);
        // The defaults name no LDAP server, so this prompt is not wanted in any row, not even in
        // those with LDAP authentication.
        EXPECT_FALSE(flag("PopupLDAPServersList"));
        EXPECT_EQ(ports->codes, c.codes);
        EXPECT_LE(ports->codeChecks(), 1);
        if (!c.codes.empty()) {
            EXPECT_TRUE(status->isSNMP());
        }
    }
}

TEST_F(OthersPrePrint, UpdatingAutomaticallyReadsTheDevicesAuthenticationFirst) {
    // The model starts with authentication "Off" and the device reports LDAP. A project code
    // prompt can thus only come from the value just read, not from the stored one.
    ports->authenticationType = "LDAP";
    ports->projectManagement = true;
    ports->refuseProjectCodes = 1;
    modelValues()["UpdateAutomatically"] = "True";
    SmartPtr<OthersPlugin> plugin = makeOthers();
    EXPECT_TRUE(plugin->rootlessActivation());
    EXPECT_EQ(value("UserAuthenticationType"), "LDAP");
    EXPECT_TRUE(flag("PopupProjCode"));
    // Asserted and not merely expected, because front() on an empty vector is undefined.
    ASSERT_FALSE(ports->questions.empty());
    EXPECT_EQ(ports->questions.front(), "userAuthentication");
}

TEST_F(OthersPrePrint, TheLdapServerIsAskedForOnlyWhenItIsUnknown) {
    struct Case {
        const char* name;
        const char* selection;
        const char* names;
        const char* enforce;
        const char* ldapBefore;
        const char* cv3;
        bool prompt;
        const char* ldapAfter;
    };
    // Each server name ends with #, so "one#two#" holds two. A lone enforced server is taken
    // without asking. "ad" is only a piece of "ldap-ad1" and does not count as known, so the
    // prompt comes and the value stays. An empty list clears the old server.
    const Case cases[] = {
        {"one server, enforced", "Lomaris", "ldap-ad1#", "True", "", "False", false, "ldap-ad1"},
        {"two servers", "Lomaris", "one#two#", "True", "", "False", true, ""},
        {"known server", "Lomaris", "one#two#", "False", "two", "False", false, "two"},
        {"part of a name", "Lomaris", "ldap-ad1#", "False", "ad", "False", true, "ad"},
        {"no server names", "Lomaris", "", "False", "old", "False", false, ""},
        {"universal", "Universal", "one#two#", "False", "", "False", false, ""},
        {"cv3 model", "Lomaris", "one#two#", "False", "", "True", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host->getInitialDevSettings()["ModelSelection"] = c.selection;
        // The loop does not call setDefaults(), so every value that varies is written for each
        // row. SNMP is off for the job, which keeps code checks out and leaves the answer to the
        // LDAP rule alone.
        setValues({{"UserAuthenticationType", "LDAP"},
                   {"LDAPServerNames", c.names},
                   {"EnforceLDAPServer", c.enforce},
                   {"LDAP", c.ldapBefore},
                   {"Cv3Model", c.cv3},
                   {"JobSNMPCommunication", "None"}});
        SmartPtr<OthersPlugin> plugin = makeOthers();
        EXPECT_EQ(plugin->rootlessActivation(), c.prompt);
        EXPECT_EQ(flag("PopupLDAPServersList"), c.prompt);
        EXPECT_EQ(value("LDAP"), c.ldapAfter);
    }
}

TEST_F(OthersPrePrint, ABlackAndWhiteJobOnABlackFreeDeviceNeedsNoDepartmentCode) {
    struct Case {
        const char* color;
        int blackFree;
        bool needed;
    };
    // The first row alone has both conditions, and each of the others breaks one of them: a lower
    // blackFree, or a colour job.
    const Case cases[] = {{"Black-White", 3, false}, {"Black-White", 2, true}, {"Color", 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.color) + " " + std::to_string(c.blackFree));
        // Set again for each row because the first one ends with the flag cleared.
        host->getConfig()["PopupDeptCode"] = "true";
        modelValues()["Color"] = c.color;
        ports->blackFree = c.blackFree;
        SmartPtr<OthersPlugin> plugin = makeOthers();
        EXPECT_EQ(plugin->isDepartmentCodeNeeded(), c.needed);
        // The question also has an effect: when no code is needed it clears the flag, so the later
        // prompt does not open.
        EXPECT_EQ(flag("PopupDeptCode"), c.needed);
    }
    // The last row left a colour job, which needed a code while the flag was on; with the flag off
    // the answer is no.
    host->getConfig()["PopupDeptCode"] = "false";
    EXPECT_FALSE(makeOthers()->isDepartmentCodeNeeded());
}

TEST_F(OthersPrePrint, TheDepartmentPromptAsksUntilTheDeviceAcceptsThenStoresTheEncryptionOption) {
    for (bool encryption : {true, false}) {
        SCOPED_TRACE(encryption ? "encryption on" : "encryption off");
        ports->questions.clear();
        // Two refusals and three typed codes: 11 and 22 are turned down, and the third is
        // accepted. The box drops the space and the # from "3 3#3", so the device receives 333.
        ports->refuseDepartmentCodes = 2;
        ports->encryptionOption = encryption;
        host->getConfig()["PopupDeptCode"] = "true";
        // The old encoded code tells the two rounds apart: with encryption on it is replaced, with
        // encryption off it has to survive. The removed key shows that the prompt itself writes
        // the option.
        modelValues()["DepartmentCodeEx"] = "old";
        modelValues().remove("EncryptionEnabled");
        int shown = 0;
        Win::installScriptedUser(
            codeUser(kDeptDialog, L"edt_InvDCDeptCodeToCheck", {L"11", L"22", L"3 3#3"}, shown));
        // In the first round the host's own run happens here with the script already installed;
        // the flags are off during it, so no code is used up and shown stays at zero.
        SmartPtr<OthersPlugin> plugin = prePrintPlugin();
        plugin->onPrePrintDepartmentCode(plugin->gui);
        Win::installScriptedUser({});
        EXPECT_EQ(shown, 3);
        EXPECT_EQ(ports->codes.size(), 3u);
        EXPECT_EQ(ports->codes.back(), "333");
        // The questions are cleared at the top of the loop but the codes are not, so without this
        // the second round would count six.
        ports->codes.clear();
        EXPECT_EQ(std::count(ports->questions.begin(), ports->questions.end(), "passwordEncryptOption"), 1);
        EXPECT_EQ(ports->questions.back(), "passwordEncryptOption") << "written once, after the loop";
        EXPECT_EQ(value("EncryptionEnabled"), encryption ? "True" : "False");
        EXPECT_EQ(value("DepartmentCode"), "333");
        EXPECT_EQ(value("DepartmentCodeEx"), encryption ? Encrypt("333") : "old");
        EXPECT_EQ(value("CancelJob"), "False");
    }
}

TEST_F(OthersPrePrint, CancelEndsTheJobAndTheLaterPromptsDoNothing) {
    host->getConfig()["PopupDeptCode"] = "true";
    host->getConfig()["PopupLDAPServersList"] = "true";
    // More refusals than typed texts, so the prompt can end only through Cancel.
    ports->refuseDepartmentCodes = 5;
    int shown = 0;
    Win::installScriptedUser(codeUser(kDeptDialog, L"edt_InvDCDeptCodeToCheck", {L"11", L"x"}, shown, true));
    SmartPtr<OthersPlugin> plugin = prePrintPlugin();
    plugin->onPrePrintDepartmentCode(plugin->gui);
    EXPECT_EQ(shown, 2);
    // Cancelling marks the job and also empties the department code, so the refused 11 does not
    // stay in the model.
    EXPECT_EQ(value("CancelJob"), "True");
    EXPECT_EQ(value("DepartmentCode"), "");
    // From here on, any question to the device or turn of a modal loop would come from the two
    // later prompts. The LDAP flag is on, so it is the cancelled job that keeps that prompt away.
    ports->questions.clear();
    int later = 0;
    Win::installScriptedUser([&](const Win::LoopTurn&) { ++later; });
    plugin->onPrePrintLdapServer(plugin->gui);
    plugin->onPrePrintProjectCode(plugin->gui);
    Win::installScriptedUser({});
    EXPECT_EQ(later, 0);
    EXPECT_TRUE(ports->questions.empty());
}

TEST_F(OthersPrePrint, TheCodeBoxKeepsLettersAndDigitsAndIsMaskedAsTheUserChose) {
    struct Case {
        const wchar_t* url;
        const wchar_t* box;
        const char* mask;
        bool masked;
    };
    // An empty mask value masks like "True"; only "False" shows the department code. The project
    // code is shown even with the mask on.
    const Case cases[] = {
        {kDeptDialog, L"edt_InvDCDeptCodeToCheck", "True", true},
        {kDeptDialog, L"edt_InvDCDeptCodeToCheck", "", true},
        {kDeptDialog, L"edt_InvDCDeptCodeToCheck", "False", false},
        {kProjDialog, L"edt_InvProjCodeToCheck", "True", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(narrow(c.box) + " mask '" + c.mask + "'");
        modelValues()["chk_deptmask"] = c.mask;
        // The two OK states start opposite to what is expected, so a dialog that never opens fails
        // the test.
        bool masked = false, okAfterSpaces = true, okAfterCode = false;
        std::wstring kept;
        Win::installScriptedUser([&](const Win::LoopTurn&) {
            SmartPtr<XUL::GUI> dialog = host->getGUI()->findSubDialog(c.url);
            if (!dialog || !dialog->getRoot()->isRealised())
                return;
            SmartPtr<XUL::SubDialog> root = dialog->getRoot();
            SmartPtr<XUL::TextBox> box = dialog->findComponent(c.box);
            masked = box->isPassword();
            // Spaces are not kept as a code, so OK has to stay disabled. The second text then
            // becomes ab12c, which enables it, and the same filtered text must reach the model.
            box->setAttribute(L"value", L"   ");
            okAfterSpaces = root->getOKButton()->isEnabled();
            box->setAttribute(L"value", L"ab 12#c");
            kept = box->getValue();
            okAfterCode = root->getOKButton()->isEnabled();
            Win::click(windowOf(*root->getOKButton()));
        });
        SmartPtr<OthersPlugin> plugin = prePrintPlugin();
        if (std::wstring(c.url) == kDeptDialog) {
            host->getConfig()["PopupDeptCode"] = "true";
            plugin->onPrePrintDepartmentCode(plugin->gui);
        } else {
            plugin->onPrePrintProjectCode(plugin->gui);
        }
        Win::installScriptedUser({});
        EXPECT_EQ(masked, c.masked);
        EXPECT_FALSE(okAfterSpaces);
        EXPECT_TRUE(okAfterCode);
        EXPECT_EQ(kept, L"ab12c");
        EXPECT_EQ(value(std::wstring(c.url) == kDeptDialog ? "DepartmentCode" : "ProjectCode"), "ab12c");
    }
}

// The host runs in "PrePrint" on a thread of its own, as the driver's pop-up thread runs it, while
// the test thread waits.
TEST_F(OthersPrePrint, AWholePrintTimeRunAsksTheThreePromptsInOrderAndLogsNoCode) {
    ports->enforcement = 1;
    // The first refusal is spent on 9911 when the decision checks it below, the second on the
    // first code typed in the run. The department dialog therefore appears twice.
    ports->refuseDepartmentCodes = 2;
    host->getInitialDevSettings()["ModelSelection"] = "Lomaris";
    setValues({{"DepartmentCode", "9911"}, {"LDAPServerNames", "one#two#"}, {"EnforceLDAPServer", "False"}});
    SmartPtr<OthersPlugin> plugin = makeOthers();
    ASSERT_TRUE(plugin->rootlessActivation());
    ASSERT_TRUE(flag("PopupDeptCode"));
    // One decision checks one code: this job also wants its LDAP server and project code.
    modelValues()["UserAuthenticationType"] = "LDAP";
    host->getConfig()["PopupLDAPServersList"] = "true";
    host->getConfig()["PopupProjCode"] = "true";
    // The codes and the log of the decision are dropped, so the checks at the end concern the
    // print-time run only.
    ports->codes.clear();
    log->clear();
    Texts order;
    std::thread::id testThread = std::this_thread::get_id();
    bool onOtherThread = true;
    // The lambda writes to the test's locals without a lock. That works because the test thread
    // does not touch them between starting the thread and join().
    std::thread popup([&] {
        Win::installScriptedUser([&](const Win::LoopTurn&) {
            // The result is accumulated, so a single turn on the test thread is enough to make it
            // false for good.
            onOtherThread = onOtherThread && std::this_thread::get_id() != testThread;
            for (const wchar_t* url : {kDeptDialog, kLdapDialog, kProjDialog}) {
                SmartPtr<XUL::GUI> dialog = host->getGUI()->findSubDialog(url);
                if (!dialog || !dialog->getRoot()->isRealised())
                    continue;
                // Only the file name is recorded, and only on a turn that answers the dialog, so
                // the list shows the order of the answered prompts.
                order.push_back(narrow(url).substr(std::string("chrome://base/content/").size()));
                SmartPtr<XUL::SubDialog> root = dialog->getRoot();
                if (std::wstring(url) == kLdapDialog) {
                    SmartPtr<XUL::ComboBox> list = dialog->findComponent(L"LDAPServerlist");
                    // The selection is made by sending the list's own signal with index 1, counted
                    // from zero, which picks "two" out of "one#two#".
                    list->onSelect.emit(EventArg<XUL::ComboBox>(list, 1));
                } else {
                    const wchar_t* box =
                        url == kDeptDialog ? L"edt_InvDCDeptCodeToCheck" : L"edt_InvProjCodeToCheck";
                    SmartPtr<XUL::TextBox>(dialog->findComponent(box))->setAttribute(L"value", L"5577");
                }
                Win::click(windowOf(*root->getOKButton()));
                // One dialog is answered per turn; the next one is found on a later turn.
                return;
            }
        });
        runHost("PrePrint");
        Win::installScriptedUser({});
    });
    // The join must come before the checks: it ends the run and makes what the other thread wrote
    // visible here.
    popup.join();
    EXPECT_TRUE(onOtherThread);
    // The device refuses the first department code typed.
    EXPECT_EQ(order, (Texts{"dlg_invaliddeptcode.xul", "dlg_invaliddeptcode.xul",
                            "dlg_ldapserverselection.xul", "dlg_invalidprojectcode.xul"}));
    EXPECT_EQ(value("LDAP"), "two");
    EXPECT_EQ(value("CancelJob"), "False");
    // Each line is searched for the code stored with the job and for the one typed at the prompts,
    // so neither the refused nor the accepted entry may appear in the log.
    for (const std::string& line : log->lines())
        for (const char* code : {"9911", "5577"})
            EXPECT_EQ(line.find(code), std::string::npos) << line;
}

} // namespace
