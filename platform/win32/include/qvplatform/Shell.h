// Test control of the notification area: the calls it received and the icons it shows.
#pragma once
#include "shellapi.h"

#include <vector>

namespace QvPlatform::Shell {

struct NotifyCall {
    DWORD message = 0;
    NOTIFYICONDATAW data{}; // a copy of the caller's record (cbSize bytes of it)
    bool succeeded = false;
};

std::vector<NotifyCall> notifyCalls();
// The icons shown now, each as its latest record.
std::vector<NOTIFYICONDATAW> icons();
void reset();

} // namespace QvPlatform::Shell
