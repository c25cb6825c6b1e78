// The spooler wrapper's watchdog thread class: it stays idle and is never started.
#pragma once
#include "core/Mutex.h"
#include "core/Semaphore.h"
#include "core/Thread.h"

#include <windows.h>

namespace Qvist {

class Watchdog : public Util::Thread {
public:
    Watchdog();
    ~Watchdog() override;

    void setTimer(int milliseconds);
    void checkIsGood();

protected:
    bool run() override;

private:
    void init();
    void cancelTimer();
    void releaseGlobalLock();
    DWORD getOwnerThreadId();

    Semaphore semaphore_;
    Mutex mutex_;
};

} // namespace Qvist
