// The headless peers of the progress bar, scroll bar, slider and spinner.
#pragma once
#include "ui/components/peers/ProgressBarPeer.h"
#include "ui/components/peers/ScrollBarPeer.h"
#include "ui/components/peers/SliderPeer.h"
#include "ui/components/peers/SpinnerPeer.h"
#include "ui/components/peers/headless/HeadlessKind.h"

namespace Qvist::XUL {

// Only named as template arguments in this header, so declarations suffice.
class ProgressBar;
class ScrollBar;
class Slider;
class Spinner;

// The trace names of the five calls a scroll bar and a slider share.
struct HeadlessRangeNames {
    // These fields are filled by position and share one type, so their order must match the
    // initialisers of kScrollBarCalls and kSliderCalls. Moving a field without moving the strings
    // would log calls under the wrong names.
    const char* setMin;
    const char* setMax;
    const char* setInc;
    const char* setPos;
    const char* setOrientation;
};

namespace HeadlessNames {
inline constexpr HeadlessPeer::LifeNames kProgressBar{
    "Qvist::XUL::HeadlessProgressBar::HeadlessProgressBar",
    "Qvist::XUL::HeadlessProgressBar::~HeadlessProgressBar"};
inline constexpr HeadlessPeer::LifeNames kScrollBar{"Qvist::XUL::HeadlessScrollBar::HeadlessScrollBar",
                                                    "Qvist::XUL::HeadlessScrollBar::~HeadlessScrollBar"};
// HeadlessRange takes this object by reference as a template argument, which requires static
// storage; inline makes it the same object in every source file that includes this header.
inline constexpr HeadlessRangeNames kScrollBarCalls{
    "Qvist::XUL::HeadlessScrollBar::setMin", "Qvist::XUL::HeadlessScrollBar::setMax",
    "Qvist::XUL::HeadlessScrollBar::setInc", "Qvist::XUL::HeadlessScrollBar::setPos",
    "Qvist::XUL::HeadlessScrollBar::setOrientation"};
inline constexpr HeadlessPeer::LifeNames kSlider{"Qvist::XUL::HeadlessSlider::HeadlessSlider",
                                                 "Qvist::XUL::HeadlessSlider::~HeadlessSlider"};
// Listed in the field order of HeadlessRangeNames: min, max, inc, pos, orientation.
inline constexpr HeadlessRangeNames kSliderCalls{
    "Qvist::XUL::HeadlessSlider::setMin", "Qvist::XUL::HeadlessSlider::setMax",
    "Qvist::XUL::HeadlessSlider::setInc", "Qvist::XUL::HeadlessSlider::setPos",
    "Qvist::XUL::HeadlessSlider::setOrientation"};
inline constexpr HeadlessPeer::LifeNames kSpinner{"Qvist::XUL::HeadlessSpinner::HeadlessSpinner",
                                                  "Qvist::XUL::HeadlessSpinner::~HeadlessSpinner"};
} // namespace HeadlessNames

// A peer with bounds, a step, a position and an orientation; bounds are written from their low
// 32 bits, the orientation as its enumerator's number.
template <class Interface, class Widget, const HeadlessPeer::LifeNames& kLife,
          const HeadlessRangeNames& kCalls>
class HeadlessRange : public HeadlessKind<Interface, Widget, kLife> {
public:
    using HeadlessKind<Interface, Widget, kLife>::HeadlessKind;
    // The 64-bit argument is logged through %u, so high bits are lost: 7 is written as "min = 7",
    // but 4294967301, which is 2^32 + 5, as "min = 5". The HeadlessPeer qualifier is needed
    // because the base depends on template parameters, and an unqualified name would not be looked
    // up in it.
    void setMin(uint64_t min) override { HeadlessPeer::traceUnsigned(kCalls.setMin, "min = %u\n", min); }
    void setMax(uint64_t max) override { HeadlessPeer::traceUnsigned(kCalls.setMax, "max = %u\n", max); }
    void setInc(uint64_t inc) override { HeadlessPeer::traceUnsigned(kCalls.setInc, "inc = %u\n", inc); }
    void setPos(uint64_t pos) override { HeadlessPeer::traceUnsigned(kCalls.setPos, "pos = %u\n", pos); }
    void setOrientation(Orientation orientation) override {
        HeadlessPeer::traceSigned(kCalls.setOrientation, "orient = %d\n", static_cast<int>(orientation));
    }
};

// Has a single signed value and none of the bounds, so it builds on HeadlessKind directly and not
// on HeadlessRange.
class HeadlessProgressBar final
    : public HeadlessKind<ProgressBarPeer, ProgressBar, HeadlessNames::kProgressBar> {
public:
    using HeadlessKind::HeadlessKind;
    void setValue(int value) override;
};

// The life names and the call names are separate arguments; both must be the scroll bar's, or its
// log would mix two widgets.
class HeadlessScrollBar final : public HeadlessRange<ScrollBarPeer, ScrollBar, HeadlessNames::kScrollBar,
                                                     HeadlessNames::kScrollBarCalls> {
public:
    using HeadlessRange::HeadlessRange;
};

class HeadlessSlider final
    : public HeadlessRange<SliderPeer, Slider, HeadlessNames::kSlider, HeadlessNames::kSliderCalls> {
public:
    using HeadlessRange::HeadlessRange;
};

// Only the orientation is traced for a spinner, so it does not use HeadlessRange either.
class HeadlessSpinner final : public HeadlessKind<SpinnerPeer, Spinner, HeadlessNames::kSpinner> {
public:
    using HeadlessKind::HeadlessKind;
    void setOrientation(Orientation orientation) override;
};

} // namespace Qvist::XUL
