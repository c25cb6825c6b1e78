// A monitor: a critical section with one auto-reset event.
#pragma once
#include "core/Base.h"

#include <windows.h>

namespace Qvist {

class Monitor : public virtual Base {
public:
    Monitor();
    ~Monitor();
    Monitor(const Monitor&) = delete;
    Monitor& operator=(const Monitor&) = delete;

    void enter();
    void exit();
    // Leaves the critical section, waits for a signal without time limit (the argument is not
    // used), and enters again.
    void wait(long milliseconds);
    // Releases one waiter, or the next wait when nobody waits yet.
    void signal();

private:
    CRITICAL_SECTION section_;
    HANDLE event_;
};

} // namespace Qvist
