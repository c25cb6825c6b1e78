#include "MdnsBrowser.h"

#include "tessel/DnsMessage.h"
#include "tessel/MdnsTargets.h"
#include "tessel/TesselException.h"
#include "tessel/TesselManager.h"
#include "tessel/TesselModule.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

namespace TesselBus {

using TesselCore::json;

namespace {

// The largest packet mDNS allows.
constexpr size_t kMaxPacket = 9000;
constexpr int kMulticastHops = 255;

int openSocket(int family) {
    const int fd = socket(family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (family == AF_INET)
        setsockopt(fd, IPPROTO_IP, IP_MULTICAST_TTL, &kMulticastHops, sizeof kMulticastHops);
    else
        setsockopt(fd, IPPROTO_IPV6, IPV6_MULTICAST_HOPS, &kMulticastHops, sizeof kMulticastHops);
    return fd;
}

// The interfaces that are up and carry multicast (loopback left out): their IPv4 addresses and
// the indexes of those with IPv6.
struct MulticastInterfaces {
    std::vector<in_addr> ipv4;
    std::set<unsigned> ipv6;
};

MulticastInterfaces multicastInterfaces() {
    MulticastInterfaces out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return out;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || !(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_MULTICAST) ||
            (i->ifa_flags & IFF_LOOPBACK))
            continue;
        if (i->ifa_addr->sa_family == AF_INET)
            out.ipv4.push_back(reinterpret_cast<sockaddr_in*>(i->ifa_addr)->sin_addr);
        else if (i->ifa_addr->sa_family == AF_INET6)
            if (const unsigned index = if_nametoindex(i->ifa_name))
                out.ipv6.insert(index);
    }
    freeifaddrs(list);
    return out;
}

void sendTo(int fd, const std::vector<uint8_t>& query, const void* to, socklen_t length) {
    if (fd >= 0)
        sendto(fd, query.data(), query.size(), 0, static_cast<const sockaddr*>(to), length);
}

// Sends the query to every target; a target that cannot be reached is passed over.
void sendQuery(int v4, int v6, const std::vector<uint8_t>& query) {
    const TesselControl::MdnsTargets targets = TesselControl::mdnsTargets();
    const MulticastInterfaces interfaces = multicastInterfaces();
    for (const std::string& address : targets.addresses) {
        sockaddr_in to4{};
        sockaddr_in6 to6{};
        if (inet_pton(AF_INET, address.c_str(), &to4.sin_addr) == 1) {
            to4.sin_family = AF_INET;
            to4.sin_port = htons(targets.port);
            if (!IN_MULTICAST(ntohl(to4.sin_addr.s_addr))) {
                sendTo(v4, query, &to4, sizeof to4);
                continue;
            }
            for (const in_addr& local : interfaces.ipv4) {
                setsockopt(v4, IPPROTO_IP, IP_MULTICAST_IF, &local, sizeof local);
                sendTo(v4, query, &to4, sizeof to4);
            }
        } else if (inet_pton(AF_INET6, address.c_str(), &to6.sin6_addr) == 1) {
            to6.sin6_family = AF_INET6;
            to6.sin6_port = htons(targets.port);
            if (!IN6_IS_ADDR_MULTICAST(&to6.sin6_addr)) {
                sendTo(v6, query, &to6, sizeof to6);
                continue;
            }
            for (unsigned index : interfaces.ipv6) {
                setsockopt(v6, IPPROTO_IPV6, IPV6_MULTICAST_IF, &index, sizeof index);
                to6.sin6_scope_id = index;
                sendTo(v6, query, &to6, sizeof to6);
            }
        }
    }
}

// The source address as text; a link-local IPv6 one with its zone.
std::string sourceText(const sockaddr_storage& from) {
    char text[INET6_ADDRSTRLEN] = {};
    if (from.ss_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(from).sin_addr, text, sizeof text);
        return text;
    }
    const auto& six = reinterpret_cast<const sockaddr_in6&>(from);
    inet_ntop(AF_INET6, &six.sin6_addr, text, sizeof text);
    std::string out = text;
    char zone[IF_NAMESIZE] = {};
    if (six.sin6_scope_id && if_indextoname(six.sin6_scope_id, zone))
        out += std::string("%") + zone;
    return out;
}

} // namespace

MdnsBrowser::MdnsBrowser(const json& options) {
    if (options.isObject() && options.containsKey("SessionId") && options["SessionId"].isString())
        sessionId_ = options["SessionId"].asString();
}

MdnsBrowser::~MdnsBrowser() {
    halt();
}

json MdnsBrowser::start(const json& serviceType) {
    if (!serviceType.isString())
        throw TesselException("mDNS.start: the service type is no text");
    const std::vector<uint8_t> query = Dns::ptrQuery(serviceType.asString());
    if (query.empty())
        throw TesselException("mDNS.start: \"" + serviceType.asString() + "\" is no service type");
    halt();
    const int v4 = openSocket(AF_INET);
    const int v6 = openSocket(AF_INET6);
    int wake[2] = {-1, -1};
    if ((v4 < 0 && v6 < 0) || pipe2(wake, O_CLOEXEC) != 0) {
        const std::string why = std::strerror(errno);
        for (int fd : {v4, v6})
            if (fd >= 0)
                close(fd);
        throw TesselException("mDNS.start: no socket can be opened: " + why);
    }
    sendQuery(v4, v6, query);
    std::vector<int> sockets;
    for (int fd : {v4, v6})
        if (fd >= 0)
            sockets.push_back(fd);
    std::lock_guard<std::mutex> guard(lock_);
    sockets_ = sockets;
    wake_[0] = wake[0];
    wake_[1] = wake[1];
    reader_ = std::thread(&MdnsBrowser::read, this, sockets, wake[0]);
    return json(true);
}

json MdnsBrowser::stop() {
    halt();
    return json(true);
}

void MdnsBrowser::halt() {
    std::lock_guard<std::mutex> guard(lock_);
    if (!reader_.joinable())
        return;
    const char bye = 0;
    [[maybe_unused]] const ssize_t written = write(wake_[1], &bye, 1);
    reader_.join();
    for (int fd : sockets_)
        close(fd);
    sockets_.clear();
    for (int& fd : wake_) {
        close(fd);
        fd = -1;
    }
}

void MdnsBrowser::read(std::vector<int> sockets, int wake) {
    std::vector<pollfd> watched;
    for (int fd : sockets)
        watched.push_back({fd, POLLIN, 0});
    watched.push_back({wake, POLLIN, 0});
    std::vector<uint8_t> packet(kMaxPacket);
    for (;;) {
        if (poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (watched.back().revents)
            return;
        for (size_t i = 0; i + 1 < watched.size(); ++i) {
            if (!(watched[i].revents & POLLIN))
                continue;
            sockaddr_storage from{};
            socklen_t length = sizeof from;
            const ssize_t got = recvfrom(watched[i].fd, packet.data(), packet.size(), 0,
                                         reinterpret_cast<sockaddr*>(&from), &length);
            if (got > 0)
                raise(packet.data(), static_cast<size_t>(got), from);
        }
    }
}

void MdnsBrowser::raise(const uint8_t* packet, size_t size, const sockaddr_storage& from) {
    const auto answers = Dns::readAnswers(packet, size);
    if (!answers || answers->empty())
        return;
    const json payload = Dns::answersPayload(*answers, from.ss_family != AF_INET, sourceText(from));
    // A listener's failure is the listener's: browsing goes on.
    try {
        TesselManager::getInstance().session(sessionId_).jCall("EVENT.Emit", "mDNS.Data", payload);
    } catch (const std::exception&) {
    }
}

namespace {

void fill(TesselMeta::MetaClass& cls) {
    cls.constructorWithOptions<MdnsBrowser>()
        .method("start", &MdnsBrowser::start)
        .method("stop", &MdnsBrowser::stop);
}

const TesselMeta::ClassRegistration registration("mDNS", fill);

} // namespace

} // namespace TesselBus
