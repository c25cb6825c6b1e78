// The headless peers of the progress bar, scroll bar, slider and spinner.
#pragma once
#include "ui/components/peers/ProgressBarPeer.h"
#include "ui/components/peers/ScrollBarPeer.h"
#include "ui/components/peers/SliderPeer.h"
#include "ui/components/peers/SpinnerPeer.h"
#include "ui/components/peers/headless/HeadlessPeer.h"

namespace Qvist::XUL {

class ProgressBar;
class ScrollBar;
class Slider;
class Spinner;

class HeadlessProgressBar : public HeadlessPeer, public virtual ProgressBarPeer {
public:
    HeadlessProgressBar(RawPtr<ProgressBar> owner, SmartPtr<HeadlessPeer> parent);
    ~HeadlessProgressBar() override;
    void setValue(int value) override;
};

class HeadlessScrollBar : public ScrollBarPeer, public HeadlessPeer {
public:
    HeadlessScrollBar(RawPtr<ScrollBar> owner, SmartPtr<HeadlessPeer> parent);
    ~HeadlessScrollBar() override;
    void setMin(uint64_t min) override;
    void setMax(uint64_t max) override;
    void setInc(uint64_t inc) override;
    void setPos(uint64_t pos) override;
    void setOrientation(Orientation orientation) override;
};

class HeadlessSlider : public SliderPeer, public HeadlessPeer {
public:
    HeadlessSlider(RawPtr<Slider> owner, SmartPtr<HeadlessPeer> parent);
    ~HeadlessSlider() override;
    void setMin(uint64_t min) override;
    void setMax(uint64_t max) override;
    void setInc(uint64_t inc) override;
    void setPos(uint64_t pos) override;
    void setOrientation(Orientation orientation) override;
};

class HeadlessSpinner : public SpinnerPeer, public HeadlessPeer {
public:
    HeadlessSpinner(RawPtr<Spinner> owner, SmartPtr<HeadlessPeer> parent);
    ~HeadlessSpinner() override;
    void setOrientation(Orientation orientation) override;
};

} // namespace Qvist::XUL
