/*
 * Answers DNS queries over UDP from a background thread, with responses built from a fixed script.
 * The constructor opens the sockets and a wake-up pipe and then starts the thread, which polls
 * them all, filters what arrives and sends one datagram for each scripted packet. The destructor
 * writes to the pipe to end the thread. The sockets, script and service type stay unchanged while
 * the thread runs, and the atomic count of answered queries is what it shares with callers.
 */
#include "MdnsResponder.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <stdexcept>

namespace QvTesting {

namespace {

constexpr uint16_t kMdnsPort = 5353;

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error("mDNS responder: " + what + ": " + std::strerror(errno));
}

// The labels of a dotted name, each behind its length, and the closing zero.
std::vector<uint8_t> labels(const std::string& name) {
    // "_http._tcp.local" becomes 5 "_http" 4 "_tcp" 5 "local" 0, which is 18 bytes. Where no dot
    // is left, the minimum turns npos into the end of the name, so the last label is taken as
    // well.
    std::vector<uint8_t> out;
    size_t start = 0;
    while (start <= name.size()) {
        const size_t dot = std::min(name.find('.', start), name.size());
        out.push_back(static_cast<uint8_t>(dot - start));
        out.insert(out.end(), name.begin() + static_cast<long>(start), name.begin() + static_cast<long>(dot));
        start = dot + 1;
    }
    out.push_back(0);
    return out;
}

// DNS numbers go high byte first: 300 is written as 1, 44.
void putShort(std::vector<uint8_t>& out, size_t value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value & 0xFF));
}

void join(int fd, int family) {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        fail("getifaddrs");
    // getifaddrs lists an interface once for each of its addresses, so the set keeps it to one
    // join per interface.
    std::set<unsigned> joined;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != family || !(i->ifa_flags & IFF_MULTICAST) ||
            (i->ifa_flags & IFF_LOOPBACK))
            continue;
        const unsigned index = if_nametoindex(i->ifa_name);
        if (!joined.insert(index).second)
            continue;
        if (family == AF_INET) {
            ip_mreqn group{};
            inet_pton(AF_INET, "224.0.0.251", &group.imr_multiaddr);
            group.imr_ifindex = static_cast<int>(index);
            setsockopt(fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &group, sizeof group);
        } else {
            ipv6_mreq group{};
            inet_pton(AF_INET6, "ff02::fb", &group.ipv6mr_multiaddr);
            group.ipv6mr_interface = index;
            setsockopt(fd, IPPROTO_IPV6, IPV6_JOIN_GROUP, &group, sizeof group);
        }
    }
    freeifaddrs(list);
}

int multicastSocket(int family) {
    const int fd = socket(family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        fail("socket");
    const int on = 1;
    // This has to be set before bind, so that the port can be shared with another socket that also
    // allows reuse.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    int bound = -1;
    if (family == AF_INET) {
        sockaddr_in any{};
        any.sin_family = AF_INET;
        any.sin_port = htons(kMdnsPort);
        bound = bind(fd, reinterpret_cast<sockaddr*>(&any), sizeof any);
    } else {
        // Keeps this socket to IPv6, so that IPv4 queries come in through the other socket alone.
        setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
        sockaddr_in6 any{};
        any.sin6_family = AF_INET6;
        any.sin6_port = htons(kMdnsPort);
        bound = bind(fd, reinterpret_cast<sockaddr*>(&any), sizeof any);
    }
    if (bound != 0) {
        close(fd);
        fail("bind to port 5353");
    }
    join(fd, family);
    return fd;
}

} // namespace

MdnsResponder::MdnsResponder(Listen where, std::vector<Packet> packets, std::string serviceType)
    : packets_(std::move(packets)), serviceType_(std::move(serviceType)) {
    if (where == Listen::Multicast) {
        sockets_.push_back(multicastSocket(AF_INET));
        sockets_.push_back(multicastSocket(AF_INET6));
        port_ = kMdnsPort;
    } else {
        const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof local;
        // The port in the address is still zero, which lets the kernel pick a free one;
        // getsockname then reads back which it was.
        if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
            getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0)
            fail("bind to loopback");
        sockets_.push_back(fd);
        port_ = ntohs(local.sin_port);
    }
    if (pipe2(wake_, O_CLOEXEC) != 0)
        fail("pipe");
    // The thread starts last because it uses the sockets and the pipe at once.
    thread_ = std::thread(&MdnsResponder::serve, this);
}

MdnsResponder::~MdnsResponder() {
    const char bye = 0;
    [[maybe_unused]] const ssize_t written = write(wake_[1], &bye, 1);
    // The descriptors may be closed only after the join, since until then the thread can still be
    // polling them.
    thread_.join();
    for (int fd : sockets_)
        close(fd);
    close(wake_[0]);
    close(wake_[1]);
}

std::vector<uint8_t> MdnsResponder::response(const std::string& serviceType, const Packet& instances) {
    // A response, authoritative, no questions.
    std::vector<uint8_t> out{0, 0, 0x84, 0, 0, 0};
    putShort(out, instances.size());
    // The zero counts of authority and additional records complete the 12-byte header, which is
    // why the type name starts at offset 12.
    out.insert(out.end(), 4, 0);
    const std::vector<uint8_t> type = labels(serviceType);
    // The type name is written once, right behind the header, and pointed to afterwards.
    const uint8_t pointer[] = {0xC0, 12};
    for (size_t i = 0; i < instances.size(); ++i) {
        if (i == 0)
            out.insert(out.end(), type.begin(), type.end());
        else
            out.insert(out.end(), std::begin(pointer), std::end(pointer));
        // Type PTR, class IN and a lifetime of 120 seconds, in network byte order.
        const uint8_t fixed[] = {0, 12, 0, 1, 0, 0, 0, 120};
        out.insert(out.end(), std::begin(fixed), std::end(fixed));
        // The data is a length byte, the instance label and a two-byte pointer to the type: for
        // "Office Fennick Server 2", 1 + 23 + 2 = 26. The instance goes in as one label, so a dot
        // inside it does not split it.
        putShort(out, 1 + instances[i].size() + 2);
        out.push_back(static_cast<uint8_t>(instances[i].size()));
        out.insert(out.end(), instances[i].begin(), instances[i].end());
        out.insert(out.end(), std::begin(pointer), std::end(pointer));
    }
    return out;
}

bool MdnsResponder::asksForType(const uint8_t* data, size_t size) const {
    // The top bit of the third byte marks a response; passing those over keeps responders from
    // answering each other.
    if (size < 12 || (data[2] & 0x80))
        return false;
    const std::vector<uint8_t> type = labels(serviceType_);
    // The questions are not parsed: the encoded type is looked for byte by byte behind the header,
    // so upper and lower case must agree. Its closing zero is part of the match, so a name that
    // goes on after the type does not count.
    return std::search(data + 12, data + size, type.begin(), type.end()) != data + size;
}

void MdnsResponder::serve() {
    std::vector<pollfd> watched;
    for (int fd : sockets_)
        watched.push_back({fd, POLLIN, 0});
    // The pipe must stay the last entry: the check below reads back(), and the socket loop stops
    // one short of it.
    watched.push_back({wake_[0], POLLIN, 0});
    uint8_t packet[9000];
    for (;;) {
        if (poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR)
            return;
        // Checked before the sockets, so destruction ends the thread even when queries are
        // waiting.
        if (watched.back().revents)
            return;
        for (size_t i = 0; i + 1 < watched.size(); ++i) {
            if (!(watched[i].revents & POLLIN))
                continue;
            sockaddr_storage from{};
            socklen_t length = sizeof from;
            const ssize_t got = recvfrom(watched[i].fd, packet, sizeof packet, 0,
                                         reinterpret_cast<sockaddr*>(&from), &length);
            if (got <= 0 || !asksForType(packet, static_cast<size_t>(got)))
                continue;
            for (const Packet& instances : packets_) {
                const std::vector<uint8_t> answer = response(serviceType_, instances);
                sendto(watched[i].fd, answer.data(), answer.size(), 0, reinterpret_cast<sockaddr*>(&from), length);
            }
            // Counts once per query, however many packets were sent for it.
            ++answered_;
        }
    }
}

} // namespace QvTesting
