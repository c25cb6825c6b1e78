// The rule rows a transition reads, copied out of the engine's database into memory, keyed by
// feature id and atom id, so that a transition asks the database nothing.
//
// Every list keeps the order the engine's queries get from the database's indexes (the
// options of a feature by option text, then id; updates by atom; setters by value; fixers by
// priority, then atom), and each row holds its ids as the engine's queries read them, so a
// transition over the tables evaluates the same rows in the same order as one over SQL.
// Rows whose id columns do not hold integers can never match an id and are not held.
#pragma once
#include "properties/RuleExpression.h"

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace Qvist::Db {
class Database;
}

namespace Qvist::State {

class RuleTables {
public:
    using Blob = RuleExpression::Blob;

    // One option of a feature.
    struct Atom {
        int64_t id = 0;
        // atoms.feature as the engine reads it.
        uint32_t feature = 0;
        std::string option;
        // Whether the option is a text (only a text equals the text of a value).
        bool textOption = false;
        // Whether a feature row has the atom's feature; the names below are set only then.
        bool named = false;
        std::string featureName;
        // The options of the atom's feature, itself included; null when atoms.feature is not
        // an integer.
        const std::vector<const Atom*>* siblings = nullptr;
        // The atom's place in id order (see atomAt).
        size_t index = 0;
    };
    struct Feature {
        int64_t id = 0;
        std::string name;
        std::string datatype;
    };
    // An expression of an atom reached from a feature: an enabling rule, an alias or a fixer.
    struct AtomRule {
        uint32_t atom = 0;
        uint32_t feature = 0;
        Blob expr;
    };
    struct Setter {
        uint32_t feature = 0;
        uint32_t atom = 0;
        Blob expr;
        std::string value;
    };
    struct Condition {
        uint32_t feature = 0;
        int32_t id = 0;
        Blob expr;
    };

    RuleTables() = default;
    // The lists point into the tables' own maps: a copy would point into the original.
    RuleTables(const RuleTables&) = delete;
    RuleTables& operator=(const RuleTables&) = delete;
    RuleTables(RuleTables&&) = default;
    RuleTables& operator=(RuleTables&&) = default;

    // Reads every table a transition uses from the engine's database.
    static RuleTables load(Db::Database& db);
    // Reads only the features' names and the atoms (tables "features" with id and name, and
    // "atoms" with id, feature and option), which is all a state cache asks.
    static RuleTables loadNames(Db::Database& db);

    // The atom of that id; null when there is none.
    const Atom* atom(int64_t id) const;
    // The atoms by ascending id: atomAt(atom(id)->index) is the atom of that id.
    size_t atomCount() const { return byId_.size(); }
    const Atom& atomAt(size_t index) const { return *byId_[index]; }
    // The name of the feature of that id; null when there is none.
    const std::string* featureName(int64_t id) const;
    // The feature of that name; null when there is none.
    const Feature* feature(const std::string& name) const;
    // The options of a feature, by option text, then id.
    const std::vector<const Atom*>& options(int64_t feature) const;

    // The enabling rules of the atoms a change of the feature makes due, by atom.
    const std::vector<AtomRule>& rules(int64_t feature) const;
    // The setters of the atoms a change of the feature makes due, by atom, then value.
    const std::vector<Setter>& setters(int64_t feature) const;
    // The fixers of the feature, by priority, then atom.
    const std::vector<AtomRule>& fixers(int64_t feature) const;

    // Calls visit(const Condition&) for the conditions of the feature, then for those of every
    // feature that shares an updated atom with it, once per shared atom.
    template <class Visit> void forEachCondition(int64_t feature, Visit&& visit) const;
    // Calls visit(const AtomRule&) for the aliases of the atoms the feature updates, by atom,
    // then for every alias of each feature that shares an updated atom with it (each such
    // feature once, by id; its aliases by option text, then id).
    template <class Visit> void forEachAlias(int64_t feature, Visit&& visit) const;

private:
    void readNames(Db::Database& db);
    void readRules(Db::Database& db);
    template <class Row>
    static const std::vector<Row>& rowsOf(const std::unordered_map<int64_t, std::vector<Row>>& map,
                                          int64_t key);

    std::unordered_map<int64_t, Atom> atoms_;
    std::vector<const Atom*> byId_;
    std::unordered_map<int64_t, std::vector<const Atom*>> options_;
    std::unordered_map<int64_t, Feature> features_;
    std::unordered_map<std::string, const Feature*> featuresByName_;
    // Updated atoms by feature, and the features that update each atom, both ascending.
    std::unordered_map<int64_t, std::vector<int64_t>> updatedAtoms_;
    std::unordered_map<int64_t, std::vector<int64_t>> updatingFeatures_;
    std::unordered_map<int64_t, std::vector<AtomRule>> rules_;
    std::unordered_map<int64_t, std::vector<AtomRule>> aliases_;
    std::unordered_map<int64_t, Blob> aliasOfAtom_;
    std::unordered_map<int64_t, std::vector<Setter>> setters_;
    std::unordered_map<int64_t, std::vector<AtomRule>> fixers_;
    std::unordered_map<int64_t, std::vector<Condition>> conditions_;
};

template <class Row>
const std::vector<Row>& RuleTables::rowsOf(const std::unordered_map<int64_t, std::vector<Row>>& map,
                                           int64_t key) {
    static const std::vector<Row> none;
    const auto found = map.find(key);
    return found == map.end() ? none : found->second;
}

template <class Visit> void RuleTables::forEachCondition(int64_t feature, Visit&& visit) const {
    if (conditions_.empty())
        return;
    for (const Condition& row : rowsOf(conditions_, feature))
        visit(row);
    for (const int64_t atom : rowsOf(updatedAtoms_, feature))
        for (const int64_t other : rowsOf(updatingFeatures_, atom))
            for (const Condition& row : rowsOf(conditions_, other))
                visit(row);
}

template <class Visit> void RuleTables::forEachAlias(int64_t feature, Visit&& visit) const {
    if (aliasOfAtom_.empty())
        return;
    for (const AtomRule& row : rowsOf(aliases_, feature))
        visit(row);
    std::set<int64_t> sharing;
    for (const int64_t atom : rowsOf(updatedAtoms_, feature))
        for (const int64_t other : rowsOf(updatingFeatures_, atom))
            sharing.insert(other);
    for (const int64_t other : sharing)
        for (const Atom* option : options(other)) {
            const auto alias = aliasOfAtom_.find(option->id);
            if (alias != aliasOfAtom_.end())
                visit(AtomRule{static_cast<uint32_t>(option->id), option->feature, alias->second});
        }
}

} // namespace Qvist::State
