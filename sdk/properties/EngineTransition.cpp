// The engine's transition: a requested change is applied pass after pass (aliases,
// conditions, enabling rules, setters, fixers) until the settings are stable under the rules.
#include "properties/Engine.h"

#include "db/Statement.h"
#include "properties/RuleExpression.h"
#include "properties/StateCache.h"

#include "services/logger/Logger.h"

#include <set>

namespace Qvist::State {

using Services::Logger;

namespace {

const int maxPasses = 10;

const char* const inputSql = " select features.id, features.datatype, atoms.id  from features, atoms "
                             " where atoms.feature == features.id  and features.name == ?  and "
                             "(atoms.option == ? or atoms.option == '#value') ";
const char* const conditionsSql =
    " select conditions.feature, conditions.id, conditions.expr    from conditions   where "
    "conditions.feature == ?1   union all  select conditions.feature, conditions.id, "
    "conditions.expr    from updates fwd, updates rev, conditions   where fwd.feature == ?1     and "
    "fwd.atom == rev.atom     and rev.feature == conditions.feature ";
const char* const rulesSql = " select atoms.id, atoms.feature, expressions.expr  from atoms, updates, "
                             "expressions  where updates.atom == atoms.id  and expressions.atom == "
                             "atoms.id  and updates.feature == ? ";
const char* const settersSql = " select atoms.feature, atoms.id, setters.expr, setters.val  from atoms, "
                               "updates, setters  where updates.atom == atoms.id  and updates.atom == "
                               "setters.atom  and updates.feature == ? ";
const char* const fixersSql = " select atoms.id, atoms.feature, fixers.expr  from fixers, atoms  where "
                              "fixers.atom == atoms.id  and fixers.feature == ?  order by fixers.priority ";
const char* const resolveSql = "select id   from atoms  where atoms.feature == ?  order by atoms.option ";
const char* const aliasesSql =
    "select atoms.feature, atoms.id, alias.expr   from atoms, updates, alias  where atoms.id == "
    "updates.atom    and atoms.id == alias.atom    and updates.feature == ?1  union all select "
    "atoms.feature, atoms.id, alias.expr   from atoms, alias  where atoms.id == alias.atom    and "
    "atoms.feature in (         select rev.feature           from updates fwd, updates rev          "
    "where rev.atom == fwd.atom            and fwd.feature == ?1     ) ";

} // namespace

Db::Statement& Engine::statement(Slot slot, const char* sql) {
    Db::Statement& s = *statements[slot];
    s.prepare(sql);
    return s;
}

bool Engine::evalExpr(const std::vector<unsigned char>& expr) {
    return RuleExpression::evalExpr(*cache, expr);
}

bool Engine::evalCond(unsigned feature, const std::vector<unsigned char>& blob) {
    return RuleExpression::evalCond(*cache, feature, blob);
}

bool Engine::stable() const {
    return pending.empty() && pendingValues.empty() && fixerQueue.empty();
}

SmartPtr<Transition> Engine::doTransition(SmartPtr<State> state, SmartPtr<Transition> transition, bool all) {
    log(Logger::kInfo, ">>> begin doTransition\n");
    cache = new StateCache(database, state);
    // Every call starts from empty queues: work a call that gave up left behind belongs to
    // that call's settings, not to this one.
    pending.clear();
    pendingValues.clear();
    fixerQueue.clear();
    struct Cleanup {
        Engine& engine;
        ~Cleanup() {
            engine.cache = nullptr;
            engine.pending.clear();
            engine.pendingValues.clear();
            engine.fixerQueue.clear();
        }
    } cleanup{*this};

    log(Logger::kInfo, "input transition:\n");
    if (logs(Logger::kVerbose))
        transition->print(logger);
    readInput(*transition);

    int remain = maxPasses;
    while (!stable() && remain > 0) {
        log(Logger::kInfo, "... looping (%d remain)\n", remain);
        applyQueue();
        doEvalAliases();
        doEvalConditions();
        doOneTransition();
        doSetters();
        doFixers(remain % 2 == 0);
        --remain;
    }
    // Only a call whose last pass still left work has given up.
    if (!stable())
        log(Logger::kError, "!!! state engine gave up trying to find a stable state\n");

    SmartPtr<Transition> result = cache->getTransitions(all);
    log(Logger::kInfo, "output transition:\n");
    if (logs(Logger::kVerbose))
        result->print(logger);
    log(Logger::kInfo, "<<< end transition\n");
    return result;
}

void Engine::readInput(const Transition& transition) {
    Db::Statement& input = statement(InputSlot, inputSql);
    for (const auto& [name, value] : transition.getValueTransitions()) {
        const std::string text = value;
        input << name << text;
        while (input.next()) {
            uint32_t feature = 0, atom = 0;
            std::string datatype;
            input >> feature >> datatype >> atom;
            if (datatype != "enum") {
                pending.emplace_back(feature, 0);
                pendingValues.emplace(feature, value);
            } else {
                pending.emplace_back(feature, atom);
            }
        }
    }
}

void Engine::applyQueue() {
    for (const auto& [feature, atom] : pending) {
        if (atom != 0) {
            cache->setSelected(static_cast<int>(atom));
            continue;
        }
        auto value = pendingValues.find(feature);
        cache->setValue(feature, value == pendingValues.end() ? PropertyValue() : value->second);
    }
}

void Engine::doEvalAliases() {
    Db::Statement& aliases = statement(AliasesSlot, aliasesSql);
    log(Logger::kInfo, "--> doEvalAliases\n");
    const size_t given = pending.size();
    std::set<uint32_t> seen;
    for (size_t i = 0; i < given; ++i) {
        aliases << pending[i].first;
        while (aliases.next()) {
            uint32_t feature = 0, atom = 0;
            std::vector<unsigned char> blob;
            aliases >> feature >> atom >> blob;
            if (!seen.insert(atom).second)
                continue;
            log(Logger::kVerbose, "evaluating expr for alias 0x%X\n", atom);
            if (evalExpr(blob) && !cache->isSelected(static_cast<int>(atom))) {
                log(Logger::kVerbose, "selecting 0x%X for alias feature 0x%X\n", atom, feature);
                pending.emplace_back(feature, atom);
            }
        }
    }
    for (size_t i = given; i < pending.size(); ++i)
        cache->setSelected(static_cast<int>(pending[i].second));
}

void Engine::doEvalConditions() {
    Db::Statement& conditions = statement(ConditionsSlot, conditionsSql);
    log(Logger::kInfo, "--> doEvalConditions\n");
    for (const auto& entry : pending) {
        conditions << entry.first;
        while (conditions.next()) {
            uint32_t feature = 0;
            int id = 0;
            std::vector<unsigned char> blob;
            conditions >> feature >> id >> blob;
            log(Logger::kVerbose, "evaluating expr for condition 0x%X\n", static_cast<unsigned>(id));
            cache->setCondition(id, evalCond(feature, blob));
        }
    }
}

void Engine::doOneTransition() {
    Db::Statement& rules = statement(RulesSlot, rulesSql);
    log(Logger::kInfo, "--> doOneTransition\n");
    for (const auto& entry : pending) {
        log(Logger::kVerbose, "running rules for 0x%X\n", entry.first);
        rules << entry.first;
        while (rules.next()) {
            int atom = 0;
            uint32_t feature = 0;
            std::vector<unsigned char> blob;
            rules >> atom >> feature >> blob;
            log(Logger::kVerbose, "evaluating expr for 0x%X\n", static_cast<unsigned>(atom));
            const bool enabled = !evalExpr(blob);
            if (enabled == cache->getEnabled(atom))
                continue;
            cache->setEnabled(atom, enabled);
            if (!enabled && cache->isSelected(atom)) {
                log(Logger::kVerbose, "queueing fixer for feature 0x%X\n", feature);
                fixerQueue.push_back(feature);
            }
        }
    }
    for (const auto& [feature, atom] : pending) {
        if (!cache->getEnabled(static_cast<int>(atom))) {
            log(Logger::kVerbose, "queueing fixer for transitioned feature 0x%X\n", feature);
            fixerQueue.push_back(feature);
        }
    }
}

void Engine::doSetters() {
    pendingValues.clear();
    Db::Statement& setters = statement(SettersSlot, settersSql);
    log(Logger::kInfo, "--> doSetters\n");
    std::vector<std::pair<uint32_t, uint32_t>> produced;
    for (const auto& entry : pending) {
        log(Logger::kVerbose, "running setters for 0x%X\n", entry.first);
        setters << entry.first;
        while (setters.next()) {
            uint32_t feature = 0, atom = 0;
            std::vector<unsigned char> blob;
            std::string value;
            setters >> feature >> atom >> blob >> value;
            log(Logger::kVerbose, "evaluating setter expr for feature 0x%X\n", feature);
            if (!evalExpr(blob))
                continue;
            log(Logger::kVerbose, "setter for feature 0x%X selected %s\n", feature, value.c_str());
            pendingValues.emplace(feature, PropertyValue(value));
            produced.emplace_back(feature, 0);
        }
    }
    pending = std::move(produced);
}

void Engine::doFixers() {
    doFixers(false);
}

void Engine::doFixers(bool requeue) {
    Db::Statement& fixers = statement(FixersSlot, fixersSql);
    log(Logger::kInfo, "--> doFixers\n");
    std::vector<uint32_t> waiting;
    for (const uint32_t feature : fixerQueue) {
        fixers << feature;
        log(Logger::kVerbose, "running fixers for 0x%X\n", feature);
        bool done = false;
        while (!done && fixers.next()) {
            int atom = 0;
            uint32_t owner = 0;
            std::vector<unsigned char> blob;
            fixers >> atom >> owner >> blob;
            log(Logger::kVerbose, "evaluating fixer expr for 0x%X\n", static_cast<unsigned>(atom));
            if (!evalExpr(blob))
                continue;
            if (cache->getEnabled(atom)) {
                log(Logger::kVerbose, "fixer selected atom 0x%X\n", static_cast<unsigned>(atom));
                pending.emplace_back(owner, static_cast<uint32_t>(atom));
                done = true;
            } else if (requeue) {
                waiting.push_back(owner);
                log(Logger::kVerbose, "queueing fixer to run again for feature 0x%X\n", owner);
                done = true;
            } else {
                log(Logger::kVerbose, "skipping disabled selection for atom 0x%X\n",
                    static_cast<unsigned>(atom));
            }
        }
        if (done)
            continue;
        log(Logger::kWarning, "!!! feature 0x%X was not fixed\n", feature);
        if (!tryResolve(feature))
            waiting.push_back(feature);
    }
    fixerQueue = std::move(waiting);
}

void Engine::doResolve(unsigned feature) {
    tryResolve(feature);
}

bool Engine::tryResolve(unsigned feature) {
    Db::Statement& resolve = statement(ResolveSlot, resolveSql);
    log(Logger::kInfo, "--> doResolve\n");
    resolve << feature;
    while (resolve.next()) {
        int atom = 0;
        resolve >> atom;
        if (!cache->getEnabled(atom))
            continue;
        pending.emplace_back(feature, static_cast<uint32_t>(atom));
        resolve.reset();
        log(Logger::kVerbose, "feature 0x%X was resolved to 0x%X\n", feature, static_cast<unsigned>(atom));
        return true;
    }
    log(Logger::kError, "!!! all options for feature 0x%X are disabled, cannot be resolved\n", feature);
    return false;
}

} // namespace Qvist::State
