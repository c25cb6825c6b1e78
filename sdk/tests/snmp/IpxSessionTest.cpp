// SNMP sessions over IPX on the socket stand-in's network: binding and its statuses, raw sends,
// and requests answered by a real snmpd through a relay node.
#include "qvplatform.h"
#include "qvplatform/Ipx.h"
#include "snmp/Snmp.h"
#include "testing/IpxTestNetwork.h"
#include "testing/SnmpAgent.h"
#include "winsock2.h"
#include "wsipx.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <sys/select.h>

#include <cstring>
#include <memory>
#include <string>

namespace QvTesting {
namespace {

namespace Ipx = QvPlatform::Ipx;

const char kPrinterName[] = "1.3.6.1.2.1.43.5.1.1.16.1";

// Kept out of the IpxSession fixture, whose SetUp joins the IPX network; the failure expected here
// depends on that step not being done. The constructor reports through its status argument, so the
// object can still be used and its requests fail with a status too.
TEST(SnmpOverIpx, WithoutIpxTheSessionExistsButReportsAFailure) {
    int status = 0;
    Snmp session(status, IpxSockAddress("0000000a:0080c7000001"));
    EXPECT_EQ(status, SNMP_CLASS_INTERNAL_ERROR);
    Pdu pdu{Vb(Oid(kPrinterName))};
    CTarget target(GenAddress("0000000a:0080c7000010/36879"), "public", "private");
    EXPECT_EQ(session.get(pdu, target), SNMP_CLASS_TL_FAILED);
}

// Joins the test network before each test and owns the plain sockets a test opens as the far end
// of a session's sends.
class IpxSession : public ::testing::Test {
protected:
    void SetUp() override { joinIpxNetwork(); }

    // A plain IPX socket of the test, bound on this machine.
    SOCKET listener(uint16_t number) {
        const SOCKET s = socket(AF_IPX, SOCK_DGRAM, NSPROTO_IPX);
        // Network and node stay zero, so only the socket number is fixed. A session bound this way
        // sends from 0000000a:0080c7000001, as the raw data test reads back.
        const SOCKADDR_IPX a = Ipx::sockaddrOf({0, {}, number});
        EXPECT_EQ(bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a), 0);
        // Recorded so that TearDown closes the socket even when a failed ASSERT ends the test
        // early.
        sockets_.push_back(s);
        return s;
    }
    // Waits up to two seconds for one datagram, returns its bytes and writes the sender's address
    // to from. When nothing arrives the result is empty and from keeps its earlier value, so check
    // the returned bytes before trusting from.
    static std::string take(SOCKET s, std::string& from) {
        fd_set set;
        FD_ZERO(&set);
        FD_SET(static_cast<int>(s), &set);
        timeval wait{2, 0};
        if (select(static_cast<int>(s) + 1, &set, nullptr, nullptr, &wait) != 1)
            return "";
        char buffer[128];
        SOCKADDR_IPX source{};
        int length = sizeof source;
        const int n = recvfrom(s, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&source), &length);
        from = Ipx::text(Ipx::addressOf(source));
        return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : "";
    }
    void TearDown() override {
        for (SOCKET s : sockets_)
            closesocket(s);
    }

    std::vector<SOCKET> sockets_;
};

// Each failure of the binding and the status the session reports for it.
TEST_F(IpxSession, TheBindingsFailuresBecomeTheLayersStatuses) {
    // The row with 0 injects no failure and shows that the address itself can be bound, so the
    // other rows fail only through the injected error. The starting status of 99 is none of the
    // expected values and would reveal a constructor that left it unset.
    const struct {
        int injected;
        int status;
    } cases[] = {
        {0, SNMP_CLASS_SUCCESS},
        {WSAEADDRINUSE, SNMP_CLASS_TL_IN_USE},
        {WSAENOBUFS, SNMP_CLASS_RESOURCE_UNAVAIL},
        {WSAEAFNOSUPPORT, SNMP_CLASS_TL_UNSUPPORTED},
        {WSAENETUNREACH, SNMP_CLASS_TL_FAILED},
        {WSAEINVAL, SNMP_CLASS_INTERNAL_ERROR},
    };
    for (const auto& c : cases) {
        Ipx::failBinds(c.injected);
        int status = 99;
        Snmp session(status, IpxSockAddress("0000000a:0080c7000001/5000"));
        EXPECT_EQ(status, c.status) << c.injected;
    }
    // Clears the injected failure so that the sessions below get the network's own answer.
    Ipx::failBinds(0);

    int first = 99;
    // Both sessions are alive at once and name one address in two spellings: upper case with a
    // colon and no socket, then lower case with a dash and 36879. The second must therefore find
    // it taken.
    Snmp bound(first, IpxSockAddress("0000000A:0080C7000001"));
    int second = 99;
    Snmp again(second, IpxSockAddress("0000000a-0080c7000001/36879"));
    EXPECT_EQ(first, SNMP_CLASS_SUCCESS);
    EXPECT_EQ(second, SNMP_CLASS_TL_IN_USE) << "36879 when the address names no socket";
}

// A text that cannot be read is not reported as an error: the session binds as if no address had
// been chosen, and the status is success.
TEST_F(IpxSession, AnInvalidAddressBindsTheNullAddressOnTheSnmpSocket) {
    int status = 99;
    Snmp session(status, IpxSockAddress("not an address"));
    EXPECT_EQ(status, SNMP_CLASS_SUCCESS);
    ASSERT_FALSE(Ipx::bindRequests().empty());
    EXPECT_EQ(Ipx::text(Ipx::bindRequests().back()), "00000000:000000000000/36879");
}

TEST_F(IpxSession, RawDataGoesOutInOneDatagramFromTheChosenSocket) {
    std::string from;
    const SOCKET agentSocket = listener(36879);
    // 0x4444 is 17476 in decimal, the socket number expected in the sender's address below.
    const SOCKET other = listener(0x4444);
    int status = 99;
    Snmp session(status, IpxSockAddress("00000000:000000000000/5000"));
    ASSERT_EQ(status, SNMP_CLASS_SUCCESS);

    unsigned char bytes[] = {1, 2, 3};
    IpxAddress here("0000000a:0080c7000001");
    // The last argument picks the sending socket: 0 means the session's own, seen as 5000 in the
    // sender's address, and any other value here is an open socket's handle. The result is 0 on
    // success and -1 on failure.
    EXPECT_EQ(session.send_raw_data(bytes, 3, here, 0), 0);
    EXPECT_EQ(take(agentSocket, from), std::string("\1\2\3", 3)) << "an address without socket gets 36879";
    EXPECT_EQ(from, "0000000a:0080c7000001/5000");

    EXPECT_EQ(session.send_raw_data(bytes, 2, here, static_cast<int>(other)), 0);
    EXPECT_EQ(take(agentSocket, from), std::string("\1\2", 2));
    EXPECT_EQ(from, "0000000a:0080c7000001/17476") << "sent from the socket given";

    // An address left empty will do for binding a session, but not as a destination.
    IpxSockAddress none;
    EXPECT_EQ(session.send_raw_data(bytes, 3, none, 0), -1);
    IpxSockAddress nowhere("0000000b:0080c7000001/36879");
    EXPECT_EQ(session.send_raw_data(bytes, 3, nowhere, 0), -1) << "an unreachable network";
}

// Adds a real agent behind a relay node: a request leaves the session over IPX, the relay passes
// it to the agent's port, and the answer returns the same way.
class IpxAgentSession : public IpxSession {
protected:
    void SetUp() override {
        // The base joins the network first, so that the relay node below has a network to be added
        // to.
        IpxSession::SetUp();
        agent = std::make_unique<SnmpAgent>();
        agent->setString(kPrinterName, "IPX printer");
        agent->start();
        // The relay's address comes without a socket, so the tests append /36879 where they need a
        // full address.
        printer = addIpxRelay(0x10, agent->port());
        // The agent's helper may take most of a second on a loaded machine.
        QvPlatform::setTimeoutScale(1.0);
    }
    void TearDown() override {
        agent.reset();
        IpxSession::TearDown();
    }

    std::unique_ptr<SnmpAgent> agent;
    std::string printer;
};

TEST_F(IpxAgentSession, RequestsAreAnsweredThroughARelayNode) {
    int status = 99;
    Snmp session(status, IpxSockAddress());
    ASSERT_EQ(status, SNMP_CLASS_SUCCESS);
    CTarget target(GenAddress(printer + "/36879"), agent->readCommunity, agent->writeCommunity);
    target.set_version(version2c);
    target.set_timeout(300);
    Pdu pdu{Vb(Oid(kPrinterName))};
    // The answer is written back into the Pdu that carried the request, so the value is read from
    // pdu afterwards. The ASSERT on the count keeps get_vb(0) from being read when there is no
    // binding.
    ASSERT_EQ(session.get(pdu, target), SNMP_CLASS_SUCCESS);
    ASSERT_EQ(pdu.get_vb_count(), 1);
    const Vb value = pdu.get_vb(0);
    EXPECT_EQ(std::string(value.bytes().begin(), value.bytes().end()), "IPX printer");

    OctetStr engineId;
    EXPECT_EQ(session.engine_id_discovery(engineId, 3, IpxSockAddress(printer)), SNMP_CLASS_SUCCESS);
    // SNMP engine identifiers are 5 to 32 bytes long, so more than 4 is the least a real one has.
    EXPECT_GT(engineId.len(), 4u) << "the agent's engine over IPX";

    int udpStatus = 0;
    Snmp udp(udpStatus);
    EXPECT_EQ(udp.get(pdu, target), SNMP_CLASS_TL_FAILED) << "a UDP session serves no IPX agent";
    // This is the same running agent under its IPv4 address, so the failure comes from the
    // session's transport and not from a silent agent.
    CTarget ipTarget(GenAddress(agent->address4()), agent->readCommunity, agent->writeCommunity);
    EXPECT_EQ(session.get(pdu, ipTarget), SNMP_CLASS_TL_FAILED) << "an IPX session serves no UDP agent";
}

// The constructor's failure is not final when IPX itself works: the first get still succeeds.
// Without IPX, as in the first test, the get fails as well.
TEST_F(IpxAgentSession, ASessionWhoseBindingFailedIsBoundByItsFirstRequest) {
    int status = 99;
    Snmp session(status, IpxSockAddress(printer + "/36879"));
    EXPECT_EQ(status, SNMP_CLASS_INTERNAL_ERROR) << "the printer's address is not this machine's";
    CTarget target(GenAddress(printer + "/36879"), agent->readCommunity, agent->writeCommunity);
    target.set_version(version2c);
    target.set_timeout(300);
    Pdu pdu{Vb(Oid(kPrinterName))};
    EXPECT_EQ(session.get(pdu, target), SNMP_CLASS_SUCCESS);
}

} // namespace
} // namespace QvTesting
