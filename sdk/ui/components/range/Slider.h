// A slider. Its peer moves the position through inc, dec and setPos and raises nothing; only
// an application emits onChange.
#pragma once
#include "core/EventArg.h"
#include "core/Signal.h"
#include "ui/components/peers/SliderPeer.h"
#include "ui/components/range/RangeWidget.h"

namespace Qvist::XUL {

class Slider : public RangeWidget<SliderPeer, true> {
public:
    Signal<EventArg<Slider>> onChange;

    explicit Slider(SmartPtr<Toolkit> toolkit) : RangeWidget(toolkit, "Slider") {}
    Slider(SmartPtr<Toolkit> toolkit, uint64_t min, uint64_t max, uint64_t inc, uint64_t pos)
        : RangeWidget(toolkit, "Slider", min, max, inc, pos) {}
};

} // namespace Qvist::XUL
