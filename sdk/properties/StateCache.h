// The state engine's knowledge during one transition: it answers by option (atom) id and
// feature id, takes names from the engine's rule tables, asks the settings view at most once
// per id, records every decision, and at the end turns the decisions into the resulting
// transition.
#pragma once
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "properties/RuleTables.h"
#include "properties/State.h"
#include "properties/Transition.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace Qvist::Db {
class Database;
}

namespace Qvist::State {

class StateCache : public virtual RefCount {
public:
    StateCache(std::shared_ptr<const RuleTables> tables, SmartPtr<State> state);
    // Over the features and atoms of a database that holds just those tables.
    StateCache(Db::Database& db, SmartPtr<State> state);

    // Selected flags hold option ids and condition ids alike.
    bool isSelected(int atom);
    bool getEnabled(int atom);
    // Selects the option and deselects every other option of its feature.
    void setSelected(int atom);
    void setCondition(int id, bool value);
    void setEnabled(int atom, bool enabled);
    PropertyValue getValue(unsigned feature);
    void setValue(unsigned feature, const PropertyValue& value);
    // With `all` false only the decisions that differ from the state; with `all` true every
    // option known selected, every value set and every enabled flag known.
    SmartPtr<Transition> getTransitions(bool all);

    // Whether a feature's value names the option: a text value is compared with the option
    // text exactly, a bool or number value by its text form.
    static bool valueNamesOption(const PropertyValue& value, const std::string& option);

private:
    // A decision about an id, unknown until it is first read or set.
    enum Flag : uint8_t { Unknown, False, True };
    // An enabled flag, and what the state answered when it was first read.
    struct Enabled {
        Flag value = Unknown;
        Flag asked = Unknown;
    };
    // The feature name and option text of an atom; both empty for an atom without a feature.
    struct Names {
        const std::string& feature;
        const std::string& option;
    };

    std::string getFeatureName(unsigned feature);
    static Names namesOf(const RuleTables::Atom* atom);
    Flag& selectedFlag(const RuleTables::Atom* atom, int id);
    Enabled& enabledFlag(const RuleTables::Atom* atom, int id);
    // Calls visit(id, atom or null, flag) for every known flag, by ascending id.
    template <class T, class Known, class Visit>
    void inIdOrder(const std::vector<T>& atoms, const std::unordered_map<int32_t, T>& others, Known known,
                   Visit visit) const;

    std::shared_ptr<const RuleTables> tables_;
    SmartPtr<State> state_;
    // The flags of the atoms by their place in the tables; those of other ids (conditions, ids
    // that no atom has) by id.
    std::vector<Flag> atomSelected_;
    std::vector<Enabled> atomEnabled_;
    std::unordered_map<int32_t, Flag> otherSelected_;
    std::unordered_map<int32_t, Enabled> otherEnabled_;
    std::map<uint32_t, PropertyValue> values_;
};

} // namespace Qvist::State
