/*
 * Tries the text as an IPX address first and as UDP second; text neither accepts stays
 * type_invalid.
 */
#include "snmp/GenAddress.h"

GenAddress::GenAddress(const std::string& text) {
    if (IpxSockAddress ipx(text); ipx.valid()) {
        ipx_ = ipx;
        type_ = ipx.hasSocket() ? type_ipxsock : type_ipx;
        return;
    }
    if (UdpAddress udp(text); udp.valid()) {
        udp_ = udp;
        type_ = udp.hasPort() ? type_udp : type_ip;
    }
}
