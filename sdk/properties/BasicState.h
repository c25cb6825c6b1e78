// The plain settings view: values by feature name and enabled flags by feature and option.
#pragma once
#include "properties/State.h"
#include "properties/Transition.h"

#include <iosfwd>

namespace Qvist::State {

class BasicState : public State {
public:
    BasicState() = default;

    // A feature not stored has the empty text; a pair not stored is enabled.
    PropertyValue getValue(std::string feature) override;
    bool getEnabled(std::string feature, std::string option) override;

    void setValue(std::string feature, PropertyValue value);
    void setEnabled(std::string feature, std::string option, bool enabled);
    void apply(SmartPtr<Transition> transition);
    Transition::ValueMap& getFeatureMap() { return features_; }

    void print(std::ostream& out) const;

private:
    Transition::ValueMap features_;
    Transition::EnabledMap enabled_;
};

} // namespace Qvist::State
