// validateSettings against device packages made with zip: the package manager's valid records,
// the rule packages unpacked into memory and loaded in order, the feature map without
// "Plugins", and nothing of the device package left behind, a failure included.
#include "tessel/TesselControl.h"
#include "tessel/TesselException.h"
#include "tessel/TesselManager.h"

#include "testing/BusInterfaces.h"
#include "testing/PlatformRoot.h"
#include "testing/ZipBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using TesselCore::json;
namespace fs = std::filesystem;

const char* const kSession = "setuputil-validate";

// Package records of the device package's list.
const char* const kRecords = R"([
    {"path": "alpha", "Type": "plugin", "Namespace": "alpha", "Archive": "alpha.zip", "Version": "2.1",
     "Metadata": {"Rules": ["paper.db", "duplex.db"], "PluginRules": ["plugins.db"]}},
    {"path": "gamma", "Type": "plugin", "Namespace": "gamma", "Archive": "gamma.zip", "Version": "1",
     "Metadata": {"Description": "no rules"}},
    {"path": "broken", "Namespace": "broken", "Archive": "broken.zip",
     "Metadata": {"Rules": ["none.db"]}},
    {"path": "beta", "Type": "plugin", "Namespace": "beta", "Archive": "beta.zip", "Version": "3.0",
     "Metadata": {"Rules": ["media.db"]}}])";

// devicePackage() builds a real archive in the host's drivers folder, validate() runs the
// utilities on it, and the tests then check the answer, the recorded bus calls and the temporary
// folder. Of the records in kRecords, alpha and beta have rules and real archives. gamma has no
// rules and broken has no "Type"; no archive is made for either, so they must be left out before
// unpacking.
class SettingsValidation : public ::testing::Test {
protected:
    TesselSession& session = TesselManager::getInstance().session(kSession);
    // Host folder where the packages are put together; the finished archive goes to `drivers`, the
    // host's view of C:\drivers.
    const std::string work = QvTesting::currentRoot() + "/work";
    const std::string drivers = QvTesting::currentRoot() + "/drive_c/drivers";

    void SetUp() override {
        // The reset comes first so that modules and interfaces are set up on a clean bus, without
        // calls or injected failures from an earlier test.
        TesselControl::reset();
        TesselManager::getInstance().loadModule("setuputil");
        TesselManager::getInstance().loadModule("tesselstatemachine");
        QvTesting::addInterfaces(kSession,
                                 {{"URLResolver", "RESOLVER"}, {"TessMod_InstallerUtils", "UTILS"}});
        // zip does not create the folder of its output file, so it must exist before
        // devicePackage() runs.
        fs::create_directories(drivers);
    }
    void TearDown() override { TesselControl::reset(); }

    // Builds one rule database from the schema and the SQL of the same name: "paper" gives
    // <folder>/paper.db from rules/paper.sql. A failing ASSERT ends this helper alone, not the
    // test that called it.
    void ruleFile(const std::string& folder, const std::string& name) {
        fs::create_directories(folder);
        const std::string command = QvTesting::binDir() + "/qvrulesdb " + folder + "/" + name + ".db " +
                                    QvTesting::sourceDir() + "/sdk/properties/RuleFileSchema.sql " +
                                    QvTesting::sourceDir() + "/installer/setuputil/tests/rules/" + name +
                                    ".sql";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    // The device package C:\drivers\<name> with the list under `key` and the two rule packages.
    void devicePackage(const std::string& name, const std::string& key, const json& records) {
        const std::string root = work + "/" + name;
        // The last test builds "device.zip" several times, so what an earlier build left must go.
        fs::remove_all(root);
        for (const char* rule : {"paper", "duplex", "plugins"})
            ruleFile(root + "/alpha", rule);
        ruleFile(root + "/beta", "media");
        for (const char* ns : {"alpha", "beta"}) {
            fs::create_directories(root + "/package/" + key + "/" + ns);
            ASSERT_EQ(QvTesting::runIn(root + "/" + ns,
                                       "zip -q ../package/" + key + "/" + ns + "/" + ns + ".zip *.db"),
                      0);
        }
        json list = json::object();
        list[key] = records;
        // A second list that must stay unread: the prefix "Qv3" selects "Qv3Packages", and o.zip
        // does not exist.
        list["OtherPackages"] = json::parse(R"([{"path": "other", "Type": "plugin", "Archive": "o.zip"}])");
        // The temporary stream closes at the end of this statement, so packages.json is complete
        // before zip reads it below.
        std::ofstream(root + "/package/packages.json") << list.stringify();
        // zip adds to an archive that already exists; without the removal, entries of the earlier
        // build would stay in it.
        fs::remove(drivers + "/" + name);
        ASSERT_EQ(QvTesting::runIn(root + "/package", "zip -qr " + drivers + "/" + name + " ."), 0);
    }
    // The folder part of `location` is joined with `file`, so the defaults lead to
    // C:\drivers\device.zip; setup.exe itself is never created. `prefix` plus "Packages" is the
    // key of the list to read.
    json validate(const json& settings, const std::string& location = "C:\\drivers\\setup.exe",
                  const std::string& file = "device.zip", const std::string& prefix = "Qv3") {
        return session.jCall("UTILS.validateSettings", settings, location, file, json(prefix));
    }
    // Picks one method's calls in the order they were made, each as the JSON text of its
    // arguments. Recording must have been turned on with recordCalls(true) before the call of
    // interest.
    std::vector<std::string> calls(const std::string& sessionName, const std::string& method) {
        std::vector<std::string> out;
        for (const TesselControl::Call& c : TesselControl::calls(sessionName))
            if (c.method == method)
                out.push_back(c.arguments);
        return out;
    }
    // Whether anything was left in the data folder's temporary folder.
    bool leftovers() {
        // The folder may not exist at all when nothing was unpacked; that counts as nothing left.
        const std::string tmp = QvTesting::currentRoot() + "/drive_c/ProgramData/QvData/tmp";
        return fs::exists(tmp) && !fs::is_empty(tmp);
    }
};

TEST_F(SettingsValidation, TheSettingsFeatureMapUnderTheDevicePackagesRules) {
    devicePackage("device.zip", "Qv3Packages", json::parse(kRecords));
    TesselControl::recordCalls(true);
    // The rules change what was asked for: LongEdge together with Transparency comes back as
    // Duplex "None", and PaperSize, which was not set, comes back as "A4".
    const json map = validate(json::parse(R"({"Duplex": "LongEdge", "MediaType": "Transparency"})"));
    EXPECT_EQ(map, json::parse(
                       R"({"Features": {"Duplex": "None", "MediaType": "Transparency", "PaperSize": "A4"}})"))
        << map.stringify();

    // The order matters: a package's Rules in their listed order, then its PluginRules, then the
    // next package. Rules are loaded with the record's version ("2.1"), plug-in rules with the
    // namespace plus "plugin" ("alphaplugin").
    EXPECT_EQ(calls("INSTALLSM", "INSTALLSM.loadRules"),
              (std::vector<std::string>{R"(["qvdata://plugin/alpha/paper.db","alpha","2.1"])",
                                        R"(["qvdata://plugin/alpha/duplex.db","alpha","2.1"])",
                                        R"(["qvdata://plugin/alpha/plugins.db","alpha","alphaplugin"])",
                                        R"(["qvdata://plugin/beta/media.db","beta","3.0"])"}));
    // The device package, then only the packages with rules, from the list key's folder.
    const std::vector<std::string> unzips = calls(kSession, "RESOLVER.actionResource");
    // One unpacking of the device package, one each for alpha and beta, and one delete make four.
    // An ASSERT is used because the lines below index the list.
    ASSERT_EQ(unzips.size(), 4u);
    // The match stops at "devicepkg-", leaving the rest of the temporary folder's name open.
    EXPECT_NE(unzips[0].find(R"(["C:\\drivers\\device.zip","qvdata://tmp/devicepkg-)"), std::string::npos)
        << unzips[0];
    EXPECT_NE(unzips[1].find(R"(/Qv3Packages/alpha/alpha.zip","memcache://alpha/","unzip"])"),
              std::string::npos)
        << unzips[1];
    EXPECT_NE(unzips[2].find(R"(/Qv3Packages/beta/beta.zip","memcache://beta/","unzip"])"), std::string::npos)
        << unzips[2];
    // The delete comes last, since the rule archives are read from the folder it removes.
    EXPECT_NE(unzips[3].find(R"(","","delete"])"), std::string::npos) << unzips[3];
    const std::vector<std::string> listed = calls(kSession, "INSTALLSMPKG.ListValidPackages");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_NE(listed[0].find(R"(/packages.json",["Qv3Packages"]])"), std::string::npos) << listed[0];
    // The settings go to the state machine in a single call, not one call per feature.
    EXPECT_EQ(calls("INSTALLSM", "INSTALLSM.setValue"),
              (std::vector<std::string>{R"([{"Duplex":"LongEdge","MediaType":"Transparency"}])"}));
    EXPECT_FALSE(leftovers());
    EXPECT_TRUE(session.jCall("RESOLVER.exists", "memcache://alpha/").asBool()) << "the rule packages stay";

    // Called again, the interfaces are added anew and the answer is the same.
    EXPECT_EQ(validate(json::parse(R"({"Duplex": "LongEdge", "MediaType": "Transparency"})")), map);
}

TEST_F(SettingsValidation, WhereTheDevicePackageIsAndWhatItsListHolds) {
    devicePackage("device.zip", "Qv3Packages", json::parse(kRecords));
    const json plain =
        json::parse(R"({"Features": {"Duplex": "LongEdge", "MediaType": "Plain", "PaperSize": "A4"}})");
    // With no backslash in the location there is no folder to put in front, so a full path can be
    // passed as the file name.
    EXPECT_EQ(validate(json::parse(R"({"Duplex": "LongEdge"})"), "setup.exe", "C:\\drivers\\device.zip"),
              plain)
        << "a location without a backslash leaves the file name alone";
    // The archive is looked for beside the given location, and C:\elsewhere has none.
    EXPECT_THROW(validate(json::object(), "C:\\elsewhere\\setup.exe"), TesselException);
    EXPECT_FALSE(leftovers());

    // The same records under another key: the prefix "Qv9" must select both the list and the
    // folder its archives lie in.
    devicePackage("other.zip", "Qv9Packages", json::parse(kRecords));
    EXPECT_EQ(validate(json::parse(R"({"Duplex": "LongEdge"})"), "C:\\drivers\\x", "other.zip", "Qv9"),
              plain);

    devicePackage("empty.zip", "Qv3Packages", json::array());
    // Recording starts here, so the counts below cover this one validation.
    TesselControl::recordCalls(true);
    EXPECT_EQ(validate(json::object(), "C:\\drivers\\x", "empty.zip"), json::parse(R"({"Features": {}})"));
    // Even without a rule package the settings are still handed over once; with no rules loaded
    // the feature map is empty.
    EXPECT_EQ(calls("INSTALLSM", "INSTALLSM.setValue").size(), 1u);
    EXPECT_TRUE(calls("INSTALLSM", "INSTALLSM.loadRules").empty());
    EXPECT_FALSE(leftovers());
}

TEST_F(SettingsValidation, AFailureOrARecordWithAFolderInItsNamesLeavesNothingBehind) {
    devicePackage("device.zip", "Qv3Packages", json::parse(kRecords));
    // Rules are loaded after the device package has been unpacked, so this failure strikes while
    // the temporary folder is in use and shows that it is removed on the way out.
    TesselControl::failCall("INSTALLSM.loadRules", "injected", 1);
    EXPECT_THROW(validate(json::object()), TesselException);
    EXPECT_FALSE(leftovers());

    for (const char* spoiled : {R"({"Namespace": "..\\x"})", R"({"Namespace": ".."})",
                                R"({"Namespace": "a/b"})", R"({"Namespace": "C:x"})"}) {
        json records = json::parse(kRecords);
        const json change = json::parse(spoiled);
        // The first record alone is altered; the others stay valid, so the refusal can be traced
        // to this one.
        records[0]["Namespace"] = change["Namespace"];
        devicePackage("device.zip", "Qv3Packages", records);
        try {
            validate(json::object());
            // Reached when validate() returns normally. It records a failure without throwing, so
            // the handler below does not run.
            ADD_FAILURE() << spoiled;
        } catch (const TesselException& e) {
            EXPECT_NE(std::string(e.what()).find("\"Namespace\" that is no plain name"), std::string::npos)
                << e.what();
            // The message carries the offending record, so its "path" tells which entry of the
            // list was refused.
            EXPECT_NE(std::string(e.what()).find("\"path\":\"alpha\""), std::string::npos) << e.what();
        }
        EXPECT_FALSE(leftovers()) << spoiled;
    }
}

} // namespace
