// Focus, activation, capture, key state, cursors and system metrics.
#include "user/WindowManager.h"

#include "processthreadsapi.h"
#include "winbase.h"

namespace QvWin32::User {

namespace {

// A focus message: to a window of a thread sharing this one's input, through that thread.
LRESULT sendHere(Window& w, UINT message, WPARAM wParam) {
    // setFocus runs on the calling thread, yet the window losing or gaining focus may belong to
    // another, so the owner is checked for each message.
    if (w.thread != GetCurrentThreadId())
        return sendAcross(w, message, wParam, 0);
    return send(w, message, wParam);
}

// Whether the window's thread shares the calling thread's input state.
bool sharesInput(const Window& w) {
    // Two threads share input when inputState gives both the same ThreadState object, hence the
    // comparison of addresses. The first test settles the case where the window's thread owns that
    // state, without looking the thread up.
    ThreadState& mine = inputState(thisThread());
    return w.thread == mine.thread || &inputState(*threadState(w.thread)) == &mine;
}

} // namespace

// Stops at the first window that is not a child, or whose parent is missing or the desktop. A
// top-level window yields itself, so the result is not null.
Window* topLevelOf(Window& w) {
    Window* p = &w;
    while (p->isChild() && p->parent && !p->parent->isDesktop())
        p = p->parent;
    return p;
}

// Makes `top` the active window of the input state, or leaves none active when it is null. The
// foreground is updated even if `top` was already active, since another thread's window may have
// come forward meanwhile; a null `top` leaves the foreground alone.
void activate(ThreadState& state, Window* top) {
    HWND old = state.active;
    HWND now = top ? top->hwnd() : nullptr;
    if (top) {
        Manager& m = Manager::get();
        std::lock_guard<std::mutex> hold(m.lock);
        m.foreground = now;
    }
    if (old == now)
        return;
    // Stored before the messages go out, so a handler that asks for the active window gets the new
    // one. The manager's lock is already released here, because handlers may call functions that
    // take it.
    state.active = now;
    if (auto o = find(old))
        send(*o, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(now));
    // The handler of the WA_INACTIVE message can destroy the new window, so it is checked again
    // before it is told.
    if (top && top->alive)
        send(*top, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
}

// Moves the focus in a fixed order: activate the top-level window, record the new focus, send
// WM_KILLFOCUS, then WM_SETFOCUS. Each message can run code that moves the focus or destroys the
// window, so the state is tested again after each one.
void setFocus(ThreadState& state, Window* w) {
    HWND now = w ? w->hwnd() : nullptr;
    if (state.focus == now)
        return;
    if (w) {
        Window* top = topLevelOf(*w);
        if (top->hwnd() != state.active)
            activate(state, top);
        // A WM_ACTIVATE handler may already have put the focus on this window, in which case its
        // messages have been sent, or may have destroyed it.
        if (state.focus == now || !w->alive)
            return;
    }
    // Read only after activation, which can change the focus itself; an earlier value could send
    // WM_KILLFOCUS to the wrong window.
    HWND old = state.focus;
    state.focus = now;
    if (auto o = find(old))
        sendHere(*o, WM_KILLFOCUS, reinterpret_cast<WPARAM>(now));
    // If the WM_KILLFOCUS handler gives the focus to a third window, state.focus no longer equals
    // `now`. This call then stops, and the inner one's choice stands.
    if (w && w->alive && state.focus == now) {
        sendHere(*w, WM_SETFOCUS, reinterpret_cast<WPARAM>(old));
        if (w->alive && state.focus == now)
            dialogFocusMoved(*w);
    }
}

} // namespace QvWin32::User

using namespace QvWin32::User;

namespace {

// System cursors and icons are fixed handles made from their resource numbers.
constexpr uintptr_t kSystemCursor = 0x7F000000;
constexpr uintptr_t kSystemIcon = 0x7E000000;

// Builds a handle by joining the base and the resource number: cursor 32512 (0x7F00) becomes
// 0x7F007F00, and icon 32512 becomes 0x7E007F00. The bases have their low 24 bits clear and a
// number fits in 16, so both parts stay intact. `first` and `last` are both accepted.
template <class H> H systemResource(HINSTANCE instance, LPCWSTR name, uintptr_t base, WORD first, WORD last) {
    uintptr_t id = reinterpret_cast<uintptr_t>(name);
    // Resources of a module are not there: the stand-in has no resource sections.
    if (instance || !IS_INTRESOURCE(name) || id < first || id > last) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<H>(base | id);
}

} // namespace

extern "C" {

HWND SetFocus(HWND hwnd) {
    ThreadState& state = inputState(thisThread());
    HWND old = state.focus;
    if (!hwnd) {
        setFocus(state, nullptr);
        return old;
    }
    // A window of a thread that shares this input state may take the focus; for others the result
    // of own decides. The returned handle is the focus from before the call, so null can mean
    // either failure or that nothing had it.
    auto w = use(hwnd, "SetFocus");
    if (w && !sharesInput(*w))
        w = own(hwnd, "SetFocus");
    if (!w || w->isDesktop())
        return nullptr;
    setFocus(state, w.get());
    return old;
}

HWND GetFocus(void) {
    return inputState(thisThread()).focus;
}

HWND SetActiveWindow(HWND hwnd) {
    ThreadState& state = thisThread();
    HWND old = state.active;
    auto w = own(hwnd, "SetActiveWindow");
    if (!w || w->isDesktop())
        return nullptr;
    activate(state, topLevelOf(*w));
    return old;
}

HWND GetActiveWindow(void) {
    return inputState(thisThread()).active;
}

BOOL SetForegroundWindow(HWND hwnd) {
    auto w = use(hwnd, "SetForegroundWindow");
    if (!w)
        return FALSE;
    if (w->isDesktop() || w->thread != GetCurrentThreadId()) {
        // Another thread's window comes forward without its activation messages.
        std::lock_guard<std::mutex> hold(Manager::get().lock);
        Manager::get().foreground = hwnd;
        return TRUE;
    }
    // A child is not activated itself: its top-level window becomes both active and foreground.
    activate(thisThread(), topLevelOf(*w));
    return TRUE;
}

HWND GetForegroundWindow(void) {
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    return m.foreground;
}

HWND SetCapture(HWND hwnd) {
    ThreadState& state = thisThread();
    HWND old = state.capture;
    auto w = own(hwnd, "SetCapture");
    if (!w)
        return nullptr;
    // The new capture is stored before the old window hears of it, so its handler already sees the
    // change. Capturing the same window again sends nothing.
    state.capture = hwnd;
    if (old && old != hwnd)
        if (auto o = find(old))
            send(*o, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return old;
}

HWND GetCapture(void) {
    return thisThread().capture;
}

BOOL ReleaseCapture(void) {
    ThreadState& state = thisThread();
    HWND old = state.capture;
    // Cleared before the message, so a WM_CAPTURECHANGED handler that calls GetCapture gets null.
    state.capture = nullptr;
    if (auto o = find(old))
        send(*o, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

short GetKeyState(int key) {
    // Reads the calling thread's own key table, whereas GetAsyncKeyState reads one shared by all
    // threads. Only the down bit is reported, as 0x8000, which makes the short negative. The mask
    // keeps the index within 0 to 255, so 0x141 reads the entry for 0x41.
    return (thisThread().keys[key & 0xFF] & 0x80) ? static_cast<short>(0x8000) : 0;
}

short GetAsyncKeyState(int key) {
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    return m.asyncKeys[key & 0xFF] ? static_cast<short>(0x8000) : 0;
}

UINT SendInput(UINT count, LPINPUT inputs, int size) {
    if (!inputs || size != static_cast<int>(sizeof(INPUT))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    // The events are only queued here; no key or cursor state changes in this call. One insert
    // under the lock keeps a caller's batch together and in order when several threads send input.
    m.inputs.insert(m.inputs.end(), inputs, inputs + count);
    return count;
}

BOOL GetCursorPos(LPPOINT point) {
    if (!point)
        return FALSE;
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    *point = m.cursorPos;
    return TRUE;
}

int GetSystemMetrics(int index) {
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    // Only the screen size comes from the manager's state; the other metrics are fixed pixel
    // counts. An index not listed gives 0, the same as a metric whose value is zero.
    switch (index) {
    case SM_CXSCREEN:
        return m.screen.cx;
    case SM_CYSCREEN:
        return m.screen.cy;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return 17;
    case SM_CYCAPTION:
        return 23;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 8;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXICON:
    case SM_CYICON:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    default:
        return 0;
    }
}

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
    return systemResource<HCURSOR>(instance, name, kSystemCursor, 32512, 32651);
}

HICON LoadIconW(HINSTANCE instance, LPCWSTR name) {
    return systemResource<HICON>(instance, name, kSystemIcon, 32512, 32518);
}

HCURSOR SetCursor(HCURSOR cursor) {
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    // The manager holds a single cursor for all threads. Reading the old one and storing the new
    // one under one lock means each caller gets back exactly the cursor it replaced.
    HCURSOR old = m.cursor;
    m.cursor = cursor;
    return old;
}

HCURSOR GetCursor(void) {
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    return m.cursor;
}

} // extern "C"
