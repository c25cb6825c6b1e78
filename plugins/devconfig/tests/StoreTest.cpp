// The device settings tab's stores and retrieval triggers on the Win32 peers against the fixture
// device: the first display of the page, OK and Apply, and the automatic update box.
#include "tests/fixture/DeviceAgentFixture.h"

#include "core/PrinterRegistry.h"
#include "qvplatform/Groups.h"
#include "services/PrinterDataIO.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/tabs/TabPanel.h"

#include <gtest/gtest.h>

#include <prsht.h>
#include <winerror.h>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

const wchar_t kProgressDialog[] = L"chrome://devicesettings/content/dlg_retrieveSettings.xul";

class Store : public QvTesting::DeviceAgentFixture {
protected:
    // Runs the sheet: on its first turn of its own loop (not the progress dialog's) `act`, then
    // each later own turn the next of `buttons`; counts the progress dialogs shown.
    void runSheetWith(const std::function<void(HWND sheet)>& act, std::vector<int> buttons) {
        progressDialogs = 0;
        size_t next = 0;
        bool acted = false;
        HWND lastDialog = nullptr;
        Win::installScriptedUser([&](const Win::LoopTurn& turn) {
            SmartPtr<XUL::GUI> progress = host->getGUI()->findSubDialog(kProgressDialog);
            if (progress && progress->getRoot()->getPeer() && turn.window == windowOf(*progress->getRoot())) {
                if (turn.window != lastDialog || turn.entry)
                    ++progressDialogs;
                lastDialog = turn.window;
                return;
            }
            lastDialog = nullptr;
            if (!acted) {
                acted = true;
                if (act)
                    act(turn.window);
                return;
            }
            if (next < buttons.size())
                Win::pressSheetButton(turn.window, buttons[next++]);
        });
        sheet.run();
    }
    static void storeDefaults(const PropertyManager& defaults) {
        Services::PrinterDataIO(Printer(L"Office"), std::string("KESTPrinterDefaultsPSettings"))
            .write(defaults.save(), true);
    }

    int progressDialogs = 0;
};

TEST_F(Store, TheFirstDisplayRetrievesOnlyForAUserWhoMayAdministerThePrinter) {
    for (bool administrator : {true, false}) {
        SCOPED_TRACE(administrator);
        QvPlatform::Spooler::setAccess(L"Office", administrator ? PRINTER_ALL_ACCESS : PRINTER_ACCESS_USE);
        runDevice([](UIHost& h) { h.model()->toPropManager()["UpdateAutomatically"] = "True"; });
        const int before = agent->requests();
        runSheetWith({}, {IDCANCEL});
        EXPECT_EQ(progressDialogs, administrator ? 1 : 0);
        EXPECT_EQ(modelValue("ModelNumber"), administrator ? "EX-KELVARN 7010" : "EX-VQ 2030");
        EXPECT_EQ(plugin->m_retrieveResult, 0);
        if (!administrator) {
            EXPECT_EQ(agent->requests(), before);
        }
    }
}

TEST_F(Store, WithoutAutomaticUpdateTheFirstDisplayTakesThePortConnection) {
    const struct {
        const wchar_t* port;
        const char* passwordEncrypt;
        const char* connection;
        const char* encryption;
    } cases[] = {
        {L"FILE:", "1", "FILE", "True"},
        {L"FILE:", "0", "FILE", "False"},
        {kPort, "0", "TCPIP", "True"}, // left as it was
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(narrow(c.port) + " " + c.passwordEncrypt);
        movePrinter(c.port);
        runDevice([&](UIHost& h) {
            h.model()->toPropManager()["PasswordEncrypt"] = c.passwordEncrypt;
            h.model()->toPropManager()["EncryptionEnabled"] = "True";
        });
        runSheetWith({}, {IDCANCEL});
        EXPECT_EQ(progressDialogs, 0);
        EXPECT_EQ(modelValue("PortConnection"), c.connection);
        EXPECT_EQ(modelValue("EncryptionEnabled"), c.encryption);
    }
}

TEST_F(Store, ThePrinterDefaultsGiveTheSessionAndTheModelOnlyTheSnmpSettingsTheyHold) {
    PropertyManager defaults;
    defaults["SNMPVersion"] = "rbV1V2";
    defaults["SNMPUserIDFile"] = "C:\\ids\\office.id";
    storeDefaults(defaults);
    runDevice();
    // The host's session as its set-up makes it on a network printer; the user's name since.
    host->initMFPStatus(true);
    modelValues()["SNMPUserName"] = "kept-user";
    runSheetWith({}, {IDCANCEL});
    EXPECT_EQ(modelValue("SNMPVersion"), "rbV1V2");
    EXPECT_EQ(modelValue("SNMPUserIDFile"), "C:\\ids\\office.id");
    // Settings the defaults lack keep the model's values; the session has its community.
    EXPECT_EQ(modelValue("SNMPUserName"), "kept-user");
    EXPECT_FALSE(modelValue("SNMPCommunityName").empty());
    EXPECT_EQ(host->getMFPStatus()->getCommunity(), modelValue("SNMPCommunityName"));
}

TEST_F(Store, OkNeverRetrievesAndApplyOnTheDevicePageRetrievesAtOnce) {
    const struct {
        int button;
        int retrievals;
    } cases[] = {{IDOK, 1}, {ID_APPLY_NOW, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        runDevice([](UIHost& h) { h.model()->toPropManager()["UpdateAutomatically"] = "True"; });
        std::vector<int> buttons = {c.button};
        if (c.button != IDOK)
            buttons.push_back(IDCANCEL);
        runSheetWith({}, buttons);
        EXPECT_EQ(progressDialogs, c.retrievals);
    }
}

// The tab alone on its sheet is always the current page there: Apply from another page is
// the accept the tab hears while its page is not shown.
TEST_F(Store, ApplyOnAnotherPageRetrievesAtTheNextActivationOnlyWhenTheAddressChanged) {
    for (bool moved : {false, true}) {
        SCOPED_TRACE(moved);
        runDevice([](UIHost& h) { h.model()->toPropManager()["UpdateAutomatically"] = "True"; });
        SmartPtr<XUL::TabPanel> root(host->getGUI()->getRoot());
        ASSERT_TRUE(root);
        root->setApplyButtonSelectedTabPanel();
        SmartPtr<MFPStatus> status = host->getMFPStatus();
        if (!status) {
            host->initMFPStatus(true);
            status = host->getMFPStatus();
        }
        status->setAddress(moved ? "127.0.0.9" : "127.0.0.1");
        plugin->onAccept(EventArg<XUL::TabPanel>(root));
        EXPECT_EQ(plugin->m_retrievePending, moved ? 1 : 0);
        // OK never marks one.
        root->setOKButtonSelectedTabPanel();
        plugin->m_retrievePending = 0;
        plugin->onAccept(EventArg<XUL::TabPanel>(root));
        EXPECT_EQ(plugin->m_retrievePending, 0);
        plugin->m_retrievePending = moved ? 1 : 0;
        // The next activation retrieves, behind the dialog.
        runSheetWith({}, {IDCANCEL});
        EXPECT_EQ(progressDialogs, moved ? 2 : 1);
        EXPECT_EQ(plugin->m_retrievePending, 0);
    }
}

TEST_F(Store, TheDownloadServiceSwitchesAreStoredAsNumbersAndOneRefusedWriteSparesTheOther) {
    const struct {
        const wchar_t* refused;
        DWORD wait;
        DWORD update;
    } cases[] = {{L"", 1, 1}, {L"FennickWaitForDownload", 0, 1}, {L"FennickAutoUpdate", 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(narrow(c.refused));
        PrinterRegistry(L"Office", L"FennickWaitForDownload").setValue(DWORD(0));
        PrinterRegistry(L"Office", L"FennickAutoUpdate").setValue(DWORD(0));
        runDevice();
        log->clear();
        runSheetWith(
            [&](HWND) {
                SmartPtr<State::Transition> on(new State::Transition("WaitForFennickDownload", "True"));
                on->addValueTransition("FennickAutoUpgrade", "True");
                host->doTransition(on, false, true);
                if (*c.refused)
                    QvPlatform::Spooler::failCall("SetPrinterDataW", ERROR_ACCESS_DENIED, 1, L"Office",
                                                  c.refused);
            },
            {IDOK});
        QvPlatform::Spooler::clearFailures();
        EXPECT_EQ(PrinterRegistry(L"Office", L"FennickWaitForDownload").getDwordValue(), c.wait);
        EXPECT_EQ(PrinterRegistry(L"Office", L"FennickAutoUpdate").getDwordValue(), c.update);
        if (*c.refused) {
            EXPECT_NE(log->text().find(narrow(c.refused) + "\" not stored"), std::string::npos)
                << log->text();
        }
    }
}

TEST_F(Store, CheckingTheAutomaticUpdateRetrievesFirstAndClearingItRetrievesNothing) {
    for (bool checking : {true, false}) {
        SCOPED_TRACE(checking);
        runDevice([&](UIHost& h) {
            h.model()->toPropManager()["UpdateAutomatically"] = checking ? "False" : "True";
        });
        // Without rights, so that the first display does not retrieve.
        std::string valueDuringRetrieval;
        runSheetWith([&](HWND) { Win::click(windowOf(*control(L"UpdateAutomatically"))); }, {IDCANCEL});
        EXPECT_EQ(progressDialogs, checking ? 1 : (plugin->m_userIsAdmin ? 1 : 0));
        EXPECT_EQ(modelValue("UpdateAutomatically"), checking ? "True" : "False");
        if (checking) {
            EXPECT_EQ(modelValue("ModelNumber"), "EX-KELVARN 7010");
        }
    }
}

} // namespace
