// The local discovery's address helpers: the full form of IPv6 text, the IPv4 order of the
// range checks, and the decimal reading of dotted text.
#include "DevLocalDiscovery.h"
#include "snmp/IpAddress.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A discovery that was accepted or cancelled stops expanding addresses.
class EndedDiscovery : public Qvist::DevLocalDiscovery {
public:
    EndedDiscovery() : DevLocalDiscovery(nullptr, {}, nullptr) { m_cancelled = true; }
};

TEST(DiscoveryAddresses, ExpandIPv6AddressWritesEightFullGroupsOrRefuses) {
    struct Case {
        const char* text;
        const char* full; // null: refused
    } const cases[] = {
        {"FE80::2", "fe80:0000:0000:0000:0000:0000:0000:0002"},
        {"::", "0000:0000:0000:0000:0000:0000:0000:0000"},
        {"::1", "0000:0000:0000:0000:0000:0000:0000:0001"},
        {"1::", "0001:0000:0000:0000:0000:0000:0000:0000"},
        {"1:2:3:4:5:6:7:8", "0001:0002:0003:0004:0005:0006:0007:0008"},
        {"  fe80::1 x", "fe80:0000:0000:0000:0000:0000:0000:0001"},
        {"", ""},
        {"   ", ""},
        // Two "::", a five-digit group, a letter that is no digit.
        {"1:2::3::4", nullptr},
        {"12345::1", nullptr},
        {"fe80::g", nullptr},
        // Nine groups, and eight with a "::" that would stand for none: nothing is written past
        // the eighth group.
        {"1:2:3:4:5:6:7:8:9", nullptr},
        {"1:2:3:4:5:6:7:8::", nullptr},
        // A lone leading colon ends no group.
        {":1:2:3:4:5:6:7:8", "0001:0002:0003:0004:0005:0006:0007:0008"},
        // Seven groups without "::".
        {"1:2:3:4:5:6:7", nullptr},
        // Longer than the full form once trimmed; 61 and 60 characters as given.
        {"0000:0000:0000:0000:0000:0000:0000:00001", nullptr},
        {"                                                      fe80::1", nullptr},
        {"                                                     fe80::1",
         "fe80:0000:0000:0000:0000:0000:0000:0001"},
    };
    Qvist::DevLocalDiscovery discovery(nullptr, {}, nullptr);
    for (const Case& c : cases) {
        char out[40];
        std::memset(out, '#', sizeof out);
        const bool expanded = discovery.expandIPv6Address(c.text, out);
        EXPECT_EQ(expanded, c.full != nullptr) << '"' << c.text << '"';
        if (expanded && c.full) {
            EXPECT_STREQ(out, c.full) << c.text;
        }
    }
    char out[40];
    EXPECT_FALSE(discovery.expandIPv6Address(nullptr, out));
    EXPECT_FALSE(EndedDiscovery().expandIPv6Address("::1", out));
}

TEST(DiscoveryAddresses, IPv4BoundsCompareOctetByOctetFromTheFirst) {
    using Qvist::DevLocalDiscovery;
    struct Case {
        const char* a;
        const char* b;
        bool lessOrEqual;
        bool greaterOrEqual;
    } const cases[] = {
        {"10.77.1.10", "10.77.1.10", true, true},    {"10.77.1.9", "10.77.1.10", true, false},
        {"10.77.0.15", "10.77.1.10", true, false},   {"10.77.1.21", "10.77.1.20", false, true},
        {"11.0.0.0", "10.255.255.255", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DevLocalDiscovery::isAddressLessOrEqual(IpAddress(c.a), IpAddress(c.b)), c.lessOrEqual)
            << c.a;
        EXPECT_EQ(DevLocalDiscovery::isAddressGreaterOrEqual(IpAddress(c.a), IpAddress(c.b)),
                  c.greaterOrEqual)
            << c.a;
    }
}

TEST(DiscoveryAddresses, DottedTextReadsInDecimal) {
    struct Case {
        const char* text;
        int length;
        int first;
    } const cases[] = {
        {"010.0.0.1", 4, 10}, {"255.255.255.255", 4, 255}, {"0.0.0.0", 4, 0},   {"08.0.0.1", 4, 8},
        {"1.2.3", 0, 0},      {"1.2.3.4.5", 0, 0},         {"1.2.3.256", 0, 0}, {"1234.1.1.1", 0, 0},
        {"1..2.3", 0, 0},     {"0x1.0.0.1", 0, 0},         {"::1", 16, 0},      {"fe80::1%eth0", 0, 0},
    };
    for (const Case& c : cases) {
        const IpAddress address(c.text);
        EXPECT_EQ(address.get_length(), c.length) << c.text;
        EXPECT_EQ(address[0], c.first) << c.text;
    }
}

} // namespace
