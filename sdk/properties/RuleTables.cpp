/*
 * Copies the features, atoms and rule rows out of the database with fixed queries and then answers
 * lookups from hash maps keyed by feature or atom id. Rows are appended in the order a query
 * yields them, so the order by clauses decide the order of each list. The names must be read
 * before the rules, because a datatype is stored only into a feature already held. The maps point
 * into one another: this holds because a std::unordered_map leaves its elements in place when it
 * grows or is moved.
 */
#include "properties/RuleTables.h"

#include "db/Database.h"
#include "db/Statement.h"

#include <algorithm>

namespace Qvist::State {

namespace {

// Each query orders its rows by the key first and then as the index the engine's query for
// one key walks; a key column must hold an integer to be matched by a bound id.
const char* const atomsSql = "select atoms.id, atoms.feature, atoms.option, typeof(atoms.option) == 'text',"
                             " typeof(atoms.feature) == 'integer', features.id is not null, features.name"
                             " from atoms left join features on atoms.feature == features.id"
                             " order by atoms.feature, atoms.option, atoms.id";
const char* const featureNamesSql = "select id, name, typeof(name) == 'text' from features";
const char* const datatypesSql = "select id, datatype from features";
const char* const updatesByFeatureSql = "select feature, atom from updates"
                                        " where typeof(feature) == 'integer' and typeof(atom) == 'integer'"
                                        " order by feature, atom";
// The same pairs as updatesByFeatureSql, turned round. Going from a feature to its atoms and from
// each atom back to its features finds the features that share an updated atom.
const char* const updatesByAtomSql = "select atom, feature from updates"
                                     " where typeof(feature) == 'integer' and typeof(atom) == 'integer'"
                                     " order by atom, feature";
// The key is the feature whose change makes the atom due, while the third column is the feature
// the atom itself belongs to; the two may differ.
const char* const rulesSql = "select updates.feature, atoms.id, atoms.feature, expressions.expr"
                             " from atoms, updates, expressions"
                             " where updates.atom == atoms.id and expressions.atom == atoms.id"
                             " and typeof(updates.feature) == 'integer'"
                             " order by updates.feature, updates.atom";
const char* const aliasesSql = "select updates.feature, atoms.id, atoms.feature, alias.expr"
                               " from atoms, updates, alias"
                               " where atoms.id == updates.atom and atoms.id == alias.atom"
                               " and typeof(updates.feature) == 'integer'"
                               " order by updates.feature, updates.atom";
const char* const aliasOfAtomSql = "select atom, expr from alias";
// Here the atom's feature comes before its id, the reverse of the rule queries, to match the order
// in which readRules fills a Setter. The rowid settles the order of setters with equal values.
const char* const settersSql = "select updates.feature, atoms.feature, atoms.id, setters.expr, setters.val"
                               " from atoms, updates, setters"
                               " where updates.atom == atoms.id and updates.atom == setters.atom"
                               " and typeof(updates.feature) == 'integer'"
                               " order by updates.feature, updates.atom, setters.val, setters.rowid";
// Fixers name their feature directly, so this query does not go through updates. Priority sorts
// before the atom, so a fixer of atom 9 with priority 1 precedes one of atom 2 with priority 5.
const char* const fixersSql = "select fixers.feature, atoms.id, atoms.feature, fixers.expr"
                              " from fixers, atoms where fixers.atom == atoms.id"
                              " and typeof(fixers.feature) == 'integer'"
                              " order by fixers.feature, fixers.priority, fixers.atom, fixers.rowid";
// The feature is selected twice because the first copy is consumed as the map key and the second
// fills the row's own field.
const char* const conditionsSql = "select feature, feature, id, expr from conditions"
                                  " where typeof(feature) == 'integer' order by feature, id";

// Takes the next unread column of the current row, so the order of calls and extractions must
// follow the query's column order.
int64_t keyOf(Db::Statement& query) {
    int64_t key = 0;
    query >> key;
    return key;
}

} // namespace

RuleTables RuleTables::load(Db::Database& db) {
    RuleTables tables;
    tables.readNames(db);
    tables.readRules(db);
    return tables;
}

// The rule maps stay empty and every datatype stays blank; the rule lookups then give empty lists,
// and the condition and alias walks return at once.
RuleTables RuleTables::loadNames(Db::Database& db) {
    RuleTables tables;
    tables.readNames(db);
    return tables;
}

void RuleTables::readNames(Db::Database& db) {
    Db::Statement names(db, featureNamesSql);
    while (names.next()) {
        Feature row;
        int text = 0;
        names >> row.id >> row.name >> text;
        // The map's own element is used from here on, since row has been moved from and
        // featuresByName_ needs an address that lasts.
        Feature& feature = features_.emplace(row.id, std::move(row)).first->second;
        // A feature whose name is not a text can be found by id but not by name. Where two
        // features share a name, emplace keeps the first one read.
        if (text)
            featuresByName_.emplace(feature.name, &feature);
    }
    Db::Statement atoms(db, atomsSql);
    while (atoms.next()) {
        Atom row;
        int text = 0, integerFeature = 0, named = 0;
        int64_t feature = 0;
        atoms >> row.id >> feature >> row.option >> text >> integerFeature >> named >> row.featureName;
        // The atom keeps its feature cut to 32 bits, while options_ below is keyed by the full
        // number: a feature of 4294967297 is stored as 1 here but listed under 4294967297.
        row.feature = static_cast<uint32_t>(feature);
        row.textOption = text != 0;
        row.named = named != 0;
        Atom& atom = atoms_.emplace(row.id, std::move(row)).first->second;
        if (integerFeature) {
            // The atoms of one feature all point to this one list. Its address is stable while
            // options_ grows, and atoms added later show up through the pointers already handed
            // out.
            std::vector<const Atom*>& siblings = options_[feature];
            siblings.push_back(&atom);
            atom.siblings = &siblings;
        }
    }
    // The hash map has no useful order, so the id order is built separately once all atoms are in.
    byId_.reserve(atoms_.size());
    for (auto& [id, atom] : atoms_)
        byId_.push_back(&atom);
    std::sort(byId_.begin(), byId_.end(), [](const Atom* a, const Atom* b) { return a->id < b->id; });
    // The index is written through atoms_ because byId_ holds pointers to const. Ids 7, 3 and 12
    // sort to 3, 7, 12 and so get the indexes 1, 0 and 2.
    for (size_t i = 0; i < byId_.size(); ++i)
        atoms_.at(byId_[i]->id).index = i;
}

void RuleTables::readRules(Db::Database& db) {
    Db::Statement datatypes(db, datatypesSql);
    while (datatypes.next()) {
        // The key is read first, and the datatype column is taken only when the feature is known,
        // so no feature is created here.
        const auto feature = features_.find(keyOf(datatypes));
        if (feature != features_.end())
            datatypes >> feature->second.datatype;
    }
    Db::Statement byFeature(db, updatesByFeatureSql);
    while (byFeature.next()) {
        // This call takes the feature column and the next one the atom column. The ascending atoms
        // fix the order in which forEachCondition visits shared atoms.
        const int64_t feature = keyOf(byFeature);
        updatedAtoms_[feature].push_back(keyOf(byFeature));
    }
    Db::Statement byAtom(db, updatesByAtomSql);
    while (byAtom.next()) {
        const int64_t atom = keyOf(byAtom);
        updatingFeatures_[atom].push_back(keyOf(byAtom));
    }
    // The enabling rules, aliases and fixers share one row form: key, atom, feature, expression.
    auto readAtomRules = [&db](const char* sql, std::unordered_map<int64_t, std::vector<AtomRule>>& into) {
        // Each result set goes into its own map; a key gets its list with its first row, so keys
        // without rows take no entry.
        Db::Statement query(db, sql);
        while (query.next()) {
            const int64_t key = keyOf(query);
            AtomRule row;
            query >> row.atom >> row.feature >> row.expr;
            into[key].push_back(std::move(row));
        }
    };
    readAtomRules(rulesSql, rules_);
    readAtomRules(aliasesSql, aliases_);
    readAtomRules(fixersSql, fixers_);
    Db::Statement aliasOfAtom(db, aliasOfAtomSql);
    while (aliasOfAtom.next()) {
        // Keyed by the aliased atom itself, unlike aliases_, so that forEachAlias can look up each
        // option of a sharing feature.
        const int64_t atom = keyOf(aliasOfAtom);
        aliasOfAtom >> aliasOfAtom_[atom];
    }
    Db::Statement setters(db, settersSql);
    while (setters.next()) {
        const int64_t key = keyOf(setters);
        Setter row;
        setters >> row.feature >> row.atom >> row.expr >> row.value;
        setters_[key].push_back(std::move(row));
    }
    Db::Statement conditions(db, conditionsSql);
    while (conditions.next()) {
        const int64_t key = keyOf(conditions);
        Condition row;
        int id = 0;
        conditions >> row.feature >> id >> row.expr;
        row.id = id;
        conditions_[key].push_back(std::move(row));
    }
}

// The pointer leads into the tables and is good only as long as they live.
const RuleTables::Atom* RuleTables::atom(int64_t id) const {
    const auto found = atoms_.find(id);
    return found == atoms_.end() ? nullptr : &found->second;
}

const std::string* RuleTables::featureName(int64_t id) const {
    const auto found = features_.find(id);
    return found == features_.end() ? nullptr : &found->second.name;
}

const RuleTables::Feature* RuleTables::feature(const std::string& name) const {
    const auto found = featuresByName_.find(name);
    return found == featuresByName_.end() ? nullptr : found->second;
}

// An unknown feature gives a shared empty list, so callers can loop over the result without a
// check; the same holds for the rule, setter and fixer lookups below.
const std::vector<const RuleTables::Atom*>& RuleTables::options(int64_t feature) const {
    return rowsOf(options_, feature);
}

const std::vector<RuleTables::AtomRule>& RuleTables::rules(int64_t feature) const {
    return rowsOf(rules_, feature);
}

const std::vector<RuleTables::Setter>& RuleTables::setters(int64_t feature) const {
    return rowsOf(setters_, feature);
}

const std::vector<RuleTables::AtomRule>& RuleTables::fixers(int64_t feature) const {
    return rowsOf(fixers_, feature);
}

} // namespace Qvist::State
