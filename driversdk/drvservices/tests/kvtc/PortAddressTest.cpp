// From stand-in printers' ports to their device addresses, through the device-aware source:
// local ports, the Standard TCP/IP port monitor's registry data, printer connections and their
// server's port monitor, WSD devices, iPrint printer data, UNC paths and LPR ports.
#include "core/Memory.h"
#include "core/Registry.h"
#include "core/TextConv.h"
#include "core/Utf16Bytes.h"
#include "kvtc/snmp/PortAddress.h"
#include "qvplatform/Resolver.h"
#include "qvplatform/Spooler.h"
#include "testing/SpoolerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace Spooler = QvPlatform::Spooler;
using Qvist::MFPStatus;
using Qvist::PropertyManager;
using Qvist::SmartPtr;

// Sets up printers, ports, registry keys and hosts, then checks which device address, port type
// and result code each combination yields. The first test takes the whole path by printer name
// with resolving on; the second starts from the printer's info structure with resolving off and
// checks that types are still recorded without a lookup. The last calls the smaller helpers
// directly on URLs and port names. Each table row gets a new status object, because the port type
// is recorded there.
const wchar_t kTcpIpPorts[] =
    L"SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\Standard TCP/IP Port\\Ports\\";

class PortAddress : public QvTesting::SpoolerFixture {
protected:
    void SetUp() override {
        SpoolerFixture::SetUp();
        // Gives the print server an address, so a UNC port such as \\srv\share can yield 10.9.9.9.
        QvPlatform::Resolver::addHost("srv", {"10.9.9.9"});
    }

    // Uses the monitor's name as the port's description too, so a lookup by either finds the same
    // kind of port.
    static void port(const std::wstring& name, const std::wstring& monitor) {
        Spooler::PortSetup setup;
        setup.name = name;
        setup.monitor = monitor;
        setup.description = monitor;
        Spooler::addPort(setup);
    }
    // A Standard TCP/IP port with its registry key and values.
    static void tcpIpPort(const std::wstring& name,
                          const std::vector<std::pair<std::wstring, std::wstring>>& values) {
        port(name, L"Standard TCP/IP Port");
        // The key under the port monitor's Ports branch must bear the port's own name, since that
        // name leads from a printer's port to its registry values.
        Qvist::Registry key(HKEY_LOCAL_MACHINE, kTcpIpPorts + name);
        for (const auto& [value, text] : values)
            key.setValue(value, text);
        if (values.empty())
            key.setValue(L"Protocol", DWORD{1});
    }
    // Makes a printer connection on server \\srv. The tests open it as \\srv\name, and its port
    // need not exist on this machine.
    static void connection(const std::wstring& name, const std::wstring& portName) {
        addPrinter(name, portName, PRINTER_ATTRIBUTE_NETWORK, L"\\\\srv");
    }
    // The port monitor's configuration answer with its host address.
    static std::vector<uint8_t> portData(const std::wstring& host) {
        std::vector<uint8_t> data(964, 0);
        const std::vector<uint8_t> text = Qvist::toUtf16Bytes(host);
        std::copy(text.begin(), text.end(), data.begin() + 144);
        return data;
    }

    SmartPtr<MFPStatus> status() { return SmartPtr<MFPStatus>(new MFPStatus(config, nullptr)); }

    PropertyManager config;
};

TEST_F(PortAddress, EveryKindOfPortGivesItsResultAddressTypeAndFlags) {
    // Each of these printers is named after its port, so the table below can use one text for
    // both.
    for (const wchar_t* name : {L"LPT1:", L"LPT1", L"COM2:", L"USB001", L"FILE:", L"nul", L"NulPort",
                                L"CLIENT:host:9100", L"CLIENT:host", L"\\\\srv\\share"})
        addPrinter(name, name);
    port(L"10.1.2.3", L"Local Monitor");
    addPrinter(L"Local monitor", L"10.1.2.3");
    tcpIpPort(L"10.1.2.4", {{L"IPAddress", L"10.1.2.4"}});
    addPrinter(L"Standard monitor", L"10.1.2.4");
    tcpIpPort(L"IP_10.1.2.3", {{L"IPAddress", L"10.1.2.3"}, {L"IP_Address", L"10.1.2.30"}});
    addPrinter(L"Keyed", L"IP_10.1.2.3");
    connection(L"Keyed connection", L"IP_10.1.2.3");
    addPrinter(L"Unkeyed", L"IP_10.1.2.5");
    connection(L"Unkeyed connection", L"IP_10.1.2.5");
    // "ab" with its terminator is 6 bytes, too short for an address, so HostName is taken instead.
    // That name does not resolve, and its text is returned as it is.
    tcpIpPort(L"IP_host", {{L"IPAddress", L"ab"}, {L"HostName", L"nowhere-host"}}); // "ab": 6 bytes
    addPrinter(L"Short address", L"IP_host");
    // The zone index is cut off: fe80::1%4 comes back as fe80::1 with the IPv6 flag set.
    tcpIpPort(L"IP_v6", {{L"IPAddress", L"fe80::1%4"}});
    addPrinter(L"Zone index", L"IP_v6");
    tcpIpPort(L"IP_ipx", {{L"IPAddress", L"0000000a:0080c7123456"}});
    addPrinter(L"Ipx", L"IP_ipx");

    port(L"WSD-1", L"WSD Port");
    Spooler::setPortDeviceId(L"WSD-1", L"uuid:4a1b");
    // A second device with another address. It must be passed over, because its key name does not
    // contain the port's device id.
    Qvist::Registry(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Enum\\IPBusEnumRoot\\UMB\\other")
        .setValue(L"LocationInformation", L"http://10.0.0.1/");
    // The key name contains uuid:4a1b, which ties it to the port. The address is then taken from
    // the location URL, without brackets, port or path.
    Qvist::Registry(HKEY_LOCAL_MACHINE,
                    L"SYSTEM\\CurrentControlSet\\Enum\\IPBusEnumRoot\\UMB\\dev#uuid:4a1b#1")
        .setValue(L"LocationInformation", L"http://[fe80::1]:80/x");
    addPrinter(L"Wsd", L"WSD-1");
    // The same port behind a connection gives result 0 and no address, though its type is still
    // recorded as WSD.
    connection(L"Wsd connection", L"WSD-1");

    port(L"queue-port", L"Local Port");
    // The address of this connection comes from the port monitor's answer, as the port has no
    // registry key and its name holds no address.
    Spooler::setPortConfig(L"queue-port", portData(L"10.5.5.5"));
    connection(L"Xcv connection", L"queue-port");

    addPrinter(L"Novell", L"ipp://novell/ipp/x");
    Spooler::setData(L"Novell", L"PrinterDriverData", L"NovellSNMPAddressAndPort",
                     {REG_SZ, Qvist::toUtf16Bytes(L"10.7.7.7:161")});
    addPrinter(L"Novell loopback", L"ipp://novell/ipp/y");
    // A loopback address does not count as the device's: the result is 10 with no address and no
    // type.
    Spooler::setData(L"Novell loopback", L"PrinterDriverData", L"NovellSNMPAddressAndPort",
                     {REG_SZ, Qvist::toUtf16Bytes(L"127.0.0.1:161")});

    // Rows that leave out the last two members get false for both, so only the IPv6 and IPX rows
    // name them.
    const struct {
        const wchar_t* printer;
        DWORD result;
        const wchar_t* address;
        const char* portType;
        bool ipv6;
        bool ipx;
    } cases[] = {
        {L"LPT1:", 0, L"", "LPT"},
        {L"LPT1", 0, L"", ""}, // redirected: a network port of no known kind
        {L"COM2:", 0, L"", "COM"},
        {L"USB001", 0, L"", "USB"},
        {L"FILE:", 0, L"", "FILE"},
        {L"nul", 0, L"", "NUL"},
        {L"NulPort", 0, L"", ""},
        {L"CLIENT:host:9100", 0, L"", ""},
        {L"CLIENT:host", 1, L"CLIENT", "LPR"},
        {L"\\\\srv\\share", 1, L"10.9.9.9", "Local"}, // the server, not confirmed (50)
        {L"Local monitor", 0, L"", "Local"},
        {L"Standard monitor", 1, L"10.1.2.4", "TCPIP"},
        {L"Keyed", 1, L"10.1.2.3", "TCPIP"},
        {L"\\\\srv\\Keyed connection", 1, L"10.1.2.30", "TCPIP"},
        {L"Unkeyed", 10, L"", ""}, // no address found: no type recorded
        {L"\\\\srv\\Unkeyed connection", 1, L"10.1.2.5", "TCPIP"},
        {L"Short address", 1, L"nowhere-host", "TCPIP"}, // a failed lookup is no IPX address
        {L"Zone index", 1, L"fe80::1", "IPV6", true},
        {L"Ipx", 1, L"0000000a:0080c7123456", "IPX", false, true},
        {L"Wsd", 1, L"fe80::1", "IPV6", true},
        {L"\\\\srv\\Wsd connection", 0, L"", "WSD"},
        {L"\\\\srv\\Xcv connection", 1, L"10.5.5.5", "TCPIP"},
        {L"Novell", 1, L"10.7.7.7", "NOVELL"},
        {L"Novell loopback", 10, L"", ""},
        {L"Missing", 0, L"", ""},
    };
    for (const auto& c : cases) {
        SmartPtr<MFPStatus> s = status();
        // Preset so that rows expecting an empty address also prove that the buffer is cleared,
        // not just left alone.
        wchar_t out[Qvist::kAddressBufferLength] = L"stale";
        bool ipv6 = false;
        bool ipx = false;
        // A copy, because the call takes a pointer to writable text and the table holds literals.
        std::wstring name = c.printer;
        EXPECT_EQ(Qvist::GetIPAddress(name.data(), 0, out, ipv6, ipx, true, s), c.result)
            << Qvist::narrow(name);
        EXPECT_EQ(std::wstring(out), c.address) << Qvist::narrow(name);
        EXPECT_EQ(s->getPortType(), c.portType) << Qvist::narrow(name);
        EXPECT_EQ(ipv6, c.ipv6) << Qvist::narrow(name);
        EXPECT_EQ(ipx, c.ipx) << Qvist::narrow(name);
    }
}

TEST_F(PortAddress, WithoutResolvingEveryKindRecordsItsTypeWithoutAskingTheResolver) {
    tcpIpPort(L"IP_10.1.2.3", {{L"IPAddress", L"10.1.2.3"}});
    addPrinter(L"Keyed", L"IP_10.1.2.3");
    addPrinter(L"Unc", L"\\\\srv\\share");
    addPrinter(L"Novell", L"ipp://novell/ipp/x");
    addPrinter(L"Lpr", L"lpd-host:queue");
    addPrinter(L"Local", L"10.1.2.9");
    addPrinter(L"Other", L"LPT1");
    connection(L"Tcp", L"IP_10.1.2.3");
    // No WSD-1 port is set up in this test, so the type WSD has to come from the port's name.
    connection(L"Wsd", L"WSD-1");
    connection(L"Share", L"queue");
    const struct {
        const wchar_t* printer;
        DWORD result;
        const char* portType;
    } cases[] = {
        {L"Keyed", 10, "TCPIP"},
        {L"Unc", 10, "Local"},
        {L"Novell", 10, "NOVELL"},
        {L"Lpr", 10, "LPR"},
        {L"Local", 10, "P2P"},
        {L"Other", 0, ""},
        {L"\\\\srv\\Tcp", 10, "TCPIP"},
        {L"\\\\srv\\Wsd", 50, "WSD"},
        {L"\\\\srv\\Share", 10, "SAMBA"},
    };
    // The counter runs on through the process, so it is read after the set-up and compared once
    // all rows are done.
    const int lookups = QvPlatform::Resolver::lookups();
    for (const auto& c : cases) {
        SmartPtr<MFPStatus> s = status();
        Qvist::Printer printer(c.printer);
        PRINTER_INFO_2W* info = Qvist::GetPrinterInfoStructure(printer);
        // Ends the test on null, as the structure is handed straight to the call below.
        ASSERT_NE(info, nullptr) << Qvist::narrow(c.printer);
        wchar_t out[Qvist::kAddressBufferLength] = {};
        EXPECT_EQ(Qvist::GetMFPAddress(info, out, 0, printer, false, s), c.result)
            << Qvist::narrow(c.printer);
        EXPECT_EQ(std::wstring(out), L"") << Qvist::narrow(c.printer);
        EXPECT_EQ(s->getPortType(), c.portType) << Qvist::narrow(c.printer);
        // The caller owns the structure and frees it in each round, after its last use.
        QvistFree(info);
    }
    EXPECT_EQ(QvPlatform::Resolver::lookups(), lookups) << "no name was resolved";
}

// The lookups one by one on the texts the ports and URLs hold.
TEST_F(PortAddress, LocationUrlsAndLprPortsGiveTheirHosts) {
    QvPlatform::Resolver::addHost("printer-7", {"192.0.2.7"});
    // The second URL uses the literal form of an IPv6 address, with dashes for colons: fe80--1
    // becomes fe80::1.
    const struct {
        const wchar_t* url;
        const wchar_t* address;
    } urls[] = {
        {L"http://[fe80::1]:80/x", L"fe80::1"},
        {L"http://fe80--1.ipv6-literal.net:631/ipp", L"fe80::1"},
        {L"https://10.1.2.3:443/printers/a", L"10.1.2.3"},
        {L"ipp://printer-7/ipp", L"192.0.2.7"},
        {L"ipp://unknown/ipp", L""},
        {L"no slash", L""},
    };
    for (const auto& c : urls) {
        wchar_t out[Qvist::kAddressBufferLength] = L"stale";
        // Returns 0 whether or not a host was found, so only the buffer tells. For an unresolved
        // name or a text without a slash, "stale" is replaced by an empty text.
        EXPECT_EQ(Qvist::GetIPPportAddress(c.url, out), 0u);
        EXPECT_EQ(std::wstring(out), c.address) << Qvist::narrow(c.url);
    }
    // Numeric addresses and names that resolve share the result 3; a name that does not resolve
    // gives 254.
    EXPECT_EQ(Qvist::DetermineLocalPortType(L"10.1.2.3"), 3u);
    EXPECT_EQ(Qvist::DetermineLocalPortType(L"printer-7"), 3u) << "a reachable name";
    EXPECT_EQ(Qvist::DetermineLocalPortType(L"unknown"), 254u);
    // A writable array of full address length, because the call replaces the name with its
    // address: 9 characters go in and 9 come out here, but an IPv6 address can need far more.
    wchar_t network[Qvist::kAddressBufferLength] = L"printer-7";
    EXPECT_EQ(Qvist::DetermineNetworkPortType(network), 14u);
    EXPECT_EQ(std::wstring(network), L"192.0.2.7") << "the name is replaced by its address";
    // A numeric address with an underscore suffix is classed apart from a plain host name: 5 here
    // against 14 above.
    wchar_t dotted[Qvist::kAddressBufferLength] = L"10.0.0.1_2";
    EXPECT_EQ(Qvist::DetermineNetworkPortType(dotted), 5u);
}

} // namespace
