// The device settings tab's download-service button opens this library's dialog: a service
// found over mDNS on loopback, chosen and kept with OK, is what the tab then holds.
#include "fixture/DevConfigFixture.h"

#include "DeviceSettingsPlugin.h"
#include "devdialogs/DeviceDialogs.h"
#include "properties/SettingText.h"
#include "qvplatform/Controls.h"
#include "qvplatform/Groups.h"
#include "tessel/MdnsTargets.h"
#include "ui/components/dialogs/SubDialog.h"
#include "tessel/TesselControl.h"
#include "testing/MdnsResponder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace QvTesting {
namespace {

class FennickTab : public DevConfigFixture {
protected:
    void TearDown() override {
        TesselControl::reset();
        TesselControl::setMdnsTargets(TesselControl::MdnsTargets());
        DevConfigFixture::TearDown();
    }
};

TEST_F(FennickTab, TheTabHoldsTheServiceChosenInTheDialog) {
    // The product's dialogs: this library's.
    DeviceDialogs::setMaker({});
    MdnsResponder responder(MdnsResponder::Listen::Loopback, {{"Office Fennick Server 2"}});
    TesselControl::setMdnsTargets({{"127.0.0.1"}, responder.port()});
    QvPlatform::Groups::setAdministrator(QvPlatform::Groups::Administrator::Effective);
    runHost("DevProp", [](UIHost& h) {
        h.getConfig()["orvelle.fennick.download"] = "1";
        h.getConfig()["orvelle.fennick.discovery"] = "true";
    });
    const auto dialog = [&] {
        return plugin->m_gui->findSubDialog(L"chrome://devicesettings/content/dlg_fennick.xul");
    };
    const auto locations = [&] { return windowOf(*dialog()->findComponent(L"FennickLocations")); };
    Win::installScriptedUser(
        Win::Script()
            .then([&](const Win::LoopTurn&) { Win::click(windowOf(*control(L"btn_Fennick"))); })
            .then([&](const Win::LoopTurn&) {
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                while (Win::listViewRows(locations()).empty() && std::chrono::steady_clock::now() < until) {
                    Win::pump();
                    std::this_thread::yield();
                }
                Win::clickListViewRow(locations(), 0);
            })
            .then([&](const Win::LoopTurn&) {
                // OK of the dialog: its check of the address finds no service there.
                // Choosing the service enabled OK, which opening without an address had not.
                HWND ok = windowOf(*SmartPtr<XUL::SubDialog>(dialog()->getRoot())->getOKButton());
                EXPECT_TRUE(IsWindowEnabled(ok));
                Win::click(ok);
            })
            .then([](const Win::LoopTurn&) { Win::answerMessageBox(IDYES); })
            .then([](const Win::LoopTurn&) { Win::answerMessageBox(IDOK); })
            .then([](const Win::LoopTurn& turn) { Win::pressSheetButton(turn.window, IDCANCEL); }));
    sheet.run();
    EXPECT_EQ(plugin->m_fennickName, L"office fennick server 2");
    EXPECT_EQ(plugin->m_fennickUri, L"http://127.0.0.1");
    EXPECT_EQ(settingTextW(host->getConfig()["FennickUri"]), L"http://127.0.0.1");
}

} // namespace
} // namespace QvTesting
