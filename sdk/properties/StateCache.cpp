/*
 * Holds what is known and decided during one transition, asking the state for what is not yet
 * recorded. Flags of atoms sit in vectors by the atom's index in the tables and flags of other ids
 * in maps, with selectedFlag and enabledFlag choosing between them. The set methods change only
 * this cache; getTransitions finally compares the records with the state and builds the result.
 */
#include "properties/StateCache.h"

#include "db/Database.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Qvist::State {

// The vectors are sized from tables_, which must therefore be declared before them and must not be
// null. The tables are const, so an atom's index keeps fitting.
StateCache::StateCache(std::shared_ptr<const RuleTables> tables, SmartPtr<State> state)
    : tables_(std::move(tables)), state_(state), atomSelected_(tables_->atomCount(), Unknown),
      atomEnabled_(tables_->atomCount()) {}

StateCache::StateCache(Db::Database& db, SmartPtr<State> state)
    : StateCache(std::make_shared<const RuleTables>(RuleTables::loadNames(db)), state) {}

// An empty value reaches the default branch and names nothing; through its text form "0" it would
// otherwise match an option of that text.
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
    const std::string* name = tables_->featureName(feature);
    return name ? *name : std::string();
}

// Names holds references, so the empty text has to be static to outlive the call.
StateCache::Names StateCache::namesOf(const RuleTables::Atom* atom) {
    static const std::string none;
    if (atom && atom->named)
        return {atom->featureName, atom->option};
    return {none, none};
}

// Looking up a new id in the map creates its flag as Unknown, the enumerator with value zero.
StateCache::Flag& StateCache::selectedFlag(const RuleTables::Atom* atom, int id) {
    return atom ? atomSelected_[atom->index] : otherSelected_[id];
}

StateCache::Enabled& StateCache::enabledFlag(const RuleTables::Atom* atom, int id) {
    return atom ? atomEnabled_[atom->index] : otherEnabled_[id];
}

bool StateCache::isSelected(int id) {
    const RuleTables::Atom* atom = tables_->atom(id);
    Flag& flag = selectedFlag(atom, id);
    if (flag != Unknown)
        return flag == True;
    const Names names = namesOf(atom);
    // A condition not yet evaluated, or an id the database does not know, is not selected.
    const bool selected =
        !names.feature.empty() && valueNamesOption(state_->getValue(names.feature), names.option);
    // A negative answer is kept as well, so the state is not asked again for this id.
    flag = selected ? True : False;
    return selected;
}

bool StateCache::getEnabled(int id) {
    const RuleTables::Atom* atom = tables_->atom(id);
    Enabled& flag = enabledFlag(atom, id);
    if (flag.value != Unknown)
        return flag.value == True;
    const Names names = namesOf(atom);
    // Both fields start out equal. A later setEnabled changes value alone, and asked still tells
    // getTransitions what the state said.
    flag.value = flag.asked = state_->getEnabled(names.feature, names.option) ? True : False;
    return flag.value == True;
}

void StateCache::setSelected(int id) {
    const RuleTables::Atom* atom = tables_->atom(id);
    // The sibling list includes the atom itself, so its own flag must be set last. With options 3,
    // 4 and 5, selecting 4 first clears all three and then sets 4.
    if (atom && atom->siblings)
        for (const RuleTables::Atom* sibling : *atom->siblings) {
            // The sibling is asked for by its id as a 32-bit number, as every caller would.
            const int siblingId = static_cast<int32_t>(sibling->id);
            selectedFlag(tables_->atom(siblingId), siblingId) = False;
        }
    selectedFlag(atom, id) = True;
}

// Changes this one flag and leaves siblings alone, unlike setSelected.
void StateCache::setCondition(int id, bool value) {
    selectedFlag(tables_->atom(id), id) = value ? True : False;
}

void StateCache::setEnabled(int id, bool enabled) {
    enabledFlag(tables_->atom(id), id).value = enabled ? True : False;
}

PropertyValue StateCache::getValue(unsigned feature) {
    if (const auto found = values_.find(feature); found != values_.end())
        return found->second;
    // A value read from the state is not recorded, so values_ holds just those that were set.
    return state_->getValue(getFeatureName(feature));
}

void StateCache::setValue(unsigned feature, const PropertyValue& value) {
    values_[feature] = value;
}

// An atom's flag is kept only when the atom was found by its id as a 32-bit number, so the
// atoms in the tables' order are in the order of those numbers too; other ids never are atoms.
template <class T, class Known, class Visit>
void StateCache::inIdOrder(const std::vector<T>& atoms, const std::unordered_map<int32_t, T>& others,
                           Known known, Visit visit) const {
    // Merges two ordered sequences: the atoms, already in id order, and the known flags of other
    // ids, sorted here. Known atoms 2 and 7 with other ids 5 and 9 are visited as 2, 5, 7, 9.
    std::vector<std::pair<int32_t, const T*>> rest;
    for (const auto& [id, flag] : others)
        if (known(flag))
            rest.emplace_back(id, &flag);
    std::sort(rest.begin(), rest.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto next = rest.begin();
    for (size_t i = 0; i < atoms.size(); ++i) {
        if (!known(atoms[i]))
            continue;
        const RuleTables::Atom& atom = tables_->atomAt(i);
        const auto id = static_cast<int32_t>(atom.id);
        for (; next != rest.end() && next->first < id; ++next)
            visit(next->first, nullptr, *next->second);
        visit(id, &atom, atoms[i]);
    }
    for (; next != rest.end(); ++next)
        visit(next->first, nullptr, *next->second);
}

// The decisions are added by ascending id, selections before values before enabled flags, so
// that of two decisions under one name the later one is kept.
SmartPtr<Transition> StateCache::getTransitions(bool all) {
    SmartPtr<Transition> result(new Transition());
    inIdOrder(
        atomSelected_, otherSelected_, [](Flag flag) { return flag == True; },
        [&](int32_t, const RuleTables::Atom* atom, Flag) {
            // A condition has no atom and so no names; it steers the evaluation but yields no
            // change.
            const Names names = namesOf(atom);
            if (names.feature.empty())
                return;
            if (all || !valueNamesOption(state_->getValue(names.feature), names.option))
                result->addValueTransition(names.feature, PropertyValue(names.option));
        });
    for (const auto& [id, value] : values_) {
        const std::string feature = getFeatureName(id);
        if (all || state_->getValue(feature) != value)
            result->addValueTransition(feature, value);
    }
    inIdOrder(
        atomEnabled_, otherEnabled_, [](const Enabled& flag) { return flag.value != Unknown; },
        [&](int32_t, const RuleTables::Atom* atom, const Enabled& flag) {
            const Names names = namesOf(atom);
            // If the state first answered enabled and the flag was then disabled, the change is
            // added; if it was enabled again afterwards, it is dropped unless all is set.
            const bool enabled = flag.value == True;
            // The state's answer, asked once: when the flag was first read, or now.
            if (!all && (flag.asked == Unknown ? state_->getEnabled(names.feature, names.option)
                                               : flag.asked == True) == enabled)
                return;
            result->addEnabledTransition(names.feature, names.option, enabled);
        });
    return result;
}

} // namespace Qvist::State
