/*
 * Checks who owns a lock, how deeply it is held and what a caller sees when a wait runs out, for
 * the mutex, semaphore and monitor classes and for AutoLock. The fixture shortens the timeouts and
 * captures warnings, so a stalled holder costs milliseconds and its log lines can be counted.
 * Where a second thread must keep a lock, Holder takes it on its own thread and lets the test go
 * on only once the lock is held. The timeout scale and the logger are process-wide, so the fixture
 * resets both after each test.
 */
#include "core/AutoLock.h"
#include "core/Exceptions.h"
#include "core/GlobalMutex.h"
#include "core/Monitor.h"
#include "core/Mutex.h"
#include "core/Semaphore.h"

#include "qvplatform/Threads.h"

#include "testing/CaptureLogger.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

using namespace Qvist;

namespace {

// The locks wait 30 s (times the waiters) for a holder; here that is 30 ms. Their warnings
// go to the process logger.
class Locks : public ::testing::Test {
protected:
    void SetUp() override {
        QvPlatform::setTimeoutScale(0.001);
        log = QvTesting::CaptureLogger::install("warning");
    }
    void TearDown() override {
        Services::Logger::setInstance(nullptr);
        QvPlatform::setTimeoutScale(1.0);
    }
    // The fixture's own reference keeps the captured text readable even after a test clears the
    // process logger.
    SmartPtr<QvTesting::CaptureLogger> log;
};

// A thread that takes a lock and holds it until told to let go.
class Holder {
public:
    // The thread uses the lock by reference, so the lock must be declared before its Holder and
    // outlive it. It must also be free at this point: an exception from lock() would leave the
    // thread function and end the process.
    explicit Holder(MutexBase& lock)
        : thread_([this, &lock] {
              lock.lock();
              // Stored before held_ is set, so id() is valid as soon as the constructor returns.
              id_ = GetCurrentThreadId();
              held_.set_value();
              letGo_.get_future().wait();
              lock.unlock();
          }) {
        held_.get_future().wait();
    }
    ~Holder() {
        // Without the release the thread would wait on letGo_ for good and the join would never
        // return.
        release();
        thread_.join();
    }
    // May be called repeatedly: a test calls it early and the destructor calls it again. Only the
    // first call sets the promise, since a second set_value would throw.
    void release() {
        if (!released_.exchange(true))
            letGo_.set_value();
    }
    DWORD id() const { return id_; }

private:
    std::promise<void> held_, letGo_;
    std::atomic<bool> released_{false};
    std::atomic<DWORD> id_{0};
    // Declared last because members are built in this order and the thread uses the promises and
    // atomics at once.
    std::thread thread_;
};

TEST_F(Locks, GlobalMutexHeldThreeDeepNeedsThreeUnlocks) {
    GlobalMutex m(L"depth");
    for (int i = 0; i < 3; ++i)
        m.lock();
    EXPECT_EQ(m.getOwnerThread(), GetCurrentThreadId());
    // The depth is read before each unlock, so it runs 3, 2, 1 and reaches 0 only after the loop.
    for (int expected : {3, 2, 1}) {
        EXPECT_EQ(m.getCount(), expected);
        // Still held: another thread cannot take it.
        EXPECT_FALSE(std::async(std::launch::async, [&] { return m.tryAcquireLock(1); }).get());
        m.unlock();
    }
    EXPECT_EQ(m.getOwnerThread(), 0u);
    EXPECT_EQ(m.getCount(), 0);
    EXPECT_TRUE(std::async(std::launch::async, [&] {
                    // Taken and released on the same thread, because an unlock from any thread but
                    // the owner has no effect.
                    bool ok = m.tryAcquireLock(1);
                    m.unlock();
                    return ok;
                }).get());
}

TEST_F(Locks, GlobalMutexUnlockByAnotherThreadChangesNothing) {
    GlobalMutex m(L"other");
    m.lock();
    m.lock();
    std::thread([&] { m.unlock(); }).join();
    EXPECT_EQ(m.getOwnerThread(), GetCurrentThreadId());
    EXPECT_EQ(m.getCount(), 2);
    m.unlock();
    m.unlock();
    EXPECT_EQ(m.getOwnerThread(), 0u);
}

// The holder never lets go while lock() waits, so the call must end in an exception, not in
// ownership. Three warnings are expected on the way. Despite their wording the holder stays the
// owner with a depth of 1, and a later tryAcquireLock still fails.
TEST_F(Locks, StalledGlobalMutexHolderIsWarnedAboutAndKeepsTheLock) {
    GlobalMutex m(L"stall");
    Holder holder(m);
    std::atomic<bool> entered{false};
    std::string error;
    try {
        m.lock();
        entered = true;
    } catch (const Exception& e) {
        error = e.name();
    }
    EXPECT_FALSE(entered);
    EXPECT_EQ(error, "Could not gain mutex lock.");
    EXPECT_EQ(log->count(" [Warning] mutex forced unlock\n"), 3u);
    EXPECT_EQ(m.getOwnerThread(), holder.id());
    EXPECT_EQ(m.getCount(), 1);
    EXPECT_FALSE(m.tryAcquireLock(1));
    holder.release();
}

TEST_F(Locks, WaiterGetsTheGlobalMutexOnlyAfterTheHolderLetsGo) {
    QvPlatform::setTimeoutScale(0.01); // 300 ms waits
    GlobalMutex m(L"late");
    std::atomic<bool> holderInside{true};
    auto holder = std::make_unique<Holder>(m);
    std::thread releaser([&] {
        // 400 ms outlasts one 300 ms wait, so lock() has to carry on after a wait that ran out and
        // still succeed.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        // Cleared before the release: in the other order the waiter could get in correctly and
        // still read true.
        holderInside = false;
        holder->release();
    });
    m.lock();
    bool overlap = holderInside;
    EXPECT_FALSE(overlap);
    EXPECT_EQ(m.getOwnerThread(), GetCurrentThreadId());
    m.unlock();
    releaser.join();
}

TEST_F(Locks, GlobalMutexGiveUpAndTakeBackWithTheFormerDepth) {
    GlobalMutex m(L"giveup");
    m.lock();
    // The argument replaces the depth and is not added to it: 1 becomes 5, not 6.
    EXPECT_TRUE(m.tryAcquireLock(5)); // the owner sets its depth
    EXPECT_EQ(m.getCount(), 5);
    // Read before the release, which drops all five levels in one call and leaves no depth to ask
    // for.
    int depth = m.getCount();
    EXPECT_TRUE(m.releaseHeldLock());
    EXPECT_EQ(log->count(" [Warning] mutex forced unlock\n"), 1u);
    EXPECT_EQ(m.getOwnerThread(), 0u);
    // Meanwhile another thread may use the lock.
    EXPECT_TRUE(std::async(std::launch::async, [&] {
                    m.lock();
                    m.unlock();
                    return true;
                }).get());
    EXPECT_TRUE(m.tryAcquireLock(static_cast<unsigned>(depth)));
    EXPECT_EQ(m.getCount(), 5);
    EXPECT_EQ(m.getOwnerThread(), GetCurrentThreadId());
}

TEST_F(Locks, GlobalMutexReleaseHeldLockByAnotherThreadIsRefused) {
    GlobalMutex m(L"refuse");
    Holder holder(m);
    EXPECT_FALSE(m.releaseHeldLock());
    EXPECT_EQ(m.getOwnerThread(), holder.id());
    EXPECT_EQ(m.getCount(), 1);
    EXPECT_FALSE(m.tryAcquireLock(1));
}

TEST_F(Locks, SemaphoreCounts) {
    Semaphore unlimited(-1, 0, L"unlimited");
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(unlimited.signal()); // a maximum of -1 is not taken literally
    // With a maximum of 1 and a start of 0, the count goes 0, 1, 1, 0 over the next calls, so the
    // first and the last wait fail.
    Semaphore one(1, 0, L"one");
    EXPECT_FALSE(one.wait(0));
    EXPECT_TRUE(one.signal());
    EXPECT_FALSE(one.signal()); // beyond the maximum
    EXPECT_TRUE(one.wait(0));
    EXPECT_FALSE(one.wait(0));
    // Across threads: a signal wakes a waiter.
    auto waiter = std::async(std::launch::async, [&] { return one.wait(INFINITE); });
    EXPECT_TRUE(one.signal());
    EXPECT_TRUE(waiter.get());
}

TEST_F(Locks, InterruptedWaitThrowsOnceThenWaitsNormally) {
    Semaphore s(10, 0, L"");
    // Interrupting with nobody waiting is remembered, and the next wait throws even with a timeout
    // of 0.
    s.interrupt();
    EXPECT_THROW(s.wait(0), InterruptedException);
    EXPECT_FALSE(s.wait(0)); // the interrupt's unit was taken by the interrupted wait
    s.signal();
    EXPECT_TRUE(s.wait(0));

    // A waiter that is already blocked wakes and throws.
    auto waiter = std::async(std::launch::async, [&] {
        try {
            s.wait(INFINITE);
            return std::string("returned");
        } catch (const InterruptedException& e) {
            return e.name();
        }
    });
    // The other thread may not be blocked yet. Either order ends in the exception, since an early
    // interrupt is kept.
    s.interrupt();
    EXPECT_EQ(waiter.get(), "InterruptedException");
}

TEST_F(Locks, SemaphoreAsLockReentryIsNotCounted) {
    Semaphore s(1, 1, L"lock");
    s.lock();
    s.lock(); // the owner returns at once
    s.unlock();
    // One unlock freed it.
    EXPECT_TRUE(std::async(std::launch::async, [&] {
                    s.lock();
                    s.unlock();
                    return true;
                }).get());
}

TEST_F(Locks, StalledSemaphoreHolderKeepsTheLock) {
    Semaphore s(1, 1, L"stall");
    Holder holder(s);
    std::atomic<bool> entered{false};
    try {
        s.lock();
        entered = true;
        ADD_FAILURE() << "a second holder entered";
    } catch (const Exception& e) {
        EXPECT_EQ(e.name(), "Semaphore::lock()");
    }
    EXPECT_FALSE(entered);
    holder.release();
}

TEST_F(Locks, SemaphoreWithoutASystemSemaphore) {
    // The constructor does not throw. The failure shows on use: signal() returns false and wait()
    // throws.
    Semaphore bad(0, 5, L"bad"); // initial above maximum: no system semaphore
    EXPECT_FALSE(bad.signal());
    EXPECT_THROW(bad.wait(0), Exception);
}

class CountingLock : public MutexBase {
public:
    int locks = 0, unlocks = 0;
    void lock() override { ++locks; }
    void unlock() override { ++unlocks; }
};

TEST_F(Locks, AutoLockHoldsForTheBlockOnlyWhenAsked) {
    CountingLock l;
    {
        // The flag governs both ends: with false the destructor must not unlock a lock that was
        // never taken.
        AutoLock a(l, false);
        EXPECT_EQ(l.locks, 0);
    }
    EXPECT_EQ(l.unlocks, 0);
    {
        AutoLock a(l, true);
        EXPECT_EQ(l.locks, 1);
        EXPECT_EQ(l.unlocks, 0);
    }
    EXPECT_EQ(l.unlocks, 1);
    EXPECT_EQ(log->text(), ""); // tracing is a logger setting, off here
}

TEST_F(Locks, AutoLockTracesEachLockAndUnlockAtTheDrvHandlesLevel) {
    log->setLogLevel(std::string("drvhandles"));
    Mutex m;
    char address[32];
    {
        AutoLock quiet(m, false);
        AutoLock a(m, true);
        // The trace names the AutoLock's address, not the mutex's, so it is noted while the object
        // still exists.
        std::snprintf(address, sizeof address, "%p", static_cast<const void*>(&a));
    }
    const std::string id = std::to_string(GetCurrentThreadId());
    EXPECT_EQ(
        log->count(std::string("Mutex lock this pointer = ") + address + " Current ThreadID = " + id + " \n"),
        1u);
    EXPECT_EQ(log->count(std::string("Mutex unlock this pointer  = ") + address +
                         " Current ThreadID = " + id + " \n"),
              1u);
    // Two lines in all, one lock and one unlock, which shows that the quiet AutoLock logged
    // nothing.
    EXPECT_EQ(log->count("Mutex "), 2u);
}

TEST_F(Locks, LocksNeverCreateTheProcessLogger) {
    Services::Logger::setInstance(nullptr);
    GlobalMutex m(L"quiet");
    { AutoLock a(m, true); }
    m.lock();
    EXPECT_TRUE(m.releaseHeldLock());
    EXPECT_FALSE(Services::Logger::getInstance2(false));
}

TEST_F(Locks, MutexIsRecursiveAndNeedsEveryUnlock) {
    Mutex m;
    m.lock();
    m.lock();
    std::atomic<bool> entered{false};
    std::thread other([&] {
        m.lock();
        entered = true;
        m.unlock();
    });
    m.unlock();
    // Gives the other thread time to get in wrongly. One of two unlocks is done, so it must still
    // be blocked.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(entered);
    m.unlock();
    other.join();
    EXPECT_TRUE(entered);
}

TEST_F(Locks, MonitorKeepsASignalAndLetsOthersInWhileWaiting) {
    Monitor mon;
    mon.signal(); // nobody waits yet: kept for the next wait
    mon.enter();
    mon.wait(0);
    mon.exit();

    std::atomic<int> step{0};
    mon.enter();
    std::thread other([&] {
        mon.enter(); // possible only while the first thread waits
        step = 1;
        mon.signal();
        mon.exit();
    });
    // This wait must block until the signal, or step could still be 0. It gives up the monitor
    // meanwhile and holds it again on return, hence the exit() below.
    mon.wait(0);
    EXPECT_EQ(step, 1);
    mon.exit();
    other.join();
}

} // namespace
