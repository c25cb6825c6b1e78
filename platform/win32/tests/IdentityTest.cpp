/*
 * Checks the values by which a program learns about its machine and user: new GUIDs, locale ids
 * and names, memory figures, user and computer names, and the reading of UUID text. The calls go
 * through the Win32 functions, while the QvPlatform switches fix a value or make a call fail. The
 * tests have no fixture to clean up after them, so a test that changes such a value puts it back
 * itself. Many checks concern buffer sizes, where the rules on counting the terminator differ from
 * call to call.
 */
#include "qvplatform.h"
#include "rpc.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::wstring text(const GUID& g) {
    wchar_t buffer[39];
    // The text has 38 characters, and both the buffer size and the returned count include the
    // terminator, which makes 39.
    EXPECT_EQ(StringFromGUID2(g, buffer, 39), 39);
    return std::wstring(buffer);
}

TEST(Guids, TestsCanAskForASequenceOrForFailures) {
    // The sequence number fills the first group and grows by one with each GUID, so 0x1A is
    // followed by 0x1B while the other groups stay fixed.
    QvPlatform::Guids::setSequence(0x1A);
    GUID a{}, b{};
    EXPECT_EQ(CoCreateGuid(&a), S_OK);
    EXPECT_EQ(CoCreateGuid(&b), S_OK);
    EXPECT_EQ(text(a), L"{0000001A-0000-4000-8000-000000000000}");
    EXPECT_EQ(text(b), L"{0000001B-0000-4000-8000-000000000000}");
    // Exactly the next two calls fail; the third succeeds without a reset.
    QvPlatform::Guids::failNext(2);
    EXPECT_EQ(CoCreateGuid(&a), E_FAIL);
    EXPECT_EQ(CoCreateGuid(&a), E_FAIL);
    EXPECT_EQ(CoCreateGuid(&a), S_OK);
    QvPlatform::Guids::reset();
}

TEST(Guids, RealOnesAreRandomVersionFourInUpperCaseText) {
    std::set<std::wstring> seen;
    for (int i = 0; i < 50; ++i) {
        GUID g{};
        ASSERT_EQ(CoCreateGuid(&g), S_OK);
        std::wstring t = text(g);
        EXPECT_EQ(t.size(), 38u);
        // Counting the opening brace as 0, the third group starts at index 15 with the version
        // digit and the fourth at index 20 with the variant, whose two fixed top bits leave 8, 9,
        // A or B.
        EXPECT_EQ(t[15], L'4') << t;
        EXPECT_NE(std::wstring(L"89AB").find(t[20]), std::wstring::npos) << t;
        EXPECT_EQ(t.find_first_of(L"abcdef"), std::wstring::npos) << t;
        seen.insert(t);
    }
    EXPECT_EQ(seen.size(), 50u);
    // The first two bytes of the last array form the fourth group and the other six the fifth, so
    // 1 to 8 print as 0102-030405060708.
    GUID g{0x12345678, 0x9ABC, 0xDEF0, {1, 2, 3, 4, 5, 6, 7, 8}};
    EXPECT_EQ(text(g), L"{12345678-9ABC-DEF0-0102-030405060708}");
    // One short of the 39 needed: the text would fit but its terminator would not, and the call
    // returns 0.
    wchar_t small[38];
    EXPECT_EQ(StringFromGUID2(g, small, 38), 0);
}

std::wstring language(LCID lcid) {
    wchar_t buffer[16];
    int n = GetLocaleInfoW(lcid, LOCALE_ILANGUAGE, buffer, 16);
    // The returned count includes the terminator, so one is taken off. A failure becomes a text
    // that no language id can equal.
    return n > 0 ? std::wstring(buffer, static_cast<size_t>(n - 1)) : L"<failed>";
}

// The language name in two calls, as callers ask: the length first, then into a buffer of it.
std::wstring languageName(LCID lcid) {
    int n = GetLocaleInfoW(lcid, LOCALE_SLANGUAGE, nullptr, 0);
    if (n <= 0)
        return L"<failed>";
    std::wstring text(static_cast<size_t>(n), L'\0');
    if (GetLocaleInfoW(lcid, LOCALE_SLANGUAGE, text.data(), n) != n)
        return L"<failed>";
    // The buffer was sized with room for the terminator that the call writes, so the string ends
    // in a null character that would spoil comparisons.
    text.pop_back();
    return text;
}

TEST(Locale, LanguageNamesOfKnownLocalesAndTheUserDefault) {
    EXPECT_EQ(languageName(0x0407), L"German (Germany)");
    EXPECT_EQ(languageName(0x0807), L"German (Switzerland)");
    EXPECT_EQ(languageName(0x081A), L"Serbian (Latin, Serbia)");
    EXPECT_EQ(languageName(0x0C1A), L"Serbian (Cyrillic, Serbia)");
    // 0 is the user's default language.
    EXPECT_EQ(languageName(0), L"English (United States)");
    // Locale 0 is resolved at the time of the call, so the same query now gives the Swiss name.
    QvPlatform::Locale::setUserLcid(0x0807);
    EXPECT_EQ(languageName(0), L"German (Switzerland)");
    QvPlatform::Locale::setUserLcid(0x0409);
    // A locale without a known name fails even the length query, with a different error from the
    // one for a short buffer below.
    EXPECT_EQ(GetLocaleInfoW(0x0435, LOCALE_SLANGUAGE, nullptr, 0), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    wchar_t tiny[4];
    EXPECT_EQ(GetLocaleInfoW(0x0407, LOCALE_SLANGUAGE, tiny, 4), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST(Locale, IdsStartAsEnglishAndCanBeSet) {
    EXPECT_EQ(GetUserDefaultLCID(), 0x0409u);
    EXPECT_EQ(GetSystemDefaultLangID(), 0x0409);
    EXPECT_EQ(language(LOCALE_SYSTEM_DEFAULT), L"0409");
    // Asking with no buffer returns the size needed: four hex digits and the terminator.
    EXPECT_EQ(GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_ILANGUAGE, nullptr, 0), 5);
    wchar_t tiny[4];
    EXPECT_EQ(GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_ILANGUAGE, tiny, 4), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));

    QvPlatform::Locale::setSystemLangId(0x0C0A);
    EXPECT_EQ(language(LOCALE_SYSTEM_DEFAULT), L"0c0a");
    EXPECT_EQ(GetSystemDefaultLCID(), 0x0C0Au);
    // The special id comes back as it was set and is not resolved to a real locale.
    QvPlatform::Locale::setUserLcid(LOCALE_CUSTOM_DEFAULT);
    EXPECT_EQ(GetUserDefaultLCID(), static_cast<LCID>(LOCALE_CUSTOM_DEFAULT));
    // The sublanguage sits above the ten bits of the primary language: 0x02 shifted left by 10 is
    // 0x0800, and with 0x07 added that makes 0x0807.
    QvPlatform::Locale::setUserLangId(MAKELANGID(0x07, 0x02)); // German, Switzerland
    LANGID user = GetUserDefaultLangID();
    EXPECT_EQ(user, 0x0807);
    EXPECT_EQ(PRIMARYLANGID(user), 0x07);
    EXPECT_EQ(SUBLANGID(user), 0x02);
    EXPECT_EQ(language(0x0411), L"0411");
    QvPlatform::Locale::reset();
    EXPECT_EQ(GetUserDefaultLangID(), 0x0409);
}

TEST(Memory, StatusIsRealUnlessSetAndCanFail) {
    MEMORYSTATUSEX m{};
    // The structure is all zero here, so its length field does not match and the call is refused.
    EXPECT_FALSE(GlobalMemoryStatusEx(&m)) << "dwLength must be set";
    m.dwLength = sizeof m;
    ASSERT_TRUE(GlobalMemoryStatusEx(&m));
    EXPECT_GT(m.ullTotalPhys, 0u);
    EXPECT_LE(m.ullAvailPhys, m.ullTotalPhys);
    EXPECT_EQ(m.ullTotalVirtual, 0x7FFFFFFE0000ull);
    EXPECT_LT(m.ullAvailVirtual, m.ullTotalVirtual);

    QvPlatform::Memory::setAvailable(1000, 314572799);
    ASSERT_TRUE(GlobalMemoryStatusEx(&m));
    EXPECT_EQ(m.ullAvailPhys, 1000u);
    EXPECT_EQ(m.ullAvailVirtual, 314572799u);
    // One call fails and the next works again, with no reset between them.
    QvPlatform::Memory::failNext();
    EXPECT_FALSE(GlobalMemoryStatusEx(&m));
    EXPECT_TRUE(GlobalMemoryStatusEx(&m));
    QvPlatform::Memory::reset();
}

// Returns 0 when the status call fails. The fresh structure needs its length set before each call.
uint64_t availableVirtual() {
    MEMORYSTATUSEX m{};
    m.dwLength = sizeof m;
    return GlobalMemoryStatusEx(&m) ? m.ullAvailVirtual : 0;
}

// The available address space follows the process's own mappings once its figures are read
// afresh (a reset, or 10 ms later), and a forked child reads its own mappings at once, not
// those of the parent it was forked from, nor the figure its parent last read.
TEST(Memory, AvailableVirtualFollowsTheProcessOwnMappingsInAForkedChildToo) {
    // One gibibyte is large enough to stand out from other changes in the process's mappings, and
    // the checks ask for only half of it to leave room for those.
    constexpr uint64_t kRegion = uint64_t(1) << 30;
    QvPlatform::Memory::reset();
    const uint64_t before = availableVirtual();
    // With no access rights and no reserve, the mapping uses up address space without needing that
    // much memory.
    void* region = mmap(nullptr, kRegion, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(region, MAP_FAILED);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit code: 1 if its first reading does not show the region, 2
    // if unmapping its own copy changes nothing, 0 if both are right. It leaves through _exit so
    // that it does not carry on as a second run of the test program.
    if (child == 0) {
        const uint64_t inChild = availableVirtual();
        if (before - inChild < kRegion / 2)
            _exit(1);
        // This unmaps the region in the child alone; the parent's mapping stays and is still
        // counted in the parent's next reading.
        munmap(region, kRegion);
        QvPlatform::Memory::reset();
        _exit(availableVirtual() - inChild > kRegion / 2 ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 1) << "the child kept the figure its parent read";
    EXPECT_NE(WEXITSTATUS(status), 2) << "the child read its parent's mappings";
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // The figures may be remembered for a short time, so a reset comes before each new reading in
    // the parent.
    QvPlatform::Memory::reset();
    const uint64_t mapped = availableVirtual();
    EXPECT_GT(before - mapped, kRegion / 2) << "the parent's region is counted";
    munmap(region, kRegion);
    QvPlatform::Memory::reset();
    EXPECT_GT(availableVirtual() - mapped, kRegion / 2);
}

TEST(Identity, TheUserNameIsSettableAndFollowsTheTwoCallSizeRules) {
    wchar_t buffer[260];
    DWORD length = 260;
    EXPECT_EQ(WNetGetUserW(nullptr, buffer, &length), static_cast<DWORD>(NO_ERROR));
    EXPECT_STREQ(buffer, L"user");
    QvPlatform::Identity::setUserName(L"Test Person");
    // The name has 11 characters, so a buffer of 4 is refused and the length becomes 12,
    // terminator included.
    length = 4;
    EXPECT_EQ(WNetGetUserW(nullptr, buffer, &length), static_cast<DWORD>(ERROR_MORE_DATA));
    EXPECT_EQ(length, 12u);
    DWORD size = 2;
    EXPECT_FALSE(GetUserNameW(buffer, &size));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(size, 12u);
    // The failed call has left the needed 12 in size, so repeating it with the same variable
    // succeeds.
    EXPECT_TRUE(GetUserNameW(buffer, &size));
    EXPECT_STREQ(buffer, L"Test Person");
    // The chosen error is returned even though the buffer is now large enough.
    QvPlatform::Identity::failUserName(ERROR_NOT_CONNECTED);
    length = 260;
    EXPECT_EQ(WNetGetUserW(nullptr, buffer, &length), static_cast<DWORD>(ERROR_NOT_CONNECTED));
    QvPlatform::Identity::reset();
}

TEST(Identity, TheComputerNameIsSettableAndFollowsTheTwoCallSizeRules) {
    QvPlatform::Identity::setComputerName(L"office-pc-number-1");
    DWORD size = 0;
    EXPECT_FALSE(GetComputerNameExW(ComputerNameDnsHostname, nullptr, &size));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MORE_DATA));
    EXPECT_EQ(size, 19u);
    wchar_t buffer[32] = {};
    // Size still holds the 19 from the refused call, terminator included. On success it becomes
    // 18, the characters alone, so the two results differ by one.
    EXPECT_TRUE(GetComputerNameExW(ComputerNameDnsHostname, buffer, &size));
    EXPECT_STREQ(buffer, L"office-pc-number-1");
    EXPECT_EQ(size, 18u);
    // The NetBIOS form is cut to 15 characters in upper case.
    size = 32;
    EXPECT_TRUE(GetComputerNameExW(ComputerNameNetBIOS, buffer, &size));
    EXPECT_STREQ(buffer, L"OFFICE-PC-NUMBE");
    QvPlatform::Identity::failComputerName(ERROR_NOT_ENOUGH_MEMORY);
    // Success changes size to the length of the name, so the full capacity is put back before
    // another call.
    size = 32;
    EXPECT_FALSE(GetComputerNameExW(ComputerNameDnsHostname, buffer, &size));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    QvPlatform::Identity::reset();
    size = 32;
    EXPECT_TRUE(GetComputerNameExW(ComputerNameDnsHostname, buffer, &size));
    EXPECT_GT(size, 0u);
}

} // namespace

TEST(UuidStrings, TheFiveGroupsAreReadAndAnythingElseRefused) {
    UUID id{};
    ASSERT_EQ(UuidFromStringW(L"6B29FC40-ca47-1067-B31D-00DD010662DA", &id), RPC_S_OK);
    EXPECT_EQ(id.Data1, 0x6B29FC40u);
    EXPECT_EQ(id.Data2, 0xCA47);
    EXPECT_EQ(id.Data3, 0x1067);
    // The first three groups are read as numbers, but the last two are kept as bytes in the order
    // they are written.
    const uint8_t tail[8] = {0xB3, 0x1D, 0x00, 0xDD, 0x01, 0x06, 0x62, 0xDA};
    EXPECT_EQ(std::memcmp(id.Data4, tail, 8), 0);
    // The id still holds the value read above, so a zero here shows that the call really wrote to
    // it.
    ASSERT_EQ(UuidFromStringW(nullptr, &id), RPC_S_OK);
    EXPECT_EQ(id.Data1, 0u) << "a null string is the nil UUID";
    // The refused texts are an empty one, one in braces, one a digit short, one a digit long, one
    // with a G, one that lacks a dash yet has the right length of 36, one with a line end after it
    // and one with a space before it.
    for (const wchar_t* bad :
         {L"", L"{6B29FC40-CA47-1067-B31D-00DD010662DA}", L"6B29FC40-CA47-1067-B31D-00DD010662D",
          L"6B29FC40-CA47-1067-B31D-00DD010662DA0", L"6B29FC40-CA47-1067-B31D-00DD010662DG",
          L"6B29FC40CA47-1067-B31D-00DD010662DA0", L"6B29FC40-CA47-1067-B31D-00DD010662DA\r\n",
          L" 6B29FC40-CA47-1067-B31D-00DD010662DA"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(bad)));
        EXPECT_EQ(UuidFromStringW(bad, &id), RPC_S_INVALID_STRING_UUID);
    }
}
