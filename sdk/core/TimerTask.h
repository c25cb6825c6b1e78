// The work a Timer calls at each tick.
#pragma once
#include "core/RefCount.h"

namespace Qvist::Util {

class TimerTask : public RefCount {
public:
    virtual ~TimerTask() {}
    virtual void run() = 0;
};

} // namespace Qvist::Util
