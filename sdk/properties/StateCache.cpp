#include "properties/StateCache.h"

#include "db/Database.h"

namespace Qvist::State {

namespace {
const std::string nameQuery = " select features.name  from features  where features.id == ? ";
const std::string nameOptionQuery = " select features.name, atoms.option  from features, atoms "
                                    " where atoms.feature == features.id  and atoms.id == ? ";
const std::string siblingsQuery =
    " select id from atoms  where feature == (select feature from atoms where id == ?) ";
} // namespace

StateCache::StateCache(Db::Database& db, SmartPtr<State> state)
    : state_(state), nameStatement_(db), nameOptionStatement_(db), siblingsStatement_(db) {}

bool StateCache::valueNamesOption(const PropertyValue& value, const std::string& option) {
    switch (value.propertyType()) {
    case PropertyValue::String:
        return value == PropertyValue(option);
    case PropertyValue::Bool:
    case PropertyValue::Int:
    case PropertyValue::UInt:
    case PropertyValue::Double:
        return static_cast<std::string>(value) == option;
    default:
        return false;
    }
}

std::string StateCache::getFeatureName(unsigned feature) {
    std::string name;
    nameStatement_.prepare(nameQuery);
    nameStatement_ << feature;
    if (nameStatement_.next())
        nameStatement_ >> name;
    return name;
}

void StateCache::getFeatOptNames(int atom, std::string& feature, std::string& option) {
    nameOptionStatement_.prepare(nameOptionQuery);
    nameOptionStatement_ << atom;
    if (nameOptionStatement_.next())
        nameOptionStatement_ >> feature >> option;
}

bool StateCache::isSelected(int atom) {
    if (const auto found = selected_.find(atom); found != selected_.end())
        return found->second;
    std::string feature, option;
    getFeatOptNames(atom, feature, option);
    // A condition not yet evaluated, or an id the database does not know, is not selected.
    const bool selected = !feature.empty() && valueNamesOption(state_->getValue(feature), option);
    selected_[atom] = selected;
    return selected;
}

bool StateCache::getEnabled(int atom) {
    if (const auto found = enabled_.find(atom); found != enabled_.end())
        return found->second;
    std::string feature, option;
    getFeatOptNames(atom, feature, option);
    const bool enabled = state_->getEnabled(feature, option);
    enabled_[atom] = enabled;
    return enabled;
}

void StateCache::setSelected(int atom) {
    siblingsStatement_.prepare(siblingsQuery);
    siblingsStatement_ << atom;
    while (siblingsStatement_.next()) {
        int sibling = 0;
        siblingsStatement_ >> sibling;
        selected_[sibling] = false;
    }
    selected_[atom] = true;
}

void StateCache::setCondition(int id, bool value) {
    selected_[id] = value;
}

void StateCache::setEnabled(int atom, bool enabled) {
    enabled_[atom] = enabled;
}

PropertyValue StateCache::getValue(unsigned feature) {
    if (const auto found = values_.find(feature); found != values_.end())
        return found->second;
    return state_->getValue(getFeatureName(feature));
}

void StateCache::setValue(unsigned feature, const PropertyValue& value) {
    values_[feature] = value;
}

SmartPtr<Transition> StateCache::getTransitions(bool all) {
    SmartPtr<Transition> result(new Transition());
    for (const auto& [atom, selected] : selected_) {
        if (!selected)
            continue;
        std::string feature, option;
        getFeatOptNames(atom, feature, option);
        if (feature.empty())
            continue;
        if (all || !valueNamesOption(state_->getValue(feature), option))
            result->addValueTransition(feature, PropertyValue(option));
    }
    for (const auto& [id, value] : values_) {
        const std::string feature = getFeatureName(id);
        if (all || state_->getValue(feature) != value)
            result->addValueTransition(feature, value);
    }
    for (const auto& [atom, enabled] : enabled_) {
        std::string feature, option;
        getFeatOptNames(atom, feature, option);
        if (!all && state_->getEnabled(feature, option) == enabled)
            continue;
        result->addEnabledTransition(feature, option, enabled);
    }
    return result;
}

} // namespace Qvist::State
