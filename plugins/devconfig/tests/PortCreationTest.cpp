// The chosen printer's Standard TCP/IP port on the spooler stand-in: the port record the monitor
// gets, the printer switched to the port or the address kept when it may not be switched, the
// host's new device object, and the refusals that change nothing.
#include "fixture/DiscoveryFixture.h"

#include "kvtc/snmp/PortData.h"
#include "core/LittleEndian.h"
#include "qvplatform/Spooler.h"
#include "winerror.h"

namespace QvTesting {
namespace {

namespace Spool = QvPlatform::Spooler;

// Reads a text field of `width` 16-bit little-endian units starting at byte `offset`, up to the
// first zero unit. The width counts units, not bytes: 49 units from 144 cover bytes 144 to 241. A
// field without a terminator comes back with all its units, so a lost terminator shows as a text
// that is too long. The field must lie inside the record.
std::wstring textAt(const std::vector<uint8_t>& record, size_t offset, size_t width) {
    std::wstring text;
    for (size_t i = 0; i < width; ++i) {
        const uint16_t unit = Qvist::LittleEndian::loadU16(record.data() + offset + 2 * i);
        if (unit == 0)
            break;
        text += static_cast<wchar_t>(unit);
    }
    return text;
}

// Looks the port up by its exact name and returns a copy, or nothing when the spooler has no such
// port.
std::optional<Spool::PortSetup> port(const std::wstring& name) {
    for (const Spool::PortSetup& p : Spool::ports())
        if (p.name == name)
            return p;
    return std::nullopt;
}

class PortCreation : public DiscoveryFixture {
protected:
    // The printer of the found row, selected.
    void choose(const DeviceSpec& device) {
        // The device has to answer before it is queried, and the query has to fill the list before
        // a row can be selected. With one device started, its row is index 0.
        startDevices({device});
        makeDiscovery();
        settings({});
        ASSERT_TRUE(discovery->queryDevice(device.address, 1));
        discovery->listData()->setSelectedIndex(0);
    }
    std::wstring printerPort() { return Spool::printer(L"Office")->setup.port; }
};

const DeviceSpec kDevice{"127.0.0.20", "KESTROVA VELORA2025", "Floor 1"};

TEST_F(PortCreation, TheChosenPrinterGetsItsPortAndANewDeviceObject) {
    choose(kDevice);
    Qvist::MFPStatus* before = host->getMFPStatus().get();

    EXPECT_TRUE(discovery->createPort());

    const auto made = port(L"IP_127.0.0.20");
    ASSERT_TRUE(made);
    const std::vector<uint8_t>& record = made->config;
    // Has to hold before the fixed offsets are read: the last field starts at 960 and takes four
    // bytes, which ends exactly at 964.
    ASSERT_EQ(record.size(), 964u);
    using Qvist::LittleEndian::loadU32;
    // The name field is 64 units, 128 bytes, which is why the version follows at 128. The other
    // texts work the same way: 312 plus 33 units of two bytes gives 378.
    EXPECT_EQ(textAt(record, 0, 64), L"IP_127.0.0.20");
    EXPECT_EQ(loadU32(record.data() + 128), 1u);   // version
    EXPECT_EQ(loadU32(record.data() + 132), 1u);   // raw TCP
    EXPECT_EQ(loadU32(record.data() + 136), 964u); // size
    EXPECT_EQ(loadU32(record.data() + 140), 0u);
    EXPECT_EQ(textAt(record, 144, 49), L"127.0.0.20");
    EXPECT_EQ(textAt(record, 242, 33), L"public");
    EXPECT_EQ(loadU32(record.data() + 308), 0u); // double spool
    EXPECT_EQ(textAt(record, 312, 33), L"");
    EXPECT_EQ(textAt(record, 378, 16), L"127.0.0.20");
    // The 542 bytes between the last text and the port number must be zero, so that nothing left
    // in memory gets into the record.
    EXPECT_TRUE(std::all_of(record.begin() + 410, record.begin() + 952, [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(loadU32(record.data() + 952), 9100u);
    EXPECT_EQ(loadU32(record.data() + 956), 1u); // SNMP on
    EXPECT_EQ(loadU32(record.data() + 960), 1u); // device index

    EXPECT_EQ(printerPort(), L"IP_127.0.0.20");
    // The address is kept in this setting only when the printer could not be switched; here the
    // port itself carries it.
    EXPECT_EQ(modelValue("LocalDiscoveryIP"), "");
    ASSERT_TRUE(host->getMFPStatus());
    EXPECT_NE(host->getMFPStatus().get(), before);
    EXPECT_EQ(host->getMFPStatus()->getAddress(), "127.0.0.20");
    EXPECT_EQ(host->getMFPStatus()->getProduct(), L"KESTROVA VELORA2025");
}

TEST_F(PortCreation, APrinterThatMayNotBeSwitchedKeepsTheAddressForTheDevice) {
    choose(kDevice);
    // Only the switch of the printer is refused, so the port is still made and the call still
    // succeeds. The address then goes into the setting, and the host's device object is made for
    // it as well.
    Spool::failCall("SetPrinterW", ERROR_ACCESS_DENIED);
    EXPECT_TRUE(discovery->createPort());
    EXPECT_NE(printerPort(), L"IP_127.0.0.20");
    EXPECT_EQ(modelValue("LocalDiscoveryIP"), "127.0.0.20");
    EXPECT_EQ(host->getMFPStatus()->getAddress(), "127.0.0.20");
}

TEST_F(PortCreation, WithoutTheRightToAdministerNothingChanges) {
    choose(kDevice);
    // Holding a reference keeps the old object alive, so the equality below proves that the host
    // still has the same object and not a new one like it.
    Qvist::SmartPtr<Qvist::MFPStatus> before = host->getMFPStatus();
    const std::wstring portBefore = printerPort();
    Spool::setServerAccess(0);
    EXPECT_FALSE(discovery->createPort());
    EXPECT_FALSE(port(L"IP_127.0.0.20"));
    EXPECT_EQ(printerPort(), portBefore);
    EXPECT_EQ(host->getMFPStatus(), before);
    EXPECT_EQ(modelValue("LocalDiscoveryIP"), "");
}

TEST_F(PortCreation, AFailedSizeQueryOrARefusedPortChangesNothing) {
    for (const char* call : {"GetPrinterW", "XcvDataW"}) {
        choose(kDevice);
        const std::wstring portBefore = printerPort();
        Spool::failCall(call, ERROR_ACCESS_DENIED);
        EXPECT_FALSE(discovery->createPort()) << call;
        EXPECT_EQ(printerPort(), portBefore) << call;
        // Comes before the next round, whose `choose` must run without the refusal. The lines
        // after it drop what this round started, as the device is started again at the same
        // address.
        Spool::clearFailures();
        relay.reset();
        agents.clear();
    }
}

TEST_F(PortCreation, NoRowChosenMakesNoPort) {
    choose(kDevice);
    // The device stays in the list and only the selection goes, so the refusal can come from
    // nothing but the missing choice.
    discovery->listData()->setSelectedIndex(Qvist::XUL::DefaultListViewData::kNoSelection);
    EXPECT_FALSE(discovery->createPort());
    EXPECT_FALSE(port(L"IP_127.0.0.20"));
}

TEST(PortData, AnIPv6AddressGoesWholeIntoTheHostAddressAndTextsKeepTheirTerminator) {
    // One character more than the 49-unit address field can hold beside its terminator, so 48 of
    // them are expected back.
    const std::wstring longAddress(49, L'a');
    const std::vector<uint8_t> record = Qvist::portData1(
        L"IP_" + longAddress, longAddress, true, std::wstring(40, L'c'), Qvist::IPv6AddressField::kEmpty);
    EXPECT_EQ(textAt(record, 144, 49), std::wstring(48, L'a'));
    // Looks at the last unit of the field itself, at byte 240, as `textAt` would also stop at the
    // field's end.
    EXPECT_EQ(Qvist::LittleEndian::loadU16(record.data() + 144 + 2 * 48), 0u);
    // "IP_" and 49 letters make 52 characters, which fit the 64 units of the name, so the name
    // comes back whole.
    EXPECT_EQ(textAt(record, 0, 64), (L"IP_" + longAddress).substr(0, 52));
    EXPECT_EQ(textAt(record, 242, 33), std::wstring(32, L'c'));
    EXPECT_EQ(textAt(record, 378, 16), L"");
    const std::vector<uint8_t> v4 =
        Qvist::portData1(L"IP_1.2.3.4", L"255.255.255.255x", false, L"", Qvist::IPv6AddressField::kEmpty);
    EXPECT_EQ(textAt(v4, 378, 16), L"255.255.255.255");
}

} // namespace
} // namespace QvTesting
