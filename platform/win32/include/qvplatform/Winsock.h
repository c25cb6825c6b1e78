// Test control of the socket library's start and stop, and of where datagrams may go.
#pragma once
#include <sys/socket.h>

#include <cstdint>

namespace QvPlatform::Winsock {

// WSAStartup fails with `error` (for example WSASYSNOTREADY) until this is called with 0.
void failStartup(int error);
// Successful starts not yet matched by a WSACleanup.
int started();
// With the switch on, datagrams go only to loopback addresses (127.0.0.0/8, ::1 and the
// IPv4-mapped 127.x.y.z): tests turn it on so nothing they do reaches a real network. A thread
// in a network namespace other than the one the process started in (one a test made for itself)
// may also reach that namespace's addresses: nothing sent there leaves the namespace's links.
// Off after reset().
void setLoopbackOnly(bool on);
bool loopbackOnly();
// Whether a datagram may be sent to `to` (IPv4 or IPv6) under the switch.
bool mayReach(const sockaddr* to, socklen_t length);
void reset();

} // namespace QvPlatform::Winsock
