// Sending, posting, taking and dispatching messages.
#include "user/WindowManager.h"

#include "processthreadsapi.h"
#include "sysinfoapi.h"
#include "winbase.h"

using namespace QvWin32::User;

namespace {

// The character a key-down message types: the unit that the input action carried in bits 32-47
// of lParam, else the one the key gives with the shift and control state.
wchar_t typedCharacter(const MSG& msg, const uint8_t* keys) {
    // The cast to an unsigned 64-bit value keeps the shift valid and free of sign bits. An lParam
    // of 0x000000E900000001 yields 0xE9, and a non-zero unit wins over the key and its modifiers.
    wchar_t unit = static_cast<wchar_t>((static_cast<uint64_t>(msg.lParam) >> 32) & 0xFFFF);
    if (unit)
        return unit;
    bool shift = keys[VK_SHIFT] & 0x80, control = keys[VK_CONTROL] & 0x80;
    WPARAM vk = msg.wParam;
    // Control turns letters into control codes: C is 0x43 - 0x41 + 1 = 3. Without shift or
    // control, A becomes 0x41 + 0x20 = 0x61, a small a.
    if (vk >= 'A' && vk <= 'Z')
        return static_cast<wchar_t>(control ? vk - 'A' + 1 : shift ? vk : vk + 0x20);
    if (control)
        return 0;
    if (vk >= '0' && vk <= '9')
        return static_cast<wchar_t>(vk);
    switch (vk) {
    case VK_SPACE:
        return L' ';
    case VK_RETURN:
        return L'\r';
    case VK_BACK:
        return 8;
    case VK_TAB:
        return L'\t';
    case VK_ESCAPE:
        return 0x1B;
    default:
        return 0;
    }
}

bool postTo(const std::shared_ptr<ThreadState>& state, HWND hwnd, UINT message, WPARAM wParam,
            LPARAM lParam) {
    QueuedMessage q;
    q.msg.hwnd = hwnd;
    q.msg.message = message;
    q.msg.wParam = wParam;
    q.msg.lParam = lParam;
    q.msg.time = GetTickCount();
    enqueue(*state, q);
    return true;
}

// The queue of the thread that owns a window; null (with the error set) when it is gone.
std::shared_ptr<ThreadState> ownerQueue(HWND hwnd) {
    Manager& m = Manager::get();
    DWORD thread;
    {
        std::lock_guard<std::mutex> hold(m.lock);
        auto it = m.windows.find(reinterpret_cast<uintptr_t>(hwnd));
        // The desktop counts as having no owner queue, so posting to it fails like posting to an
        // unknown window.
        if (it == m.windows.end() || it->second->isDesktop()) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        // Copied out under the lock, so the window's entry is not touched after the lock is
        // released.
        thread = it->second->thread;
    }
    return threadState(thread);
}

// One dry turn of GetMessageW on a thread with a scripted user; false when the loop gives up.
bool scriptedTurn(ThreadState& state, HWND filter) {
    Manager& m = Manager::get();
    // GetMessageW clears the count whenever it takes a message, so the limit applies to idle turns
    // in a row. With a limit of 3 the scripted user is called on turns 1, 2 and 3, and the fourth
    // call reports the fault.
    if (state.dryTurns >= m.idleLimit) {
        fault("idle loop",
              "GetMessageW had nothing to do after " + std::to_string(m.idleLimit) + " idle turns");
        state.dryTurns = 0;
        return false;
    }
    ++state.dryTurns;
    callScriptedUser(state, QvPlatform::Windows::LoopTurn{"GetMessageW", filter ? filter : state.active,
                                                          false, state.dryTurns});
    return true;
}

} // namespace

extern "C" {

// A window of the calling thread, or the desktop, is handled directly through send; a window of
// another thread goes through sendAcross. A handle that use does not accept gives 0.
LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto w = use(hwnd, "SendMessageW");
    if (!w)
        return 0;
    if (!w->isDesktop() && w->thread != GetCurrentThreadId())
        return sendAcross(*w, message, wParam, lParam);
    return send(*w, message, wParam, lParam);
}

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!hwnd)
        return PostThreadMessageW(GetCurrentThreadId(), message, wParam, lParam);
    auto queue = ownerQueue(hwnd);
    // A null queue makes the result FALSE, with the last error already set by ownerQueue.
    return queue && postTo(queue, hwnd, message, wParam, lParam);
}

BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
    return postTo(threadState(threadId), nullptr, message, wParam, lParam);
}

// Quitting is a flag with its exit code on the thread's state, not an entry put in the queue here.
// The lock is released before the notification, so a woken thread need not wait for it.
void PostQuitMessage(int exitCode) {
    ThreadState& state = thisThread();
    Manager& m = Manager::get();
    {
        std::lock_guard<std::mutex> hold(m.lock);
        state.quit = true;
        state.quitCode = exitCode;
    }
    state.arrived.notify_all();
}

// Gives -1 for a null msg or a window that own refuses, FALSE for WM_QUIT, and TRUE for other
// messages. Since -1 is non-zero, a caller that tests just for non-zero keeps looping on it.
BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (!msg || (hwnd && !own(hwnd, "GetMessageW")))
        return -1;
    ThreadState& state = thisThread();
    for (;;) {
        if (takeMessage(state, msg, hwnd, filterMin, filterMax, true)) {
            state.dryTurns = 0;
            return msg->message != WM_QUIT;
        }
        // Without a scripted user the thread simply waits and looks again. With one, each empty
        // look gives that user a turn before the wait.
        if (!state.user) {
            waitForMessage(state);
            continue;
        }
        if (!scriptedTurn(state, hwnd)) {
            // The loop is given up as if asked to quit.
            *msg = MSG{};
            msg->message = WM_QUIT;
            return FALSE;
        }
        waitForMessage(state, kScriptGraceMs);
    }
}

BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (!msg || (hwnd && !own(hwnd, "PeekMessageW")))
        return FALSE;
    // The high word can narrow the kinds of message looked for; zero there means all input. For
    // 0x00200001 the kinds are 0x20, QS_PAINT, and the low word asks for removal.
    const UINT kinds = (removeFlags >> 16) ? (removeFlags >> 16) : QS_ALLINPUT;
    return takeMessage(thisThread(), msg, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0, kinds);
}

BOOL WaitMessage(void) {
    ThreadState& state = thisThread();
    MSG msg;
    // Looks without removing, so a message that is already there stays for the next GetMessageW
    // and the call returns at once.
    if (!takeMessage(state, &msg, nullptr, 0, 0, false))
        waitForMessage(state);
    return TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    ThreadState& state = thisThread();
    wchar_t unit = typedCharacter(*msg, state.keys);
    if (!unit)
        return FALSE;
    // The character comes next, before anything queued after the key.
    QueuedMessage q;
    q.msg = *msg;
    q.msg.message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    q.msg.wParam = unit;
    // Drops the character carried in the upper bits, leaving the usual 32 bits of key data.
    q.msg.lParam = msg->lParam & 0xFFFFFFFF;
    Manager& m = Manager::get();
    {
        std::lock_guard<std::mutex> hold(m.lock);
        state.queue.push_front(q);
    }
    return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg) {
    // Messages posted to a thread carry no window, so there is no procedure to call for them.
    if (!msg || !msg->hwnd)
        return 0;
    auto w = own(msg->hwnd, "DispatchMessageW");
    if (!w)
        return 0;
    LRESULT result =
        deliver(*w, msg->message, msg->wParam, msg->lParam, QvPlatform::Windows::Delivery::Posted);
    // The procedure may have destroyed the window during delivery, hence the look at alive before
    // its paint state is judged.
    if (msg->message == WM_PAINT && w->alive && w->invalid) {
        // Windows would ask again forever; the stand-in validates and says so.
        fault("paint not validated", "WM_PAINT of " + describe(*w) + " left it invalid");
        w->invalid = w->erase = false;
    }
    return result;
}

DWORD GetMessagePos(void) {
    const MSG& last = thisThread().last;
    // Packs x into the low word and y into the high word: the point (100, 50) gives 0x00320064.
    return static_cast<DWORD>(MAKELONG(last.pt.x, last.pt.y));
}

LONG GetMessageTime(void) {
    return static_cast<LONG>(thisThread().last.time);
}

} // extern "C"
