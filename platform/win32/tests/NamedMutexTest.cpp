/*
 * Checks that a named mutex keeps out other processes and threads, reports a holder that died, and
 * nests within one thread. The process tests fork: one counts overlaps in shared memory, the other
 * uses a pipe to learn that the child holds the mutex before it kills it. The tests share one
 * name, so each has to give up its holdings before it ends. The forked children leave by _exit or
 * a signal and never return into the test runner.
 */
#include "qvplatform.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <csignal>
#include <thread>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Bars stand where a path has backslashes, because Windows reserves the backslash in object names
// for namespace prefixes such as "Global\".
const wchar_t* const kName = L"C:|Users|a|settings.xml";

// Lives in memory that both processes map, so the fields are changed with atomic operations while
// the loops run.
struct Shared {
    int inside;
    // Grows by 1 for an overlap and by 1000 for a wait that did not end in WAIT_OBJECT_0, so 2003
    // would mean two bad waits and three overlaps.
    int overlaps;
    int entries;
};

// The framework's pattern: create, wait, work, release and close on every access.
void useMutexRepeatedly(Shared* shared, int times) {
    for (int i = 0; i < times; ++i) {
        HANDLE m = CreateMutexW(nullptr, FALSE, kName);
        DWORD r = WaitForSingleObject(m, INFINITE);
        if (r != WAIT_OBJECT_0)
            __atomic_add_fetch(&shared->overlaps, 1000, __ATOMIC_SEQ_CST);
        // Counting itself in and testing the new value is one atomic step: a second holder gets 2.
        if (__atomic_add_fetch(&shared->inside, 1, __ATOMIC_SEQ_CST) != 1)
            __atomic_add_fetch(&shared->overlaps, 1, __ATOMIC_SEQ_CST);
        __atomic_add_fetch(&shared->entries, 1, __ATOMIC_SEQ_CST);
        // Staying inside for a while gives the other process time to run into the section if the
        // mutex fails to hold it back.
        usleep(200);
        // Must come before ReleaseMutex, or the next holder could count itself in first and report
        // a false overlap.
        __atomic_sub_fetch(&shared->inside, 1, __ATOMIC_SEQ_CST);
        ReleaseMutex(m);
        CloseHandle(m);
    }
}

TEST(NamedMutex, TwoProcessesLoopingOnItNeverOverlap) {
    // Mapped before the fork and as MAP_SHARED; with a private mapping each process would count in
    // its own copy.
    void* mem = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mem, MAP_FAILED);
    auto* shared = static_cast<Shared*>(mem);
    *shared = {};
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        useMutexRepeatedly(shared, 150);
        _exit(0);
    }
    useMutexRepeatedly(shared, 150);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(shared->entries, 300);
    EXPECT_EQ(shared->overlaps, 0);
    munmap(mem, sizeof(Shared));
}

TEST(NamedMutex, AKilledHolderLeavesItAbandonedForTheNextWaiter) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        HANDLE m = CreateMutexW(nullptr, FALSE, kName);
        char ok = WaitForSingleObject(m, INFINITE) == WAIT_OBJECT_0 ? 'y' : 'n';
        if (write(ready[1], &ok, 1) != 1)
            _exit(2);
        for (;;)
            pause();
    }
    char ok = 0;
    // Blocks until the child reports, so the parent cannot take the mutex first.
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    EXPECT_EQ(ok, 'y');
    HANDLE m = CreateMutexW(nullptr, FALSE, kName);
    EXPECT_EQ(WaitForSingleObject(m, 20), static_cast<DWORD>(WAIT_TIMEOUT)) << "held by the other process";
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    // An abandoned wait still grants ownership, which is why the release below succeeds and the
    // next wait is an ordinary one.
    EXPECT_EQ(WaitForSingleObject(m, 5000), static_cast<DWORD>(WAIT_ABANDONED));
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_EQ(WaitForSingleObject(m, 0), static_cast<DWORD>(WAIT_OBJECT_0)) << "released properly this time";
    EXPECT_TRUE(ReleaseMutex(m));
    CloseHandle(m);
    close(ready[0]);
    close(ready[1]);
}

TEST(NamedMutex, OneNameIsOneRecursiveMutexWithinTheProcess) {
    HANDLE a = CreateMutexW(nullptr, TRUE, kName);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    HANDLE b = CreateMutexW(nullptr, TRUE, kName);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // b did not get initial ownership (the mutex existed): a's holding is one level deep.
    EXPECT_EQ(WaitForSingleObject(b, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD other = 0;
    HANDLE c = nullptr;
    // Ownership belongs to a thread: this one would simply be let in again, so the refusal needs a
    // second thread. Joining at once makes c and other readable afterwards.
    std::thread([&] {
        c = CreateMutexW(nullptr, FALSE, kName);
        other = WaitForSingleObject(c, 10);
    }).join();
    EXPECT_EQ(other, static_cast<DWORD>(WAIT_TIMEOUT));
    // Creation and the wait on b made two holdings of one mutex. Either handle gives one back, and
    // a third release fails.
    EXPECT_TRUE(ReleaseMutex(a));
    EXPECT_TRUE(ReleaseMutex(b));
    EXPECT_FALSE(ReleaseMutex(a));
    std::thread([&] {
        other = WaitForSingleObject(c, 0);
        ReleaseMutex(c);
    }).join();
    EXPECT_EQ(other, static_cast<DWORD>(WAIT_OBJECT_0));
    for (HANDLE h : {a, b, c})
        CloseHandle(h);
}

} // namespace
