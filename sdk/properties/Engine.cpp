// The engine's database side: the schema, loading and merging the plug-ins' rule files, the
// record of loaded plug-ins and the read-only queries.
#include "properties/Engine.h"

#include "db/Statement.h"
#include "properties/RuleTables.h"
#include "properties/StateCache.h"

#include "services/logger/Logger.h"

#include <sqlite3.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace Qvist::State {

using Services::Logger;

using Db::DatabaseException;

namespace {

const char* const schema = " create table metadata (key text primary key, value text);"
                           " create table features (id integer primary key, name text unique,"
                           " plugin text, datatype text, initial object);"
                           " create table atoms (id integer primary key,"
                           " feature integer references features(id), option text, initial int);"
                           " create index atoms_feature_idx on atoms(feature, option);"
                           " create index atoms_initial_idx on atoms(initial, feature, option);"
                           " create table updates (feature integer references features(id),"
                           " atom integer references atoms(id), primary key(feature, atom));"
                           " create index updates_atom_idx on updates(atom, feature);"
                           " create table expressions (atom integer primary key references atoms(id),"
                           " expr blob);"
                           " create table alias (atom integer primary key references atoms(id),"
                           " expr blob);"
                           " create table setters (atom integer references atoms(id), expr blob,"
                           " val object, primary key(atom, val));"
                           " create table fixers (feature integer references features(id),"
                           " atom integer references atoms(id), priority int, expr blob,"
                           " primary key(feature, priority, atom));"
                           " create table conditions (id integer primary key,"
                           " feature integer references features(id), expr blob);"
                           " create index conditions_feature_idx on conditions(feature);"
                           " create table annotations (feature integer references features(id),"
                           " key text, value text);"
                           " create index annotations_key_idx on annotations(key, feature);"
                           " create table loaded (plugin text primary key, enabled bool, version text); ";

const char* const mergeScript =
    " create temp table expr_merge(atom integer primary key, expr blob);  insert into expr_merge "
    "    select oldexpr.atom, oldexpr.expr || x'00000000' || newexpr.expr       from "
    "rules.expressions as newexpr, expressions as oldexpr      where newexpr.atom == oldexpr.atom;  "
    "insert or replace into updates select * from rules.updates;  insert or replace into "
    "expressions select * from rules.expressions;  insert or replace into expressions select * "
    "from temp.expr_merge;  insert or replace into setters select * from rules.setters;  insert or "
    "replace into conditions select * from rules.conditions;  insert or replace into annotations "
    "select * from rules.annotations;  drop table expr_merge; ";

// Frees a text made by sqlite3_mprintf.
struct SqliteFree {
    void operator()(char* text) const { sqlite3_free(text); }
};

// Closes a connection setting that could let a database file run code of its own in this
// connection: views and triggers are refused, schema functions are untrusted, extensions stay
// off, and the defensive mode blocks writes to the schema.
void harden(Db::Database& database) {
    sqlite3* handle = database.handle();
    const int options[] = {SQLITE_DBCONFIG_DEFENSIVE, SQLITE_DBCONFIG_TRUSTED_SCHEMA,
                           SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, SQLITE_DBCONFIG_ENABLE_TRIGGER,
                           SQLITE_DBCONFIG_ENABLE_VIEW};
    for (const int option : options) {
        const int on = option == SQLITE_DBCONFIG_DEFENSIVE ? 1 : 0;
        if (sqlite3_db_config(handle, option, on, nullptr) != SQLITE_OK)
            throw DatabaseException("Failed to configure the rule database: ", database);
    }
}

// The numeric parts of a dotted version text; a part without digits counts as 0.
std::vector<unsigned long> versionParts(const std::string& text) {
    std::vector<unsigned long> parts;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('.', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string part = text.substr(start, end - start);
        parts.push_back(std::strtoul(part.c_str(), nullptr, 10));
        start = end + 1;
    }
    return parts;
}

} // namespace

Engine::Engine(std::string /*name*/, SmartPtr<Services::Logger> logger_)
    : logger(logger_ ? logger_ : Services::Logger::getInstance()) {
    // One thread at a time uses an engine, so its connection needs no lock of its own.
    database.open(":memory:", false);
    // The journal stays (in memory): a rule file that fails half-way is rolled back with it.
    database.executeScript("PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY; ");
    harden(database);
    database.executeScript("PRAGMA trusted_schema=OFF; ");
    database.executeScript(schema);
    Db::Statement version(database, "insert into metadata values ('version', ?)");
    version << std::string("1.8");
    version.execute();
    log(Logger::kInfo, "loaded schema\n");
}

Engine::~Engine() = default;

bool Engine::logs(int level) const {
    const int mask = logger->getLogLevel();
    return (mask & level) != 0 && (mask & Logger::kEngine) != 0;
}

void Engine::log(int level, const char* format, ...) {
    if (!logs(level))
        return;
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    SmartPtr<Services::Logger> process = Services::Logger::getInstance();
    process->setFilter(Logger::kEngine | level);
    logger->printf(level, "%s", line);
    process->clearFilter();
}

int Engine::compareVersions(const std::string& left, const std::string& right) {
    std::vector<unsigned long> a = versionParts(left);
    std::vector<unsigned long> b = versionParts(right);
    const size_t n = std::max(a.size(), b.size());
    a.resize(n, 0);
    b.resize(n, 0);
    return a < b ? -1 : (b < a ? 1 : 0);
}

void Engine::loadRules(const std::string& path, const std::string& plugin, const std::string& version) {
    tables.reset();
    const std::string name = ruleFileUri(path);
    log(Logger::kInfo, "loading rules %s (plugin %s, version %s)\n", name.c_str(), plugin.c_str(),
        version.c_str());
    std::unique_ptr<char, SqliteFree> attach(sqlite3_mprintf("attach %Q as rules;", name.c_str()));
    if (!attach) {
        log(Logger::kError, "failed to allocate memory");
        return;
    }
    try {
        database.executeScript(attach.get());
    } catch (const DatabaseException& e) {
        log(Logger::kError, "failed to attach:%s\n", e.msg().c_str());
        throw DatabaseException("Cannot load the rule file " + path + ": " + e.msg());
    }
    attach.reset();
    // The copy runs under a savepoint: a file that fails half-way leaves nothing behind.
    try {
        database.executeScript("savepoint load_rules;");
        refuseCode();
        copyRules(plugin, version);
        database.executeScript("release load_rules;");
    } catch (const DatabaseException& e) {
        rollbackLoad();
        database.executeScript("detach rules;");
        log(Logger::kError, "!!! error while loading plugin: %s\n", e.repr().c_str());
        throw;
    }
    database.executeScript("detach rules;");
    log(Logger::kInfo, "finished loading plugin\n");
}

// A rule file is only read: opened read-only and as immutable, so that nothing beside it (a
// journal left by a crashed writer) is ever rolled back into it. Packages ("qv:") are served by
// the in-memory file system.
std::string Engine::ruleFileUri(const std::string& path) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    uri += path.rfind("qv:", 0) == 0 ? "?vfs=qvVFSMem&mode=ro&immutable=1" : "?mode=ro&immutable=1";
    return uri;
}

void Engine::refuseCode() {
    Db::Statement code(database, "select count(*) from rules.sqlite_master"
                                 " where type == 'view' or type == 'trigger'");
    int count = 0;
    if (code.next())
        code >> count;
    if (count != 0)
        throw DatabaseException("rule file holds views or triggers");
}

void Engine::rollbackLoad() {
    if (sqlite3_get_autocommit(database.handle()))
        return;
    try {
        database.executeScript("rollback to load_rules; release load_rules;");
    } catch (const DatabaseException&) {
        // Nothing more can be undone; the caller gets the first error.
    }
}

void Engine::copyRules(const std::string& plugin, const std::string& version) {
    Db::Statement features(database, "insert or replace into features(id, name, plugin, datatype, "
                                     "initial) select id, name, ?, datatype, initial from rules.features ");
    features << plugin;
    features.execute();
    database.executeScript(mergeScript);

    Db::Statement fileVersion(database, "select value from rules.metadata where key == 'version'");
    if (fileVersion.next()) {
        std::string v;
        fileVersion >> v;
        if (compareVersions(v, "1.5") >= 0)
            database.executeScript(" insert or replace into alias select * from rules.alias; ");
        if (compareVersions(v, "1.6") >= 0)
            database.executeScript(" insert or replace into fixers select * from rules.fixers; ");
        else
            database.executeScript(" insert or replace into fixers     select feature, atom, 0, expr "
                                   "from rules.fixers; ");
        if (compareVersions(v, "1.7") >= 0)
            database.executeScript(" insert or replace into atoms select * from rules.atoms; ");
        else
            database.executeScript(" insert or replace into atoms     select id, feature, option, 1 "
                                   "from rules.atoms; ");
    }
    fileVersion.reset();
    Db::Statement loaded(database,
                         "insert or replace into loaded(plugin, enabled, version) values (?, 1, ?)");
    loaded << plugin << version;
    loaded.execute();
}

bool Engine::pluginLoaded(const std::string& plugin, const std::string& version) {
    try {
        Db::Statement check(database, "select 1 from loaded where plugin == ? and version == ?");
        check << plugin << version;
        return check.next();
    } catch (const DatabaseException& e) {
        log(Logger::kError, "failed to check plugin existence:%s\n", e.msg().c_str());
        return false;
    }
}

void Engine::setEnabledPlugins(const std::list<std::string>& plugins) {
    try {
        database.executeScript("begin transaction");
        database.executeScript("update loaded set enabled = 0;");
        Db::Statement enable(database, "update loaded    set enabled = 1  where plugin == ? ");
        for (const std::string& plugin : plugins) {
            enable << plugin;
            enable.execute();
        }
        database.executeScript("commit;");
    } catch (const DatabaseException& e) {
        log(Logger::kError, "!!! error while enabling plugin: %s\n", e.repr().c_str());
        // Leave no transaction open: every later statement would run inside it.
        if (!sqlite3_get_autocommit(database.handle())) {
            try {
                database.executeScript("rollback;");
            } catch (const DatabaseException&) {
            }
        }
        throw;
    }
}

std::set<std::string> Engine::getLoadedPluginsFeatures() {
    std::set<std::string> names;
    Db::Statement query(database, " select features.name  from features, loaded  where "
                                  "features.plugin == loaded.plugin  and loaded.enabled == 1  order by "
                                  "features.name ");
    while (query.next()) {
        std::string name;
        query >> name;
        names.insert(name);
    }
    return names;
}

void Engine::makeBackup(std::string path) {
    database.saveDb(path);
}

SmartPtr<Transition> Engine::getInitialState() {
    SmartPtr<Transition> initial(new Transition());
    Db::Statement values(database, "select features.name,     case features.datatype         when "
                                   "'enum' then             (select atoms.option             from atoms "
                                   "            where features.initial == atoms.id)         else        "
                                   "     features.initial     end from features ");
    while (values.next()) {
        std::string name, value;
        values >> name >> value;
        initial->addValueTransition(name, PropertyValue(value));
    }
    Db::Statement disabled(database, "select features.name, atoms.option, atoms.initial   from "
                                     "features, atoms  where atoms.feature == features.id  and "
                                     "atoms.initial == 0 ");
    while (disabled.next()) {
        std::string name, option;
        disabled >> name >> option;
        initial->addEnabledTransition(name, option, false);
    }
    return initial;
}

namespace {

// The first column of every row, as text.
std::list<std::string> column(Db::Statement& query) {
    std::list<std::string> out;
    while (query.next()) {
        std::string text;
        query >> text;
        out.push_back(text);
    }
    return out;
}

} // namespace

std::list<std::string> Engine::getAllFeatures() {
    Db::Statement query(database, " select features.name from features ");
    return column(query);
}

std::list<std::string> Engine::getOptions(const std::string& feature) {
    Db::Statement query(database, " select atoms.option  from atoms INNER JOIN features  on "
                                  "features.name = ?  and features.id == atoms.feature ");
    query << feature;
    return column(query);
}

std::list<std::pair<std::string, std::string>> Engine::getAnnotation(const std::string& feature) {
    std::list<std::pair<std::string, std::string>> out;
    Db::Statement query(database, " select annotations.key, annotations.value  from features, "
                                  "annotations  where annotations.feature == features.id  and "
                                  "features.name == ? ");
    query << feature;
    while (query.next()) {
        std::string key, value;
        query >> key >> value;
        out.emplace_back(key, value);
    }
    return out;
}

std::list<std::string> Engine::getFeaturesByAnnotation(const std::string& key, const std::string& value) {
    Db::Statement query(database, " select features.name  from features, annotations  where "
                                  "annotations.feature == features.id  and annotations.key == ?  and "
                                  "(annotations.value == ? or annotations.value glob ?)");
    query << key << value << value;
    return column(query);
}

void Engine::getAllFeatureDetail(std::vector<std::string>& out) {
    std::map<std::string, std::string> initialOptions;
    Db::Statement initial(database, " select atoms.id, atoms.option from atoms, features  where "
                                    "features.initial == atoms.id and features.datatype == 'enum' ");
    while (initial.next()) {
        unsigned id = 0;
        std::string option;
        initial >> id >> option;
        initialOptions[std::to_string(id)] = option;
    }
    Db::Statement detail(
        database,
        "  select features.name, features.datatype, atoms.option, features.initial     from features, "
        "atoms    where features.id == atoms.feature      and exists (select 1                    from "
        "annotations                   where annotations.key == 'devmode'                     and "
        "annotations.feature == features.id)      and exists (select 1                    from loaded  "
        "                 where loaded.enabled == 1                     and loaded.plugin == "
        "features.plugin)  order by features.name ");
    while (detail.next()) {
        std::string name, datatype, option, initialValue;
        detail >> name >> datatype >> option >> initialValue;
        out.push_back(name);
        out.push_back(datatype);
        out.push_back(option);
        if (datatype == "enum") {
            auto found = initialOptions.find(initialValue);
            out.push_back(found == initialOptions.end() ? std::string() : found->second);
        } else {
            out.push_back(initialValue);
        }
    }
}

} // namespace Qvist::State
