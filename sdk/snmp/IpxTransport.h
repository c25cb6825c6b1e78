// SNMP datagrams over IPX (private to sdk/snmp): one datagram sent to an IPX socket address,
// one read with its sender, and a net-snmp transport over an IPX socket, so that net-snmp's
// sessions (requests, retries, SNMPv3) run over IPX as they do over UDP.
#pragma once
#include "snmp/IpxSockAddress.h"

#include <cstddef>
#include <cstdint>

struct netsnmp_transport_s;

namespace SnmpLayer {

// The largest datagram read from an IPX socket.
inline constexpr size_t kIpxReceiveSize = 4096;

// Sends the bytes in one datagram from `socket` to `to` (network and socket numbers in network
// byte order): 0, or -1 when `to` is not valid or the send fails.
int sendIpx(uintptr_t socket, const uint8_t* data, size_t size, const IpxSockAddress& to);
// Reads one datagram of up to `capacity` bytes, retrying while interrupted: its length with
// `from` its sender on socket 36879 (where answers are addressed), or -1 when nothing came.
int receiveIpx(uintptr_t socket, uint8_t* data, size_t capacity, IpxSockAddress& from);
// A net-snmp transport to `to` over `socket`, for snmp_sess_add (which then owns it); the
// socket stays the caller's and outlives the session.
netsnmp_transport_s* ipxTransport(uintptr_t socket, const IpxSockAddress& to);

} // namespace SnmpLayer
