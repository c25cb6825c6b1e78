// The name of the user the process runs for (settable; "user" to match the profile folder) and
// the computer's DNS host name (settable; the host's own name at the start).
#include "qvplatform/Immortal.h"
#include "qvplatform/Identity.h"
#include "winbase.h"
#include "sysinfoapi.h"
#include "winnetwk.h"

#include "Utf.h"

#include <mutex>

#include <unistd.h>

namespace {

// The host's own name, or "localhost" when it has none.
std::wstring ownHostName() {
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0 || !host[0])
        return L"localhost";
    return std::wstring(host, host + std::char_traits<char>::length(host));
}

struct UserState {
    std::mutex lock;
    std::wstring name = L"user";
    uint32_t error = 0;
    std::wstring hostName = ownHostName();
    uint32_t hostError = 0;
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
void setComputerName(const std::wstring& name) {
    std::lock_guard<std::mutex> lock(state().lock);
    state().hostName = name;
}
void failComputerName(uint32_t error) {
    std::lock_guard<std::mutex> lock(state().lock);
    state().hostError = error;
}
void reset() {
    std::lock_guard<std::mutex> lock(state().lock);
    state().name = L"user";
    state().error = 0;
    state().hostName = ownHostName();
    state().hostError = 0;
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

extern "C" BOOL GetComputerNameExW(COMPUTER_NAME_FORMAT format, LPWSTR buffer, LPDWORD size) {
    std::wstring name;
    uint32_t error = 0;
    {
        std::lock_guard<std::mutex> lock(state().lock);
        name = state().hostName;
        error = state().hostError;
    }
    if (error) {
        SetLastError(error);
        return FALSE;
    }
    if (!size || format < ComputerNameNetBIOS || format > ComputerNamePhysicalDnsFullyQualified) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The NetBIOS forms are the upper-case host name cut to 15 characters; this computer has no
    // domain, so the other forms are the host name itself.
    if (format == ComputerNameNetBIOS || format == ComputerNamePhysicalNetBIOS) {
        name = name.substr(0, 15);
        for (wchar_t& c : name)
            if (c >= L'a' && c <= L'z')
                c = static_cast<wchar_t>(c - L'a' + L'A');
    } else if (format == ComputerNameDnsDomain || format == ComputerNamePhysicalDnsDomain) {
        name.clear();
    }
    const DWORD needed = static_cast<DWORD>(name.size() + 1);
    if (!buffer || *size < needed) {
        *size = needed;
        SetLastError(ERROR_MORE_DATA);
        return FALSE;
    }
    QvWin32::copyOut(name, buffer, *size);
    *size = needed - 1;
    return TRUE;
}
