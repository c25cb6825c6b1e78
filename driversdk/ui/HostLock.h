// Holds a printer host's own lock for a block.
#pragma once
#include "model/UIHost.h"

namespace Qvist {

class HostLock {
public:
    explicit HostLock(UIHost& host) : host_(host) { host_.lock(); }
    ~HostLock() { host_.unlock(); }
    HostLock(const HostLock&) = delete;
    HostLock& operator=(const HostLock&) = delete;

private:
    UIHost& host_;
};

} // namespace Qvist
