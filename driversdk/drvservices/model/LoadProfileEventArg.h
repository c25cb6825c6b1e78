// What the UI host's profile-load signal carries: false with the transition that is about to
// apply a stored profile (handlers may add values to it), then true without one once the
// profile is applied.
#pragma once
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "properties/Transition.h"

#include <utility>

namespace Qvist {

class LoadProfileEventArg : public RefCount {
public:
    LoadProfileEventArg(bool applied, SmartPtr<State::Transition> transition)
        : applied(applied), transition(std::move(transition)) {}
    LoadProfileEventArg(const LoadProfileEventArg& other) = default;
    ~LoadProfileEventArg() override = default;

    bool applied;
    SmartPtr<State::Transition> transition;
};

} // namespace Qvist
