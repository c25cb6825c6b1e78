/*
 * Collects changed values by feature name and enabled flags by feature and option, and prints them
 * to a stream or a log. A later change under the same key replaces the earlier one. Both printing
 * paths take a value's text from shownValue, so masking is decided in one place.
 */
#include "properties/Transition.h"

#include "properties/SecretSettings.h"
#include "services/logger/Logger.h"

#include <ostream>

namespace Qvist::State {

Transition::Transition(std::string feature, PropertyValue value) {
    values_[feature] = value;
}

void Transition::addValueTransition(std::string feature, PropertyValue value) {
    values_[feature] = value;
}

void Transition::addEnabledTransition(std::string feature, std::string option, bool enabled) {
    enabled_[{feature, option}] = enabled;
}

// Where both hold the same key, the other transition wins; keys it lacks stay as they are. Null or
// the transition itself changes nothing.
void Transition::merge(SmartPtr<Transition> other) {
    if (!other || other.get() == this)
        return;
    for (const auto& [feature, value] : other->values_)
        values_[feature] = value;
    for (const auto& [key, flag] : other->enabled_)
        enabled_[key] = flag;
}

bool Transition::empty() const {
    return values_.empty() && enabled_.empty();
}

namespace {

// The text a change's value is printed as.
std::string shownValue(const std::string& feature, const PropertyValue& value) {
    // The name decides, so a secret setting shows the same mask even when its value is empty.
    return isSecretSetting(feature) ? kSecretMask : static_cast<std::string>(value);
}

} // namespace

// The header must bring its own line break, as the features heading follows it directly.
void printChanges(std::ostream& out, const char* header, const Transition::ValueMap& values,
                  const Transition::EnabledMap& enabled) {
    out << header << "  Features:\n";
    for (const auto& [feature, value] : values)
        out << "    " << feature << " -> " << shownValue(feature, value) << "\n";
    out << "  Options:\n";
    for (const auto& [key, flag] : enabled)
        out << "    " << key.first << "." << key.second << " -> " << (flag ? "Enabled" : "Disabled") << "\n";
    out << "}\n";
}

void Transition::print(std::ostream& out) const {
    printChanges(out, "Transition {\n", values_, enabled_);
}

void Transition::print(SmartPtr<Services::Logger> logger) const {
    if (!logger)
        return;
    logger->print(Services::Logger::kVerbose, "Transition {\n  Features:\n");
    // The temporary text from shownValue lives until the printf call has returned, which keeps its
    // c_str pointer valid.
    for (const auto& [feature, value] : values_)
        logger->printf(Services::Logger::kVerbose, "    %s -> %s\n", feature.c_str(),
                       shownValue(feature, value).c_str());
    logger->print(Services::Logger::kVerbose, "  Options:\n");
    for (const auto& [key, flag] : enabled_)
        logger->printf(Services::Logger::kVerbose, "    %s.%s -> %s\n", key.first.c_str(), key.second.c_str(),
                       flag ? "Enabled" : "Disabled");
    logger->print(Services::Logger::kVerbose, "}\n");
}

} // namespace Qvist::State
