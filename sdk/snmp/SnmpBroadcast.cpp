// The UDP broadcast discovery of Snmp: one request to a broadcast address, a multicast group or
// one agent, and every answer to it until the time-out.
#include "qvplatform/Winsock.h"
#include "snmp/DiscoveryProbe.h"
#include "snmp/Snmp.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <set>
#include <vector>

namespace {

// The socket address of a numeric UDP address.
socklen_t socketAddress(const UdpAddress& address, sockaddr_storage& storage) {
    storage = {};
    if (address.isIPv6()) {
        auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(address.get_port());
        inet_pton(AF_INET6, address.ip().c_str(), &v6->sin6_addr);
        v6->sin6_scope_id = address.scopeId();
        return sizeof(sockaddr_in6);
    }
    auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
    v4->sin_family = AF_INET;
    v4->sin_port = htons(address.get_port());
    inet_pton(AF_INET, address.ip().c_str(), &v4->sin_addr);
    return sizeof(sockaddr_in);
}

// The sender of an answer as the layer writes addresses: a link-local one with its link's name.
UdpAddress senderOf(const sockaddr_storage& from) {
    char text[INET6_ADDRSTRLEN] = {};
    if (from.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(from);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        return UdpAddress(std::string(text) + "/" + std::to_string(ntohs(v4.sin_port)));
    }
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(from);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    std::string host = text;
    char link[IF_NAMESIZE] = {};
    if (v6.sin6_scope_id != 0 && IN6_IS_ADDR_LINKLOCAL(&v6.sin6_addr))
        host += "%" + (if_indextoname(v6.sin6_scope_id, link) ? std::string(link)
                                                              : std::to_string(v6.sin6_scope_id));
    return UdpAddress("[" + host + "]/" + std::to_string(ntohs(v6.sin6_port)));
}

// Whether the link is a port of a bridge, whose traffic is the bridge's.
bool bridgePort(const char* name) {
    struct stat status {};
    return stat(("/sys/class/net/" + std::string(name) + "/brport").c_str(), &status) == 0;
}

// The links a multicast request goes out on: every one that is up and takes multicast, the
// loopback link included (it is a link like the others to a local agent), bridge ports left
// to their bridge.
std::vector<unsigned> multicastLinks() {
    std::set<unsigned> links;
    ifaddrs* all = nullptr;
    if (getifaddrs(&all) != 0)
        return {};
    for (const ifaddrs* at = all; at; at = at->ifa_next)
        if ((at->ifa_flags & IFF_UP) && (at->ifa_flags & (IFF_MULTICAST | IFF_LOOPBACK)) &&
            !bridgePort(at->ifa_name))
            if (unsigned index = if_nametoindex(at->ifa_name))
                links.insert(index);
    freeifaddrs(all);
    return {links.begin(), links.end()};
}

// A datagram socket closed on every way out.
struct Socket {
    int fd;
    explicit Socket(int family) : fd(::socket(family, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {}
    ~Socket() {
        if (fd >= 0)
            close(fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
};

// Sends the request to the address, on each multicast link for a multicast group without a
// zone: whether it went out at least once.
bool sendRequest(const Socket& socket, const UdpAddress& address, const SnmpMessage& request) {
    sockaddr_storage to;
    const socklen_t length = socketAddress(address, to);
    const auto sendOnce = [&] {
        return sendto(socket.fd, request.data(), request.len(), 0, reinterpret_cast<const sockaddr*>(&to),
                      length) == static_cast<ssize_t>(request.len());
    };
    if (!address.isIPv6()) {
        const int on = 1;
        setsockopt(socket.fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
        return sendOnce();
    }
    const auto& group = reinterpret_cast<const sockaddr_in6&>(to).sin6_addr;
    if (!IN6_IS_ADDR_MULTICAST(&group) || address.scopeId() != 0)
        return sendOnce();
    bool sent = false;
    for (unsigned link : multicastLinks()) {
        if (setsockopt(socket.fd, IPPROTO_IPV6, IPV6_MULTICAST_IF, &link, sizeof link) != 0)
            continue;
        sent = sendOnce() || sent;
    }
    return sent;
}

} // namespace

int Snmp::broadcast_discovery(SnmpCollection<UdpAddress>& addresses, int timeoutSeconds,
                              const UdpAddress& address, snmp_version version, const OctetStr* community) {
    if (ipx_ || !address.valid())
        return SNMP_CLASS_INVALID;
    int status = SNMP_CLASS_SUCCESS;
    const SnmpLayer::DiscoveryProbe probe(version, community, takeRequestId(), status);
    if (status != SNMP_CLASS_SUCCESS)
        return status;
    sockaddr_storage to;
    const socklen_t length = socketAddress(address, to);
    if (!QvPlatform::Winsock::mayReach(reinterpret_cast<const sockaddr*>(&to), length))
        return SNMP_CLASS_TL_FAILED;

    std::lock_guard<std::mutex> object(lock_);
    const Socket socket(address.isIPv6() ? AF_INET6 : AF_INET);
    if (socket.fd < 0 || !sendRequest(socket, address, probe.request()))
        return SNMP_CLASS_TL_FAILED;
    const auto deadline = SnmpLayer::discoveryDeadline(timeoutSeconds);
    const size_t awaited = SnmpLayer::takeAnswersAwaited();
    std::vector<uint8_t> datagram(65535);
    size_t answers = 0;
    while (!SnmpLayer::allAnswered(answers, awaited) &&
           SnmpLayer::waitReadable(static_cast<uintptr_t>(socket.fd), deadline)) {
        sockaddr_storage from{};
        socklen_t fromLength = sizeof from;
        const ssize_t received = recvfrom(socket.fd, datagram.data(), datagram.size(), 0,
                                          reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (received <= 0)
            continue;
        OctetStr engineId;
        if (probe.answeredBy(datagram.data(), static_cast<size_t>(received), engineId)) {
            addresses += senderOf(from);
            ++answers;
        }
    }
    return SNMP_CLASS_SUCCESS;
}
