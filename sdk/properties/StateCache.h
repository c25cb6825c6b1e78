// The state engine's knowledge during one transition: it answers by option (atom) id and
// feature id, asks the settings view and the rule database at most once per id, records every
// decision, and at the end turns the decisions into the resulting transition.
#pragma once
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "db/Statement.h"
#include "properties/State.h"
#include "properties/Transition.h"

#include <cstdint>
#include <map>
#include <string>

namespace Qvist::Db {
class Database;
}

namespace Qvist::State {

class StateCache : public virtual RefCount {
public:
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
    std::string getFeatureName(unsigned feature);
    void getFeatOptNames(int atom, std::string& feature, std::string& option);

    SmartPtr<State> state_;
    Db::Statement nameStatement_;
    Db::Statement nameOptionStatement_;
    Db::Statement siblingsStatement_;
    std::map<int32_t, bool> selected_;
    std::map<int32_t, bool> enabled_;
    std::map<uint32_t, PropertyValue> values_;
};

} // namespace Qvist::State
