// Input as a user gives it: clicks, keys and drags posted like real input, the scripted user that
// modal loops call, and the bound that keeps a loop with nothing to do from hanging.
#include "testing/UiTest.h"

#include <gmock/gmock.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace QvPlatform::Windows;
using ::testing::ElementsAre;

namespace {

class ScriptedUserTest : public QvTesting::UiTest {
protected:
    // A test button: takes the focus when pressed, like a push button.
    HWND makeButton(HWND parent, RECT rect, const wchar_t* text, bool* clicked = nullptr) {
        return makeWindow(parent, WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, text,
                          [clicked](HWND hwnd, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
                              if (m == WM_LBUTTONDOWN)
                                  SetFocus(hwnd);
                              if (m == WM_LBUTTONUP && clicked)
                                  *clicked = true;
                              return std::nullopt;
                          });
    }
};

using Step = std::pair<HWND, UINT>;
std::vector<Step> steps(const std::vector<SpyRecord>& records) {
    std::vector<Step> out;
    for (auto& r : records)
        out.emplace_back(r.hwnd, r.message);
    return out;
}

TEST_F(ScriptedUserTest, AClickAndTypingInsideAModalLoopArriveInOrder) {
    HWND top = makeTopLevel();
    bool clicked = false, done = false;
    HWND button = makeButton(top, RECT{10, 10, 90, 40}, L"OK", &clicked);
    ASSERT_EQ(GetFocus(), top);
    Spy spy;
    spy.watch(top);
    spy.watch(button);
    std::vector<LoopTurn> turns;
    installUser(Script()
                    .then([&](const LoopTurn& t) {
                        turns.push_back(t);
                        click(button);
                    })
                    .then([&](const LoopTurn& t) {
                        turns.push_back(t);
                        typeText(L"ab");
                    })
                    .then([&](const LoopTurn& t) {
                        turns.push_back(t);
                        done = true;
                    }));

    EXPECT_TRUE(modalLoop("TestLoop", top, [&] { return done; }));
    EXPECT_TRUE(clicked);
    ASSERT_EQ(turns.size(), 3u);
    EXPECT_EQ(turns[0].loop, "TestLoop");
    EXPECT_EQ(turns[0].window, top);
    EXPECT_TRUE(turns[0].entry);
    EXPECT_FALSE(turns[1].entry);

    auto seen = spy.records({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_KILLFOCUS, WM_SETFOCUS, WM_CHAR});
    EXPECT_THAT(steps(seen),
                ElementsAre(Step(button, WM_LBUTTONDOWN), Step(top, WM_KILLFOCUS), Step(button, WM_SETFOCUS),
                            Step(button, WM_LBUTTONUP), Step(button, WM_CHAR), Step(button, WM_CHAR)));
    // The press and release carry the button's centre in client coordinates.
    EXPECT_EQ(seen[0].wParam, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_EQ(seen[0].lParam, MAKELPARAM(40, 15));
    EXPECT_EQ(seen[0].delivery, Delivery::Posted);
    EXPECT_EQ(seen[4].wParam, static_cast<WPARAM>(L'a'));
    EXPECT_EQ(seen[5].wParam, static_cast<WPARAM>(L'b'));
    DestroyWindow(top);
}

TEST_F(ScriptedUserTest, AScriptThatNeverEndsItsLoopFailsWithinTheBound) {
    HWND top = makeTopLevel();
    setIdleTurnLimit(5);
    int calls = 0;
    installUser([&](const LoopTurn&) { ++calls; });
    EXPECT_FALSE(modalLoop("TestLoop", top, [] { return false; }));
    EXPECT_EQ(calls, 1 + 5);
    auto recorded = takeFaults();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].kind, "idle loop");
    EXPECT_THAT(recorded[0].detail, ::testing::HasSubstr("TestLoop"));

    // A user who keeps clicking is stopped as well.
    installUser([&](const LoopTurn&) { click(top); });
    EXPECT_FALSE(modalLoop("BusyLoop", top, [] { return false; }));
    recorded = takeFaults();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_THAT(recorded[0].detail, ::testing::HasSubstr("BusyLoop"));
    DestroyWindow(top);
}

TEST_F(ScriptedUserTest, AGetMessageLoopCallsTheUserWhenDryAndGivesUpWithinTheBound) {
    HWND top = makeTopLevel(L"Top", [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_DESTROY)
            PostQuitMessage(0);
        return std::nullopt;
    });
    std::vector<std::string> loops;
    installUser(Script().then([&](const LoopTurn& t) {
        loops.push_back(t.loop);
        close(top);
    }));
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    EXPECT_THAT(loops, ElementsAre("GetMessageW"));
    EXPECT_FALSE(IsWindow(top));

    setIdleTurnLimit(3);
    installUser([](const LoopTurn&) {});
    EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), FALSE);
    auto recorded = takeFaults();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].kind, "idle loop");
}

TEST_F(ScriptedUserTest, ModalLoopsPassMessagesToTheirFilterFirstAndHandQuitOn) {
    HWND top = makeTopLevel();
    std::vector<UINT> filtered;
    int dispatched = 0;
    HWND target = makeWindow(top, WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, L"",
                             [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
                                 dispatched += m == WM_APP;
                                 return std::nullopt;
                             });
    installUser(Script().then([&](const LoopTurn&) {
        PostMessageW(target, WM_APP, 0, 0);
        PostMessageW(target, WM_APP + 1, 0, 0);
        PostQuitMessage(4);
    }));
    EXPECT_FALSE(modalLoop(
        "TestLoop", top, [] { return false; },
        [&](MSG& m) {
            filtered.push_back(m.message);
            return m.message == WM_APP + 1;
        }));
    EXPECT_THAT(filtered, ElementsAre(WM_APP, WM_APP + 1));
    EXPECT_EQ(dispatched, 1);
    // The quit is posted again for the loop outside.
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 4u);
    DestroyWindow(top);
}

TEST_F(ScriptedUserTest, RightClickOnAChildBubblesAContextMenuInScreenCoordinatesToTheParent) {
    std::vector<std::pair<WPARAM, LPARAM>> menus;
    HWND top = makeTopLevel(L"Top", [&](HWND, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
        if (m == WM_CONTEXTMENU)
            menus.emplace_back(w, l);
        return std::nullopt;
    });
    HWND child = makeWindow(top, WS_CHILD | WS_VISIBLE, RECT{20, 30, 60, 50});
    rightClick(child);
    pump();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].first, reinterpret_cast<WPARAM>(child));
    // Top window at (100, 100), client at (108, 131); child centre (20, 10) within it.
    EXPECT_EQ(GET_X_LPARAM(menus[0].second), 108 + 20 + 20);
    EXPECT_EQ(GET_Y_LPARAM(menus[0].second), 131 + 30 + 10);
    DestroyWindow(top);
}

TEST_F(ScriptedUserTest, MouseInputGoesToTheWindowUnderThePointOrTheCapture) {
    HWND top = makeTopLevel();
    std::vector<std::pair<UINT, LPARAM>> got;
    HWND area = makeWindow(top, WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, L"",
                           [&](HWND hwnd, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
                               if (m == WM_LBUTTONDOWN)
                                   SetCapture(hwnd);
                               if (m == WM_LBUTTONUP)
                                   ReleaseCapture();
                               if (m >= WM_MOUSEMOVE && m <= WM_LBUTTONUP)
                                   got.emplace_back(m, l);
                               return std::nullopt;
                           });
    HWND cover = makeWindow(top, WS_CHILD | WS_VISIBLE, RECT{200, 0, 300, 100});
    Spy coverSpy(cover);

    // Dragged from the area onto its neighbour: the captured area gets everything.
    drag(area, POINT{10, 10}, POINT{250, 50});
    pump();
    EXPECT_THAT(got, ElementsAre(std::pair<UINT, LPARAM>(WM_MOUSEMOVE, MAKELPARAM(10, 10)),
                                 std::pair<UINT, LPARAM>(WM_LBUTTONDOWN, MAKELPARAM(10, 10)),
                                 std::pair<UINT, LPARAM>(WM_MOUSEMOVE, MAKELPARAM(130, 30)),
                                 std::pair<UINT, LPARAM>(WM_MOUSEMOVE, MAKELPARAM(250, 50)),
                                 std::pair<UINT, LPARAM>(WM_LBUTTONUP, MAKELPARAM(250, 50))));
    EXPECT_TRUE(coverSpy.records({WM_MOUSEMOVE, WM_LBUTTONUP}).empty());
    EXPECT_EQ(GetCapture(), nullptr);

    // A disabled child passes clicks to its parent; a disabled top-level window gets none.
    Spy topSpy(top);
    EnableWindow(cover, FALSE);
    click(cover);
    pump();
    EXPECT_EQ(topSpy.records({WM_LBUTTONDOWN}).size(), 1u);
    EnableWindow(top, FALSE);
    topSpy.clear();
    got.clear();
    click(area);
    pump();
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(topSpy.records({WM_LBUTTONDOWN}).empty());
    DestroyWindow(top);
}

TEST_F(ScriptedUserTest, DoubleClicksNeedTheClassStyle) {
    HWND top = makeTopLevel();
    Spy spy(top);
    doubleClick(top);
    pump();
    EXPECT_THAT(spy.messages({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}),
                ElementsAre(WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP));
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"Plain";
    RegisterClassExW(&wc);
    HWND plain = CreateWindowExW(0, L"Plain", L"", WS_POPUP | WS_VISIBLE, 600, 600, 50, 50, nullptr, nullptr,
                                 nullptr, nullptr);
    Spy plainSpy(plain);
    doubleClick(plain);
    pump();
    EXPECT_THAT(plainSpy.messages({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}),
                ElementsAre(WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP));
    DestroyWindow(plain);
    DestroyWindow(top);
}

TEST_F(ScriptedUserTest, KeysWithModifiersGiveTheirMessagesCharactersAndKeyState) {
    HWND top = makeTopLevel();
    std::vector<std::pair<UINT, WPARAM>> keys;
    bool shiftDuringTab = false;
    HWND edit = makeWindow(top, WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 20}, L"",
                           [&](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
                               if (m == WM_KEYDOWN && w == VK_TAB)
                                   shiftDuringTab = GetKeyState(VK_SHIFT) < 0;
                               if (m >= WM_KEYDOWN && m <= WM_SYSCHAR)
                                   keys.emplace_back(m, w);
                               return std::nullopt;
                           });
    SetFocus(edit);

    // Each case: what the action gives the focused window (after TranslateMessage).
    struct Case {
        std::function<void()> act;
        std::vector<std::pair<UINT, WPARAM>> expected;
    } cases[] = {
        {[] { pressKey(VK_TAB, Shift); },
         {{WM_KEYDOWN, VK_SHIFT},
          {WM_KEYDOWN, VK_TAB},
          {WM_CHAR, L'\t'},
          {WM_KEYUP, VK_TAB},
          {WM_KEYUP, VK_SHIFT}}},
        {[] { pressKey('S', Alt); },
         {{WM_SYSKEYDOWN, VK_MENU},
          {WM_SYSKEYDOWN, 'S'},
          {WM_SYSCHAR, L's'},
          {WM_SYSKEYUP, 'S'},
          {WM_SYSKEYUP, VK_MENU}}},
        {[] { pressKey('A', Control); },
         {{WM_KEYDOWN, VK_CONTROL},
          {WM_KEYDOWN, 'A'},
          {WM_CHAR, 1},
          {WM_KEYUP, 'A'},
          {WM_KEYUP, VK_CONTROL}}},
        {[] { typeText(L"Z\u00e9"); },
         {{WM_KEYDOWN, 'Z'},
          {WM_CHAR, L'Z'},
          {WM_KEYUP, 'Z'},
          {WM_KEYDOWN, VK_PACKET},
          {WM_CHAR, 0xE9},
          {WM_KEYUP, VK_PACKET}}},
    };
    for (auto& c : cases) {
        keys.clear();
        c.act();
        pump();
        EXPECT_EQ(keys, c.expected);
    }
    EXPECT_TRUE(shiftDuringTab);
    EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
    DestroyWindow(top);
}

TEST_F(ScriptedUserTest, ClosingATopLevelWindowDestroysItThroughWmClose) {
    bool vetoed = true;
    HWND top = makeTopLevel(L"Top", [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_CLOSE && vetoed)
            return 0;
        return std::nullopt;
    });
    HWND child = makeWindow(top, WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10});
    close(child);
    pump();
    EXPECT_TRUE(IsWindow(top));
    vetoed = false;
    close(child);
    pump();
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(GetActiveWindow(), nullptr);
}

TEST_F(ScriptedUserTest, FocusMovesWithKillThenSetAndDestroyingTheFocusClearsIt) {
    HWND top = makeTopLevel();
    HWND a = makeWindow(top, WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10});
    HWND b = makeWindow(top, WS_CHILD | WS_VISIBLE, RECT{0, 20, 10, 30});
    Spy spy;
    spy.watchAll();
    EXPECT_EQ(SetFocus(a), top);
    EXPECT_EQ(SetFocus(b), a);
    auto records = spy.records({WM_KILLFOCUS, WM_SETFOCUS});
    EXPECT_THAT(steps(records), ElementsAre(Step(top, WM_KILLFOCUS), Step(a, WM_SETFOCUS),
                                            Step(a, WM_KILLFOCUS), Step(b, WM_SETFOCUS)));
    EXPECT_EQ(records[2].wParam, reinterpret_cast<WPARAM>(b));
    EXPECT_EQ(records[3].wParam, reinterpret_cast<WPARAM>(a));
    DestroyWindow(b);
    EXPECT_EQ(GetFocus(), nullptr);
    DestroyWindow(top);
}

// A thread started after the call (a print-time pop-up's, say) gets the user for new threads from
// its first loop; the calling thread does not.
TEST_F(ScriptedUserTest, ThreadsStartedLaterGetTheUserForNewThreads) {
    std::atomic<int> calledOn{0};
    const DWORD self = GetCurrentThreadId();
    installScriptedUserForNewThreads(
        [&](const LoopTurn&) { calledOn = static_cast<int>(GetCurrentThreadId()); });
    EXPECT_FALSE(hasScriptedUser());
    std::atomic<bool> had{false};
    std::atomic<DWORD> other{0};
    std::thread popup([&] {
        other = GetCurrentThreadId();
        had = hasScriptedUser();
        modalLoop("popup", nullptr, [&] { return calledOn != 0; });
        installScriptedUser({});
    });
    popup.join();
    installScriptedUserForNewThreads({});
    EXPECT_TRUE(had);
    EXPECT_EQ(static_cast<DWORD>(calledOn.load()), other.load());
    EXPECT_NE(other.load(), self);
    EXPECT_FALSE(hasScriptedUser());
}

} // namespace
