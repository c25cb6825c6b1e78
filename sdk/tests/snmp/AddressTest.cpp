// The SNMP layer's texts: object identifiers and the address kinds told from what a user typed.
#include "snmp/GenAddress.h"
#include "snmp/Oid.h"
#include "snmp/UdpAddress.h"

#include <gtest/gtest.h>

namespace {

TEST(SnmpOid, ReadsDottedTextAndComparesBySubIdentifiers) {
    EXPECT_EQ(Oid(".1.3.6.1").get_printable(), "1.3.6.1");
    EXPECT_EQ(Oid("1.3.6.1.4294967295").len(), 5u);
    for (const char* bad : {"", ".", "1..3", "1.3.", "1.x", "1.3.6.1.4294967296", "OID_Name", "1,3"})
        EXPECT_FALSE(Oid(bad).valid()) << bad;
    const Oid base("1.3.6.1.4");
    EXPECT_TRUE(Oid("1.3.6.1.4.1").startsWith(base));
    EXPECT_TRUE(base.startsWith(base));
    EXPECT_FALSE(Oid("1.3.6.1.5").startsWith(base));
    EXPECT_FALSE(Oid("1.3.6").startsWith(base)) << "a shorter identifier is outside";
    EXPECT_LT(Oid("1.3.6.1.4"), Oid("1.3.6.1.4.0"));
    EXPECT_LT(Oid("1.3.6.1.4.9"), Oid("1.3.6.1.4.10")) << "numbers, not texts";
}

// Each text, the kind it is read as, and its written form.
TEST(SnmpAddress, KindsAndTextForms) {
    UdpAddress::setDefaultPort(161);
    const struct {
        const char* text;
        GenAddress::addr_type type;
        const char* printable;
    } cases[] = {
        {"192.0.2.1", GenAddress::type_ip, "192.0.2.1/161"},
        {"192.0.2.1/1161", GenAddress::type_udp, "192.0.2.1/1161"},
        {"192.0.2.1:1161", GenAddress::type_udp, "192.0.2.1/1161"},
        {"2001:db8::1", GenAddress::type_ip, "[2001:db8::1]/161"},
        {"[2001:db8::1]", GenAddress::type_ip, "[2001:db8::1]/161"},
        {"[2001:db8::1]:1161", GenAddress::type_udp, "[2001:db8::1]/1161"},
        {"2001:db8::1/1161", GenAddress::type_udp, "[2001:db8::1]/1161"},
        {"localhost", GenAddress::type_ip, nullptr},
        {"0000000A:0080C7123456", GenAddress::type_ipx, nullptr},
        {"0000000a-0080c7123456/36879", GenAddress::type_ipxsock, nullptr},
        {"", GenAddress::type_invalid, nullptr},
        {"192.0.2.1/", GenAddress::type_invalid, nullptr},
        {"192.0.2.1/70000", GenAddress::type_invalid, nullptr},
        {"[::1", GenAddress::type_invalid, nullptr},
    };
    for (const auto& c : cases) {
        const GenAddress address(c.text);
        EXPECT_EQ(address.get_type(), c.type) << c.text;
        if (c.printable) {
            EXPECT_EQ(address.udp().get_printable(), c.printable) << c.text;
        }
    }
    EXPECT_EQ(IpxSockAddress("0000000a-0080c7123456").get_printable(), "0000000A:0080C7123456/36879");
    EXPECT_TRUE(UdpAddress("127.9.9.9").isLoopback());
    EXPECT_TRUE(UdpAddress("::1").isLoopback());
    EXPECT_FALSE(UdpAddress("192.0.2.1").isLoopback());
}

TEST(SnmpAddress, TheProcessMaySetTheAgentPort) {
    UdpAddress::setDefaultPort(16100);
    EXPECT_EQ(UdpAddress("192.0.2.1").get_port(), 16100);
    EXPECT_EQ(UdpAddress("192.0.2.1/7").get_port(), 7) << "a port of its own stays";
    UdpAddress::setDefaultPort(UdpAddress::kDefaultPort);
}

} // namespace
