// The IPX network of the socket stand-in (see qvplatform/Ipx.h): its sockets are real
// descriptors (one end of a local datagram pair), so the host's select sees a queued datagram;
// each call returns 0 or a byte count, or a Windows socket error through `error`.
#pragma once
#include "winsock2.h"
#include "wsipx.h"

#include <cstddef>
#include <cstdint>

namespace QvPlatform::IpxNetwork {

// The largest datagram the network carries.
inline constexpr size_t kMaxDatagram = 4096;

bool isIpxSocket(SOCKET s);
SOCKET open(int type, int protocol, int& error);
int bind(SOCKET s, const SOCKADDR_IPX& address, int& error);
int name(SOCKET s, SOCKADDR_IPX& address, int& error);
int setBroadcast(SOCKET s, bool on, int& error);
int send(SOCKET s, const uint8_t* data, size_t size, const SOCKADDR_IPX& to, int& error);
// Reads one datagram (waiting for one unless the descriptor is non-blocking): its length, or
// SOCKET_ERROR with WSAEMSGSIZE when it did not fit (`capacity` bytes of it kept).
int receive(SOCKET s, uint8_t* data, size_t capacity, SOCKADDR_IPX* from, int& error);
void close(SOCKET s);

} // namespace QvPlatform::IpxNetwork
