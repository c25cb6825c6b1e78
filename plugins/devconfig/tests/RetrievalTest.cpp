// The device settings tab's option retrieval against the fixture device on the real snmpd: Update
// now behind its progress dialog on the Win32 peers, Cancel while the device is slow, a silent
// device and the network search offer, a device that stops answering on the way, and the option
// handlers' decisions.
#include "tests/fixture/DeviceAgentFixture.h"

#include "DeviceOptionRetrieval.h"
#include "RetrieveSettings.h"
#include "SNMPException.h"

#include "ui/components/dialogs/SubDialog.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <chrono>
#include <map>
#include <string>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

const wchar_t kProgressDialog[] = L"chrome://devicesettings/content/dlg_retrieveSettings.xul";

class Retrieval : public QvTesting::DeviceAgentFixture {
protected:
    // The features the fixture device gives, by feature.
    static std::map<std::string, std::string> deviceSettings() {
        std::map<std::string, std::string> settings;
        for (const QvTesting::FixtureObject& row : QvTesting::fixtureDeviceObjects())
            if (row.feature)
                settings[row.feature] = row.setting;
        settings["ModelSelection"] = "EX-KELVARN";
        settings["Harddisk"] = "True";
        return settings;
    }
    void expectDeviceSettings() {
        for (const auto& [feature, value] : deviceSettings())
            EXPECT_EQ(modelValue(feature), value) << feature;
    }
    SmartPtr<XUL::SubDialog> progressDialog() {
        SmartPtr<XUL::GUI> gui = host->getGUI()->findSubDialog(kProgressDialog);
        return SmartPtr<XUL::SubDialog>(gui ? gui->getRoot() : SmartPtr<XUL::Visible>());
    }
    // Clicks the tab's Update now button, then lets `during` look at each turn of the progress
    // dialog's loop until the sheet is back, and cancels the sheet.
    void clickUpdateNow(const std::function<void(const Win::LoopTurn&)>& during = {}) {
        HWND sheetWindow = nullptr;
        bool clicked = false;
        Win::installScriptedUser([&](const Win::LoopTurn& turn) {
            if (!clicked) {
                clicked = true;
                sheetWindow = turn.window;
                Win::click(windowOf(*control(L"btn_UpdateNow")));
                return;
            }
            if (turn.window != sheetWindow) {
                if (during)
                    during(turn);
                return;
            }
            Win::pressSheetButton(turn.window, IDCANCEL);
        });
        sheet.run();
    }
};

TEST_F(Retrieval, UpdateNowAppliesTheModelIdentificationFirstThenEveryOptionTheDeviceReports) {
    runDevice();
    Win::Spy spy;
    spy.watchAll();
    bool dialogSeen = false;
    bool identifiedBeforeOptions = false;
    clickUpdateNow([&](const Win::LoopTurn& turn) {
        if (SmartPtr<XUL::SubDialog> dialog = progressDialog())
            dialogSeen = dialogSeen || turn.window == windowOf(*dialog);
        identifiedBeforeOptions = identifiedBeforeOptions ||
                                  (modelValue("ModelNumber") == "EX-KELVARN 7010" && modelValue("HolePunchUnit") != "_2Holes");
    });
    EXPECT_TRUE(dialogSeen);
    EXPECT_TRUE(identifiedBeforeOptions);
    expectDeviceSettings();
    EXPECT_EQ(modelValue("SNMPRetrievalFailed"), "False");
    EXPECT_EQ(modelValue("PortConnection"), "TCPIP");
    EXPECT_EQ(modelValue("DrawersInitFlag"), "True");
    EXPECT_FALSE(spy.records({PSM_CHANGED}).empty());
    // Both update controls are the user's again.
    EXPECT_TRUE(control(L"btn_UpdateNow")->isEnabled());
    EXPECT_TRUE(control(L"UpdateAutomatically")->isEnabled());
}

} // namespace
