// The feature-rule engine: the rules of every plug-in merged into one in-memory SQLite
// database, the queries about features, options and annotations, and the transition that
// turns a requested change of settings into the complete change the rules allow. Transitions
// read the rules from in-memory tables copied from the database after the rules last changed.
#pragma once
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "db/Database.h"
#include "properties/PropertyValue.h"
#include "properties/State.h"
#include "properties/Transition.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Qvist::Services {
class Logger;
}
namespace Qvist::State {
class RuleTables;
class StateCache;
} // namespace Qvist::State

namespace Qvist::State {

class Engine : public virtual RefCount {
public:
    Engine(std::string name, SmartPtr<Services::Logger> logger);
    ~Engine() override;

    // Attaches the rule file at `path` ("qv:" + archive + "\" + entry for a packaged file) and
    // copies its rules in under `plugin`. A failure leaves the rules as they were and throws.
    void loadRules(const std::string& path, const std::string& plugin, const std::string& version);
    bool pluginLoaded(const std::string& plugin, const std::string& version);
    void setEnabledPlugins(const std::list<std::string>& plugins);
    std::set<std::string> getLoadedPluginsFeatures();
    void makeBackup(std::string path);

    SmartPtr<Transition> getInitialState();
    std::list<std::string> getAllFeatures();
    std::list<std::string> getOptions(const std::string& feature);
    std::list<std::pair<std::string, std::string>> getAnnotation(const std::string& feature);
    std::list<std::string> getFeaturesByAnnotation(const std::string& key, const std::string& value);
    // Appends name, datatype, option and initial option per option of every 'devmode' feature
    // of an enabled plug-in.
    void getAllFeatureDetail(std::vector<std::string>& out);

    // The consistent change set for `transition` applied to `state`: with `all` false only
    // what differs from the state, with `all` true everything decided or looked up.
    SmartPtr<Transition> doTransition(SmartPtr<State> state, SmartPtr<Transition> transition, bool all);

    // Orders two dotted version texts by their numeric parts ("1.10" is above "1.5").
    static int compareVersions(const std::string& left, const std::string& right);

private:
    void doEvalAliases();
    void doEvalConditions();
    void doOneTransition();
    void doSetters();
    void doFixers();
    void doFixers(bool requeue);
    void doResolve(unsigned feature);
    bool tryResolve(unsigned feature);
    bool evalExpr(const std::vector<unsigned char>& expr);
    bool evalCond(unsigned feature, const std::vector<unsigned char>& blob);

    void readInput(const Transition& transition);
    void applyQueue();
    bool stable() const;
    void copyRules(const std::string& plugin, const std::string& version);
    static std::string ruleFileUri(const std::string& path);
    void refuseCode();
    void rollbackLoad();
    void log(int level, const char* format, ...) __attribute__((format(printf, 3, 4)));
    bool logs(int level) const;
    // The rule tables, read from the database when the rules changed since they were last read.
    const RuleTables& rules();

    SmartPtr<Services::Logger> logger;
    Db::Database database;
    std::shared_ptr<const RuleTables> tables;
    SmartPtr<StateCache> cache;
    std::vector<std::pair<uint32_t, uint32_t>> pending;
    std::map<uint32_t, PropertyValue> pendingValues;
    std::vector<uint32_t> fixerQueue;
};

} // namespace Qvist::State
