// The user's rights: administrators, full access to a printer, the creator owner in a printer's
// list, and a file opened to every signed-in user.
#include "pwdutils/SystemInfo.h"

#include "core/SpoolSSWrapper.h"

#include <windows.h>

#include <vector>

namespace Qvist {

namespace {

constexpr DWORD kFullPrinterAccess = 0x000F000C; // standard rights, administer and use
constexpr DWORD kReadWriteDelete = 0xC0010000;   // generic read, generic write, delete

// A token handle, closed with the object.
class Token {
public:
    Token() = default;
    ~Token() {
        if (handle)
            CloseHandle(handle);
    }
    Token(const Token&) = delete;
    Token& operator=(const Token&) = delete;
    HANDLE handle = nullptr;
};

// Memory the security calls hand out, given back with LocalFree.
template <class T> class LocalBlock {
public:
    LocalBlock() = default;
    ~LocalBlock() {
        if (block)
            LocalFree(block);
    }
    LocalBlock(const LocalBlock&) = delete;
    LocalBlock& operator=(const LocalBlock&) = delete;
    T block = nullptr;
};

// The token whose membership decides: the linked full token of a limited administrator's token,
// else an identification-level copy of the process token.
bool membershipToken(HANDLE processToken, Token& chosen) {
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    if (!GetVersionExW(&version))
        return false;
    if (version.dwMajorVersion >= 6) {
        TOKEN_ELEVATION_TYPE type = TokenElevationTypeDefault;
        DWORD length = 0;
        if (!GetTokenInformation(processToken, TokenElevationType, &type, sizeof type, &length))
            return false;
        if (type == TokenElevationTypeLimited) {
            TOKEN_LINKED_TOKEN linked{};
            if (!GetTokenInformation(processToken, TokenLinkedToken, &linked, sizeof linked, &length))
                return false;
            chosen.handle = linked.LinkedToken;
        }
    }
    return chosen.handle || DuplicateToken(processToken, SecurityIdentification, &chosen.handle);
}

bool isMember(HANDLE token, PSID sid) {
    BOOL member = FALSE;
    return CheckTokenMembership(token, sid, &member) && member;
}

} // namespace

bool isInAdminGroup() {
    Token process;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY | TOKEN_DUPLICATE, &process.handle))
        return false;
    Token chosen;
    if (!membershipToken(process.handle, chosen))
        return false;
    BYTE sid[SECURITY_MAX_SID_SIZE] = {};
    DWORD size = sizeof sid;
    return CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, sid, &size) &&
           isMember(chosen.handle, sid);
}

bool hasUserAdminPriv() {
    if (isInAdminGroup())
        return true;
    SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
    PSID administrators = nullptr;
    if (!AllocateAndInitializeSid(&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0,
                                  0, 0, 0, 0, &administrators))
        return false;
    const bool member = isMember(nullptr, administrators);
    FreeSid(administrators);
    return member;
}

bool hasUserAdminPriv(const std::wstring& printerName) {
    SpoolSSWrapper* spooler = SpoolSSWrapper::getInstance();
    std::wstring name = printerName;
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, kFullPrinterAccess};
    HANDLE printer = nullptr;
    if (!spooler || !spooler->OpenPrinterW(name.data(), &printer, &defaults))
        return false;
    spooler->ClosePrinter(printer);
    return true;
}

bool hasCreatorOwner(const std::wstring& printerName) {
    PACL dacl = nullptr;
    LocalBlock<PSECURITY_DESCRIPTOR> descriptor;
    if (GetNamedSecurityInfoW(printerName.c_str(), SE_PRINTER, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                              &dacl, nullptr, &descriptor.block) != ERROR_SUCCESS ||
        !dacl)
        return false;
    ULONG count = 0;
    LocalBlock<PEXPLICIT_ACCESS_W> entries;
    if (GetExplicitEntriesFromAclW(dacl, &count, &entries.block) != ERROR_SUCCESS)
        return false;
    for (ULONG i = 0; i < count; ++i) {
        const TRUSTEE_W& trustee = entries.block[i].Trustee;
        if (trustee.TrusteeForm == TRUSTEE_IS_SID && IsWellKnownSid(trustee.ptstrName, WinCreatorOwnerSid))
            return true;
    }
    return false;
}

bool grantAuthenticatedUsers(const std::wstring& name, SE_OBJECT_TYPE objectType, DWORD permissions) {
    PACL oldDacl = nullptr;
    LocalBlock<PSECURITY_DESCRIPTOR> descriptor;
    if (GetNamedSecurityInfoW(name.c_str(), objectType, DACL_SECURITY_INFORMATION, nullptr, nullptr, &oldDacl,
                              nullptr, &descriptor.block) != ERROR_SUCCESS)
        return false;
    // The signed-in users by their well-known SID: an account name would be the system's
    // language's and grant nothing on another.
    BYTE authenticatedUsers[SECURITY_MAX_SID_SIZE] = {};
    DWORD size = sizeof authenticatedUsers;
    if (!CreateWellKnownSid(WinAuthenticatedUserSid, nullptr, authenticatedUsers, &size))
        return false;
    EXPLICIT_ACCESS_W access{};
    access.grfAccessPermissions = permissions;
    access.grfAccessMode = GRANT_ACCESS;
    access.grfInheritance = SUB_CONTAINERS_AND_OBJECTS_INHERIT;
    access.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    access.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
    access.Trustee.ptstrName = reinterpret_cast<LPWSTR>(authenticatedUsers);
    LocalBlock<PACL> newDacl;
    if (SetEntriesInAclW(1, &access, oldDacl, &newDacl.block) != ERROR_SUCCESS)
        return false;
    std::wstring target = name;
    return SetNamedSecurityInfoW(target.data(), objectType, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                 newDacl.block, nullptr) == ERROR_SUCCESS;
}

void setFileForAuthenticatedUserAccess(const std::wstring& path) {
    // Opened, not recreated: a file made by someone else in the meantime keeps its content.
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        HANDLE file =
            CreateFileW(path.c_str(), GENERIC_ALL, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
    }
    grantAuthenticatedUsers(path, SE_FILE_OBJECT, kReadWriteDelete);
}

} // namespace Qvist
