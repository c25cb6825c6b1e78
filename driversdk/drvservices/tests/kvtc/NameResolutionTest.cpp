// Names to numeric addresses through the stand-in's resolver (numeric texts, the hosts table,
// injected failures, its IPv4 fallback in a process without getaddrinfo), and the socket tests.
#include "core/TextConv.h"
#include "kvtc/snmp/AddressText.h"
#include "kvtc/snmp/NameResolution.h"
#include "qvplatform/Ipx.h"
#include "qvplatform/Resolver.h"
#include "snmp/Snmp.h"
#include "testing/CaptureLogger.h"
#include "testing/SecondProcess.h"
#include "winsock2.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace Resolver = QvPlatform::Resolver;

// Checks how a host name becomes a numeric address, and what the caller's buffer and the socket
// error hold when it does not. Each test starts from three known hosts: one with IPv4 only, one
// with both families and one with IPv6 only. Most go through resolve(), whose preset text tells an
// untouched output from a written one. The IPv4-only fallback needs a process of its own, so the
// last test starts the disabled one as a second process and takes its exit code as the result.
class NameResolution : public ::testing::Test {
protected:
    void SetUp() override {
        Resolver::addHost("printer-7", {"192.0.2.7"});
        // The order matters: the ordinary path returns the last address listed, here the IPv6 one,
        // while the fallback returns the IPv4 one.
        Resolver::addHost("dual", {"192.0.2.8", "2001:db8::8"});
        Resolver::addHost("only-v6", {"2001:db8::9"});
    }
    // The logger is shared by the whole process, so one installed by a test is removed here before
    // the next test runs.
    void TearDown() override { Qvist::Services::Logger::setInstance(nullptr); }

    // The numeric address of a name, "unchanged" when it did not resolve.
    static std::wstring resolve(const std::wstring& name) {
        std::wstring out = L"unchanged";
        Qvist::GetControllerIpByName(name, out);
        return out;
    }
};

TEST_F(NameResolution, NumericTextsComeBackAsTheyAreAndNamesFromTheHostsTable) {
    const struct {
        const wchar_t* name;
        const wchar_t* numeric;
    } cases[] = {
        {L"10.1.2.3", L"10.1.2.3"},      {L"FE80::1", L"fe80::1"},  {L"printer-7", L"192.0.2.7"},
        {L"PRINTER-7", L"192.0.2.7"},    {L"dual", L"2001:db8::8"}, // the last address the resolver lists
        {L"unknown-host", L"unchanged"},
    };
    // Read before the loop, which ends with a name that does not resolve, so the failing path has
    // to balance its start-ups as well.
    const int startups = Snmp::socket_startups();
    for (const auto& c : cases)
        EXPECT_EQ(resolve(c.name), c.numeric) << Qvist::narrow(c.name);
    EXPECT_EQ(Snmp::socket_startups(), startups) << "every start-up has its clean-up";
    EXPECT_EQ(resolve(L""), L"unchanged");
    // A null name with a null buffer is refused with false and no access to either.
    EXPECT_FALSE(Qvist::GetControllerIpByName(nullptr, nullptr));
}

TEST_F(NameResolution, AFailedLookupLeavesTheResolversStatusAndTheBufferAsItWas) {
    // The name is in the hosts table, so only the injected failure can stop it, and the status
    // checked below must be the injected one.
    Resolver::failName("printer-7", WSATRY_AGAIN);
    wchar_t out[Qvist::kAddressBufferLength] = L"kept";
    EXPECT_FALSE(Qvist::GetControllerIpByName(L"printer-7", out));
    EXPECT_EQ(WSAGetLastError(), WSATRY_AGAIN);
    EXPECT_EQ(std::wstring(out), L"kept");
    // A second failure of another kind shows that the status belongs to the latest lookup and is
    // not left over from the first.
    EXPECT_FALSE(Qvist::GetControllerIpByName(L"unknown-host", out));
    EXPECT_EQ(WSAGetLastError(), WSAHOST_NOT_FOUND);
    // The buffer that kept its text through two failures is overwritten on the first success.
    EXPECT_TRUE(Qvist::GetControllerIpByName(L"dual", out));
    EXPECT_EQ(std::wstring(out), L"2001:db8::8");
}

TEST_F(NameResolution, TheResolversStepsAreTracedInThePerformanceCategory) {
    auto log = QvTesting::CaptureLogger::install("performance");
    resolve(L"printer-7");
    const std::vector<std::string> expected{
        "[Performance] pre getaddrinfo \"printer-7\" \"(null)\"\n", "[Performance] post getaddrinfo 0\n",
        "[Performance] pre getnameinfo\n", "[Performance] post getnameinfo\n"};
    const std::vector<std::string> lines = log->lines();
    // Stops the test on a different count, because the loop uses the same index for both lists.
    ASSERT_EQ(lines.size(), expected.size());
    // Compares line ends only, as each line may begin with text that comes before the category.
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].ends_with(expected[i])) << lines[i];
}

TEST_F(NameResolution, ANameIsReachableWhenASessionOpensAndItResolves) {
    wchar_t scratch[Qvist::kAddressBufferLength] = {};
    // The scratch buffer is more than working space: after a success it holds the resolved
    // address.
    EXPECT_TRUE(Qvist::IsReachableName(L"printer-7", scratch));
    EXPECT_EQ(std::wstring(scratch), L"192.0.2.7");
    EXPECT_FALSE(Qvist::IsReachableName(L"unknown-host", scratch));
}

TEST_F(NameResolution, IpxIsSupportedOnlyWithAnIpxNetwork) {
    // Asked before the network is added, so the change to true can come only from that one entry.
    EXPECT_FALSE(Qvist::IsIPXSupported());
    QvPlatform::Ipx::addNetwork(0x0000000A, {0, 0x80, 0xC7, 0, 0, 1});
    EXPECT_TRUE(Qvist::IsIPXSupported());
}

// Run as a second process (whose resolver is bound afresh): with no getaddrinfo in the socket
// library the IPv4-only fallback on gethostbyname answers.
TEST_F(NameResolution, DISABLED_WithoutAddressInformationTheIPv4FallbackAnswers) {
    // Has to come before the first lookup, because the resolver chooses its functions when it is
    // bound.
    Resolver::hideAddressInfo();
    const int before = Resolver::lookups();
    EXPECT_EQ(resolve(L"10.1.2.3"), L"10.1.2.3");
    EXPECT_EQ(Resolver::lookups(), before) << "a numeric text needs no lookup";
    EXPECT_EQ(resolve(L"printer-7"), L"192.0.2.7");
    EXPECT_EQ(resolve(L"dual"), L"192.0.2.8") << "IPv4 addresses only";
    EXPECT_EQ(resolve(L"only-v6"), L"unchanged");
    // Numeric, but IPv6: the fallback treats it neither as a finished address nor as a name it can
    // find.
    EXPECT_EQ(resolve(L"fe80::1"), L"unchanged");
}

TEST_F(NameResolution, AProcessWithoutAddressInformationResolvesThroughItsFallback) {
    std::string output;
    // The DISABLED_ prefix keeps googletest from running that test in a normal run, so it is named
    // here in full; a rename has to be made in both places. Its output is shown if the exit code
    // is not 0.
    EXPECT_EQ(QvTesting::runTestOnThisRoot(
                  "NameResolution.DISABLED_WithoutAddressInformationTheIPv4FallbackAnswers", output),
              0)
        << output;
}

} // namespace
