#include "qvplatform/EventLog.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Security.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(EventLog, ReportedEventsAreRecordedWithTheirSourceAndOnlyWhileRegistered) {
    HANDLE h = RegisterEventSourceW(nullptr, L"qv3Logger");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(QvPlatform::EventLog::openSources(L"qv3Logger"), 1);
    LPCWSTR text = L"File could not be opened!";
    EXPECT_TRUE(ReportEventW(h, EVENTLOG_ERROR_TYPE, 0, 0, nullptr, 1, 0, &text, nullptr));
    auto events = QvPlatform::EventLog::events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].source, L"qv3Logger");
    EXPECT_EQ(events[0].type, EVENTLOG_ERROR_TYPE);
    EXPECT_EQ(events[0].strings, std::vector<std::wstring>{text});
    EXPECT_TRUE(DeregisterEventSource(h));
    EXPECT_EQ(QvPlatform::EventLog::openSources(L"qv3Logger"), 0);
    EXPECT_FALSE(ReportEventW(h, EVENTLOG_ERROR_TYPE, 0, 0, nullptr, 1, 0, &text, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(RegisterEventSourceW(L"\\\\other", L"qv3Logger"), nullptr);
}

TEST(Security, AListBuiltFromEntriesIsRecordedWhenSetOnAFile) {
    wchar_t user[] = L"CURRENT_USER";
    wchar_t others[] = L"Authenticated Users";
    EXPLICIT_ACCESSW ea[2] = {};
    ea[0].grfAccessPermissions = GENERIC_READ;
    ea[0].grfAccessMode = GRANT_ACCESS;
    ea[0].Trustee.TrusteeForm = TRUSTEE_IS_NAME;
    ea[0].Trustee.ptstrName = others;
    ea[1].grfAccessPermissions = GENERIC_READ | GENERIC_WRITE | DELETE;
    ea[1].grfAccessMode = SET_ACCESS;
    ea[1].Trustee.TrusteeForm = TRUSTEE_IS_NAME;
    ea[1].Trustee.TrusteeType = TRUSTEE_IS_USER;
    ea[1].Trustee.ptstrName = user;
    PACL first = nullptr, second = nullptr;
    ASSERT_EQ(SetEntriesInAclW(2, ea, nullptr, &first), static_cast<DWORD>(ERROR_SUCCESS));
    // Revoking a trustee from an existing list drops its entries and keeps the others.
    EXPLICIT_ACCESSW revoke = ea[0];
    revoke.grfAccessMode = REVOKE_ACCESS;
    ASSERT_EQ(SetEntriesInAclW(1, &revoke, first, &second), static_cast<DWORD>(ERROR_SUCCESS));
    auto entries = QvPlatform::Security::entriesOf(second);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].trustee, L"CURRENT_USER");
    EXPECT_EQ(entries[0].permissions, 0xC0010000u);

    wchar_t path[] = L"C:\\a.log";
    HANDLE f = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    CloseHandle(f);
    std::string host = QvPlatform::Paths::toHost(path);
    chmod(host.c_str(), 0666);
    EXPECT_EQ(SetNamedSecurityInfoW(path, SE_FILE_OBJECT,
                                    DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr,
                                    nullptr, second, nullptr),
              static_cast<DWORD>(ERROR_SUCCESS));
    auto changes = QvPlatform::Security::changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].name, path);
    EXPECT_TRUE(changes[0].hasDacl);
    EXPECT_EQ(changes[0].dacl.size(), 1u);
    // A protected list for the owner alone leaves the file to its owner.
    struct stat st {};
    ASSERT_EQ(stat(host.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // An unprotected grant to other users adds to what the file allows.
    EXPECT_EQ(SetNamedSecurityInfoW(path, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, first,
                                    nullptr),
              static_cast<DWORD>(ERROR_SUCCESS));
    ASSERT_EQ(stat(host.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    wchar_t missing[] = L"C:\\missing.log";
    EXPECT_EQ(SetNamedSecurityInfoW(missing, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                    first, nullptr),
              static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(LocalFree(first), nullptr);
    LocalFree(second);
}

TEST(Security, AFileCreatedWithADescriptorHasItsListsBitsFromTheStart) {
    wchar_t user[] = L"CURRENT_USER";
    EXPLICIT_ACCESSW ea{};
    ea.grfAccessPermissions = GENERIC_READ | GENERIC_WRITE | DELETE;
    ea.grfAccessMode = SET_ACCESS;
    ea.Trustee.TrusteeForm = TRUSTEE_IS_NAME;
    ea.Trustee.ptstrName = user;
    PACL dacl = nullptr;
    ASSERT_EQ(SetEntriesInAclW(1, &ea, nullptr, &dacl), static_cast<DWORD>(ERROR_SUCCESS));
    // The umask would otherwise leave the bits of a new file to chance.
    mode_t previous = umask(0);
    // Whether the list is protected, and the bits the new file has at once.
    struct Case {
        const wchar_t* path;
        bool isProtected;
        unsigned mode;
    } cases[] = {{L"C:\\own.log", true, 0600}, {L"C:\\added.log", false, 0666}};
    for (const Case& c : cases) {
        SECURITY_DESCRIPTOR sd;
        ASSERT_TRUE(InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION));
        ASSERT_TRUE(SetSecurityDescriptorDacl(&sd, TRUE, dacl, FALSE));
        ASSERT_TRUE(
            SetSecurityDescriptorControl(&sd, SE_DACL_PROTECTED, c.isProtected ? SE_DACL_PROTECTED : 0));
        SECURITY_ATTRIBUTES sa{sizeof sa, &sd, FALSE};
        HANDLE h = CreateFileW(c.path, GENERIC_WRITE, 0, &sa, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        struct stat st {};
        ASSERT_EQ(stat(QvPlatform::Paths::toHost(c.path).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, c.mode) << c.path;
        CloseHandle(h);
    }
    umask(previous);
    LocalFree(dacl);
}
