// Waiting for one or several objects, and the registry of named objects.
#include "qvplatform/Immortal.h"
#include "Waitable.h"

#include "qvplatform.h"
#include "synchapi.h"
#include "processthreadsapi.h"

#include <chrono>
#include <map>
#include <thread>
#include <vector>

namespace QvWin32 {

namespace {
// How often a waiter looks again at objects that another process may release.
constexpr auto kPollInterval = std::chrono::milliseconds(2);

// Weak pointers, so a name alone does not keep its object alive. The map has no lock of its own:
// the wait lock guards it.
std::map<std::wstring, std::weak_ptr<Waitable>>& namedObjects() {
    static QvPlatform::Immortal<std::map<std::wstring, std::weak_ptr<Waitable>>> objects;
    return objects.get();
}

// One attempt with the wait lock held: the index of the object taken (any) or 0 (all), with
// WAIT_ABANDONED_0 added when a mutex was abandoned; nothing when the wait must go on.
std::optional<DWORD> attempt(const std::vector<std::shared_ptr<Waitable>>& objects, bool all, DWORD tid) {
    if (!all) {
        // The lowest index that can be taken wins and later objects are not touched. The index is
        // added to the result: for the third object, WAIT_OBJECT_0 gives 2 and WAIT_ABANDONED
        // (0x80) gives 0x82.
        for (size_t i = 0; i < objects.size(); ++i) {
            if (auto r = objects[i]->tryAcquire(tid))
                return *r + static_cast<DWORD>(i);
        }
        return std::nullopt;
    }
    DWORD result = WAIT_OBJECT_0;
    for (size_t i = 0; i < objects.size(); ++i) {
        auto r = objects[i]->tryAcquire(tid);
        if (!r) {
            // All or none: i-- skips the object that refused, so if index 2 fails, 1 and 0 are
            // given back. The wait lock is held throughout, so no other thread acts on the partial
            // state.
            while (i-- > 0)
                objects[i]->undoAcquire(tid);
            return std::nullopt;
        }
        // One abandoned mutex marks the whole result; which one it was is not told.
        if (*r == WAIT_ABANDONED)
            result = WAIT_ABANDONED_0;
    }
    return result;
}

DWORD waitFor(const std::vector<std::shared_ptr<Waitable>>& objects, bool all, DWORD milliseconds) {
    using Clock = std::chrono::steady_clock;
    const bool forever = milliseconds == INFINITE;
    // A fixed point on a steady clock, so repeated wake-ups do not lengthen the wait and changes
    // to the system time do not affect it.
    const auto deadline = Clock::now() + std::chrono::milliseconds(forever ? 0 : milliseconds);
    bool polling = false;
    // One object that needs polling makes the whole wait poll.
    for (const auto& o : objects)
        polling = polling || o->needsPolling();
    const DWORD tid = GetCurrentThreadId();
    WaitState& ws = waitState();
    std::unique_lock<std::mutex> lock(ws.lock);
    for (;;) {
        // Tried before the deadline is checked, so a time-out of 0 still makes one attempt, and a
        // wait that runs out makes a last one.
        if (auto r = attempt(objects, all, tid))
            return *r;
        auto now = Clock::now();
        if (!forever && now >= deadline)
            return WAIT_TIMEOUT;
        if (polling) {
            auto until = now + kPollInterval;
            // The shorter of the two times, so polling does not run past the deadline: a 5 ms wait
            // looks again after about 2, 4 and 5 ms.
            ws.changed.wait_until(lock, forever ? until : std::min(until, deadline));
        } else if (forever) {
            // Releases the lock while asleep. A wake-up may concern some other object or be
            // spurious, so the loop simply tries again.
            ws.changed.wait(lock);
        } else {
            ws.changed.wait_until(lock, deadline);
        }
    }
}

} // namespace

WaitState& waitState() {
    static QvPlatform::Immortal<WaitState> state;
    return state.get();
}

std::shared_ptr<Waitable> findNamed(const std::wstring& name) {
    auto& objects = namedObjects();
    auto it = objects.find(name);
    if (it == objects.end())
        return nullptr;
    auto object = it->second.lock();
    // Expired names are dropped here, when they are next looked up.
    if (!object)
        objects.erase(it);
    return object;
}

// Replaces an entry of the same name, so callers look with findNamed first, under the same hold of
// the wait lock.
void registerNamed(const std::wstring& name, const std::shared_ptr<Waitable>& object) {
    namedObjects()[name] = object;
}

} // namespace QvWin32

using namespace QvWin32;

extern "C" DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    return WaitForMultipleObjects(1, &handle, FALSE, milliseconds);
}

extern "C" DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll,
                                        DWORD milliseconds) {
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    // The shared pointers keep the objects alive for the whole wait, even if a handle is closed
    // meanwhile.
    std::vector<std::shared_ptr<Waitable>> objects;
    for (DWORD i = 0; i < count; ++i) {
        auto object = HandleTable::get<Waitable>(handles[i]);
        if (!object)
            return WAIT_FAILED;
        objects.push_back(std::move(object));
    }
    return waitFor(objects, waitAll != FALSE, milliseconds);
}

extern "C" void Sleep(DWORD milliseconds) {
    if (milliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
