// An address of any kind the layer speaks to, told from its text: an IP address (IPv4, IPv6 or
// a host name), an IP address with a port, an IPX address, or an IPX address with a socket.
#pragma once
#include "snmp/IpxSockAddress.h"
#include "snmp/UdpAddress.h"

#include <string>

class GenAddress {
public:
    enum addr_type { type_invalid, type_ip, type_udp, type_ipx, type_ipxsock };

    GenAddress() = default;
    explicit GenAddress(const std::string& text);

    bool valid() const { return type_ != type_invalid; }
    addr_type get_type() const { return type_; }
    // The IP form of an IP address (port 161 unless the text gave one).
    const UdpAddress& udp() const { return udp_; }
    const IpxSockAddress& ipx() const { return ipx_; }

private:
    addr_type type_ = type_invalid;
    UdpAddress udp_;
    IpxSockAddress ipx_;
};
