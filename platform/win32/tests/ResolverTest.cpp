// The resolver entry points of "ws2_32.dll": numeric texts, the hosts table, injected failures,
// the call count, the Windows record layouts, and the entry points a test hides.
#include "qvplatform/Libraries.h"
#include "qvplatform/Resolver.h"
#include "qvplatform/Winsock.h"
#include "windows.h"
#include "ws2tcpip.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <string>
#include <vector>

namespace {

namespace Resolver = QvPlatform::Resolver;

class Ws2_32 : public ::testing::Test {
protected:
    void SetUp() override {
        library = LoadLibraryW(L"ws2_32.dll");
        ASSERT_NE(library, nullptr);
        getAddressInfo = reinterpret_cast<LPFN_GETADDRINFO>(GetProcAddress(library, "getaddrinfo"));
        getNameInfo = reinterpret_cast<LPFN_GETNAMEINFO>(GetProcAddress(library, "getnameinfo"));
        freeAddressInfo = reinterpret_cast<LPFN_FREEADDRINFO>(GetProcAddress(library, "freeaddrinfo"));
        hostByName = reinterpret_cast<LPFN_GETHOSTBYNAME>(GetProcAddress(library, "gethostbyname"));
        ASSERT_TRUE(getAddressInfo && getNameInfo && freeAddressInfo && hostByName);
    }
    void TearDown() override { FreeLibrary(library); }

    // The numeric hosts of a name's addresses, or "error N".
    std::vector<std::string> resolve(const char* name, int family = AF_UNSPEC) {
        ADDRINFOA hints{};
        hints.ai_family = family;
        PADDRINFOA found = nullptr;
        if (int status = getAddressInfo(name, nullptr, &hints, &found))
            return {"error " + std::to_string(status)};
        std::vector<std::string> out;
        for (PADDRINFOA a = found; a; a = a->ai_next) {
            char host[NI_MAXHOST] = {};
            EXPECT_EQ(a->ai_addrlen, a->ai_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in));
            EXPECT_EQ(getNameInfo(a->ai_addr, static_cast<socklen_t>(a->ai_addrlen), host, sizeof host,
                                  nullptr, 0, NI_NUMERICHOST),
                      0);
            out.push_back(host);
        }
        freeAddressInfo(found);
        return out;
    }

    HMODULE library = nullptr;
    LPFN_GETADDRINFO getAddressInfo = nullptr;
    LPFN_GETNAMEINFO getNameInfo = nullptr;
    LPFN_FREEADDRINFO freeAddressInfo = nullptr;
    LPFN_GETHOSTBYNAME hostByName = nullptr;
};

TEST_F(Ws2_32, NumericTextsAndTheHostsTableAnswerAndNothingElseWhileOnlyLoopbackIsReachable) {
    Resolver::addHost("printer-7.example", {"192.0.2.7", "2001:db8::7"});
    EXPECT_EQ(resolve("10.1.2.3"), std::vector<std::string>{"10.1.2.3"});
    EXPECT_EQ(resolve("FE80::1"), std::vector<std::string>{"fe80::1"});
    EXPECT_EQ(resolve("Printer-7.EXAMPLE"), (std::vector<std::string>{"192.0.2.7", "2001:db8::7"}))
        << "names compare without case";
    EXPECT_EQ(resolve("printer-7.example", AF_INET6), std::vector<std::string>{"2001:db8::7"});
    ASSERT_TRUE(QvPlatform::Winsock::loopbackOnly());
    EXPECT_EQ(resolve("localhost"), std::vector<std::string>{"error 11001"})
        << "the host's resolver is not asked";

    Resolver::failName("printer-7.example", WSATRY_AGAIN);
    EXPECT_EQ(resolve("printer-7.example"), std::vector<std::string>{"error 11002"});
    Resolver::failName("printer-7.example", 0);
    EXPECT_EQ(resolve("printer-7.example").size(), 2u);
    EXPECT_EQ(Resolver::lookups(), 7);
}

TEST_F(Ws2_32, HostEntriesAreIPv4Only) {
    Resolver::addHost("old-style", {"2001:db8::1", "192.0.2.9"});
    PHOSTENT entry = hostByName("old-style");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->h_addrtype, AF_INET);
    EXPECT_EQ(entry->h_length, 4);
    ASSERT_NE(entry->h_addr_list[0], nullptr);
    EXPECT_EQ(std::string(inet_ntoa(*reinterpret_cast<in_addr*>(entry->h_addr_list[0]))), "192.0.2.9");
    EXPECT_EQ(entry->h_addr_list[1], nullptr);
    EXPECT_EQ(hostByName("unknown"), nullptr);
    EXPECT_EQ(WSAGetLastError(), WSAHOST_NOT_FOUND);
}

TEST_F(Ws2_32, ATestMayHideTheAddressInformationEntryPoints) {
    Resolver::hideAddressInfo();
    EXPECT_EQ(GetProcAddress(library, "getaddrinfo"), nullptr);
    EXPECT_EQ(GetProcAddress(library, "freeaddrinfo"), nullptr);
    EXPECT_NE(GetProcAddress(library, "gethostbyname"), nullptr);
    QvPlatform::Libraries::reset();
}

} // namespace
