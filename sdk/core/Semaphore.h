// A counting semaphore (wait and signal) that can also serve as a lock with an owner.
#pragma once
#include "core/Mutex.h"
#include "core/MutexBase.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace Qvist {

class Semaphore : public MutexBase {
public:
    // A maximum of -1 means 2147483647. The name is kept; the system semaphore is unnamed.
    Semaphore(int maximum, int initial, const std::wstring& name);
    ~Semaphore() override;

    // Creates the system semaphore when it is missing and clears the count of lock waiters.
    void init();
    // True when a unit was taken within `milliseconds`; false on time-out or failure. A wait
    // that took a unit after interrupt() throws InterruptedException instead (the unit stays
    // taken). Throws Exception "Semaphore::wait()" when there is no system semaphore.
    bool wait(unsigned int milliseconds);
    // Gives back one unit; false when there is no system semaphore or it is at its maximum.
    bool signal();
    // Wakes one waiter, which throws InterruptedException.
    void interrupt();

    // As a lock (maximum 1): a re-entry by the owner returns at once and is not counted.
    void lock() override;
    // Clears the owner and gives back one unit, whoever calls it.
    void unlock() override;

private:
    void createHandle();

    std::atomic<bool> interrupted_;
    std::wstring name_;
    int32_t initial_;
    int32_t maximum_;
    std::atomic<int32_t> lockWaiters_;
    std::atomic<HANDLE> handle_; // written under the guard, read without it
    DWORD owner_;
    Mutex guard_;
};

} // namespace Qvist
