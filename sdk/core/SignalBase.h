// The root of every typed signal, so that a target can record signals of any argument type.
#pragma once

namespace Qvist {

class SignalBase {
public:
    SignalBase() = default;
    // Pure but defined: a SignalBase alone cannot be built.
    virtual ~SignalBase() = 0;
    // Ends the connection of `slot`: the slot's target forgets it and the slot is destroyed.
    virtual void disconnect(void* slot) = 0;

    SignalBase(const SignalBase&) = delete;
    SignalBase& operator=(const SignalBase&) = delete;
};

} // namespace Qvist
