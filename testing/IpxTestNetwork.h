// The IPX network of the SNMP tests on the socket stand-in: network 0000000a, this machine its
// node 0080c7000001, and relay nodes 0080c70000NN handing SNMP (socket 36879) on to loopback
// UDP peers such as the test's snmpd.
#pragma once
#include "qvplatform/Ipx.h"

#include <cstdint>
#include <string>

namespace QvTesting {

inline constexpr uint32_t kIpxNetwork = 0x0000000A;
inline constexpr uint16_t kIpxSnmpSocket = 36879;

inline QvPlatform::Ipx::Node ipxNode(uint8_t last) {
    return {0x00, 0x80, 0xC7, 0x00, 0x00, last};
}

inline void joinIpxNetwork() {
    QvPlatform::Ipx::addNetwork(kIpxNetwork, ipxNode(0x01));
}

// The address text "0000000a:0080c70000NN" of the relay node.
inline std::string addIpxRelay(uint8_t last, uint16_t udpPort, int copies = 1) {
    QvPlatform::Ipx::addRelay({kIpxNetwork, ipxNode(last), kIpxSnmpSocket}, udpPort, copies);
    std::string text = QvPlatform::Ipx::text({kIpxNetwork, ipxNode(last), 0});
    return text.substr(0, text.find('/'));
}

} // namespace QvTesting
