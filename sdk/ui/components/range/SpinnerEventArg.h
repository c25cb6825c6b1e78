// One press of a spinner's arrows: the step the control reported, positive for up.
#pragma once
#include "core/EventArg.h"
#include "core/SmartPtr.h"

namespace Qvist::XUL {

class Spinner;

class SpinnerEventArg : public EventArg<Spinner> {
public:
    SpinnerEventArg(SmartPtr<Spinner> sender, int delta) : EventArg<Spinner>(sender, 0), delta(delta) {}
    SpinnerEventArg(const SpinnerEventArg&) = default;
    SpinnerEventArg& operator=(const SpinnerEventArg&) = default;

    int delta;
};

} // namespace Qvist::XUL
