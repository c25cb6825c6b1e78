/*
 * Runs the Win32 synchronisation calls against real threads: semaphores, events, waits on several
 * objects, critical sections, interlocked arithmetic, mutexes and the scaling of time-outs. A wait
 * with a zero time-out serves as a probe of an object's state, but a successful probe may also
 * take a count, an auto-reset signal or a mutex, so the order of the checks is part of each test.
 * Helper threads report through locals captured by reference, and the plain ones are read after
 * the join. Object names, the time-out scale and the record of opened events outlive a single
 * call, so the tests that use them also clean them up.
 */
#include "qvplatform.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

long long msSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

TEST(Semaphore, ReleaseBeyondTheMaximumFailsAndAnEmptySemaphoreTimesOut) {
    // Created full, with a count of 1 out of a maximum of 1, so that the very first release is
    // already one too many.
    HANDLE s = CreateSemaphoreW(nullptr, 1, 1, nullptr);
    ASSERT_NE(s, nullptr);
    // Clearing the last error makes sure that the code checked below was set by the failing
    // release and not left by an earlier call.
    SetLastError(0);
    EXPECT_FALSE(ReleaseSemaphore(s, 1, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TOO_MANY_POSTS));

    // Takes the single count. The time-outs that follow rely on the count staying at 0 until the
    // release further down.
    EXPECT_EQ(WaitForSingleObject(s, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    // A second thread contends: it times out while the count is taken, then gets it once released.
    DWORD contended = 0;
    // The thread writes a plain DWORD, so the join has to come before the read; it orders the two
    // accesses.
    std::thread t([&] { contended = WaitForSingleObject(s, 30); });
    t.join();
    EXPECT_EQ(contended, static_cast<DWORD>(WAIT_TIMEOUT));
    auto start = Clock::now();
    EXPECT_EQ(WaitForSingleObject(s, 50), static_cast<DWORD>(WAIT_TIMEOUT));
    // The bound is 45 and not 50 to leave room for timer granularity and for the truncation in
    // msSince.
    EXPECT_GE(msSince(start), 45);

    // No count can be -1, so finding 0 afterwards proves that the call stored the count from
    // before the release.
    LONG previous = -1;
    EXPECT_TRUE(ReleaseSemaphore(s, 1, &previous));
    EXPECT_EQ(previous, 0);
    // The count is back at 1 before this thread starts, so the endless wait returns at once.
    // Without that release the join would hang.
    std::thread u([&] { contended = WaitForSingleObject(s, INFINITE); });
    u.join();
    EXPECT_EQ(contended, static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_TRUE(CloseHandle(s));
}

TEST(Semaphore, CreationChecksItsCounts) {
    // Each pair breaks one rule: a maximum of 0 is not positive, an initial count of -1 is
    // negative, and an initial count of 2 exceeds the maximum of 1.
    struct Case {
        LONG initial, maximum;
    } bad[] = {{0, 0}, {-1, 1}, {2, 1}};
    for (auto c : bad) {
        SetLastError(0);
        EXPECT_EQ(CreateSemaphoreW(nullptr, c.initial, c.maximum, nullptr), nullptr)
            << c.initial << "/" << c.maximum;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    HANDLE s = CreateSemaphoreW(nullptr, 0, 3, nullptr);
    // One call may add several counts: 0 goes to 3, the maximum. The next release would make 4 and
    // is refused without changing the count, which the three successful waits and the time-out
    // after them confirm.
    EXPECT_TRUE(ReleaseSemaphore(s, 3, nullptr));
    EXPECT_FALSE(ReleaseSemaphore(s, 1, nullptr));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(WaitForSingleObject(s, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_EQ(WaitForSingleObject(s, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    CloseHandle(s);
}

TEST(Event, AutoResetKeepsASignalNobodyWaitedForAndLetsOneWaiterThrough) {
    // The first FALSE selects auto-reset, the second starts the event unsignalled.
    HANDLE e = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(WaitForSingleObject(e, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_TRUE(SetEvent(e));
    EXPECT_TRUE(SetEvent(e)); // signals do not add up
    EXPECT_EQ(WaitForSingleObject(e, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_EQ(WaitForSingleObject(e, 0), static_cast<DWORD>(WAIT_TIMEOUT));

    std::atomic<int> woken{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i)
        waiters.emplace_back([&] {
            // The limit of two seconds turns a lost signal into a low total at the end, where an
            // endless wait would hang the joins.
            if (WaitForSingleObject(e, 2000) == WAIT_OBJECT_0)
                ++woken;
        });
    // One signal is sent at a time, because two SetEvent calls with no waiter released between
    // them merge into one and a thread would be left waiting. For i = 0 the inner loop holds until
    // woken reaches 1, or gives up after 2000 ms.
    for (int i = 0; i < 3; ++i) {
        SetEvent(e);
        auto start = Clock::now();
        while (woken.load() <= i && msSince(start) < 2000)
            Sleep(1);
    }
    for (auto& w : waiters)
        w.join();
    EXPECT_EQ(woken.load(), 3);
    CloseHandle(e);
}

TEST(Event, ManualResetStaysSignalledUntilReset) {
    // Manual reset and signalled from the start. A successful wait takes nothing from such an
    // event, so the second probe succeeds like the first.
    HANDLE e = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    EXPECT_EQ(WaitForSingleObject(e, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_EQ(WaitForSingleObject(e, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_TRUE(ResetEvent(e));
    EXPECT_EQ(WaitForSingleObject(e, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    DWORD r = 0;
    std::thread t([&] { r = WaitForSingleObject(e, INFINITE); });
    // Gives the thread time to block first, though the result does not depend on it: the event
    // stays signalled, so a late waiter passes too.
    Sleep(10);
    SetEvent(e);
    t.join();
    EXPECT_EQ(r, static_cast<DWORD>(WAIT_OBJECT_0));
    CloseHandle(e);
}

TEST(Event, NamedEventsShareOneObject) {
    HANDLE a = CreateEventW(nullptr, TRUE, FALSE, L"Local\\qv-test-event");
    // A successful creation also sets the last error, and that is how a caller tells a new object
    // from an existing one. It has to be read before another call can overwrite it.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    HANDLE b = CreateEventW(nullptr, TRUE, FALSE, L"Local\\qv-test-event");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // Two different handles lead to one event, so the signal set through a is seen through b.
    EXPECT_NE(a, b);
    SetEvent(a);
    EXPECT_EQ(WaitForSingleObject(b, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    // The name belongs to an event: a semaphore cannot take it.
    EXPECT_EQ(CreateSemaphoreW(nullptr, 0, 1, L"Local\\qv-test-event"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    CloseHandle(a);
    CloseHandle(b);
}

TEST(Wait, MultipleObjectsAnyGivesTheFirstSignalledAndAllTakesNothingUntilAllAre) {
    HANDLE e1 = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HANDLE e2 = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HANDLE both[] = {e1, e2};
    // With only the second event set, the wait for any returns index 1. That wait also consumes
    // the auto-reset signal, which is why e2 is set again before the next step.
    SetEvent(e2);
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), static_cast<DWORD>(WAIT_OBJECT_0 + 1));
    SetEvent(e2);
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 10), static_cast<DWORD>(WAIT_TIMEOUT));
    // e2 kept its signal: the failed wait on all took nothing.
    SetEvent(e1);
    // Success on all takes both signals together, so the wait for any that follows finds nothing.
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    CloseHandle(e1);
    CloseHandle(e2);
}

TEST(Wait, BadHandlesFail) {
    HANDLE e = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    EXPECT_TRUE(CloseHandle(e));
    SetLastError(0);
    // The closed handle is used straight away. An object created in between might be given the
    // same value and make the wait succeed.
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(CloseHandle(e));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(SetEvent(nullptr));
    EXPECT_EQ(WaitForSingleObject(INVALID_HANDLE_VALUE, 0), WAIT_FAILED);
    // A count of zero is an error and not a wait that is trivially satisfied.
    EXPECT_EQ(WaitForMultipleObjects(0, nullptr, FALSE, 0), WAIT_FAILED);
}

TEST(CriticalSection, IsRecursivePerThreadAndExcludesOtherThreads) {
    CRITICAL_SECTION cs;
    InitializeCriticalSection(&cs);
    EnterCriticalSection(&cs);
    EnterCriticalSection(&cs);
    // The owner's try succeeds and counts as a third entry, so three leaves are needed. After two
    // of them the depth is 1 and another thread is still refused.
    EXPECT_TRUE(TryEnterCriticalSection(&cs));
    // Starts at the opposite of the expected result, so a thread that never stored its answer
    // would fail the check.
    BOOL other = TRUE;
    std::thread([&] { other = TryEnterCriticalSection(&cs); }).join();
    EXPECT_FALSE(other);
    LeaveCriticalSection(&cs);
    LeaveCriticalSection(&cs);
    std::thread([&] { other = TryEnterCriticalSection(&cs); }).join();
    EXPECT_FALSE(other) << "still held once";
    LeaveCriticalSection(&cs);
    std::thread([&] {
        other = TryEnterCriticalSection(&cs);
        // A thread that gets the section has to leave it before it ends, or the contended loop
        // below would block for good.
        if (other)
            LeaveCriticalSection(&cs);
    }).join();
    EXPECT_TRUE(other);

    // Contended increments of a plain counter lose nothing.
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                EnterCriticalSection(&cs);
                // The nested entry checks that the first of the two leaves keeps the section
                // closed. Four threads with 20000 rounds each have to give exactly 80000.
                EnterCriticalSection(&cs);
                ++counter;
                LeaveCriticalSection(&cs);
                LeaveCriticalSection(&cs);
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(counter, 80000);
    DeleteCriticalSection(&cs);
}

TEST(Interlocked, OperationsGiveWindowsResults) {
    LONG v = 5;
    // Increment and decrement return the new value, whereas the exchange family returns the old
    // one: adding 10 to 5 returns 5 and leaves 15.
    EXPECT_EQ(InterlockedIncrement(&v), 6);
    EXPECT_EQ(InterlockedDecrement(&v), 5);
    EXPECT_EQ(InterlockedExchangeAdd(&v, 10), 5);
    EXPECT_EQ(v, 15);
    EXPECT_EQ(InterlockedExchange(&v, 1), 15);
    // The arguments are target, new value, comparand. Here v is 1 and not 2, so nothing is stored;
    // a caller learns whether the swap took place by comparing the result with the comparand.
    EXPECT_EQ(InterlockedCompareExchange(&v, 7, 2), 1);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(InterlockedCompareExchange(&v, 7, 1), 1);
    EXPECT_EQ(v, 7);
    LONG shared = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i)
                InterlockedIncrement(&shared);
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(shared, 40000);
}

TEST(Mutex, IsRecursiveAndOnlyTheOwnerReleasesIt) {
    // TRUE makes the creating thread the owner at once, so the wait that follows nests to a depth
    // of 2 and two releases are due.
    HANDLE m = CreateMutexW(nullptr, TRUE, nullptr);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(WaitForSingleObject(m, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD other = 0;
    BOOL released = TRUE;
    std::thread([&] {
        other = WaitForSingleObject(m, 10);
        // The handle is shared but ownership belongs to a thread, so this release is refused and
        // the depth stays at 2.
        released = ReleaseMutex(m);
    }).join();
    EXPECT_EQ(other, static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_FALSE(released);
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_TRUE(ReleaseMutex(m));
    // The third release finds the mutex free, and a thread that does not own it gets an error.
    EXPECT_FALSE(ReleaseMutex(m));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_OWNER));
    std::thread([&] {
        other = WaitForSingleObject(m, 0);
        // Releasing before the thread ends keeps the mutex from being abandoned.
        ReleaseMutex(m);
    }).join();
    EXPECT_EQ(other, static_cast<DWORD>(WAIT_OBJECT_0));
    CloseHandle(m);
}

TEST(Mutex, AThreadEndingWhileHoldingItAbandonsIt) {
    HANDLE m = CreateMutexW(nullptr, FALSE, nullptr);
    // The thread ends without releasing. The join guarantees that it is gone before the main
    // thread probes the mutex.
    std::thread([&] { WaitForSingleObject(m, INFINITE); }).join();
    // An abandoned result still hands over ownership, so the release after it is needed and
    // succeeds.
    EXPECT_EQ(WaitForSingleObject(m, 0), static_cast<DWORD>(WAIT_ABANDONED));
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_EQ(WaitForSingleObject(m, 0), static_cast<DWORD>(WAIT_OBJECT_0)) << "abandoned only once";
    ReleaseMutex(m);
    CloseHandle(m);
}

TEST(Timeouts, ScaleShortensFiniteWaitsOnly) {
    EXPECT_EQ(QvPlatform::scaledTimeout(30000), 30000u);
    // The scale is shared by the whole process. It is put back to 1 at the end, or later waits
    // would be shortened as well.
    QvPlatform::setTimeoutScale(0.001);
    EXPECT_EQ(QvPlatform::scaledTimeout(30000), 30u);
    // 200 times 0.001 is 0.2, which is raised to 1, because 0 would turn a wait into a mere probe.
    // A time-out that is 0 to begin with stays 0, and INFINITE is not scaled.
    EXPECT_EQ(QvPlatform::scaledTimeout(200), 1u) << "never rounds a wait down to none";
    EXPECT_EQ(QvPlatform::scaledTimeout(0), 0u);
    EXPECT_EQ(QvPlatform::scaledTimeout(INFINITE), INFINITE);
    QvPlatform::setTimeoutScale(1);
}

} // namespace

namespace {

TEST(OpenEvent, OpensOnlyAnExistingNamedEventAndRecordsAccessAndInheritance) {
    // The checks below index the record from 0, so entries left by earlier calls have to go first.
    QvPlatform::Events::clearOpened();
    EXPECT_EQ(OpenEventW(EVENT_MODIFY_STATE, FALSE, L"QvTestOpenMissing"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

    HANDLE created = CreateEventW(nullptr, TRUE, FALSE, L"QvTestOpenPresent");
    ASSERT_NE(created, nullptr);
    HANDLE opened = OpenEventW(EVENT_MODIFY_STATE, FALSE, L"QvTestOpenPresent");
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(SetEvent(opened));
    EXPECT_EQ(WaitForSingleObject(created, 0), WAIT_OBJECT_0) << "both handles reach one event";
    HANDLE inherited = OpenEventW(EVENT_ALL_ACCESS, TRUE, L"QvTestOpenPresent");
    ASSERT_NE(inherited, nullptr);

    // Events and semaphores share one set of names, so this name exists but opens no event.
    HANDLE semaphore = CreateSemaphoreW(nullptr, 0, 1, L"QvTestOpenSemaphore");
    EXPECT_EQ(OpenEventW(EVENT_MODIFY_STATE, FALSE, L"QvTestOpenSemaphore"), nullptr) << "not an event";

    auto calls = QvPlatform::Events::opened();
    // Failed calls are recorded too: the missing name, the two successful opens, then the
    // semaphore's name. The assertion stops the test before a shorter list could be indexed.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].name, L"QvTestOpenMissing");
    EXPECT_FALSE(calls[0].found);
    EXPECT_TRUE(calls[1].found);
    EXPECT_EQ(calls[1].access, static_cast<uint32_t>(EVENT_MODIFY_STATE));
    EXPECT_FALSE(calls[1].inheritable);
    EXPECT_EQ(calls[2].access, static_cast<uint32_t>(EVENT_ALL_ACCESS));
    EXPECT_TRUE(calls[2].inheritable);
    EXPECT_FALSE(calls[3].found);

    // The name lives as long as a handle to the event does, so all three event handles have to be
    // closed before the next open can fail.
    for (HANDLE h : {created, opened, inherited, semaphore})
        CloseHandle(h);
    EXPECT_EQ(OpenEventW(EVENT_MODIFY_STATE, FALSE, L"QvTestOpenPresent"), nullptr)
        << "gone with its handles";
    // The last open added one more record, which is dropped here for the tests that follow.
    QvPlatform::Events::clearOpened();
}

} // namespace
