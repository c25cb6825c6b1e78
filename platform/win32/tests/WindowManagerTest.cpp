// The window manager: creation and destruction, window data and subclassing, queues across
// threads, state changes and the messages they send, geometry and z-order.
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

// Drives the window calls of the platform layer and checks return values, the messages that arrive
// and the faults that are recorded. Most windows come from makeWindow with an optional handler: an
// empty result passes the message on to default handling, a value answers it. A Spy records what
// reaches one window or all of them, and clearing it separates one step from the next. Posted
// messages wait in the queue until pump or a message loop on the owning thread takes them, while a
// send from that thread runs the handler before it returns. Recorded faults are read with
// takeFaults, so a test can check exactly which misuse was noticed.
class WindowManagerTest : public QvTesting::UiTest {};

// A handler that counts one message and leaves every message to the default handling.
QvTesting::UiTest::Handler counting(int& count, UINT message) {
    // The lambda keeps a reference to the counter, so the counter has to outlive the window.
    // Handing back an empty optional matters for WM_PAINT: default handling then still validates
    // the window, and the count is the only side effect.
    return [&count, message](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        count += m == message;
        return std::nullopt;
    };
}

// The procedures of a subclass chain write their names here, outermost first.
std::vector<std::string>* chainLog = nullptr;
// Each pointer holds what SetWindowLongPtrW returned when the subclass was installed, which is the
// next procedure down the chain. They are file-level because a plain WNDPROC can't capture, and
// they must be set before a message reaches the procedures below.
WNDPROC innerPrevious = nullptr;
WNDPROC outerPrevious = nullptr;

// Logs WM_USER alone but forwards everything, since a message not passed on would never reach the
// class procedure. The result of CallWindowProcW is returned unchanged, which is how the answer of
// the innermost handler travels back to the sender.
LRESULT CALLBACK innerSubclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER)
        chainLog->push_back("inner");
    return CallWindowProcW(innerPrevious, hwnd, message, wParam, lParam);
}

// Installed second, so outerPrevious is innerSubclass and a message takes the path outer, inner,
// class.
LRESULT CALLBACK outerSubclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER)
        chainLog->push_back("outer");
    return CallWindowProcW(outerPrevious, hwnd, message, wParam, lParam);
}

TEST_F(WindowManagerTest, AWindowSubclassedTwiceSeesEachMessageInBothProceduresAndTheClassProcedure) {
    std::vector<std::string> log;
    chainLog = &log;
    // The handler writes to the same log as the subclass procedures and ends the chain for WM_USER
    // by answering 42, so default handling doesn't see that message.
    HWND hwnd = makeWindow(nullptr, WS_POPUP, RECT{0, 0, 10, 10}, L"",
                           [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
                               if (m != WM_USER)
                                   return std::nullopt;
                               log.push_back("class");
                               return 42;
                           });
    // Read before any subclassing, so that it can be compared with what the first installation
    // returns.
    WNDPROC classProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC));
    // The installation order builds the chain: this call returns the class procedure, the next one
    // returns innerSubclass. Swapping the two would swap the names in the log.
    innerPrevious = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&innerSubclass)));
    outerPrevious = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&outerSubclass)));
    EXPECT_EQ(innerPrevious, classProc);
    EXPECT_EQ(outerPrevious, &innerSubclass);

    // The 42 comes from the class handler through two CallWindowProcW returns, so a subclass that
    // dropped the result would fail here.
    EXPECT_EQ(SendMessageW(hwnd, WM_USER, 0, 0), 42);
    ASSERT_TRUE(PostMessageW(hwnd, WM_USER, 0, 0));
    // One message was posted, so pump dispatches one. With the send before it, WM_USER has now run
    // through the three procedures twice, which gives six log entries.
    EXPECT_EQ(pump(), 1);
    EXPECT_THAT(log, ElementsAre("outer", "inner", "class", "outer", "inner", "class"));

    // Taking the outer procedure off restores the inner one as the window's procedure.
    EXPECT_EQ(SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(outerPrevious)),
              reinterpret_cast<LONG_PTR>(&outerSubclass));
    log.clear();
    SendMessageW(hwnd, WM_USER, 0, 0);
    EXPECT_THAT(log, ElementsAre("inner", "class"));
    // The inner procedure is still installed and receives the messages of destruction, so
    // innerPrevious must still be valid. The log pointer is dropped only afterwards, because log
    // itself ends with this test.
    DestroyWindow(hwnd);
    chainLog = nullptr;
}

TEST_F(WindowManagerTest, WindowDataSettersReturnThePreviousValue) {
    HWND hwnd = makeWindow(nullptr, WS_POPUP, RECT{0, 0, 10, 10});
    // The last argument, 7, becomes the child's control id. Setting GWLP_ID later changes the same
    // id that GetDlgCtrlID reads and GetDlgItem searches by.
    HWND child = makeWindow(hwnd, WS_CHILD, RECT{0, 0, 5, 5}, L"", {}, 7);
    EXPECT_EQ(GetWindowLongPtrW(child, GWLP_ID), 7);
    EXPECT_EQ(SetWindowLongPtrW(child, GWLP_ID, 9), 7);
    EXPECT_EQ(GetDlgCtrlID(child), 9);
    EXPECT_EQ(GetDlgItem(hwnd, 9), child);
    // A return of 0 can mean failure or a previous value of 0. The last error decides between
    // them, so it has to read ERROR_SUCCESS after a call that worked.
    EXPECT_EQ(SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0x1234), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(SetWindowLongPtrW(hwnd, GWLP_USERDATA, 5), 0x1234);
    // The new style replaces the old one as a whole. WS_POPUP is 0x80000000, which is negative as
    // a LONG, so both sides are cast to one type before they are compared.
    EXPECT_EQ(SetWindowLongW(hwnd, GWL_STYLE, WS_POPUP | WS_BORDER), static_cast<LONG>(WS_POPUP));
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)), static_cast<DWORD>(WS_POPUP | WS_BORDER));
    // The test class has no extra bytes.
    EXPECT_EQ(SetWindowLongPtrW(hwnd, 0, 1), 0);
    // Index 0 addresses the extra bytes of a window, so here the same return value of 0 does mean
    // failure.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
    DestroyWindow(hwnd);
}

TEST_F(WindowManagerTest, DestroyingAParentSendsDestroyParentFirstAndNcDestroyToTheParentLast) {
    // The tree is parent with children a and b, and grand inside a. WM_DESTROY goes from the top
    // down, each window before its children, and WM_NCDESTROY comes back in exactly the reverse
    // order.
    Spy spy;
    spy.watchAll();
    // Set from inside the parent's WM_DESTROY, the one moment when the parent is going but its
    // descendants must still exist. The handles are captured by reference because a and grand are
    // created after the handler.
    bool childrenAliveDuringParentDestroy = false;
    HWND a = nullptr, b = nullptr, grand = nullptr;
    HWND parent = makeWindow(nullptr, WS_OVERLAPPEDWINDOW, RECT{0, 0, 100, 100}, L"P",
                             [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
                                 // The handler only looks and lets default handling go on, so the
                                 // destruction itself isn't changed by the check.
                                 if (m == WM_DESTROY)
                                     childrenAliveDuringParentDestroy = IsWindow(a) && IsWindow(grand);
                                 return std::nullopt;
                             });
    a = makeWindow(parent, WS_CHILD, RECT{0, 0, 10, 10}, L"A");
    grand = makeWindow(a, WS_CHILD, RECT{0, 0, 5, 5}, L"G");
    b = makeWindow(parent, WS_CHILD, RECT{20, 0, 30, 10}, L"B");
    // Drops the records of creation, so that what follows belongs to the destruction.
    spy.clear();

    ASSERT_TRUE(DestroyWindow(parent));
    std::vector<std::pair<HWND, UINT>> order;
    for (auto& r : spy.records({WM_DESTROY, WM_NCDESTROY}))
        order.emplace_back(r.hwnd, r.message);
    EXPECT_THAT(order, ElementsAre(std::pair(parent, WM_DESTROY), std::pair(a, WM_DESTROY),
                                   std::pair(grand, WM_DESTROY), std::pair(b, WM_DESTROY),
                                   std::pair(b, WM_NCDESTROY), std::pair(grand, WM_NCDESTROY),
                                   std::pair(a, WM_NCDESTROY), std::pair(parent, WM_NCDESTROY)));
    EXPECT_TRUE(childrenAliveDuringParentDestroy);

    // Destroying the parent ends the four windows together. Posting to a dead handle fails with an
    // error code but isn't recorded as a fault, as the empty fault list below shows.
    for (HWND hwnd : {parent, a, grand, b}) {
        EXPECT_FALSE(IsWindow(hwnd));
        EXPECT_FALSE(PostMessageW(hwnd, WM_USER, 0, 0));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    }
    EXPECT_TRUE(liveObjects().empty());
    EXPECT_TRUE(faults().empty());

    // A call on a stale handle is a fault; a new window never gets an old handle.
    EXPECT_FALSE(SetWindowTextW(a, L"late"));
    // takeFaults hands over the recorded faults. The entry names the call that was made, so a late
    // use can be traced to its place.
    auto recorded = takeFaults();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].kind, "stale handle");
    EXPECT_THAT(recorded[0].detail, ::testing::HasSubstr("SetWindowTextW"));
    // If handles were reused, a late call on an old one would silently act on a stranger's window
    // instead of being recognised as stale.
    HWND fresh = makeWindow(nullptr, WS_POPUP, RECT{0, 0, 1, 1});
    for (HWND old : {parent, a, grand, b})
        EXPECT_NE(fresh, old);
    DestroyWindow(fresh);
}

TEST_F(WindowManagerTest, MessagesPostedToAWindowDestroyedBeforeDispatchAreDropped) {
    int seen = 0;
    HWND hwnd = makeWindow(nullptr, WS_POPUP, RECT{0, 0, 1, 1}, L"", counting(seen, WM_USER));
    // The message is already queued when the window goes. The pump count of 0 shows that it was
    // discarded and not merely dispatched without being counted by the handler.
    ASSERT_TRUE(PostMessageW(hwnd, WM_USER, 0, 0));
    DestroyWindow(hwnd);
    EXPECT_EQ(pump(), 0);
    EXPECT_EQ(seen, 0);
}

TEST_F(WindowManagerTest, CreationSendsItsMessagesAndAFailedCreateLeavesNoWindow) {
    Spy spy;
    spy.watchAll();
    // The spy watches all windows because no handle exists yet when the first creation messages
    // are sent.
    HWND top = makeWindow(nullptr, WS_OVERLAPPEDWINDOW, RECT{0, 0, 100, 100}, L"T");
    // WM_SIZE and WM_MOVE come only after WM_CREATE has been accepted. The refused child below
    // gets neither.
    EXPECT_THAT(spy.messages(), ElementsAre(WM_GETMINMAXINFO, WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE));
    wchar_t text[8];
    // The returned length leaves out the terminating null, so "T" gives 1.
    EXPECT_EQ(GetWindowTextW(top, text, 8), 1);
    EXPECT_EQ(std::wstring(text), L"T");

    spy.clear();
    // Answering -1 to WM_CREATE refuses the window. It has already accepted WM_NCCREATE, so it
    // still gets WM_DESTROY and WM_NCDESTROY, where a handler can release what it set up.
    HWND refused = makeWindow(top, WS_CHILD, RECT{0, 0, 1, 1}, L"", [](HWND, UINT m, WPARAM, LPARAM) {
        return m == WM_CREATE ? std::optional<LRESULT>(-1) : std::nullopt;
    });
    EXPECT_EQ(refused, nullptr);
    EXPECT_THAT(spy.messages(), ElementsAre(WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY));
    // The refused child must also be gone from the parent's list of children, not only missing
    // from the return value.
    EXPECT_EQ(GetWindow(top, GW_CHILD), nullptr);

    // Errors of creation itself.
    EXPECT_EQ(CreateWindowExW(0, L"NoSuchClass", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
    // A child style without a parent is refused with an error of its own, different from that of
    // an unknown class.
    EXPECT_EQ(makeWindow(nullptr, WS_CHILD, RECT{0, 0, 1, 1}), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TLW_WITH_WSCHILD));
    DestroyWindow(top);
}

TEST_F(WindowManagerTest, ASecondRegistrationOfAClassFailsAndClassNamesAreCut) {
    // The name has 24 characters, one more than the buffer used further down can take together
    // with the null. That makes it fit for both the duplicate check and the cut.
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"_SearchEditBoxFakeWindow";
    ASSERT_NE(RegisterClassExW(&wc), 0);
    // Differs from the first name in case only. Class names compare without regard to case, so
    // this is a duplicate.
    wc.lpszClassName = L"_searcheditboxfakewindow";
    EXPECT_EQ(RegisterClassExW(&wc), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));

    HWND hwnd = CreateWindowExW(0, L"_SearchEditBoxFakeWindow", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                nullptr, nullptr);
    wchar_t name[24];
    // A buffer of 24 holds 23 characters and the null, so the final "w" is cut and the returned
    // length is 23, not the full 24.
    EXPECT_EQ(GetClassNameW(hwnd, name, 24), 23);
    EXPECT_EQ(std::wstring(name), L"_SearchEditBoxFakeWindo");
    // A class with a living window stays registered. The order of the last steps therefore
    // matters: destroy the window, then unregister the class.
    EXPECT_FALSE(UnregisterClassW(L"_SearchEditBoxFakeWindow", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
    DestroyWindow(hwnd);
    EXPECT_TRUE(UnregisterClassW(L"_SearchEditBoxFakeWindow", nullptr));
}

TEST_F(WindowManagerTest, AClassRegisteredWithoutItsSmallIconMakesWindowsLikeAnyOther) {
    // The older structure has neither a size field nor a small icon, so nothing needs to be filled
    // in for them. The class still behaves like one registered with the longer structure.
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"Toaster";
    EXPECT_EQ(RegisterClassW(nullptr), 0);
    // The procedure is taken away only for this attempt and then put back. The ASSERT after it
    // also proves that the refused attempt didn't leave the name taken.
    wc.lpfnWndProc = nullptr;
    EXPECT_EQ(RegisterClassW(&wc), 0) << "a class needs its window procedure";
    wc.lpfnWndProc = DefWindowProcW;
    ASSERT_NE(RegisterClassW(&wc), 0);
    EXPECT_EQ(RegisterClassW(&wc), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
    // The lower-case name finds the class, and the name read back has the 7 characters of
    // "Toaster". Without WS_VISIBLE the window starts hidden.
    HWND hwnd = CreateWindowExW(0, L"toaster", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    wchar_t name[16];
    EXPECT_EQ(GetClassNameW(hwnd, name, 16), 7);
    EXPECT_FALSE(IsWindowVisible(hwnd));
    DestroyWindow(hwnd);
    EXPECT_TRUE(UnregisterClassW(L"Toaster", nullptr));
}

TEST_F(WindowManagerTest, FourThreadsPostingToOneWindowAreDispatchedInOrderPerThread) {
    // Each message carries its thread number in wParam and its position in that thread's series in
    // lParam, so the receiver can check each series by itself.
    constexpr int kThreads = 4, kEach = 1000;
    std::vector<std::vector<LPARAM>> received(kThreads);
    int total = 0;
    // The handler runs only on this thread, from DispatchMessageW, so received and total need no
    // lock although four threads post.
    HWND hwnd = makeWindow(nullptr, WS_POPUP, RECT{0, 0, 1, 1}, L"", [&](HWND, UINT m, WPARAM w, LPARAM l) {
        if (m != WM_APP)
            return std::optional<LRESULT>();
        received[w].push_back(l);
        // The 4 * 1000th message posts the quit, so the loop below ends once 4000 messages have
        // been handled. The 3 comes back in the wParam of WM_QUIT.
        if (++total == kThreads * kEach)
            PostQuitMessage(3);
        return std::optional<LRESULT>(0);
    });
    // Written by the posting threads, unlike the other counters, and therefore atomic.
    std::atomic<int> failedPosts{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                if (!PostMessageW(hwnd, WM_APP, static_cast<WPARAM>(t), i))
                    ++failedPosts;
        });
    MSG msg;
    BOOL got;
    // GetMessageW returns 0 for WM_QUIT and -1 for an error, so the test for greater than 0 leaves
    // the loop on both. The later check for 0 tells which one it was.
    while ((got = GetMessageW(&msg, nullptr, 0, 0)) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(got, 0);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_EQ(failedPosts.load(), 0);
    EXPECT_EQ(total, kThreads * kEach);
    // Only the order within one thread is promised. How the four series mix is left open, which is
    // why there is one list per thread.
    for (auto& list : received) {
        ASSERT_EQ(list.size(), static_cast<size_t>(kEach));
        for (int i = 0; i < kEach; ++i)
            ASSERT_EQ(list[i], i);
    }
    DestroyWindow(hwnd);
}

TEST_F(WindowManagerTest, ChangesFromAnotherThreadAreRefusedAndRecorded) {
    HWND hwnd = makeWindow(nullptr, WS_POPUP, RECT{0, 0, 1, 1}, L"Owned");
    // Both start with the opposite of the expected result, so they pass only if the thread really
    // stored its answers.
    BOOL destroyed = TRUE, isWindow = FALSE;
    // Joining at once means that the two threads never touch the locals at the same time.
    std::thread([&] {
        destroyed = DestroyWindow(hwnd);
        isWindow = IsWindow(hwnd);
    }).join();
    EXPECT_FALSE(destroyed);
    EXPECT_TRUE(isWindow);
    auto recorded = takeFaults();
    // One fault for two calls: DestroyWindow belongs to the owning thread, while IsWindow may be
    // asked from any thread.
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].kind, "cross-thread call");
    EXPECT_THAT(recorded[0].detail, ::testing::HasSubstr("DestroyWindow"));
    // The same call succeeds on the owning thread. The refused one left the window as it was.
    DestroyWindow(hwnd);
}

TEST_F(WindowManagerTest, ASendFromAnotherThreadRunsOnTheOwnerWhenItTakesMessages) {
    HWND hwnd = makeWindow(nullptr, WS_POPUP, RECT{0, 0, 1, 1}, L"Owned");
    Spy spy(hwnd);
    // This post goes in before the send and must still be in the queue when the send has been
    // answered.
    ASSERT_TRUE(PostMessageW(hwnd, WM_USER + 1, 0, 0));
    // -1 stands for "not answered yet". The expected answer is 5, the length of "Owned", so the
    // two can't be confused.
    std::atomic<LRESULT> sent{-1};
    std::atomic<DWORD> ranOn{0};
    // SendMessageW blocks the sender until the owner takes messages, so the owner must not join
    // this thread before the loop below has served it.
    std::thread sender([&] { sent = SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0); });
    // The owner waits for sent messages only: the post stays.
    while (sent.load() == -1) {
        // With no handles to wait for, WAIT_OBJECT_0 + 0 means that a sent message is pending. A
        // time-out only leads to another round of the loop.
        if (MsgWaitForMultipleObjects(0, nullptr, FALSE, 1000, QS_SENDMESSAGE) == WAIT_OBJECT_0) {
            MSG msg;
            // The pending send runs inside this call. It returns FALSE because a sent message is
            // never handed out as an MSG, and the filter keeps the posted one from being taken.
            EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_SENDMESSAGE));
            ranOn = GetCurrentThreadId();
        }
    }
    sender.join();
    EXPECT_EQ(sent.load(), 5) << "the owner's answer";
    EXPECT_EQ(ranOn.load(), GetCurrentThreadId());
    EXPECT_EQ(spy.records({WM_GETTEXTLENGTH}).size(), 1u);
    MSG msg;
    // Without the filter the post is now found, which shows that serving the send didn't consume
    // it.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));

    // A send the owner never takes ends after the time-out, as a fault.
    setSendTimeout(30);
    // The owner is stuck in join and takes no messages, so this send can only end by its time-out.
    // The result 0 overwrites the 5 from before, and the fault tells it apart from a real answer
    // of 0.
    std::thread([&] { sent = SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0); }).join();
    EXPECT_EQ(sent.load(), 0);
    auto recorded = takeFaults();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].kind, "send not taken");
    DestroyWindow(hwnd);
}

TEST_F(WindowManagerTest, AttachedThreadsShareTheirFocusUntilParted) {
    HWND hwnd = makeWindow(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 100, 100}, L"Mine");
    SetFocus(hwnd);
    // Taken outside the lambda, since inside it the same call would name the other thread.
    const DWORD owner = GetCurrentThreadId();
    // seenParted starts as a non-null dummy, so that finding null later proves that GetFocus was
    // asked after the parting.
    HWND seenAttached = nullptr, seenParted = reinterpret_cast<HWND>(1);
    BOOL attached = FALSE, parted = FALSE;
    std::thread([&] {
        const DWORD self = GetCurrentThreadId();
        attached = AttachThreadInput(self, owner, TRUE);
        // Focus belongs to a thread's input state. Once attached, the second thread sees the
        // owner's focus window, and after the parting it is back to its own state, which has none.
        seenAttached = GetFocus();
        parted = AttachThreadInput(self, owner, FALSE);
        seenParted = GetFocus();
    }).join();
    EXPECT_TRUE(attached);
    EXPECT_TRUE(parted);
    EXPECT_EQ(seenAttached, hwnd);
    EXPECT_EQ(seenParted, nullptr);
    const std::vector<AttachCall> calls = attachCalls();
    // The log keeps the calls in order: first the attachment, then the parting.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].attachTo, owner);
    EXPECT_TRUE(calls[0].doAttach);
    EXPECT_FALSE(calls[1].doAttach);
    // A thread attached to itself is refused and recorded.
    EXPECT_FALSE(AttachThreadInput(owner, owner, TRUE));
    // A refused call is logged as well, with succeeded cleared, so the log shows attempts and not
    // only successes.
    EXPECT_FALSE(attachCalls().back().succeeded);
    DestroyWindow(hwnd);
}

TEST_F(WindowManagerTest, StateChangesSendWhatWindowsSends) {
    HWND hwnd = makeWindow(nullptr, WS_OVERLAPPEDWINDOW, RECT{10, 20, 210, 170});
    // Made after the window and bound to it, so the creation messages are not among the records.
    Spy spy(hwnd);
    ShowWindow(hwnd, SW_SHOW);
    auto changed = spy.records({WM_WINDOWPOSCHANGED});
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_TRUE(reinterpret_cast<WINDOWPOS*>(changed[0].lParam) != nullptr);
    // The filter lists just the messages whose order is checked. Others sent by the same
    // ShowWindow call don't disturb the comparison.
    EXPECT_THAT(
        spy.messages({WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_ACTIVATE, WM_SETFOCUS}),
        ElementsAre(WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_ACTIVATE, WM_SETFOCUS));
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_EQ(GetFocus(), hwnd);
    EXPECT_EQ(GetForegroundWindow(), hwnd);

    // Showing again changes nothing and sends no position change.
    spy.clear();
    // ShowWindow returns whether the window was visible before, not whether the call worked, so
    // TRUE is right for the second call.
    EXPECT_TRUE(ShowWindow(hwnd, SW_SHOW));
    EXPECT_TRUE(spy.records({WM_WINDOWPOSCHANGED}).empty());

    spy.clear();
    // EnableWindow returns whether the window was disabled before. Disabling an enabled window
    // therefore gives FALSE, and enabling it again gives TRUE.
    EXPECT_FALSE(EnableWindow(hwnd, FALSE));
    EXPECT_TRUE(EnableWindow(hwnd, TRUE));
    auto enable = spy.records({WM_ENABLE});
    ASSERT_EQ(enable.size(), 2u);
    EXPECT_EQ(enable[0].wParam, 0u);
    EXPECT_EQ(enable[1].wParam, 1u);

    // A resize reaches WM_SIZE with the new client size through DefWindowProcW.
    spy.clear();
    // The frame of this style takes 16 by 39, so a window of 316 by 239 has a client area of 300
    // by 200. The zeros for the position are ignored because of SWP_NOMOVE.
    SetWindowPos(hwnd, nullptr, 0, 0, 316, 239, SWP_NOMOVE | SWP_NOZORDER);
    auto size = spy.records({WM_SIZE});
    ASSERT_EQ(size.size(), 1u);
    EXPECT_EQ(size[0].wParam, static_cast<WPARAM>(SIZE_RESTORED));
    EXPECT_EQ(LOWORD(size[0].lParam), 300);
    EXPECT_EQ(HIWORD(size[0].lParam), 200);

    spy.clear();
    ShowWindow(hwnd, SW_MAXIMIZE);
    // Restoring brings back the size from before the maximising, so the width is 316 again and not
    // the 200 the window was created with.
    ShowWindow(hwnd, SW_RESTORE);
    auto kinds = spy.records({WM_SIZE});
    ASSERT_EQ(kinds.size(), 2u);
    EXPECT_EQ(kinds[0].wParam, static_cast<WPARAM>(SIZE_MAXIMIZED));
    EXPECT_EQ(kinds[1].wParam, static_cast<WPARAM>(SIZE_RESTORED));
    RECT r;
    GetWindowRect(hwnd, &r);
    EXPECT_EQ(r.right - r.left, 316);

    spy.clear();
    // Returns TRUE because the window was visible until now. Hiding goes through one position
    // change, like showing.
    EXPECT_TRUE(ShowWindow(hwnd, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(hwnd));
    auto hidden = spy.records({WM_WINDOWPOSCHANGED});
    ASSERT_EQ(hidden.size(), 1u);
    DestroyWindow(hwnd);
}

TEST_F(WindowManagerTest, FirstShowCarriesSwpShowWindow) {
    UINT flags = 0;
    HWND hwnd = makeWindow(nullptr, WS_POPUP, RECT{0, 0, 50, 50}, L"",
                           [&](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
                               // The structure is read while the message is being handled, and
                               // only its flags are kept for the checks.
                               if (m == WM_WINDOWPOSCHANGED)
                                   flags = reinterpret_cast<WINDOWPOS*>(l)->flags;
                               return std::nullopt;
                           });
    // Shows the window without activating it. SWP_NOSIZE in the flags says that this change is
    // about visibility and leaves the size alone.
    ShowWindow(hwnd, SW_SHOWNA);
    EXPECT_TRUE(flags & SWP_SHOWWINDOW);
    EXPECT_TRUE(flags & SWP_NOSIZE);
    DestroyWindow(hwnd);
}

TEST_F(WindowManagerTest, FramesHaveFixedWidths) {
    // Window size minus client size for each frame.
    struct Case {
        // dx and dy are what the frame takes from width and height. Parts add up: a border takes
        // 2, a client edge 4, and both together 6. The vertical scroll bar takes 17 from the width
        // and nothing from the height.
        DWORD style, exStyle;
        LONG dx, dy;
    } cases[] = {
        {WS_POPUP, 0, 0, 0},
        {WS_POPUP | WS_BORDER, 0, 2, 2},
        {WS_POPUP, WS_EX_CLIENTEDGE, 4, 4},
        {WS_POPUP | WS_BORDER, WS_EX_CLIENTEDGE, 6, 6},
        {WS_OVERLAPPEDWINDOW, 0, 16, 39},
        {WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, 6, 29},
        {WS_POPUP | WS_VSCROLL, 0, 17, 0},
    };
    for (const Case& c : cases) {
        HWND hwnd = makeWindow(nullptr, c.style, RECT{0, 0, 300, 200}, L"", {}, 0, c.exStyle);
        RECT client;
        GetClientRect(hwnd, &client);
        // A client rectangle starts at (0, 0), so right and bottom are its width and height. For
        // the overlapped style, 300 - 284 gives 16 and 200 - 161 gives 39.
        EXPECT_EQ(300 - client.right, c.dx) << std::hex << c.style << " " << c.exStyle;
        EXPECT_EQ(200 - client.bottom, c.dy) << std::hex << c.style << " " << c.exStyle;
        RECT adjusted = client;
        AdjustWindowRectEx(&adjusted, c.style, FALSE, c.exStyle);
        EXPECT_EQ(adjusted.right - adjusted.left, 300);
        DestroyWindow(hwnd);
    }
}

TEST_F(WindowManagerTest, CoordinatesMapThroughParentsAndFrames) {
    HWND top = makeWindow(nullptr, WS_OVERLAPPEDWINDOW, RECT{100, 50, 500, 450});
    HWND panel = makeWindow(top, WS_CHILD | WS_BORDER, RECT{10, 20, 210, 220});
    // The position is relative to the client area of panel, so the border of panel counts in each
    // conversion below.
    HWND leaf = makeWindow(panel, WS_CHILD, RECT{5, 6, 25, 16});
    RECT r;
    GetWindowRect(leaf, &r);
    // top client at (108, 81); panel client at (108 + 10 + 1, 81 + 20 + 1).
    EXPECT_EQ(r.left, 124);
    EXPECT_EQ(r.top, 108);
    POINT p{0, 0};
    // From leaf to top the offsets add up without the frame of top: 5 + 1 + 10 gives 16 and 6 + 1
    // + 20 gives 27.
    MapWindowPoints(leaf, top, &p, 1);
    EXPECT_EQ(p.x, 16);
    EXPECT_EQ(p.y, 27);
    // The way back from the screen: the panel's client area begins at (119, 102), so (124, 108)
    // becomes (5, 6), the place where leaf was put.
    ScreenToClient(panel, &(p = POINT{124, 108}));
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(p.y, 6);
    DestroyWindow(top);
}

TEST_F(WindowManagerTest, ZOrderAmongSiblingsIsTheTabOrderAndTheTreeDumpShowsIt) {
    HWND top = makeWindow(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, L"Top");
    HWND a = makeWindow(top, WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{0, 0, 10, 10}, L"a", {}, 1);
    HWND b = makeWindow(top, WS_CHILD | WS_VISIBLE, RECT{0, 10, 10, 20}, L"b", {}, 2);
    HWND c = makeWindow(top, WS_CHILD | WS_DISABLED, RECT{0, 20, 10, 30}, L"c", {}, 3);
    // GW_CHILD gives the topmost child and GW_HWNDNEXT the one below it, so the list runs from top
    // to bottom.
    auto order = [&] {
        std::vector<HWND> out;
        for (HWND w = GetWindow(top, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
            out.push_back(w);
        return out;
    };
    // New children go below their older siblings, so the order of creation is the first z-order.
    EXPECT_THAT(order(), ElementsAre(a, b, c));
    // The second argument names the window to go behind: c lands directly after a, and b moves
    // down. The flags keep position, size and activation out of it.
    SetWindowPos(c, a, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_THAT(order(), ElementsAre(a, c, b));
    SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_THAT(order(), ElementsAre(b, a, c));
    SetWindowPos(b, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_THAT(order(), ElementsAre(a, c, b));

    // The styles are the sums of their flags: 0x50010000 is child, visible and tab stop, and
    // 0x48000000 is child and disabled. z counts anew among the children and follows the order
    // after the last move, not the ids.
    EXPECT_EQ(
        dumpTree(top),
        "\"QvTestWindow\" \"Top\" id=0 style=0x90000000 ex=0x00000000 (0,0)-(100,100) visible enabled z=0\n"
        "  \"QvTestWindow\" \"a\" id=1 style=0x50010000 ex=0x00000000 (0,0)-(10,10) visible enabled z=0\n"
        "  \"QvTestWindow\" \"c\" id=3 style=0x48000000 ex=0x00000000 (0,20)-(10,30) hidden disabled z=1\n"
        "  \"QvTestWindow\" \"b\" id=2 style=0x50000000 ex=0x00000000 (0,10)-(10,20) visible enabled z=2\n");
    DestroyWindow(top);
}

TEST_F(WindowManagerTest, EnumChildWindowsVisitsDescendantsUntilTheCallbackStops) {
    HWND top = makeWindow(nullptr, WS_POPUP, RECT{0, 0, 100, 100});
    HWND a = makeWindow(top, WS_CHILD, RECT{0, 0, 10, 10});
    HWND inner = makeWindow(a, WS_CHILD, RECT{0, 0, 5, 5});
    HWND b = makeWindow(top, WS_CHILD, RECT{0, 0, 10, 10});
    // The callback has to be a plain function pointer, so it captures nothing and finds its state
    // through the LPARAM.
    struct Visit {
        std::vector<HWND> seen;
        size_t stopAfter;
    };
    auto callback = [](HWND hwnd, LPARAM param) -> BOOL {
        auto* v = reinterpret_cast<Visit*>(param);
        v->seen.push_back(hwnd);
        // Going on means returning TRUE. With stopAfter 2 the first visit compares 1 < 2 and
        // continues, the second compares 2 < 2 and stops, after recording its window.
        return v->seen.size() < v->stopAfter;
    };
    // 99 is more than the three windows there are, so this run is never stopped. The order is
    // depth first: inner comes right after its parent a and before b.
    Visit all{{}, 99};
    EXPECT_TRUE(EnumChildWindows(top, callback, reinterpret_cast<LPARAM>(&all)));
    EXPECT_THAT(all.seen, ElementsAre(a, inner, b));
    Visit two{{}, 2};
    // A walk cut short by the callback returns FALSE.
    EXPECT_FALSE(EnumChildWindows(top, callback, reinterpret_cast<LPARAM>(&two)));
    EXPECT_THAT(two.seen, ElementsAre(a, inner));
    DestroyWindow(top);
}

TEST_F(WindowManagerTest, PaintingComesWhenTheQueueIsDryAndDefaultHandlingValidates) {
    int paints = 0;
    // The counting handler passes WM_PAINT on, and the default handling validates the window.
    // Without that the next pump would find the same paint again.
    HWND hwnd = makeWindow(nullptr, WS_POPUP, RECT{0, 0, 20, 20}, L"", counting(paints, WM_PAINT));
    // Hidden windows are not painted.
    InvalidateRect(hwnd, nullptr, TRUE);
    EXPECT_EQ(pump(), 0);
    // The window was invalidated while hidden, and showing it leads to one paint, not two.
    ShowWindow(hwnd, SW_SHOWNA);
    EXPECT_EQ(pump(), 1);
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(pump(), 0);
    InvalidateRect(hwnd, nullptr, FALSE);
    // UpdateWindow sends the paint directly instead of leaving it to the queue, so the count rises
    // before the next pump, which then finds nothing to do.
    UpdateWindow(hwnd);
    EXPECT_EQ(paints, 2);
    EXPECT_EQ(pump(), 0);
    DestroyWindow(hwnd);
}

TEST_F(WindowManagerTest, APaintHandlerThatNeverValidatesIsAFaultNotAHang) {
    HWND hwnd =
        makeWindow(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 20, 20}, L"", [](HWND, UINT m, WPARAM, LPARAM) {
            // Claims WM_PAINT as handled without validating anything, so the window stays invalid
            // and would ask to be painted again and again.
            return m == WM_PAINT ? std::optional<LRESULT>(0) : std::nullopt;
        });
    // pump gives up after one such paint. The reason is left as a fault, so the test program goes
    // on and the mistake is still named.
    EXPECT_EQ(pump(), 1);
    auto recorded = takeFaults();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].kind, "paint not validated");
    DestroyWindow(hwnd);
}

TEST_F(WindowManagerTest, SystemCursorsComeOnlyForANullInstanceAndTheWorldIsSettable) {
    EXPECT_NE(LoadCursorW(nullptr, IDC_ARROW), nullptr);
    EXPECT_NE(LoadCursorW(nullptr, IDC_HAND), LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_NE(LoadIconW(nullptr, IDI_APPLICATION), nullptr);
    // With an instance given, the cursor is looked up among the resources of that module, which
    // has none by this name.
    HINSTANCE module = GetModuleHandleW(nullptr);
    EXPECT_EQ(LoadCursorW(module, IDC_HAND), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));

    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    // The metrics follow the size set here, so a test can choose its screen instead of depending
    // on the machine it runs on.
    setScreenSize(800, 600);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
    EXPECT_EQ(GetAsyncKeyState(VK_LEFT), 0);
    setAsyncKeyDown(VK_LEFT, true);
    // The high bit of the result means that the key is down now, so only that bit is tested.
    EXPECT_NE(GetAsyncKeyState(VK_LEFT) & 0x8000, 0);

    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    // SendInput returns how many events it took. They are kept for inspection, and the recorded
    // event still carries its flags.
    EXPECT_EQ(SendInput(1, &input, sizeof input), 1u);
    ASSERT_EQ(sentInputs().size(), 1u);
    EXPECT_EQ(sentInputs()[0].mi.dwFlags, static_cast<DWORD>(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE));
}

TEST_F(WindowManagerTest, TheCensusNamesAWindowLeftOpen) {
    HWND hwnd = makeWindow(nullptr, WS_POPUP, RECT{0, 0, 1, 1}, L"Forgotten");
    // The report is asked while the window is still open. It names the class and the title, which
    // is enough to find the test that left it.
    EXPECT_THAT(censusReport(), ::testing::HasSubstr("live window: "));
    EXPECT_THAT(censusReport(), ::testing::HasSubstr("\"QvTestWindow\" \"Forgotten\""));
    // Other modules can add their own kinds of objects: the name becomes the heading, and each
    // string returned is one live object.
    addCensusSource("widget", [] { return std::vector<std::string>{"widget 1 made by a test"}; });
    EXPECT_THAT(censusReport(), ::testing::HasSubstr("live widget: widget 1 made by a test"));
    // A second source under the same name takes the place of the first. Otherwise the widget would
    // still be listed and the last report couldn't be empty.
    addCensusSource("widget", [] { return std::vector<std::string>(); });
    DestroyWindow(hwnd);
    EXPECT_EQ(censusReport(), "");
}

} // namespace
