#include "model/Model.h"

#include "core/BackingStore.h"
#include "properties/SecretSettings.h"
#include "properties/Engine.h"
#include "properties/SettingText.h"
#include "properties/Transition.h"
#include "services/logger/Logger.h"

#include <vector>

namespace Qvist {

namespace {

const char* const kDestroyConnections = "DestroyConnections";

} // namespace

Model::Model() = default;

Model::~Model() {
    detachedSelection_.reset();
    detachedEnable_.reset();
    selectionSignals.clear();
    enableSignals.clear();
}

PropertyValue Model::getValue(std::string feature) {
    auto found = values.find(feature);
    return found == values.end() ? PropertyValue("") : PropertyValue(found->second);
}

bool Model::getEnabled(std::string feature, std::string option) {
    auto found = enabledOptions.find({feature, option});
    return found == enabledOptions.end() || found->second;
}

bool Model::exists(const std::string& feature) const {
    return values.exists(feature);
}

uint64_t Model::numFeatures() const {
    return values.size();
}

void Model::apply(SmartPtr<::Qvist::State::Transition> transition) {
    if (!transition)
        return;
    // Slots may change the transition they were handed: each pass works on its own copy.
    const ::Qvist::State::Transition::EnabledMap enabled = transition->getEnabledTransitions();
    for (const auto& [key, flag] : enabled)
        enabledOptions[key] = flag;
    for (const auto& [key, flag] : enabled)
        fireEnable(key.first, key.second, flag);

    struct Change {
        std::string feature;
        PropertyValue oldValue;
        PropertyValue newValue;
    };
    std::vector<Change> changes;
    for (const auto& [feature, value] : transition->getValueTransitions()) {
        Property& stored = values[feature];
        changes.push_back({feature, stored, value});
        stored = value;
    }
    for (const Change& change : changes) {
        ModelSelectionChange arg(*this, change.feature, change.oldValue, change.newValue);
        registered(selectionSignals, change.feature).emit(arg);
    }
}

void Model::fireEnable(const std::string& feature, const std::string& option, bool enabled) {
    ModelEnableChange arg(*this, feature, option, enabled);
    registered(enableSignals, feature).emit(arg);
}

void Model::savepoint() {
    values.mark();
}

void Model::commit(SmartPtr<::Qvist::State::Engine>) {
    values.keep();
}

void Model::rollback(SmartPtr<::Qvist::State::Engine> engine) {
    if (values.markCount() == 0)
        return;
    Property diff;
    values.getRevertDiff(diff);
    SmartPtr<::Qvist::State::Transition> back(new ::Qvist::State::Transition);
    for (const auto& [feature, value] : diff)
        back->addValueTransition(feature, value);
    // The rules run against the current values; without an engine the saved values come back
    // as they are.
    SmartPtr<::Qvist::State::Transition> result =
        engine ? engine->doTransition(SmartPtr<::Qvist::State::State>(this), back, false) : back;
    values.revert();
    apply(result);
}

void Model::load(PropertyManager& state) {
    for (const auto& [feature, setting] : state) {
        values[feature] = settingText(setting);
        for (const auto& [option, flag] : setting)
            enabledOptions[{feature, option}] = static_cast<bool>(flag);
    }
}

void Model::load(SmartPtr<BackingStore> store) {
    PropertyManager state;
    state.load(store);
    load(state);
}

SmartPtr<BackingStore> Model::save() {
    return modelState().save();
}

PropertyManager Model::modelState() {
    PropertyManager state;
    for (const auto& [feature, value] : values)
        state[feature] = settingText(value);
    for (const auto& [key, flag] : enabledOptions) {
        auto feature = state.find(key.first);
        if (feature != state.end())
            feature->second[key.second] = flag;
    }
    return state;
}

SmartPtr<Model> Model::clone() const {
    SmartPtr<Model> copy(new Model);
    copy->values = values;
    copy->enabledOptions = enabledOptions;
    return copy;
}

void Model::overrideFeatures(SmartPtr<Model> other) {
    if (other && other.get() != this)
        values = other->values;
}

void Model::emitRegisteredFeatures() {
    // Slots may register or destroy signals while the state is replayed: the walk goes over
    // what was registered when it began and looks each signal up again before firing.
    std::vector<std::pair<std::pair<std::string, std::string>, bool>> flags;
    for (const auto& entry : enabledOptions)
        if (enableSignals.count(entry.first.first))
            flags.push_back(entry);
    std::vector<std::string> features;
    for (const auto& entry : selectionSignals)
        features.push_back(entry.first);

    for (const auto& [key, flag] : flags) {
        auto signal = enableSignals.find(key.first);
        if (signal == enableSignals.end())
            continue;
        ModelEnableChange arg(*this, key.first, key.second, flag);
        signal->second->emit(arg);
    }
    for (const std::string& feature : features) {
        auto signal = selectionSignals.find(feature);
        if (signal == selectionSignals.end())
            continue;
        const PropertyValue value = getValue(feature);
        ModelSelectionChange arg(*this, feature, value, value);
        signal->second->emit(arg);
    }
}

void Model::print(SmartPtr<Services::Logger> logger) {
    if (!logger)
        return;
    const int level = Services::Logger::kVerbose;
    logger->print(level, "State {\n  Features:\n");
    for (const auto& [feature, value] : values)
        logger->printf(level, "    %s -> %s\n", feature.c_str(),
                       isSecretSetting(feature) ? kSecretMask : settingText(value).c_str());
    logger->print(level, "  Options:\n");
    for (const auto& [key, flag] : enabledOptions)
        logger->printf(level, "    %s.%s -> %s\n", key.first.c_str(), key.second.c_str(),
                       flag ? "Enabled" : "Disabled");
    logger->print(level, "}\n");
}

Model::SelectionSignal& Model::onSelectionChange(const std::string& name) {
    return lookUp(selectionSignals, detachedSelection_, name);
}

Model::EnableSignal& Model::onEnableChange(const std::string& name) {
    return lookUp(enableSignals, detachedEnable_, name);
}

template <class SignalType>
SignalType& Model::registered(SignalMap<SignalType>& map, const std::string& name) {
    std::unique_ptr<SignalType>& signal = map[name];
    if (!signal)
        signal = std::make_unique<SignalType>();
    return *signal;
}

template <class SignalType>
SignalType& Model::lookUp(SignalMap<SignalType>& map, std::unique_ptr<SignalType>& detached,
                          const std::string& name) {
    if (name != kDestroyConnections)
        return registered(map, name);
    // Taken out of the map before destruction, so that slots destroyed with their signals see
    // a consistent map.
    SignalMap<SignalType> gone;
    gone.swap(map);
    gone.clear();
    detached = std::make_unique<SignalType>();
    return *detached;
}

} // namespace Qvist
