#include "properties/BasicState.h"

namespace Qvist::State {

PropertyValue BasicState::getValue(std::string feature) {
    const auto found = features_.find(feature);
    return found != features_.end() ? found->second : PropertyValue(std::string());
}

bool BasicState::getEnabled(std::string feature, std::string option) {
    const auto found = enabled_.find({feature, option});
    return found != enabled_.end() ? found->second : true;
}

void BasicState::setValue(std::string feature, PropertyValue value) {
    features_[feature] = value;
}

void BasicState::setEnabled(std::string feature, std::string option, bool enabled) {
    enabled_[{feature, option}] = enabled;
}

void BasicState::apply(SmartPtr<Transition> transition) {
    if (!transition)
        return;
    for (const auto& [feature, value] : transition->getValueTransitions())
        features_[feature] = value;
    for (const auto& [key, flag] : transition->getEnabledTransitions())
        enabled_[key] = flag;
}

void BasicState::print(std::ostream& out) const {
    printChanges(out, "State {\n", features_, enabled_);
}

} // namespace Qvist::State
