/*
 * Turns an address text into a numeric IP, an optional zone and a port, and writes them back as
 * text. The constructor splits off the port, then the zone, and only then resolves the host; it
 * sets the members in one go at the end, so a text refused at any step leaves an invalid address
 * with an empty ip_. Hosts are stored in the form inet_ntop gives, which isLoopback relies on when
 * it compares prefixes. The default port is shared by the process and is read when a text is
 * parsed, so changing it does not affect addresses already made.
 */
#include "snmp/UdpAddress.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <netdb.h>
#include <sys/socket.h>

#include <atomic>
#include <charconv>
#include <cstring>

namespace {

std::atomic<uint16_t> agentPort{UdpAddress::kDefaultPort};

// The whole text must be a decimal number up to 65535: "161x", "-1" and "70000" are refused and
// leave port unchanged, while "0" is accepted.
bool parsePort(const std::string& text, uint16_t& port) {
    unsigned value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end || value > 65535)
        return false;
    port = static_cast<uint16_t>(value);
    return true;
}

// The numeric form of a literal or a host name; empty when it names no address.
std::string numeric(const std::string& host, bool& ipv6) {
    if (host.empty())
        return {};
    unsigned char buffer[sizeof(in6_addr)];
    char text[INET6_ADDRSTRLEN] = {};
    if (inet_pton(AF_INET, host.c_str(), buffer) == 1) {
        ipv6 = false;
        // Writing the parsed bytes back gives one spelling per address: "2001:DB8:0:0::1" becomes
        // "2001:db8::1" in the IPv6 branch below.
        return inet_ntop(AF_INET, buffer, text, sizeof text) ? text : "";
    }
    if (inet_pton(AF_INET6, host.c_str(), buffer) == 1) {
        ipv6 = true;
        return inet_ntop(AF_INET6, buffer, text, sizeof text) ? text : "";
    }
    addrinfo hints{};
    // Asking for one socket type keeps the resolver from listing an address once per type. The
    // family is left open, so the first result may be IPv4 or IPv6. The lookup can block while a
    // name server is asked.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found)
        return {};
    std::string result;
    if (found->ai_family == AF_INET || found->ai_family == AF_INET6) {
        ipv6 = found->ai_family == AF_INET6;
        const void* address =
            ipv6 ? static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(found->ai_addr)->sin6_addr)
                 : static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr);
        if (inet_ntop(found->ai_family, address, text, sizeof text))
            result = text;
    }
    freeaddrinfo(found);
    return result;
}

// The link a zone text names: its number, or the link of that name; 0 for none.
unsigned linkOfZone(const std::string& zone) {
    unsigned number = 0;
    const char* end = zone.data() + zone.size();
    // A number is taken only if it makes up the whole text, and is not checked against the
    // existing links. "2" gives 2 at once, while a name such as "2a" goes on to the lookup by
    // name.
    if (auto [at, error] = std::from_chars(zone.data(), end, number); error == std::errc() && at == end)
        return number;
    return zone.empty() ? 0 : if_nametoindex(zone.c_str());
}

} // namespace

uint16_t UdpAddress::defaultPort() {
    return agentPort.load();
}

void UdpAddress::setDefaultPort(uint16_t port) {
    agentPort = port;
}

UdpAddress::UdpAddress(const std::string& text) {
    std::string host = text;
    std::string port;
    if (host.starts_with('[')) {
        const size_t close = host.find(']');
        if (close == std::string::npos)
            return;
        const std::string rest = host.substr(close + 1);
        // For "[2001:db8::1]:161" the bracket closes at index 12, so the host is the 11 characters
        // between the brackets and the rest is ":161".
        host = host.substr(1, close - 1);
        if (!rest.empty()) {
            if (rest[0] != ':' && rest[0] != '/')
                return;
            port = rest.substr(1);
            if (port.empty())
                return;
        }
    } else if (const size_t slash = host.rfind('/'); slash != std::string::npos) {
        port = host.substr(slash + 1);
        host.resize(slash);
        if (port.empty())
            return;
    } else if (const size_t colon = host.find(':'); colon != std::string::npos && host.rfind(':') == colon) {
        port = host.substr(colon + 1);
        host.resize(colon);
        if (port.empty())
            return;
    }
    uint16_t number = defaultPort();
    if (!port.empty() && !parsePort(port, number))
        return;
    std::string zone;
    if (const size_t percent = host.find('%'); percent != std::string::npos) {
        zone = host.substr(percent + 1);
        host.resize(percent);
        // Refuses an unknown link, and also "fe80::1%" with nothing after the sign, since an empty
        // zone gives 0.
        if (linkOfZone(zone) == 0)
            return;
    }
    bool v6 = false;
    std::string ip = numeric(host, v6);
    if (ip.empty() || (!zone.empty() && !v6))
        return;
    ip_ = std::move(ip);
    zone_ = std::move(zone);
    ipv6_ = v6;
    port_ = number;
    hasPort_ = !port.empty();
}

// The constructor reads this form back: brackets keep the colons and the zone of an IPv6 address
// apart from the port.
std::string UdpAddress::get_printable() const {
    if (!valid())
        return {};
    return (ipv6_ ? "[" + ipWithZone() + "]" : ip_) + "/" + std::to_string(port_);
}

// Looked up anew on each call, so a zone given by name follows the link's present number and gives
// 0 once the link is gone.
unsigned UdpAddress::scopeId() const {
    return linkOfZone(zone_);
}

bool UdpAddress::isLoopback() const {
    if (!valid())
        return false;
    if (!ipv6_)
        return ip_.starts_with("127.");
    return ip_ == "::1" || ip_.starts_with("::ffff:127.");
}
