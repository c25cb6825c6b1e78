// Holds a lock for a block.
#pragma once
#include "core/Base.h"
#include "core/MutexBase.h"

namespace Qvist {

class AutoLock : public virtual Base {
public:
    // Locks `mutex` when `lock` is true; the destructor then unlocks it.
    AutoLock(MutexBase& mutex, bool lock);
    ~AutoLock();
    AutoLock(const AutoLock&) = delete;
    AutoLock& operator=(const AutoLock&) = delete;

private:
    MutexBase& mutex_;
    bool locked_;
};

} // namespace Qvist
