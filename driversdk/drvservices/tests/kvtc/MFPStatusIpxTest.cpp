// A printer on an IPX network: the session reads from the real snmpd behind a relay node of the
// socket stand-in's IPX network, under SNMPv2c and SNMPv3.
#include "SnmpSessionFixture.h"
#include "kvtc/snmp/SNMPSettings.h"
#include "snmp/Snmp.h"
#include "testing/IpxTestNetwork.h"
#include "testing/UdpResponder.h"

#include <string>

using Qvist::MFPStatus;
using Qvist::SmartPtr;

namespace QvTesting {
namespace {

class IpxPrinter : public SnmpSessionTest, public ::testing::WithParamInterface<SnmpSessionTest::Security> {
protected:
    void SetUp() override {
        SnmpSessionTest::SetUp();
        agent->setString(kModelObject, "IPX Model 42");
        joinIpxNetwork();
        address = addIpxRelay(0x10, agent->port());
    }

    std::string address;
};

TEST_P(IpxPrinter, ReadsTheProductNameThroughTheRelay) {
    SmartPtr<MFPStatus> s(new MFPStatus(address, "", config, driverObjectNames()));
    if (GetParam() == kV2c)
        s->setCommunity(agent->writeCommunity);
    else
        useV3(*s, SnmpAgent::shaAesUser());
    std::wstring name;
    EXPECT_EQ(s->getString(kModelObject, name), 0);
    EXPECT_EQ(name, L"IPX Model 42");
    EXPECT_TRUE(s->isResponsive(false));
    EXPECT_GE(agent->requests(), 1);
}

// The driver's read default, beside its write default, is what a discovery without a community
// sends.
TEST_F(IpxPrinter, ADiscoveryWithoutCommunitySendsTheDriversReadDefault) {
    EXPECT_EQ(Qvist::defaultReadCommunity(), L"public");
    Qvist::setDefaultReadCommunity(L"site-read");
    quickTimeouts();
    int status = 99;
    Snmp session(status, IpxSockAddress());
    SnmpCollection<GenAddress> found;
    EXPECT_EQ(session.broadcast_discovery_ipx(found, 1, IpxSockAddress("0000000a:ffffffffffff/36879"),
                                              version2c, nullptr),
              0);
    Qvist::setDefaultReadCommunity(L"public");
    const auto sent = QvPlatform::Ipx::sent();
    ASSERT_FALSE(sent.empty());
    const auto request = UdpResponder::parse(sent.back().bytes);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->community, "site-read");
}

INSTANTIATE_TEST_SUITE_P(Versions, IpxPrinter,
                         ::testing::Values(SnmpSessionTest::kV2c, SnmpSessionTest::kV3ShaAes),
                         [](const auto& info) { return info.param == SnmpSessionTest::kV2c ? "v2c" : "v3"; });

} // namespace
} // namespace QvTesting
