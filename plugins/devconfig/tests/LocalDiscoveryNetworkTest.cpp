// The local discovery on a network of the test's own: printers in namespaces of their own on a
// bridge answer the real broadcasts to 255.255.255.255 and the all-nodes group FF02::1.
#include "fixture/DiscoveryFixture.h"

#include "testing/NetworkNamespace.h"

#include <algorithm>

namespace QvTesting {
namespace {

using Row = std::vector<std::wstring>;

constexpr uint16_t kAgentPort = 16161;

struct NetworkDevice {
    const char* address;
    const char* product;
    const char* location;
    int stopAfter = -1;
};

const NetworkDevice kDevices[] = {
    {"10.77.1.20", "KESTROVA VELORA2025", "Floor 1"},
    {"10.77.1.21", "KESTROVA VELORA4520", "Floor 2"},
    {"10.77.0.15", "KESTROVA VELORA2030C", "Floor 0"},
    // A family the search leaves out.
    {"10.77.1.12", "KESTROVA VELORA6060C", "Lab"},
    // Answers the broadcast and the product read, then nothing.
    {"10.77.1.13", "KESTROVA VELORA2035", "Gone", 2},
};

class LocalDiscoveryNetwork : public DiscoveryFixture {
protected:
    void SetUp() override {
        std::string why;
        if (!NetworkNamespace::available(why))
            GTEST_SKIP() << why;
        DiscoveryFixture::SetUp();
        Qvist::DiscoveryTargets targets = Qvist::discoveryTargets();
        targets.ipv4 = "255.255.255.255";
        targets.ipv6 = "FF02::1";
        Qvist::setDiscoveryTargets(targets);
        UdpAddress::setDefaultPort(kAgentPort);
        network = std::make_unique<NetworkNamespace>();
        for (const NetworkDevice& device : kDevices) {
            const int index = network->addDevice(device.address);
            auto agent = std::make_unique<SnmpAgent>();
            agent->listenIPv4 = "0.0.0.0";
            agent->listenIPv6 = "::";
            agent->fixedPort = kAgentPort;
            agent->sysLocation = device.location;
            agent->setString("OID_VornGeneralDpModel", device.product);
            network->inDevice(index, [&] { agent->start(); });
            if (device.stopAfter >= 0)
                agent->stopAfter(device.stopAfter);
            agents.push_back(std::move(agent));
        }
        // Every device answers a first broadcast: it ends once they all have.
        SnmpLayer::setAnswersAwaited(std::size(kDevices));
    }
    void TearDown() override {
        if (network) {
            agents.clear();
            network.reset();
        }
        DiscoveryFixture::TearDown();
    }

    std::vector<Row> sortedRows() const {
        std::vector<Row> all = rows();
        std::sort(all.begin(), all.end());
        return all;
    }
    // The requests each agent has had.
    std::vector<int> requestCounts() const {
        std::vector<int> counts;
        for (const auto& agent : agents)
            counts.push_back(agent->requests());
        return counts;
    }

    std::unique_ptr<NetworkNamespace> network;
};

TEST_F(LocalDiscoveryNetwork, SubnetModeListsEveryAnsweringPrinterOfASearchedFamily) {
    makeDiscovery();
    settings({{"Lomaris", "false"}});
    discovery->discover();
    EXPECT_EQ(sortedRows(),
              (std::vector<Row>{
                  {L"KESTROVA VELORA2025", L"10.77.1.20", L"V1/V2", L"Floor 1", L"KESTROVA VELORA2025"},
                  {L"KESTROVA VELORA2030C", L"10.77.0.15", L"V1/V2", L"Floor 0", L"KESTROVA VELORA2030C"},
                  {L"KESTROVA VELORA4520", L"10.77.1.21", L"V1/V2", L"Floor 2", L"KESTROVA VELORA4520"},
              }));
    // The rows follow the found printers one for one.
    ASSERT_EQ(discovery->foundPrinters().size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(rows()[i][1], discovery->foundPrinters()[i].address);
}

TEST_F(LocalDiscoveryNetwork, RangeModeAsksOnlyThePrintersWithinTheRange) {
    makeDiscovery();
    settings({{"Lomaris", "false"},
              {"LocalSubnetSearch", "false"},
              {"IpV4From", "10.77.1.10"},
              {"IpV4To", "10.77.1.20"}});
    discovery->discover();
    EXPECT_EQ(rows(), (std::vector<Row>{{L"KESTROVA VELORA2025", L"10.77.1.20", L"V1/V2", L"Floor 1",
                                         L"KESTROVA VELORA2025"}}));
    // 10.77.1.21 and 10.77.0.15 had the broadcast only.
    EXPECT_EQ(agents[1]->requests(), 1);
    EXPECT_EQ(agents[2]->requests(), 1);
}

TEST_F(LocalDiscoveryNetwork, RangeModeWithoutAnUpperBoundSendsNothing) {
    makeDiscovery();
    settings({{"LocalSubnetSearch", "false"}, {"IpV4From", "10.77.1.10"}, {"IpV4To", ""}});
    discovery->discover();
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(requestCounts(), std::vector<int>(std::size(kDevices), 0));
}

TEST_F(LocalDiscoveryNetwork, IPv6PrintersAnswerTheAllNodesGroupByTheirLinkLocalAddresses) {
    std::vector<std::wstring> expected;
    for (int index : {0, 1, 2})
        expected.push_back(Qvist::widen(network->linkLocal(index)));
    std::sort(expected.begin(), expected.end());
    // The device that stops answering is silent to the second search's broadcast.
    SnmpLayer::setAnswersAwaitedInTurn({std::size(kDevices), std::size(kDevices) - 1});
    for (const bool range : {false, true}) {
        makeDiscovery();
        settings({{"IpV4Search", "false"},
                  {"IpV6Search", "true"},
                  {"Lomaris", "false"},
                  {"LocalSubnetSearch", range ? "false" : "true"},
                  // Compared as addresses: case and the long form do not matter.
                  {"IpV6From", "FE80::"},
                  {"IpV6To", "fe80:0000:0000:0000:ffff:ffff:ffff:FFFF"}});
        discovery->discover();
        std::vector<std::wstring> shown;
        for (const Row& row : rows())
            shown.push_back(row[1]);
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, expected) << range;
        // The record keeps the zone the link-local address needs.
        for (const Qvist::DiscoveredPrinter& printer : discovery->foundPrinters())
            EXPECT_EQ(printer.address.substr(printer.address.find(L'%')),
                      L"%" + Qvist::widen(NetworkNamespace::bridge()));
    }
}

TEST_F(LocalDiscoveryNetwork, SNMPv3SearchesListTheirPrintersAsV3) {
    const SnmpUser user = SnmpAgent::md5DesUser();
    model("SNMPVersion", "rbV3");
    model("SNMPUserName", user.name);
    model("SNMPAuthPassword", user.authPassword);
    model("SNMPPrivPassword", user.privPassword);
    model("AuthProtocol", "MD5");
    model("PrivacyProtocol", "CBC-DES");
    makeDiscovery();
    settings({{"Lomaris", "false"},
              {"LocalSubnetSearch", "false"},
              {"IpV4From", "10.77.1.20"},
              {"IpV4To", "10.77.1.21"}});
    discovery->discover();
    ASSERT_EQ(rows().size(), 2u);
    for (const Row& row : rows())
        EXPECT_EQ(row[2], L"V3");
}

} // namespace
} // namespace QvTesting
