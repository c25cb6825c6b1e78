// IPX datagram sockets on the stand-in's network: binding, unicast and broadcast delivery, byte
// order, relays to a loopback UDP peer, and the failures a test injects.
#include "qvplatform/Ipx.h"
#include "testing/UdpResponder.h"
#include "winsock2.h"
#include "wsipx.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <sys/select.h>

#include <cstring>
#include <string>

namespace {

namespace Ipx = QvPlatform::Ipx;

// Network numbers are written in host byte order here. The fixture attaches kNetwork with kLocal
// as this machine's node, while kOtherNetwork and kRemote stay unknown until a test adds them.
constexpr uint32_t kNetwork = 0x0000000A;
constexpr uint32_t kOtherNetwork = 0x0000000B;
constexpr Ipx::Node kLocal{0x00, 0x80, 0xC7, 0x00, 0x00, 0x01};
constexpr Ipx::Node kRemote{0x00, 0x80, 0xC7, 0x00, 0x00, 0x02};

// Takes numbers in host byte order; the address it returns carries them in network byte order, as
// the swapped addresses further down show.
SOCKADDR_IPX ipx(uint32_t network, const Ipx::Node& node, uint16_t socket) {
    return Ipx::sockaddrOf({network, node, socket});
}

const sockaddr* raw(const SOCKADDR_IPX& a) {
    return reinterpret_cast<const sockaddr*>(&a);
}

class IpxNetwork : public ::testing::Test {
protected:
    // Without an attached network no IPX socket can be made, so this has to come before the first
    // call of open().
    void SetUp() override { Ipx::addNetwork(kNetwork, kLocal); }
    void TearDown() override {
        for (SOCKET s : open_)
            closesocket(s);
    }

    // Each socket made here is remembered for TearDown to close, so a test may drop one at any
    // point, even after a refused bind.
    SOCKET open() {
        const SOCKET s = socket(AF_IPX, SOCK_DGRAM, NSPROTO_IPX);
        EXPECT_NE(s, INVALID_SOCKET);
        open_.push_back(s);
        return s;
    }
    SOCKET bound(uint32_t network, const Ipx::Node& node, uint16_t number) {
        const SOCKET s = open();
        const SOCKADDR_IPX a = ipx(network, node, number);
        EXPECT_EQ(bind(s, raw(a), sizeof a), 0) << WSAGetLastError();
        return s;
    }
    // Gives the bound address as text, or the error as text when there is none, so that a test can
    // compare either outcome with one string.
    static std::string name(SOCKET s) {
        SOCKADDR_IPX a{};
        int length = sizeof a;
        if (getsockname(s, reinterpret_cast<sockaddr*>(&a), &length) != 0)
            return "error " + std::to_string(WSAGetLastError());
        return Ipx::text(Ipx::addressOf(a));
    }
    // A wait of 0 just polls, which is how the tests show that nothing has arrived. The first
    // argument of select is the highest descriptor plus one.
    static bool readable(SOCKET s, int milliseconds) {
        fd_set set;
        FD_ZERO(&set);
        FD_SET(static_cast<int>(s), &set);
        timeval wait{0, milliseconds * 1000};
        return select(static_cast<int>(s) + 1, &set, nullptr, nullptr, &wait) == 1;
    }
    // The next datagram's bytes and sender ("" and no sender when none came).
    static std::string take(SOCKET s, std::string* from = nullptr) {
        // Waiting with a limit first keeps a datagram that never comes from leaving recvfrom
        // blocked.
        if (!readable(s, 2000))
            return "";
        char buffer[64];
        SOCKADDR_IPX source{};
        int length = sizeof source;
        const int n = recvfrom(s, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&source), &length);
        if (n < 0)
            return "error " + std::to_string(WSAGetLastError());
        if (from)
            *from = Ipx::text(Ipx::addressOf(source));
        return std::string(buffer, static_cast<size_t>(n));
    }
    static int send(SOCKET s, const std::string& bytes, const SOCKADDR_IPX& to) {
        return sendto(s, bytes.data(), static_cast<int>(bytes.size()), 0, raw(to), sizeof to);
    }

    std::vector<SOCKET> open_;
};

TEST(IpxWithoutNetwork, NoSocketCanBeMadeAsWithoutTheProtocol) {
    EXPECT_EQ(socket(AF_IPX, SOCK_DGRAM, NSPROTO_IPX), INVALID_SOCKET);
    EXPECT_EQ(WSAGetLastError(), WSAEAFNOSUPPORT);
}

TEST_F(IpxNetwork, BindsThisMachinesAddressesOnly) {
    EXPECT_EQ(socket(AF_IPX, SOCK_STREAM, NSPROTO_IPX), INVALID_SOCKET);
    EXPECT_EQ(WSAGetLastError(), WSAESOCKTNOSUPPORT);

    const SOCKET any = bound(0, {}, 0);
    EXPECT_EQ(name(any), "0000000a:0080c7000001/16384") << "network 0, node 0 and socket 0 resolve here";
    const SOCKET fixed = bound(kNetwork, kLocal, 36879);
    EXPECT_EQ(name(fixed), "0000000a:0080c7000001/36879");

    const struct {
        SOCKADDR_IPX address;
        int error;
    } refused[] = {
        {ipx(0, {}, 36879), WSAEADDRINUSE},
        {ipx(kNetwork, kRemote, 36879), WSAEADDRNOTAVAIL},
        {ipx(kOtherNetwork, kLocal, 36879), WSAEADDRNOTAVAIL},
    };
    // The first address resolves to this machine and so clashes with the socket bound above. The
    // second names a node that is not this machine's, and the third a network that has not been
    // attached.
    for (const auto& c : refused) {
        const SOCKET s = open();
        EXPECT_EQ(bind(s, raw(c.address), sizeof c.address), SOCKET_ERROR);
        // The error has to be read before name() runs, because its failing getsockname sets a new
        // one.
        EXPECT_EQ(WSAGetLastError(), c.error);
        EXPECT_EQ(name(s), "error " + std::to_string(WSAEINVAL)) << "an unbound socket has no name";
    }
    EXPECT_EQ(bind(any, raw(ipx(0, {}, 5000)), sizeof(SOCKADDR_IPX)), SOCKET_ERROR) << "bound once";

    // The address tried below would otherwise be accepted, so the error seen is the injected one.
    Ipx::failBinds(WSAENOBUFS);
    const SOCKET injected = open();
    EXPECT_EQ(bind(injected, raw(ipx(0, {}, 1234)), sizeof(SOCKADDR_IPX)), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOBUFS);
    const auto requests = Ipx::bindRequests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(Ipx::text(requests.back()), "00000000:000000000000/1234") << "recorded as asked";
}

TEST_F(IpxNetwork, UnicastReachesOneSocketAndBroadcastEverySocketOfItsNumber) {
    // The second network has the same node, so the socket named elsewhere differs from a in its
    // network alone.
    Ipx::addNetwork(kOtherNetwork, kLocal);
    const SOCKET sender = bound(kNetwork, kLocal, 0x5000);
    const SOCKET a = bound(kNetwork, kLocal, 0x6000);
    const SOCKET b = bound(kNetwork, kLocal, 0x6001);
    const SOCKET elsewhere = bound(kOtherNetwork, kLocal, 0x6000);

    EXPECT_EQ(send(sender, "one", ipx(0, kLocal, 0x6000)), 3) << "network 0 is the sender's";
    std::string from;
    EXPECT_EQ(take(a, &from), "one");
    EXPECT_EQ(from, "0000000a:0080c7000001/20480");
    EXPECT_FALSE(readable(b, 0));
    EXPECT_FALSE(readable(elsewhere, 0));

    // The sender gets an error and nothing goes out until the option is set; the same send then
    // succeeds.
    EXPECT_EQ(send(sender, "all", ipx(kNetwork, Ipx::kBroadcastNode, 0x6000)), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEACCES) << "broadcast needs SO_BROADCAST";
    const BOOL on = TRUE;
    ASSERT_EQ(setsockopt(sender, SOL_SOCKET, SO_BROADCAST, reinterpret_cast<const char*>(&on), sizeof on), 0);
    EXPECT_EQ(send(sender, "all", ipx(kNetwork, Ipx::kBroadcastNode, 0x6000)), 3);
    EXPECT_EQ(take(a), "all");
    EXPECT_FALSE(readable(b, 0)) << "another socket number";
    EXPECT_FALSE(readable(elsewhere, 0)) << "another network";
    EXPECT_FALSE(readable(sender, 0));

    // Numbers in host byte order name what nobody has.
    SOCKADDR_IPX swapped = ipx(kNetwork, kLocal, 0x6000);
    // The field is expected in network byte order. On a little-endian machine the plain 0x6000 is
    // read as 0x0060, a number nobody has bound, yet the send still succeeds because an unheard
    // datagram is no error.
    swapped.sa_socket = 0x6000;
    EXPECT_EQ(send(sender, "x", swapped), 1);
    EXPECT_FALSE(readable(a, 50));
    swapped = ipx(kNetwork, kLocal, 0x6000);
    // The copied bytes are in host order, so on a little-endian machine the network reads as
    // 0x0A000000. That network is not attached, and this time the send itself fails.
    std::memcpy(swapped.sa_netnum, &kNetwork, 4);
    EXPECT_EQ(send(sender, "x", swapped), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENETUNREACH);

    const auto sent = Ipx::sent();
    // The three are "one", the permitted broadcast and the "x" to the swapped socket number. The
    // broadcast is therefore at index 1, and its socket 0x6000 prints as 24576.
    ASSERT_EQ(sent.size(), 3u) << "refused sends are not sent";
    EXPECT_EQ(Ipx::text(sent[1].to), "0000000a:ffffffffffff/24576");
}

TEST_F(IpxNetwork, ASocketSendingUnboundGetsAFreeSocketAndLongDatagramsAreCut) {
    const SOCKET receiver = bound(0, {}, 0x6000);
    const SOCKET unbound = open();
    // Sending binds the socket by itself, so name() finds an address afterwards although bind was
    // never called.
    EXPECT_EQ(send(unbound, std::string(100, 'x'), ipx(kNetwork, kLocal, 0x6000)), 100);
    EXPECT_EQ(name(unbound), "0000000a:0080c7000001/16384");
    ASSERT_TRUE(readable(receiver, 2000));
    // Ten bytes of the hundred fit. They are delivered even though the call reports an error, and
    // the other ninety are dropped instead of waiting for the next read.
    char small[10];
    EXPECT_EQ(recvfrom(receiver, small, sizeof small, 0, static_cast<sockaddr*>(nullptr),
                       static_cast<int*>(nullptr)),
              SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEMSGSIZE);
    EXPECT_EQ(std::string(small, 10), std::string(10, 'x'));
    EXPECT_FALSE(readable(receiver, 0)) << "the rest is gone";

    // Here the datagram is too long to send at all, so the error comes from the sending side.
    EXPECT_EQ(send(unbound, std::string(4097, 'x'), ipx(kNetwork, kLocal, 0x6000)), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEMSGSIZE);
}

TEST_F(IpxNetwork, ARelayNodeAnswersThroughItsLoopbackPeerAsOftenAsAsked) {
    QvTesting::UdpResponder peer;
    // The peer echoes the request behind a '>', so an answer cannot be mistaken for the datagram
    // that was sent.
    peer.setScript([](const QvTesting::UdpResponder::Bytes& request) {
        QvTesting::UdpResponder::Bytes answer{'>'};
        answer.insert(answer.end(), request.begin(), request.end());
        return answer;
    });
    // The last argument is the number of copies of each answer that come back to the sender.
    Ipx::addRelay({kNetwork, kRemote, 36879}, peer.port(), 2);
    const SOCKET s = bound(0, {}, 0);
    // 0x0F90 is 36879 (0x900F) with its two bytes swapped. The send succeeds, but the relay does
    // not listen on that number.
    EXPECT_EQ(send(s, "ask", ipx(kNetwork, kRemote, 0x0F90)), 3);
    EXPECT_FALSE(readable(s, 100)) << "only its own socket is relayed";
    EXPECT_EQ(send(s, "ask", ipx(kNetwork, kRemote, 36879)), 3);
    std::string from;
    EXPECT_EQ(take(s, &from), ">ask");
    EXPECT_EQ(from, "0000000a:0080c7000002/36879");
    EXPECT_EQ(take(s), ">ask") << "the second copy";
    EXPECT_FALSE(readable(s, 50));
    // A single datagram reached the peer: the send to the wrong number was not passed on, and the
    // second copy was made without asking again.
    EXPECT_EQ(peer.datagrams(), 1);
}

} // namespace
