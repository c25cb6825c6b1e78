// One transition of the rule engine under 100, 1,000 and 10,000 rules, against the floor of the
// same work done by hand in the same run: the rules query stepped with SQLite directly and
// every blob read. Prints the time per transition, how it grows with the rule count, and the
// engine's time as a ratio of the floor.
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
#include <memory>
#include <string>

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
    for (auto _ : state) {
        SmartPtr<Transition> result = engine->doTransition(settings, change, false);
        benchmark::DoNotOptimize(result.get());
    }
    state.counters["rules"] = rules;
}

// The floor: the same database, the rules query of a change of the hub stepped by hand and
// every blob read, as the engine's one pass must do at least.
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
BENCHMARK(RulesQuery) QV_RULES;
BENCHMARK(EngineTransition) QV_RULES;

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& reporter) {
        std::printf("\nOne transition (microseconds), growth against 100 rules, and the engine's time / "
                    "the hand-stepped rules query:\n");
        double base = 0;
        for (const char* rules : {"100", "1000", "10000"}) {
            const double engine = reporter.time(std::string("EngineTransition/") + rules);
            const double floor = reporter.time(std::string("RulesQuery/") + rules);
            if (engine <= 0 || floor <= 0)
                continue;
            if (base == 0)
                base = engine;
            std::printf("  %6s rules: %10.1f us  x%6.1f of 100 rules  %6.2f us per rule  ratio %6.2f\n",
                        rules, engine, engine / base, engine / std::atof(rules), engine / floor);
        }
    });
}
