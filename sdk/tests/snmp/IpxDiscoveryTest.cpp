// Printers found by an IPX broadcast: real snmpd answers through relay nodes, silence, and
// nodes that answer something other than the request.
#include "qvplatform.h"
#include "qvplatform/Ipx.h"
#include "snmp/DiscoveryWait.h"
#include "snmp/Snmp.h"
#include "snmp/SnmpDefaults.h"
#include "testing/Golden.h"
#include "testing/IpxTestNetwork.h"
#include "testing/SnmpAgent.h"
#include "testing/UdpResponder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace QvTesting {
namespace {

namespace Ipx = QvPlatform::Ipx;
using Clock = std::chrono::steady_clock;
using Bytes = UdpResponder::Bytes;

const IpxSockAddress kBroadcast("0000000a:ffffffffffff/36879");

std::vector<std::string> texts(const SnmpCollection<GenAddress>& addresses) {
    std::vector<std::string> out;
    for (const GenAddress& a : addresses) {
        EXPECT_EQ(a.get_type(), GenAddress::type_ipxsock);
        out.push_back(a.ipx().get_printable());
    }
    return out;
}

class IpxDiscovery : public ::testing::Test {
protected:
    void SetUp() override {
        joinIpxNetwork();
        session = std::make_unique<Snmp>(status, IpxSockAddress());
        ASSERT_EQ(status, SNMP_CLASS_SUCCESS);
    }
    // The datagrams the discovery broadcast.
    static std::vector<Bytes> requests() {
        std::vector<Bytes> out;
        for (const Ipx::Datagram& d : Ipx::sent())
            if (d.to.node == Ipx::kBroadcastNode)
                out.push_back(d.bytes);
        return out;
    }
    long long discover(snmp_version version, int seconds, SnmpCollection<GenAddress>& found,
                       const OctetStr* community = nullptr) {
        const auto start = Clock::now();
        EXPECT_EQ(session->broadcast_discovery_ipx(found, seconds, kBroadcast, version, community), 0);
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    }

    // A node that answers every request it gets.
    static void answerEveryRequest(UdpResponder& responder) {
        responder.setScript(
            [](const Bytes& request) { return UdpResponder::answer(*UdpResponder::parse(request), 0xA2, 0, 0); });
    }
    // With no answers awaited, a discovery waits its whole time-out (10 seconds, scaled) and
    // finds `expected` addresses.
    void expectTheWholeTimeOut(int expected) {
        QvPlatform::setTimeoutScale(0.05);
        SnmpCollection<GenAddress> all;
        EXPECT_GE(discover(version1, 10, all), 490) << "nothing awaited: the whole time-out, scaled";
        EXPECT_EQ(all.size(), expected);
    }

    int status = 99;
    std::unique_ptr<Snmp> session;
};

// Two printers behind relays, one of which answers twice: three addresses, each on the SNMP
// socket, under community and user-based security.
TEST_F(IpxDiscovery, EveryAnswerCountsAndAPrinterAnsweringTwiceIsListedTwice) {
    SnmpAgent agent;
    agent.setString("1.3.6.1.2.1.43.5.1.1.16.1", "IPX printer");
    agent.start();
    addIpxRelay(0x10, agent.port());
    addIpxRelay(0x11, agent.port(), 2);
    // The whole time-out: the agent's helper may take most of a second on a loaded machine.
    QvPlatform::setTimeoutScale(1.0);
    for (snmp_version version : {version2c, version3}) {
        SnmpCollection<GenAddress> found;
        const long long waited = discover(version, 3, found);
        std::vector<std::string> addresses = texts(found);
        std::sort(addresses.begin(), addresses.end());
        EXPECT_EQ(addresses,
                  (std::vector<std::string>{"0000000a-0080c7000010/36879", "0000000a-0080c7000011/36879",
                                            "0000000a-0080c7000011/36879"}))
            << version;
        EXPECT_GE(waited, 2900) << "the discovery waits the whole time-out";
    }
}

TEST_F(IpxDiscovery, NoAnswerGivesAnEmptyCollectionAfterTheTimeOut) {
    UdpResponder silent;
    addIpxRelay(0x10, silent.port());
    QvPlatform::setTimeoutScale(0.05);
    SnmpCollection<GenAddress> found;
    const long long waited = discover(version1, 10, found);
    EXPECT_EQ(found.size(), 0);
    EXPECT_GE(waited, 490) << "10 seconds, scaled";
    EXPECT_LT(waited, 5000);
    EXPECT_EQ(silent.datagrams(), 1) << "one request";
}

// A test that knows how many agents answer ends the wait as soon as they have: only answers to
// the request count towards it, and without such a count the whole time-out is waited.
TEST_F(IpxDiscovery, AnAwaitedNumberOfAnswersEndsTheWaitOnceTheyAreIn) {
    QvPlatform::setTimeoutScale(1.0);
    UdpResponder garbage;
    garbage.setScript([](const Bytes&) { return Bytes{0x30, 0x03, 0x02, 0x01, 0x00}; });
    UdpResponder answering;
    answerEveryRequest(answering);
    addIpxRelay(0x30, garbage.port());
    addIpxRelay(0x31, answering.port(), 2);
    SnmpLayer::setAnswersAwaited(2);
    SnmpCollection<GenAddress> found;
    const long long waited = discover(version1, 10, found);
    SnmpLayer::setAnswersAwaited(0);
    EXPECT_EQ(texts(found),
              (std::vector<std::string>{"0000000a-0080c7000031/36879", "0000000a-0080c7000031/36879"}));
    EXPECT_LT(waited, 5000) << "well short of the 10-second time-out";
    expectTheWholeTimeOut(2);
}

// Numbers awaited in turn serve one broadcast each, then the standing number holds again; a
// new standing number drops the numbers left.
TEST_F(IpxDiscovery, AwaitedNumbersInTurnServeOneBroadcastEachThenTheStandingNumber) {
    QvPlatform::setTimeoutScale(1.0);
    UdpResponder answering;
    answerEveryRequest(answering);
    addIpxRelay(0x31, answering.port(), 2);
    SnmpLayer::setAnswersAwaited(2);
    SnmpLayer::setAnswersAwaitedInTurn({1, 2});
    for (int expected : {1, 2, 2}) {
        SnmpCollection<GenAddress> found;
        EXPECT_LT(discover(version1, 10, found), 5000) << expected;
        EXPECT_EQ(found.size(), expected);
    }
    SnmpLayer::setAnswersAwaitedInTurn({1});
    SnmpLayer::setAnswersAwaited(0);
    expectTheWholeTimeOut(2);
}

// Nodes answering garbage, another request or something that is no answer add nothing.
TEST_F(IpxDiscovery, OnlyAnAnswerToTheRequestCounts) {
    QvPlatform::setTimeoutScale(0.2);
    UdpResponder garbage;
    garbage.setScript([](const Bytes&) { return Bytes{0x30, 0x03, 0x02, 0x01, 0x00}; });
    UdpResponder otherRequest;
    otherRequest.setScript([](const Bytes& request) {
        SnmpRequest parsed = *UdpResponder::parse(request);
        parsed.requestId += 1;
        return UdpResponder::answer(parsed, 0xA2, 0, 0);
    });
    UdpResponder notAnAnswer;
    notAnAnswer.setScript(
        [](const Bytes& request) { return UdpResponder::answer(*UdpResponder::parse(request), 0xA0, 0, 0); });
    UdpResponder answering;
    answering.setScript([](const Bytes& request) {
        // An agent's error status still answers.
        return UdpResponder::answer(*UdpResponder::parse(request), 0xA2, SNMP_ERROR_NO_SUCH_NAME, 1);
    });
    addIpxRelay(0x20, garbage.port());
    addIpxRelay(0x21, otherRequest.port());
    addIpxRelay(0x22, notAnAnswer.port());
    addIpxRelay(0x23, answering.port());
    SnmpCollection<GenAddress> found;
    discover(version2c, 5, found);
    EXPECT_EQ(texts(found), std::vector<std::string>{"0000000a-0080c7000023/36879"});
    EXPECT_EQ(garbage.datagrams() + otherRequest.datagrams() + notAnAnswer.datagrams(), 3);
}

TEST_F(IpxDiscovery, TheSnmpV3ProbeIsTheFixedEngineDiscoveryMessage) {
    QvPlatform::setTimeoutScale(0.01);
    SnmpCollection<GenAddress> found;
    discover(version3, 1, found);
    ASSERT_EQ(requests().size(), 1u);
    const Bytes probe = requests()[0];
    EXPECT_GOLDEN("sdk/tests/snmp/golden/v3-discovery-probe.bin", std::string(probe.begin(), probe.end()));
}

// The SNMPv1/v2c probe: one binding of the first printer's name with a null value, and the
// community given, or the process's read community.
TEST_F(IpxDiscovery, TheCommunityProbeAsksForThePrintersNameWithTheReadCommunity) {
    QvPlatform::setTimeoutScale(0.01);
    SnmpCollection<GenAddress> found;
    const OctetStr given("given-community");
    discover(version1, 1, found, &given);
    discover(version2c, 1, found);
    SnmpDefaults::setReadCommunity("site-read");
    discover(version2c, 1, found);
    SnmpDefaults::setReadCommunity("public");

    const std::vector<Bytes> sent = requests();
    ASSERT_EQ(sent.size(), 3u);
    const struct {
        int version;
        const char* community;
    } expected[] = {{0, "given-community"}, {1, "public"}, {1, "site-read"}};
    std::vector<int32_t> ids;
    for (size_t i = 0; i < sent.size(); ++i) {
        const auto request = UdpResponder::parse(sent[i]);
        ASSERT_TRUE(request) << i;
        EXPECT_EQ(request->version, expected[i].version);
        EXPECT_EQ(request->community, expected[i].community);
        EXPECT_EQ(request->pduType, 0xA0);
        EXPECT_EQ(request->oids,
                  (std::vector<std::vector<uint32_t>>{{1, 3, 6, 1, 2, 1, 43, 5, 1, 1, 16, 1}}));
        ASSERT_GE(sent[i].size(), 2u);
        EXPECT_EQ(sent[i][sent[i].size() - 2], 0x05) << "a null value";
        EXPECT_EQ(sent[i].back(), 0x00);
        ids.push_back(request->requestId);
    }
    EXPECT_GE(ids[0], 1000);
    EXPECT_LT(ids[0], 32766);
    EXPECT_EQ(ids[1], ids[0] + 1) << "each request a new id";
}

TEST_F(IpxDiscovery, ARequestThatCannotBeSentFailsAtOnce) {
    SnmpCollection<GenAddress> found;
    const auto start = Clock::now();
    EXPECT_EQ(session->broadcast_discovery_ipx(found, 10, IpxSockAddress("0000000b:ffffffffffff/36879"),
                                               version1, nullptr),
              SNMP_CLASS_TL_FAILED);
    // Well short of the 10-second wait, with room for a loaded machine.
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count(), 5000);
    EXPECT_EQ(found.size(), 0);
}

} // namespace
} // namespace QvTesting
