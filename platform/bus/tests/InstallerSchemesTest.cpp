// The installer's resolver schemes and the host-side interfaces: files below the data folder and
// their paths, folders held in memory, the installer's values, resources, the locale, the
// configuration, the plug-in cache and programs started.
#include "tessel/TesselControl.h"
#include "tessel/TesselManager.h"

#include "testing/BusInterfaces.h"
#include "testing/Golden.h"
#include "testing/PlatformRoot.h"
#include "testing/ZipBuilder.h"

#include "qvplatform/Identity.h"
#include "qvplatform/Processes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using TesselCore::json;
namespace fs = std::filesystem;

namespace {

class InstallerSchemes : public ::testing::Test {
protected:
    TesselSession& session = TesselManager::getInstance().session("schemes-session");
    const std::string dataFolder = QvTesting::currentRoot() + "/drive_c/ProgramData/QvData";

    void SetUp() override {
        TesselControl::reset();
        QvPlatform::Processes::clear();
        QvTesting::addInterfaces("schemes-session", {{"URLResolver", "RESOLVER"},
                                                     {"TesselSystem", "SYSTEM"},
                                                     {"TesselAppConfig", "APPCONFIG"},
                                                     {"TesselPluginCache", "PLUGINCACHE"}});
    }
    void TearDown() override {
        TesselControl::reset();
        QvPlatform::Processes::failWith(0);
        QvPlatform::Processes::clear();
    }

    std::string get(const std::string& location) {
        return session.jCall("RESOLVER.getResource", location, "toUTF8").asString();
    }
    bool exists(const std::string& location) { return session.jCall("RESOLVER.exists", location).asBool(); }
    void action(const std::string& from, const std::string& to, const std::string& what) {
        session.jCall("RESOLVER.actionResource", from, to, what);
    }
    // A zip made by the zip tool from the files, as a Windows path.
    std::string zipOf(const std::string& name,
                      const std::vector<std::pair<std::string, std::string>>& files) {
        const std::string folder = QvTesting::currentRoot() + "/zips/" + name;
        for (const auto& [path, text] : files) {
            fs::create_directories(fs::path(folder + "/" + path).parent_path());
            std::ofstream(folder + "/" + path, std::ios::binary) << text;
        }
        EXPECT_EQ(QvTesting::runIn(folder, "zip -qr ../" + name + ".zip ."), 0);
        return "Z:" + QvTesting::currentRoot() + "/zips/" + name + ".zip";
    }
};

TEST_F(InstallerSchemes, DataAddressesAreFilesBelowTheDataFolderAndPathAddressesTheirPaths) {
    session.jCall("RESOLVER.setResource", "qvdata://local/traynote/note.txt", "a note", "toUTF8");
    EXPECT_EQ(QvTesting::readFile(dataFolder + "/local/traynote/note.txt"), "a note");
    EXPECT_EQ(get("qvdata://local/traynote/note.txt"), "a note");
    EXPECT_EQ(get("qvpath://local/traynote/note.txt"), "C:\\ProgramData\\QvData\\local\\traynote\\note.txt");
    EXPECT_EQ(get("qvpath://local/traynote"), "C:\\ProgramData\\QvData\\local\\traynote");
    EXPECT_EQ(get("qvpath://tmp/devicepkg"), "") << "nothing is there";
    EXPECT_TRUE(exists("qvdata://local/traynote/note.txt"));
    EXPECT_TRUE(exists("qvpath://local/traynote/note.txt"));
    EXPECT_EQ(get("C:\\ProgramData\\QvData\\local\\traynote\\note.txt"), "a note");

    action("qvdata://local/traynote/note.txt", "qvdata://local/copy/note.txt", "copy");
    action("qvdata://local/traynote/note.txt", "qvdata://local/moved/note.txt", "move");
    EXPECT_FALSE(exists("qvdata://local/traynote/note.txt"));
    EXPECT_EQ(get("qvdata://local/copy/note.txt"), "a note");
    EXPECT_EQ(get("qvdata://local/moved/note.txt"), "a note");
    action("qvpath://local", "", "delete");
    EXPECT_FALSE(fs::exists(dataFolder + "/local"));

    action(zipOf("pkg", {{"packages.json", "{}"}, {"Qv3Packages/a/a.zip", "zip"}}), "qvdata://tmp/devicepkg/",
           "unzip");
    EXPECT_EQ(get("qvdata://tmp/devicepkg/Qv3Packages/a/a.zip"), "zip");
}

TEST_F(InstallerSchemes, AnAddressThatWouldLeaveItsFolderIsRefused) {
    for (const char* location :
         {"qvdata://../escaped.txt", "qvdata://local/../../escaped.txt", "qvpath:///etc/passwd",
          "pres://..\\x", "memcache://../x/", "qvdata://plugin/ns/../../x"}) {
        EXPECT_THROW(session.jCall("RESOLVER.setResource", location, "x", "toUTF8"), TesselException)
            << location;
        EXPECT_THROW(get(location), TesselException) << location;
    }
    EXPECT_FALSE(fs::exists(QvTesting::currentRoot() + "/drive_c/ProgramData/escaped.txt"));
}

TEST_F(InstallerSchemes, AnArchiveUnpackedIntoMemoryIsReadBackAsPluginDataAndDroppedWhole) {
    const std::string rules = zipOf("rules", {{"base.db", "base rules"}, {"sub/more.db", "more rules"}});
    action(rules, "memcache://base/", "unzip");
    EXPECT_EQ(get("qvdata://plugin/base/base.db"), "base rules");
    EXPECT_EQ(get("qvdata://plugin/base/sub\\more.db"), "more rules");
    EXPECT_EQ(get("memcache://base/sub/more.db"), "more rules");
    EXPECT_TRUE(exists("qvdata://plugin/base/base.db"));
    EXPECT_TRUE(exists("memcache://base/"));
    EXPECT_FALSE(exists("qvdata://plugin/base/none.db"));
    EXPECT_FALSE(fs::exists(dataFolder)) << "nothing of it is written to disk";

    // Unpacked again, the folder holds only the new archive's files.
    action(zipOf("other", {{"other.db", "other"}}), "memcache://base/", "unzip");
    EXPECT_FALSE(exists("qvdata://plugin/base/base.db"));
    EXPECT_EQ(get("qvdata://plugin/base/other.db"), "other");

    // A file not held in memory is read from the data folder's plug-in folder.
    session.jCall("RESOLVER.setResource", "qvdata://plugin/base/ondisk.db", "disk", "toUTF8");
    EXPECT_EQ(get("qvdata://plugin/base/ondisk.db"), "disk");

    action("memcache://base/", "", "delete");
    EXPECT_FALSE(exists("memcache://base/"));
    EXPECT_THROW(get("memcache://base/other.db"), TesselException);

    // An entry that would land outside the folder fails the unpacking and keeps what was held.
    action(rules, "memcache://kept/", "unzip");
    const std::string bad = QvTesting::currentRoot() + "/bad.zip";
    std::ofstream(bad, std::ios::binary)
        << QvTesting::ZipBuilder().add("ok.db", "ok").add("../up.db", "x").build();
    EXPECT_THROW(action("Z:" + bad, "memcache://kept/", "unzip"), TesselException);
    EXPECT_EQ(get("qvdata://plugin/kept/base.db"), "base rules");
    EXPECT_FALSE(exists("qvdata://plugin/kept/ok.db"));
}

TEST_F(InstallerSchemes, TheHostsValuesResourcesAndConfiguration) {
    TesselControl::setSessionValue("schemes-session", TesselControl::kInstallerValues, "BalTmpPath",
                                   "C:\\bal\\");
    EXPECT_EQ(get("installer:///BalTmpPath"), "C:\\bal\\");
    EXPECT_TRUE(exists("installer:///BalTmpPath"));
    EXPECT_FALSE(exists("installer:///TitleIcon"));
    EXPECT_THROW(get("installer:///TitleIcon"), TesselException);

    const std::string appDir = session.jCall("PLUGINCACHE.AppDirPath").asString();
    EXPECT_EQ(appDir.back(), '\\') << appDir;
    TesselControl::setSessionValue("schemes-session", TesselControl::kHostFolders, "AppDirPath", "C:\\app\\");
    EXPECT_EQ(session.jCall("PLUGINCACHE.AppDirPath").asString(), "C:\\app\\");
    fs::create_directories(QvTesting::currentRoot() + "/drive_c/app/resources/extra");
    std::ofstream(QvTesting::currentRoot() + "/drive_c/app/resources/extra/readme.txt") << "resource";
    EXPECT_EQ(get("pres://extra/readme.txt"), "resource");
    EXPECT_TRUE(exists("pres://extra/readme.txt"));

    EXPECT_FALSE(session.jCall("APPCONFIG.exists", "ExtraPlugin").asBool());
    EXPECT_THROW(session.jCall("APPCONFIG.get", "ExtraPlugin"), TesselException);
    TesselControl::setSessionValue("schemes-session", TesselControl::kAppConfig, "ExtraPlugin", "extra");
    EXPECT_TRUE(session.jCall("APPCONFIG.exists", "ExtraPlugin").asBool());
    EXPECT_EQ(session.jCall("APPCONFIG.get", "ExtraPlugin").asString(), "extra");

    EXPECT_EQ(session.jCall("PLUGINCACHE.getPluginMetadata", "installer"), json::object());
    const json metadata = json::parse(R"({"Readme": "docs\\locale\\readme.txt", "HasExternalReadme": true})");
    TesselControl::setSessionValue("schemes-session", TesselControl::kPluginMetadata, "installer", metadata);
    EXPECT_EQ(session.jCall("PLUGINCACHE.getPluginMetadata", "installer"), metadata);

    // Another session's host serves its own values.
    TesselSession& other = TesselManager::getInstance().session("schemes-other");
    other.jCall("TESSEL.addInterface", "TesselAppConfig",
                json::parse(R"({"alias":"APPCONFIG","sessionId":"schemes-other"})"));
    EXPECT_FALSE(other.jCall("APPCONFIG.exists", "ExtraPlugin").asBool());
}

TEST_F(InstallerSchemes, TheLocaleIsTheUsersInterfaceLanguage) {
    const struct {
        uint16_t langId;
        const char* locale;
    } cases[] = {
        {0x0409, "en-us"}, {0x0407, "de-de"}, {0x0411, "ja-jp"}, {0x0804, "zh-cn"}, {0x0436, "en-us"}};
    for (const auto& c : cases) {
        QvPlatform::Locale::setUiLanguage(c.langId);
        EXPECT_EQ(session.jCall("SYSTEM.getLocale", false).asString(), c.locale) << std::hex << c.langId;
    }
    QvPlatform::Locale::setUiLanguage(0x0409);
}

TEST_F(InstallerSchemes, RunCommandStartsTheProgramWithItsArgumentText) {
    EXPECT_TRUE(
        session.jCall("SYSTEM.RunCommand", "Z:\\bin\\true", R"( "a title" "" "C:\x\y.ico")").asBool());
    auto started = QvPlatform::Processes::started();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_TRUE(started[0].spawned);
    EXPECT_EQ(started[0].arguments,
              (std::vector<std::wstring>{L"Z:\\bin\\true", L"a title", L"", L"C:\\x\\y.ico"}));

    EXPECT_THROW(session.jCall("SYSTEM.RunCommand", "Z:\\bin\\\"true", ""), TesselException);
    QvPlatform::Processes::failWith(2);
    EXPECT_THROW(session.jCall("SYSTEM.RunCommand", "Z:\\bin\\true", ""), TesselException);
    EXPECT_EQ(QvPlatform::Processes::started().size(), 2u) << "the refused path was never started";
}

} // namespace
