#include "core/Semaphore.h"
#include "core/Exceptions.h"

#include "qvplatform/Threads.h"

#include <algorithm>
#include <cstdint>
#include <mutex>

namespace Qvist {

namespace {
constexpr uint64_t kLockWaitPerWaiterMs = 30000;

// Counts the calling thread among the lock waiters for as long as it is inside lock().
class WaiterCount {
public:
    explicit WaiterCount(std::atomic<int32_t>& count) : count_(count) { ++count_; }
    ~WaiterCount() { --count_; }
    WaiterCount(const WaiterCount&) = delete;
    WaiterCount& operator=(const WaiterCount&) = delete;

private:
    std::atomic<int32_t>& count_;
};
} // namespace

Semaphore::Semaphore(int maximum, int initial, const std::wstring& name)
    : interrupted_(false), name_(name), initial_(initial), maximum_(maximum == -1 ? INT32_MAX : maximum),
      lockWaiters_(0), handle_(nullptr), owner_(0) {
    std::lock_guard<Mutex> g(guard_);
    createHandle();
}

Semaphore::~Semaphore() {
    if (handle_)
        CloseHandle(handle_);
}

void Semaphore::createHandle() {
    if (!handle_)
        handle_ = CreateSemaphoreW(nullptr, initial_, maximum_, nullptr);
}

void Semaphore::init() {
    std::lock_guard<Mutex> g(guard_);
    createHandle();
    lockWaiters_ = 0;
}

bool Semaphore::wait(unsigned int milliseconds) {
    HANDLE h;
    {
        std::lock_guard<Mutex> g(guard_);
        createHandle();
        h = handle_;
    }
    if (!h)
        throw Exception("Semaphore::wait()");
    if (WaitForSingleObject(h, milliseconds) != WAIT_OBJECT_0)
        return false;
    if (interrupted_.exchange(false))
        throw InterruptedException();
    return true;
}

bool Semaphore::signal() {
    if (!handle_)
        return false;
    return ReleaseSemaphore(handle_, 1, nullptr) != FALSE;
}

void Semaphore::interrupt() {
    interrupted_ = true;
    if (handle_)
        ReleaseSemaphore(handle_, 1, nullptr);
}

// A holder that stalls keeps the lock: after two full waits the caller gets an exception
// rather than a lock that another thread still holds.
void Semaphore::lock() {
    WaiterCount waiting(lockWaiters_);
    const DWORD me = GetCurrentThreadId();
    {
        std::lock_guard<Mutex> g(guard_);
        if (owner_ == me)
            return;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        uint64_t ms = std::min<uint64_t>(
            static_cast<uint64_t>(std::max(1, lockWaiters_.load())) * kLockWaitPerWaiterMs, INFINITE - 1);
        if (wait(QvPlatform::scaledTimeout(static_cast<uint32_t>(ms)))) {
            std::lock_guard<Mutex> g(guard_);
            owner_ = me;
            return;
        }
    }
    throw Exception("Semaphore::lock()");
}

void Semaphore::unlock() {
    std::lock_guard<Mutex> g(guard_);
    owner_ = 0;
    if (handle_)
        ReleaseSemaphore(handle_, 1, nullptr);
}

} // namespace Qvist
