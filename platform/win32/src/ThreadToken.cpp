// Thread tokens and the profile folders of their users: OpenThreadToken hands out a handle to
// the token the calling thread impersonates; GetUserProfileDirectoryW answers from the folders
// that tests give those tokens.
#include "qvplatform/Immortal.h"
#include "KernelObject.h"

#include "processthreadsapi.h"
#include "qvplatform/Token.h"
#include "tokenapi.h"
#include "userenv.h"
#include "winbase.h"

#include <cwchar>
#include <map>
#include <mutex>
#include <optional>

namespace {

// What a handle from OpenThreadToken refers to. Both fields are fixed at construction, so they are
// read without a lock.
class ThreadTokenObject : public QvWin32::KernelObject {
public:
    ThreadTokenObject(HANDLE user, DWORD access) : user(user), access(access) {}
    const HANDLE user; // the token the thread impersonated when this one was opened
    const DWORD access;
};

// Folders are keyed by the impersonated token's own handle value, not by the handle
// OpenThreadToken returns; `lock` guards the map.
struct Profiles {
    std::mutex lock;
    std::map<HANDLE, std::wstring> folders;
};
Profiles& profiles() {
    static QvPlatform::Immortal<Profiles> p;
    return p.get();
}

// Returns a copy, so the caller uses the folder after the lock is released. No entry gives
// nullopt, which stays distinct from a folder set to an empty string.
std::optional<std::wstring> profileOf(HANDLE user) {
    Profiles& p = profiles();
    std::lock_guard<std::mutex> g(p.lock);
    auto it = p.folders.find(user);
    if (it == p.folders.end())
        return std::nullopt;
    return it->second;
}

BOOL fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

} // namespace

namespace QvPlatform::Token {

void setProfileFolder(HANDLE token, const std::wstring& folder) {
    Profiles& p = profiles();
    std::lock_guard<std::mutex> g(p.lock);
    p.folders[token] = folder;
}

void clearProfileFolder(HANDLE token) {
    Profiles& p = profiles();
    std::lock_guard<std::mutex> g(p.lock);
    p.folders.erase(token);
}

} // namespace QvPlatform::Token

extern "C" BOOL OpenThreadToken(HANDLE thread, DWORD desiredAccess, BOOL, PHANDLE token) {
    if (!token)
        return fail(ERROR_INVALID_PARAMETER);
    // Only the pseudo-handle is accepted, compared by value; a handle from OpenThread fails even
    // if it names the calling thread.
    if (thread != GetCurrentThread())
        return fail(ERROR_INVALID_HANDLE);
    // The user is captured now, so the new handle keeps naming this token if the thread later
    // impersonates another.
    HANDLE user = QvPlatform::Token::current();
    if (!user)
        return fail(ERROR_NO_TOKEN);
    *token = QvWin32::HandleTable::insert(std::make_shared<ThreadTokenObject>(user, desiredAccess));
    return TRUE;
}

extern "C" BOOL GetUserProfileDirectoryW(HANDLE token, LPWSTR profileDir, LPDWORD size) {
    auto object = QvWin32::HandleTable::get<ThreadTokenObject>(token);
    if (!object)
        return FALSE;
    if (!size)
        return fail(ERROR_INVALID_PARAMETER);
    // The access asked for at opening is not checked there but takes effect here: a handle opened
    // without TOKEN_QUERY cannot read the folder.
    if (!(object->access & TOKEN_QUERY))
        return fail(ERROR_ACCESS_DENIED);
    std::optional<std::wstring> folder = profileOf(object->user);
    if (!folder)
        return fail(ERROR_FILE_NOT_FOUND);
    // Sizes count characters with the terminator: C:\Users\ann has 12, so 13 are needed. A null
    // buffer or a smaller size fails, but reports the 13 through `size`, so the caller can
    // allocate and call again.
    const DWORD needed = static_cast<DWORD>(folder->size() + 1);
    if (!profileDir || *size < needed) {
        *size = needed;
        return fail(ERROR_INSUFFICIENT_BUFFER);
    }
    // `needed` covers the terminator, so this copy also ends the string.
    std::wmemcpy(profileDir, folder->c_str(), needed);
    *size = needed;
    return TRUE;
}
