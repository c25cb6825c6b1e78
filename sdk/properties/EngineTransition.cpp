// The engine's transition: a requested change is applied pass after pass (aliases,
// conditions, enabling rules, setters, fixers) until the settings are stable under the rules.
#include "properties/Engine.h"

#include "properties/RuleExpression.h"
#include "properties/RuleTables.h"
#include "properties/StateCache.h"

#include "services/logger/Logger.h"

#include <set>

namespace Qvist::State {

using Services::Logger;

namespace {

const int maxPasses = 10;

} // namespace

const RuleTables& Engine::rules() {
    if (!tables)
        tables = std::make_shared<const RuleTables>(RuleTables::load(database));
    return *tables;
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
    rules();
    cache = new StateCache(tables, state);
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
    const RuleTables& tables = rules();
    for (const auto& [name, value] : transition.getValueTransitions()) {
        const RuleTables::Feature* feature = tables.feature(name);
        if (!feature)
            continue;
        const std::string text = value;
        const auto id = static_cast<uint32_t>(feature->id);
        for (const RuleTables::Atom* option : tables.options(feature->id)) {
            if (!option->textOption || (option->option != text && option->option != "#value"))
                continue;
            if (feature->datatype != "enum") {
                pending.emplace_back(id, 0);
                pendingValues.emplace(id, value);
            } else {
                pending.emplace_back(id, static_cast<uint32_t>(option->id));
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
    log(Logger::kInfo, "--> doEvalAliases\n");
    const size_t given = pending.size();
    std::set<uint32_t> seen;
    for (size_t i = 0; i < given; ++i) {
        rules().forEachAlias(pending[i].first, [&](const RuleTables::AtomRule& row) {
            const uint32_t atom = row.atom;
            if (!seen.insert(atom).second)
                return;
            log(Logger::kVerbose, "evaluating expr for alias 0x%X\n", atom);
            if (evalExpr(row.expr) && !cache->isSelected(static_cast<int>(atom))) {
                log(Logger::kVerbose, "selecting 0x%X for alias feature 0x%X\n", atom, row.feature);
                pending.emplace_back(row.feature, atom);
            }
        });
    }
    for (size_t i = given; i < pending.size(); ++i)
        cache->setSelected(static_cast<int>(pending[i].second));
}

void Engine::doEvalConditions() {
    log(Logger::kInfo, "--> doEvalConditions\n");
    for (const auto& entry : pending) {
        rules().forEachCondition(entry.first, [&](const RuleTables::Condition& row) {
            log(Logger::kVerbose, "evaluating expr for condition 0x%X\n", static_cast<unsigned>(row.id));
            cache->setCondition(row.id, evalCond(row.feature, row.expr));
        });
    }
}

void Engine::doOneTransition() {
    log(Logger::kInfo, "--> doOneTransition\n");
    for (const auto& entry : pending) {
        log(Logger::kVerbose, "running rules for 0x%X\n", entry.first);
        for (const RuleTables::AtomRule& row : rules().rules(entry.first)) {
            const int atom = static_cast<int>(row.atom);
            log(Logger::kVerbose, "evaluating expr for 0x%X\n", static_cast<unsigned>(atom));
            const bool enabled = !evalExpr(row.expr);
            if (enabled == cache->getEnabled(atom))
                continue;
            cache->setEnabled(atom, enabled);
            if (!enabled && cache->isSelected(atom)) {
                log(Logger::kVerbose, "queueing fixer for feature 0x%X\n", row.feature);
                fixerQueue.push_back(row.feature);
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
    log(Logger::kInfo, "--> doSetters\n");
    std::vector<std::pair<uint32_t, uint32_t>> produced;
    for (const auto& entry : pending) {
        log(Logger::kVerbose, "running setters for 0x%X\n", entry.first);
        for (const RuleTables::Setter& row : rules().setters(entry.first)) {
            log(Logger::kVerbose, "evaluating setter expr for feature 0x%X\n", row.feature);
            if (!evalExpr(row.expr))
                continue;
            log(Logger::kVerbose, "setter for feature 0x%X selected %s\n", row.feature, row.value.c_str());
            pendingValues.emplace(row.feature, PropertyValue(row.value));
            produced.emplace_back(row.feature, 0);
        }
    }
    pending = std::move(produced);
}

void Engine::doFixers() {
    doFixers(false);
}

void Engine::doFixers(bool requeue) {
    log(Logger::kInfo, "--> doFixers\n");
    std::vector<uint32_t> waiting;
    for (const uint32_t feature : fixerQueue) {
        log(Logger::kVerbose, "running fixers for 0x%X\n", feature);
        bool done = false;
        for (const RuleTables::AtomRule& row : rules().fixers(feature)) {
            const int atom = static_cast<int>(row.atom);
            const uint32_t owner = row.feature;
            log(Logger::kVerbose, "evaluating fixer expr for 0x%X\n", static_cast<unsigned>(atom));
            if (!evalExpr(row.expr))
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
            if (done)
                break;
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
    log(Logger::kInfo, "--> doResolve\n");
    for (const RuleTables::Atom* option : rules().options(feature)) {
        const int atom = static_cast<int>(option->id);
        if (!cache->getEnabled(atom))
            continue;
        pending.emplace_back(feature, static_cast<uint32_t>(atom));
        log(Logger::kVerbose, "feature 0x%X was resolved to 0x%X\n", feature, static_cast<unsigned>(atom));
        return true;
    }
    log(Logger::kError, "!!! all options for feature 0x%X are disabled, cannot be resolved\n", feature);
    return false;
}

} // namespace Qvist::State
