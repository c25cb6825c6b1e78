// One operating-system thread running the virtual run() of a subclass.
//
// A thread is never killed: there is no safe way to end a thread from outside (it may hold the
// heap, a lock or the logger). Abort(), a join that times out and the destructor ask the thread
// to stop and wait a bounded time for it; run() must look at stopRequested() (or sleep with
// sleepUnlessStopped) to end early. See Abort() for a thread that does not stop.
#pragma once
#include "core/Base.h"

#include <windows.h>

#include <atomic>

namespace Qvist::Util {

class Thread : public virtual Base {
public:
    // With `deferred` false the thread is started at once, before any subclass is built, so
    // only classes whose run() may be called from the base constructor can pass false.
    explicit Thread(bool deferred);
    // Asks a running thread to stop and waits until it has ended.
    virtual ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts the thread; nothing when a thread is already held.
    virtual void start();
    // Ends the hold on the thread. A thread still running is asked to stop and given the
    // abort grace time (5 s) to end; when it has not ended by then a warning is written and the
    // object keeps holding it (handle and id stay), so a later join, Abort or the destructor
    // waits for it again.
    virtual void Abort();
    // Waits up to `timeoutMs` (INFINITE: no limit) for the thread to end and then holds none.
    // On time-out it calls Abort().
    void join(unsigned int timeoutMs);

    static int getCurrentThreadId();
    int getThreadId() const { return static_cast<int>(id_); }

protected:
    virtual bool run() = 0;

    // For run(): whether the thread has been asked to stop.
    bool stopRequested() const { return stopRequested_.load(); }
    // For run(): sleeps up to `milliseconds`, ending early when asked to stop; true then.
    bool sleepUnlessStopped(DWORD milliseconds);
    // Asks a running thread to stop and waits until it has ended (the destructor's work, also
    // for subclasses that must stop their thread before their own members go).
    void finish();

private:
    static DWORD WINAPI threadProc(LPVOID object);
    void requestStop();
    void release();

    HANDLE handle_;
    DWORD id_;
    HANDLE stopEvent_;
    std::atomic<bool> stopRequested_;
};

} // namespace Qvist::Util
