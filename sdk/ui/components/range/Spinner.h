// A pair of up and down arrows with a position. The peer steps the position on each press and
// raises onChange with the press; of the model's state the peer follows only the orientation.
#pragma once
#include "core/Signal.h"
#include "ui/components/peers/SpinnerPeer.h"
#include "ui/components/range/RangeWidget.h"
#include "ui/components/range/SpinnerEventArg.h"

namespace Qvist::XUL {

class Spinner : public RangeWidget<SpinnerPeer, false> {
public:
    Signal<SpinnerEventArg> onChange;

    explicit Spinner(SmartPtr<Toolkit> toolkit) : RangeWidget(toolkit, "Spinner") {}
    Spinner(SmartPtr<Toolkit> toolkit, uint64_t min, uint64_t max, uint64_t inc, uint64_t pos)
        : RangeWidget(toolkit, "Spinner", min, max, inc, pos) {}

private:
    // The numeric text boxes realise their spinner beside their own control.
    friend class SpinnerTextBox;
};

} // namespace Qvist::XUL
