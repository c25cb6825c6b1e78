// A printer's port leads its session to the real snmpd: the host's session finds its address in
// the Standard TCP/IP port's registry data, and a Samba server's identity decides whether it is
// one of the maker's devices.
#include "SnmpSessionFixture.h"
#include "core/Memory.h"
#include "core/Registry.h"
#include "kvtc/snmp/PortAddress.h"
#include "qvplatform/Resolver.h"
#include "qvplatform/Spooler.h"
#include "testing/UdpResponder.h"

#include <string>

using Qvist::MFPStatus;
using Qvist::SmartPtr;

namespace QvTesting {
namespace {

namespace Spooler = QvPlatform::Spooler;

class PortSession : public SnmpSessionTest {
protected:
    void SetUp() override {
        SnmpSessionTest::SetUp();
        Spooler::clearFailures();
        Spooler::DriverSetup driver;
        driver.name = L"Kv Driver";
        Spooler::addDriver(driver);
    }
    static void printer(const std::wstring& name, const std::wstring& port, uint32_t attributes,
                        const std::wstring& server = L"") {
        Spooler::PrinterSetup p;
        p.name = name;
        p.port = port;
        p.driver = L"Kv Driver";
        p.attributes = attributes;
        p.server = server;
        Spooler::addPrinter(p);
    }
    // The agent again, reporting `identity` as its sysObjectID.
    void restartAs(const std::string& identity) {
        agent->stop();
        agent->sysObjectID = identity;
        agent->start();
        UdpAddress::setDefaultPort(agent->port());
    }
    // GetMFPAddress for the printer, through the status object.
    static DWORD mfpAddress(const std::wstring& name, SmartPtr<MFPStatus> status, std::wstring& address) {
        Qvist::Printer p(name);
        PRINTER_INFO_2W* info = Qvist::GetPrinterInfoStructure(p);
        if (!info)
            return 99;
        wchar_t out[Qvist::kAddressBufferLength] = {};
        const DWORD result = Qvist::GetMFPAddress(info, out, 0, p, true, status);
        QvistFree(info);
        address = out;
        return result;
    }
};

TEST_F(PortSession, AHostSessionReadsFromTheDeviceItsStandardTcpIpPortNames) {
    agent->setString(kModelObject, "Port Model 7");
    Spooler::PortSetup port;
    port.name = L"IP_127.0.0.1";
    port.monitor = L"Standard TCP/IP Port";
    Spooler::addPort(port);
    Qvist::Registry(
        HKEY_LOCAL_MACHINE,
        L"SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\Standard TCP/IP Port\\Ports\\IP_127.0.0.1")
        .setValue(L"IPAddress", L"127.0.0.1");
    printer(L"Office", L"IP_127.0.0.1", PRINTER_ATTRIBUTE_LOCAL);
    config["orvelle.printer.name"] = "Office";
    SmartPtr<MFPStatus> s(new MFPStatus(config, driverObjectNames()));
    s->init();
    EXPECT_EQ(s->getAddress(), "127.0.0.1");
    EXPECT_EQ(s->getPortType(), "TCPIP");
    std::wstring model;
    EXPECT_EQ(s->getString(kModelObject, model), 0);
    EXPECT_EQ(model, L"Port Model 7");
}

// A printer connection on a Samba server: its identity is asked at the server's address, and
// only a listed product line, as a whole sub-identifier, is the maker's device.
TEST_F(PortSession, ASambaServerCountsAsTheMakersDeviceByItsIdentity) {
    QvPlatform::Resolver::addHost("samba-srv", {"127.0.0.1"});
    printer(L"queue", L"queue", PRINTER_ATTRIBUTE_NETWORK, L"\\\\samba-srv");
    const std::string prefix = Qvist::deviceMakerPrefix();
    const struct {
        std::string identity;
        DWORD result;
    } cases[] = {
        {prefix + ".2.3.14", 0},         {prefix + ".2.3.34.1.5", 0}, {prefix + ".2.3.21", 50},
        {prefix + ".2.3.140", 50}, // .2.3.14 followed by more digits is another product line
        {"1.3.6.1.4.1.8072.3.2.10", 50},
    };
    for (const auto& c : cases) {
        restartAs(c.identity);
        SmartPtr<MFPStatus> s(new MFPStatus(config, driverObjectNames()));
        s->setCommunity(agent->writeCommunity);
        std::wstring address;
        EXPECT_EQ(mfpAddress(L"\\\\samba-srv\\queue", s, address), c.result) << c.identity;
        EXPECT_EQ(address, L"127.0.0.1") << c.identity;
        EXPECT_EQ(s->getPortType(), "SAMBA");
        EXPECT_EQ(s->getAddress(), "") << "the session's own address is put back";
    }

    UdpResponder silent;
    UdpAddress::setDefaultPort(silent.port());
    quickTimeouts();
    SmartPtr<MFPStatus> s(new MFPStatus(config, driverObjectNames()));
    s->setCommunity(agent->writeCommunity);
    std::wstring address;
    EXPECT_EQ(mfpAddress(L"\\\\samba-srv\\queue", s, address), 10u)
        << "a device that does not answer in time";
    EXPECT_GE(silent.datagrams(), 1);
}

} // namespace
} // namespace QvTesting
