// The stand-in's IPX network: declared networks, the sockets bound on them, relay nodes to UDP
// peers on loopback, and the records tests read. A datagram reaches a socket as one datagram
// on its local pair, led by the sender's address (network, node, socket: 12 bytes).
#include "IpxNetwork.h"

#include "qvplatform/Immortal.h"
#include "qvplatform/Ipx.h"
#include "qvplatform/Text.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

namespace QvPlatform {
namespace {

using Ipx::Address;
using Ipx::addressOf;
using Ipx::Node;
using Ipx::sockaddrOf;

// The 12 bytes are a 4-byte network, a 6-byte node and a 2-byte socket in network byte order, the
// layout SOCKADDR_IPX holds from sa_netnum on. post() writes them and receive() strips them, so
// the two must agree on this size.
constexpr size_t kHeader = 12;
constexpr uint16_t kFirstDynamicSocket = 0x4000;
constexpr uint16_t kLastDynamicSocket = 0x7FFF;
// An all-zero node in a bind stands for this machine's node on the chosen network; resolveLocal()
// replaces it.
constexpr Node kAnyNode{};

// The table entry for one open socket. The map key is the caller's end of the pair and `peer` is
// the other end, so a datagram written to `peer` becomes readable on the handle. `address` means
// something once `bound` is true.
struct Socket {
    int peer = -1; // the end the network writes to
    bool bound = false;
    bool broadcast = false;
    Address address;
};

// A simulated node at IPX address `at`, whose traffic goes to a UDP port on loopback. An answer
// from that port is delivered `copies` times, which lets duplicates be produced.
struct Relay {
    Address at;
    uint16_t udpPort = 0;
    int copies = 1;
};

// One relay's UDP conversation for one IPX sender.
struct Link {
    // An index into State::relays, not a pointer, because that vector may reallocate when a relay
    // is added. Relays are removed only in reset(), which clears the links as well, so the index
    // stays valid.
    size_t relay = 0;
    Address source;
    int fd = -1;
};

// Everything the API calls and the relay thread share. `lock` guards the tables and records.
// `stop` is atomic because relayAnswers() tests it without the lock, and `wake` is set before that
// thread starts and closed after it is joined.
struct State {
    std::mutex lock;
    std::vector<std::pair<uint32_t, Node>> networks;
    std::map<SOCKET, Socket> sockets;
    std::vector<Relay> relays;
    std::vector<Link> links;
    int bindFailure = 0;
    std::vector<Address> bindRequests;
    std::vector<Ipx::Datagram> sent;
    std::thread relayThread;
    int wake = -1;
    std::atomic<bool> stop{false};
};

State& state() {
    static Immortal<State> s;
    return s.get();
}

// Returns a pointer into the `networks` vector, so it is good only while the caller holds the lock
// and adds no network.
const std::pair<uint32_t, Node>* findNetwork(State& s, uint32_t network) {
    for (const auto& n : s.networks)
        if (n.first == network)
            return &n;
    return nullptr;
}

// Compares the whole address, so the same socket number can be bound on two networks at once.
bool inUse(State& s, const Address& a) {
    for (const auto& [handle, socket] : s.sockets)
        if (socket.bound && socket.address == a)
            return true;
    return false;
}

// A free dynamic socket number on this machine's node of `network`; 0 when none is left.
uint16_t freeSocket(State& s, const Address& base) {
    // The counter is wider than the 16-bit socket number it is cast to. The range 0x4000 to 0x7FFF
    // offers 16384 numbers per network, tried from the lowest, so a closed socket's number is soon
    // handed out again.
    for (uint32_t number = kFirstDynamicSocket; number <= kLastDynamicSocket; ++number) {
        Address a = base;
        a.socket = static_cast<uint16_t>(number);
        if (!inUse(s, a))
            return a.socket;
    }
    return 0;
}

// Resolves network 0, node 0 and socket 0 of a bind on this machine; a Windows error when the
// address cannot be this machine's.
int resolveLocal(State& s, Address& a) {
    // Network 0 picks the network declared first, so the order of addNetwork() calls decides where
    // such a bind lands.
    const std::pair<uint32_t, Node>* network =
        a.network == 0 ? (s.networks.empty() ? nullptr : &s.networks.front()) : findNetwork(s, a.network);
    if (!network)
        return WSAEADDRNOTAVAIL;
    if (a.node != kAnyNode && a.node != network->second)
        return WSAEADDRNOTAVAIL;
    // Network and node must be filled in before freeSocket() runs, since it looks for clashes on
    // the complete address. With network 1 declared, a bind to 0/0/0 becomes network 1, its node,
    // socket 0x4000, or 0x4001 if that is taken.
    a.network = network->first;
    a.node = network->second;
    if (a.socket == 0 && (a.socket = freeSocket(s, a)) == 0)
        return WSAENOBUFS;
    // This check matters for a socket number the caller chose; one from freeSocket() has just been
    // found free under the same lock.
    return inUse(s, a) ? WSAEADDRINUSE : 0;
}

// Queues a datagram on a socket; a full queue drops it, as a network may.
void post(const Socket& socket, const Address& from, const uint8_t* data, size_t size) {
    // A datagram with no payload still goes out as 12 bytes, so receive() can tell it from a read
    // that carries no header.
    std::vector<uint8_t> framed(kHeader + size);
    const SOCKADDR_IPX source = sockaddrOf(from);
    // Copies network, node and socket in one go, relying on these three fields lying next to each
    // other in SOCKADDR_IPX.
    std::memcpy(framed.data(), source.sa_netnum, kHeader);
    if (size)
        std::memcpy(framed.data() + kHeader, data, size);
    (void)::send(socket.peer, framed.data(), framed.size(), MSG_DONTWAIT);
}

// Hands a relay's answer to the socket bound at exactly `to`. If that socket has been closed
// meanwhile, nothing matches and the datagram is dropped. The caller holds the lock.
void deliver(State& s, const Address& from, const Address& to, const uint8_t* data, size_t size) {
    for (const auto& [handle, socket] : s.sockets)
        if (socket.bound && socket.address == to)
            post(socket, from, data, size);
}

// Body of the relay thread: waits for UDP answers on the links and turns each into IPX datagrams
// from the relay's address to the link's source. It runs until reset() sets `stop` and writes to
// `wake`.
void relayAnswers() {
    State& s = state();
    // Large enough for the biggest UDP datagram, so an answer over kMaxDatagram arrives with its
    // true length and is discarded rather than passed on cut short.
    std::vector<uint8_t> buffer(65536);
    while (!s.stop.load()) {
        // The poll list is rebuilt on each round to pick up new links. Slot 0 is the wake
        // descriptor, so links start at index 1.
        std::vector<pollfd> fds{{s.wake, POLLIN, 0}};
        {
            // The lock covers just the copying. Holding it through poll(), which waits without a
            // timeout, would block every call on the network.
            std::lock_guard<std::mutex> hold(s.lock);
            for (const Link& link : s.links)
                fds.push_back({link.fd, POLLIN, 0});
        }
        if (::poll(fds.data(), fds.size(), -1) <= 0)
            continue;
        if (fds[0].revents & POLLIN) {
            // One read resets the eventfd counter however many wakes were written; left unread, it
            // would make poll() return at once each time.
            uint64_t count = 0;
            (void)::read(s.wake, &count, sizeof count);
        }
        for (size_t i = 1; i < fds.size(); ++i) {
            if (!(fds[i].revents & POLLIN))
                continue;
            // Reading without waiting keeps one link from stalling the others. A failed read, such
            // as a refused port reported on the connected socket, skips this link for the round.
            const ssize_t n = ::recv(fds[i].fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
            if (n < 0 || static_cast<size_t>(n) > IpxNetwork::kMaxDatagram)
                continue;
            std::lock_guard<std::mutex> hold(s.lock);
            for (const Link& link : s.links) {
                if (link.fd != fds[i].fd)
                    continue;
                const Relay& relay = s.relays[link.relay];
                for (int copy = 0; copy < relay.copies; ++copy)
                    deliver(s, relay.at, link.source, buffer.data(), static_cast<size_t>(n));
            }
        }
    }
}

// Hands a datagram to the relay for `source`, opening the relay's UDP conversation first.
void relay(State& s, size_t index, const Address& source, const uint8_t* data, size_t size) {
    int fd = -1;
    // One UDP socket per relay and sender address gives the peer a distinct source port for each
    // IPX sender, and that is how an answer finds its way back.
    for (const Link& link : s.links)
        if (link.relay == index && link.source == source)
            fd = link.fd;
    if (fd < 0) {
        fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return;
        sockaddr_in peer{};
        peer.sin_family = AF_INET;
        peer.sin_port = htons(s.relays[index].udpPort);
        peer.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Connecting fixes the destination for send() and makes the kernel drop datagrams from
        // other ports.
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0) {
            ::close(fd);
            return;
        }
        s.links.push_back({index, source, fd});
        // The thread may be in poll() with a list that lacks this descriptor; the wake makes it
        // rebuild the list, so the answer is noticed.
        const uint64_t one = 1;
        (void)::write(s.wake, &one, sizeof one);
    }
    (void)::send(fd, data, size, MSG_DONTWAIT);
}

// Looks up a handle for the calls below, setting `error` on failure. The pointer is valid while
// the caller keeps the lock and the entry is not erased.
Socket* findSocket(State& s, SOCKET handle, int& error) {
    auto it = s.sockets.find(handle);
    if (it == s.sockets.end()) {
        error = WSAENOTSOCK;
        return nullptr;
    }
    return &it->second;
}

} // namespace

namespace IpxNetwork {

bool isIpxSocket(SOCKET s) {
    State& st = state();
    std::lock_guard<std::mutex> hold(st.lock);
    return st.sockets.count(s) != 0;
}

SOCKET open(int type, int protocol, int& error) {
    State& s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    // With no network declared, the machine behaves as one without the IPX protocol installed.
    if (s.networks.empty()) {
        error = WSAEAFNOSUPPORT;
        return INVALID_SOCKET;
    }
    if (type != SOCK_DGRAM) {
        error = WSAESOCKTNOSUPPORT;
        return INVALID_SOCKET;
    }
    // NSPROTO_IPX plus an IPX packet type.
    if (protocol < NSPROTO_IPX || protocol > NSPROTO_IPX + 255) {
        error = WSAEPROTONOSUPPORT;
        return INVALID_SOCKET;
    }
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0, pair) != 0) {
        error = WSAENOBUFS;
        return INVALID_SOCKET;
    }
    const SOCKET handle = static_cast<SOCKET>(pair[0]);
    // Creates the entry, unbound and without broadcast permission. It receives nothing until
    // bind() or a first send() gives it an address.
    s.sockets[handle].peer = pair[1];
    return handle;
}

int bind(SOCKET handle, const SOCKADDR_IPX& address, int& error) {
    State& s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    Socket* socket = findSocket(s, handle, error);
    if (!socket)
        return SOCKET_ERROR;
    Address wanted = addressOf(address);
    // Recorded as asked for, before wildcards are resolved and before the checks below, so refused
    // binds show up in bindRequests() too.
    s.bindRequests.push_back(wanted);
    if (socket->bound) {
        error = WSAEINVAL;
        return SOCKET_ERROR;
    }
    if (s.bindFailure) {
        error = s.bindFailure;
        return SOCKET_ERROR;
    }
    // Works on the copy `wanted`, so a failed bind leaves the socket as it was.
    if ((error = resolveLocal(s, wanted)) != 0)
        return SOCKET_ERROR;
    socket->address = wanted;
    socket->bound = true;
    return 0;
}

int name(SOCKET handle, SOCKADDR_IPX& address, int& error) {
    State& s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    Socket* socket = findSocket(s, handle, error);
    if (!socket)
        return SOCKET_ERROR;
    if (!socket->bound) {
        error = WSAEINVAL;
        return SOCKET_ERROR;
    }
    address = sockaddrOf(socket->address);
    return 0;
}

int setBroadcast(SOCKET handle, bool on, int& error) {
    State& s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    Socket* socket = findSocket(s, handle, error);
    if (!socket)
        return SOCKET_ERROR;
    socket->broadcast = on;
    return 0;
}

int send(SOCKET handle, const uint8_t* data, size_t size, const SOCKADDR_IPX& to, int& error) {
    State& s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    Socket* socket = findSocket(s, handle, error);
    if (!socket)
        return SOCKET_ERROR;
    if (size > kMaxDatagram) {
        error = WSAEMSGSIZE;
        return SOCKET_ERROR;
    }
    if (!socket->bound) {
        // A datagram socket sending before it was bound gets a free socket of this machine.
        Address local;
        // A default address is all wildcards, giving the first network and a free dynamic socket.
        // This path neither adds to bindRequests() nor obeys failBinds(). The binding stays even
        // if a later check refuses the send.
        if ((error = resolveLocal(s, local)) != 0)
            return SOCKET_ERROR;
        socket->address = local;
        socket->bound = true;
    }
    // Network 0 in a destination means the sender's own network, which is why the socket must have
    // an address by now.
    Address target = addressOf(to);
    if (target.network == 0)
        target.network = socket->address.network;
    if (!findNetwork(s, target.network)) {
        error = WSAENETUNREACH;
        return SOCKET_ERROR;
    }
    const bool broadcast = target.node == Ipx::kBroadcastNode;
    if (broadcast && !socket->broadcast) {
        error = WSAEACCES;
        return SOCKET_ERROR;
    }
    const Address from = socket->address;
    // Recorded after the checks pass and before delivery, so the record holds the resolved network
    // and includes datagrams that reach nobody.
    s.sent.push_back({from, target, std::vector<uint8_t>(data, data + size)});
    // A broadcast goes to the matching sockets on the target network but not back to its sender. A
    // send to the sender's own address is likewise not delivered to it.
    for (const auto& [other, peer] : s.sockets)
        if (other != handle && peer.bound && peer.address.network == target.network &&
            peer.address.socket == target.socket && (broadcast || peer.address.node == target.node))
            post(peer, from, data, size);
    for (size_t i = 0; i < s.relays.size(); ++i) {
        const Address& at = s.relays[i].at;
        if (at.network == target.network && at.socket == target.socket &&
            (broadcast || at.node == target.node))
            relay(s, i, from, data, size);
    }
    // Reports the full size even when a queue was full or a relay's UDP socket could not be
    // opened, as datagram delivery is not confirmed.
    return static_cast<int>(size);
}

int receive(SOCKET handle, uint8_t* data, size_t capacity, SOCKADDR_IPX* from, int& error) {
    int fd = -1;
    {
        State& s = state();
        std::lock_guard<std::mutex> hold(s.lock);
        if (!findSocket(s, handle, error))
            return SOCKET_ERROR;
        fd = static_cast<int>(handle);
    }
    std::vector<uint8_t> framed(kHeader + kMaxDatagram);
    const ssize_t n = ::recv(fd, framed.data(), framed.size(), 0);
    if (n < 0) {
        error = errno == EINTR ? WSAEINTR : errno == EAGAIN ? WSAEWOULDBLOCK : WSAENETDOWN;
        return SOCKET_ERROR;
    }
    if (static_cast<size_t>(n) < kHeader)
        return 0; // the network went away (reset)
    const size_t size = static_cast<size_t>(n) - kHeader;
    if (from) {
        *from = SOCKADDR_IPX{};
        from->sa_family = AF_IPX;
        std::memcpy(from->sa_netnum, framed.data(), kHeader);
    }
    // With capacity 100 and a 300-byte payload, 100 bytes are copied, `from` is filled in, and the
    // call fails with WSAEMSGSIZE. The rest is lost, since the datagram has left the queue.
    if (size && capacity)
        std::memcpy(data, framed.data() + kHeader, std::min(size, capacity));
    if (size > capacity) {
        error = WSAEMSGSIZE;
        return SOCKET_ERROR;
    }
    return static_cast<int>(size);
}

void close(SOCKET handle) {
    State& s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    auto it = s.sockets.find(handle);
    if (it == s.sockets.end())
        return;
    ::close(it->second.peer);
    ::close(static_cast<int>(handle));
    s.sockets.erase(it);
}

} // namespace IpxNetwork

namespace Ipx {

void addNetwork(uint32_t network, const Node& localNode) {
    State& s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    // Declaring a network again keeps its first node.
    if (!findNetwork(s, network))
        s.networks.emplace_back(network, localNode);
}

void addRelay(const Address& at, uint16_t udpPort, int copies) {
    State& s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    s.relays.push_back({at, udpPort, copies < 1 ? 1 : copies});
    // The first relay starts the thread. The descriptor must exist and `stop` must be false before
    // it runs, because its loop uses both straight away.
    if (s.wake < 0) {
        s.wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        s.stop = false;
        s.relayThread = std::thread(relayAnswers);
    }
}

// Makes later bind() calls on unbound sockets fail with `error`, until it is called with 0 or
// reset() runs.
void failBinds(int error) {
    State& s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    s.bindFailure = error;
}

std::vector<Address> bindRequests() {
    State& s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    return s.bindRequests;
}

std::vector<Datagram> sent() {
    State& s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    return s.sent;
}

Address addressOf(const SOCKADDR_IPX& a) {
    Address out;
    uint32_t network = 0;
    std::memcpy(&network, a.sa_netnum, 4);
    out.network = ntohl(network);
    std::memcpy(out.node.data(), a.sa_nodenum, 6);
    out.socket = ntohs(a.sa_socket);
    return out;
}

SOCKADDR_IPX sockaddrOf(const Address& a) {
    SOCKADDR_IPX out{};
    out.sa_family = AF_IPX;
    const uint32_t network = htonl(a.network);
    std::memcpy(out.sa_netnum, &network, 4);
    std::memcpy(out.sa_nodenum, a.node.data(), 6);
    out.sa_socket = htons(a.socket);
    return out;
}

// Network and node are written in hex, high byte first, and the socket in decimal, so socket
// 0x4000 ends the text as "/16384".
std::string text(const Address& address) {
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8)
        appendHexByte(out, static_cast<uint8_t>(address.network >> shift), false);
    out += ':';
    for (uint8_t byte : address.node)
        appendHexByte(out, byte, false);
    return out + "/" + std::to_string(address.socket);
}

void reset() {
    State& s = state();
    // The thread is joined before the lock is taken, because it needs the lock to finish its
    // round; joining while holding it could deadlock. After the join, the descriptors it polled
    // can be closed.
    if (s.relayThread.joinable()) {
        s.stop = true;
        const uint64_t one = 1;
        (void)::write(s.wake, &one, sizeof one);
        s.relayThread.join();
    }
    std::lock_guard<std::mutex> hold(s.lock);
    if (s.wake >= 0)
        ::close(s.wake);
    s.wake = -1;
    for (const Link& link : s.links)
        ::close(link.fd);
    s.links.clear();
    s.relays.clear();
    // Sockets left open stay descriptors of their owners; the network forgets them, and a
    // reader waiting on one sees the end of its pair.
    for (auto& [handle, socket] : s.sockets)
        ::close(socket.peer);
    s.sockets.clear();
    s.networks.clear();
    s.bindFailure = 0;
    s.bindRequests.clear();
    s.sent.clear();
}

} // namespace Ipx
} // namespace QvPlatform
