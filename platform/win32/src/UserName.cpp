// The name of the user the process runs for (settable; "user" to match the profile folder).
#include "qvplatform/Immortal.h"
#include "qvplatform/Identity.h"
#include "winbase.h"
#include "winnetwk.h"

#include "Utf.h"

#include <mutex>

namespace {

struct UserState {
    std::mutex lock;
    std::wstring name = L"user";
    uint32_t error = 0;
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
void reset() {
    std::lock_guard<std::mutex> lock(state().lock);
    state().name = L"user";
    state().error = 0;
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
