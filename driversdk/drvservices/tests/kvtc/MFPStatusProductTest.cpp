// The device's product name and its model families, against the real agent: one GET per cache
// lifetime, "Universal" for a silent device or an empty answer.
#include "SnmpSessionFixture.h"
#include "testing/UdpResponder.h"

#include <set>
#include <utility>

using Qvist::MFPStatus;
using Qvist::SmartPtr;

namespace QvTesting {
namespace {

using Predicate = bool (MFPStatus::*)();
const std::pair<const char*, Predicate> kPredicates[] = {
    {"Quenby", &MFPStatus::isQuenbyModel},
    {"Tarrow", &MFPStatus::isTarrowModel},
    {"VQ", &MFPStatus::isVQModel},
    {"UniVQ", &MFPStatus::isUniVQModel},
    {"ExVQ", &MFPStatus::isExVQModel},
    {"Tolv", &MFPStatus::isTolvModel},
    {"UniTolv", &MFPStatus::isUniTolvModel},
    {"ExTolv", &MFPStatus::isExTolvModel},
    {"Kelvarn", &MFPStatus::isKelvarnModel},
    {"ExKelvarn", &MFPStatus::isExKelvarnModel},
    {"Istrel", &MFPStatus::isIstrelModel},
    {"ExIstrel", &MFPStatus::isExIstrelModel},
    {"Hollet", &MFPStatus::isHolletModel},
    {"Galwyn", &MFPStatus::isGalwynModel},
    {"Merv", &MFPStatus::isMervModel},
    {"FunctionAuth", &MFPStatus::isFunctionAuthModel},
    {"DunmereFerrow", &MFPStatus::isDunmereFerrowModel},
    {"Lomaris", &MFPStatus::isLomarisModel},
    {"CVX", &MFPStatus::isCVXModel},
    {"Universal", &MFPStatus::isUniversalModel},
};

// The names of the predicates that hold, the product asked first.
std::set<std::string> familiesOf(MFPStatus& s) {
    s.getProduct();
    std::set<std::string> holding;
    for (const auto& [name, predicate] : kPredicates)
        if ((s.*predicate)())
            holding.insert(name);
    return holding;
}

using Families = std::set<std::string>;

TEST_F(SnmpSessionTest, ProductNamesSortTheDeviceIntoItsFamilies) {
    const struct {
        std::string product;
        std::wstring reported;
        Families families;
    } cases[] = {
        {"KESTROVA Mervale 9080", L"KESTROVA Mervale 9080", {"Merv", "FunctionAuth", "CVX"}},
        {"KESTROVA Mervale 8060", L"KESTROVA Mervale 8060", {"Merv", "CVX"}},
        {"PELMORA Dunmere 1145", L"PELMORA Dunmere 1145", {"DunmereFerrow", "CVX"}},
        {"Zenlore Z6090", L"Zenlore Z6090", {"Hollet", "FunctionAuth", "CVX"}},
        {"KVTC-EXI4065", L"KVTC-EXI4065", {"Istrel", "ExIstrel", "CVX"}},
        {"KESTROVA Lomaris B40", L"KESTROVA Lomaris B40", {"Lomaris", "FunctionAuth", "CVX"}},
        // The families off the platform leave it universal.
        {"KESTROVA Quenby 1520", L"KESTROVA Quenby 1520", {"Quenby", "Universal"}},
        {"KESTROVA Tarrow 2220", L"KESTROVA Tarrow 2220", {"Tarrow", "Universal"}},
        {"KESTROVA EX-VQ 2025", L"KESTROVA EX-VQ 2025", {"VQ", "UniVQ", "Universal"}},
        {"KESTROVA EX-TOLV 3050", L"KESTROVA EX-TOLV 3050", {"Tolv", "UniTolv", "Universal"}},
        {"KESTROVA EX-KELVARN 7010", L"KESTROVA EX-KELVARN 7010", {"Kelvarn", "Universal"}},
        {"KESTROVA EX-ISTREL 3560", L"KESTROVA EX-ISTREL 3560", {"Istrel", "Universal"}},
        {"KESTROVA EX-VQ 2035", L"KESTROVA EX-VQ 2035", {"VQ", "ExVQ", "CVX"}},
        // No model number, another letter case, and an empty answer.
        {"KESTROVA", L"KESTROVA", {"Universal"}},
        {"KESTROVA mervale 9080", L"KESTROVA mervale 9080", {"Universal"}},
        {"", L"Universal", {"Universal"}},
    };
    for (const auto& c : cases) {
        agent->setString(kModelObject, c.product);
        SmartPtr<MFPStatus> s = session(kV2c);
        const int before = agent->requests();
        EXPECT_EQ(familiesOf(*s), c.families) << c.product;
        EXPECT_EQ(s->getProduct(), c.reported) << c.product;
        familiesOf(*s);
        EXPECT_EQ(agent->requests() - before, 1) << c.product << ": one GET per cache lifetime";
        s->setResponsive(true);
        EXPECT_EQ(familiesOf(*s), c.families) << c.product;
        EXPECT_EQ(agent->requests() - before, 2) << c.product << ": asked again after setResponsive";
    }
}

TEST_F(SnmpSessionTest, FlagsNotYetKnownCountAsNoFamily) {
    agent->setString(kModelObject, "KESTROVA EX-KELVARN 7020");
    SmartPtr<MFPStatus> s = session(kV2c);
    const int before = agent->requests();
    EXPECT_FALSE(s->isExKelvarnModel()) << "read as it is: not known yet";
    EXPECT_FALSE(s->isExIstrelModel());
    EXPECT_EQ(agent->requests(), before);
    EXPECT_TRUE(s->isKelvarnModel());
    EXPECT_TRUE(s->isExKelvarnModel());
    EXPECT_EQ(agent->requests() - before, 1);

    s->setProduct(L"");
    EXPECT_TRUE(s->isExKelvarnModel()) << "an empty product keeps the flags";
    EXPECT_TRUE(s->isCVXModel());
    s->setProduct(L"KESTROVA Galwyn 5585");
    EXPECT_TRUE(s->isGalwynModel());
    EXPECT_FALSE(s->isKelvarnModel());
    EXPECT_EQ(agent->requests() - before, 1) << "a stored product is not asked for";
}

TEST_F(SnmpSessionTest, ASilentDeviceIsUniversalAndAskedOncePerCacheLifetime) {
    quickTimeouts();
    UdpResponder device;
    SmartPtr<MFPStatus> s(new MFPStatus(device.address(), "", config, driverObjectNames()));
    s->setRetry(0);
    EXPECT_EQ(familiesOf(*s), Families{"Universal"});
    EXPECT_EQ(s->getProduct(), L"Universal");
    EXPECT_EQ(device.datagrams(), 1);
    s->setResponsive(true);
    EXPECT_TRUE(s->isUniversalModel());
    EXPECT_FALSE(s->isCVXModel());
    EXPECT_EQ(device.datagrams(), 2);
}

} // namespace
} // namespace QvTesting
