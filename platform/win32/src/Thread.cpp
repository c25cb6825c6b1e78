// Threads made by CreateThread: detached host threads whose state (running, exit code, a stop
// request) lives in a kernel object that the thread and its handles share.
#include "Waitable.h"

#include "processthreadsapi.h"
#include "qvplatform.h"

#include "qvplatform/Immortal.h"

#include <atomic>
#include <chrono>
#include <map>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace QvWin32 {
namespace {

std::atomic<int> runningThreads{0};

class Thread : public Waitable {
public:
    std::optional<DWORD> tryAcquire(DWORD) override {
        if (!ended)
            return std::nullopt;
        return WAIT_OBJECT_0;
    }
    void undoAcquire(DWORD) override {}

    // Guarded by the wait lock.
    DWORD id = 0;
    bool ended = false;
    DWORD exitCode = STILL_ACTIVE;
    // Read by the thread itself without the lock.
    std::atomic<bool> stop{false};
};

thread_local std::shared_ptr<Thread> currentThread;

// The threads CreateThread made that have not ended, by id, for OpenThread (the wait lock held).
std::map<DWORD, std::weak_ptr<Thread>>& threadsById() {
    static QvPlatform::Immortal<std::map<DWORD, std::weak_ptr<Thread>>> threads;
    return threads.get();
}

void run(std::shared_ptr<Thread> self, LPTHREAD_START_ROUTINE start, LPVOID parameter) {
    WaitState& ws = waitState();
    {
        std::lock_guard<std::mutex> lock(ws.lock);
        self->id = GetCurrentThreadId();
        threadsById()[self->id] = self;
    }
    ws.changed.notify_all();
    currentThread = self;
    DWORD code = start(parameter);
    abandonMutexesOfThisThread();
    {
        std::lock_guard<std::mutex> lock(ws.lock);
        self->exitCode = code;
        self->ended = true;
        threadsById().erase(self->id);
    }
    --runningThreads;
    ws.changed.notify_all();
    currentThread.reset();
}

} // namespace
} // namespace QvWin32

using namespace QvWin32;

namespace QvPlatform::Threads {

bool requestStop(HANDLE handle) {
    auto thread = HandleTable::get<Thread>(handle);
    if (!thread)
        return false;
    thread->stop = true;
    waitState().changed.notify_all();
    return true;
}

bool stopRequested() {
    return currentThread && currentThread->stop.load();
}

bool sleepUnlessStopped(uint32_t milliseconds) {
    if (!currentThread) {
        Sleep(milliseconds);
        return false;
    }
    WaitState& ws = waitState();
    std::unique_lock<std::mutex> lock(ws.lock);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    return ws.changed.wait_until(lock, deadline, [] { return currentThread->stop.load(); });
}

int running() {
    return runningThreads.load();
}

} // namespace QvPlatform::Threads

extern "C" HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE start, LPVOID parameter,
                               DWORD creationFlags, LPDWORD threadId) {
    if (!start || (creationFlags & CREATE_SUSPENDED)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto thread = std::make_shared<Thread>();
    ++runningThreads;
    try {
        std::thread(run, thread, start, parameter).detach();
    } catch (const std::system_error&) {
        --runningThreads;
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    WaitState& ws = waitState();
    DWORD id;
    {
        std::unique_lock<std::mutex> lock(ws.lock);
        ws.changed.wait(lock, [&] { return thread->id != 0; });
        id = thread->id;
    }
    if (threadId)
        *threadId = id;
    return HandleTable::insert(thread);
}

extern "C" HANDLE OpenThread(DWORD, BOOL, DWORD threadId) {
    std::shared_ptr<Thread> thread;
    {
        std::lock_guard<std::mutex> lock(waitState().lock);
        auto it = threadsById().find(threadId);
        if (it != threadsById().end())
            thread = it->second.lock();
    }
    if (!thread) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return HandleTable::insert(thread);
}

extern "C" BOOL GetExitCodeThread(HANDLE handle, LPDWORD exitCode) {
    auto thread = HandleTable::get<Thread>(handle);
    if (!thread || !exitCode) {
        if (thread)
            SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(waitState().lock);
    *exitCode = thread->exitCode;
    return TRUE;
}

extern "C" BOOL TerminateThread(HANDLE handle, DWORD) {
    if (!QvPlatform::Threads::requestStop(handle))
        return FALSE;
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
}

extern "C" DWORD GetThreadId(HANDLE handle) {
    auto thread = HandleTable::get<Thread>(handle);
    if (!thread)
        return 0;
    std::lock_guard<std::mutex> lock(waitState().lock);
    return thread->id;
}

namespace {
// The kernel's id of the calling thread, asked once per thread (the page pipeline asks for it at
// every node): a thread keeps its id for life, and the one thread of a forked child, whose id is
// new, asks again.
thread_local DWORD cachedThreadId = 0;
void forgetThreadIdInChild() {
    cachedThreadId = 0;
}
} // namespace

extern "C" DWORD GetCurrentThreadId(void) {
    if (cachedThreadId == 0) {
        static const int registered = pthread_atfork(nullptr, nullptr, forgetThreadIdInChild);
        (void)registered;
        cachedThreadId = static_cast<DWORD>(::gettid());
    }
    return cachedThreadId;
}
extern "C" DWORD GetCurrentProcessId(void) {
    return static_cast<DWORD>(::getpid());
}
extern "C" HANDLE GetCurrentThread(void) {
    return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-2));
}
extern "C" HANDLE GetCurrentProcess(void) {
    return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));
}
