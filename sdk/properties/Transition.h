// A change set of settings: new values by feature name and new enabled flags by feature name
// and option text. Callers hand one to the state engine and get one back.
#pragma once
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "properties/PropertyValue.h"

#include <iosfwd>
#include <map>
#include <string>
#include <utility>

namespace Qvist::Services {
class Logger;
}

namespace Qvist::State {

class Transition : public virtual RefCount {
public:
    using ValueMap = std::map<std::string, PropertyValue>;
    using EnabledMap = std::map<std::pair<std::string, std::string>, bool>;

    Transition() = default;
    Transition(std::string feature, PropertyValue value);

    void addValueTransition(std::string feature, PropertyValue value);
    void addEnabledTransition(std::string feature, std::string option, bool enabled);
    // Copies every change of `other` into this one; `other` wins where both have an entry.
    void merge(SmartPtr<Transition> other);
    bool empty() const;

    const ValueMap& getValueTransitions() const { return values_; }
    ValueMap& getValueTransitions() { return values_; }
    const EnabledMap& getEnabledTransitions() const { return enabled_; }
    EnabledMap& getEnabledTransitions() { return enabled_; }

    // One line per change; the value of a secret setting (isSecretSetting) is masked, so that
    // pass phrases and the SNMP community never reach a log.
    void print(std::ostream& out) const;
    // The same lines through the logger at the verbose level.
    void print(SmartPtr<Services::Logger> logger) const;

private:
    ValueMap values_;
    EnabledMap enabled_;
};

// The text form shared by transitions and basic states: `header`, one line per value and per
// enabled flag, and the closing brace.
void printChanges(std::ostream& out, const char* header, const Transition::ValueMap& values,
                  const Transition::EnabledMap& enabled);

} // namespace Qvist::State
