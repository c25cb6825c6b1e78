/*
 * Drives Win32 peers through real window messages and checks replies, recorded calls, component
 * signals and queued work. The shared fixture realises one host with one control; a test then
 * sends a message to the host's window, which has to find the child's peer, or directly to the
 * child's window. Other tests queue events on a peer and let the window's thread run them by
 * pumping or by sending the run-later message. The text and factory tests work without the
 * fixture.
 */
#include "core/Exception.h"
#include "core/SignalTarget.h"
#include "core/TextConv.h"
#include "qvplatform/Gdi.h"
#include "sdk/tests/support/Win32Peers.h"
#include "testing/CaptureLogger.h"
#include "ui/components/containers/Panel.h"
#include "ui/components/layout/StackLayout.h"

#include "objbase.h"
#include "wingdi.h"

#include <atomic>
#include <map>
#include <thread>

using namespace Qvist;
using namespace Qvist::XUL;
using QvTesting::ControlPeer;
using QvTesting::HostPeer;

namespace {

class Win32Peers : public QvTesting::Win32PeerTest {
protected:
    // A realised host with one control.
    void SetUp() override {
        Win32PeerTest::SetUp();
        // root is a plain pointer to the object that keep() returns, so this member does not own
        // the host.
        root = &keep(host());
        button = control("c1");
        root->addChild(button);
        // The control is added before this call, so one realise covers both; the tests then ask
        // host and control for their window handles.
        QvTesting::realise(*root);
    }
    void TearDown() override {
        // Without this the member would hold its reference until the fixture is destroyed, which
        // is after the base class has torn down.
        button = nullptr;
        Win32PeerTest::TearDown();
    }
    ControlPeer& buttonPeer() { return peerOf<ControlPeer>(*button); }

    QvTesting::TestBox* root = nullptr;
    SmartPtr<QvTesting::TestLeaf> button;
};

TEST_F(Win32Peers, AChildsNotificationsReachItsPeerThroughTheHostsClassProcedure) {
    HWND hostWindow = hwndOf(*root);
    HWND child = hwndOf(*button);
    // MAKEWPARAM(7, 1) is 0x10007, 7 in the low word and 1 in the high one. The peer has to record
    // it unsplit, and the reply of 1 tells routing apart from default processing, which gives 0.
    EXPECT_EQ(SendMessageW(hostWindow, WM_COMMAND, MAKEWPARAM(7, 1), reinterpret_cast<LPARAM>(child)), 1);
    EXPECT_EQ(buttonPeer().commands, (std::vector<WPARAM>{MAKEWPARAM(7, 1)}));

    button->setBackgroundColour(Colour(10, 20, 30), false);
    HDC hdc = GetDC(child);
    // The reply to a colour message is a brush handle cast to LRESULT, so the colour can only be
    // checked by reading the brush back with GetObjectW. RGB(10, 20, 30) is 0x1E140A, red in the
    // low byte.
    LRESULT brush = SendMessageW(hostWindow, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc),
                                 reinterpret_cast<LPARAM>(child));
    // Released before the ASSERT below, which leaves the test on failure and would skip it.
    ReleaseDC(child, hdc);
    LOGBRUSH made{};
    ASSERT_NE(brush, 0);
    GetObjectW(reinterpret_cast<HBRUSH>(brush), sizeof made, &made);
    EXPECT_EQ(made.lbColor, RGB(10, 20, 30));

    // The bar of a scroll message is the child; its request and position arrive split.
    SendMessageW(hostWindow, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 42), reinterpret_cast<LPARAM>(child));
    // The pair is recorded position first, although the request sits in the low word of the WPARAM
    // and the position in the high one.
    EXPECT_EQ(buttonPeer().scrolls, (std::vector<std::pair<uint16_t, uint16_t>>{{42, SB_THUMBTRACK}}));
}

// A live peer's address in a window's user data is not enough to make that window a peer's window.
// The three windows below cover the combinations, and each has to be refused by the lookup, by
// message routing and by the subclass procedure.
TEST_F(Win32Peers, WindowsTheFrameworkDidNotMarkGetDefaultProcessing) {
    HWND hostWindow = hwndOf(*root);
    // A shell window whose user data happens to hold a live peer, and a window of our class whose
    // user data points elsewhere.
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"DirectUIHWND";
    ASSERT_NE(RegisterClassExW(&wc), 0);
    HWND shell = CreateWindowExW(0, L"DirectUIHWND", L"", WS_CHILD, 0, 0, 10, 10, hostWindow, nullptr,
                                 nullptr, nullptr);
    SetWindowLongPtrW(shell, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&buttonPeer()));
    int other = 0;
    HWND foreign =
        CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, hostWindow, nullptr, nullptr, nullptr);
    SetWindowLongPtrW(foreign, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&other));
    // Same class as foreign, but with a live peer in its user data. That peer belongs to the
    // button's window, so it must not be found through this one.
    HWND copied =
        CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, hostWindow, nullptr, nullptr, nullptr);
    SetWindowLongPtrW(copied, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&buttonPeer()));

    for (HWND window : {shell, foreign, copied}) {
        SCOPED_TRACE(window == shell ? "shell" : window == foreign ? "foreign" : "copied");
        EXPECT_EQ(Win32Peer::getPeerFromHWND(window), nullptr);
        EXPECT_EQ(SendMessageW(hostWindow, WM_COMMAND, 1, reinterpret_cast<LPARAM>(window)), 0);
        // A peer's window would run queued work and answer 1.
        EXPECT_EQ(Win32Peer::StaticSubclassWndProc(window, Win32Peer::kRunLaterMessage, 0, 0), 0);
    }
    // Two of the windows carry this peer's address, so a lookup relying on user data alone would
    // have recorded their WM_COMMAND here.
    EXPECT_TRUE(buttonPeer().commands.empty());
    // The same lookup succeeds for the button's own window, which shows that the null results
    // above do not come from a lookup that fails for everything.
    EXPECT_EQ(Win32Peer::getPeerFromHWND(hwndOf(*button)), &buttonPeer());
    // foreign holds the address of the local variable other, so the windows are destroyed before
    // that variable goes out of scope.
    for (HWND window : {shell, foreign, copied})
        DestroyWindow(window);
}

TEST_F(Win32Peers, OwnerDrawnItemDataCountsOnlyWhenItIsALivePeer) {
    HWND hostWindow = hwndOf(*root);
    // Both handlers return their running count, so one reply shows that the handler ran and how
    // often it has run: 1 the first time, 2 the second.
    struct Drawer : ControlPeer {
        using ControlPeer::ControlPeer;
        LRESULT WmDrawItem(DRAWITEMSTRUCT*) override { return ++draws; }
        LRESULT WmMeasureItem(MEASUREITEMSTRUCT*) override { return ++measures; }
        int draws = 0;
        int measures = 0;
    };
    SmartPtr<Drawer> drawer(new Drawer(button.get(), SmartPtr<Win32Peer>(root->getPeer())));
    int stranger = 0;
    DRAWITEMSTRUCT item{};
    item.hwndItem = drawer->getHWND();
    MEASUREITEMSTRUCT measure{};
    // draws is the total after the case has run, not the calls made by that case, so the order of
    // the rows matters: 1, then 2, then still 2.
    struct Case {
        ULONG_PTR data;
        LRESULT draw;
        int draws;
    } cases[] = {
        {reinterpret_cast<ULONG_PTR>(drawer.get()), 1, 1},
        // Not a peer: the peer of the item's window draws.
        {reinterpret_cast<ULONG_PTR>(&stranger), 2, 2},
        // All ones in the low half: default processing, even though the item's window has a peer.
        {0xFFFFFFFFu, 0, 2},
    };
    for (const Case& c : cases) {
        item.itemData = c.data;
        measure.itemData = c.data;
        EXPECT_EQ(SendMessageW(hostWindow, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item)), c.draw);
        EXPECT_EQ(drawer->draws, c.draws);
    }
    // MEASUREITEMSTRUCT has no window member, so unlike drawing there is no item window to fall
    // back on, and data that is not a peer gives 0.
    measure.itemData = reinterpret_cast<ULONG_PTR>(&stranger);
    EXPECT_EQ(SendMessageW(hostWindow, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure)), 0);
    // The reply of 1 also proves that the message before did not reach the drawer; otherwise the
    // count would now be 2.
    measure.itemData = reinterpret_cast<ULONG_PTR>(drawer.get());
    EXPECT_EQ(SendMessageW(hostWindow, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure)), 1);
}

TEST_F(Win32Peers, MouseMessagesBecomeTheOwnersSignals) {
    struct Notes : SignalTarget {
        void on(MouseEventArg arg) { seen.push_back(arg); }
        std::vector<MouseEventArg> seen;
    } notes;
    // One slot serves three signals, so seen holds the events in order of arrival across them and
    // can be compared with want by index.
    button->mouseMove.connect(&notes, &Notes::on);
    button->mouseDown.connect(&notes, &Notes::on);
    button->mouseLeave.connect(&notes, &Notes::on);
    HWND child = hwndOf(*button);
    // The coordinates travel as 16-bit words and have to be sign-extended: -3 is sent as 0xFFFD
    // and would otherwise arrive as 65533.
    SendMessageW(child, WM_MOUSEMOVE, 0, MAKELPARAM(-3, 5));
    SendMessageW(child, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(300, -40));
    // This message carries no position, so the event is expected with -1 in x, y and reservedX.
    SendMessageW(child, WM_MOUSELEAVE, 0, 0);
    struct Want {
        int x, y, reserved;
        MouseButton button;
        bool pressed;
    } want[] = {{-3, 5, 0, MouseButton::None, false},
                {300, -40, 0, MouseButton::Right, true},
                {-1, -1, -1, MouseButton::None, false}};
    ASSERT_EQ(notes.seen.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(notes.seen[i].x, want[i].x);
        EXPECT_EQ(notes.seen[i].y, want[i].y);
        EXPECT_EQ(notes.seen[i].reservedX, want[i].reserved);
        EXPECT_EQ(notes.seen[i].button, want[i].button);
        EXPECT_EQ(notes.seen[i].pressed, want[i].pressed);
        EXPECT_EQ(&notes.seen[i].getSender(), button.get());
    }
    // With two buttons held, left wins over right. In the next line the MK_SHIFT bit has to be
    // ignored.
    EXPECT_EQ(Win32Peer::getMouseBtnType(MK_LBUTTON | MK_RBUTTON), MouseButton::Left);
    EXPECT_EQ(Win32Peer::getMouseBtnType(MK_MBUTTON | MK_SHIFT), MouseButton::Middle);
}

TEST_F(Win32Peers, ClickPressesAndReleasesAndKeepsNoCapture) {
    QvPlatform::Windows::Spy spy(hwndOf(*button));
    button->getPeer()->click();
    EXPECT_EQ(spy.messages({WM_LBUTTONDOWN, WM_LBUTTONUP}),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    // GetCapture answers for the calling thread, which is the one that created the window, so null
    // means the simulated press left no capture behind.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Win32Peers, DisablingTheFocusedControlMovesTheFocusFirst) {
    // Gives the focus somewhere to go when the first control is disabled.
    SmartPtr<QvTesting::TestLeaf> next = control("c2");
    root->addChild(next);
    HWND first = hwndOf(*button);
    SetFocus(first);
    QvPlatform::Windows::Spy spy;
    spy.watchAll();
    button->disable();
    EXPECT_EQ(GetFocus(), hwndOf(*next));
    EXPECT_FALSE(IsWindowEnabled(first));
    // The order is the point: a disabled window gets no keyboard input, so the focus has to leave
    // before WM_ENABLE arrives.
    EXPECT_EQ(spy.messages({WM_NEXTDLGCTL, WM_ENABLE}), (std::vector<UINT>{WM_NEXTDLGCTL, WM_ENABLE}));
    // Without the focus nothing moves.
    spy.clear();
    // next has held the focus since button was disabled. Disabling and re-enabling it yields one
    // WM_NEXTDLGCTL in total.
    next->disable();
    next->enable();
    EXPECT_EQ(spy.messages({WM_NEXTDLGCTL}), (std::vector<UINT>{WM_NEXTDLGCTL}));
}

TEST_F(Win32Peers, AnExceptionInARoutedSlotIsLoggedAndGivesZero) {
    auto log = QvTesting::CaptureLogger::install("error");
    HWND child = hwndOf(*button);
    // The subclass procedure of the control runs the queued holder that throws.
    struct Thrower : SignalTarget {
        void on(EventArg<Visible>) { throw Exception("Test", "holder failed"); }
    } thrower;
    button->moved.connect(&thrower, &Thrower::on);
    buttonPeer().postEvent(button->moved, EventArg<Visible>(SmartPtr<Visible>(button.get())));
    // Sending the message runs the queue synchronously, without pumping. The exception has to be
    // caught inside the window procedure, since it must not unwind through the window manager; the
    // reply is then 0 instead of the usual 1.
    EXPECT_EQ(SendMessageW(child, Win32Peer::kRunLaterMessage, 0, 0), 0);
    const std::string line =
        "[Error] Exception Win32Peer.cpp Qvist::XUL::Win32Peer::StaticSubclassWndProc: holder failed\n";
    ASSERT_EQ(log->lines().size(), 1u);
    // Only the end of the line is compared, so whatever the logger puts before the level is left
    // open.
    EXPECT_TRUE(log->lines()[0].ends_with(line)) << log->lines()[0];
    Services::Logger::setInstance(nullptr);
}

TEST_F(Win32Peers, PostedEventsRunOnceOnTheWindowThreadInPerThreadOrder) {
    struct Runs : SignalTarget {
        void on(MouseEventArg arg) {
            // Once false, the flag stays false, so a single call on another thread fails the test.
            // The map needs no lock as long as the slot runs on one thread.
            onUiThread = onUiThread && std::this_thread::get_id() == ui;
            order[arg.x].push_back(arg.y);
        }
        std::thread::id ui = std::this_thread::get_id();
        bool onUiThread = true;
        std::map<int, std::vector<int>> order;
    } runs;
    button->mouseSpare.connect(&runs, &Runs::on);
    constexpr int kThreads = 4;
    constexpr int kEach = 1000;
    std::vector<std::thread> workers;
    Peer& peer = buttonPeer();
    // t is captured by copy because the loop changes it while earlier workers may still be
    // reading; the other captures refer to objects that outlive the join.
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                MouseEventArg arg{SmartPtr<Visible>(button.get())};
                arg.x = t;
                arg.y = i;
                peer.postEvent(button->mouseSpare, arg);
            }
        });
    // After the joins all 4000 events have been posted, so the pump below sees the complete queue.
    for (auto& w : workers)
        w.join();
    QvPlatform::Windows::pump();
    EXPECT_TRUE(runs.onUiThread);
    // Comparing with 0 to 999 catches a lost, repeated or reordered event at once. How events of
    // different threads interleave is not checked.
    std::vector<int> expected(kEach);
    for (int i = 0; i < kEach; ++i)
        expected[i] = i;
    ASSERT_EQ(runs.order.size(), size_t(kThreads));
    for (auto& [thread, seen] : runs.order)
        EXPECT_EQ(seen, expected) << "thread " << thread;
}

TEST_F(Win32Peers, HoldersStillQueuedWhenThePeerDiesAreReleasedUnrun) {
    // The counters are references to locals of the test because the holders themselves are gone by
    // the time the results are read.
    struct Holder : Peer::EventHolder {
        Holder(int& runs, int& released) : runs_(runs), released_(released) {}
        ~Holder() override { ++released_; }
        void run() override { ++runs_; }
        int& runs_;
        int& released_;
    };
    int runs = 0;
    int released = 0;
    {
        SmartPtr<ControlPeer> extra(new ControlPeer(button.get(), SmartPtr<Win32Peer>(root->getPeer())));
        // The holder is handed over as a raw pointer and not deleted here; released reaching 2
        // shows that the peer took ownership.
        extra->runQueued(new Holder(runs, released));
        extra->runQueued(new Holder(runs, released));
        EXPECT_EQ(extra->queued(), 2u);
    }
    // Pumping after the peer's death lets any wake-up message still waiting be handled, and it
    // must not run a holder.
    QvPlatform::Windows::pump();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(released, 2);
}

TEST(Win32PeerText, AccessKeysExpandForControlsAndStripForMeasuring) {
    // An ampersand in the text is literal and is doubled, while the marker becomes a single one:
    // a&b$short_key;c expands to a&&b&c. Stripping drops the marker and leaves the literal
    // ampersand undoubled, giving a&bc. Without its semicolon the marker is ordinary text.
    struct Case {
        const wchar_t* text;
        const wchar_t* expanded;
        const wchar_t* stripped;
    } cases[] = {
        {L"a&b$short_key;c", L"a&&b&c", L"a&bc"},
        {L"plain", L"plain", L"plain"},
        {L"$short_key;", L"&", L""},
        {L"$short_key;File $short_key;Name", L"&File &Name", L"File Name"},
        {L"&&", L"&&&&", L"&&"},
        {L"$short_key", L"$short_key", L"$short_key"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Win32Peer::expandShortKey(c.text), c.expanded) << "text " << narrow(c.text);
        EXPECT_EQ(Win32Peer::stripShortKey(c.text), c.stripped);
    }
}

TEST(Win32PeerFactoryKinds, LookUpsAreExactAndFactoriesShareNothing) {
    SmartPtr<Toolkit> toolkit(new Toolkit(nullptr, false));
    EXPECT_NE(dynamic_cast<Win32PeerFactory*>(toolkit->getPeerFactory().get()), nullptr);
    SmartPtr<Win32PeerFactory> first(new Win32PeerFactory());
    SmartPtr<Win32PeerFactory> second(new Win32PeerFactory());
    // Static, so that the lambda can count without capturing anything.
    static int made = 0;
    // Returns null just as an unknown name does, so made is what tells a builder that ran from a
    // failed lookup.
    auto replacement = [](RawPtr<Visible>, SmartPtr<Peer>) -> SmartPtr<Peer> {
        ++made;
        return nullptr;
    };
    first->addBuilder("Panel", SmartPtr<PeerBuilder>(new FuncPeerBuilder(replacement)));
    SmartPtr<Panel> panel(new Panel(toolkit));
    first->construct("Panel", panel.get(), nullptr);
    EXPECT_EQ(made, 1);
    // Names compare exactly, and what one factory registers the other does not see.
    EXPECT_EQ(first->construct("panel", panel.get(), nullptr), nullptr);
    SmartPtr<Win32PeerFactory> empty(new Win32PeerFactory());
    empty->addBuilder("Extra", SmartPtr<PeerBuilder>(new FuncPeerBuilder(replacement)));
    EXPECT_EQ(second->construct("Extra", panel.get(), nullptr), nullptr);
    // Still 1, so the two null results came from names not found and not from the replacement.
    EXPECT_EQ(made, 1);
}

} // namespace

namespace {

TEST_F(Win32Peers, APeerBalancesOnlyTheOleInitialisationItGot) {
    // The COM mode belongs to a thread, so a fresh one is needed to enter the multithreaded mode
    // first. S_OK, not S_FALSE, confirms that this was the thread's first initialisation.
    std::thread([] {
        // The thread is already in the multithreaded mode, so the peer's OleInitialize fails.
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        { SmartPtr<HostPeer> peer(new HostPeer(nullptr)); }
        // Pairs with the CoInitializeEx above and runs after the peer's scope has closed; an extra
        // uninitialise by the peer would leave this one unbalanced.
        CoUninitialize();
    }).join();
    // No unbalanced uninitialise was recorded; the closing check would report it.
    EXPECT_TRUE(QvPlatform::Windows::faults().empty());
}

} // namespace
