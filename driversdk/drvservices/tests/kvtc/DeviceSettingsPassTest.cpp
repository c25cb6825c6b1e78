// The driver's own device pass against the real agent serving the fixture device: the whole
// property set, the customisation's coin-controller and password rules, a device that stops
// answering part-way, and the lists and modes the pass and the dialogs read.
#include "SnmpSessionFixture.h"
#include "kvtc/snmp/DevicePorts.h"
#include "kvtc/snmp/SNMPSettings.h"
#include "properties/SettingText.h"
#include "sdk/tests/support/StoreText.h"
#include "testing/FixtureDevice.h"
#include "testing/Golden.h"
#include "testing/UdpResponder.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using Qvist::MFPStatus;
using Qvist::PropertyManager;
using Qvist::SmartPtr;

namespace QvTesting {
namespace {

// The passes below read this object a varying number of times, which is how the tests see which
// customisation rule was taken.
const char kCoinObject[] = "OID_CoinControllerCheck_Normal";

class DeviceSettingsPass : public SnmpSessionTest {
protected:
    // The base SetUp runs first because the agent that the fixture device is loaded into belongs
    // to it.
    void SetUp() override {
        SnmpSessionTest::SetUp();
        serveFixtureDevice(*agent);
    }
    SmartPtr<MFPStatus> fixture() { return on(kFixtureProduct); }

    // How often the agent was asked an object since `from`.
    int asked(const std::string& object, size_t from) const {
        const std::vector<std::string> log = agent->requestLog(from);
        // Whole log entries are compared, so reads of an object whose name merely begins the same
        // way are not counted.
        return static_cast<int>(std::count(log.begin(), log.end(), "get " + object));
    }
};

std::string text(const PropertyManager& settings, const char* name) {
    return Qvist::settingText(settings[name]);
}

TEST_F(DeviceSettingsPass, TheWholePassGivesTheFixtureDevicesSettings) {
    SmartPtr<MFPStatus> s = fixture();
    PropertyManager settings;
    settings["SNMPRetrievalFailed"] = "True";
    Qvist::updateDeviceSettingsRetrieval(s, settings);
    EXPECT_GOLDEN("driversdk/drvservices/tests/kvtc/golden/device_pass.xml", textOfStore(*settings.save()));
    // Each setting the pass shares with the tab's retrieval, as the tab makes it.
    for (const FixtureObject& row : fixtureDeviceObjects()) {
        // Checks only rows that name a setting which the pass has written. The golden file above
        // covers the full set, so a setting the pass stops writing fails there and not here.
        if (row.feature && settings.exists(row.feature)) {
            EXPECT_EQ(text(settings, row.feature), row.setting) << row.feature;
        }
    }
    EXPECT_EQ(text(settings, "SNMPRetrievalFailed"), "False");
    EXPECT_EQ(text(settings, "EnforceLDAPServer"), "True");
}

// The first pass goes through updateDeviceSettingsRetrieval over SNMPv2c, the second straight
// through readDeviceSettings over SNMPv3. Comparing the stored text shows that neither the
// protocol nor the entry point changes a setting.
TEST_F(DeviceSettingsPass, UnderSNMPv3TheSameSettings) {
    PropertyManager v2c;
    Qvist::updateDeviceSettingsRetrieval(fixture(), v2c);
    SmartPtr<MFPStatus> s = session(kV3ShaAes);
    s->getProduct();
    PropertyManager v3;
    EXPECT_TRUE(Qvist::devicePorts().readDeviceSettings(*s, v3));
    EXPECT_EQ(textOfStore(*v3.save()), textOfStore(*v2c.save()));
}

TEST_F(DeviceSettingsPass, TheCustomisationRules) {
    // The printer's session: none at all, one whose device does not answer, or the fixture device.
    enum Device { kNoSession, kSilent, kAnswering };
    // Each case starts from its own preset settings and says what the pass must leave and how much
    // it may ask the device.
    struct Case {
        const char* name;
        std::map<std::string, std::string> preset;
        Device device;
        // What the pass leaves in "CoinController" and "EncryptionEnabled" ("-" for unwritten).
        const char* coin;
        const char* encryption;
        // Zero shows that a rule settled the coin controller without the device: "HideAutoColour"
        // gives "True" with no read while customisation is on. With "XMLCustomisation" set and no
        // such rule the object is read twice, without it once.
        int coinReads;
        bool optionsRead;
    };
    // "XMLCustomisation" has to be on for "AutoConfig" and "EnableCoinController" to count: the
    // last case sets both without it and gets the normal pass. "PasswordEncrypt" at "1" needs no
    // customisation to force encryption on. Following a device that cannot answer resets a preset
    // "True" to "False" only when customisation is on; without it the preset stays.
    const std::vector<Case> cases = {
        {"automatic configuration off",
         {{"XMLCustomisation", "true"}, {"AutoConfig", "false"}},
         kAnswering,
         "False",
         "-",
         0,
         false},
        {"auto colour hidden",
         {{"XMLCustomisation", "true"}, {"EnableCoinController", "HideAutoColour"}},
         kAnswering,
         "True",
         "True",
         0,
         true},
        {"following a silent device",
         {{"XMLCustomisation", "true"}, {"EnableCoinController", "FollowSnmp"}, {"CoinController", "True"}},
         kSilent,
         "False",
         "-",
         0,
         false},
        {"following no session",
         {{"XMLCustomisation", "true"}, {"EnableCoinController", "FollowSnmp"}, {"CoinController", "True"}},
         kNoSession,
         "False",
         "-",
         0,
         false},
        {"no session, customisation off",
         {{"EnableCoinController", "FollowSnmp"}, {"CoinController", "True"}},
         kNoSession,
         "True",
         "-",
         0,
         false},
        {"customised encryption off",
         {{"XMLCustomisation", "true"}, {"PasswordEncrypt", "0"}},
         kAnswering,
         "False",
         "False",
         2,
         true},
        {"encryption forced on", {{"PasswordEncrypt", "1"}}, kAnswering, "False", "True", 1, true},
        {"customisation off",
         {{"EnableCoinController", "HideAutoColour"}, {"AutoConfig", "false"}},
         kAnswering,
         "False",
         "True",
         1,
         true},
    };
    for (const Case& c : cases) {
        // The silent device is the fixture device with its session marked unresponsive, so no
        // timeout has to be waited for and the expected number of reads is 0.
        SmartPtr<MFPStatus> s = c.device == kNoSession ? nullptr : fixture();
        if (c.device == kSilent)
            s->setResponsive(false);
        PropertyManager settings;
        for (const auto& [name, value] : c.preset)
            settings[name] = value;
        const size_t from = agent->requestLog().size();
        Qvist::updateDeviceSettingsRetrieval(s, settings);
        EXPECT_EQ(text(settings, "CoinController"), c.coin) << c.name;
        EXPECT_EQ(settings.exists("EncryptionEnabled") ? text(settings, "EncryptionEnabled") : "-",
                  std::string(c.encryption))
            << c.name;
        EXPECT_EQ(asked(kCoinObject, from), c.coinReads) << c.name;
        // Neither this setting nor the next is in any case's preset, so finding one means that the
        // pass wrote it.
        EXPECT_EQ(settings.exists("HolePunchUnit"), c.optionsRead) << c.name;
        EXPECT_EQ(settings.exists("SNMPRetrievalFailed"), c.optionsRead) << c.name;
    }
}

TEST_F(DeviceSettingsPass, ThePasswordEncryptionAgainstTheDevicesAnswer) {
    // Code 3 is the device's answer for encryption being off, so the "True" at the end can come
    // only from the forced setting.
    agent->setInteger("OID_kvtcGeneralDpPrivatePrintPasswordEncryption", 3);
    SmartPtr<MFPStatus> s = fixture();
    PropertyManager settings;
    Qvist::updateDeviceSettingsRetrieval(s, settings);
    const std::string deviceSays = text(settings, "EncryptionEnabled");
    // The same settings go through a second pass, so the forced value also has to replace what the
    // first pass stored.
    settings["PasswordEncrypt"] = "1";
    Qvist::updateDeviceSettingsRetrieval(s, settings);
    EXPECT_EQ(text(settings, "EncryptionEnabled"), "True") << "forced on over the device's " << deviceSays;
}

TEST_F(DeviceSettingsPass, TheRegionOrderAndTheCoinControllerReadOnceWithoutCustomisation) {
    SmartPtr<MFPStatus> s = fixture();
    PropertyManager settings;
    const size_t from = agent->requestLog().size();
    Qvist::updateDeviceSettingsRetrieval(s, settings);
    const std::vector<std::string> log = agent->requestLog(from);
    const auto region = std::find(log.begin(), log.end(), "get OID_kvtcGeneralDpRegionCode");
    const auto coin = std::find(log.begin(), log.end(), std::string("get ") + kCoinObject);
    // Both entries must be present before the positions are compared. A missing coin read would
    // give the end of the log, and the order check would then pass for the wrong reason.
    ASSERT_NE(region, log.end());
    ASSERT_NE(coin, log.end());
    EXPECT_LT(region, coin);
    EXPECT_EQ(asked(kCoinObject, from), 1);
}

TEST_F(DeviceSettingsPass, ADeviceThatStopsAnsweringLeavesTheSettingsAsTheyWere) {
    // Each round waits for a device that no longer answers, which the normal timeouts would make
    // slow.
    quickTimeouts();
    for (int n : {0, 1, 5, 20, 40}) {
        SmartPtr<MFPStatus> s = fixture();
        PropertyManager settings;
        // These stand for settings from an earlier pass. A pass that wrote its results as it went
        // would replace them before the device fell silent.
        settings["HolePunchUnit"] = "_3Holes";
        settings["ModelNumber"] = "earlier";
        settings["SNMPRetrievalFailed"] = "True";
        const std::string before = textOfStore(*settings.save());
        // The limit is a total over the agent's life, so n is added to what it has already served.
        // With 12 requests behind it and n = 5, it falls silent after the 17th.
        agent->stopAfter(agent->requests() + n);
        EXPECT_FALSE(Qvist::devicePorts().readDeviceSettings(*s, settings)) << "stopping after " << n;
        EXPECT_EQ(textOfStore(*settings.save()), before) << "stopping after " << n;
        // Lifts the limit again, since the next round's fixture session needs an agent that
        // answers.
        agent->stopAfter(-1);
    }
}

TEST_F(DeviceSettingsPass, ASilentDeviceCostsOneRequestsTriesThenNothing) {
    quickTimeouts();
    const int retries = 2;
    for (Security security : {kV2c, kV3ShaAes}) {
        UdpResponder device;
        // The session points at a responder that counts datagrams, not at the agent, which here
        // only lends its community and user.
        SmartPtr<MFPStatus> s(new MFPStatus(device.address(), "", config, driverObjectNames()));
        if (security == kV2c)
            s->setCommunity(agent->readCommunity);
        else
            useV3(*s, SnmpAgent::shaAesUser());
        s->setRetry(retries);
        PropertyManager settings;
        settings["HolePunchUnit"] = "_3Holes";
        EXPECT_FALSE(Qvist::devicePorts().readDeviceSettings(*s, settings));
        EXPECT_EQ(text(settings, "HolePunchUnit"), "_3Holes");
        EXPECT_EQ(settings.size(), 1u);
        // Over SNMPv2c the count is exact: one request and two retries make 3 datagrams, and the
        // rest of the pass must send none. Over SNMPv3 only a ceiling is checked, 3 + 6 = 9, which
        // leaves room for the exchange that comes before the first real request.
        if (security == kV2c)
            EXPECT_EQ(device.datagrams(), 1 + retries);
        else
            EXPECT_LE(device.datagrams(), 1 + retries + 6);
        const int sent = device.datagrams();
        // The failed pass has marked the session unresponsive, so a second pass on it must return
        // before it sends anything.
        Qvist::updateDeviceSettingsRetrieval(s, settings);
        EXPECT_EQ(device.datagrams(), sent) << "an unresponsive device is not asked again";
    }
}

} // namespace
} // namespace QvTesting
