// One transition of the rule engine under 100, 1,000 and 10,000 rules, against a walk of the
// same rules done by hand in the same run: the rule file read once into plain in-memory tables,
// and each transition walked over them with the same rule evaluation (the change selected, every
// enabling rule of the changed feature evaluated against the selection and the settings, each
// enabled flag that differs from the settings recorded) into the same kind of result. Prints the
// time per transition, how it grows with the rule count, and the engine's time as a ratio of
// the walk's; the rules query stepped with SQLite directly is an extra line.
#include "properties/BasicState.h"
#include "properties/Engine.h"
#include "services/logger/NullLogger.h"

#include <qvplatform.h>

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

using namespace Qvist;
using namespace Qvist::State;

namespace {

// A rule file with one "Hub" feature (options a = 2, b = 3) and `rules` features of two options
// each, whose second option is disabled while the hub is at b: a change of the hub runs every
// rule once. The files live in the program's scratch platform root.
std::string ruleFile(int rules) {
    const std::string path = QvPlatform::root() + "/rules" + std::to_string(rules) + ".db";
    if (std::filesystem::exists(path))
        return path;
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db,
                 "begin;"
                 "create table metadata (key text primary key, value text);"
                 "create table features (id integer primary key, name text unique, plugin text,"
                 " datatype text, initial object);"
                 "create table atoms (id integer primary key, feature integer, option text, initial int);"
                 "create table updates (feature integer, atom integer, primary key(feature, atom));"
                 "create table expressions (atom integer primary key, expr blob);"
                 "create table alias (atom integer primary key, expr blob);"
                 "create table setters (atom integer, expr blob, val object, primary key(atom, val));"
                 "create table fixers (feature integer, atom integer, priority int, expr blob,"
                 " primary key(feature, priority, atom));"
                 "create table conditions (id integer primary key, feature integer, expr blob);"
                 "create table annotations (feature integer, key text, value text);"
                 "insert into metadata values ('version', '1.8');"
                 "insert into features values (1, 'Hub', null, 'enum', 2);"
                 "insert into atoms values (2, 1, 'a', 1);"
                 "insert into atoms values (3, 1, 'b', 1);",
                 nullptr, nullptr, nullptr);
    for (int i = 0; i < rules; ++i) {
        const std::string feature = std::to_string(10 + i);
        const std::string x = std::to_string(100000 + 2 * i), y = std::to_string(100001 + 2 * i);
        const std::string sql = "insert into features values (" + feature + ", 'F" + feature +
                                "', null, 'enum', " + x + ");insert into atoms values (" + x + ", " +
                                feature + ", 'x', 1);insert into atoms values (" + y + ", " + feature +
                                ", 'y', 1);insert into updates values (1, " + y +
                                ");insert into expressions values (" + y + ", x'00000003');";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_exec(db, "commit;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return path;
}

SmartPtr<Engine> loadedEngine(int rules) {
    SmartPtr<Engine> engine(new Engine("bench", SmartPtr<Services::Logger>(new Services::NullLogger)));
    engine->loadRules(ruleFile(rules), "bench", "1");
    return engine;
}

void EngineTransition(benchmark::State& state) {
    const int rules = static_cast<int>(state.range(0));
    SmartPtr<Engine> engine = loadedEngine(rules);
    SmartPtr<BasicState> settings(new BasicState);
    settings->apply(engine->getInitialState());
    SmartPtr<Transition> change(new Transition("Hub", PropertyValue("b")));
    size_t changes = 0;
    for (auto _ : state) {
        SmartPtr<Transition> result = engine->doTransition(settings, change, false);
        changes = result->getValueTransitions().size() + result->getEnabledTransitions().size();
        benchmark::DoNotOptimize(result.get());
    }
    state.counters["rules"] = rules;
    state.counters["changes"] = static_cast<double>(changes);
}

// The rule file's features, options and enabling rules as plain in-memory tables.
struct PlainRules {
    struct Atom {
        int feature = 0;
        std::string option;
    };
    struct Rule {
        int atom = 0;
        std::vector<unsigned char> expr;
    };
    std::unordered_map<std::string, int> featureIds;
    std::unordered_map<int, std::string> featureNames;
    std::unordered_map<int, Atom> atoms;
    std::unordered_map<int, std::vector<int>> options;   // by feature
    std::unordered_map<int, std::vector<Rule>> enabling; // by the feature whose change runs them
    size_t otherRules = 0; // aliases, conditions, setters and fixers: none in these files
};

PlainRules plainRules(int rules) {
    PlainRules plain;
    sqlite3* db = nullptr;
    sqlite3_open(ruleFile(rules).c_str(), &db);
    auto each = [db](const char* sql, auto row) {
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &query, nullptr);
        while (sqlite3_step(query) == SQLITE_ROW)
            row(query);
        sqlite3_finalize(query);
    };
    auto text = [](sqlite3_stmt* q, int column) {
        const unsigned char* t = sqlite3_column_text(q, column);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    };
    each("select id, name from features", [&](sqlite3_stmt* q) {
        plain.featureIds[text(q, 1)] = sqlite3_column_int(q, 0);
        plain.featureNames[sqlite3_column_int(q, 0)] = text(q, 1);
    });
    each("select id, feature, option from atoms order by id", [&](sqlite3_stmt* q) {
        const int id = sqlite3_column_int(q, 0), feature = sqlite3_column_int(q, 1);
        plain.atoms[id] = {feature, text(q, 2)};
        plain.options[feature].push_back(id);
    });
    each("select updates.feature, updates.atom, expressions.expr from updates, expressions"
         " where expressions.atom == updates.atom order by updates.atom",
         [&](sqlite3_stmt* q) {
             const auto* blob = static_cast<const unsigned char*>(sqlite3_column_blob(q, 2));
             plain.enabling[sqlite3_column_int(q, 0)].push_back(
                 {sqlite3_column_int(q, 1),
                  std::vector<unsigned char>(blob, blob + sqlite3_column_bytes(q, 2))});
         });
    for (const char* table : {"alias", "setters", "fixers", "conditions"})
        each((std::string("select count(*) from ") + table).c_str(),
             [&](sqlite3_stmt* q) { plain.otherRules += static_cast<size_t>(sqlite3_column_int(q, 0)); });
    sqlite3_close(db);
    return plain;
}

// The settings as plain maps: each feature's value, and the feature and option pairs disabled.
struct PlainSettings {
    std::unordered_map<std::string, std::string> values;
    std::set<std::pair<std::string, std::string>> disabled;
};

// The change set of one requested change, in the containers a transition holds.
struct PlainResult {
    std::map<std::string, std::string> values;
    std::map<std::pair<std::string, std::string>, bool> enabled;
};

// One transition walked by hand: `feature` set to `option`, then every enabling rule of the
// feature evaluated (terms of big-endian words, true when one term holds) against the new
// selection and the settings, and each enabled flag that differs from the settings recorded.
PlainResult walk(const PlainRules& rules, const PlainSettings& settings, const std::string& feature,
                 const std::string& option) {
    PlainResult result;
    const int changed = rules.featureIds.at(feature);
    std::unordered_map<int, bool> selected;
    for (const int id : rules.options.at(changed))
        selected[id] = rules.atoms.at(id).option == option;
    auto isSelected = [&](int id) {
        if (auto known = selected.find(id); known != selected.end())
            return known->second;
        auto atom = rules.atoms.find(id);
        if (atom == rules.atoms.end())
            return false;
        auto value = settings.values.find(rules.featureNames.at(atom->second.feature));
        return selected[id] = value != settings.values.end() && value->second == atom->second.option;
    };
    auto holds = [&](const std::vector<unsigned char>& expr) {
        bool term = true;
        for (size_t at = 0; at + 4 <= expr.size(); at += 4) {
            const auto word = static_cast<int32_t>(uint32_t(expr[at]) << 24 | uint32_t(expr[at + 1]) << 16 |
                                                   uint32_t(expr[at + 2]) << 8 | uint32_t(expr[at + 3]));
            if (word == 0) {
                if (term)
                    return true;
                term = true;
            } else if (word == 1 || word == -1) {
                term = word == 1;
            } else if (term) {
                term = word > 1 ? isSelected(word) : !isSelected(-word);
            }
        }
        return term;
    };
    if (auto now = settings.values.find(feature); now == settings.values.end() || now->second != option)
        result.values[feature] = option;
    if (auto rows = rules.enabling.find(changed); rows != rules.enabling.end())
        for (const PlainRules::Rule& rule : rows->second) {
            const PlainRules::Atom& atom = rules.atoms.at(rule.atom);
            std::pair<std::string, std::string> pair(rules.featureNames.at(atom.feature), atom.option);
            const bool enabled = !holds(rule.expr);
            if (enabled != (settings.disabled.count(pair) == 0))
                result.enabled.emplace(std::move(pair), enabled);
        }
    return result;
}

// The walk over the same rules and the same settings as EngineTransition's.
void RulesWalk(benchmark::State& state) {
    const int rules = static_cast<int>(state.range(0));
    const PlainRules plain = plainRules(rules);
    PlainSettings settings;
    const SmartPtr<Transition> initial = loadedEngine(rules)->getInitialState();
    for (const auto& [name, value] : initial->getValueTransitions())
        settings.values[name] = static_cast<std::string>(value);
    size_t changes = 0;
    for (auto _ : state) {
        PlainResult result = walk(plain, settings, "Hub", "b");
        changes = result.values.size() + result.enabled.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["rules"] = rules;
    state.counters["changes"] = static_cast<double>(changes);
    state.counters["other rules"] = static_cast<double>(plain.otherRules);
}

// The rules query of a change of the hub stepped with SQLite on the same database and every
// blob read (an extra line: the engine no longer asks the database during a transition).
void RulesQuery(benchmark::State& state) {
    const int rules = static_cast<int>(state.range(0));
    sqlite3* db = nullptr;
    sqlite3_open(ruleFile(rules).c_str(), &db);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db,
                       " select atoms.id, atoms.feature, expressions.expr  from atoms, updates, expressions"
                       "  where updates.atom == atoms.id  and expressions.atom == atoms.id  and"
                       " updates.feature == ? ",
                       -1, &query, nullptr);
    for (auto _ : state) {
        sqlite3_bind_int(query, 1, 1);
        int64_t sum = 0;
        while (sqlite3_step(query) == SQLITE_ROW) {
            sum += sqlite3_column_int(query, 0) + sqlite3_column_int(query, 1);
            sum += sqlite3_column_bytes(query, 2);
            benchmark::DoNotOptimize(sqlite3_column_blob(query, 2));
        }
        sqlite3_reset(query);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
}

} // namespace

#define QV_RULES ->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)
BENCHMARK(RulesWalk) QV_RULES;
BENCHMARK(RulesQuery) QV_RULES;
BENCHMARK(EngineTransition) QV_RULES;

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& reporter) {
        std::printf("\nOne transition (microseconds), growth against 100 rules, and the engine's time / "
                    "the in-memory walk of the same rules (and / the SQLite rules query):\n");
        double base = 0;
        for (const char* rules : {"100", "1000", "10000"}) {
            const double engine = reporter.time(std::string("EngineTransition/") + rules);
            const double walked = reporter.time(std::string("RulesWalk/") + rules);
            const double query = reporter.time(std::string("RulesQuery/") + rules);
            if (engine <= 0 || walked <= 0 || query <= 0)
                continue;
            if (base == 0)
                base = engine;
            std::printf("  %6s rules: %10.1f us  x%6.1f of 100 rules  %6.2f us per rule  ratio %6.2f "
                        "(query %6.2f)\n",
                        rules, engine, engine / base, engine / std::atof(rules), engine / walked,
                        engine / query);
        }
    });
}
