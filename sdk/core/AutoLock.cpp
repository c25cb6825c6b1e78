/*
 * Locks in the constructor and unlocks in the destructor, both governed by the flag stored at
 * construction, tracing each step once it is done.
 */
#include "core/AutoLock.h"
#include "core/LockLog.h"

namespace Qvist {

AutoLock::AutoLock(MutexBase& mutex, bool lock) : mutex_(mutex), locked_(lock) {
    if (!locked_)
        return;
    mutex_.lock();
    LockLog::trace("Mutex lock this pointer = %p Current ThreadID = %ld \n", this);
}

AutoLock::~AutoLock() {
    if (!locked_)
        return;
    mutex_.unlock();
    LockLog::trace("Mutex unlock this pointer  = %p Current ThreadID = %ld \n", this);
}

} // namespace Qvist
