// The name of the user the process runs for (settable; "user" to match the profile folder), and
// whether that user is an administrator (settable; not one to start with): CheckTokenMembership
// answers for the Administrators group from it, and for no other group.
#include "qvplatform/Immortal.h"
#include "qvplatform/Identity.h"
#include "winbase.h"
#include "winnetwk.h"
#include "tokenapi.h"

#include "Utf.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

struct UserState {
    std::mutex lock;
    std::wstring name = L"user";
    uint32_t error = 0;
    bool administrator = false;
};
UserState& state() {
    static QvPlatform::Immortal<UserState> s;
    return s.get();
}

// The name, or the injected error.
uint32_t current(std::wstring& name) {
    std::lock_guard<std::mutex> lock(state().lock);
    name = state().name;
    return state().error;
}

} // namespace

namespace QvPlatform::Identity {
void setUserName(const std::wstring& name) {
    std::lock_guard<std::mutex> lock(state().lock);
    state().name = name;
}
void failUserName(uint32_t error) {
    std::lock_guard<std::mutex> lock(state().lock);
    state().error = error;
}
void setAdministrator(bool administrator) {
    std::lock_guard<std::mutex> lock(state().lock);
    state().administrator = administrator;
}
void reset() {
    std::lock_guard<std::mutex> lock(state().lock);
    state().name = L"user";
    state().error = 0;
    state().administrator = false;
}
} // namespace QvPlatform::Identity

extern "C" BOOL GetUserNameW(LPWSTR buffer, LPDWORD size) {
    std::wstring name;
    if (uint32_t error = current(name)) {
        SetLastError(error);
        return FALSE;
    }
    if (!size) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DWORD needed = static_cast<DWORD>(name.size() + 1);
    if (!buffer || *size < needed) {
        *size = needed;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    QvWin32::copyOut(name, buffer, *size);
    *size = needed;
    return TRUE;
}

extern "C" DWORD WNetGetUserW(LPCWSTR, LPWSTR userName, LPDWORD length) {
    std::wstring name;
    if (uint32_t error = current(name))
        return error;
    if (!length)
        return ERROR_INVALID_PARAMETER;
    DWORD needed = static_cast<DWORD>(name.size() + 1);
    if (!userName || *length < needed) {
        *length = needed;
        return ERROR_MORE_DATA;
    }
    QvWin32::copyOut(name, userName, *length);
    return NO_ERROR;
}

namespace {

// The SID of the built-in Administrators group, S-1-5-32-544.
bool isAdministratorsSid(PSID sid) {
    if (!IsValidSid(sid) || *GetSidSubAuthorityCount(sid) != 2)
        return false;
    const BYTE* authority = GetSidIdentifierAuthority(sid)->Value;
    const BYTE nt[6] = {0, 0, 0, 0, 0, 5};
    return std::equal(nt, nt + 6, authority) && *GetSidSubAuthority(sid, 0) == SECURITY_BUILTIN_DOMAIN_RID &&
           *GetSidSubAuthority(sid, 1) == DOMAIN_ALIAS_RID_ADMINS;
}

} // namespace

extern "C" BOOL AllocateAndInitializeSid(PSID_IDENTIFIER_AUTHORITY authority, BYTE count, DWORD s0, DWORD s1,
                                         DWORD s2, DWORD s3, DWORD s4, DWORD s5, DWORD s6, DWORD s7, PSID* sid) {
    if (!authority || !sid || count > 8) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const DWORD parts[8] = {s0, s1, s2, s3, s4, s5, s6, s7};
    // Revision, count, the six authority bytes, then the sub-authorities.
    auto* bytes = static_cast<BYTE*>(std::calloc(1, 8 + 4 * static_cast<size_t>(count)));
    bytes[0] = SID_REVISION;
    bytes[1] = count;
    std::memcpy(bytes + 2, authority->Value, 6);
    std::memcpy(bytes + 8, parts, 4 * static_cast<size_t>(count));
    *sid = bytes;
    return TRUE;
}

extern "C" PVOID FreeSid(PSID sid) {
    std::free(sid);
    return nullptr;
}

extern "C" BOOL CheckTokenMembership(HANDLE, PSID sid, PBOOL isMember) {
    if (!isMember || !IsValidSid(sid)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(state().lock);
    *isMember = isAdministratorsSid(sid) && state().administrator;
    return TRUE;
}
