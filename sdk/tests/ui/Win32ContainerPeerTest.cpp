#include "qvplatform/Gdi.h"
#include "sdk/tests/support/Win32Peers.h"
#include "ui/components/containers/GroupBox.h"
#include "ui/components/containers/Panel.h"
#include "ui/components/containers/ScrollPanel.h"
#include "ui/components/layout/StackLayout.h"
#include "ui/components/peers/win32/Win32GroupBox.h"
#include "ui/components/peers/win32/Win32Panel.h"
#include "ui/components/peers/win32/Win32ScrollPanel.h"

#include "objbase.h"
#include "wingdi.h"

#include <algorithm>

using namespace Qvist;
using namespace Qvist::XUL;
using QvTesting::ControlPeer;

namespace {

class Win32Containers : public QvTesting::Win32PeerTest {
protected:
    QvTesting::TestBox& realisedHost() {
        QvTesting::TestBox& h = keep(host());
        return h;
    }
    static RECT rectIn(HWND window) {
        RECT r{};
        GetWindowRect(window, &r);
        POINT corner{r.left, r.top};
        ScreenToClient(GetParent(window), &corner);
        return RECT{corner.x, corner.y, corner.x + r.right - r.left, corner.y + r.bottom - r.top};
    }
};

TEST_F(Win32Containers, APanelPassesItsChildrensNotificationsOn) {
    QvTesting::TestBox& h = realisedHost();
    SmartPtr<Panel> panel(new Panel(toolkit));
    SmartPtr<QvTesting::TestLeaf> child = control("child");
    panel->addChild(child);
    h.addChild(panel);
    QvTesting::realise(h);
    HWND panelWindow = hwndOf(*panel);
    EXPECT_EQ(GetParent(panelWindow), hwndOf(h));
    EXPECT_EQ(GetWindowLongW(panelWindow, GWL_EXSTYLE), WS_EX_CONTROLPARENT);
    EXPECT_EQ(GetParent(hwndOf(*child)), panelWindow);
    EXPECT_EQ(SendMessageW(panelWindow, WM_COMMAND, 3, reinterpret_cast<LPARAM>(hwndOf(*child))), 1);
    EXPECT_EQ(peerOf<ControlPeer>(*child).commands, (std::vector<WPARAM>{3}));
    // What no child claims goes to the window's own procedure.
    SendMessageW(panelWindow, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"kept"));
    wchar_t text[8] = {};
    GetWindowTextW(panelWindow, text, 8);
    EXPECT_STREQ(text, L"kept");
}

// An inner panel's window asks its parent for its colours; the inner panel's parent stacks its
// children or not.
TEST_F(Win32Containers, APanelOverAStackIsPaintedTransparently) {
    for (bool stacked : {true, false}) {
        SCOPED_TRACE(stacked ? "stacked" : "plain");
        held.clear();
        QvTesting::TestBox& h = realisedHost();
        SmartPtr<Panel> outer(new Panel(toolkit));
        SmartPtr<Panel> inner(new Panel(toolkit));
        if (stacked)
            outer->setLayout(SmartPtr<Layout>(new StackLayout()));
        outer->addChild(inner);
        h.addChild(outer);
        QvTesting::realise(h);
        inner->setBackgroundColour(Colour(1, 2, 3), false);
        HWND outerWindow = hwndOf(*outer);
        HDC hdc = GetDC(outerWindow);
        LRESULT brush = SendMessageW(outerWindow, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc),
                                     reinterpret_cast<LPARAM>(hwndOf(*inner)));
        ReleaseDC(outerWindow, hdc);
        if (stacked) {
            EXPECT_EQ(brush, reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH)));
        } else {
            LOGBRUSH made{};
            GetObjectW(reinterpret_cast<HBRUSH>(brush), sizeof made, &made);
            EXPECT_EQ(made.lbColor, RGB(1, 2, 3));
        }
        // A control without a peer gets the system colours.
        HWND bare =
            CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, outerWindow, nullptr, nullptr, nullptr);
        EXPECT_EQ(peerOf<Win32Panel>(*inner).WmColour(0, reinterpret_cast<LPARAM>(bare)), 0);
        DestroyWindow(bare);
    }
    held.clear();
}

TEST_F(Win32Containers, AGroupBoxFramesItsChildrenUnderACaptionWindow) {
    QvPlatform::Gdi::setMeasureTable({{L"Caption", SIZE{60, 13}}});
    QvTesting::TestBox& h = realisedHost();
    SmartPtr<GroupBox> group(new GroupBox(toolkit));
    group->setLabel(L"$short_key;Caption");
    SmartPtr<QvTesting::TestLeaf> child = control("child");
    group->addChild(child);
    h.addChild(group);
    QvTesting::realise(h);
    auto& peer = peerOf<Win32GroupBox>(*group);
    HWND frame = peer.getHWND();
    HWND caption = peer.getLabelHWND();
    EXPECT_EQ(GetWindowLongW(frame, GWL_STYLE) & 0xFFFF, BS_GROUPBOX);
    EXPECT_EQ(GetParent(caption), frame);
    EXPECT_EQ(group->getPadding(), Margins(9, 16, 9, 11));
    EXPECT_EQ(peer.getMinimumSize(), Dimension(73, 26));
    wchar_t text[16] = {};
    GetWindowTextW(caption, text, 16);
    EXPECT_STREQ(text, L"&Caption");

    peer.setPosition(Position(5, 6));
    peer.setSize(Dimension(200, 100));
    RECT placed = rectIn(caption);
    EXPECT_EQ(placed.left, 9);
    EXPECT_EQ(placed.top, 0);
    EXPECT_EQ(placed.right - placed.left, 62);
    EXPECT_EQ(placed.bottom - placed.top, 15);

    group->hide();
    EXPECT_FALSE(IsWindowVisible(caption));
    group->show();
    EXPECT_TRUE(IsWindowVisible(caption));

    // The frame passes its children's commands on; the caption asks the box for its colours.
    EXPECT_EQ(SendMessageW(frame, WM_COMMAND, 4, reinterpret_cast<LPARAM>(hwndOf(*child))), 1);
    EXPECT_EQ(peerOf<ControlPeer>(*child).commands, (std::vector<WPARAM>{4}));
    HDC hdc = GetDC(caption);
    EXPECT_EQ(SendMessageW(caption, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc),
                           reinterpret_cast<LPARAM>(caption)),
              reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH)));
    group->setForegroundColour(Colour(200, 0, 0));
    SendMessageW(caption, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc),
                 reinterpret_cast<LPARAM>(caption));
    EXPECT_EQ(SetTextColor(hdc, 0), RGB(200, 0, 0));
    ReleaseDC(caption, hdc);
}

class ScrollPanels : public Win32Containers {
protected:
    // A panel 150 high whose one child wants 400.
    void SetUp() override {
        Win32Containers::SetUp();
        QvTesting::TestBox& h = realisedHost();
        panel = new ScrollPanel(toolkit);
        child = control("content");
        panel->addChild(child);
        h.addChild(panel);
        QvTesting::realise(h);
        peerOf<ControlPeer>(*child).preferred = Dimension(100, 400);
        panel->invalidate();
        panel->setActualSize(Dimension(220, 150));
        panel->doLayout();
        bar = peerOf<Win32ScrollPanel>(*panel).getScrollBarHWND();
        top = rectIn(hwndOf(*child)).top;
    }
    void TearDown() override {
        panel = nullptr;
        child = nullptr;
        Win32Containers::TearDown();
    }
    SCROLLINFO info() {
        SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(bar, SB_CTL, &si);
        return si;
    }
    // Where the content moved, relative to its unscrolled place.
    int moved() { return rectIn(hwndOf(*child)).top - top; }
    void act(int request, int thumb = 0) {
        QvPlatform::Windows::scrollBar(bar, request, thumb);
        QvPlatform::Windows::pump();
    }

    SmartPtr<ScrollPanel> panel;
    SmartPtr<QvTesting::TestLeaf> child;
    HWND bar = nullptr;
    int top = 0;
};

TEST_F(ScrollPanels, TheBarCoversTheOverflowInPixels) {
    SCROLLINFO si = info();
    EXPECT_EQ(si.nMin, 0);
    EXPECT_EQ(si.nMax, 259);
    EXPECT_EQ(si.nPage, 10u);
    EXPECT_EQ(si.nPos, 0);
    EXPECT_TRUE(IsWindowEnabled(bar));
    // The bar stands beside the content window, a sibling in the same parent.
    HWND content = hwndOf(*panel);
    EXPECT_EQ(GetParent(bar), GetParent(content));
    RECT c = rectIn(content);
    RECT b = rectIn(bar);
    EXPECT_EQ(b.left, c.right);
    EXPECT_EQ(b.right - b.left, 20);
    EXPECT_EQ(b.bottom - b.top, 150);
}

TEST_F(ScrollPanels, LinePageAndThumbMoveTheContent) {
    act(SB_LINEDOWN);
    EXPECT_EQ(moved(), -10);
    act(SB_PAGEDOWN);
    EXPECT_EQ(moved(), -20);
    act(SB_LINEUP);
    EXPECT_EQ(moved(), -10);
    act(SB_THUMBTRACK, 100);
    EXPECT_EQ(moved(), -100);
    EXPECT_EQ(info().nPos, 100);
    act(SB_THUMBPOSITION, 245);
    act(SB_LINEDOWN);
    EXPECT_EQ(info().nPos, 250);
    EXPECT_EQ(moved(), -250);
    act(SB_LINEDOWN);
    EXPECT_EQ(moved(), -250);
    act(SB_THUMBTRACK, 3);
    act(SB_LINEUP);
    EXPECT_EQ(info().nPos, 0);
    EXPECT_EQ(moved(), 0);
}

TEST_F(ScrollPanels, ContentThatFitsLeavesNothingToScroll) {
    panel->setActualSize(Dimension(220, 500));
    SCROLLINFO si = info();
    EXPECT_EQ(si.nMax, 9);
    EXPECT_EQ(si.nPos, 0);
    EXPECT_FALSE(IsWindowEnabled(bar));
}

TEST_F(Win32Containers, OnlyABorderedScrollPanelGetsABorder) {
    QvTesting::TestBox& h = realisedHost();
    SmartPtr<ScrollPanelV2> bordered(new ScrollPanelV2(toolkit));
    bordered->setBorderSetting(true);
    SmartPtr<ScrollPanelV2> unbordered(new ScrollPanelV2(toolkit));
    SmartPtr<ScrollPanel> plain(new ScrollPanel(toolkit));
    h.addChild(bordered);
    h.addChild(unbordered);
    h.addChild(plain);
    QvTesting::realise(h);
    EXPECT_TRUE(GetWindowLongW(hwndOf(*bordered), GWL_STYLE) & WS_BORDER);
    EXPECT_FALSE(GetWindowLongW(hwndOf(*unbordered), GWL_STYLE) & WS_BORDER);
    EXPECT_FALSE(GetWindowLongW(hwndOf(*plain), GWL_STYLE) & WS_BORDER);
}

TEST_F(Win32Containers, EveryPeerHoldsOneOleInitialisationUntilItGoes) {
    QvTesting::TestBox& h = realisedHost();
    SmartPtr<Panel> panel(new Panel(toolkit));
    h.addChild(panel);
    QvTesting::realise(h);
    // Two peers hold it: another initialisation only counts up.
    EXPECT_EQ(OleInitialize(nullptr), S_FALSE);
    OleUninitialize();
    auto live = QvPlatform::Windows::liveObjects();
    EXPECT_TRUE(std::any_of(live.begin(), live.end(), [](auto& o) { return o.kind == "ole"; }));
    held.clear();
    // The closing check finds no window and no OLE initialisation left.
}

} // namespace
