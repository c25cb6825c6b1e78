// Messages sent between threads, waits that also wake for messages, and threads sharing their
// input state.
#include "user/WindowManager.h"

#include "processthreadsapi.h"
#include "synchapi.h"
#include "winbase.h"

#include <chrono>

using namespace QvWin32::User;

namespace QvWin32::User {

// Takes entries off the front of `state.sent` one at a time, so they run in the order they
// arrived, and returns whether at least one ran. `m.lock` is held just to touch the queue and
// never while `send` runs the window procedure: that code may come back into functions such as
// `sendAcross` that take the same lock, and a `std::mutex` cannot be locked twice by one thread.
bool runSentMessages(ThreadState& state) {
    Manager& m = Manager::get();
    bool ran = false;
    for (;;) {
        std::shared_ptr<SentMessage> next;
        {
            std::lock_guard<std::mutex> hold(m.lock);
            if (state.sent.empty())
                return ran;
            next = state.sent.front();
            state.sent.pop_front();
        }
        ran = true;
        LRESULT result = 0;
        // A window that is gone by now leaves the result 0. The entry is still marked done below,
        // so its sender does not sit out the whole timeout.
        if (auto w = find(next->hwnd))
            result = send(*w, next->message, next->wParam, next->lParam);
        std::shared_ptr<ThreadState> sender;
        {
            // `sendAcross` reads both fields under this lock, so it never sees `done` without the
            // matching result.
            std::lock_guard<std::mutex> hold(m.lock);
            next->result = result;
            next->done = true;
        }
        // Every waiting sender looks at its own message; waking all is simplest and rare.
        std::vector<std::shared_ptr<ThreadState>> threads;
        {
            // The pointers are copied under the lock and notified after it; the shared ownership
            // keeps a state alive if its thread leaves the map in between.
            std::lock_guard<std::mutex> hold(m.lock);
            for (auto& [id, t] : m.threads)
                threads.push_back(t);
        }
        for (auto& t : threads)
            t->arrived.notify_all();
    }
}

// Queues the message for the thread that owns `w` and blocks until it has run there or the timeout
// has passed. Queue and sender share ownership of the `SentMessage`, so a receiver that finishes
// after the sender has given up still writes into live memory.
LRESULT sendAcross(Window& w, UINT message, WPARAM wParam, LPARAM lParam) {
    Manager& m = Manager::get();
    ThreadState& self = thisThread();
    std::shared_ptr<ThreadState> receiver = threadState(w.thread);
    auto sent = std::make_shared<SentMessage>();
    sent->hwnd = w.hwnd();
    sent->message = message;
    sent->wParam = wParam;
    sent->lParam = lParam;
    int timeoutMs;
    {
        std::lock_guard<std::mutex> hold(m.lock);
        receiver->sent.push_back(sent);
        timeoutMs = m.sendTimeoutMs;
    }
    receiver->arrived.notify_all();
    // One deadline covers the whole wait, including time spent running other threads' messages
    // inside the loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // A thread waiting for its send still runs what others send to it, so two threads sending
        // to each other do not lock.
        runSentMessages(self);
        std::unique_lock<std::mutex> hold(m.lock);
        // Tested before the deadline, so an answer that came in at the last moment is returned and
        // not reported as a timeout.
        if (sent->done)
            return sent->result;
        if (std::chrono::steady_clock::now() >= deadline) {
            // Withdraws the message so that it cannot run later, when the sender has moved on. If
            // the receiver has already taken it, there is nothing to erase: it runs to its end and
            // its result is dropped.
            std::erase(receiver->sent, sent);
            hold.unlock();
            fault("send not taken", "message " + std::to_string(message) + " to " + describe(w) +
                                        " was not taken by its thread within " + std::to_string(timeoutMs) +
                                        " ms");
            return 0;
        }
        // The second half of the condition wakes this thread for messages sent to it, which the
        // next round runs. Without it, two threads sending to each other would both sleep until
        // their deadlines.
        self.arrived.wait_until(hold, deadline, [&] { return sent->done || !self.sent.empty(); });
    }
}

// Follows `inputOf` a single step, where 0 means the thread uses its own input. With A attached to
// B and B to C, A gets the state of B, not of C.
ThreadState& inputState(ThreadState& state) {
    DWORD other;
    {
        std::lock_guard<std::mutex> hold(Manager::get().lock);
        other = state.inputOf;
    }
    return other ? *threadState(other) : state;
}

} // namespace QvWin32::User

namespace {

// Whether the thread has messages of the kinds in `mask`.
bool hasMessages(ThreadState& state, DWORD mask) {
    {
        std::lock_guard<std::mutex> hold(Manager::get().lock);
        if ((mask & QS_SENDMESSAGE) && !state.sent.empty())
            return true;
        // Kinds of input are not told apart: any `QS_INPUT` bit in the mask matches any queued
        // entry that was not posted.
        for (const QueuedMessage& q : state.queue) {
            const bool input = q.kind != QueuedMessage::Kind::Posted;
            if ((input && (mask & QS_INPUT)) || (!input && (mask & (QS_POSTMESSAGE | QS_ALLPOSTMESSAGE))))
                return true;
        }
        // A pending quit counts as a posted message even when the queue is empty.
        if ((mask & (QS_POSTMESSAGE | QS_ALLPOSTMESSAGE)) && state.quit)
            return true;
    }
    return (mask & QS_PAINT) && windowToPaint(state, nullptr) != nullptr;
}

// How often a message wait looks again at the objects, whose changes it is not told of.
constexpr auto kMessageWaitPoll = std::chrono::milliseconds(2);

} // namespace

extern "C" {

// Tries the objects first and the messages second, so a signalled object wins when both are ready.
// Messages are reported one past the last object: with two handles the result is `WAIT_OBJECT_0 +
// 2`. A count of 0 waits for messages alone.
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds,
                                DWORD wakeMask) {
    if (count > MAXIMUM_WAIT_OBJECTS || (count && !handles)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    ThreadState& state = thisThread();
    const bool forever = milliseconds == INFINITE;
    // For an infinite wait this is simply the present time; each later use is guarded by
    // `!forever`.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(forever ? 0 : milliseconds);
    Manager& m = Manager::get();
    for (;;) {
        if (count) {
            const DWORD result = WaitForMultipleObjects(count, handles, waitAll, 0);
            if (result != WAIT_TIMEOUT)
                return result;
        }
        if (hasMessages(state, wakeMask))
            return WAIT_OBJECT_0 + count;
        const auto now = std::chrono::steady_clock::now();
        if (!forever && now >= deadline)
            return WAIT_TIMEOUT;
        // Sleeps for one poll interval or up to the deadline, whichever is sooner: with 1 ms left
        // it sleeps 1 ms, not 2. No predicate is needed, because an early wake just repeats the
        // checks above.
        auto until = now + kMessageWaitPoll;
        if (!forever && deadline < until)
            until = deadline;
        std::unique_lock<std::mutex> hold(m.lock);
        state.arrived.wait_until(hold, until);
    }
}

// Attaching replaces an earlier attachment of the same thread. Detaching succeeds only from the
// thread it is attached to at the moment.
BOOL AttachThreadInput(DWORD attach, DWORD attachTo, BOOL doAttach) {
    Manager& m = Manager::get();
    bool ok = attach != attachTo && attach && attachTo;
    if (ok) {
        std::shared_ptr<ThreadState> state = threadState(attach);
        std::lock_guard<std::mutex> hold(m.lock);
        if (doAttach)
            state->inputOf = attachTo;
        else if (state->inputOf == attachTo)
            state->inputOf = 0;
        else
            ok = false;
    }
    {
        // Refused calls are recorded too, with `ok` false.
        std::lock_guard<std::mutex> hold(m.lock);
        m.attachCalls.push_back({attach, attachTo, doAttach != FALSE, ok});
    }
    if (!ok)
        SetLastError(ERROR_INVALID_PARAMETER);
    return ok ? TRUE : FALSE;
}

} // extern "C"

namespace QvPlatform::Windows {

// Returns a copy made under the lock, so the caller can walk it while other threads add calls.
std::vector<AttachCall> attachCalls() {
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    return m.attachCalls;
}

// Applies to sends that start afterwards, since `sendAcross` reads the value once per call.
void setSendTimeout(int milliseconds) {
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    m.sendTimeoutMs = milliseconds;
}

} // namespace QvPlatform::Windows
