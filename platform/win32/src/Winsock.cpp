// Windows sockets over the host's sockets: the library start and stop are counted.
#include "qvplatform/Winsock.h"
#include "winsock2.h"

#include <netinet/in.h>
#include <sys/stat.h>

#include <atomic>
#include <cstring>

namespace {
std::atomic<int> startFailure{0};
std::atomic<int> startCount{0};
std::atomic<bool> loopbackSwitch{false};

// The network namespace of the calling thread (0 when it cannot be told).
ino_t networkNamespace() {
    // Namespaces belong to threads on Linux, hence thread-self: /proc/self would describe the main
    // thread.
    struct stat status {};
    return stat("/proc/thread-self/ns/net", &status) == 0 ? status.st_ino : 0;
}

// The namespace the process was loaded in.
const ino_t startNamespace = networkNamespace();

// True only when both namespaces are known and differ; if either is unknown, the address checks in
// mayReach stay in force.
bool inOwnNamespace() {
    const ino_t now = networkNamespace();
    return now != 0 && startNamespace != 0 && now != startNamespace;
}
} // namespace

namespace QvPlatform::Winsock {
void failStartup(int error) {
    startFailure = error;
}
int started() {
    return startCount;
}
void setLoopbackOnly(bool on) {
    loopbackSwitch = on;
}
bool loopbackOnly() {
    return loopbackSwitch.load();
}
bool mayReach(const sockaddr* to, socklen_t length) {
    // With the switch off everything passes, even a null address.
    if (!loopbackSwitch.load())
        return true;
    if (!to)
        return false;
    // A thread moved to a network namespace other than the starting one may use any address.
    if (inOwnNamespace())
        return true;
    // The length is checked before the cast, so a short address is not read past its end.
    if (to->sa_family == AF_INET && length >= static_cast<socklen_t>(sizeof(sockaddr_in))) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(to);
        // In host order the first octet is on top: 0x7F000001 >> 24 is 127, so the whole 127 block
        // counts as loopback.
        return (ntohl(v4->sin_addr.s_addr) >> 24) == 127;
    }
    if (to->sa_family == AF_INET6 && length >= static_cast<socklen_t>(sizeof(sockaddr_in6))) {
        const in6_addr& a = reinterpret_cast<const sockaddr_in6*>(to)->sin6_addr;
        if (IN6_IS_ADDR_LOOPBACK(&a))
            return true;
        // An IPv4-mapped address keeps its IPv4 octets in bytes 12 to 15, so byte 12 gets the same
        // test as above.
        return IN6_IS_ADDR_V4MAPPED(&a) && a.s6_addr[12] == 127;
    }
    // Other address families, and addresses too short for their family, are refused.
    return false;
}
void reset() {
    startFailure = 0;
    startCount = 0;
    loopbackSwitch = false;
}
} // namespace QvPlatform::Winsock

extern "C" int WSAStartup(WORD versionRequested, LPWSADATA data) {
    // An injected failure comes before the version check and leaves the count unchanged.
    if (int error = startFailure.load())
        return error;
    // The low byte is the major version, so a request for 0.x is refused.
    if (LOBYTE(versionRequested) < 1)
        return WSAVERNOTSUPPORTED;
    if (data) {
        std::memset(data, 0, sizeof *data);
        data->wVersion = versionRequested;
        data->wHighVersion = MAKEWORD(2, 2);
        std::strcpy(data->szDescription, "WinSock 2.0");
        std::strcpy(data->szSystemStatus, "Running");
    }
    ++startCount;
    return 0;
}

extern "C" int WSACleanup(void) {
    // Each successful start allows one cleanup; with none outstanding the call fails and the count
    // stays.
    if (startCount.load() <= 0)
        return WSANOTINITIALISED;
    --startCount;
    return 0;
}
