/*
 * Carries SNMP datagrams over an IPX socket, either directly through sendIpx and receiveIpx or
 * through a net-snmp transport whose callbacks end in the same send and receive code. ipxTransport
 * copies the agent's address into an IpxRoute hung on the transport's data pointer, and each
 * callback except close reads it from there. The socket is borrowed throughout, so it must stay
 * open for as long as the transport is used.
 */
#include "snmp/IpxTransport.h"

#include "winsock2.h"
#include "wsipx.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace SnmpLayer {
namespace {

// snmpIPXDomain (SNMPv2-TM).
const oid kIpxDomain[] = {1, 3, 6, 1, 6, 1, 5};

// What the transport keeps: the socket and the agent's address.
struct IpxRoute {
    // Address fields here are in host byte order; socketAddress converts them for each send.
    uintptr_t socket;
    uint32_t network;
    uint8_t node[6];
    uint16_t number;
};

// The node is copied as it stands because it is a byte string; only the network and socket numbers
// need swapping, so 36879 (0x900F) goes out as bytes 90 0F.
SOCKADDR_IPX socketAddress(uint32_t network, const uint8_t* node, uint16_t number) {
    SOCKADDR_IPX a{};
    a.sa_family = AF_IPX;
    const uint32_t n = htonl(network);
    std::memcpy(a.sa_netnum, &n, 4);
    std::memcpy(a.sa_nodenum, node, 6);
    a.sa_socket = htons(number);
    return a;
}

int sendTo(uintptr_t socket, const uint8_t* data, size_t size, const SOCKADDR_IPX& to) {
    // sendto takes an int length, so a larger size would be narrowed by the cast below.
    if (size > static_cast<size_t>(INT32_MAX))
        return -1;
    const int sent = sendto(static_cast<SOCKET>(socket), reinterpret_cast<const char*>(data),
                            static_cast<int>(size), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    // A short count is a failure too, since a datagram cannot be continued by a second send.
    return sent == static_cast<int>(size) ? 0 : -1;
}

int transportReceive(netsnmp_transport* t, void* buffer, int size, void** opaque, int* opaqueLength) {
    const auto* route = static_cast<const IpxRoute*>(t->data);
    if (size <= 0)
        return -1;
    IpxSockAddress from;
    const int n = receiveIpx(route->socket, static_cast<uint8_t*>(buffer), static_cast<size_t>(size), from);
    // No per-packet address is handed to net-snmp: transportSend ignores that argument and takes
    // its destination from the route.
    if (opaque && opaqueLength) {
        *opaque = nullptr;
        *opaqueLength = 0;
    }
    return n;
}

int transportSend(netsnmp_transport* t, const void* buffer, int size, void**, int*) {
    const auto* route = static_cast<const IpxRoute*>(t->data);
    if (size < 0)
        return -1;
    const SOCKADDR_IPX to = socketAddress(route->network, route->node, route->number);
    return sendTo(route->socket, static_cast<const uint8_t*>(buffer), static_cast<size_t>(size), to) == 0
               ? size
               : -1;
}

// The socket belongs to the Snmp object, not to the session.
int transportClose(netsnmp_transport* t) {
    // Drops only the transport's copy of the descriptor; nothing is closed here.
    t->sock = -1;
    return 0;
}

char* transportFormat(netsnmp_transport* t, const void*, int) {
    const auto* route = static_cast<const IpxRoute*>(t->data);
    char text[48];
    std::snprintf(text, sizeof text, "ipx:%08lx-%02x%02x%02x%02x%02x%02x/%u",
                  static_cast<unsigned long>(route->network), route->node[0], route->node[1], route->node[2],
                  route->node[3], route->node[4], route->node[5], static_cast<unsigned>(route->number));
    // The text needs its own heap copy because the local buffer ends with this call; whoever
    // receives it releases it with free().
    return strdup(text);
}

} // namespace

int sendIpx(uintptr_t socket, const uint8_t* data, size_t size, const IpxSockAddress& to) {
    if (!to.valid())
        return -1;
    return sendTo(socket, data, size, socketAddress(to.get_network(), to.get_node().data(), to.get_socket()));
}

int receiveIpx(uintptr_t socket, uint8_t* data, size_t capacity, IpxSockAddress& from) {
    SOCKADDR_IPX source{};
    int length = sizeof source;
    int n = SOCKET_ERROR;
    // Caps the read at kIpxReceiveSize even for a larger buffer, which also keeps the cast to int
    // in range.
    const int size = static_cast<int>(std::min<size_t>(capacity, kIpxReceiveSize));
    do {
        // recvfrom writes the length back, so each retry must start again from the full structure
        // size.
        length = sizeof source;
        n = recvfrom(static_cast<SOCKET>(socket), reinterpret_cast<char*>(data), size, 0,
                     reinterpret_cast<sockaddr*>(&source), &length);
    } while (n == SOCKET_ERROR && WSAGetLastError() == WSAEINTR);
    // An empty datagram counts as nothing received, and a short or foreign source address is
    // refused before its fields are read.
    if (n <= 0 || length < static_cast<int>(sizeof source) || source.sa_family != AF_IPX)
        return -1;
    uint32_t network = 0;
    std::memcpy(&network, source.sa_netnum, 4);
    const auto* node = reinterpret_cast<const unsigned char*>(source.sa_nodenum);
    char text[32];
    std::snprintf(text, sizeof text, "%08lx:%02x%02x%02x%02x%02x%02x",
                  static_cast<unsigned long>(ntohl(network)), node[0], node[1], node[2], node[3], node[4],
                  node[5]);
    // The sender's own socket number is dropped: a datagram sent from socket 16387 still gives a
    // `from` on 36879.
    from = IpxSockAddress(IpxAddress(text), IpxSockAddress::kSnmpSocket);
    return n;
}

netsnmp_transport_s* ipxTransport(uintptr_t socket, const IpxSockAddress& to) {
    if (!to.valid())
        return nullptr;
    // C allocation is required because net-snmp releases the transport and its data with free();
    // zeroing also leaves the callbacks not set below null.
    auto* t = static_cast<netsnmp_transport*>(std::calloc(1, sizeof(netsnmp_transport)));
    auto* route = static_cast<IpxRoute*>(std::calloc(1, sizeof(IpxRoute)));
    // Either allocation may have failed alone; free() accepts null, so both can be released
    // without asking which.
    if (!t || !route) {
        std::free(t);
        std::free(route);
        return nullptr;
    }
    route->socket = socket;
    route->network = to.get_network();
    std::memcpy(route->node, to.get_node().data(), 6);
    route->number = to.get_socket();
    t->domain = kIpxDomain;
    t->domain_length = sizeof kIpxDomain / sizeof kIpxDomain[0];
    // net-snmp waits on this descriptor, while the callbacks use the full-width value in the
    // route.
    t->sock = static_cast<int>(socket);
    t->flags = NETSNMP_TRANSPORT_FLAG_OPENED;
    t->data = route;
    t->data_length = sizeof(IpxRoute);
    t->msgMaxSize = kIpxReceiveSize;
    t->f_recv = transportReceive;
    t->f_send = transportSend;
    t->f_close = transportClose;
    t->f_fmtaddr = transportFormat;
    return t;
}

} // namespace SnmpLayer
