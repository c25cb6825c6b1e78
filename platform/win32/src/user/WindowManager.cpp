/*
 * Holds the window system's shared state in one Manager and brings messages from a thread's queue
 * to a window procedure. Window look-ups go through find; use and own build on it and record a
 * fault for a wrong handle or thread. enqueue fills a thread's queue and wakes waitForMessage,
 * takeMessage picks the next message, and deliver shows it to the spies and calls the procedure.
 * One mutex that is not recursive guards the tables and queues, so it must be released before
 * calling find, fault or a window procedure.
 */
#include "user/WindowManager.h"

#include "qvplatform/Immortal.h"
#include "qvplatform/Text.h"

#include "processthreadsapi.h"
#include "winbase.h"

#include <chrono>
#include <cstdio>

namespace QvWin32::User {

namespace Qv = QvPlatform::Windows;

namespace {
// Bumped by every reset, so threads drop the state they cached before it.
std::atomic<unsigned> generation{0};
} // namespace

Manager::Manager() {
    clear();
}

Manager& Manager::get() {
    static QvPlatform::Immortal<Manager> manager;
    return manager.get();
}

// Serves both as the constructor's body and as the reset. It takes no lock itself and leaves the
// registered spies alone.
void Manager::clear() {
    windows.clear();
    classes.clear();
    threads.clear();
    faults.clear();
    censusSources.clear();
    inputs.clear();
    attachCalls.clear();
    sendTimeoutMs = 5000;
    newThreadsUser = {};
    newThreadsUserGiver = 0;
    messageBoxes.clear();
    dropTargets.clear();
    dragPath.clear();
    screen = SIZE{1920, 1080};
    std::fill(std::begin(asyncKeys), std::end(asyncKeys), 0);
    foreground = nullptr;
    cursor = nullptr;
    cursorPos = POINT{0, 0};
    idleLimit = 50;
    dialogBaseUnits = SIZE{4, 8};
    systemMenus.clear();
    // Numbering starts over before the desktop is made, so the desktop gets kFirstHandle.
    nextHandle = kFirstHandle;
    nextAtom = 0xC000;
    // Threads still hold a cached ThreadState that is no longer in the table; the new number makes
    // thisThread fetch a fresh one.
    ++generation;

    // The desktop's class is built by hand and is not entered in classes, so a look-up by name
    // there does not find it.
    auto cls = std::make_shared<WindowClass>();
    cls->name = L"#32769";
    cls->proc = DefWindowProcW;
    desktop = std::make_shared<Window>();
    desktop->handle = issueHandle();
    desktop->cls = cls;
    desktop->proc = DefWindowProcW;
    desktop->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
    // Uses the screen size, which therefore has to be set further up.
    desktop->rect = RECT{0, 0, screen.cx, screen.cy};
    windows.emplace(desktop->handle, desktop);
    // Both get this object as an argument because the constructor also comes through here;
    // Manager::get would then enter the static that is still being built.
    addSystemClasses(*this);
    addCommonControlClasses(*this);
}

// Values only rise until the next reset, so a destroyed window's handle does not come back for
// another. wasIssued and the sorting by age rely on this.
uintptr_t Manager::issueHandle() {
    uintptr_t value = nextHandle;
    nextHandle += kHandleStep;
    return value;
}

// True for any value on the grid of steps below the next one, whether or not its window still
// exists. Menu copies draw from the same numbers, so their handles count as issued too.
bool Manager::wasIssued(uintptr_t value) const {
    return value >= kFirstHandle && value < nextHandle && (value - kFirstHandle) % kHandleStep == 0;
}

// ---- Look-ups --------------------------------------------------------------------------------

std::string handleText(HWND hwnd) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%llX",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(hwnd)));
    return text;
}

std::string describe(const Window& w) {
    return handleText(w.hwnd()) + " \"" + QvPlatform::toUtf8(w.cls->name) + "\" \"" +
           QvPlatform::toUtf8(w.text) + "\"";
}

// Takes the lock itself, so a caller that holds it would deadlock.
void fault(const std::string& kind, const std::string& detail) {
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    m.faults.push_back(Qv::Fault{kind, detail});
}

// The shared pointer keeps the object in memory even if the window is destroyed meanwhile, so
// callers that run window code in between check alive afterwards.
std::shared_ptr<Window> find(HWND hwnd) {
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    auto it = m.windows.find(reinterpret_cast<uintptr_t>(hwnd));
    return it == m.windows.end() ? nullptr : it->second;
}

std::shared_ptr<Window> use(HWND hwnd, const char* call) {
    if (auto w = find(hwnd))
        return w;
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    // A null handle sets the error code but is not recorded as a fault.
    if (!hwnd)
        return nullptr;
    Manager& m = Manager::get();
    bool stale;
    {
        std::lock_guard<std::mutex> hold(m.lock);
        // Tells a handle that once was valid from one that was never given out. The inner block
        // ends the lock before fault takes it again.
        stale = m.wasIssued(reinterpret_cast<uintptr_t>(hwnd));
    }
    fault(stale ? "stale handle" : "invalid handle", std::string(call) + " on " + handleText(hwnd));
    return nullptr;
}

std::shared_ptr<Window> own(HWND hwnd, const char* call) {
    auto w = use(hwnd, call);
    // The desktop may be used from any thread. A null result passes through as well, since use has
    // already reported it.
    if (!w || w->isDesktop() || w->thread == GetCurrentThreadId())
        return w;
    SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
    fault("cross-thread call", std::string(call) + " on " + describe(*w) + " from another thread");
    return nullptr;
}

// ---- Threads and queues ----------------------------------------------------------------------

std::shared_ptr<ThreadState> threadState(DWORD thread) {
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    // The entry is created on first use, also when another thread asks for it, so messages can be
    // queued before the thread itself has looked at its queue.
    auto& slot = m.threads[thread];
    if (!slot) {
        slot = std::make_shared<ThreadState>();
        slot->thread = thread;
        // A thread first seen now inherits the scripted user given for new threads, except the
        // thread that gave it.
        if (m.newThreadsUser && thread != m.newThreadsUserGiver)
            slot->user = m.newThreadsUser;
    }
    return slot;
}

ThreadState& thisThread() {
    thread_local std::shared_ptr<ThreadState> cached;
    thread_local unsigned cachedGeneration = ~0u;
    if (!cached || cachedGeneration != generation.load()) {
        // The number is noted before the state is fetched. If a reset falls between the two, the
        // next call sees a different number and fetches again; the other order could keep an old
        // state.
        cachedGeneration = generation.load();
        cached = threadState(GetCurrentThreadId());
    }
    return *cached;
}

void enqueue(ThreadState& state, const QueuedMessage& message) {
    Manager& m = Manager::get();
    {
        std::lock_guard<std::mutex> hold(m.lock);
        state.queue.push_back(message);
    }
    // The waiter tests its condition under the same lock as the push, so notifying after the
    // release loses no wake-up.
    state.arrived.notify_all();
}

// A negative time waits without limit. The call takes nothing from the queue and also returns when
// the time is up, so the caller has to look for a message itself.
void waitForMessage(ThreadState& state, int milliseconds) {
    Manager& m = Manager::get();
    std::unique_lock<std::mutex> hold(m.lock);
    auto ready = [&] { return !state.queue.empty() || !state.sent.empty() || state.quit; };
    if (milliseconds < 0)
        state.arrived.wait(hold, ready);
    else
        state.arrived.wait_for(hold, std::chrono::milliseconds(milliseconds), ready);
}

namespace {

bool inRange(UINT message, UINT min, UINT max) {
    // Zero for both limits means no filter.
    return (min == 0 && max == 0) || (message >= min && message <= max);
}

// The window a queued input message goes to, with its message filled in; false when nobody takes it.
bool resolveInput(ThreadState& state, QueuedMessage& q) {
    Manager& m = Manager::get();
    std::shared_ptr<Window> target;
    if (q.kind == QueuedMessage::Kind::Key) {
        // Keys go to the focus window, or to the active window when nothing has the focus.
        target = find(state.focus ? state.focus : state.active);
        if (!target)
            return false;
        q.msg.hwnd = target->hwnd();
        return true;
    }
    // A captured mouse goes to the capturing window wherever the pointer is. A window of another
    // thread does not take the message, and takeMessage then drops it.
    target = state.capture ? find(state.capture) : windowAt(q.msg.pt);
    if (!target || target->thread != state.thread)
        return false;
    POINT origin = clientOrigin(*target);
    q.msg.hwnd = target->hwnd();
    // Without CS_DBLCLKS a second press is a plain press.
    if (!(target->cls->style & CS_DBLCLKS)) {
        if (q.msg.message == WM_LBUTTONDBLCLK)
            q.msg.message = WM_LBUTTONDOWN;
        if (q.msg.message == WM_RBUTTONDBLCLK)
            q.msg.message = WM_RBUTTONDOWN;
    }
    // Turns screen into client coordinates: point (110, 75) with the client origin at (100, 50)
    // becomes (10, 25). Under capture the result can be negative.
    q.msg.lParam = MAKELPARAM(q.msg.pt.x - origin.x, q.msg.pt.y - origin.y);
    m.cursorPos = q.msg.pt;
    return true;
}

// Key messages change the thread's key state as they are taken, as GetKeyState reports it.
void noteKeyState(ThreadState& state, const MSG& msg) {
    // 0x80 is the bit GetKeyState reports for a key that is down. The mask keeps the index within
    // 256 keys.
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN)
        state.keys[msg.wParam & 0xFF] = 0x80;
    else if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP)
        state.keys[msg.wParam & 0xFF] = 0;
}

bool isButtonDown(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
           message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK;
}

// What the system does as a mouse message is taken: a press activates the window's top-level
// window, and the window is asked for its cursor.
void noteMouse(ThreadState& state, const MSG& msg) {
    auto target = find(msg.hwnd);
    if (!target)
        return;
    if (isButtonDown(msg.message)) {
        Window* top = topLevelOf(*target);
        if (top->hwnd() != state.active)
            activate(state, top);
    }
    // Activation runs window code that may destroy the target, so it is checked again before it is
    // asked for the cursor.
    if (target->alive)
        send(*target, WM_SETCURSOR, reinterpret_cast<WPARAM>(msg.hwnd), MAKELPARAM(HTCLIENT, msg.message));
}

} // namespace

// The oldest invalid window of this thread that is on screen (parents are older than children).
std::shared_ptr<Window> windowToPaint(ThreadState& state, HWND filter) {
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    std::shared_ptr<Window> best;
    // Handles rise with age, so the lowest one is the oldest window, and a parent is painted
    // before its children.
    for (auto& [handle, w] : m.windows)
        if (w->invalid && w->thread == state.thread && (!filter || w->hwnd() == filter) &&
            reallyVisible(*w) && (!best || handle < best->handle))
            best = w;
    return best;
}

bool takeMessage(ThreadState& state, MSG* msg, HWND filter, UINT min, UINT max, bool remove, UINT kinds) {
    Manager& m = Manager::get();
    // Messages sent by other threads run first, even if nothing is then found. Their handlers may
    // post more, so the queue is searched only afterwards.
    runSentMessages(state);
    const bool posted = kinds & (QS_POSTMESSAGE | QS_ALLPOSTMESSAGE | QS_TIMER | QS_HOTKEY);
    const bool input = kinds & QS_INPUT;
    for (;;) {
        QueuedMessage q;
        bool found = false;
        {
            std::lock_guard<std::mutex> hold(m.lock);
            for (auto it = state.queue.begin(); it != state.queue.end(); ++it) {
                bool isInput = it->kind != QueuedMessage::Kind::Posted;
                // Posted messages and input share one queue and are taken in its order. A window
                // filter passes over input, whose window is not known until resolveInput has run.
                if (!(isInput ? input : posted) || !inRange(it->msg.message, min, max) ||
                    (filter && (isInput || it->msg.hwnd != filter)))
                    continue;
                q = *it;
                found = true;
                // A message peeked without removal stays only when it needs no resolving.
                if (remove || isInput)
                    state.queue.erase(it);
                break;
            }
            // Quit is reported only when no queued message matches, so messages posted before it
            // are still delivered. A peek leaves the flag set.
            if (!found && posted && state.quit && inRange(WM_QUIT, min, max)) {
                *msg = MSG{};
                msg->message = WM_QUIT;
                msg->wParam = static_cast<WPARAM>(state.quitCode);
                if (remove)
                    state.quit = false;
                return true;
            }
        }
        if (!found)
            break;
        if (q.kind == QueuedMessage::Kind::Posted) {
            // Messages to a window destroyed since they were posted are dropped.
            if (q.msg.hwnd && !find(q.msg.hwnd))
                continue;
        } else if (!resolveInput(state, q)) {
            continue;
        } else if (!remove) {
            // Input peeked without removal goes back in front, resolved.
            std::lock_guard<std::mutex> hold(m.lock);
            // With its window and coordinates filled in, the message now counts as posted, so the
            // next call does not resolve it again.
            q.kind = QueuedMessage::Kind::Posted;
            state.queue.push_front(q);
        }
        *msg = q.msg;
        // Sends messages to windows, so it must run after the lock has been released.
        if (remove && q.kind == QueuedMessage::Kind::Mouse)
            noteMouse(state, *msg);
        if (remove)
            noteKeyState(state, *msg);
        state.last = *msg;
        return true;
    }
    // Painting comes last, once no other message matches. Nothing is consumed: the window stays
    // invalid, and WM_PAINT returns until it has been validated.
    if ((kinds & QS_PAINT) && inRange(WM_PAINT, min, max))
        if (auto w = windowToPaint(state, filter)) {
            *msg = MSG{};
            msg->hwnd = w->hwnd();
            msg->message = WM_PAINT;
            return true;
        }
    return false;
}

bool callScriptedUser(ThreadState& state, const Qv::LoopTurn& turn) {
    // False tells the caller that this thread has no scripted user to act for it.
    if (!state.user)
        return false;
    // A copy: the user may install another user while it runs.
    Qv::ScriptedUser user = state.user;
    user(turn);
    return true;
}

// ---- Delivery ----------------------------------------------------------------------------------

LRESULT deliver(Window& w, UINT message, WPARAM wParam, LPARAM lParam, Qv::Delivery how) {
    Manager& m = Manager::get();
    // The atomic count spares deliveries the lock while nobody is watching.
    if (m.spyCount.load(std::memory_order_relaxed) > 0) {
        std::lock_guard<std::mutex> hold(m.lock);
        // Spies are told before the procedure runs, so a message sent from inside it is noted
        // after this one. The lock is held here, so a spy must not call find or fault.
        for (Qv::Spy* spy : m.spies)
            spy->note(Qv::SpyRecord{w.hwnd(), message, wParam, lParam, how});
    }
    WNDPROC proc = w.proc ? w.proc : DefWindowProcW;
    return proc(w.hwnd(), message, wParam, lParam);
}

} // namespace QvWin32::User
