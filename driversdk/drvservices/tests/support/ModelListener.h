// A slot owner for the model's signals that writes one line per delivery into a shared journal,
// and a transition made from a list of changes.
#pragma once
#include "core/SignalTarget.h"
#include "core/SmartPtr.h"
#include "model/Model.h"
#include "properties/Transition.h"

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace QvTesting {

using Qvist::Model;
using Qvist::ModelEnableChange;
using Qvist::ModelSelectionChange;
using Qvist::PropertyValue;
using Qvist::SmartPtr;
using Qvist::State::Transition;

// A slot owner that writes one line per delivery into a shared journal and then runs an action
// of the test's choosing (reading the model, throwing).
class Listener : public Qvist::SignalTarget {
public:
    Listener(std::string name, std::vector<std::string>& journal)
        : name_(std::move(name)), journal_(journal) {}

    void onSelection(ModelSelectionChange& change) {
        journal_.push_back(name_ + " " + change.feature + ": " + text(change.oldValue) + " -> " +
                           text(change.newValue));
        if (action)
            action(change.model);
    }
    void onEnable(ModelEnableChange& change) {
        journal_.push_back(name_ + " " + change.feature + "." + static_cast<std::string>(change.option) +
                           " " + (change.enabled ? "on" : "off"));
        if (action)
            action(change.model);
    }

    std::function<void(Model&)> action;

private:
    static std::string text(const PropertyValue& value) {
        return value.propertyType() == PropertyValue::Empty ? "(empty)" : static_cast<std::string>(value);
    }

    std::string name_;
    std::vector<std::string>& journal_;
};

inline SmartPtr<Transition> transition(std::vector<std::pair<std::string, PropertyValue>> values,
                                       std::vector<std::tuple<std::string, std::string, bool>> flags = {}) {
    SmartPtr<Transition> t(new Transition);
    for (auto& [feature, value] : values)
        t->addValueTransition(feature, value);
    for (auto& [feature, option, flag] : flags)
        t->addEnabledTransition(feature, option, flag);
    return t;
}

} // namespace QvTesting
