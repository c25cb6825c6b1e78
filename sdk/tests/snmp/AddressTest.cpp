// The SNMP layer's texts: object identifiers and the address kinds told from what a user typed.
#include "snmp/GenAddress.h"
#include "snmp/Oid.h"
#include "snmp/UdpAddress.h"

#include <gtest/gtest.h>

namespace {

// Comparison goes number by number from the left, and an identifier counts as starting with
// itself. Reading is all or nothing: one bad part makes the whole text invalid.
TEST(SnmpOid, ReadsDottedTextAndComparesBySubIdentifiers) {
    EXPECT_EQ(Oid(".1.3.6.1").get_printable(), "1.3.6.1");
    // 4294967295 is the largest 32-bit value and still fits one sub-identifier. The next number,
    // 4294967296, stands among the bad texts below, so an overflow is refused and not wrapped to
    // 0.
    EXPECT_EQ(Oid("1.3.6.1.4294967295").len(), 5u);
    // A leading dot is accepted above, but a dot with no number after it is not: the lone ".", the
    // doubled dot and the trailing one all fail, as does the empty text.
    for (const char* bad : {"", ".", "1..3", "1.3.", "1.x", "1.3.6.1.4294967296", "OID_Name", "1,3"})
        EXPECT_FALSE(Oid(bad).valid()) << bad;
    const Oid base("1.3.6.1.4");
    EXPECT_TRUE(Oid("1.3.6.1.4.1").startsWith(base));
    EXPECT_TRUE(base.startsWith(base));
    EXPECT_FALSE(Oid("1.3.6.1.5").startsWith(base));
    EXPECT_FALSE(Oid("1.3.6").startsWith(base)) << "a shorter identifier is outside";
    // A prefix sorts before its extension even when the extra sub-identifier is 0, so the two are
    // never taken as equal.
    EXPECT_LT(Oid("1.3.6.1.4"), Oid("1.3.6.1.4.0"));
    EXPECT_LT(Oid("1.3.6.1.4.9"), Oid("1.3.6.1.4.10")) << "numbers, not texts";
}

// Each text, the kind it is read as, and its written form.
TEST(SnmpAddress, KindsAndTextForms) {
    // The default port is shared by the whole process and shows up in the printed forms below, so
    // it is set here and not left to whatever ran before.
    UdpAddress::setDefaultPort(161);
    const struct {
        const char* text;
        GenAddress::addr_type type;
        // nullptr leaves the printed form unchecked: localhost may resolve to IPv4 or IPv6
        // depending on the machine, and the IPX and invalid rows have no UDP form to compare.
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
    EXPECT_TRUE(UdpAddress("127.9.9.9").isLoopback());
    EXPECT_TRUE(UdpAddress("::1").isLoopback());
    EXPECT_FALSE(UdpAddress("192.0.2.1").isLoopback());
}

// IPX texts: network and node in hexadecimal of either case, ":", "-" or "." between them, an
// optional decimal socket; printed in lower case, "-" before the node when a socket follows.
TEST(SnmpAddress, IpxTextForms) {
    // Each text goes to both classes. IpxAddress refuses a text that names a socket, while
    // IpxSockAddress takes either and prints 36879 when none is named. The digit counts are exact:
    // a node of 11 or 13 digits fails, and so does a slash between network and node.
    const struct {
        const char* text;
        const char* address;    // IpxAddress's form, nullptr when not valid
        const char* withSocket; // IpxSockAddress's form, nullptr when not valid
    } cases[] = {
        {"00000000:000000000000", "00000000:000000000000", "00000000-000000000000/36879"},
        {"0000000A:0080C7123456", "0000000a:0080c7123456", "0000000a-0080c7123456/36879"},
        {"0000000a-ffffffffffff", "0000000a:ffffffffffff", "0000000a-ffffffffffff/36879"},
        {"0000000a.0080c7123456", "0000000a:0080c7123456", "0000000a-0080c7123456/36879"},
        {"00000000-ffffffffffff/36879", nullptr, "00000000-ffffffffffff/36879"},
        {"0000000a:0080c7123456/0", nullptr, "0000000a-0080c7123456/0"},
        {"0000000a:0080c7123456/65535", nullptr, "0000000a-0080c7123456/65535"},
        {"0000000a:0080c7123456/65536", nullptr, nullptr},
        {"0000000a:0080c7123456/", nullptr, nullptr},
        {"0000000a:0080c7123456/x", nullptr, nullptr},
        {"0000000a:0080c712345", nullptr, nullptr},
        {"0000000a:0080c71234567", nullptr, nullptr},
        {"0000000g:0080c7123456", nullptr, nullptr},
        {"0000000a/0080c7123456", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const IpxAddress address(c.text);
        EXPECT_EQ(address.valid(), c.address != nullptr) << c.text;
        if (c.address) {
            EXPECT_EQ(address.get_printable(), c.address) << c.text;
        }
        const IpxSockAddress withSocket(c.text);
        EXPECT_EQ(withSocket.valid(), c.withSocket != nullptr) << c.text;
        // isIpxAddressText has to accept the same texts as IpxSockAddress, with or without a
        // socket, or a text could be recognised as IPX and then fail to parse.
        EXPECT_EQ(isIpxAddressText(c.text), c.withSocket != nullptr) << c.text;
        if (c.withSocket) {
            EXPECT_EQ(withSocket.get_printable(), c.withSocket) << c.text;
        }
    }
    // The network is read as hexadecimal but the socket as decimal, so "1234" gives 1234 and not
    // 0x1234. The node keeps its bytes in the order they are written.
    const IpxSockAddress parsed("0000000A:0080C7123456/1234");
    EXPECT_EQ(parsed.get_network(), 0x0000000Au);
    EXPECT_EQ(parsed.get_node(), (IpxAddress::Node{0x00, 0x80, 0xC7, 0x12, 0x34, 0x56}));
    EXPECT_EQ(parsed.get_socket(), 1234);
    EXPECT_TRUE(parsed.hasSocket());
    // hasSocket tells whether the text named a socket; the 36879 that is printed for such an
    // address does not count.
    EXPECT_FALSE(IpxSockAddress("0000000A:0080C7123456").hasSocket());
    EXPECT_EQ(IpxSockAddress("").get_printable(), "");
}

TEST(SnmpAddress, TheProcessMaySetTheAgentPort) {
    UdpAddress::setDefaultPort(16100);
    EXPECT_EQ(UdpAddress("192.0.2.1").get_port(), 16100);
    EXPECT_EQ(UdpAddress("192.0.2.1/7").get_port(), 7) << "a port of its own stays";
    // Puts the shared default back, since 16100 would otherwise reach the tests that run later in
    // the same process.
    UdpAddress::setDefaultPort(UdpAddress::kDefaultPort);
}

} // namespace
