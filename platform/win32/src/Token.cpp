// Impersonation: each thread acts as itself or as one token's user; calls are recorded.
#include "qvplatform/Token.h"
#include "qvplatform/Immortal.h"

#include "processthreadsapi.h"
#include "securitybaseapi.h"
#include "winbase.h"

#include <mutex>

namespace {

struct Record {
    std::mutex lock;
    std::vector<QvPlatform::Token::Call> calls;
    uint32_t failure = 0;
};

Record& record() {
    static QvPlatform::Immortal<Record> r;
    return r.get();
}

// Thread-local, so impersonating on one thread leaves the others as they are; null means the
// thread acts as itself.
thread_local HANDLE currentToken = nullptr;

// Takes the record's lock itself, so a caller must not hold it: std::mutex is not recursive.
void note(bool impersonate, HANDLE token, bool succeeded) {
    Record& r = record();
    std::lock_guard<std::mutex> g(r.lock);
    r.calls.push_back({GetCurrentThreadId(), impersonate, token, succeeded});
}

} // namespace

extern "C" BOOL ImpersonateLoggedOnUser(HANDLE token) {
    uint32_t error = 0;
    {
        // The injected failure is copied out in a block of its own, which frees the lock before
        // note() takes it again.
        Record& r = record();
        std::lock_guard<std::mutex> g(r.lock);
        error = r.failure;
    }
    // An injected error wins over the null-token error.
    if (!error && !token)
        error = ERROR_INVALID_HANDLE;
    note(true, token, error == 0);
    // A failed attempt is recorded too, but the thread keeps whatever token it had before.
    if (error) {
        SetLastError(error);
        return FALSE;
    }
    currentToken = token;
    return TRUE;
}

extern "C" BOOL RevertToSelf(void) {
    currentToken = nullptr;
    note(false, nullptr, true);
    return TRUE;
}

namespace QvPlatform::Token {

std::vector<Call> calls() {
    Record& r = record();
    std::lock_guard<std::mutex> g(r.lock);
    return r.calls;
}

HANDLE current() {
    return currentToken;
}

void failImpersonation(uint32_t error) {
    Record& r = record();
    std::lock_guard<std::mutex> g(r.lock);
    r.failure = error;
}

// Clears the shared record only; a thread that is impersonating stays so until it calls
// RevertToSelf.
void reset() {
    Record& r = record();
    std::lock_guard<std::mutex> g(r.lock);
    r.calls.clear();
    r.failure = 0;
}

} // namespace QvPlatform::Token
