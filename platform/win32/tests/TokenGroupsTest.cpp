// Token groups and membership, environment expansion and the native process queries of the
// stand-in, as the Windows calls answer them.
#include "qvplatform/Groups.h"
#include "qvplatform/Processes.h"
#include "windows.h"
#include "winternl.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(TokenGroups, APrimaryTokenIsRefusedAndACopyAnswersForItsGroups) {
    // The setting applies beyond this test, which is why it ends with a reset.
    QvPlatform::Groups::setAdministrator(QvPlatform::Groups::Administrator::Effective);
    HANDLE token = nullptr;
    // The duplicate right is needed for the DuplicateToken call below.
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY | TOKEN_DUPLICATE, &token));
    BYTE sid[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof sid;
    ASSERT_TRUE(CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, sid, &size));
    // A SID has 8 fixed bytes and 4 for each sub-authority. This one has two, which gives 16.
    EXPECT_EQ(size, 16u);
    BOOL member = TRUE;
    // Membership is checked against impersonation tokens, and a process token is a primary one.
    // DuplicateToken makes the kind that is accepted.
    EXPECT_FALSE(CheckTokenMembership(token, sid, &member));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_IMPERSONATION_TOKEN));
    HANDLE copy = nullptr;
    ASSERT_TRUE(DuplicateToken(token, SecurityIdentification, &copy));
    EXPECT_TRUE(CheckTokenMembership(copy, sid, &member));
    EXPECT_TRUE(member);
    EXPECT_TRUE(IsWellKnownSid(sid, WinBuiltinAdministratorsSid));
    EXPECT_FALSE(IsWellKnownSid(sid, WinCreatorOwnerSid));
    CloseHandle(copy);
    CloseHandle(token);
    QvPlatform::Groups::reset();
}

TEST(TokenGroups, ALimitedTokenLinksToAnAdministratorsFullToken) {
    QvPlatform::Groups::setAdministrator(QvPlatform::Groups::Administrator::Linked);
    HANDLE token = nullptr;
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
    TOKEN_ELEVATION_TYPE type{};
    DWORD length = 0;
    ASSERT_TRUE(GetTokenInformation(token, TokenElevationType, &type, sizeof type, &length));
    EXPECT_EQ(type, TokenElevationTypeLimited);
    // The query hands out a new handle to the full token, which the caller has to close.
    TOKEN_LINKED_TOKEN linked{};
    ASSERT_TRUE(GetTokenInformation(token, TokenLinkedToken, &linked, sizeof linked, &length));
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    PSID administrators = nullptr;
    ASSERT_TRUE(AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0,
                                         0, 0, 0, 0, &administrators));
    BOOL member = FALSE;
    // The return value only says that the check worked; the answer is in member. That is why the
    // limited token below gives TRUE from the call and FALSE in member.
    EXPECT_TRUE(CheckTokenMembership(linked.LinkedToken, administrators, &member));
    EXPECT_TRUE(member);
    // The thread's effective token is the limited one.
    EXPECT_TRUE(CheckTokenMembership(nullptr, administrators, &member));
    EXPECT_FALSE(member);
    FreeSid(administrators);
    CloseHandle(linked.LinkedToken);
    CloseHandle(token);
    QvPlatform::Groups::reset();
}

TEST(TokenGroups, AnUnsetVariableStaysAsWrittenAndNamesHaveNoCase) {
    SetEnvironmentVariableW(L"QV_SET", L"value");
    // A null value removes the variable, so the test does not depend on the environment it was
    // started with.
    SetEnvironmentVariableW(L"QV_UNSET", nullptr);
    wchar_t out[64];
    // The name is matched without regard to case. The unknown %QV_UNSET% is copied with its signs,
    // and so is the last percent sign, which has no partner. That gives 7 + 10 + 2 = 19
    // characters, and 20 with the terminator.
    const DWORD units = ExpandEnvironmentStringsW(L"a%qv_set%b%QV_UNSET%c%", out, 64);
    EXPECT_EQ(std::wstring(out), L"avalueb%QV_UNSET%c%");
    EXPECT_EQ(units, 20u);
    // "value" and its terminator need 6 units.
    EXPECT_EQ(ExpandEnvironmentStringsW(L"%QV_SET%", out, 3), 6u); // too small: the size needed
}

TEST(TokenGroups, TheImageNameIsACountedTextAndTheBasicRecordHasItsExactSize) {
    // Registers process 4242 with parent 17, which the basic record has to report back.
    QvPlatform::Processes::addProcess({4242, 17, L"\\Device\\HarddiskVolume3\\app.exe"});
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, 4242);
    ASSERT_TRUE(process);
    // The native call is looked up by name in ntdll at run time and cast to its typed pointer by
    // way of a plain function pointer.
    auto query = reinterpret_cast<PFN_NTQUERYINFORMATIONPROCESS>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"ntdll"), "NtQueryInformationProcess")));
    ASSERT_TRUE(query);
    PROCESS_BASIC_INFORMATION basic{};
    // The size has to match exactly, so a buffer 8 bytes short is refused rather than partly
    // filled.
    EXPECT_EQ(query(process, ProcessBasicInformation, &basic, sizeof basic - 8, nullptr),
              STATUS_INFO_LENGTH_MISMATCH);
    EXPECT_EQ(query(process, ProcessBasicInformation, &basic, sizeof basic, nullptr), STATUS_SUCCESS);
    EXPECT_EQ(basic.InheritedFromUniqueProcessId, 17u);
    // Elements of 8 bytes give the alignment that the pointer inside UNICODE_STRING needs. The 64
    // bytes are too few: the path alone takes 31 * 2 = 62, and the structure comes on top.
    std::vector<uint64_t> buffer(8);
    ULONG needed = 0;
    EXPECT_EQ(query(process, ProcessImageFileName, buffer.data(), 64, &needed), STATUS_INFO_LENGTH_MISMATCH);
    // Division rounds down, so one more element makes sure that at least needed bytes are there.
    buffer.resize(needed / 8 + 1);
    ASSERT_EQ(query(process, ProcessImageFileName, buffer.data(), needed, &needed), STATUS_SUCCESS);
    const auto* name = reinterpret_cast<const UNICODE_STRING*>(buffer.data());
    // Length counts bytes and not characters, hence the halving. The text is taken by its length,
    // with no reliance on a terminator.
    EXPECT_EQ(std::u16string(name->Buffer, name->Length / 2), u"\\Device\\HarddiskVolume3\\app.exe");
    CloseHandle(process);
    EXPECT_FALSE(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, 4243));
    QvPlatform::Processes::clearProcesses();
}

} // namespace
