// What the UI host's set-defaults signal carries: the features being restored, the host's
// default values and the restore transition being built.
#pragma once
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "properties/PropertyManager.h"
#include "properties/Transition.h"

#include <string>
#include <utility>
#include <vector>

namespace Qvist {

// The signal hands each slot its own copy; a copy refers to the same features, defaults and
// transition, so a slot's changes to the transition reach the host.
class SetDefaultsEventArg : public RefCount {
public:
    SetDefaultsEventArg(std::vector<std::string>& features, PropertyManager& defaults,
                        SmartPtr<State::Transition> transition)
        : features(features), defaults(defaults), transition(std::move(transition)) {}
    SetDefaultsEventArg(const SetDefaultsEventArg& other) = default;
    ~SetDefaultsEventArg() override = default;

    std::vector<std::string>& features;
    PropertyManager& defaults;
    SmartPtr<State::Transition> transition;
};

} // namespace Qvist
