// Objects a thread can wait for. All their state is guarded by one process-wide lock, and every
// change is announced on one condition variable: waits on several objects then need no more.
#pragma once
#include "KernelObject.h"
#include "winbase.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>

namespace QvWin32 {

struct WaitState {
    std::mutex lock;
    std::condition_variable changed;
};
WaitState& waitState();

class Waitable : public KernelObject {
public:
    // With the wait lock held: takes the object for thread `tid` if it is signalled, giving
    // WAIT_OBJECT_0 or WAIT_ABANDONED; nothing when it is not.
    virtual std::optional<DWORD> tryAcquire(DWORD tid) = 0;
    // With the wait lock held: gives back what tryAcquire took (for waits on all objects).
    virtual void undoAcquire(DWORD tid) = 0;
    // True when the object can change without a notification (held by another process), so
    // waiters must look again now and then.
    virtual bool needsPolling() const { return false; }
};

// Names of events, semaphores and mutexes (with the wait lock held): objects created with the
// same name share one object.
std::shared_ptr<Waitable> findNamed(const std::wstring& name);
void registerNamed(const std::wstring& name, const std::shared_ptr<Waitable>& object);

// Creates a handle for a new or shared object, setting the last error as Windows does.
template <class T, class Make> HANDLE createNamed(const wchar_t* name, Make make) {
    if (!name || !*name) {
        std::shared_ptr<T> created = make();
        if (!created)
            return nullptr;
        SetLastError(ERROR_SUCCESS);
        return HandleTable::insert(std::move(created));
    }
    std::unique_lock<std::mutex> guard(waitState().lock);
    std::shared_ptr<Waitable> existing = findNamed(name);
    if (existing) {
        auto same = std::dynamic_pointer_cast<T>(existing);
        guard.unlock();
        if (!same) {
            failInvalidHandle();
            return nullptr;
        }
        HANDLE h = HandleTable::insert(same);
        SetLastError(ERROR_ALREADY_EXISTS);
        return h;
    }
    std::shared_ptr<T> created = make();
    if (!created)
        return nullptr;
    registerNamed(name, created);
    guard.unlock();
    HANDLE h = HandleTable::insert(created);
    SetLastError(ERROR_SUCCESS);
    return h;
}

} // namespace QvWin32

namespace QvWin32 {
// Called when a thread ends: the mutexes it still holds become abandoned.
void abandonMutexesOfThisThread();
} // namespace QvWin32
