// The discovery settings dialog on a printer's host, worked by a scripted user through the
// Win32 peers: the first use's presets by brand, the enabling rules, the range checks on OK with
// their message, the IPX choice with and without an IPX network, and the SNMP settings button.
#include "fixture/SubDialogUser.h"

#include "DevDiscoverySettings.h"
#include "qvplatform/Controls.h"
#include "qvplatform/Ipx.h"
#include "testing/IpxTestNetwork.h"
#include "ui/components/dialogs/SubDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace QvTesting {
namespace {

// The order matters: familyBoxes() pairs these names with the check box ids by index. A family
// added or moved here needs the same change in that list.
const char* const kFamilies[] = {
    "VqSearch",        "TolvSearch",     "IstrelSearch", "KelvarnSearch", "ExVqSearch", "ExTolvSearch",
    "ExKelvarnSearch", "ExIstrelSearch", "Mervale",      "Dunmere",       "Ferrow",     "ExVQ2",
    "Corlis1",         "Corlis2",        "ExKelvarn2",   "Brevan1",       "Brevan2",    "ExIstrel2",
    "Hollet1",         "Galwyn",         "Hollet2",      "EcoIstrel",     "EcoIstrel2", "Mervale2",
    "Mervale3",        "Lomaris"};
// The range boxes, IPv4 then IPv6.
const wchar_t* const kBoxes[] = {L"edt_discovery_ipv4from", L"edt_discovery_ipv4to",
                                 L"edt_discovery_ipv6from", L"edt_discovery_ipv6to"};

using Settings = std::map<std::string, std::string>;

// Runs one dialog per call of run() over the host and owner of the base fixture. The steps are
// worked while show() is running, so what a test wants to know about the windows has to be noted
// inside a step and compared afterwards.
class DiscoverySettingsDialog : public SubDialogUser {
protected:
    void TearDown() override {
        // A test may have joined an IPX network. Without the reset the next test would start with
        // that network still there.
        QvPlatform::Ipx::reset();
        SubDialogUser::TearDown();
    }

    // Runs the dialog over `given` (merged in as the owner does) while the user takes the
    // steps; `result` the settings the dialog holds at the end.
    bool run(const Settings& given, const std::vector<Step>& steps, Settings* result = nullptr) {
        SmartPtr<DevDiscoverySettings> dialog(new DevDiscoverySettings(*host, owner, snmpSettings));
        // The values are merged in before show(), because the dialog fills its controls from its
        // settings when it opens.
        for (const auto& [name, value] : given)
            dialog->settings()[name] = value;
        const bool accepted = withUser(steps, [&] { return dialog->show(); });
        // The settings are copied out after a Cancel too, which lets a test prove that nothing was
        // written. Entries are added to the result and it is not cleared first, so callers pass an
        // empty map.
        if (result)
            for (const auto& [name, value] : dialog->settings())
                (*result)[name] = settingText(value);
        return accepted;
    }

    // The path of ids that leads to the dialog. A dialog opened from it is addressed by appending
    // its own id, as answerMessage() does.
    static inline const std::vector<std::wstring> kDialog{L"dlg_discoverysettings"};
    // The short forms below hide the base class's functions of the same name, so each has to name
    // SubDialogUser to reach the one that takes a path.
    HWND window(const wchar_t* id) { return SubDialogUser::window(kDialog, id); }
    bool checked(const wchar_t* id) { return SubDialogUser::checked(kDialog, id); }
    bool enabled(const wchar_t* id) { return SubDialogUser::enabled(kDialog, id); }
    std::wstring text(const wchar_t* id) { return textOf(window(id)); }
    // The family settings whose boxes are ticked.
    std::vector<std::string> tickedFamilies() {
        std::vector<std::string> ticked;
        // The outer loop runs over the families, so the result comes in the order of kFamilies.
        // The tick is asked of the window itself and not of the settings, which are written only
        // on OK.
        for (const char* family : kFamilies)
            for (const auto& [id, box] : familyBoxes())
                if (id == family && SendMessageW(window(box.c_str()), BM_GETCHECK, 0, 0) == BST_CHECKED)
                    ticked.push_back(family);
        return ticked;
    }
    // The family check boxes in the document's order, with the settings they stand for.
    static std::vector<std::pair<std::string, std::wstring>> familyBoxes() {
        // Entry i belongs to kFamilies[i]: index 8, for instance, pairs "Mervale" with
        // chk_LDModel5051. Both lists hold 26 entries, and the loop below takes its bound from
        // kFamilies, so a shorter list here would be read past its end.
        static const wchar_t* const boxes[] = {
            L"chk_LDModel2020", L"chk_LDModel3030", L"chk_LDModel3535", L"chk_LDModel4040",
            L"chk_LDModel2025", L"chk_LDModel3050", L"chk_LDModel4045", L"chk_LDModel3560",
            L"chk_LDModel5051", L"chk_LDModel1145", L"chk_LDModel1155", L"chk_LDModel2035",
            L"chk_LDModel2540", L"chk_LDModel3045", L"chk_LDModel4055", L"chk_LDModel2820",
            L"chk_LDModel3220", L"chk_LDModel5560", L"chk_LDModel4520", L"chk_LDModel6520",
            L"chk_LDModel5020", L"chk_LDModel3565", L"chk_LDModel5565", L"chk_LDModel5052",
            L"chk_LDModel5053", L"chk_LDModel6060"};
        std::vector<std::pair<std::string, std::wstring>> pairs;
        for (size_t i = 0; i < std::size(kFamilies); ++i)
            pairs.emplace_back(kFamilies[i], boxes[i]);
        return pairs;
    }
    // Which of the options, search boxes and range boxes are enabled, as one text.
    std::string enabling() {
        // One digit per control, '1' for enabled: subnet, range, the IPv4 box, the IPv6 box, then
        // the from and to boxes of IPv4 and those of IPv6. "11111100" thus means that the IPv4
        // range can be edited and the IPv6 range cannot.
        std::string out;
        for (const wchar_t* id : {L"rdb_discovery_subnet", L"rdb_discovery_range", L"chk_discovery_ipv4",
                                  L"chk_discovery_ipv6", kBoxes[0], kBoxes[1], kBoxes[2], kBoxes[3]})
            out += enabled(id) ? '1' : '0';
        return out;
    }

    Step clickOn(const wchar_t* id) { return SubDialogUser::clickOn(kDialog, id); }
    Step pressOK() { return press(kDialog, true); }
    Step pressCancel() { return press(kDialog, false); }
    // In the range message's loop: notes which labels it shows, then closes it.
    Step answerMessage(std::vector<std::string>& shown) {
        // The step runs later, inside the dialog's loop, and writes through the captured
        // reference. The caller's vector must outlive run().
        return [this, &shown](const Win::LoopTurn&) {
            const std::vector<std::wstring> message{kDialog[0], L"dlg_invalidiprange"};
            // If the message did not open, the ASSERT leaves this step before its labels are
            // looked up.
            ASSERT_TRUE(gui(message));
            for (const wchar_t* label : {L"lbl_ipv4error", L"lbl_ipv6error"})
                if (IsWindowVisible(SubDialogUser::window(message, label)))
                    shown.push_back(narrow(label));
            // Closing the message ends its loop and gives control back to the settings dialog,
            // where the next step is taken.
            Win::click(okButton(message));
        };
    }

    // To be called before run(), since the dialog chooses its presets and the visible groups by
    // the brand when it opens.
    void brand(const char* product) { modelValues()["Product"] = product; }

    // Belongs to the fixture and not to run(), so that what the SNMP dialog stores can still be
    // read once the settings dialog is gone.
    PropertyManager snmpSettings;
};

TEST_F(DiscoverySettingsDialog, FirstUsePresetsTheFamiliesByBrandAndOKWritesEverySetting) {
    // The lists of ticked families may be in any order, as both sides are sorted before they are
    // compared.
    struct Case {
        const char* brand;
        std::vector<std::string> ticked;
        bool devicesShown;
    };
    std::vector<std::string> all(std::begin(kFamilies), std::end(kFamilies));
    const Case cases[] = {
        {"KESTROVA", all, true},
        {"Zenlore", {"Hollet2", "Mervale3"}, false},
        {"PEL",
         {"ExTolvSearch", "ExIstrelSearch", "Mervale", "Dunmere", "Ferrow", "Mervale2", "Mervale3"},
         false},
    };
    for (const Case& c : cases) {
        brand(c.brand);
        std::vector<std::string> ticked;
        bool devicesShown = false;
        std::string state;
        Settings written;
        // No settings are given, so "Valid" is missing and the dialog treats this as its first
        // use. The other tests give "Valid" as "true" and get their own values in the controls
        // instead of the presets.
        const bool accepted = run({},
                                  {look([&] {
                                       ticked = tickedFamilies();
                                       devicesShown = IsWindowVisible(window(L"groupbox_devices")) != FALSE;
                                       // A word is added for each ticked control and the enabling
                                       // digits follow, so a single text comparison covers both.
                                       state = std::string(checked(L"chk_discovery_tcp") ? "tcp " : "") +
                                               (checked(L"chk_discovery_ipv4") ? "ipv4 " : "") +
                                               (checked(L"rdb_discovery_subnet") ? "subnet " : "") +
                                               enabling();
                                   }),
                                   pressOK()},
                                  &written);
        std::vector<std::string> expected = c.ticked;
        std::sort(expected.begin(), expected.end());
        std::sort(ticked.begin(), ticked.end());
        EXPECT_TRUE(accepted) << c.brand;
        EXPECT_EQ(ticked, expected) << c.brand;
        EXPECT_EQ(devicesShown, c.devicesShown) << c.brand;
        // Subnet: the range boxes are off.
        EXPECT_EQ(state, "tcp ipv4 subnet 11110000") << c.brand;
        // After OK the settings carry the flag that marks them as used, which keeps the presets
        // from being applied again over the user's choice.
        EXPECT_EQ(written["Valid"], "true");
        EXPECT_EQ(written["TcpIpSearch"], "true");
        EXPECT_EQ(written["LocalSubnetSearch"], "true");
        EXPECT_EQ(written["RangeSearch"], "false");
        for (const char* family : kFamilies)
            EXPECT_EQ(written[family], std::find(expected.begin(), expected.end(), family) != expected.end()
                                           ? "true"
                                           : "false")
                << c.brand << " " << family;
        // There are 26 family flags and 11 other settings. Reading a missing name with [] above
        // would have added it to the map, so a missing family fails its own comparison, while this
        // count catches names that nobody expected.
        EXPECT_EQ(written.size(), 26u + 11u) << c.brand;
    }
}

TEST_F(DiscoverySettingsDialog, TheRangeBoxesAreOpenOnlyForASearchedRangeOfTCPIP) {
    // The four low bits give every combination of the switches. With bits at 7, TCP/IP, range and
    // IPv4 are on and IPv6 is off, so the expected text is "11111100".
    for (int bits = 0; bits < 16; ++bits) {
        const bool tcp = bits & 1, range = bits & 2, ipv4 = bits & 4, ipv6 = bits & 8;
        const auto flag = [](bool on) { return on ? "true" : "false"; };
        std::string state;
        // Subnet and range are given as opposites because they are two radio buttons of one
        // choice.
        run({{"Valid", "true"},
             {"TcpIpSearch", flag(tcp)},
             {"LocalSubnetSearch", flag(!range)},
             {"RangeSearch", flag(range)},
             {"IpV4Search", flag(ipv4)},
             {"IpV6Search", flag(ipv6)}},
            {look([&] { state = enabling(); }), pressCancel()});
        // The first four controls depend on TCP/IP alone. A pair of range boxes also needs the
        // range choice and its own IP version.
        std::string expected(4, tcp ? '1' : '0');
        expected += std::string(2, tcp && range && ipv4 ? '1' : '0');
        expected += std::string(2, tcp && range && ipv6 ? '1' : '0');
        EXPECT_EQ(state, expected) << "tcp " << tcp << " range " << range << " ipv4 " << ipv4 << " ipv6 "
                                   << ipv6;
    }
}

TEST_F(DiscoverySettingsDialog, TheUsersTogglesFollowTheSameRules) {
    std::vector<std::string> states;
    // Each call makes a new step that appends to the same list, so the states come out in the
    // order of the clicks.
    const auto note = [&] { return look([&] { states.push_back(enabling()); }); };
    // RangeSearch and IpV6Search are left out and act as switched off, as the first state
    // "11110000" shows.
    run({{"Valid", "true"}, {"TcpIpSearch", "true"}, {"LocalSubnetSearch", "true"}, {"IpV4Search", "true"}},
        {note(), clickOn(L"rdb_discovery_range"), note(), clickOn(L"chk_discovery_ipv6"), note(),
         clickOn(L"chk_discovery_tcp"), note(), clickOn(L"chk_discovery_tcp"), note(),
         clickOn(L"chk_discovery_ipv4"), note(), clickOn(L"rdb_discovery_subnet"), note(), pressCancel()});
    // Unticking TCP/IP greys all eight controls, and ticking it again brings back "11111111": the
    // range and IPv6 choices were kept while they were disabled. Going back to the subnet then
    // closes the range boxes although IPv6 is still ticked.
    EXPECT_EQ(states, (std::vector<std::string>{"11110000", "11111100", "11111111", "00000000", "11111111",
                                                "11110011", "11110000"}));
}

TEST_F(DiscoverySettingsDialog, OKChecksTheRangesInUseAndNamesTheFailingOnes) {
    struct Case {
        const char* ipv4From;
        const char* ipv4To;
        bool ipv4;
        bool ipv6;
        const char* ipv6From;
        const char* ipv6To;
        const char* label; // the label the message shows; null: accepted
    } const cases[] = {
        {"10.0.0.1", "10.0.0.1", true, false, "", "", "lbl_ipv4error"},
        {"10.0.0.2", "10.0.0.1", true, false, "", "", "lbl_ipv4error"},
        {"0.0.0.0", "10.0.0.1", true, false, "", "", "lbl_ipv4error"},
        {"10.0.0.1", "10.0.0.300", true, false, "", "", "lbl_ipv4error"},
        {"10.0.0.1", "10.0.0.9", true, true, "", "fe80::9", "lbl_ipv6error"},
        {"10.0.0.1", "10.0.0.9", true, true, "fe80::2", "fe80::1", "lbl_ipv6error"},
        {"10.0.0.2", "10.0.0.1", true, true, "fe80::2", "fe80::1", "lbl_ipv4error"},
        // Read in decimal, leading zeros and all.
        {"010.0.0.1", "010.0.0.2", true, false, "", "", nullptr},
        {"9.255.255.255", "10.0.0.0", true, true, "::1", "::2", nullptr},
        // A range not searched is stored as typed.
        {"not an address", "x", false, true, "::1", "::2", nullptr},
    };
    for (const Case& c : cases) {
        std::vector<std::string> shown;
        Settings written;
        const auto flag = [](bool on) { return on ? "true" : "false"; };
        // TCP/IP and the range search are on in every case, so only the IPv4 and IPv6 flags decide
        // which range is checked.
        const Settings given{
            {"Valid", "true"},        {"TcpIpSearch", "true"},      {"LocalSubnetSearch", "false"},
            {"RangeSearch", "true"},  {"IpV4Search", flag(c.ipv4)}, {"IpV6Search", flag(c.ipv6)},
            {"IpV4From", c.ipv4From}, {"IpV4To", c.ipv4To},         {"IpV6From", c.ipv6From},
            {"IpV6To", c.ipv6To}};
        // An accepted OK ends the dialog by itself. A refused one leaves it open behind the
        // message, so the user must first answer the message and then cancel, or the dialog's loop
        // would not end.
        std::vector<Step> steps{pressOK()};
        if (c.label)
            steps = {pressOK(), answerMessage(shown), pressCancel()};
        const bool accepted = run(given, steps, &written);
        EXPECT_EQ(accepted, c.label == nullptr) << c.ipv4From << " " << c.ipv6From;
        if (c.label) {
            // The whole list is compared, so a second visible label would fail the case as well as
            // a wrong one.
            EXPECT_EQ(shown, std::vector<std::string>{c.label}) << c.ipv4From << " " << c.ipv6From;
            // Nothing was stored: the dialog holds what it was given.
            EXPECT_EQ(written, given);
        } else {
            EXPECT_EQ(written["IpV4From"], c.ipv4From);
            EXPECT_EQ(written["IpV4To"], c.ipv4To);
        }
    }
}

TEST_F(DiscoverySettingsDialog, AStoredZeroLeavesTheDocumentsText) {
    std::vector<std::wstring> texts;
    // A stored "0" stands for no address and must not appear in the box. IpV6To is not given at
    // all and leaves its box empty in the same way.
    run({{"Valid", "true"}, {"IpV4From", "0"}, {"IpV4To", "10.0.0.9"}, {"IpV6From", "0"}},
        {look([&] {
             for (const wchar_t* box : kBoxes)
                 texts.push_back(text(box));
         }),
         pressCancel()});
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"", L"10.0.0.9", L"", L""}));
}

TEST_F(DiscoverySettingsDialog, TheIpxChoiceFollowsWhetherThisMachineHasIpx) {
    // Without a network the box is disabled and unticked even if "true" was stored, and OK then
    // overwrites that stored choice with "false". With a network the stored choice decides the
    // tick and is written back.
    struct Case {
        bool network;
        const char* stored;
        bool enabled;
        bool ticked;
        const char* written;
    } const cases[] = {
        {false, "true", false, false, "false"},
        {true, "true", true, true, "true"},
        {true, "false", true, false, "false"},
    };
    for (const Case& c : cases) {
        // Each case starts without a network, whatever the one before it had joined.
        QvPlatform::Ipx::reset();
        if (c.network)
            joinIpxNetwork();
        bool enabledNow = false, tickedNow = false;
        Settings written;
        run({{"Valid", "true"}, {"IpxSpxSearch", c.stored}},
            {look([&] {
                 enabledNow = enabled(L"chk_DisSetIpxSearch");
                 tickedNow = checked(L"chk_DisSetIpxSearch");
             }),
             pressOK()},
            &written);
        EXPECT_EQ(enabledNow, c.enabled) << c.network << c.stored;
        EXPECT_EQ(tickedNow, c.ticked) << c.network << c.stored;
        EXPECT_EQ(written["IpxSpxSearch"], c.written) << c.network << c.stored;
    }
}

TEST_F(DiscoverySettingsDialog, TheSNMPSettingsButtonRunsTheSNMPDialogAndCancelStillWritesNothing) {
    modelValues()["SNMPVersion"] = "rbV1V2";
    modelValues()["SNMPUserIDFile"] = "0";
    Settings written;
    const Settings given{{"Valid", "true"}, {"Mervale", "false"}};
    // The button opens the SNMP dialog inside this one. Its OK is pressed through the longer path,
    // and only then does the Cancel of the settings dialog come.
    const bool accepted =
        run(given, {clickOn(L"btn_SNMPSett"), press({kDialog[0], L"dlg_snmpsettings"}, true), pressCancel()},
            &written);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(written, given);
    // The SNMP dialog writes to its own property manager, so its OK holds although the outer
    // dialog was cancelled. Presence is asserted first because the next line indexes the entry.
    ASSERT_TRUE(std::as_const(snmpSettings).exists("SnmpSet"));
    EXPECT_TRUE(static_cast<bool>(snmpSettings["SnmpSet"]));
}

TEST_F(DiscoverySettingsDialog, ADocumentThatCannotBeOpenedShowsNothing) {
    // Without an owner window show() has to return false by itself. No scripted user is set up
    // that could end a dialog if one did appear.
    SmartPtr<DevDiscoverySettings> dialog(
        new DevDiscoverySettings(*host, SmartPtr<XUL::GUI>(), snmpSettings));
    EXPECT_FALSE(dialog->show());
}

} // namespace
} // namespace QvTesting
