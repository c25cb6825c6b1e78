// The rule database of the engine: loading and merging zipped rule files, file versions,
// unsafe and broken files, the plug-in record and the read-only queries.
#include "RuleFiles.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "properties/Engine.h"
#include "testing/CaptureLogger.h"
#include "testing/Golden.h"
#include "testing/PlatformRoot.h"
#include "testing/ZipBuilder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include <algorithm>
#include <sstream>

using Qvist::SmartPtr;
using Qvist::Db::Database;
using Qvist::Db::DatabaseException;
using Qvist::Db::Statement;
using Qvist::State::Engine;
using QvTesting::makeRuleFile;
using QvTesting::RuleFile;

namespace {

SmartPtr<Engine> newEngine() {
    return SmartPtr<Engine>(
        new Engine("rules", SmartPtr<Qvist::Services::Logger>(
                                new QvTesting::CaptureLogger("error|warning|info|verbose|engine"))));
}

// Reads the working database through a backup copy.
class Backup {
public:
    // The backup has to be written before it is opened. It is a snapshot: rules loaded into the
    // engine afterwards do not show in it. The path is fixed within one test root, so two of these
    // alive at once would share one file.
    explicit Backup(Engine& engine) : path(QvTesting::currentRoot() + "/backup.db") {
        engine.makeBackup(path);
        db.open(path);
    }
    // The query must yield two columns, which are read as text: a key "version" with value "1.8"
    // gives "version=1.8;". No rows give an empty string, so a test can tell a missing row from
    // one that holds 0.
    std::string rows(const std::string& sql) {
        Statement query(db, sql);
        std::string out;
        while (query.next()) {
            std::string a, b;
            query >> a >> b;
            out += a + "=" + b + ";";
        }
        return out;
    }
    // Reads the first column of the first row only, so a query that may match several rows needs
    // an order. No row and an empty blob both give an empty string.
    std::string hex(const std::string& sql) {
        Statement query(db, sql);
        std::vector<unsigned char> blob;
        if (query.next())
            query >> blob;
        std::string out;
        // Two hex digits and the terminating null that snprintf writes.
        char digits[3];
        for (unsigned char byte : blob) {
            std::snprintf(digits, sizeof digits, "%02X", byte);
            out += digits;
        }
        return out;
    }

private:
    std::string path;
    Database db;
};

// Takes the list by value, so sorting leaves the caller's list alone. Sorting makes the comparison
// independent of the order in which the engine returns names. Each name is followed by a space,
// the last one too.
std::string joined(std::list<std::string> names) {
    names.sort();
    std::string out;
    for (const auto& n : names)
        out += n + " ";
    return out;
}

} // namespace

TEST(EngineRules, FreshEngineHoldsOnlyTheSchemaVersion) {
    SmartPtr<Engine> engine = newEngine();
    EXPECT_TRUE(engine->getAllFeatures().empty());
    EXPECT_TRUE(engine->getInitialState()->empty());
    Backup backup(*engine);
    // Every row would add to the text, so this comparison also proves that the table has no second
    // row.
    EXPECT_EQ("version=1.8;", backup.rows("select key, value from metadata"));
}

TEST(EngineRules, TwoZippedPackagesLoadAndMerge) {
    SmartPtr<Engine> engine = newEngine();
    // Two different versions are passed: "1.8" is the version of the rule file's format, stored in
    // the file, while "2.0.1" is the plug-in's own version, recorded by the engine when it loads.
    engine->loadRules(makeRuleFile({"base", "1.8", {"base.sql"}}), "base", "2.0.1");
    engine->loadRules(makeRuleFile({"finishing", "1.8", {"finishing.sql"}}), "finishing", "1.1");

    // Four of these come from base; NUp and Staple come from finishing.
    EXPECT_EQ("Copies Duplex MediaType NUp PaperSize Staple ", joined(engine->getAllFeatures()));
    EXPECT_EQ("1 2 4 ", joined(engine->getOptions("NUp")));
    EXPECT_EQ("#value ", joined(engine->getOptions("Copies")));
    // A feature that no package defines gives an empty list, not an exception.
    EXPECT_TRUE(engine->getOptions("Nothing").empty());
    EXPECT_TRUE(engine->pluginLoaded("finishing", "1.1"));
    // Name and version must both match: the right plug-in with another version counts as not
    // loaded.
    EXPECT_FALSE(engine->pluginLoaded("finishing", "1.0"));
    EXPECT_FALSE(engine->pluginLoaded("other", "1.1"));

    Backup backup(*engine);
    // Both plug-ins disable short edge: their expressions end up as alternatives.
    EXPECT_EQ("00000032"
              "00000000"
              "00000053",
              backup.hex("select expr from expressions where atom == 35"));
    EXPECT_EQ("Duplex=base;Staple=finishing;",
              backup.rows("select name, plugin from features where id in (2, 5) order by id"));
    EXPECT_EQ("base=2.0.1;finishing=1.1;", backup.rows("select plugin, version from loaded order by plugin"));

    // The initial state: every feature's initial option or value, and options that start off.
    std::ostringstream initial;
    engine->getInitialState()->print(initial);
    EXPECT_EQ("Transition {\n  Features:\n    Copies -> 1\n    Duplex -> None\n    MediaType -> Plain\n"
              "    NUp -> 1\n    PaperSize -> A4\n    Staple -> None\n  Options:\n"
              "    MediaType.Glossy -> Disabled\n}\n",
              initial.str());
}

TEST(EngineRules, FileVersionsDecideWhatIsCopied) {
    struct Case {
        const char* version;
        const char* alias;    // alias rows copied
        const char* priority; // priority of the long-edge fixer
        const char* glossy;   // initial flag of the option that starts disabled
    };
    // The columns change at different versions. Between 1.4 and 1.6 the alias row and the priority
    // start to be copied; between 1.6 and 1.8 the initial flag does, so that 1.6 still gives 1
    // where 1.8 gives 0. The row for 1.10 guards against comparing versions as text, which would
    // place it before 1.4.
    const Case cases[] = {
        {"1.4", "0", "0", "1"},  {"1.6", "1", "5", "1"}, {"1.8", "1", "5", "0"},
        {"1.10", "1", "5", "0"}, {"2", "1", "5", "0"},   {"", "0", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        SmartPtr<Engine> engine = newEngine();
        engine->loadRules(makeRuleFile({"base", c.version, {"base.sql"}}), "base", "1");
        Backup backup(*engine);
        // The literal 'n' fills the first of the two columns that rows() reads.
        EXPECT_EQ(std::string("n=") + c.alias + ";", backup.rows("select 'n', count(*) from alias"));
        // An empty expectation means that the row itself must be missing, not that its value is
        // blank. The dereference tests the first character: "5" gives "p=5;", while "" gives "".
        EXPECT_EQ(*c.priority ? std::string("p=") + c.priority + ";" : "",
                  backup.rows("select 'p', priority from fixers where atom == 34"));
        EXPECT_EQ(*c.glossy ? std::string("g=") + c.glossy + ";" : "",
                  backup.rows("select 'g', initial from atoms where id == 51"));
        // Without a version row the rest is still copied and the plug-in recorded.
        EXPECT_EQ("4", std::to_string(engine->getAllFeatures().size()));
        EXPECT_TRUE(engine->pluginLoaded("base", "1"));
    }
}

// Only the sign of the result counts. Parts are compared as numbers from the left, so 1.10 is
// above 1.5 because 10 > 5. A missing part counts as zero, which makes 1.5 equal to 1.5.0, and an
// empty version is below 1.5.
TEST(EngineRules, VersionsCompareByNumber) {
    EXPECT_GT(Engine::compareVersions("1.10", "1.5"), 0);
    EXPECT_LT(Engine::compareVersions("1.4", "1.5"), 0);
    EXPECT_EQ(0, Engine::compareVersions("1.5", "1.5.0"));
    EXPECT_GT(Engine::compareVersions("2", "1.9.9"), 0);
    EXPECT_LT(Engine::compareVersions("", "1.5"), 0);
}

TEST(EngineRules, ReusedIdOrNameReplacesTheEarlierFeature) {
    SmartPtr<Engine> engine = newEngine();
    engine->loadRules(makeRuleFile({"base", "1.8", {"base.sql"}}), "base", "1");
    engine->loadRules(makeRuleFile({"other",
                                    "1.8",
                                    {},
                                    "insert into features values (1, 'Size', null, 'enum', 17);"
                                    "insert into features values (9, 'Copies', null, 'int', 2);"}),
                      "other", "1");
    // Two rows come in, yet the total stays at four. Size takes over id 1, so PaperSize is gone;
    // the new Copies has the unused id 9 but pushes out the earlier feature of the same name.
    EXPECT_EQ("Copies Duplex MediaType Size ", joined(engine->getAllFeatures()));
    Backup backup(*engine);
    EXPECT_EQ("1=other;9=other;",
              backup.rows("select id, plugin from features where plugin == 'other' order by id"));
}

// A view or trigger carries SQL of its own, which SQLite would run when the view is read or the
// trigger's table is written to. One such object is enough to refuse the whole file, including its
// ordinary rows.
TEST(EngineRules, FilesThatCouldRunCodeAreRefusedWholly) {
    const char* extras[] = {
        "create view annotations_all as select * from annotations;",
        "create trigger t after insert on annotations begin select 1; end;",
    };
    for (const char* extra : extras) {
        SCOPED_TRACE(extra);
        SmartPtr<Engine> engine = newEngine();
        // The file also holds base.sql, which loads without error in other tests, so the extra
        // statement is what causes the refusal.
        EXPECT_THROW(engine->loadRules(makeRuleFile({"bad", "1.8", {"base.sql"}, extra}), "bad", "1"),
                     DatabaseException);
        EXPECT_TRUE(engine->getAllFeatures().empty());
        EXPECT_FALSE(engine->pluginLoaded("bad", "1"));
    }
}

TEST(EngineRules, FailedLoadLeavesNoHalfRuleSetAndNoOpenTransaction) {
    SmartPtr<Engine> engine = newEngine();
    // The setters table has a column too few: the copy fails after features and updates.
    RuleFile broken{"broken", "1.8", {}, ""};
    // The schema is left out here because the extra SQL brings it along. The order matters: the
    // setters table can be replaced only after the schema has created it, and the rows of base.sql
    // come last.
    broken.schema = false;
    broken.extra = QvTesting::readFile(QvTesting::sourceDir() + "/sdk/properties/RuleFileSchema.sql") +
                   "drop table setters; create table setters (atom integer, expr blob);" +
                   QvTesting::readFile(QvTesting::sourceDir() + "/sdk/tests/properties/rules/base.sql");
    EXPECT_THROW(engine->loadRules(makeRuleFile(broken), "broken", "1"), DatabaseException);
    EXPECT_TRUE(engine->getAllFeatures().empty());
    EXPECT_FALSE(engine->pluginLoaded("broken", "1"));

    // The engine goes on working: a good file loads, enabling works, and the backup is clean.
    engine->loadRules(makeRuleFile({"finishing", "1.8", {"finishing.sql"}}), "finishing", "1");
    // Two is the number of features that finishing defines, NUp and Staple. Anything kept from the
    // failed load must not add to it.
    engine->setEnabledPlugins({"finishing"});
    EXPECT_EQ(2u, engine->getLoadedPluginsFeatures().size());
    Backup backup(*engine);
    // Looks for rows left over from the updates copied before the failure.
    EXPECT_EQ("n=0;", backup.rows("select 'n', count(*) from updates where feature == 3 and atom == 34"));
}

TEST(EngineRules, MissingArchiveFailsAtTheAttachAndChangesNothing) {
    SmartPtr<Engine> engine = newEngine();
    EXPECT_THROW(engine->loadRules("qv:C:\\rules\\none.zip\\rules.db", "none", "1"), DatabaseException);
    EXPECT_TRUE(engine->getAllFeatures().empty());
    EXPECT_FALSE(engine->pluginLoaded("none", "1"));
    // The same engine is used again, to show that a failed attach does not get in the way of the
    // next load.
    engine->loadRules(makeRuleFile({"base", "1.8", {"base.sql"}}), "base", "1");
    EXPECT_EQ(4u, engine->getAllFeatures().size());
}

// The message of the DatabaseException that loading `path` throws; empty when none.
std::string loadError(const std::string& path) {
    // A fresh engine for each path, so the check for an empty feature list can't be affected by an
    // earlier attempt.
    SmartPtr<Engine> engine = newEngine();
    try {
        engine->loadRules(path, "x", "1");
    } catch (const DatabaseException& e) {
        EXPECT_TRUE(engine->getAllFeatures().empty());
        return e.msg();
    }
    return "";
}

TEST(EngineRules, AFileThatIsNoRuleDatabaseIsRefusedWithTheReason) {
    const std::string folder = QvTesting::currentRoot() + "/drive_c/rules/junk";
    std::filesystem::create_directories(folder);
    // A SQLite database starts with a fixed header string. These 4096 bytes lack it, so the file
    // is refused for its content and not for being too short.
    QvTesting::writeFile(folder + "/rules.db", std::string(4096, 'j'));
    // Run inside the folder so that the entry is stored as plain rules.db, the name that the paths
    // below use after the archive's name.
    ASSERT_EQ(0, QvTesting::runIn(folder, "zip -q ../junk.zip rules.db"));
    // An entry that inflates past the archive's limits (here its ratio: 8 MiB of zeros).
    const std::string dense = QvTesting::currentRoot() + "/drive_c/rules/dense";
    std::filesystem::create_directories(dense);
    // 8u << 20 is 8388608 bytes. Deflate packs a run of zeros about a thousand to one, which
    // leaves an archive of only some kilobytes.
    QvTesting::writeFile(dense + "/rules.db", std::string(8u << 20, '\0'));
    ASSERT_EQ(0, QvTesting::runIn(dense, "zip -q -9 ../dense.zip rules.db"));
    // What each file is, and the reason its refusal names.
    struct Case {
        // A std::string and not a pointer, because some of the paths are temporaries that would be
        // gone before the loop reads them.
        std::string path;
        const char* reason;
    } cases[] = {
        {"qv:C:\\rules\\junk.zip\\rules.db", "file is not a database"},
        {folder + "/rules.db", "file is not a database"},
        {"qv:C:\\rules\\none.zip\\rules.db", "unable to open database"},
        {"qv:C:\\rules\\dense.zip\\rules.db", "unable to open database: file:qv:C:\\rules\\dense.zip\\rules.db"},
        {"qv:C:\\rules\\dense.zip\\rules.db", "(Entry too large to read rules.db)"},
        {makeRuleFile({"empty", "", {}, "create table unrelated (x);", false}),
         "no such table: rules.features"},
    };
    for (const Case& c : cases) {
        const std::string message = loadError(c.path);
        EXPECT_NE(message.find(c.reason), std::string::npos) << c.path << ": " << message;
        // SQLite says "no such database" when asked to detach a name that is not attached.
        // Cleaning up after a failed attach must not put that message in place of the real reason.
        EXPECT_EQ(message.find("no such database"), std::string::npos) << message;
    }
}

TEST(EngineRules, AHotJournalBesideARuleFileLeavesItByteForByteUnchanged) {
    // Called for the unzipped rules.db that it leaves on disk; the returned path into the archive
    // is not needed.
    makeRuleFile({"base", "1.8", {"base.sql"}});
    const std::string file = QvTesting::currentRoot() + "/drive_c/rules/base/rules.db";
    // A writer that dies inside its transaction leaves its journal and a changed file behind.
    pid_t writer = fork();
    // The database is opened only in the child, because a SQLite connection must not be carried
    // across a fork.
    if (writer == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        // With a cache of one page, SQLite has to write changed pages to the file before any
        // commit. It saves the old pages to the journal first, so both files are on disk when the
        // child ends.
        sqlite3_exec(db,
                     "pragma cache_size = 1; begin; delete from annotations; delete from features;"
                     "delete from atoms; delete from updates; delete from expressions;",
                     nullptr, nullptr, nullptr);
        // Ends the process without closing the database, since a close would roll the transaction
        // back and remove the journal. It also skips the exit handlers inherited from the test
        // program.
        _exit(0);
    }
    int status = 0;
    // The child must be gone before the files are read. Its locks go with it, which leaves a
    // journal that SQLite regards as hot.
    waitpid(writer, &status, 0);
    // Without a journal the comparisons below would pass and prove nothing, so the test stops
    // here.
    ASSERT_TRUE(std::filesystem::exists(file + "-journal"));
    const std::string before = QvTesting::readFile(file);
    const std::string journal = QvTesting::readFile(file + "-journal");

    SmartPtr<Engine> engine = newEngine();
    try {
        engine->loadRules(file, "base", "1");
    } catch (const DatabaseException&) {
        // What the half-changed file holds does not matter here; that it stays so does.
    }
    // An ordinary read-write open would play the journal back into the file and then delete it.
    // Both comparisons would fail in that case.
    EXPECT_EQ(QvTesting::readFile(file), before);
    EXPECT_EQ(QvTesting::readFile(file + "-journal"), journal);
}

TEST(EngineRules, EnabledPluginsLimitTheFeatureListsOnly) {
    SmartPtr<Engine> engine = newEngine();
    engine->loadRules(makeRuleFile({"base", "1.8", {"base.sql"}}), "base", "1.1");
    engine->loadRules(makeRuleFile({"finishing", "1.8", {"finishing.sql"}}), "finishing", "1");
    // Until a list of enabled plug-ins is set, the features of all loaded ones count: four from
    // base and two from finishing.
    EXPECT_EQ(6u, engine->getLoadedPluginsFeatures().size());

    // A name that was never loaded is accepted and adds nothing.
    engine->setEnabledPlugins({"finishing", "unknown"});
    EXPECT_EQ((std::set<std::string>{"NUp", "Staple"}), engine->getLoadedPluginsFeatures());
    std::vector<std::string> detail;
    engine->getAllFeatureDetail(detail);
    // The detail follows the same limit: base, whose Duplex has a devmode annotation, is not
    // enabled now.
    EXPECT_TRUE(detail.empty());

    // An empty set means that no plug-in is enabled; it does not lift the limit.
    engine->setEnabledPlugins({});
    EXPECT_TRUE(engine->getLoadedPluginsFeatures().empty());
    EXPECT_TRUE(engine->pluginLoaded("base", "1.1"));
    // This list and pluginLoaded() go by what is loaded, so neither is affected by the enabled
    // set.
    EXPECT_EQ(6u, engine->getAllFeatures().size());
}

TEST(EngineRules, FeatureDetailListsEveryOptionOfDevmodeFeatures) {
    SmartPtr<Engine> engine = newEngine();
    engine->loadRules(makeRuleFile({"base", "1.8", {"base.sql"}}), "base", "1");
    // The entry put in before the call makes the golden text also settle what happens to strings
    // the vector already holds.
    std::vector<std::string> detail{"kept"};
    engine->getAllFeatureDetail(detail);
    std::string text;
    for (const auto& s : detail)
        text += s + "\n";
    EXPECT_GOLDEN("sdk/tests/properties/golden/feature-detail.txt", text);
}

TEST(EngineRules, AnnotationsAndTheirGlobLookup) {
    SmartPtr<Engine> engine = newEngine();
    engine->loadRules(makeRuleFile({"base", "1.8", {"base.sql"}}), "base", "1");
    engine->loadRules(makeRuleFile({"finishing", "1.8", {"finishing.sql"}}), "finishing", "1");
    auto annotations = engine->getAnnotation("Duplex");
    ASSERT_EQ(1u, annotations.size());
    // The annotation's name comes first, then its value.
    EXPECT_EQ(std::make_pair(std::string("devmode"), std::string("duplex")), annotations.front());
    EXPECT_TRUE(engine->getAnnotation("Copies").empty());

    // The first argument is the annotation's name and the second a pattern for its value. Duplex
    // is missing because its annotation is named devmode, not ui.
    EXPECT_EQ("MediaType NUp PaperSize Staple ", joined(engine->getFeaturesByAnnotation("ui", "*")));
    EXPECT_EQ("Staple ", joined(engine->getFeaturesByAnnotation("ui", "finishing")));
    // The question mark stands for exactly one character. The next check shows that case counts,
    // as the capital M in "Media" finds nothing.
    EXPECT_EQ("MediaType ", joined(engine->getFeaturesByAnnotation("ui", "m?dia")));
    EXPECT_EQ("", joined(engine->getFeaturesByAnnotation("ui", "Media")));
    EXPECT_EQ("", joined(engine->getFeaturesByAnnotation("devmode", "paper")));
}

TEST(EngineRules, LinesNeedTheEngineCategoryAndTheirLevel) {
    // The first set has every level but not the engine category. The second has the category, but
    // of the levels only error, and a load that succeeds reports no errors. Either way no line may
    // get through.
    for (const char* levels : {"error|warning|info|verbose", "engine|error"}) {
        SCOPED_TRACE(levels);
        SmartPtr<QvTesting::CaptureLogger> logger(new QvTesting::CaptureLogger(levels));
        SmartPtr<Engine> engine(new Engine("rules", logger));
        engine->loadRules(makeRuleFile({"base", "1.8", {"base.sql"}}), "base", "1");
        EXPECT_TRUE(logger->lines().empty());
    }
    SmartPtr<QvTesting::CaptureLogger> logger(new QvTesting::CaptureLogger("engine|info"));
    SmartPtr<Engine> engine(new Engine("rules", logger));
    engine->loadRules(makeRuleFile({"base", "1.8", {"base.sql"}}), "base", "1");
    std::vector<std::string> lines = logger->lines();
    // Stops the test on a mismatch, because the checks below index into the vector.
    ASSERT_EQ(3u, lines.size());
    // Logged while the engine is being constructed, so it comes before any line about a rule file.
    EXPECT_EQ("loaded schema\n", QvTesting::lineText(lines[0]));
    // The path is opened as a URI. In SQLite, mode=ro forbids writing, and immutable=1 declares
    // that the file can't change, which turns off locking and the check for a journal.
    EXPECT_EQ(
        "loading rules file:qv:C:\\rules\\base.zip\\rules.db?vfs=qvVFSMem&mode=ro&immutable=1 (plugin base, "
        "version 1)\n",
        QvTesting::lineText(lines[1]));
    EXPECT_EQ("finished loading plugin\n", QvTesting::lineText(lines[2]));
    // A backup to a place that cannot be written reports nothing.
    EXPECT_NO_THROW(engine->makeBackup(QvTesting::currentRoot() + "/no/such/folder/backup.db"));
}
