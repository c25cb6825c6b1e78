#include "kvtc/snmp/NameResolution.h"

#include "kvtc/snmp/AddressText.h"
#include "services/logger/Logger.h"
#include "snmp/Snmp.h"

#include "windows.h"
#include "winnls.h"
#include "ws2tcpip.h"
#include "wsipx.h"

#include <arpa/inet.h>

#include <cstring>
#include <mutex>

namespace Qvist {
namespace {

constexpr int kTextBytes = 260;

// The resolver's entry points, bound on first use for the life of the process.
struct ResolverEntries {
    LPFN_GETADDRINFO getAddressInfo = nullptr;
    LPFN_GETNAMEINFO getNameInfo = nullptr;
    LPFN_FREEADDRINFO freeAddressInfo = nullptr;
};

LPFN_GETHOSTBYNAME hostByName() {
    static LPFN_GETHOSTBYNAME entry = [] {
        HMODULE library = LoadLibraryW(L"ws2_32.dll");
        return library ? reinterpret_cast<LPFN_GETHOSTBYNAME>(GetProcAddress(library, "gethostbyname"))
                       : nullptr;
    }();
    return entry;
}

// The IPv4-only fallback: numeric texts, else the host entry of the name.
int WSAAPI legacyGetAddressInfo(const char* node, const char*, const ADDRINFOA* hints, PADDRINFOA* result) {
    if (!result)
        return WSAEINVAL;
    *result = nullptr;
    if (!node || (hints && hints->ai_family != AF_UNSPEC && hints->ai_family != AF_INET))
        return WSAHOST_NOT_FOUND;
    std::vector<in_addr> addresses;
    in_addr numeric{};
    if (inet_pton(AF_INET, node, &numeric) == 1) {
        addresses.push_back(numeric);
    } else {
        LPFN_GETHOSTBYNAME lookup = hostByName();
        if (!lookup)
            return WSANO_RECOVERY;
        PHOSTENT entry = lookup(node);
        if (!entry)
            return WSAGetLastError() ? WSAGetLastError() : WSAHOST_NOT_FOUND;
        if (entry->h_addrtype != AF_INET || entry->h_length != sizeof(in_addr))
            return WSANO_DATA;
        for (char** at = entry->h_addr_list; at && *at; ++at) {
            in_addr a;
            std::memcpy(&a, *at, sizeof a);
            addresses.push_back(a);
        }
    }
    PADDRINFOA* tail = result;
    for (const in_addr& a : addresses) {
        auto* info = new ADDRINFOA{};
        auto* address = new sockaddr_in{};
        address->sin_family = AF_INET;
        address->sin_addr = a;
        info->ai_family = AF_INET;
        info->ai_addrlen = sizeof(sockaddr_in);
        info->ai_addr = reinterpret_cast<sockaddr*>(address);
        *tail = info;
        tail = &info->ai_next;
    }
    return 0;
}

void WSAAPI legacyFreeAddressInfo(PADDRINFOA info) {
    while (info) {
        PADDRINFOA next = info->ai_next;
        delete reinterpret_cast<sockaddr_in*>(info->ai_addr);
        delete info;
        info = next;
    }
}

// Numeric IPv4 hosts, all the lookups ask for.
int WSAAPI legacyGetNameInfo(const sockaddr* address, socklen_t length, char* host, DWORD hostLength, char*,
                             DWORD, int flags) {
    if (!address || !host || !(flags & NI_NUMERICHOST) || address->sa_family != AF_INET ||
        length < static_cast<socklen_t>(sizeof(sockaddr_in)))
        return WSAEAFNOSUPPORT;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
    if (std::strlen(text) + 1 > hostLength)
        return WSAEFAULT;
    std::strcpy(host, text);
    return 0;
}

// The three entry points of one library, when it has getaddrinfo.
bool bindFrom(const wchar_t* libraryName, ResolverEntries& entries) {
    HMODULE library = LoadLibraryW(libraryName);
    if (!library)
        return false;
    auto getAddressInfo = reinterpret_cast<LPFN_GETADDRINFO>(GetProcAddress(library, "getaddrinfo"));
    auto getNameInfo = reinterpret_cast<LPFN_GETNAMEINFO>(GetProcAddress(library, "getnameinfo"));
    auto freeAddressInfo = reinterpret_cast<LPFN_FREEADDRINFO>(GetProcAddress(library, "freeaddrinfo"));
    if (!getAddressInfo || !getNameInfo || !freeAddressInfo) {
        FreeLibrary(library);
        return false;
    }
    // The library stays loaded for the entry points' sake.
    entries = {getAddressInfo, getNameInfo, freeAddressInfo};
    return true;
}

const ResolverEntries& resolver() {
    static const ResolverEntries entries = [] {
        ResolverEntries bound;
        if (!bindFrom(L"ws2_32.dll", bound) && !bindFrom(L"wship6.dll", bound))
            bound = {legacyGetAddressInfo, legacyGetNameInfo, legacyFreeAddressInfo};
        return bound;
    }();
    return entries;
}

// One line of the resolver's trace in the logger's performance category.
void logPerformance(const std::string& line) {
    SmartPtr<Services::Logger> log = Services::Logger::getInstance();
    if (log && (log->getLogLevel() & Services::Logger::kPerformance))
        log->printf(Services::Logger::kPerformance, "%s", line.c_str());
}

// The socket library started for one scope.
struct SocketLibrary {
    SocketLibrary() { Snmp::socket_startup(); }
    ~SocketLibrary() { Snmp::socket_cleanup(false); }
};

} // namespace

bool GetControllerIpByName(const std::wstring& name, std::wstring& numeric) {
    char oemName[kTextBytes] = {};
    if (name.empty() ||
        WideCharToMultiByte(CP_OEMCP, 0, name.c_str(), -1, oemName, kTextBytes, nullptr, nullptr) == 0)
        return false;
    const ResolverEntries& entries = resolver();
    SocketLibrary sockets;
    logPerformance(std::string("pre getaddrinfo \"") + oemName + "\" \"(null)\"\n");
    ADDRINFOA hints{};
    PADDRINFOA found = nullptr;
    const int status = entries.getAddressInfo(oemName, nullptr, &hints, &found);
    WSASetLastError(status);
    logPerformance("post getaddrinfo " + std::to_string(status) + "\n");
    if (status != 0)
        return false;
    char host[kTextBytes] = {};
    for (PADDRINFOA a = found; a; a = a->ai_next) {
        logPerformance("pre getnameinfo\n");
        const int named = entries.getNameInfo(a->ai_addr, static_cast<socklen_t>(a->ai_addrlen), host,
                                              kTextBytes, nullptr, 0, NI_NUMERICHOST);
        WSASetLastError(named);
        logPerformance("post getnameinfo\n");
    }
    entries.freeAddressInfo(found);
    if (!host[0])
        return false;
    wchar_t wide[kAddressBufferLength] = {};
    if (MultiByteToWideChar(CP_OEMCP, 0, host, -1, wide, static_cast<int>(kAddressBufferLength)) == 0)
        return false;
    numeric = wide;
    return true;
}

bool GetControllerIpByName(const wchar_t* name, wchar_t* out) {
    if (!name)
        return false;
    std::wstring numeric;
    if (!GetControllerIpByName(std::wstring(name), numeric))
        return false;
    copyToAddressBuffer(numeric, out);
    return true;
}

bool IsReachableName(const std::wstring& name, wchar_t* scratch) {
    SocketLibrary sockets;
    int status = SNMP_CLASS_ERROR;
    Snmp session(status, 0, IsIPV6Address(name));
    return status == SNMP_CLASS_SUCCESS && GetControllerIpByName(name.c_str(), scratch);
}

bool IsIPXSupported() {
    const SOCKET s = socket(AF_IPX, SOCK_DGRAM, NSPROTO_IPX);
    if (s == INVALID_SOCKET)
        return false;
    closesocket(s);
    return true;
}

} // namespace Qvist
