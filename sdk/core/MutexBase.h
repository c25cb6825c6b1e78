// The abstract lock: anything an AutoLock can hold for a block.
#pragma once
#include "core/Base.h"
#include "core/NonCopyable.h"

namespace Qvist {

class MutexBase : public NonCopyable, public Base {
public:
    virtual ~MutexBase() {}
    virtual void lock() = 0;
    virtual void unlock() = 0;
};

} // namespace Qvist
