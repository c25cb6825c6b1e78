// A thread that calls a task at a fixed interval, a given number of times or until stopped.
#pragma once
#include "core/Mutex.h"
#include "core/SmartPtr.h"
#include "core/Thread.h"
#include "core/TimerTask.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Qvist::Util {

class Timer : public Thread {
public:
    // `count` task calls (-1: without end), each after a sleep of `intervalMs` (low 32 bits).
    Timer(size_t intervalMs, int count);
    // Stops the timer thread and waits for it before the task is released.
    ~Timer() override;

    // Takes the task and starts the thread (a timer whose thread is held keeps that thread).
    void start(SmartPtr<TimerTask> task);
    // The thread ends after its current sleep and task call.
    void stop();

protected:
    bool run() override;

private:
    using Thread::start;
    SmartPtr<TimerTask> currentTask();

    std::atomic<int32_t> running_;
    int32_t count_;
    size_t interval_;
    SmartPtr<TimerTask> task_;
    Mutex taskLock_;
};

} // namespace Qvist::Util
