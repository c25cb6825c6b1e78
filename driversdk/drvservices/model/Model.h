// The live settings state of one UI host: every feature's current value, an enabled flag per
// (feature, option) pair and, per feature, one signal for selection changes and one for enable
// changes. The state engine reads it as its state; only `apply` both changes values and fires.
//
// A model is held by a SmartPtr<Model>: `rollback` hands the model itself to the engine.
#pragma once
#include "core/NonCopyable.h"
#include "core/Signal.h"
#include "core/SmartPtr.h"
#include "model/ModelEnableChange.h"
#include "model/ModelSelectionChange.h"
#include "properties/PropertyManager.h"
#include "properties/State.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace Qvist {

class BackingStore;
namespace Services {
class Logger;
}
namespace State {
class Engine;
class Transition;
} // namespace State

class Model : public State::State, public NonCopyable {
public:
    using SelectionSignal = Signal<ModelSelectionChange&>;
    using EnableSignal = Signal<ModelEnableChange&>;

    Model();
    // Destroys every signal first, so that connected slots are told and deleted.
    ~Model() override;

    // A feature the model does not hold has the empty text; a pair never stored is enabled.
    PropertyValue getValue(std::string feature) override;
    bool getEnabled(std::string feature, std::string option) override;

    bool exists(const std::string& feature) const;
    uint64_t numFeatures() const;
    // The values themselves; what a caller writes there fires no signal.
    PropertyManager& toPropManager() { return values; }

    // Stores every enable flag, fires the enable signals, stores every value, fires the
    // selection signals, in that order and each in key order. A slot's exception other than
    // SuppressSignal ends the call; what was stored stays stored.
    void apply(SmartPtr<::Qvist::State::Transition> transition);

    void savepoint();
    // Closes the most recent savepoint and keeps the values; nothing without one.
    void commit(SmartPtr<::Qvist::State::Engine> engine);
    // Returns to the most recent savepoint through the engine, so that the rules work out what
    // going back means, and closes it; nothing without an open savepoint.
    void rollback(SmartPtr<::Qvist::State::Engine> engine);

    // Takes values and enable flags from a flattened model; no signal fires.
    void load(PropertyManager& state);
    void load(SmartPtr<BackingStore> store);
    // The flattened model as property XML.
    SmartPtr<BackingStore> save();
    // One top-level text property per feature, with a bool child per stored enable flag.
    PropertyManager modelState();

    // Values and enable flags, without signals or savepoints.
    SmartPtr<Model> clone() const;
    // Takes the other model's features whole; savepoints and enable flags stay.
    void overrideFeatures(SmartPtr<Model> other);
    // Replays the current state to every registered signal, creating none.
    void emitRegisteredFeatures();
    // The whole state at the verbose level, secret settings masked.
    void print(SmartPtr<Services::Logger> logger);

    // The feature's signal, created on first request. The name "DestroyConnections" destroys
    // every signal of that kind instead and returns a signal that nothing is connected to.
    SelectionSignal& onSelectionChange(const std::string& name);
    EnableSignal& onEnableChange(const std::string& name);

private:
    template <class SignalType> using SignalMap = std::map<std::string, std::unique_ptr<SignalType>>;

    template <class SignalType>
    static SignalType& registered(SignalMap<SignalType>& map, const std::string& name);
    template <class SignalType>
    static SignalType& lookUp(SignalMap<SignalType>& map, std::unique_ptr<SignalType>& detached,
                              const std::string& name);
    void fireEnable(const std::string& feature, const std::string& option, bool enabled);

    PropertyManager values;
    std::map<std::pair<std::string, std::string>, bool> enabledOptions;
    SignalMap<SelectionSignal> selectionSignals;
    SignalMap<EnableSignal> enableSignals;
    // What "DestroyConnections" returns; replaced on every such request.
    std::unique_ptr<SelectionSignal> detachedSelection_;
    std::unique_ptr<EnableSignal> detachedEnable_;
};

} // namespace Qvist
