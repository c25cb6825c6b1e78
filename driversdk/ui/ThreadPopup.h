// The pre-print pop-up's thread: it runs a printer host's user interface without a root window,
// where the plug-ins show their print-time dialogs.
#pragma once
#include "core/Thread.h"

namespace Qvist {

class UIHost;

class ThreadPopup : public Util::Thread {
public:
    // The host is not owned: the caller keeps it alive until the thread has ended.
    explicit ThreadPopup(UIHost& host);
    ~ThreadPopup() override;

protected:
    bool run() override;

private:
    UIHost& host_;
};

// Starts the thread and, until it has ended, lets the calling thread answer only paint messages
// and messages other threads send to its windows (at most kPumpBatch a pass); posted and input
// messages stay queued. Without a way to wait for the thread it is joined without pumping.
void runPopupThread(Util::Thread& thread);
inline constexpr int kPumpBatch = 102;

} // namespace Qvist
