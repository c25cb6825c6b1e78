// The user's name, domain, address, date and time, and new GUIDs.
#include "pwdutils/SystemInfo.h"

#include <qvplatform/Clock.h>
#include <qvplatform/Identity.h>
#include <qvplatform/Resolver.h>
#include <qvplatform/Winsock.h>
#include <windows.h>
#include <winsock2.h>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Qvist;
namespace P = QvPlatform;

namespace {

void setVariable(const wchar_t* name, const wchar_t* value) {
    ASSERT_TRUE(SetEnvironmentVariableW(name, value));
}

TEST(SessionInfo, TheDomainIsTheDnsDomainElseAUserDomainThatIsNotTheComputer) {
    struct Case {
        const char* name;
        const wchar_t *dnsDomain, *userDomain, *computer;
        bool inDomain;
        std::wstring domain;
    };
    const Case cases[] = {
        {"a DNS domain, whatever the user domain says", L"corp.example.com", L"CORP", L"PC1", true,
         L"corp.example.com"},
        {"a local account", nullptr, L"PC1", L"PC1", false, L""},
        {"another domain", nullptr, L"CORP", L"PC1", true, L"CORP"},
        {"no user domain at all", nullptr, nullptr, L"PC1", false, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setVariable(L"USERDNSDOMAIN", c.dnsDomain);
        setVariable(L"USERDOMAIN", c.userDomain);
        setVariable(L"COMPUTERNAME", c.computer);
        std::wstring domain = L"left over";
        EXPECT_EQ(getDomainName(domain), c.inDomain);
        EXPECT_EQ(domain, c.domain);
        EXPECT_EQ(getDomainName(), c.domain);
    }
}

TEST(SessionInfo, TheAddressIsTheFirstOfThisComputersHostNameAndWinsockIsReleased) {
    char host[256] = {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    P::Resolver::addHost(host, {"192.0.2.44", "192.0.2.45"});
    EXPECT_EQ(getIPAddress(), L"192.0.2.44");
    EXPECT_EQ(P::Winsock::started(), 0);
    P::Resolver::failName(host, WSAHOST_NOT_FOUND);
    EXPECT_EQ(getIPAddress(), L"");
    EXPECT_EQ(P::Winsock::started(), 0);
    P::Winsock::failStartup(WSASYSNOTREADY);
    EXPECT_EQ(getIPAddress(), L"");
}

TEST(SessionInfo, DateAndTimeFollowTheUsersPicturesWithTwentyFourHours) {
    // 2026-03-07 15:04:05 UTC, the local time zone at UTC.
    P::Clock::setSystemTime(P::Clock::kUnixEpochAsFileTime + 1772895845ull * 10000000ull);
    P::Clock::setUtcOffset(0);
    struct Case {
        const wchar_t *datePicture, *timePicture;
        std::wstring date, time;
    };
    const Case cases[] = {
        {L"M/d/yyyy", L"h:mm:ss tt", L"3/7/2026", L"15:04:05"},
        {L"dd.MM.yy", L"'um' hh:mm", L"07.03.26", L"um 15:04"},
    };
    for (const Case& c : cases) {
        P::Locale::setShortDateFormat(c.datePicture);
        P::Locale::setTimeFormat(c.timePicture);
        EXPECT_EQ(getShortDate(), c.date);
        EXPECT_EQ(get24HrFormatTime(), c.time);
    }
}

TEST(SessionInfo, AGuidHasThirtyEightCharactersAndIsZeroWhenNoneCanBeMade) {
    P::Guids::setSequence(0x1A);
    const std::wstring guid = getGUID();
    EXPECT_EQ(guid.size(), 38u);
    EXPECT_EQ(guid, L"{0000001A-0000-4000-8000-000000000000}");
    P::Guids::failNext();
    EXPECT_EQ(getGUID(), L"{00000000-0000-0000-0000-000000000000}");
}

TEST(SessionInfo, TheUserNameIsTheNetworkUserOrEmpty) {
    P::Identity::setUserName(L"jdoe");
    EXPECT_EQ(getWindowsUserName(), L"jdoe");
    P::Identity::failUserName(ERROR_NOT_CONNECTED);
    EXPECT_EQ(getWindowsUserName(), L"");
}

} // namespace
