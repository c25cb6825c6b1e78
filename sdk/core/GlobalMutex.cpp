/*
 * Builds a recursive lock from a semaphore with a single permit. A semaphore has no owner, so the
 * owner thread and the depth are kept here, under guard_, which is never held during a wait.
 * Taking the lock means getting the permit in acquire first and recording the owner afterwards.
 */
#include "core/GlobalMutex.h"
#include "core/Exceptions.h"
#include "core/LockLog.h"

#include "qvplatform/Threads.h"

#include <mutex>

namespace Qvist {

namespace {
constexpr DWORD kWaitMs = 30000;
constexpr int kWaits = 3;
constexpr const char* kStallWarning = "mutex forced unlock\n";
} // namespace

GlobalMutex::GlobalMutex(const std::wstring& name) : name_(name), count_(0), handle_(nullptr), owner_(0) {
    init();
}

GlobalMutex::~GlobalMutex() {
    if (handle_)
        CloseHandle(handle_);
}

// Runs again on each attempt to lock, so a semaphore that could not be created earlier gets
// another chance.
void GlobalMutex::init() {
    std::lock_guard<Mutex> g(guard_);
    if (!handle_)
        handle_ = CreateSemaphoreW(nullptr, 1, 1, nullptr);
}

// A wait that times out means the holder has stalled. Taking the lock from it would let two
// threads in at once, so the stall is only reported and the waiter waits again.
bool GlobalMutex::acquire() {
    for (int i = 0; i < kWaits; ++i) {
        DWORD r = WaitForSingleObject(handle_, QvPlatform::scaledTimeout(kWaitMs));
        if (r == WAIT_OBJECT_0)
            return true;
        // Any other result, such as a failed wait, uses up one of the three tries without a
        // warning.
        if (r == WAIT_TIMEOUT)
            LockLog::warning(kStallWarning);
    }
    return false;
}

void GlobalMutex::lock() {
    init();
    if (!handle_)
        throw Exception("Mutex not initialized.");
    const DWORD me = GetCurrentThreadId();
    {
        std::lock_guard<Mutex> g(guard_);
        if (owner_ == me) {
            ++count_;
            return;
        }
    }
    // The guard is free by now; holding it while waiting would keep the owner from getting through
    // unlock to return the permit.
    if (!acquire())
        throw Exception("Could not gain mutex lock.");
    std::lock_guard<Mutex> g(guard_);
    owner_ = me;
    ++count_;
}

void GlobalMutex::unlock() {
    if (!handle_)
        return;
    std::lock_guard<Mutex> g(guard_);
    if (owner_ != GetCurrentThreadId())
        return;
    // After three calls to lock the depth is 3: two unlocks bring it to 1 and the third returns
    // the permit.
    if (count_ != 1) {
        --count_;
    } else if (ReleaseSemaphore(handle_, 1, nullptr)) {
        // A waiter may get the permit at once, but it needs the guard to record itself, so these
        // resets cannot wipe out its entry.
        owner_ = 0;
        count_ = 0;
    }
}

bool GlobalMutex::tryAcquireLock(unsigned int count) {
    init();
    if (!handle_)
        return false;
    const DWORD me = GetCurrentThreadId();
    {
        std::lock_guard<Mutex> g(guard_);
        if (owner_ == me) {
            count_ = static_cast<int32_t>(count);
            return true;
        }
    }
    if (!acquire())
        return false;
    std::lock_guard<Mutex> g(guard_);
    owner_ = me;
    count_ = static_cast<int32_t>(count);
    return true;
}

bool GlobalMutex::releaseHeldLock() {
    if (!handle_)
        return false;
    std::lock_guard<Mutex> g(guard_);
    if (owner_ != 0 && owner_ != GetCurrentThreadId())
        return false;
    owner_ = 0;
    count_ = 0;
    LockLog::warning(kStallWarning);
    ReleaseSemaphore(handle_, 1, nullptr); // fails for a lock that was free, which is fine
    return true;
}

DWORD GlobalMutex::getOwnerThread() {
    std::lock_guard<Mutex> g(guard_);
    return owner_;
}

int GlobalMutex::getCount() {
    std::lock_guard<Mutex> g(guard_);
    return count_;
}

} // namespace Qvist
