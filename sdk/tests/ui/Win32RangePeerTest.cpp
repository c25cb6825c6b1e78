// The range widget peers on the window manager: the controls they make, the ranges they send,
// and the user's actions turned into the widget's steps, with the widget deciding the position.
#include "qvplatform/Controls.h"
#include "sdk/tests/support/Win32Peers.h"
#include "ui/components/peers/win32/Win32RangePeers.h"
#include "ui/components/range/ProgressBar.h"
#include "ui/components/range/ScrollBar.h"
#include "ui/components/range/Slider.h"
#include "ui/components/range/Spinner.h"

#include "commctrl.h"

#include <climits>
#include <vector>

using namespace Qvist;
using namespace Qvist::XUL;
using namespace QvPlatform::Windows;

namespace {

// Records the widgets' onChange: the scroll bar's position, the spinner's step and position.
struct Changes : SignalTarget {
    std::vector<uint64_t> scrolled;
    std::vector<std::pair<int, uint64_t>> spun;
    void onScroll(EventArg<ScrollBar> arg) { scrolled.push_back(arg.getSender().getPos()); }
    void onSpin(SpinnerEventArg arg) { spun.push_back({arg.delta, arg.getSender().getPos()}); }
};

class Win32RangePeers : public QvTesting::Win32PeerTest {
protected:
    template <class W> HWND realiseInHost(SmartPtr<W> widget) {
        QvTesting::TestBox& h = keep(host());
        h.addChild(widget);
        QvTesting::realise(h);
        return hwndOf(*widget);
    }
    static DWORD styleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }
    static SCROLLINFO infoOf(HWND bar) {
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
        GetScrollInfo(bar, SB_CTL, &info);
        return info;
    }
};

TEST_F(Win32RangePeers, ProgressBarMarqueeOrWholeRange) {
    SmartPtr<ProgressBar> endless(new ProgressBar(toolkit));
    HWND marquee = realiseInHost(endless);
    EXPECT_EQ(styleOf(marquee), 0x50000008u);
    EXPECT_TRUE(progressMarqueeRunning(marquee));
    endless->setValue(42);
    EXPECT_EQ(SendMessageW(marquee, PBM_GETPOS, 0, 0), 0);

    SmartPtr<ProgressBar> percent(new ProgressBar(toolkit, 0, 100));
    HWND bar = realiseInHost(percent);
    EXPECT_EQ(styleOf(bar), 0x50000001u);
    EXPECT_FALSE(progressMarqueeRunning(bar));
    percent->setValue(42);
    EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 42);
    EXPECT_EQ(peerOf<Win32ProgressBar>(*percent).getMinimumSize(), Dimension(24, 17));
    EXPECT_EQ(peerOf<Win32ProgressBar>(*percent).getPreferredSize(), Dimension(240, 17));

    // Ends beyond 16 bits and below 0 arrive whole.
    SmartPtr<ProgressBar> wide(new ProgressBar(toolkit, -100, 100000));
    HWND wideBar = realiseInHost(wide);
    PBRANGE range{};
    SendMessageW(wideBar, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    EXPECT_EQ(range.iLow, -100);
    EXPECT_EQ(range.iHigh, 100000);
    wide->setValue(70000);
    EXPECT_EQ(SendMessageW(wideBar, PBM_GETPOS, 0, 0), 70000);
}

TEST_F(Win32RangePeers, ScrollBarRangeHoldsThePage) {
    SmartPtr<ScrollBar> bar(new ScrollBar(toolkit, 0, 100, 10, 30));
    bar->setOrientation(Orientation::Vertical);
    HWND control = realiseInHost(bar);
    EXPECT_EQ(styleOf(control), 0x50010001u);
    SCROLLINFO info = infoOf(control);
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 109);
    EXPECT_EQ(info.nPage, 10u);
    EXPECT_EQ(info.nPos, 30);
    bar->setMax(200);
    info = infoOf(control);
    EXPECT_EQ(info.nMax, 200);
    EXPECT_EQ(info.nPage, 10u);
    bar->setInc(20);
    info = infoOf(control);
    EXPECT_EQ(info.nMax, 219);
    EXPECT_EQ(info.nPage, 20u);
    // Without a step the range is the widget's own.
    SmartPtr<ScrollBar> stepless(new ScrollBar(toolkit, 5, 50, 0, 5));
    EXPECT_EQ(infoOf(realiseInHost(stepless)).nMax, 50);
    EXPECT_EQ(styleOf(hwndOf(*stepless)), 0x50010000u);
}

TEST_F(Win32RangePeers, TheUsersScrollRequestsStepTheWidget) {
    SmartPtr<ScrollBar> bar(new ScrollBar(toolkit, 0, 100, 10, 100));
    Changes changes;
    bar->onChange.connect(&changes, &Changes::onScroll);
    HWND control = realiseInHost(bar);
    // An arrow at the end keeps the end and still tells the listeners.
    scrollBar(control, SB_LINEDOWN);
    pump();
    EXPECT_EQ(bar->getPos(), 100u);
    EXPECT_EQ(infoOf(control).nPos, 100);
    struct Step {
        int request, thumb;
        uint64_t pos;
    } steps[] = {{SB_PAGEUP, 0, 90},
                 {SB_LINEUP, 0, 80},
                 {SB_THUMBTRACK, 33, 33},
                 {SB_THUMBPOSITION, 55, 55},
                 {SB_PAGEDOWN, 0, 65}};
    for (const Step& s : steps) {
        scrollBar(control, s.request, s.thumb);
        pump();
        EXPECT_EQ(bar->getPos(), s.pos) << s.request;
        EXPECT_EQ(infoOf(control).nPos, static_cast<int>(s.pos)) << s.request;
    }
    EXPECT_EQ(changes.scrolled, (std::vector<uint64_t>{100, 90, 80, 33, 55, 65}));
    // SB_TOP, SB_BOTTOM and SB_ENDSCROLL change nothing and tell nobody.
    for (int request : {SB_TOP, SB_BOTTOM, SB_ENDSCROLL})
        scrollBar(control, request);
    pump();
    EXPECT_EQ(changes.scrolled.size(), 6u);
}

TEST_F(Win32RangePeers, ADisabledScrollBarStaysDisabledWhenItsPositionChanges) {
    SmartPtr<ScrollBar> bar(new ScrollBar(toolkit, 0, 100, 10, 0));
    HWND control = realiseInHost(bar);
    bar->disable();
    bar->setPos(50);
    EXPECT_FALSE(IsWindowEnabled(control));
    EXPECT_EQ(infoOf(control).nPos, 50);
    bar->enable();
    bar->setPos(60);
    EXPECT_TRUE(IsWindowEnabled(control));
}

TEST_F(Win32RangePeers, SliderKeysAndThumbMoveTheWidget) {
    SmartPtr<Slider> slider(new Slider(toolkit, 0, 100000, 5, 0));
    HWND control = realiseInHost(slider);
    EXPECT_EQ(styleOf(control), 0x50010001u);
    EXPECT_EQ(SendMessageW(control, TBM_GETRANGEMIN, 0, 0), 0);
    EXPECT_EQ(SendMessageW(control, TBM_GETRANGEMAX, 0, 0), 100000);
    EXPECT_EQ(SendMessageW(control, TBM_GETPAGESIZE, 0, 0), 5);
    SetFocus(control);
    pressKey(VK_LEFT);
    pump();
    EXPECT_EQ(slider->getPos(), 0u);
    EXPECT_EQ(SendMessageW(control, TBM_GETPOS, 0, 0), 0);
    // The widget's step, not the control's line, decides.
    pressKey(VK_RIGHT);
    pressKey(VK_RIGHT);
    pump();
    EXPECT_EQ(slider->getPos(), 10u);
    EXPECT_EQ(SendMessageW(control, TBM_GETPOS, 0, 0), 10);
    dragTrackbarThumb(control, 60);
    pump();
    EXPECT_EQ(slider->getPos(), 60u);
    slider->setMin(20);
    slider->setMax(70000);
    EXPECT_EQ(SendMessageW(control, TBM_GETRANGEMIN, 0, 0), 20);
    EXPECT_EQ(SendMessageW(control, TBM_GETRANGEMAX, 0, 0), 70000);
    SmartPtr<Slider> standing(new Slider(toolkit));
    standing->setOrientation(Orientation::Vertical);
    EXPECT_EQ(styleOf(realiseInHost(standing)), 0x50010003u);
}

TEST_F(Win32RangePeers, SpinnerPressStepsThenTellsTheStep) {
    SmartPtr<Spinner> spinner(new Spinner(toolkit, 0, 10, 2, 4));
    Changes changes;
    spinner->onChange.connect(&changes, &Changes::onSpin);
    HWND control = realiseInHost(spinner);
    EXPECT_EQ(styleOf(control), 0x50000040u);
    EXPECT_NE(commonControlsRequested() & ICC_UPDOWN_CLASS, 0u);
    int low = 0, high = 0;
    SendMessageW(control, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
    EXPECT_EQ(low, INT_MIN);
    EXPECT_EQ(high, INT_MAX);
    pressUpDown(control, true);
    pressUpDown(control, false);
    pressUpDown(control, false);
    pump();
    // Each step is taken before the listeners hear of it.
    EXPECT_EQ(changes.spun, (std::vector<std::pair<int, uint64_t>>{{1, 6}, {-1, 4}, {-1, 2}}));
    SmartPtr<Spinner> standing(new Spinner(toolkit));
    standing->setOrientation(Orientation::Vertical);
    EXPECT_EQ(styleOf(realiseInHost(standing)), 0x50000000u);
}

TEST_F(Win32RangePeers, BarsAreTwentyAcross) {
    SmartPtr<ScrollBar> bar(new ScrollBar(toolkit));
    SmartPtr<Slider> slider(new Slider(toolkit));
    SmartPtr<Spinner> spinner(new Spinner(toolkit));
    realiseInHost(bar);
    realiseInHost(slider);
    realiseInHost(spinner);
    for (Orientation o : {Orientation::Horizontal, Orientation::Vertical}) {
        bar->setOrientation(o);
        slider->setOrientation(o);
        spinner->setOrientation(o);
        Dimension expected = o == Orientation::Vertical ? Dimension(20, 0) : Dimension(0, 20);
        EXPECT_EQ(peerOf<Win32ScrollBar>(*bar).getPreferredSize(), expected);
        EXPECT_EQ(peerOf<Win32Slider>(*slider).getPreferredSize(), expected);
        EXPECT_EQ(peerOf<Win32Spinner>(*spinner).getPreferredSize(), expected);
    }
}

} // namespace
