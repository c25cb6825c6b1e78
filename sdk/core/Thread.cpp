#include "core/Thread.h"

#include "core/LockLog.h"

#include "qvplatform/Threads.h"

#include <algorithm>
#include <cstdio>

namespace Qvist::Util {

namespace {
constexpr DWORD kAbortGraceMs = 5000;
// A stop takes the thread's own time, which scaled-down test time-outs do not shrink: the
// grace never falls below this, so a busy machine does not count a stopping thread as stuck.
constexpr DWORD kMinimumGraceMs = 1000;

DWORD abortGrace() {
    return std::max(QvPlatform::scaledTimeout(kAbortGraceMs), kMinimumGraceMs);
}

void warnNotStopped(DWORD id) {
    char line[96];
    std::snprintf(line, sizeof line, "thread %lu did not stop when asked\n", static_cast<unsigned long>(id));
    LockLog::warning(line);
}
} // namespace

Thread::Thread(bool deferred)
    : handle_(nullptr), id_(0), stopEvent_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      stopRequested_(false) {
    if (!deferred)
        start();
}

Thread::~Thread() {
    finish();
    if (stopEvent_)
        CloseHandle(stopEvent_);
}

DWORD WINAPI Thread::threadProc(LPVOID object) {
    if (!object)
        return 1;
    return static_cast<Thread*>(object)->run() ? 0 : 1;
}

void Thread::start() {
    if (handle_)
        return;
    stopRequested_ = false;
    if (stopEvent_)
        ResetEvent(stopEvent_);
    DWORD id = 0;
    handle_ = CreateThread(nullptr, 0, &Thread::threadProc, this, 0, &id);
    id_ = handle_ ? id : 0;
}

void Thread::requestStop() {
    stopRequested_ = true;
    if (stopEvent_)
        SetEvent(stopEvent_);
}

bool Thread::sleepUnlessStopped(DWORD milliseconds) {
    if (!stopEvent_) {
        Sleep(milliseconds);
        return stopRequested();
    }
    return WaitForSingleObject(stopEvent_, milliseconds) == WAIT_OBJECT_0;
}

void Thread::release() {
    CloseHandle(handle_);
    handle_ = nullptr;
    id_ = 0;
}

void Thread::Abort() {
    if (!handle_) {
        id_ = 0;
        return;
    }
    DWORD code = 0;
    if (GetExitCodeThread(handle_, &code) && code == STILL_ACTIVE) {
        requestStop();
        if (WaitForSingleObject(handle_, abortGrace()) != WAIT_OBJECT_0) {
            warnNotStopped(id_);
            return;
        }
    }
    release();
}

void Thread::finish() {
    if (!handle_)
        return;
    requestStop();
    // The thread runs on this object, so it must have ended before the object goes.
    if (WaitForSingleObject(handle_, abortGrace()) != WAIT_OBJECT_0) {
        warnNotStopped(id_);
        WaitForSingleObject(handle_, INFINITE);
    }
    release();
}

void Thread::join(unsigned int timeoutMs) {
    if (!handle_) {
        id_ = 0;
        return;
    }
    DWORD r = WaitForSingleObject(handle_, timeoutMs);
    if (r == WAIT_OBJECT_0) {
        release();
    } else if (r == WAIT_TIMEOUT) {
        Abort();
    } else {
        // The wait itself failed: forget the thread without waiting further.
        handle_ = nullptr;
        id_ = 0;
    }
}

int Thread::getCurrentThreadId() {
    return static_cast<int>(GetCurrentThreadId());
}

} // namespace Qvist::Util
