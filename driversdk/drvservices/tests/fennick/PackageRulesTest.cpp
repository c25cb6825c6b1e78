// Package manifests and the rules of a folder's packages: archives made with the zip tool,
// holding plugins.info and rules databases, read and loaded into one engine.
#include "fennick/FennickDownloader.h"
#include "fennick/PackageRules.h"
#include "fennick/PluginManifest.h"
#include "fennick/RulesFolder.h"
#include "fennick/VersionRange.h"

#include "core/Exception.h"
#include "core/File.h"
#include "properties/Property.h"
#include "qvplatform/Paths.h"
#include "testing/Golden.h"
#include "tessel/TesselControl.h"
#include "tessel/TesselManager.h"
#include "tests/support/PackageZips.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <list>
#include <set>
#include <string>

using namespace Qvist;
namespace fs = std::filesystem;

namespace {

std::string plugin(const std::string& attributes, const std::string& properties = "") {
    return "<Plugin " + attributes + ">" + properties + "</Plugin>";
}
std::string property(const std::string& name, const std::string& value) {
    return "<Property name=\"" + name + "\" value=\"" + value + "\"/>";
}
std::string group(const std::string& plugins) {
    return "<PluginGroup name=\"extras\">" + plugins + "</PluginGroup>";
}

TEST(PluginManifest, ReadsEachPluginOfTheGroup) {
    const std::wstring archive = L"C:\\p\\extras.zip";
    QvTesting::zipWithTool(
        archive,
        {{"plugins.info",
          group(plugin("name=\"full\" version=\"2.1\" alwayson=\"true\" minimumDrvSupport=\"1.0\" "
                       "maximumDrvSupport=\"9.0\"",
                       property("rulefile", "full.db") + property("pluginrules", "fullall.db") +
                           property("enabledByDefault", "true") + "<Library name=\"x.dll\"/>") +
                plugin("name=\"bare\" version=\"1.0\"") +
                plugin("name=\"twice\" version=\"1.0\"",
                       property("rulefile", "first.db") + property("rulefile", "second.db") +
                           property("enabledByDefault", "true") + property("enabledByDefault", "false")) +
                "<Other name=\"skipped\"/>")}});
    const PluginManifest manifest(File(archive), "");
    EXPECT_EQ(manifest.groupName(), "extras");
    ASSERT_EQ(manifest.entries().size(), 3u);
    struct Row {
        const char* name;
        const char* version;
        const char* minimum;
        const char* maximum;
        const char* rulefile;
        const char* pluginrules;
        bool alwayson;
        bool enabledByDefault;
    };
    const Row rows[] = {{"full", "2.1", "1.0", "9.0", "full.db", "fullall.db", true, true},
                        {"bare", "1.0", "", "", "", "", false, false},
                        {"twice", "1.0", "", "", "second.db", "", false, false}};
    for (size_t i = 0; i < 3; ++i) {
        const PluginManifestEntry& e = manifest.entries()[i];
        const Row& r = rows[i];
        SCOPED_TRACE(r.name);
        EXPECT_EQ(e.name, r.name);
        EXPECT_EQ(e.version, r.version);
        EXPECT_EQ(e.minimumDrvSupport, r.minimum);
        EXPECT_EQ(e.maximumDrvSupport, r.maximum);
        EXPECT_EQ(e.rulefile, r.rulefile);
        EXPECT_EQ(e.pluginrules, r.pluginrules);
        EXPECT_EQ(e.alwayson, r.alwayson);
        EXPECT_EQ(e.enabledByDefault, r.enabledByDefault);
    }
}

TEST(PluginManifest, AnotherRootOrNoXmlGivesNoPluginsAndParseSaysWhy) {
    const std::string wrongRoot = "<Plugins name=\"x\">" + plugin("name=\"a\" version=\"1\"") + "</Plugins>";
    for (const std::string& text : {wrongRoot, std::string("not xml at all"), std::string("<PluginGroup>")}) {
        QvTesting::zipWithTool(L"C:\\p\\odd.zip", {{"plugins.info", text}});
        EXPECT_TRUE(PluginManifest(File(L"C:\\p\\odd.zip"), "").entries().empty()) << text;
        PluginManifest empty{File(L"C:\\p\\odd.zip")};
        try {
            empty.parse(text);
            ADD_FAILURE() << "no error for " << text;
        } catch (const Exception& e) {
            EXPECT_EQ(e.msg(), "Invalid plugins.info");
        }
    }
    // The entry named by the prefix; an archive without it has no plug-ins.
    QvTesting::zipWithTool(L"C:\\p\\pre.zip", {{"Qd6uplugins.info", group(plugin("name=\"a\" version=\"1\""))}});
    EXPECT_EQ(PluginManifest(File(L"C:\\p\\pre.zip"), "Qd6u").entries().size(), 1u);
    EXPECT_TRUE(PluginManifest(File(L"C:\\p\\pre.zip"), "").entries().empty());
    // A file that is no archive cannot be opened.
    QvTesting::writeFile(QvPlatform::Paths::toHost(L"C:\\p\\broken.zip"), "not a zip");
    EXPECT_ANY_THROW(PluginManifest(File(L"C:\\p\\broken.zip"), ""));
}

TEST(PluginManifest, AManifestOverTheLimitIsNotRead) {
    const std::string text = group(plugin("name=\"a\" version=\"1\""));
    const std::string padding(kMaxManifestSize - text.size() + 1, ' ');
    QvTesting::zipWithTool(L"C:\\p\\big.zip", {{"plugins.info", text + padding}});
    EXPECT_TRUE(PluginManifest(File(L"C:\\p\\big.zip"), "").entries().empty());
    QvTesting::zipWithTool(L"C:\\p\\big.zip", {{"plugins.info", text + padding.substr(1)}});
    EXPECT_EQ(PluginManifest(File(L"C:\\p\\big.zip"), "").entries().size(), 1u);
}

TEST(VersionRange, VersionTextsReadAsFourNumbers) {
    using V = std::array<uint64_t, 4>;
    EXPECT_EQ(parseVersion("5.2"), (V{5, 2, 0, 0}));
    EXPECT_EQ(parseVersion("5.2.1.7.9"), (V{5, 2, 1, 7}));
    EXPECT_EQ(parseVersion(" 12x"), (V{12, 0, 0, 0}));
    EXPECT_EQ(parseVersion(""), (V{0, 0, 0, 0}));
    EXPECT_EQ(parseVersion("1..3.x4"), (V{1, 0, 3, 0}));
    EXPECT_EQ(parseVersion("18446744073709551615.99999999999999999999"),
              (V{18446744073709551615ull, 18446744073709551615ull, 0, 0}));
}

TEST(VersionRange, AVersionIsComparedWholeWithTheBounds) {
    struct Case {
        const char* version;
        const char* minimum;
        const char* maximum;
        bool inRange;
    };
    const Case cases[] = {
        {"5.2.0.0", "4.9.0.0", "", true}, // the minor place alone would be below
        {"5.9.0.0", "4.1.0.0", "6.0.0.0", true}, // the minor place alone would be above
        {"4.8.9.9", "4.9.0.0", "", false},
        {"6.0.0.1", "4.1.0.0", "6.0.0.0", false},
        {"6.0.0.0", "6.0.0.0", "6.0.0.0", true},
        {"", "9.0", "1.0", true},      // no driver version: no test
        {"1.0", "", "0.5", true},      // no minimum: passes whatever the maximum says
        {"3.0", "2.0", "", true},      // no maximum
        {"5.2", "5.2.0.0", "5.2.0", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(versionInRange(c.version, c.minimum, c.maximum), c.inRange)
            << c.version << " in " << c.minimum << " .. " << c.maximum;
}

class FolderRules : public ::testing::Test {
protected:
    Property config;
    std::unique_ptr<FennickDownloader> downloader;
    TesselSession* session = nullptr;
    std::list<std::string> enabled, all;

    void SetUp() override {
        TesselControl::reset();
        config["orvelle.user.path"] = L"C:\\u";
        config["fennick.session.id"] = "rules-test";
        downloader = std::make_unique<FennickDownloader>(config, Printer(L"Office"));
        downloader->init();
        session = &TesselManager::getInstance().session("rules-test");
    }
    void TearDown() override {
        downloader.reset();
        TesselControl::reset();
    }
    SmartPtr<State::Engine> load(const std::string& folder, const std::string& version, bool allPlugins,
                                 const File& rules, const std::string& prefix = "") {
        return loadFolderRules(SmartPtr<State::Engine>(), *session, folder,
                               PackageRulesRequest{enabled, all, version, allPlugins, prefix, rules});
    }
    static std::set<std::string> features(State::Engine& engine) {
        std::set<std::string> out;
        for (const std::string& f : engine.getAllFeatures())
            out.insert(f);
        return out;
    }
};

TEST_F(FolderRules, OnlyZipArchivesOfTheFolderLoadWhatTheirPluginsAsk) {
    const std::string rules = plugin("name=\"on\" version=\"1\" alwayson=\"true\"",
                                     property("rulefile", "on.db") + property("pluginrules", "onall.db")) +
                              plugin("name=\"default\" version=\"1\"",
                                     property("rulefile", "default.db") + property("enabledByDefault", "true")) +
                              plugin("name=\"off\" version=\"1\"", property("rulefile", "off.db")) +
                              plugin("name=\"norules\" version=\"1\"", property("enabledByDefault", "true"));
    QvTesting::zipWithTool(L"C:\\pk\\a.zip",
                           {{"plugins.info", group(rules)},
                            {"on.db", QvTesting::rulesFile("on", QvTesting::pluginSwitchRules("On", 100))},
                            {"onall.db", QvTesting::rulesFile("onall", QvTesting::pluginSwitchRules("OnAll", 200))},
                            {"default.db", QvTesting::rulesFile("default", QvTesting::pluginSwitchRules("Default", 300))},
                            {"off.db", QvTesting::rulesFile("off", QvTesting::pluginSwitchRules("Off", 400))}});
    const std::string other = group(plugin("name=\"upper\" version=\"1\" alwayson=\"true\"", property("rulefile", "u.db")));
    QvTesting::zipWithTool(L"C:\\pk\\B.ZIP", {{"plugins.info", other},
                                             {"u.db", QvTesting::rulesFile("u", QvTesting::pluginSwitchRules("Upper", 500))}});
    QvTesting::writeFile(QvPlatform::Paths::toHost(L"C:\\pk\\readme.txt"), "read me");

    const RulesFolder folder;
    SmartPtr<State::Engine> engine = load("C:\\pk", "", false, folder.path());
    EXPECT_EQ(features(*engine), (std::set<std::string>{"On", "Default"}));
    EXPECT_EQ(all, (std::list<std::string>{"on", "default", "off", "norules"}));
    EXPECT_EQ(enabled, (std::list<std::string>{"default", "norules"}));

    enabled.clear();
    all.clear();
    engine = load("C:\\pk", "", true, folder.path());
    EXPECT_EQ(features(*engine), (std::set<std::string>{"OnAll"})) << "only the plug-in rules";
    EXPECT_EQ(all.size(), 4u);
}

TEST_F(FolderRules, APluginOutsideTheDriversRangeEndsTheLoading) {
    QvTesting::zipWithTool(
        L"C:\\pk\\a.zip",
        {{"plugins.info",
          group(plugin("name=\"fits\" version=\"1\" alwayson=\"true\" minimumDrvSupport=\"4.9.0.0\"",
                       property("rulefile", "fits.db")) +
                plugin("name=\"old\" version=\"1\" minimumDrvSupport=\"1.0\" maximumDrvSupport=\"5.0\"") +
                plugin("name=\"after\" version=\"1\""))},
         {"fits.db", QvTesting::rulesFile("fits", QvTesting::pluginSwitchRules("Fits", 100))}});
    const RulesFolder folder;
    try {
        load("C:\\pk", "5.2.0.0", false, folder.path());
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.msg(), "Failed customisation");
    }
    EXPECT_EQ(all, (std::list<std::string>{"fits"})) << "what came before stays listed";
    all.clear();
    EXPECT_EQ(load("C:\\pk", "", false, folder.path())->getAllFeatures().size(), 1u) << "no version: no test";
    EXPECT_EQ(all.size(), 3u);
}

TEST_F(FolderRules, ARulesFileNameMustBeOnePlainName) {
    for (const char* name : {"..\\evil.db", "sub/x.db", "nul.db", ".."}) {
        QvTesting::zipWithTool(L"C:\\pk\\a.zip",
                               {{"plugins.info", group(plugin("name=\"p\" version=\"1\" alwayson=\"true\"",
                                                              property("rulefile", name)))},
                                {"x.db", "x"}});
        const RulesFolder folder;
        EXPECT_THROW(load("C:\\pk", "", false, folder.path()), Exception) << name;
        EXPECT_FALSE(fs::exists(QvPlatform::Paths::toHost(std::wstring(folder.path()) + L"\\..\\evil.db")));
    }
}

TEST(RulesFolder, IsNewForEachCallUnderTmpAndGoesWithItsContents) {
    fs::create_directories(QvPlatform::Paths::toHost(L"C:\\mytmp"));
    SetEnvironmentVariableW(L"TMP", L"C:\\mytmp");
    std::wstring first;
    {
        const RulesFolder one, two;
        first = one.path();
        EXPECT_NE(std::wstring(one.path()), std::wstring(two.path()));
        EXPECT_EQ(first.rfind(L"C:\\mytmp\\", 0), 0u) << narrow(first);
        QvTesting::writeFile(QvPlatform::Paths::toHost(first + L"\\r.db"), "rules");
    }
    EXPECT_FALSE(fs::exists(QvPlatform::Paths::toHost(first)));
    SetEnvironmentVariableW(L"TMP", nullptr);
}

} // namespace
