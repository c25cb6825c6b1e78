// The user's rights over the stand-in's token groups, printer access and access lists.
#include "pwdutils/SystemInfo.h"

#include "core/TextConv.h"
#include "testing/SpoolerFixture.h"

#include <qvplatform/Groups.h>
#include <qvplatform/Identity.h>
#include <qvplatform/Integrity.h>
#include <qvplatform/Paths.h>
#include <qvplatform/Security.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Qvist;
namespace P = QvPlatform;
using Admin = P::Groups::Administrator;

namespace {

class AdminRights : public QvTesting::SpoolerFixture {};

TEST_F(AdminRights, AdministratorsCountWithAnElevatedTokenAndThroughTheLinkedToken) {
    struct Case {
        const char* name;
        Admin administrator;
        uint32_t windowsMajor;
        bool inAdminGroup, adminPriv;
    };
    const Case cases[] = {
        {"an elevated administrator", Admin::Effective, 10, true, true},
        {"an administrator with a limited token", Admin::Linked, 10, true, true},
        {"a standard user", Admin::None, 10, false, false},
        // Before version 6 there is no linked token to look at.
        {"a limited token on an old system", Admin::Linked, 5, false, false},
        {"an elevated administrator on an old system", Admin::Effective, 5, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        P::Groups::setAdministrator(c.administrator);
        P::Version::setWindowsVersion(c.windowsMajor, 0, 19045);
        EXPECT_EQ(isInAdminGroup(), c.inAdminGroup);
        EXPECT_EQ(hasUserAdminPriv(), c.adminPriv);
    }
}

TEST_F(AdminRights, ATokenThatCannotBeOpenedGivesNoAdministrator) {
    P::Groups::setAdministrator(Admin::Effective);
    P::Integrity::failOpenToken(ERROR_ACCESS_DENIED);
    EXPECT_FALSE(isInAdminGroup());
    // The thread's effective token still answers.
    EXPECT_TRUE(hasUserAdminPriv());
}

TEST_F(AdminRights, APrinterIsAdministeredOnlyWithFullPrinterAccess) {
    EXPECT_TRUE(hasUserAdminPriv(std::wstring(L"Office")));
    P::Spooler::setAccess(L"Office", PRINTER_ACCESS_USE);
    EXPECT_FALSE(hasUserAdminPriv(std::wstring(L"Office")));
    EXPECT_FALSE(hasUserAdminPriv(std::wstring(L"No Such Printer")));
}

TEST_F(AdminRights, TheCreatorOwnerCountsOnlyAsAnExplicitSidEntry) {
    using Entry = P::Security::Entry;
    const Entry creatorBySid{GENERIC_ALL, GRANT_ACCESS, 0, TRUSTEE_IS_SID, TRUSTEE_IS_WELL_KNOWN_GROUP,
                             L"S-1-3-0"};
    const Entry creatorByName{GENERIC_ALL,     GRANT_ACCESS,       0,
                              TRUSTEE_IS_NAME, TRUSTEE_IS_UNKNOWN, L"CREATOR OWNER"};
    const Entry users{GENERIC_READ, GRANT_ACCESS, 0, TRUSTEE_IS_SID, TRUSTEE_IS_WELL_KNOWN_GROUP,
                      L"S-1-5-11"};

    EXPECT_FALSE(hasCreatorOwner(L"Office")); // no list to read
    P::Security::setDacl(SE_PRINTER, L"Office", {users, creatorByName});
    EXPECT_FALSE(hasCreatorOwner(L"Office"));
    P::Security::setDacl(SE_PRINTER, L"office", {users, creatorBySid});
    EXPECT_TRUE(hasCreatorOwner(L"Office"));
}

TEST_F(AdminRights, SignedInUsersGetOneInheritedEntryBySidAndAFileMadeMeanwhileKeepsItsBytes) {
    const std::wstring missing = L"C:\\Users\\user\\AppData\\Local\\settings.xml";
    const std::wstring existing = L"C:\\Users\\user\\AppData\\Local\\kept.xml";
    std::filesystem::create_directories(P::Paths::toHost(L"C:\\Users\\user\\AppData\\Local"));
    std::ofstream(P::Paths::toHost(existing)) << "<kept/>";

    for (const std::wstring& path : {missing, existing}) {
        SCOPED_TRACE(narrow(path));
        setFileForAuthenticatedUserAccess(path);
        const auto list = P::Security::daclOf(SE_FILE_OBJECT, path);
        ASSERT_TRUE(list);
        ASSERT_EQ(list->size(), 1u);
        const P::Security::Entry& entry = list->front();
        EXPECT_EQ(entry.permissions, 0xC0010000u);
        EXPECT_EQ(entry.mode, GRANT_ACCESS);
        EXPECT_EQ(entry.inheritance, static_cast<DWORD>(SUB_CONTAINERS_AND_OBJECTS_INHERIT));
        EXPECT_EQ(entry.trusteeForm, TRUSTEE_IS_SID);
        EXPECT_EQ(entry.trustee, L"S-1-5-11");
    }
    EXPECT_EQ(std::filesystem::file_size(P::Paths::toHost(missing)), 0u);
    std::ifstream kept(P::Paths::toHost(existing));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "<kept/>");
}

TEST_F(AdminRights, AFileInAMissingFolderIsLeftAlone) {
    setFileForAuthenticatedUserAccess(L"C:\\No\\Such\\Folder\\file.xml");
    EXPECT_TRUE(P::Security::changes().empty());
}

} // namespace
