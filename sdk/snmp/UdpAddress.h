// A UDP address of an agent: an IPv4 or IPv6 address and a port. Read from the texts
// "192.0.2.1", "192.0.2.1/161", "192.0.2.1:161", "2001:db8::1", "[2001:db8::1]",
// "[2001:db8::1]:161" and "2001:db8::1/161", or a host name (with "/port" or ":port"), which is
// resolved to its first address. An IPv6 literal may name its zone ("fe80::1%eth0" or by the
// link's number, "fe80::1%2"): a link-local address is reachable only with it. Written as
// "192.0.2.1/161", "[2001:db8::1]/161" and "[fe80::1%eth0]/161".
#pragma once
#include <cstdint>
#include <string>

class UdpAddress {
public:
    static constexpr uint16_t kDefaultPort = 161;

    // The agent port of a text that names none: 161 unless the process sets another.
    static uint16_t defaultPort();
    static void setDefaultPort(uint16_t port);

    UdpAddress() = default;
    explicit UdpAddress(const std::string& text);

    bool valid() const { return !ip_.empty(); }
    bool isIPv6() const { return ipv6_; }
    // Whether the text named a port of its own.
    bool hasPort() const { return hasPort_; }
    uint16_t get_port() const { return port_; }
    void set_port(uint16_t port) {
        port_ = port;
        hasPort_ = true;
    }
    // The numeric address without the port and the zone.
    const std::string& ip() const { return ip_; }
    // The zone as the text gave it; empty for none.
    const std::string& zone() const { return zone_; }
    // The numeric address with "%zone" when it has one.
    std::string ipWithZone() const { return zone_.empty() ? ip_ : ip_ + "%" + zone_; }
    // The link the zone names (0 for none).
    unsigned scopeId() const;
    std::string get_printable() const;
    // Whether the address is a loopback address (127.0.0.0/8, ::1, or ::ffff:127.x.y.z).
    bool isLoopback() const;

    friend bool operator==(const UdpAddress&, const UdpAddress&) = default;

private:
    std::string ip_;
    std::string zone_;
    bool ipv6_ = false;
    bool hasPort_ = false;
    uint16_t port_ = kDefaultPort;
};
