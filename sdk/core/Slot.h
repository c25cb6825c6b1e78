// A connection's callable end: one member function of one target object.
#pragma once
#include "core/SignalBase.h"
#include "core/SignalTarget.h"

#include <utility>

namespace Qvist {

template <class Arg> class SlotBase {
public:
    virtual ~SlotBase() {}
    virtual void invoke(Arg arg) = 0;
    // Tells the target that `signal` no longer holds this slot.
    virtual void detach(SignalBase* signal) = 0;
};

template <class Target, class Arg> class Slot : public SlotBase<Arg> {
public:
    typedef void (Target::*Handler)(Arg);

    // The target's record is found here, while the target stands whole: a slot may be detached
    // from inside the target's destruction, when a cast through a virtual base would read the
    // layout of whichever part was destroyed last.
    Slot(Target* target, Handler handler)
        : target_(target), record_(static_cast<SignalTarget*>(target)), handler_(handler) {}

    // The slot's own copy of a by-value argument is handed on without a further copy.
    void invoke(Arg arg) override { (target_->*handler_)(std::forward<Arg>(arg)); }
    void detach(SignalBase* signal) override { record_->removeSignalConnection(signal, this); }

private:
    Target* target_;
    SignalTarget* record_;
    Handler handler_;
};

} // namespace Qvist
