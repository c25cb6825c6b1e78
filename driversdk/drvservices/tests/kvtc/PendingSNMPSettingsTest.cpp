// The Others tab's pending SNMP settings reach a status object once, with one probe of the
// device, against the real agent.
#include "kvtc/snmp/SNMPSettingsStore.h"
#include "properties/SettingText.h"
#include "tests/kvtc/SnmpSessionFixture.h"

#include <gtest/gtest.h>

namespace {

using Qvist::PropertyManager;
using QvTesting::SnmpAgent;

// Checks that updateSNMPFromPM moves the settings of the Others tab into a session exactly once.
// The session starts out marked unresponsive, so a set flag afterwards proves that the new
// credentials reached the agent. The UpdateSNMP property controls the hand-over: "true" starts it,
// and the call turns it to "false" so that a second call sends nothing. Request counts on the
// agent's side confirm both.
class PendingSNMPSettings : public QvTesting::SnmpSessionTest {
protected:
    void SetUp() override {
        SnmpSessionTest::SetUp();
        agent->setString(QvTesting::kModelObject, "KESTROVA Mervale 8060");
    }
    // A session that takes the device as unresponsive and knows no credentials yet.
    Qvist::SmartPtr<Qvist::MFPStatus> idle() {
        Qvist::SmartPtr<Qvist::MFPStatus> s(
            new Qvist::MFPStatus("127.0.0.1", "", config, QvTesting::driverObjectNames()));
        s->setResponsive(false);
        return s;
    }
};

TEST_F(PendingSNMPSettings, PendingSettingsAreAppliedOnceWithOneProbe) {
    const QvTesting::SnmpUser user = SnmpAgent::shaAesUser();
    struct Case {
        const char* name;
        const char* version;
        std::string community;
    };
    // The SNMPv3 case carries a community the agent need not know, since that version does not use
    // it. The SNMPv2c case needs a real one, or its probe would go unanswered.
    const Case cases[] = {{"SNMPv3", "rbV3", "ignored"}, {"SNMPv2c", "rbV1V2", agent->writeCommunity}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh set per case, because a successful update resets the flag in the old one.
        PropertyManager root;
        Qvist::Property& tab = root["TAB_OTHERS"];
        tab["UpdateSNMP"] = "true";
        tab["SNMPVersion"] = c.version;
        tab["SNMPCommunityName"] = c.community;
        // Both cases fill in the SNMPv3 user, so the SNMPv2c round also shows that credentials
        // alone do not change the version; the version property decides.
        tab["SNMPUserName"] = user.name;
        tab["SNMPAuthPassword"] = user.authPassword;
        tab["SNMPPrivPassword"] = user.privPassword;
        tab["AuthProtocol"] = "SHA";
        tab["PrivacyProtocol"] = "CFB-AES-128";
        Qvist::SmartPtr<Qvist::MFPStatus> s = idle();

        // The agent counts on through both cases, so each starts from its own reading.
        const int before = agent->requests();
        EXPECT_TRUE(Qvist::updateSNMPFromPM(root, s));
        EXPECT_EQ(agent->requests(), before + 1) << "one probe";
        // Asks for the stored flag without a probe, so the request count checked later is not
        // disturbed.
        EXPECT_TRUE(s->isResponsive(false));
        EXPECT_EQ(Qvist::settingText(root["TAB_OTHERS"]["UpdateSNMP"]), "false");
        EXPECT_EQ(s->getProtocolVersion(), std::string(c.version) == "rbV3" ? 3 : 2);

        EXPECT_TRUE(Qvist::updateSNMPFromPM(root, s));
        EXPECT_EQ(agent->requests(), before + 1) << "nothing pending, nothing sent";
        std::wstring model;
        // A normal read after the hand-over shows that the applied settings serve later requests,
        // not just the probe.
        EXPECT_EQ(s->getString(QvTesting::kModelObject, model), 0);
        EXPECT_EQ(model, L"KESTROVA Mervale 8060");
    }
}

TEST_F(PendingSNMPSettings, WithoutTheFlagOrAStatusObjectNothingHappens) {
    PropertyManager root;
    // The comparison is case-sensitive: "True" with a capital does not count as pending, and it is
    // left as it stands.
    root["TAB_OTHERS"]["UpdateSNMP"] = "True";
    root["TAB_OTHERS"]["SNMPVersion"] = "rbV3";
    Qvist::SmartPtr<Qvist::MFPStatus> s = idle();
    EXPECT_TRUE(Qvist::updateSNMPFromPM(root, s));
    // A missing status object is no failure: the call returns true and sends nothing.
    EXPECT_TRUE(Qvist::updateSNMPFromPM(root, nullptr));
    EXPECT_EQ(agent->requests(), 0);
    EXPECT_FALSE(s->isResponsive(false));
    // The stored "rbV3" was not applied, so the session keeps its default version.
    EXPECT_EQ(s->getProtocolVersion(), 2);
    EXPECT_EQ(Qvist::settingText(root["TAB_OTHERS"]["UpdateSNMP"]), "True");
}

} // namespace
