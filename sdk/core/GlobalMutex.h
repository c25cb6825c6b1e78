// A recursive lock with an owner thread, a depth and bounded waits, over a process-local
// system semaphore.
#pragma once
#include "core/Mutex.h"
#include "core/MutexBase.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace Qvist {

class GlobalMutex : public MutexBase {
public:
    // The name is kept; the system semaphore is unnamed, so the lock is local to the process.
    explicit GlobalMutex(const std::wstring& name);
    ~GlobalMutex() override;

    // Takes the lock or deepens the caller's hold. Waits up to three times 30 s; a holder that
    // stalls for a full wait is reported with a warning but keeps the lock. Throws Exception
    // "Could not gain mutex lock." when no wait succeeded, "Mutex not initialized." when there
    // is no system semaphore.
    void lock() override;
    // Undoes one lock of the owner; a thread that does not own the lock changes nothing.
    void unlock() override;
    // Takes the lock (waiting as lock does) or, for the owner, keeps it, and sets the depth to
    // `count`. False when it could not be taken.
    bool tryAcquireLock(unsigned int count);
    // The owner gives the lock up completely, whatever its depth (see getCount to take it back
    // later with tryAcquireLock). A free lock stays free. False when another thread holds the
    // lock (it keeps it) or there is no system semaphore.
    bool releaseHeldLock();

    DWORD getOwnerThread();
    int getCount();

private:
    void init();
    // One to three waits for the system semaphore; true when it was taken.
    bool acquire();

    std::wstring name_;
    Mutex guard_;
    int32_t count_;
    std::atomic<HANDLE> handle_; // written under the guard, read without it
    DWORD owner_;
};

} // namespace Qvist
