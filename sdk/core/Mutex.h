// A plain recursive mutex over a critical section: each lock needs its unlock.
#pragma once
#include "core/MutexBase.h"

#include <windows.h>

namespace Qvist {

class Mutex : public MutexBase {
public:
    Mutex();
    ~Mutex() override;
    void lock() override;
    void unlock() override;

private:
    CRITICAL_SECTION section_;
};

} // namespace Qvist
