// The peers of the range widgets: a progress bar, a scroll bar, a slider (trackbar) and a
// spinner (up-down control). The controls report the user's actions, and the widget, through
// inc, dec and setPos, decides every position, which it then sends back to the control.
#pragma once
#include "ui/components/peers/ProgressBarPeer.h"
#include "ui/components/peers/ScrollBarPeer.h"
#include "ui/components/peers/SliderPeer.h"
#include "ui/components/peers/SpinnerPeer.h"
#include "ui/components/peers/win32/Win32Peer.h"

namespace Qvist::XUL {

class ProgressBar;
class ScrollBar;
class Slider;
class Spinner;

class Win32ProgressBar : public Win32Peer, public ProgressBarPeer {
public:
    // Without a range (-1 to -1) the bar runs a marquee.
    Win32ProgressBar(RawPtr<ProgressBar> model, SmartPtr<Win32Peer> parent);
    void setValue(int value) override;
    Dimension getMinimumSize() override;
    Dimension getPreferredSize() override;
    RawPtr<Visible> getComponent() override;

private:
    RawPtr<ProgressBar> model;
};

// What the scroll bar, slider and spinner peers share: the widget, a control that keeps the
// orientation it was made with, and a size of 20 across the widget's length.
template <class Model, class KindPeer> class Win32BarPeer : public Win32Peer, public KindPeer {
public:
    void setOrientation(Orientation orientation) override;
    Dimension getMinimumSize() override;
    RawPtr<Visible> getComponent() override;

protected:
    explicit Win32BarPeer(RawPtr<Model> model) : model(model) {}

    RawPtr<Model> model;
};

extern template class Win32BarPeer<ScrollBar, ScrollBarPeer>;
extern template class Win32BarPeer<Slider, SliderPeer>;
extern template class Win32BarPeer<Spinner, SpinnerPeer>;

class Win32ScrollBar : public Win32BarPeer<ScrollBar, ScrollBarPeer> {
public:
    Win32ScrollBar(RawPtr<ScrollBar> model, SmartPtr<Win32Peer> parent);
    void setMin(uint64_t min) override;
    void setMax(uint64_t max) override;
    void setInc(uint64_t inc) override;
    // Also gives the control the widget's enabled state.
    void setPos(uint64_t pos) override;
    // Line and page requests step the widget by its increment, thumb requests set its
    // position; each raises the widget's onChange.
    LRESULT WmScroll(UINT msg, uint16_t position, uint16_t request) override;

private:
    // The range with the page added to the maximum, so that the thumb reaches `max`.
    void sendRangeAndPage(UINT mask);
};

class Win32Slider : public Win32BarPeer<Slider, SliderPeer> {
public:
    Win32Slider(RawPtr<Slider> model, SmartPtr<Win32Peer> parent);
    void setMin(uint64_t min) override;
    void setMax(uint64_t max) override;
    void setInc(uint64_t inc) override;
    void setPos(uint64_t pos) override;
    // Line and page requests step the widget, a released thumb sets its position; nothing is raised.
    LRESULT WmScroll(UINT msg, uint16_t position, uint16_t request) override;
};

class Win32Spinner : public Win32BarPeer<Spinner, SpinnerPeer> {
public:
    Win32Spinner(RawPtr<Spinner> model, SmartPtr<Win32Peer> parent);
    // UDN_DELTAPOS: a step of the widget in the press's direction, then its onChange with the
    // step; the control's own position is never read.
    LRESULT WmNotify(WPARAM wparam, LPARAM lparam) override;
};

} // namespace Qvist::XUL
