// The resolver entry points of "ws2_32.dll", with the Windows record layouts, served by the
// stand-in's resolver. Records are allocated here and freed by freeaddrinfo; gethostbyname's
// entry belongs to the calling thread until its next call.
#include "qvplatform/Resolver.h"
#include "winbase.h"
#include "ws2tcpip.h"

#include <arpa/inet.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

socklen_t lengthOf(const sockaddr_storage& address) {
    return address.ss_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
}

// One thread's last host entry and the storage it points into.
struct HostEntry {
    HOSTENT entry{};
    std::string name;
    std::vector<in_addr> addresses;
    std::vector<char*> list;
    char* noAliases = nullptr;
};

} // namespace

extern "C" int WSAAPI getaddrinfo(const char* node, const char*, const ADDRINFOA* hints, PADDRINFOA* result) {
    if (!result)
        return WSAEINVAL;
    *result = nullptr;
    if (!node)
        return WSAHOST_NOT_FOUND;
    const int family = hints ? hints->ai_family : AF_UNSPEC;
    const QvPlatform::Resolver::Answer answer = QvPlatform::Resolver::lookup(node, family);
    if (answer.error) {
        WSASetLastError(answer.error);
        return answer.error;
    }
    PADDRINFOA* tail = result;
    for (const sockaddr_storage& address : answer.addresses) {
        auto* info = new ADDRINFOA{};
        info->ai_family = address.ss_family;
        info->ai_addrlen = lengthOf(address);
        auto* copy = new sockaddr_storage(address);
        info->ai_addr = reinterpret_cast<sockaddr*>(copy);
        if (hints) {
            info->ai_socktype = hints->ai_socktype;
            info->ai_protocol = hints->ai_protocol;
        }
        *tail = info;
        tail = &info->ai_next;
    }
    return 0;
}

extern "C" void WSAAPI freeaddrinfo(PADDRINFOA info) {
    while (info) {
        PADDRINFOA next = info->ai_next;
        delete reinterpret_cast<sockaddr_storage*>(info->ai_addr);
        delete info;
        info = next;
    }
}

// Numeric hosts only: the driver asks for nothing else.
extern "C" int WSAAPI getnameinfo(const sockaddr* address, socklen_t length, char* host, DWORD hostLength,
                                  char* service, DWORD serviceLength, int flags) {
    if (!address || !host || hostLength == 0 || !(flags & NI_NUMERICHOST))
        return WSAEINVAL;
    char text[INET6_ADDRSTRLEN] = {};
    if (address->sa_family == AF_INET && length >= static_cast<socklen_t>(sizeof(sockaddr_in)))
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
    else if (address->sa_family == AF_INET6 && length >= static_cast<socklen_t>(sizeof(sockaddr_in6)))
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof text);
    else
        return WSAEAFNOSUPPORT;
    if (std::strlen(text) + 1 > hostLength)
        return WSAEFAULT;
    std::strcpy(host, text);
    if (service && serviceLength)
        service[0] = '\0';
    return 0;
}

extern "C" PHOSTENT WSAAPI gethostbyname(const char* name) {
    thread_local std::unique_ptr<HostEntry> last;
    if (!name) {
        WSASetLastError(WSAHOST_NOT_FOUND);
        return nullptr;
    }
    // The empty name is this computer, as on Windows.
    std::string host = name;
    if (host.empty()) {
        char own[256] = {};
        if (::gethostname(own, sizeof own - 1) != 0) {
            WSASetLastError(WSAHOST_NOT_FOUND);
            return nullptr;
        }
        host = own;
    }
    const QvPlatform::Resolver::Answer answer = QvPlatform::Resolver::lookup(host, AF_INET);
    if (answer.error) {
        WSASetLastError(answer.error);
        return nullptr;
    }
    last = std::make_unique<HostEntry>();
    last->name = host;
    for (const sockaddr_storage& address : answer.addresses)
        last->addresses.push_back(reinterpret_cast<const sockaddr_in*>(&address)->sin_addr);
    for (in_addr& a : last->addresses)
        last->list.push_back(reinterpret_cast<char*>(&a));
    last->list.push_back(nullptr);
    last->entry.h_name = last->name.data();
    last->entry.h_aliases = &last->noAliases;
    last->entry.h_addrtype = AF_INET;
    last->entry.h_length = sizeof(in_addr);
    last->entry.h_addr_list = last->list.data();
    return &last->entry;
}

// The dotted text of an IPv4 address, in a buffer of the calling thread's until its next call.
extern "C" char* WSAAPI inet_ntoa(struct in_addr address) noexcept {
    thread_local char text[INET_ADDRSTRLEN];
    return ::inet_ntop(AF_INET, &address, text, sizeof text) ? text : nullptr;
}
