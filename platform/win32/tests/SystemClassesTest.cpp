// The system's control classes: STATIC text and colours, the group box frame, scroll-bar controls
// and the user's scroll actions, ScrollWindowEx, and counted OLE initialisation.
#include "qvplatform/Gdi.h"
#include "testing/UiTest.h"

#include "objbase.h"
#include "wingdi.h"

#include <thread>

using namespace QvPlatform::Windows;

namespace {

class SystemClasses : public QvTesting::UiTest {};

// The rectangle is in the parent's client coordinates and gives edges, which are turned into a
// width and a height. Children are created visible, and destroying the parent destroys them too.
HWND child(const wchar_t* cls, DWORD style, HWND parent, RECT r = {0, 0, 40, 20}) {
    return CreateWindowExW(0, cls, L"", WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, parent, nullptr, nullptr, nullptr);
}

TEST_F(SystemClasses, StaticKeepsItsFontAndPaintsWithItsParentsBrush) {
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    std::vector<HWND> asked;
    HWND top = makeTopLevel(L"Top", [&](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
        // A static control asks its parent for its brush with this message, and lParam carries the
        // control's handle. The returned brush still belongs to the test, which deletes it after
        // the window is gone.
        if (m != WM_CTLCOLORSTATIC)
            return std::nullopt;
        asked.push_back(reinterpret_cast<HWND>(l));
        return reinterpret_cast<LRESULT>(red);
    });
    HWND label = child(L"STATIC", 0, top, {10, 10, 50, 30});
    HFONT font = reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    EXPECT_EQ(SendMessageW(label, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));
    QvPlatform::Gdi::Picture picture = QvPlatform::Gdi::renderWindow(label);
    EXPECT_EQ(asked, std::vector<HWND>{label});
    // The picture holds 0xRRGGBB, while RGB() puts red in the lowest byte, so RGB(255, 0, 0)
    // appears here as 0xFF0000. The point is the middle of the 40 by 20 label.
    EXPECT_EQ(picture.at(20, 10), 0xFF0000u);
    DestroyWindow(top);
    DeleteObject(red);
}

TEST_F(SystemClasses, AGroupBoxDrawsItsFrame) {
    HWND top = makeTopLevel();
    HWND box = child(L"BUTTON", BS_GROUPBOX, top, {0, 0, 60, 40});
    QvPlatform::Gdi::Picture picture = QvPlatform::Gdi::renderWindow(box);
    // The frame's top edge runs through the caption line, its left edge down the side.
    EXPECT_EQ(picture.at(30, 6), GetSysColor(COLOR_BTNSHADOW) & 0xFFFFFF);
    EXPECT_EQ(picture.at(0, 30), GetSysColor(COLOR_BTNSHADOW) & 0xFFFFFF);
    // A point inside the box must differ, which shows that a frame was drawn and not a filled
    // area.
    EXPECT_NE(picture.at(30, 20), GetSysColor(COLOR_BTNSHADOW) & 0xFFFFFF);
    DestroyWindow(top);
}

TEST_F(SystemClasses, ScrollInformationKeepsThePositionInsideTheRange) {
    HWND top = makeTopLevel();
    HWND bar = child(L"SCROLLBAR", SBS_VERT, top);
    // With a page, the highest position is max - page + 1: for 0 to 259 and a page of 10 that is
    // 250, so 300 is cut to 250 and -5 is raised to 0. A page larger than the range is cut to it:
    // 5 to 9 holds 5 values, page 10 becomes 5, and 5 is the only position left. With page 0 the
    // position may reach max itself.
    struct Case {
        int min, max;
        UINT page;
        int pos;
        int kept;
        UINT keptPage;
    } cases[] = {
        {0, 259, 10, 100, 100, 10}, {0, 259, 10, 300, 250, 10}, {0, 259, 10, -5, 0, 10},
        {5, 9, 10, 7, 5, 5},        {0, 100, 0, 100, 100, 0},
    };
    for (const Case& c : cases) {
        SCROLLINFO set{sizeof set, SIF_RANGE | SIF_PAGE | SIF_POS, c.min, c.max, c.page, c.pos, 0};
        // The call returns the position actually kept and not the one asked for.
        EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &set, TRUE), c.kept);
        SCROLLINFO got{sizeof got, SIF_ALL, 0, 0, 0, 0, 0};
        ASSERT_TRUE(GetScrollInfo(bar, SB_CTL, &got));
        EXPECT_EQ(got.nPos, c.kept);
        EXPECT_EQ(got.nPage, c.keptPage);
        // With no drag in progress, the track position equals the position.
        EXPECT_EQ(got.nTrackPos, c.kept);
    }
    // A control has no window bars, a plain window no control bar.
    SCROLLINFO any{sizeof any, SIF_ALL, 0, 0, 0, 0, 0};
    EXPECT_FALSE(GetScrollInfo(bar, SB_VERT, &any));
    EXPECT_FALSE(GetScrollInfo(top, SB_CTL, &any));
    DestroyWindow(top);
}

TEST_F(SystemClasses, TheUsersScrollActionsReachTheParent) {
    std::vector<std::pair<UINT, WPARAM>> seen;
    // Declared before the window because the handler captures it by reference; it gets its value
    // before the first scroll action.
    HWND bar = nullptr;
    HWND top = makeTopLevel(L"Top", [&](HWND, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
        if (m == WM_VSCROLL || m == WM_HSCROLL) {
            EXPECT_EQ(reinterpret_cast<HWND>(l), bar);
            seen.push_back({m, w});
            // Each scroll message adds two entries: the message itself, then the track position
            // read while it is being handled, marked with message number 0.
            SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
            GetScrollInfo(bar, SB_CTL, &si);
            seen.push_back({0, static_cast<WPARAM>(si.nTrackPos)});
        }
        return std::nullopt;
    });
    bar = child(L"SCROLLBAR", SBS_VERT, top);
    SCROLLINFO set{sizeof set, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 20, 0};
    SetScrollInfo(bar, SB_CTL, &set, FALSE);
    scrollBar(bar, SB_LINEDOWN);
    scrollBar(bar, SB_THUMBTRACK, 70);
    pump();
    using Seen = std::vector<std::pair<UINT, WPARAM>>;
    // The line-down message carries position 20, yet the track position read with it is already
    // 70. Both actions are made before the handler runs, so the handler sees the state left by the
    // second one. The parent never moves the bar in response.
    EXPECT_EQ(seen, (Seen{{WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 20)},
                          {0, 70},
                          {WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 70)},
                          {0, 70}}));
    DestroyWindow(top);
}

TEST_F(SystemClasses, ScrollingChildrenMovesEveryChild) {
    HWND top = makeTopLevel();
    HWND content = child(L"STATIC", 0, top, {0, 0, 100, 100});
    HWND a = child(L"STATIC", 0, content, {5, 10, 20, 20});
    HWND b = child(L"STATIC", 0, content, {5, 50, 20, 60});
    EXPECT_EQ(ScrollWindowEx(content, 0, -15, nullptr, nullptr, nullptr, nullptr, SW_SCROLLCHILDREN),
              SIMPLEREGION);
    // The expected tops are the old ones less 15: 10 becomes -5 and 50 becomes 35. Within the
    // loop, top is this number and hides the window of the same name.
    for (auto [window, top] : {std::pair{a, -5}, std::pair{b, 35}}) {
        RECT r;
        GetWindowRect(window, &r);
        POINT p{r.left, r.top};
        // GetWindowRect answers in screen coordinates, so the corner is converted before it is
        // compared with a position inside the content window.
        ScreenToClient(content, &p);
        EXPECT_EQ(p.y, top);
        EXPECT_EQ(p.x, 5);
    }
    // Without the flag the children stay.
    ScrollWindowEx(content, 0, 30, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
    RECT r;
    GetWindowRect(a, &r);
    POINT p{r.left, r.top};
    ScreenToClient(content, &p);
    // Had the child moved with this second scroll, it would stand at 25.
    EXPECT_EQ(p.y, -5);
    DestroyWindow(top);
}

TEST_F(SystemClasses, OleInitialisationIsCountedPerThread) {
    EXPECT_EQ(OleInitialize(nullptr), S_OK);
    // S_FALSE means already initialised, but the call still counts and needs its own uninitialise.
    // The census report stays non-empty until both are balanced.
    EXPECT_EQ(OleInitialize(nullptr), S_FALSE);
    EXPECT_FALSE(censusReport().empty());
    // The concurrency mode belongs to a thread, so the conflict needs a fresh one. There only
    // CoInitializeEx succeeded, hence the single CoUninitialize.
    std::thread([] {
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        // The thread is in the other mode: nothing to balance.
        EXPECT_EQ(OleInitialize(nullptr), RPC_E_CHANGED_MODE);
        CoUninitialize();
    }).join();
    OleUninitialize();
    OleUninitialize();
    EXPECT_EQ(censusReport(), "");
    // One call more than was counted. It is recorded as a fault, which the test then collects and
    // checks.
    OleUninitialize();
    auto faults = takeFaults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].kind, "unbalanced uninitialise");
}

} // namespace
