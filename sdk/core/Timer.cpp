#include "core/Timer.h"

#include <mutex>

namespace Qvist::Util {

Timer::Timer(size_t intervalMs, int count)
    : Thread(true), running_(0), count_(count), interval_(intervalMs) {}

Timer::~Timer() {
    stop();
    finish();
}

void Timer::start(SmartPtr<TimerTask> task) {
    {
        std::lock_guard<Mutex> g(taskLock_);
        task_ = task;
    }
    running_ = 1;
    Thread::start();
}

void Timer::stop() {
    running_ = 0;
}

SmartPtr<TimerTask> Timer::currentTask() {
    std::lock_guard<Mutex> g(taskLock_);
    return task_;
}

bool Timer::run() {
    if (running_ == 0)
        return true;
    // A count below -1 counts down without reaching 0, like -1; 64 bits keep it from wrapping.
    int64_t n = count_;
    while (n != 0) {
        if (sleepUnlessStopped(static_cast<DWORD>(interval_)))
            break;
        SmartPtr<TimerTask> task = currentTask();
        if (task)
            task->run();
        if (n != -1)
            --n;
        if (running_ == 0)
            break;
    }
    return true;
}

} // namespace Qvist::Util
