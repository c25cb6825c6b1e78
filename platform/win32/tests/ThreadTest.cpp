/*
 * Starts threads through CreateThread and checks exit codes, ids, cooperative stopping and the way
 * a process ends around its threads. The thread bodies block on an event or watch for a stop
 * request, so a test decides when they finish, and what they return becomes the exit code. The
 * count of running threads covers the whole process, so a test has to see its threads end before
 * another one relies on that count. The last two tests look beyond this process, at a helper
 * program and a forked child.
 */
#include "qvplatform.h"
#include "windows.h"

#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Shared with a thread by pointer, so it has to outlive the thread's use of it: the destructor
// closes the event. Manual reset keeps the signal up even if it is set before the thread starts to
// wait.
struct Gate {
    HANDLE go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<DWORD> seenId{0};
    ~Gate() { CloseHandle(go); }
};

DWORD WINAPI waitForGate(LPVOID p) {
    auto* gate = static_cast<Gate*>(p);
    gate->seenId = GetCurrentThreadId();
    WaitForSingleObject(gate->go, INFINITE);
    return 7;
}

DWORD WINAPI runUntilStopped(LPVOID) {
    // The request belongs to the calling thread, so this loop ends only when its own thread is
    // asked to stop.
    while (!QvPlatform::Threads::stopRequested())
        Sleep(1);
    return 3;
}

TEST(Thread, ExitCodeIsStillActiveUntilTheThreadReturns) {
    Gate gate;
    DWORD id = 0;
    HANDLE t = CreateThread(nullptr, 0, waitForGate, &gate, 0, &id);
    ASSERT_NE(t, nullptr);
    EXPECT_NE(id, 0u);
    EXPECT_NE(id, GetCurrentThreadId());
    EXPECT_EQ(GetThreadId(t), id);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(t, &code));
    // A running thread is reported through this special exit code, so a thread should not return
    // the same value itself.
    EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
    EXPECT_EQ(WaitForSingleObject(t, 10), static_cast<DWORD>(WAIT_TIMEOUT));
    SetEvent(gate.go);
    EXPECT_EQ(WaitForSingleObject(t, INFINITE), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_EQ(gate.seenId.load(), id);
    EXPECT_TRUE(GetExitCodeThread(t, &code));
    EXPECT_EQ(code, 7u);
    EXPECT_EQ(WaitForSingleObject(t, 0), static_cast<DWORD>(WAIT_OBJECT_0))
        << "an ended thread stays signalled";
    EXPECT_TRUE(CloseHandle(t));
}

TEST(Thread, TerminateAsksForAStopAndFailsInsteadOfKilling) {
    HANDLE t = CreateThread(nullptr, 0, runUntilStopped, nullptr, 0, nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(QvPlatform::Threads::stopRequested()) << "the main thread was not asked";
    SetLastError(0);
    // The call reports failure yet still passes on a stop request. The exit code given here is not
    // used: the thread returns its own 3.
    EXPECT_FALSE(TerminateThread(t, STILL_ACTIVE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
    EXPECT_EQ(WaitForSingleObject(t, 5000), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD code = 0;
    GetExitCodeThread(t, &code);
    EXPECT_EQ(code, 3u) << "the thread ended by itself";
    CloseHandle(t);
}

DWORD WINAPI sleepLong(LPVOID) {
    // A sleep cut short by a stop request gives exit code 1, a full minute of sleep gives 0.
    return QvPlatform::Threads::sleepUnlessStopped(60000) ? 1 : 0;
}

TEST(Thread, AStopRequestCutsACooperativeSleepShortAndClosedHandlesLeaveTheThreadRunning) {
    HANDLE t = CreateThread(nullptr, 0, sleepLong, nullptr, 0, nullptr);
    // Exact, so it also requires that no thread of an earlier test is still running.
    EXPECT_EQ(QvPlatform::Threads::running(), 1);
    EXPECT_TRUE(QvPlatform::Threads::requestStop(t));
    EXPECT_EQ(WaitForSingleObject(t, 5000), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD code = 0;
    GetExitCodeThread(t, &code);
    EXPECT_EQ(code, 1u);
    CloseHandle(t);
    EXPECT_EQ(QvPlatform::Threads::running(), 0);

    Gate gate;
    HANDLE u = CreateThread(nullptr, 0, waitForGate, &gate, 0, nullptr);
    EXPECT_TRUE(CloseHandle(u));
    SetEvent(gate.go);
    // With the handle closed there is nothing left to wait on, so the count is polled. The loop
    // also keeps the gate alive until the thread has finished with it.
    for (int i = 0; i < 5000 && QvPlatform::Threads::running() > 0; ++i)
        Sleep(1);
    EXPECT_EQ(QvPlatform::Threads::running(), 0);
    EXPECT_FALSE(QvPlatform::Threads::requestStop(u));
}

TEST(Thread, IdsAreThirtyTwoBitAndProcessWide) {
    EXPECT_EQ(sizeof(GetCurrentThreadId()), 4u);
    EXPECT_NE(GetCurrentProcessId(), 0u);
    EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

} // namespace

namespace {

// A program whose threads still create, wait on and close handles while main returns.
TEST(Thread, AThreadStillRunningWhenTheProcessExitsDoesNotBreakTheExit) {
    // A hang at exit shows as the time-out's status 124.
    std::string helper = "timeout 20 " + QvTesting::binDir() + "/qvthreadexit";
    // Whether a thread is caught in mid-call at exit depends on timing, so one good run proves
    // little.
    for (int i = 0; i < 3; ++i) {
        int status = std::system(helper.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

// The id is asked of the kernel once per thread; the one thread of a forked child has an id of
// its own, which is its process id.
TEST(Thread, AForkedChildsThreadHasItsOwnId) {
    const DWORD parent = GetCurrentThreadId();
    // Asking before the fork means the parent's id is already remembered, and the child must not
    // go on using it.
    EXPECT_EQ(GetCurrentThreadId(), parent);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // _exit skips the exit handlers and buffered output copied from the parent, and keeps the
    // child from running the remaining tests.
    if (child == 0)
        _exit(GetCurrentThreadId() == static_cast<DWORD>(getpid()) && GetCurrentThreadId() != parent ? 0 : 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
