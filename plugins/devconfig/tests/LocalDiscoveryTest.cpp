// The local discovery's search on loopback against real agents: which answering printers are
// listed, in which order and with which texts, in subnet and range mode, over IPv4, IPv6 and
// IPX, under SNMPv1 and SNMPv3.
#include "fixture/DiscoveryFixture.h"

#include "qvplatform/Ipx.h"
#include "testing/IpxTestNetwork.h"
#include "testing/UdpResponder.h"

#include <unistd.h>

#include <climits>

namespace QvTesting {
namespace {

using Row = std::vector<std::wstring>;

const DeviceSpec kFrontDesk{"127.0.0.20", "KESTROVA VELORA2025", "Floor 1"};
const DeviceSpec kBackOffice{"127.0.0.21", "kestrova_velora4520", "Floor 2"};
// A family the search leaves out below.
const DeviceSpec kLomaris{"127.0.0.22", "KESTROVA VELORA6060C", "Floor 3"};
// Answers the broadcast and the product read, then nothing: its location read gives -1.
const DeviceSpec kFading{"127.0.0.23", "KESTROVA VELORA2030C", "Floor 4", 2};

std::string cwd() {
    char path[PATH_MAX] = {};
    return getcwd(path, sizeof path) ? path : "";
}

class LocalDiscovery : public DiscoveryFixture {};

TEST_F(LocalDiscovery, SubnetModeListsTheAnsweringPrintersOfSearchedFamiliesInQueryOrder) {
    startDevices({kFrontDesk, kBackOffice, kLomaris, kFading});
    makeDiscovery();
    settings({{"Lomaris", "false"}});
    const std::string before = cwd();

    EXPECT_TRUE(discovery->discover());

    EXPECT_EQ(rows(),
              (std::vector<Row>{
                  {L"KESTROVA VELORA2025", L"127.0.0.20", L"V1/V2", L"Floor 1", L"KESTROVA VELORA2025"},
                  {L"kestrova_velora4520", L"127.0.0.21", L"V1/V2", L"Floor 2", L"kestrova_velora4520"},
              }));
    ASSERT_EQ(discovery->foundPrinters().size(), 2u);
    const Qvist::DiscoveredPrinter& first = discovery->foundPrinters()[0];
    EXPECT_EQ(first.address, L"127.0.0.20");
    EXPECT_EQ(first.snmpVersion, L"1");
    EXPECT_EQ(first.speed, L"20ppm");
    // The underscore form is not the family prefix: the defaults stay.
    EXPECT_EQ(discovery->foundPrinters()[1].speed, L"- ppm");
    // The printer of the family not searched was asked the broadcast's object and its product
    // only (one object, as the object-name map has it).
    EXPECT_EQ(agents[2]->requestLog(),
              (std::vector<std::string>{"get OID_VornGeneralDpModel", "get OID_VornGeneralDpModel"}));
    EXPECT_EQ(relay->datagrams(), 1);
    EXPECT_EQ(cwd(), before);
}

TEST_F(LocalDiscovery, ASecondSearchReplacesTheRowsAndAnAddressAnsweringTwiceIsListedOnce) {
    startDevices({kFrontDesk});
    relay.reset();
    relay =
        std::make_unique<BroadcastRelay>("127.255.255.255", agents.front()->port(),
                                         std::vector<std::string>{kFrontDesk.address, kFrontDesk.address});
    SnmpLayer::setAnswersAwaited(2);
    makeDiscovery();
    settings({});
    discovery->discover();
    discovery->discover();
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_EQ(discovery->foundPrinters().size(), 1u);
}

TEST_F(LocalDiscovery, RangeModeQueriesOnlyTheAddressesWithinTheRange) {
    startDevices({kFrontDesk, kBackOffice, {"127.0.0.9", "KESTROVA VELORA2025", "Below"}});
    makeDiscovery();
    // The bounds read in decimal, leading zeros and all.
    settings({{"LocalSubnetSearch", "false"}, {"IpV4From", "127.0.0.010"}, {"IpV4To", "127.000.0.20"}});

    discovery->discover();

    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0][1], L"127.0.0.20");
    // Those outside got the broadcast and nothing more.
    for (size_t outside : {1u, 2u})
        EXPECT_EQ(agents[outside]->requestLog().size(), 1u) << outside;
}

// Range mode without both IPv4 bounds sends no IPv4 broadcast; "0" is the settings' mark for no
// value.
TEST_F(LocalDiscovery, RangeModeWithoutAnUpperBoundSendsNoBroadcast) {
    startDevices({kFrontDesk});
    for (const char* to : {"", "0"}) {
        makeDiscovery();
        settings({{"LocalSubnetSearch", "false"}, {"IpV4From", "127.0.0.1"}, {"IpV4To", to}});
        discovery->discover();
        EXPECT_TRUE(rows().empty()) << to;
    }
    EXPECT_EQ(relay->datagrams(), 0);
}

TEST_F(LocalDiscovery, TheLocalisedPrivateCommunityServesBroadcastAndQuery) {
    startDevices({kFrontDesk}, [](SnmpAgent& agent) {
        agent.readCommunity = "private-read";
        agent.writeCommunity = "private";
    });
    model("SNMPCommunityName", "$IDS_SETTING_PRIVATE;");
    makeDiscovery();
    settings({});
    discovery->discover();
    EXPECT_EQ(rows().size(), 1u);
}

// The SNMPv3 broadcast is the engine-discovery probe; each query then speaks as the model's
// user, whose protocols and level the agent checks.
struct V3Case {
    const char* auth;
    const char* privacy;
    bool user; // the SHA/AES user (else MD5/DES)
    bool withPrivacyPassword;
    bool listed;
};

TEST_F(LocalDiscovery, SNMPv3SearchesSpeakAsTheModelsUser) {
    startDevices({kFrontDesk});
    const V3Case cases[] = {
        {"MD5", "CBC-DES", false, true, true},
        {"SHA", "CFB-AES-128", true, true, true},
        // A privacy protocol the user does not have.
        {"SHA", "CBC-DES", true, true, false},
        // Without its privacy password the level is authentication only, which the user lacks.
        {"SHA", "CFB-AES-128", true, false, false},
        // An unknown authentication protocol is none.
        {"SHA-512", "CFB-AES-128", true, true, false},
    };
    for (const V3Case& c : cases) {
        const SnmpUser user = c.user ? SnmpAgent::shaAesUser() : SnmpAgent::md5DesUser();
        model("SNMPVersion", "rbV3");
        model("SNMPUserName", user.name);
        model("SNMPAuthPassword", user.authPassword);
        model("SNMPPrivPassword", c.withPrivacyPassword ? user.privPassword : "");
        model("AuthProtocol", c.auth);
        model("PrivacyProtocol", c.privacy);
        makeDiscovery();
        settings({});
        discovery->discover();
        ASSERT_EQ(rows().size(), c.listed ? 1u : 0u) << c.auth << " " << c.privacy;
        if (c.listed) {
            EXPECT_EQ(rows()[0][2], L"V3");
            EXPECT_EQ(discovery->foundPrinters()[0].snmpVersion, L"3");
        }
    }
}

TEST_F(LocalDiscovery, IPv6AnswersAreComparedAsAddressesInRangeMode) {
    startDevices({kFrontDesk});
    struct Case {
        const char* from;
        const char* to;
        bool listed;
    } const cases[] = {
        {"", "", true}, // subnet mode
        {"0:0:0:0:0:0:0:1", "0000:0000:0000:0000:0000:0000:0000:0001", true},
        {"::", "::FFFF", true},
        {"::2", "::5", false},
    };
    for (const Case& c : cases) {
        makeDiscovery();
        const bool range = *c.from != '\0';
        settings({{"IpV4Search", "false"},
                  {"IpV6Search", "true"},
                  {"LocalSubnetSearch", range ? "false" : "true"},
                  {"IpV6From", c.from},
                  {"IpV6To", c.to}});
        discovery->discover();
        ASSERT_EQ(rows().size(), c.listed ? 1u : 0u) << c.from;
        if (c.listed) {
            EXPECT_EQ(rows()[0][1], L"::1");
        }
    }
}

TEST_F(LocalDiscovery, ASilentAddressIsNotListedAfterItsTimeOutAndRetries) {
    UdpResponder silent;
    silent.setScript([](const UdpResponder::Bytes&) { return std::nullopt; });
    UdpAddress::setDefaultPort(silent.port());
    makeDiscovery();
    settings({});
    EXPECT_FALSE(discovery->queryDevice("127.0.0.1/161", 1));
    EXPECT_TRUE(rows().empty());
    // The product read: the first try and two retries, then the device counts as gone.
    EXPECT_EQ(silent.datagrams(), 3);
}

// Without the defaults document's settings only the IPX phase runs, whatever TCP/IP says.
TEST_F(LocalDiscovery, WithoutSettingsOnlyTheIpxBroadcastGoesOut) {
    // The relay node hands SNMP on to 127.0.0.1.
    startDevices({{"127.0.0.1", "KESTROVA VELORA2025", ""}});
    QvPlatform::Ipx::addNetwork(0x00000000, ipxNode(0x01));
    QvPlatform::Ipx::addRelay({0x00000000, {0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F}, kIpxSnmpSocket},
                              agents.front()->port());
    makeDiscovery();
    discovery->discoverySettings()["Mervale"] = "true";
    discovery->discoverySettings()["ExVqSearch"] = "true";

    discovery->discover();

    EXPECT_EQ(relay->datagrams(), 0);
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0][1], L"00000000:0a0b0c0d0e0f");
    QvPlatform::Ipx::reset();
}

TEST_F(LocalDiscovery, IpxOnlySearchesSendNoUdpBroadcast) {
    startDevices({kFrontDesk});
    makeDiscovery();
    settings({{"TcpIpSearch", "false"}, {"IpxSpxSearch", "true"}});
    discovery->discover();
    EXPECT_EQ(relay->datagrams(), 0);
    EXPECT_TRUE(rows().empty());
}

} // namespace
} // namespace QvTesting
