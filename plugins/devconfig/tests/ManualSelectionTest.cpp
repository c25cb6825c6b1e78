// The manual selection of a printer and the network search offer on a printer's host, worked by
// a scripted user through the Win32 peers.
#include "fixture/SubDialogUser.h"

#include "DevLdpopup.h"
#include "DevManualSelection.h"
#include "qvplatform/Ipx.h"
#include "testing/Command.h"
#include "testing/IpxTestNetwork.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace QvTesting {
namespace {

// Path of dialog ids by which the helpers find a window. One id names the dialog itself, and a
// dialog opened from it is named by adding its id, as the SNMP test does.
const std::vector<std::wstring> kDialog{L"dlg_manualselection"};

// Each test writes the user's work as a list of steps, hands it to run(), and judges the dialog by
// what show() returned, by `addresses`, and by values that look steps copied out while the windows
// existed.
class ManualSelection : public SubDialogUser {
protected:
    void TearDown() override {
        // The IPX network that a test joined must not outlive it, because the first test expects a
        // machine without IPX.
        QvPlatform::Ipx::reset();
        SubDialogUser::TearDown();
    }

    // Builds a new dialog for each call, but `addresses` and `snmpSettings` belong to the fixture,
    // so a second run in one test starts with what the first left there. The result is that of
    // show(): true for OK, false for Cancel or a dialog that could not be shown.
    bool run(const std::vector<Step>& steps) {
        SmartPtr<DevManualSelection> dialog(new DevManualSelection(*host, owner, snmpSettings, addresses));
        return withUser(steps, [&] { return dialog->show(); });
    }
    // Makes a step and types nothing yet. The list is complete before the dialog exists, which is
    // why the box is named by path and id rather than by window.
    Step typeInto(const wchar_t* id, std::wstring text) { return type(kDialog, id, std::move(text)); }
    // This and the two readers below ask the live window, so they belong inside a look step, while
    // the dialog is up.
    std::wstring text(const wchar_t* id) { return textOf(window(kDialog, id)); }
    bool on(const wchar_t* id) { return enabled(kDialog, id); }
    bool okEnabled() { return IsWindowEnabled(okButton(kDialog)) != FALSE; }

    PropertyManager snmpSettings;
    // Filled by the dialog on OK and expected to stay empty on Cancel.
    std::vector<std::wstring> addresses;
};

TEST_F(ManualSelection, StartsOnIPv4WithOKDisabledAndCancelReturnsNothing) {
    std::string state;
    // Each word is added when its control is on, so the single comparison at the end also proves
    // what is off: "ipv4 v4box " leaves no room for the IPv6 box, OK or an IPX box.
    const bool accepted = run({look([&] {
                                   state =
                                       std::string(checked(kDialog, L"rdb_manual_ipv4") ? "ipv4 " : "") +
                                       (on(L"edt_manual_ipv4") ? "v4box " : "") +
                                       (on(L"edt_manual_ipv6") ? "v6box " : "") + (okEnabled() ? "ok " : "") +
                                       (on(L"edt_ManSelIpx1of2") || on(L"edt_ManSelIpx2of2") ? "ipx" : "");
                               }),
                               press(kDialog, false)});
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(addresses.empty());
    // Without IPX on this machine the IPX boxes are off from the start.
    EXPECT_EQ(state, "ipv4 v4box ");
}

TEST_F(ManualSelection, TheAddressBoxesRefuseCharactersNoAddressOfTheirsHolds) {
    std::wstring ipv4, ipv6;
    // The IPv6 button is clicked before its box is typed into, because that box is disabled while
    // IPv4 is chosen.
    run({typeInto(L"edt_manual_ipv4", L"10.1x.2"), clickOn(kDialog, L"rdb_manual_ipv6"),
         typeInto(L"edt_manual_ipv6", L"fe80::1.2%4"), look([&] {
             ipv4 = text(L"edt_manual_ipv4");
             ipv6 = text(L"edt_manual_ipv6");
         }),
         press(kDialog, false)});
    // The filter works on single characters and not on the whole address: the x is dropped, and
    // the three-part "10.1.2" stays in the box. Likewise "fe80::1.2%4" loses its point and percent
    // sign and becomes "fe80::124".
    EXPECT_EQ(ipv4, L"10.1.2");
    EXPECT_EQ(ipv6, L"fe80::124");
}

TEST_F(ManualSelection, OKWaitsForANameAndOneValidAddress) {
    std::vector<bool> ok;
    // Each call makes a step of its own, so the readings are appended in the order of the script
    // and the vector can be compared as a whole.
    const auto note = [&] { return look([&] { ok.push_back(okEnabled()); }); };
    run({typeInto(L"edt_manual_ipv4", L"10.0.0.1"), note(), typeInto(L"edt_ManSelName", L"Front desk"),
         note(), typeInto(L"edt_manual_ipv4", L".."), note(), press(kDialog, false)});
    // The address alone, then with the name, then an address that no longer passes.
    EXPECT_EQ(ok, (std::vector<bool>{false, true, false}));
}

TEST_F(ManualSelection, TheChosenAddressIsReturned) {
    struct Case {
        bool ipv6Chosen;
        const wchar_t* ipv4;
        const wchar_t* ipv6;
        const wchar_t* network;
        const wchar_t* node;
        const wchar_t* returned;
    } const cases[] = {
        {false, L"10.0.0.1", L"", L"", L"", L"10.0.0.1"},
        // An IPv4 text that does not pass, and a whole IPX pair.
        {false, L"10.0.0", L"", L"0000000a", L"0080c7000010", L"0000000a:0080c7000010"},
        // IPv6 chosen: its text although the IPv4 box holds a valid one.
        {true, L"10.0.0.1", L"fe80::1", L"", L"", L"fe80::1"},
    };
    // Joined before the first dialog is built, since the IPX boxes are off on a machine without
    // IPX and the second case types into them.
    joinIpxNetwork();
    for (const Case& c : cases) {
        // The cases share the vector, and the check below expects exactly one entry.
        addresses.clear();
        std::vector<Step> steps{typeInto(L"edt_ManSelName", L"Printer"),
                                typeInto(L"edt_manual_ipv4", c.ipv4)};
        // The IPv6 box accepts typing only after its button was clicked, so the IPv4 cases leave
        // it out.
        if (c.ipv6Chosen)
            steps.insert(steps.end(),
                         {clickOn(kDialog, L"rdb_manual_ipv6"), typeInto(L"edt_manual_ipv6", c.ipv6)});
        steps.insert(steps.end(),
                     {typeInto(L"edt_ManSelIpx1of2", c.network), typeInto(L"edt_ManSelIpx2of2", c.node)});
        bool ok = false;
        // The state of OK is read before the press, while the button still exists.
        steps.insert(steps.end(), {look([&] { ok = okEnabled(); }), press(kDialog, true)});
        EXPECT_TRUE(run(steps)) << narrow(c.returned);
        EXPECT_TRUE(ok) << narrow(c.returned);
        // One entry and no more: in the second case the rejected "10.0.0" is not returned beside
        // the IPX address, which is network and node joined by a colon.
        EXPECT_EQ(addresses, std::vector<std::wstring>{c.returned});
    }
}

TEST_F(ManualSelection, ADocumentWithoutTheSNMPButtonIsNotShown) {
    // The package's document without its button.
    const std::string folder = hostPath(L"C:\\drivers\\edit");
    std::filesystem::create_directories(folder);
    // Takes the document out of the package, deletes each line that names the button and puts it
    // back. The status is asserted because after a failed command the rest would run on the
    // unchanged document.
    ASSERT_EQ(QvTesting::run("cd '" + folder + "' && unzip -q '" + hostPath(kPackage) +
                             "' dlg_manualselection.xul && " +
                             "sed -i '/btn_SNMPSett/d' dlg_manualselection.xul && zip -q '" +
                             hostPath(kPackage) + "' dlg_manualselection.xul")
                  .status,
              0);
    // The host is built again so that it works from the changed package, and the owner with it,
    // since it was made with the old host's toolkit.
    host.reset();
    setUp();
    owner = new XUL::GUI(host->getToolkit(), L"owner", nullptr);
    EXPECT_FALSE(run({}));
    // Passes if the dialog has no GUI, no root or no peer; what matters is that no window was
    // made.
    EXPECT_FALSE(gui(kDialog) && gui(kDialog)->getRoot() && gui(kDialog)->getRoot()->getPeer());
    // The same refusal with a null owner, called directly because there is no window for a user to
    // work.
    SmartPtr<DevManualSelection> dialog(
        new DevManualSelection(*host, SmartPtr<XUL::GUI>(), snmpSettings, addresses));
    EXPECT_FALSE(dialog->show());
}

TEST_F(ManualSelection, TheSNMPButtonsDialogReachesTheHostsModel) {
    modelValues()["SNMPVersion"] = "rbV1V2";
    modelValues()["SNMPUserIDFile"] = "0";
    modelValues()["SNMPCommunityName"] = "public";
    // The SNMP dialog lies under the manual selection, so its path has two ids.
    const std::vector<std::wstring> snmp{kDialog[0], L"dlg_snmpsettings"};
    // The inner dialog is accepted and the outer one cancelled, which shows that the SNMP values
    // reach the host's model without the outer OK.
    run({clickOn(kDialog, L"btn_SNMPSett"), type(snmp, L"tbSNMPComuName", L"x"), press(snmp, true),
         press(kDialog, false)});
    // Typed where the caret stood, at the start.
    EXPECT_EQ(modelValue("SNMPCommunityName"), "xpublic");
}

// Works the search offer in the same way, but the popup returns no data: the tests have its result
// and the windows that appear to go by.
class DiscoveryOffer : public SubDialogUser {
protected:
    bool run(const std::vector<Step>& steps) {
        SmartPtr<DevLdpopup> popup(new DevLdpopup(*host, owner, settings));
        return withUser(steps, [&] { return popup->show(); });
    }
    PropertyManager settings;
};

TEST_F(DiscoveryOffer, OKAcceptsWithoutAMessage) {
    EXPECT_TRUE(run({press({L"dlg_ldpopup"}, true)}));
}

TEST_F(DiscoveryOffer, CancelShowsTheRetrievalFailureFirst) {
    bool popupThere = false;
    // The look step runs after Cancel was pressed and before the message is answered, so it finds
    // out whether the popup is still there beneath the message.
    EXPECT_FALSE(run({press({L"dlg_ldpopup"}, false), look([&] { popupThere = bool(gui({L"dlg_ldpopup"})); }),
                      press({L"dlg_ldpopup", L"dlg_retrievalfail"}, true)}));
    EXPECT_TRUE(popupThere);
}

TEST_F(DiscoveryOffer, WithoutItsDocumentNothingIsShown) {
    // A null owner stands for the lack of a document here; show() has to return by itself, as no
    // scripted user is installed.
    SmartPtr<DevLdpopup> popup(new DevLdpopup(*host, SmartPtr<XUL::GUI>(), settings));
    EXPECT_FALSE(popup->show());
}

} // namespace
} // namespace QvTesting
