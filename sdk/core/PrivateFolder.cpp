#include "core/PrivateFolder.h"

#include "core/System.h"

#include <windows.h>

namespace Qvist {

bool makeFolderPrivate(const File& folder) {
    EXPLICIT_ACCESSW entry{};
    entry.grfAccessPermissions = GENERIC_ALL;
    entry.grfAccessMode = SET_ACCESS;
    entry.grfInheritance = SUB_CONTAINERS_AND_OBJECTS_INHERIT;
    entry.Trustee.TrusteeForm = TRUSTEE_IS_NAME;
    entry.Trustee.TrusteeType = TRUSTEE_IS_USER;
    std::wstring trustee = L"CURRENT_USER";
    entry.Trustee.ptstrName = trustee.data();
    PACL acl = nullptr;
    if (SetEntriesInAclW(1, &entry, nullptr, &acl) != ERROR_SUCCESS)
        return false;
    std::wstring path = folder;
    DWORD result = SetNamedSecurityInfoW(path.data(), SE_FILE_OBJECT,
                                         DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                         nullptr, nullptr, acl, nullptr);
    LocalFree(acl);
    return result == ERROR_SUCCESS;
}

File temporaryFolder() {
    std::wstring tmp = QvGetEnvWiden(L"TMP");
    bool absolute = tmp.size() >= 3 && tmp[1] == L':' && (tmp[2] == L'\\' || tmp[2] == L'/');
    if (absolute || (tmp.size() >= 2 && tmp[0] == L'\\' && tmp[1] == L'\\'))
        return File(tmp);
    wchar_t buffer[MAX_PATH + 1] = {};
    DWORD n = GetTempPathW(MAX_PATH + 1, buffer);
    return File(std::wstring(buffer, n > MAX_PATH ? 0 : n));
}

} // namespace Qvist
