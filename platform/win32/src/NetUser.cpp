// The network user name: settable by tests, by default the host user's login name.
#include "qvplatform/NetUser.h"
#include "winnetwk.h"

#include <pwd.h>
#include <unistd.h>

#include <mutex>

namespace {

std::mutex userMutex;
// Kept apart from the name, so that an empty name can be set too.
bool nameSet = false;
std::wstring userName;
// While nonzero, returned by each WNetGetUserW call ahead of its argument checks; fail(0) or reset
// ends it.
uint32_t failure = 0;

std::wstring hostUser() {
    const passwd* entry = getpwuid(getuid());
    std::wstring name;
    // Each byte becomes one wide character, without decoding; the unsigned cast keeps bytes above
    // 0x7F from turning negative.
    if (entry && entry->pw_name)
        for (const char* p = entry->pw_name; *p; ++p)
            name.push_back(static_cast<unsigned char>(*p));
    return name;
}

} // namespace

namespace QvPlatform::NetUser {
void setName(const std::wstring& name) {
    std::lock_guard<std::mutex> lock(userMutex);
    userName = name;
    nameSet = true;
}
void fail(uint32_t error) {
    std::lock_guard<std::mutex> lock(userMutex);
    failure = error;
}
void reset() {
    std::lock_guard<std::mutex> lock(userMutex);
    nameSet = false;
    userName.clear();
    failure = 0;
}
} // namespace QvPlatform::NetUser

extern "C" DWORD WNetGetUserW(LPCWSTR, LPWSTR buffer, LPDWORD length) {
    std::lock_guard<std::mutex> lock(userMutex);
    if (failure)
        return failure;
    if (!length)
        return ERROR_INVALID_PARAMETER;
    const std::wstring name = nameSet ? userName : hostUser();
    // Lengths count the terminator: "anna" needs 5, so a length of 4 is set to 5 and nothing is
    // copied.
    if (!buffer || *length < name.size() + 1) {
        *length = static_cast<DWORD>(name.size() + 1);
        return ERROR_MORE_DATA;
    }
    name.copy(buffer, name.size());
    buffer[name.size()] = 0;
    return NO_ERROR;
}
