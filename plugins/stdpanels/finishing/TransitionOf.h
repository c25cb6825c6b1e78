// A transition holding the given value changes, as the Finishing tab and its dialogs build them.
#pragma once
#include "core/SmartPtr.h"
#include "properties/PropertyValue.h"
#include "properties/Transition.h"

#include <initializer_list>
#include <utility>

namespace Qvist {

inline SmartPtr<State::Transition>
transitionOf(std::initializer_list<std::pair<const char*, PropertyValue>> changes) {
    SmartPtr<State::Transition> transition(new State::Transition());
    for (const auto& [feature, value] : changes)
        transition->addValueTransition(feature, value);
    return transition;
}

} // namespace Qvist
