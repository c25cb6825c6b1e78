// Test control of the name resolver behind "ws2_32.dll" (getaddrinfo, getnameinfo,
// freeaddrinfo, gethostbyname). Numeric texts are answered at once; names come from the hosts
// table of the platform root (compared without case), then from the host's resolver, except
// while datagrams may go to loopback only (qvplatform/Winsock.h): then a name the table does not
// hold is not found, so no test ever asks the host's resolver.
#pragma once
#include <sys/socket.h>

#include <string>
#include <vector>

namespace QvPlatform::Resolver {

// Adds a name, or replaces its addresses (numeric IPv4 or IPv6 texts), in the hosts table.
void addHost(const std::string& name, const std::vector<std::string>& addresses);
// Every lookup of the name fails with the Windows socket error `error` (WSAHOST_NOT_FOUND,
// WSATRY_AGAIN, ...); 0 ends it.
void failName(const std::string& name, int error);
// The lookups asked so far (getaddrinfo and gethostbyname calls, numeric ones included).
int lookups();
// GetProcAddress finds no getaddrinfo, getnameinfo or freeaddrinfo in "ws2_32.dll", as on a
// system whose socket library predates them (until the libraries' reset); gethostbyname stays.
void hideAddressInfo();
// Forgets failures, counts and the hiding; the hosts table goes with the platform root.
void reset();

// For the "ws2_32.dll" module: the addresses of a name, IPv4 and IPv6 (`family` AF_INET or
// AF_INET6 keeps one family, AF_UNSPEC both), in order; `error` 0 or the Windows socket error.
struct Answer {
    int error = 0;
    std::vector<sockaddr_storage> addresses;
};
Answer lookup(const std::string& name, int family);

} // namespace QvPlatform::Resolver
