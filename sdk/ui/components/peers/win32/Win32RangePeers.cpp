#include "ui/components/peers/win32/Win32RangePeers.h"

#include "ui/components/range/ProgressBar.h"
#include "ui/components/range/ScrollBar.h"
#include "ui/components/range/Slider.h"
#include "ui/components/range/Spinner.h"

#include "commctrl.h"

#include <climits>

namespace Qvist::XUL {

namespace {

// The controls take 32-bit ints: wider values are cut to that width.
int asInt(uint64_t value) {
    return static_cast<int>(static_cast<uint32_t>(value));
}

// A bar across the widget's length: 20 wide standing, 20 high lying.
Dimension barSize(Orientation orientation) {
    return orientation != Orientation::Horizontal ? Dimension(20, 0) : Dimension(0, 20);
}

} // namespace

// ---- Progress bar --------------------------------------------------------------------------

Win32ProgressBar::Win32ProgressBar(RawPtr<ProgressBar> bar, SmartPtr<Win32Peer> parent) : model(bar) {
    const bool marquee = model->getMin() == -1 && model->getMax() == -1;
    hwnd = createChild(0, PROGRESS_CLASSW, WS_CHILD | WS_VISIBLE | (marquee ? PBS_MARQUEE : PBS_SMOOTH),
                       parent ? parent->getHWND() : nullptr);
    setWndProc();
    if (marquee)
        SendMessageW(hwnd, PBM_SETMARQUEE, 1, 0);
    else // whole ints, so that ranges past 16 bits or below 0 show right
        SendMessageW(hwnd, PBM_SETRANGE32, static_cast<WPARAM>(model->getMin()), model->getMax());
}

void Win32ProgressBar::setValue(int value) {
    SendMessageW(hwnd, PBM_SETPOS, static_cast<WPARAM>(value), 0);
}

Dimension Win32ProgressBar::getMinimumSize() {
    return Dimension(24, 17);
}

Dimension Win32ProgressBar::getPreferredSize() {
    return Dimension(240, 17);
}

RawPtr<Visible> Win32ProgressBar::getComponent() {
    return model.get();
}

// ---- Scroll bar, slider and spinner --------------------------------------------------------

template <class Model, class KindPeer> void Win32BarPeer<Model, KindPeer>::setOrientation(Orientation) {}

template <class Model, class KindPeer> Dimension Win32BarPeer<Model, KindPeer>::getMinimumSize() {
    return barSize(model->getOrientation());
}

template <class Model, class KindPeer> RawPtr<Visible> Win32BarPeer<Model, KindPeer>::getComponent() {
    return model.get();
}

template class Win32BarPeer<ScrollBar, ScrollBarPeer>;
template class Win32BarPeer<Slider, SliderPeer>;
template class Win32BarPeer<Spinner, SpinnerPeer>;

// ---- Scroll bar ----------------------------------------------------------------------------

Win32ScrollBar::Win32ScrollBar(RawPtr<ScrollBar> bar, SmartPtr<Win32Peer> parent) : Win32BarPeer(bar) {
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    if (model->getOrientation() != Orientation::Horizontal)
        style |= SBS_VERT;
    hwnd = createChild(0, L"SCROLLBAR", style, parent ? parent->getHWND() : nullptr);
    setWndProc();
    sendRangeAndPage(SIF_RANGE | SIF_PAGE | SIF_POS);
    setSize(model->getActualSize());
}

void Win32ScrollBar::sendRangeAndPage(UINT mask) {
    const uint64_t inc = model->getInc();
    SCROLLINFO info{sizeof(SCROLLINFO),
                    mask,
                    asInt(model->getMin()),
                    asInt(inc == 0 ? model->getMax() : model->getMax() + inc - 1),
                    static_cast<UINT>(asInt(inc)),
                    asInt(model->getPos()),
                    0};
    SetScrollInfo(hwnd, SB_CTL, &info, TRUE);
}

void Win32ScrollBar::setMin(uint64_t min) {
    SetScrollRange(hwnd, SB_CTL, asInt(min), asInt(model->getMax()), TRUE);
}

void Win32ScrollBar::setMax(uint64_t max) {
    SetScrollRange(hwnd, SB_CTL, asInt(model->getMin()), asInt(max), TRUE);
}

void Win32ScrollBar::setInc(uint64_t) {
    sendRangeAndPage(SIF_RANGE | SIF_PAGE);
}

void Win32ScrollBar::setPos(uint64_t) {
    SetScrollPos(hwnd, SB_CTL, asInt(model->getPos()), TRUE);
    EnableWindow(hwnd, model->isEnabled());
}

LRESULT Win32ScrollBar::WmScroll(UINT, uint16_t position, uint16_t request) {
    switch (request) {
    case SB_LINEDOWN:
    case SB_PAGEDOWN:
        model->inc();
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        model->setPos(position);
        break;
    case SB_LINEUP:
    case SB_PAGEUP:
        model->dec();
        break;
    default: // SB_TOP, SB_BOTTOM, SB_ENDSCROLL
        return 0;
    }
    model->onChange.emit(EventArg<ScrollBar>(SmartPtr<ScrollBar>(model.get()), 0));
    return 0;
}

// ---- Slider --------------------------------------------------------------------------------

Win32Slider::Win32Slider(RawPtr<Slider> slider, SmartPtr<Win32Peer> parent) : Win32BarPeer(slider) {
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBS_AUTOTICKS;
    if (model->getOrientation() != Orientation::Horizontal)
        style |= TBS_VERT;
    hwnd = createChild(0, TRACKBAR_CLASSW, style, parent ? parent->getHWND() : nullptr);
    setWndProc();
    setSize(model->getActualSize());
    // Each end whole, so that ranges past 16 bits keep their ends.
    SendMessageW(hwnd, TBM_SETRANGEMIN, FALSE, asInt(model->getMin()));
    SendMessageW(hwnd, TBM_SETRANGEMAX, TRUE, asInt(model->getMax()));
    SendMessageW(hwnd, TBM_SETPAGESIZE, 0, asInt(model->getInc()));
    SendMessageW(hwnd, TBM_SETPOS, TRUE, asInt(model->getPos()));
}

void Win32Slider::setMin(uint64_t min) {
    SendMessageW(hwnd, TBM_SETRANGEMIN, FALSE, asInt(min));
    SendMessageW(hwnd, TBM_SETRANGEMAX, TRUE, asInt(model->getMax()));
}

void Win32Slider::setMax(uint64_t max) {
    SendMessageW(hwnd, TBM_SETRANGEMIN, FALSE, asInt(model->getMin()));
    SendMessageW(hwnd, TBM_SETRANGEMAX, TRUE, asInt(max));
}

void Win32Slider::setInc(uint64_t inc) {
    SendMessageW(hwnd, TBM_SETPAGESIZE, 0, asInt(inc));
}

void Win32Slider::setPos(uint64_t pos) {
    SendMessageW(hwnd, TBM_SETPOS, TRUE, asInt(pos));
}

LRESULT Win32Slider::WmScroll(UINT, uint16_t position, uint16_t request) {
    switch (request) {
    case TB_LINEUP:
    case TB_PAGEUP:
        model->dec();
        break;
    case TB_LINEDOWN:
    case TB_PAGEDOWN:
        model->inc();
        break;
    case TB_THUMBPOSITION:
        model->setPos(position);
        break;
    default: // dragging, TB_TOP, TB_BOTTOM, TB_ENDTRACK
        break;
    }
    return 0;
}

// ---- Spinner -------------------------------------------------------------------------------

Win32Spinner::Win32Spinner(RawPtr<Spinner> spinner, SmartPtr<Win32Peer> parent) : Win32BarPeer(spinner) {
    INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&init);
    DWORD style = WS_CHILD | WS_VISIBLE;
    if (model->getOrientation() == Orientation::Horizontal)
        style |= UDS_HORZ;
    hwnd = createChild(0, UPDOWN_CLASSW, style, parent ? parent->getHWND() : nullptr);
    setWndProc();
    SendMessageW(hwnd, UDM_SETRANGE32, static_cast<WPARAM>(INT_MIN), INT_MAX);
    UDACCEL accel{0, 1};
    SendMessageW(hwnd, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
}

LRESULT Win32Spinner::WmNotify(WPARAM, LPARAM lparam) {
    auto* press = reinterpret_cast<NMUPDOWN*>(lparam);
    if (!press || press->hdr.code != UDN_DELTAPOS)
        return 0;
    const int delta = press->iDelta;
    if (delta > 0)
        model->inc();
    else if (delta < 0)
        model->dec();
    model->onChange.emit(SpinnerEventArg(SmartPtr<Spinner>(model.get()), delta));
    return 0;
}

} // namespace Qvist::XUL
