// Counting semaphores with a maximum that a release may not exceed.
#include "Waitable.h"

#include "synchapi.h"

namespace QvWin32 {
namespace {

// The constructor takes its arguments unchecked, so CreateSemaphoreW must ensure 0 <= count <=
// maximum. The class has no lock of its own: ReleaseSemaphore holds the shared wait lock around
// release.
class Semaphore : public Waitable {
public:
    Semaphore(LONG count, LONG maximum) : count_(count), maximum_(maximum) {}
    std::optional<DWORD> tryAcquire(DWORD) override {
        if (count_ == 0)
            return std::nullopt;
        --count_;
        return WAIT_OBJECT_0;
    }
    void undoAcquire(DWORD) override { ++count_; }
    // Gives the previous count, or nothing when the release would pass the maximum.
    std::optional<LONG> release(LONG n) {
        // Comparing against the remaining room avoids overflow. With count_ 5 and maximum_
        // 2147483647, a release of 2147483647 exceeds the room of 2147483642 and is refused,
        // whereas count_ + n would not fit in a LONG.
        if (n > maximum_ - count_)
            return std::nullopt;
        LONG previous = count_;
        count_ += n;
        return previous;
    }

private:
    LONG count_;
    const LONG maximum_;
};

} // namespace
} // namespace QvWin32

using namespace QvWin32;

extern "C" HANDLE CreateSemaphoreW(LPSECURITY_ATTRIBUTES, LONG initialCount, LONG maximumCount,
                                   LPCWSTR name) {
    if (maximumCount <= 0 || initialCount < 0 || initialCount > maximumCount) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return createNamed<Semaphore>(name,
                                  [&] { return std::make_shared<Semaphore>(initialCount, maximumCount); });
}

extern "C" BOOL ReleaseSemaphore(HANDLE handle, LONG releaseCount, LPLONG previousCount) {
    if (releaseCount <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto semaphore = HandleTable::get<Semaphore>(handle);
    if (!semaphore)
        return FALSE;
    WaitState& ws = waitState();
    std::optional<LONG> previous;
    {
        // The lock covers only the count change. A refused release leaves the count as it was and
        // wakes nobody.
        std::lock_guard<std::mutex> lock(ws.lock);
        previous = semaphore->release(releaseCount);
    }
    if (!previous) {
        SetLastError(ERROR_TOO_MANY_POSTS);
        return FALSE;
    }
    if (previousCount)
        *previousCount = *previous;
    // One release may add several units, so more than one waiter may be able to proceed.
    ws.changed.notify_all();
    return TRUE;
}
