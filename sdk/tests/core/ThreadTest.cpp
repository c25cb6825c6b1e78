/*
 * Exercises the life cycle of Thread, from start through stop, join and destruction, along with
 * Timer and Watchdog, which offer the same start and join calls. The fixture notes how many
 * platform threads run before a test, and the tests compare against that number to show that none
 * is left behind. Worker's body reports through a shared Probe, so its effects can be read after
 * the Worker is gone. The thread id also tells the state of a Thread object: 0 while it holds no
 * thread, nonzero from start until the thread has been collected.
 */
#include "core/Thread.h"
#include "core/Timer.h"
#include "core/Watchdog.h"

#include "qvplatform/Threads.h"

#include "testing/CaptureLogger.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>

using namespace Qvist;
using namespace Qvist::Util;

namespace {

// The abort grace time (5 s) is 5 ms here. Warnings go to the process logger.
class Threads : public ::testing::Test {
protected:
    void SetUp() override {
        QvPlatform::setTimeoutScale(0.001);
        // Taken before the test starts anything, so threads that already run in the process do not
        // count as left over.
        baseline = QvPlatform::Threads::running();
        log = QvTesting::CaptureLogger::install("warning");
    }
    void TearDown() override {
        // The logger and the time scale are set through static calls and would outlast the test,
        // so both are put back for the tests that follow.
        Services::Logger::setInstance(nullptr);
        QvPlatform::setTimeoutScale(1.0);
    }
    SmartPtr<QvTesting::CaptureLogger> log;
    // Threads end a moment after their handle is signalled; wait for the count to settle.
    bool noThreadLeft() {
        // Gives up after 500 sleeps of 2 ms, about a second. The count is read once more after the
        // loop, so a thread that ends during the last sleep still passes.
        for (int i = 0; i < 500 && QvPlatform::Threads::running() != baseline; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return QvPlatform::Threads::running() == baseline;
    }
    int baseline = 0;
};

// What a worker's thread did; it outlives the worker object.
struct Probe {
    // Atomic because two threads share the fields: the worker writes the first three, and the test
    // writes letGo.
    std::atomic<int> runs{0};
    std::atomic<bool> sawStop{false}, ended{false}, letGo{false};
};

// A thread body that works until it is told to stop (or, when it ignores that, until it is let
// go), or until `limit` rounds.
class Worker : public Thread {
public:
    // A negative limit means no limit. Worker(result, 1) ends by itself after one round of about 1
    // ms; Worker(true, -1, false) ends only once letGo is set.
    explicit Worker(bool result = true, int limit = -1, bool obeyStop = true)
        : Thread(true), probe(std::make_shared<Probe>()), result_(result), limit_(limit),
          obeyStop_(obeyStop) {}
    // The wait has to happen here and not in a base destructor: run() reads members of this class,
    // and they are destroyed before the base destructor begins.
    ~Worker() override { finish(); }
    std::shared_ptr<Probe> probe;

protected:
    bool run() override {
        ++probe->runs;
        for (int i = 0; limit_ < 0 || i < limit_; ++i) {
            if (obeyStop_ && stopRequested()) {
                probe->sawStop = true;
                break;
            }
            if (!obeyStop_ && probe->letGo)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Set after the loop, so a thread that was killed halfway would leave it false.
        probe->ended = true;
        return result_;
    }

private:
    bool result_;
    int limit_;
    bool obeyStop_;
};

TEST_F(Threads, JoinAfterRunEndedLeavesNoThread) {
    // The result of run() must make no difference to how the thread is collected, so both values
    // go through the same steps.
    for (bool result : {true, false}) {
        Worker w(result, 1);
        EXPECT_EQ(w.getThreadId(), 0);
        w.start();
        EXPECT_NE(w.getThreadId(), 0);
        w.join(INFINITE);
        EXPECT_TRUE(w.probe->ended);
        EXPECT_EQ(w.getThreadId(), 0);
        EXPECT_TRUE(noThreadLeft());
    }
}

TEST_F(Threads, JoinWithATimeOutStopsALongThreadAndLeavesNoThread) {
    Worker w;
    w.start();
    // The worker has no round limit, so the time-out runs out first. join then has to request the
    // stop itself, which sawStop proves, and wait for the body to end.
    w.join(100);
    EXPECT_TRUE(w.probe->sawStop);
    EXPECT_TRUE(w.probe->ended);
    EXPECT_EQ(w.getThreadId(), 0);
    EXPECT_TRUE(noThreadLeft());
    // The object may be started anew.
    w.start();
    EXPECT_NE(w.getThreadId(), 0);
    w.Abort();
    EXPECT_EQ(w.getThreadId(), 0);
    // The probe is made once per Worker, so both starts add to the same counter.
    EXPECT_EQ(w.probe->runs, 2);
}

TEST_F(Threads, ThreadThatDoesNotStopIsKeptNotKilled) {
    Worker w(true, -1, false);
    w.start();
    int id = w.getThreadId();
    // The body ignores the stop request, so this join returns while the thread is still running.
    w.join(10);
    EXPECT_EQ(log->count(" [Warning] thread " + std::to_string(id) + " did not stop when asked\n"), 1u);
    EXPECT_FALSE(w.probe->ended);
    EXPECT_EQ(w.getThreadId(), id); // still held: a later join waits for it
    // Must come before the INFINITE join, which would otherwise wait for ever.
    w.probe->letGo = true;
    w.join(INFINITE);
    EXPECT_TRUE(w.probe->ended);
    EXPECT_EQ(w.getThreadId(), 0);
    EXPECT_TRUE(noThreadLeft());
}

TEST_F(Threads, DestroyingAThreadObjectWaitsForItsThread) {
    auto stubborn = std::make_unique<Worker>(true, -1, false);
    std::shared_ptr<Probe> probe = stubborn->probe;
    stubborn->start();
    // The release comes from another thread because reset() blocks this one. Its 50 ms outlast the
    // shortened grace time of 5 ms, so the destructor has to keep waiting beyond that.
    auto releaser = std::async(std::launch::async, [probe] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        probe->letGo = true;
    });
    stubborn.reset(); // returns only once run() has ended
    EXPECT_TRUE(probe->ended);
    releaser.get();
    EXPECT_TRUE(noThreadLeft());

    auto obedient = std::make_unique<Worker>();
    probe = obedient->probe;
    obedient->start();
    // Nobody sets letGo for this worker and it has no limit, so reset() returns only if
    // destruction requests the stop.
    obedient.reset();
    EXPECT_TRUE(probe->sawStop);
    EXPECT_TRUE(noThreadLeft());
}

TEST_F(Threads, StartWhileHoldingAThreadCreatesNoSecond) {
    Worker w;
    w.start();
    int id = w.getThreadId();
    // With a thread already held, this start changes nothing: the id stays, one thread more than
    // the baseline runs, and the body is entered once.
    w.start();
    EXPECT_EQ(w.getThreadId(), id);
    EXPECT_EQ(QvPlatform::Threads::running(), baseline + 1);
    w.Abort();
    EXPECT_EQ(w.probe->runs, 1);
}

class CountingTask : public TimerTask {
public:
    std::atomic<int> calls{0};
    // Optional hook run inside each call with the call's number, counted from 1. It is not locked,
    // so it must be set before the timer starts.
    std::function<void(int)> during;
    void run() override {
        int n = ++calls;
        if (during)
            during(n);
    }
};

TEST_F(Threads, TimerRunsItsTaskCountTimesSleepingBeforeEachCall) {
    struct Case {
        int count;
        int calls;
    };
    for (const Case c : {Case{3, 3}, Case{0, 0}, Case{1, 1}}) {
        SmartPtr<CountingTask> task(new CountingTask);
        Timer t(20, c.count);
        auto begin = std::chrono::steady_clock::now();
        t.start(task);
        t.join(INFINITE);
        auto elapsed = std::chrono::steady_clock::now() - begin;
        EXPECT_EQ(task->calls, c.calls) << "count " << c.count;
        // The bound grows with the calls: 60 ms for three, 20 ms for one, 0 ms for none. There is
        // no upper bound, since a sleep may take longer than asked.
        EXPECT_GE(elapsed, std::chrono::milliseconds(20 * c.calls));
        EXPECT_EQ(t.getThreadId(), 0);
    }
    EXPECT_TRUE(noThreadLeft());
}

TEST_F(Threads, StopDuringAnEndlessTimerEndsAfterTheCurrentCall) {
    SmartPtr<CountingTask> task(new CountingTask);
    Timer t(1, -1);
    // Two promises fix the order: one tells that the third call has begun, the other holds that
    // call until stop() has returned. The stop therefore lands inside a call and not in a sleep.
    std::promise<void> inThirdCall, stopped;
    std::shared_future<void> stoppedF = stopped.get_future().share();
    task->during = [&](int n) {
        if (n == 3) {
            inThirdCall.set_value();
            stoppedF.wait();
        }
    };
    t.start(task);
    inThirdCall.get_future().wait();
    // stop() may only make the request. If it waited for the task it would hang, as the task is
    // released on the next line.
    t.stop();
    stopped.set_value();
    t.join(INFINITE);
    EXPECT_EQ(task->calls, 3);
}

TEST_F(Threads, DestroyingARunningTimerStopsItAndReleasesTheTask) {
    SmartPtr<CountingTask> task(new CountingTask);
    {
        Timer t(60000, -1); // would sleep a minute before its first call
        t.start(task);
        // One reference is the test's own and the other is the timer's, which must be dropped when
        // the timer is destroyed.
        EXPECT_EQ(task->getRefCount(), 2u);
    }
    EXPECT_EQ(task->calls, 0);
    EXPECT_EQ(task->getRefCount(), 1u);
    EXPECT_TRUE(noThreadLeft());
}

TEST_F(Threads, WatchdogStaysIdle) {
    Watchdog w;
    EXPECT_EQ(w.getThreadId(), 0);
    EXPECT_EQ(QvPlatform::Threads::running(), baseline);
    w.setTimer(1000);
    w.checkIsGood();
    w.start(); // its body returns at once
    w.join(INFINITE);
    EXPECT_EQ(w.getThreadId(), 0);
    EXPECT_TRUE(noThreadLeft());
}

TEST_F(Threads, CurrentThreadId) {
    EXPECT_EQ(static_cast<DWORD>(Thread::getCurrentThreadId()), GetCurrentThreadId());
    // The calling thread is still alive, so its id cannot have been reused for the other thread.
    EXPECT_NE(std::async(std::launch::async, [] { return Thread::getCurrentThreadId(); }).get(),
              Thread::getCurrentThreadId());
}

} // namespace
