// The scripted user: input actions posted like real input, the user that modal loops call, and
// the modal loop the stand-in's own loops are made of.
#include "user/WindowManager.h"

#include "processthreadsapi.h"
#include "sysinfoapi.h"

namespace QvPlatform::Windows {

using namespace QvWin32::User;

namespace {

// The unit a key carries for TranslateMessage sits above the 32 bits Windows defines for lParam.
constexpr int kUnitShift = 32;
constexpr LPARAM kKeyUp = static_cast<LPARAM>(0xC0000001u);
constexpr LPARAM kAltContext = static_cast<LPARAM>(0x20000000u);

void post(QueuedMessage::Kind kind, UINT message, WPARAM wParam, LPARAM lParam, POINT screen = {}) {
    QueuedMessage q;
    q.kind = kind;
    q.msg.message = message;
    q.msg.wParam = wParam;
    q.msg.lParam = lParam;
    q.msg.pt = screen;
    q.msg.time = GetTickCount();
    enqueue(thisThread(), q);
}

void mouse(UINT message, WPARAM keys, POINT screen) {
    post(QueuedMessage::Kind::Mouse, message, keys, 0, screen);
}

void key(UINT message, WPARAM vk, LPARAM lParam) {
    post(QueuedMessage::Kind::Key, message, vk, lParam);
}

struct ButtonMessages {
    UINT down, up, doubleClick;
    WPARAM flag;
};
ButtonMessages messagesOf(Button button) {
    switch (button) {
    case Button::Right:
        return {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, MK_RBUTTON};
    case Button::Middle:
        return {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDOWN, MK_MBUTTON};
    default:
        return {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, MK_LBUTTON};
    }
}

// A point of the window's client area in screen coordinates; the centre when none is given.
POINT onScreen(HWND hwnd, const POINT* client, const char* action) {
    auto w = use(hwnd, action);
    if (!w)
        return POINT{-1, -1};
    POINT o = clientOrigin(*w);
    SIZE s = clientSize(*w);
    POINT p = client ? *client : POINT{s.cx / 2, s.cy / 2};
    return POINT{o.x + p.x, o.y + p.y};
}

// The key a unit is typed with: letters, digits and a few controls have their own, the rest none.
WPARAM keyFor(wchar_t unit) {
    if (unit >= L'a' && unit <= L'z')
        return static_cast<WPARAM>(unit - 0x20);
    if ((unit >= L'A' && unit <= L'Z') || (unit >= L'0' && unit <= L'9'))
        return static_cast<WPARAM>(unit);
    switch (unit) {
    case L' ':
        return VK_SPACE;
    case L'\r':
    case L'\n':
        return VK_RETURN;
    case L'\t':
        return VK_TAB;
    case 8:
        return VK_BACK;
    case 0x1B:
        return VK_ESCAPE;
    default:
        return VK_PACKET;
    }
}

} // namespace

// ---- Input actions -----------------------------------------------------------------------------

void click(HWND hwnd, Button button) {
    POINT p = onScreen(hwnd, nullptr, "click");
    ButtonMessages b = messagesOf(button);
    mouse(WM_MOUSEMOVE, 0, p);
    mouse(b.down, b.flag, p);
    mouse(b.up, 0, p);
}

void clickListRow(HWND list, int row, unsigned modifiers) {
    RECT r{};
    if (SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r)) == LB_ERR)
        return;
    POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    POINT p = onScreen(list, &centre, "clickListRow");
    ButtonMessages b = messagesOf(Button::Left);
    WPARAM held = ((modifiers & Shift) ? MK_SHIFT : 0) | ((modifiers & Control) ? MK_CONTROL : 0);
    mouse(WM_MOUSEMOVE, held, p);
    mouse(b.down, b.flag | held, p);
    mouse(b.up, held, p);
}

void doubleClick(HWND hwnd) {
    POINT p = onScreen(hwnd, nullptr, "doubleClick");
    ButtonMessages b = messagesOf(Button::Left);
    mouse(WM_MOUSEMOVE, 0, p);
    mouse(b.down, b.flag, p);
    mouse(b.up, 0, p);
    mouse(b.doubleClick, b.flag, p);
    mouse(b.up, 0, p);
}

void rightClick(HWND hwnd) {
    click(hwnd, Button::Right);
}

void drag(HWND hwnd, POINT from, POINT to, Button button) {
    POINT a = onScreen(hwnd, &from, "drag");
    POINT b = onScreen(hwnd, &to, "drag");
    ButtonMessages m = messagesOf(button);
    mouse(WM_MOUSEMOVE, 0, a);
    mouse(m.down, m.flag, a);
    mouse(WM_MOUSEMOVE, m.flag, POINT{(a.x + b.x) / 2, (a.y + b.y) / 2});
    mouse(WM_MOUSEMOVE, m.flag, b);
    mouse(m.up, 0, b);
}

void typeText(const std::wstring& text) {
    for (wchar_t unit : text) {
        WPARAM vk = keyFor(unit);
        key(WM_KEYDOWN, vk, 1 | (static_cast<LPARAM>(unit & 0xFFFF) << kUnitShift));
        key(WM_KEYUP, vk, kKeyUp);
    }
}

void pressKey(int virtualKey, unsigned modifiers) {
    struct Held {
        unsigned modifier;
        WPARAM vk;
    };
    static const Held held[] = {{Shift, VK_SHIFT}, {Control, VK_CONTROL}, {Alt, VK_MENU}};
    bool alt = modifiers & Alt;
    LPARAM context = alt ? kAltContext : 0;
    UINT down = alt ? WM_SYSKEYDOWN : WM_KEYDOWN, up = alt ? WM_SYSKEYUP : WM_KEYUP;
    for (const Held& h : held)
        if (modifiers & h.modifier)
            key(h.vk == VK_MENU ? WM_SYSKEYDOWN : WM_KEYDOWN, h.vk, 1 | (h.vk == VK_MENU ? kAltContext : 0));
    key(down, static_cast<WPARAM>(virtualKey), 1 | context);
    key(up, static_cast<WPARAM>(virtualKey), kKeyUp | context);
    for (auto it = std::rbegin(held); it != std::rend(held); ++it)
        if (modifiers & it->modifier)
            key(it->vk == VK_MENU ? WM_SYSKEYUP : (alt ? WM_SYSKEYUP : WM_KEYUP), it->vk, kKeyUp | context);
}

void close(HWND hwnd) {
    auto w = use(hwnd, "close");
    if (w)
        PostMessageW(topLevelOf(*w)->hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
}

// ---- Scripted user -----------------------------------------------------------------------------

void installScriptedUser(ScriptedUser user) {
    thisThread().user = std::move(user);
}

void installScriptedUserForNewThreads(ScriptedUser user) {
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    m.newThreadsUser = std::move(user);
    m.newThreadsUserGiver = GetCurrentThreadId();
}

bool hasScriptedUser() {
    return static_cast<bool>(thisThread().user);
}

void setIdleTurnLimit(int turns) {
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    m.idleLimit = turns;
}

int idleTurnLimit() {
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    return m.idleLimit;
}

struct Script::Steps {
    std::vector<std::function<void(const LoopTurn&)>> steps;
    size_t next = 0;
};

Script::Script() : steps_(std::make_shared<Steps>()) {}

Script& Script::then(std::function<void(const LoopTurn&)> step) {
    steps_->steps.push_back(std::move(step));
    return *this;
}

Script::operator ScriptedUser() const {
    return [steps = steps_](const LoopTurn& turn) {
        if (steps->next < steps->steps.size())
            steps->steps[steps->next++](turn);
    };
}

bool modalLoop(const std::string& loop, HWND window, const std::function<bool()>& done,
               const std::function<bool(MSG&)>& preTranslate) {
    ThreadState& state = thisThread();
    const int limit = idleTurnLimit();
    // However busy the user keeps it, a loop ends after this many turns.
    const long turnCap = 100L * limit;
    auto giveUp = [&](const std::string& why) {
        fault("idle loop", loop + " of " + handleText(window) + " " + why);
        return false;
    };
    callScriptedUser(state, LoopTurn{loop, window, true, 0});
    int idle = 0;
    long turns = 0;
    bool active = false;
    while (!done()) {
        MSG msg;
        if (takeMessage(state, &msg, nullptr, 0, 0, true)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                return false;
            }
            active = true;
            if (!preTranslate || !preTranslate(msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            continue;
        }
        if (!state.user) {
            waitForMessage(state);
            continue;
        }
        idle = active ? 1 : idle + 1;
        active = false;
        if (idle > limit)
            return giveUp("had nothing to do after " + std::to_string(limit) + " idle turns");
        if (++turns > turnCap)
            return giveUp("did not end after " + std::to_string(turnCap) + " turns");
        callScriptedUser(state, LoopTurn{loop, window, false, idle});
        waitForMessage(state, kScriptGraceMs);
    }
    return true;
}

} // namespace QvPlatform::Windows
