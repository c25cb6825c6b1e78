// Test control of impersonation: which token each thread acts as, every call made, and
// injected failures.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

typedef void* HANDLE;

namespace QvPlatform::Token {

struct Call {
    uint32_t threadId;
    bool impersonate; // false: RevertToSelf
    HANDLE token;     // the token asked for (null for RevertToSelf)
    bool succeeded;
};

// Every ImpersonateLoggedOnUser and RevertToSelf call since the last reset, in order.
std::vector<Call> calls();
// The token the calling thread acts as; null when it acts as itself.
HANDLE current();
// ImpersonateLoggedOnUser fails with `error` (a Windows error code) until this is called with 0.
void failImpersonation(uint32_t error);
// Forgets the calls and the failure (the threads' identities and the profile folders stay).
void reset();

// The profile folder GetUserProfileDirectoryW gives for a thread token opened while the
// thread impersonates `token`. A token starts without one: the query then fails with
// ERROR_FILE_NOT_FOUND.
void setProfileFolder(HANDLE token, const std::wstring& folder);
void clearProfileFolder(HANDLE token);

} // namespace QvPlatform::Token
