/*
 * Checks how a printer's port name leads to a port kind, an address and an SNMP session. The first
 * two tests call SpoolerDevicePorts directly on port names. The DeviceFunctions tests run the free
 * functions and MFPStatus against a FakeDevicePorts installed with setDevicePorts, whose maps
 * decide which address a printer has and which device answers there. The config names the printer
 * that a session or lookup works on, and tests change it and the fake's maps between calls, so the
 * order of the statements within a test matters.
 */
#include "core/PrinterRegistry.h"
#include "core/TextConv.h"
#include "kvtc/snmp/DevicePorts.h"
#include "kvtc/snmp/MFPStatus.h"
#include "kvtc/snmp/PortAddress.h"
#include "kvtc/snmp/SNMPSettings.h"
#include "properties/SettingText.h"
#include "testing/CaptureLogger.h"
#include "testing/FakeDevicePorts.h"
#include "testing/SpoolerFixture.h"

#include <gtest/gtest.h>

namespace {

using Qvist::MFPStatus;
using Qvist::PropertyManager;
using Qvist::SmartPtr;

TEST(SpoolerDevicePorts, TellsNetworkPortsFromLocalOnesByName) {
    // Ports of a parallel, serial or wireless kind count as network ports only when redirected
    // (no closing colon); file, USB, null and client ports never do.
    const struct {
        const wchar_t* port;
        bool network;
    } cases[] = {
        {L"IP_10.0.0.5", true}, {L"\\\\srv\\Office", true},
        {L"WSD-1234", true},    {L"10.0.0.5", true},
        {L"LPT1:", false},      {L"LPT1", true},
        {L"COM3:", false},      {L"TBP1:", false},
        {L"BTH2:", false},      {L"FILE:", false},
        {L"USB001", false},     {L"nul:", false},
        {L"NULPORT", false},    {L"Nul", false},
        {L"CLIENT:", false},    {L"client:srv:1", false},
        {L"", false},
    };
    Qvist::SpoolerDevicePorts ports;
    for (const auto& c : cases)
        EXPECT_EQ(ports.isConnectedNetworkPort({L"P", c.port}), c.network) << Qvist::narrow(c.port);
}

TEST(SpoolerDevicePorts, ClassifiesLocalPortsByTheFirstPatternTheyHold) {
    const struct {
        const wchar_t* port;
        unsigned kind;
    } cases[] = {
        {L"http://10.0.0.5/ipp", 2},
        {L"https://dev/x", 11},
        {L"ipp://dev/printer", 10},
        {L"x/ipps/y", 10},
        {L"IP_10.0.0.5", 1},
        {L"WSD-01", 12},
        {L"\\\\srv\\Office", 0},
        {L"LPT1:", 8},
        {L"10.0.0.5", 3},
        {L"10.0.0", 254},
        {L"printer", 254},
    };
    Qvist::SpoolerDevicePorts ports;
    for (const auto& c : cases)
        EXPECT_EQ(ports.localPortType(c.port), c.kind) << Qvist::narrow(c.port);
}

// Gives each test a printer "Local" on a parallel port and a fake address for "Office", with the
// config naming "Office". The name "Missing" stands for a printer that is not there.
class DeviceFunctions : public QvTesting::SpoolerFixture {
protected:
    void SetUp() override {
        SpoolerFixture::SetUp();
        log = QvTesting::CaptureLogger::install("error");
        addPrinter(L"Local", L"LPT1:");
        device = std::make_shared<QvTesting::FakeDevicePorts>();
        // The "%4" is an IPv6 zone index, which the lookup has to strip before it hands out the
        // address.
        device->addresses[L"Office"] = L"fe80::1%4";
        // The fake is installed beyond this object, so TearDown has to take it back, as it does
        // the capturing logger. Otherwise later tests would run against it.
        Qvist::setDevicePorts(device);
        config["orvelle.printer.name"] = "Office";
    }
    void TearDown() override {
        Qvist::setDevicePorts(nullptr);
        Qvist::Services::Logger::setInstance(nullptr);
    }
    // Builds a new session from the config as it stands at the call, so a test that switches
    // printers changes the config first. No address is passed in: a test that needs one calls
    // init() or setAddress().
    SmartPtr<MFPStatus> status() { return SmartPtr<MFPStatus>(new MFPStatus(config, nullptr)); }

    SmartPtr<QvTesting::CaptureLogger> log;
    std::shared_ptr<QvTesting::FakeDevicePorts> device;
    PropertyManager config;
};

TEST_F(DeviceFunctions, AddressLookupAnswersByPortKind) {
    SmartPtr<MFPStatus> s = status();
    // Filled beforehand so that a lookup which leaves the buffer alone shows up as "stale".
    wchar_t out[Qvist::kAddressBufferLength] = L"stale";
    bool ipv6 = false;
    bool ipx = false;
    wchar_t office[] = L"Office";
    EXPECT_EQ(Qvist::GetIPAddress(office, 0, out, ipv6, ipx, true, s), Qvist::kAddressFound);
    EXPECT_EQ(std::wstring(out), L"fe80::1") << "the zone index is cut off";
    EXPECT_TRUE(ipv6);
    EXPECT_EQ(s->getPortType(), "IPV6");

    wchar_t local[] = L"Local";
    // The buffer still holds "fe80::1" from the lookup before, so the empty text below proves that
    // a port without an address clears it. The session's port type is set even then.
    EXPECT_EQ(Qvist::GetIPAddress(local, 0, out, ipv6, ipx, true, s), Qvist::kNoAddress);
    EXPECT_EQ(std::wstring(out), L"");
    EXPECT_EQ(s->getPortType(), "LPT");

    wchar_t missing[] = L"Missing";
    EXPECT_EQ(Qvist::GetIPAddress(missing, 0, out, ipv6, ipx, true, s), Qvist::kNoAddress);

    // The printer stays but its address goes, which gives kAddressUnknown instead of the
    // kNoAddress of a local port or a missing printer. The null session shows that the lookup
    // works without one to record the port type in.
    device->addresses.erase(L"Office");
    EXPECT_EQ(Qvist::GetIPAddress(office, 0, out, ipv6, ipx, true, nullptr), Qvist::kAddressUnknown);
}

TEST_F(DeviceFunctions, AnAddressTooLongForTheBufferIsCutToFit) {
    device->addresses[L"Office"] = std::wstring(400, L'a');
    // Eight characters more than the function may use, all '#', so that a write past the end lands
    // in memory the test owns and can look at.
    std::wstring buffer(Qvist::kAddressBufferLength + 8, L'#');
    bool ipv6 = false;
    bool ipx = false;
    wchar_t office[] = L"Office";
    EXPECT_EQ(Qvist::GetIPAddress(office, 0, buffer.data(), ipv6, ipx, true, nullptr), Qvist::kAddressFound);
    // One place of the buffer goes to the terminating null, so at most kAddressBufferLength - 1
    // characters of the 400 survive.
    EXPECT_EQ(std::wstring(buffer.c_str()), std::wstring(Qvist::kAddressBufferLength - 1, L'a'));
    EXPECT_EQ(buffer[Qvist::kAddressBufferLength], L'#') << "nothing is written past the buffer";
}

TEST_F(DeviceFunctions, NetworkPortDriverByPrinterAndByConfiguration) {
    EXPECT_TRUE(Qvist::IsNetworkPortDriver(Qvist::Printer(L"Office")));
    EXPECT_FALSE(Qvist::IsNetworkPortDriver(Qvist::Printer(L"Local")));
    EXPECT_FALSE(Qvist::IsNetworkPortDriver(Qvist::Printer(L"Missing")));
    // This overload takes the printer from the config's name entry, so changing that entry below
    // is enough to turn the answer round.
    EXPECT_TRUE(Qvist::IsNetworkPortDriver(config));
    config["orvelle.printer.name"] = "Local";
    EXPECT_FALSE(Qvist::IsNetworkPortDriver(config));
}

TEST_F(DeviceFunctions, CommunityIsThePrintersValueElseTheDefault) {
    EXPECT_EQ(Qvist::getCommunityName(Qvist::Printer(L"Office")), Qvist::defaultWriteCommunity());
    // Counted before the lookup for "Missing", so the single line belongs to "Office" having no
    // stored community.
    EXPECT_EQ(log->count("getCommunityName"), 1u) << "a missing value is logged";
    EXPECT_EQ(Qvist::getCommunityName(Qvist::Printer(L"Missing")), Qvist::defaultWriteCommunity());

    EXPECT_TRUE(Qvist::setCommunityName(config, L"office-rw"));
    // Read straight from the printer's registry value, which shows that setCommunityName stored it
    // under the printer the config names and not just in the config.
    EXPECT_EQ(Qvist::PrinterRegistry(L"Office", L"SNMPCommunityName").getStringValue(), L"office-rw");
    EXPECT_EQ(Qvist::getCommunityName(config), L"office-rw");
    EXPECT_TRUE(Qvist::setCommunityName(config, L""));
    EXPECT_EQ(Qvist::getCommunityName(config), L"") << "an empty value stays empty";

    PropertyManager unnamed;
    // Without a printer name the answer is empty and not the default, unlike for a named printer
    // that does not exist.
    EXPECT_EQ(Qvist::getCommunityName(unnamed), L"");
    EXPECT_FALSE(Qvist::setCommunityName(unnamed, L"x"));
    unnamed["orvelle.printer.name"] = "Missing";
    EXPECT_FALSE(Qvist::setCommunityName(unnamed, L"x"));
    // Two writes have failed by now, one for want of a printer name and one for a missing printer,
    // yet just one line is logged.
    EXPECT_EQ(log->count("setCommunityName"), 1u);
}

TEST_F(DeviceFunctions, RetrievalFillsTheSettingsOnlyWhenTheDeviceAnswers) {
    device->addresses[L"Office"] = L"10.0.0.5";
    device->devices["10.0.0.5"]["ModelNumber"] = "KX-3050";
    device->devices["10.0.0.5"]["Drawer2"] = "Installed";
    const auto retrieve = [&](SmartPtr<MFPStatus> s) {
        PropertyManager settings;
        // Preset to "True" so that the "False" of a successful retrieval is a visible change, and
        // so that a retrieval that does nothing leaves exactly one entry.
        settings["SNMPRetrievalFailed"] = "True";
        Qvist::updateDeviceSettingsRetrieval(s, settings);
        return settings;
    };

    SmartPtr<MFPStatus> answering = status();
    // init() finds the address through the printer's port. The sessions below are given theirs by
    // setAddress() instead.
    answering->init();
    PropertyManager filled = retrieve(answering);
    EXPECT_EQ(Qvist::settingText(filled["ModelNumber"]), "KX-3050");
    EXPECT_EQ(Qvist::settingText(filled["Drawer2"]), "Installed");
    EXPECT_EQ(Qvist::settingText(filled["SNMPRetrievalFailed"]), "False");
    EXPECT_EQ(Qvist::settingText(filled["DrawersInitFlag"]), "True");

    SmartPtr<MFPStatus> silent = status();
    silent->setAddress("10.0.0.9");
    SmartPtr<MFPStatus> off = status();
    off->setAddress("10.0.0.5");
    off->setSNMP(false);
    for (SmartPtr<MFPStatus> s : {silent, off, SmartPtr<MFPStatus>()}) {
        PropertyManager untouched = retrieve(s);
        EXPECT_EQ(untouched.size(), 1u);
        EXPECT_EQ(Qvist::settingText(untouched["SNMPRetrievalFailed"]), "True");
    }
}

TEST_F(DeviceFunctions, StatusInitFindsTheAddressOnceAndFallsBackToTheDiscoveryAddress) {
    device->addresses[L"Office"] = L"10.0.0.5";
    SmartPtr<MFPStatus> s = status();
    s->init();
    EXPECT_EQ(s->getAddress(), "10.0.0.5");
    EXPECT_EQ(s->getCommunity(), Qvist::narrow(Qvist::defaultWriteCommunity()));
    EXPECT_EQ(device->snmpCalls(), 1);
    // The address moves between the two calls, so a second init() that looked it up again would
    // show 10.0.0.6.
    device->addresses[L"Office"] = L"10.0.0.6";
    s->init();
    EXPECT_EQ(s->getAddress(), "10.0.0.5") << "a second init changes nothing";
    EXPECT_EQ(device->snmpCalls(), 1);

    config["orvelle.printer.name"] = "Local";
    SmartPtr<MFPStatus> unaddressed = status();
    unaddressed->init();
    EXPECT_EQ(unaddressed->getAddress(), "");
    EXPECT_FALSE(unaddressed->isResponsive(false));
    config["LocalDiscoveryIP"] = "192.168.1.20";
    SmartPtr<MFPStatus> discovered = status();
    // SNMP has to be off before init(), because init() on a session with SNMP on goes to the
    // device, as the first count shows.
    discovered->setSNMP(false);
    discovered->init();
    EXPECT_EQ(discovered->getAddress(), "192.168.1.20");
    EXPECT_EQ(discovered->getPortType(), "TCPIP");
    // One call came from the first session and one from the unaddressed session, so the discovered
    // one added none.
    EXPECT_EQ(device->snmpCalls(), 2) << "a session with SNMP off reaches no device";
}

TEST_F(DeviceFunctions, SNMPParametersTakeThePrintersCommunityAndThePerUserSettings) {
    Qvist::setCommunityName(config, L"office-rw");
    SmartPtr<MFPStatus> s = status();
    PropertyManager settings;
    // With no SNMPv3 user set, the result is -1, but the session still gets the printer's
    // community. So -1 alone does not mean that nothing was done.
    EXPECT_EQ(Qvist::InitialiseMFPStatusSNMPParameters(s, config, settings, false), -1);
    EXPECT_EQ(s->getCommunity(), "office-rw");
    EXPECT_EQ(settings.size(), 0u) << "nothing is mirrored without the write flag";

    PropertyManager unnamed;
    // This config names no printer, so the community comes from its own entry instead of from a
    // printer's stored value.
    unnamed["SNMPCommunityName"] = "from-config";
    EXPECT_EQ(Qvist::InitialiseMFPStatusSNMPParameters(s, unnamed, settings, false), -1);
    EXPECT_EQ(s->getCommunity(), "from-config");

    device->user = QvTesting::FakeDevicePorts::SNMPv3User{"C:\\users\\me\\snmp.id", "SHA", "CFB-AES-128"};
    // Now that the fake has an SNMPv3 user the result is 0 and the session switches to version 3.
    // The write flag also mirrors the parameters into the settings, the printer's community
    // included, although the session itself does not take that one.
    EXPECT_EQ(Qvist::InitialiseMFPStatusSNMPParameters(s, config, settings, true), 0);
    EXPECT_EQ(s->getProtocolVersion(), 3);
    EXPECT_EQ(s->getCommunity(), "from-config") << "an SNMPv3 session is given no community";
    EXPECT_EQ(Qvist::settingTextW(settings["SNMPCommunityName"]), L"office-rw");
    EXPECT_EQ(Qvist::settingText(settings["SNMPVersion"]), "rbV3");
    EXPECT_EQ(Qvist::settingText(settings["AuthProtocol"]), "SHA");
    EXPECT_EQ(Qvist::InitialiseMFPStatusSNMPParameters(s, unnamed, settings, true), 0);
    EXPECT_EQ(s->getCommunity(), "from-config") << "an SNMPv3 session keeps the community it had";
    // A null session gives -1 even though a user is set and the write flag is on.
    EXPECT_EQ(Qvist::InitialiseMFPStatusSNMPParameters(nullptr, config, settings, true), -1);
}

} // namespace
