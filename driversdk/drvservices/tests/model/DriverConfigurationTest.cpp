#include "model/DriverConfiguration.h"

#include "core/File.h"
#include "core/TextConv.h"
#include "model/ConfigurationQueries.h"
#include "qvplatform/Identity.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Token.h"
#include "testing/SpoolerFixture.h"
#include "testing/CaptureLogger.h"
#include "testing/Golden.h"
#include "tests/support/PropertyListing.h"

#include <windows.h>

#include <filesystem>
#include <map>

using Qvist::Printer;
using Qvist::Property;
using Qvist::PropertyValue;

using QvTesting::listing;
using QvTesting::valueOf;

namespace {

const std::string kId = "{00000001-0000-4000-8000-000000000000}";
const HANDLE kAlice = reinterpret_cast<HANDLE>(0xA11CE);

class DriverConfigurationTest : public QvTesting::SpoolerFixture {
protected:
    void SetUp() override {
        SpoolerFixture::SetUp();
        // Installed first: the process logger made on first use would take a GUID.
        QvTesting::CaptureLogger::install("error");
        QvPlatform::Guids::setSequence(1);
    }

    static std::string hostPath(const std::wstring& windowsPath) {
        return QvPlatform::Paths::toHost(windowsPath);
    }

    static void writeDriverFile(const std::string& xml, const std::wstring& name = L"Qd6u.xml") {
        std::filesystem::create_directories(hostPath(L"C:\\drivers"));
        QvTesting::writeFile(hostPath(L"C:\\drivers\\" + name), xml);
    }

    static std::string properties(std::initializer_list<std::pair<const char*, const char*>> keys) {
        std::string xml = "<Configuration>";
        for (auto& [name, value] : keys)
            xml += std::string("<Property name=\"") + name + "\" value=\"" + value + "\"/>";
        return xml + "</Configuration>";
    }

    static Property load(int platformDigit = Qvist::kPlatformDigit) {
        Property config;
        Qvist::loadDriverConfiguration(Printer(L"Office"), config, platformDigit);
        return config;
    }
};

// Each variant of the driver's configuration file against the whole configuration it gives
// (golden files), with the keys that show the rule named beside it.
TEST_F(DriverConfigurationTest, EachConfigurationFileGivesItsGoldenKeysValuesAndTypes) {
    struct Case {
        const char* name;
        std::string file; // empty: no file
        std::map<std::string, std::string> keys;
    };
    const std::string wqzPscript =
        properties({{"orvelle.driver.product", "WQZ"}, {"orvelle.driver.tech", "PSCRIPT"}});
    const Case cases[] = {
        {"no_file",
         "",
         {{"orvelle.model.universal.enable", "Bool:true"},
          {"orvelle.monodriver.enable", "Bool:true"},
          {"orvelle.spooler.cachesize", "Int:8196"},
          {"orvelle.custompaper.limit", "Int:40"},
          {"orvelle.driver.tech", "String:UNIDRV"},
          {"orvelle.driver.PDFSupport", "Int:2"},
          {"orvelle.defaultdpi.value", "Int:600"},
          {"orvelle.commonsettings.folder", "String:Zenlore\\Zirk\\UNIDRV"},
          {"morwick.output.jobtype", "missing"}}},
        {"wqz_pscript",
         wqzPscript,
         {{"orvelle.commonsettings.folder", "String:KESTROVA\\VeloraX\\PSCRIPT"},
          {"morwick.output.jobtype", "String:PS"},
          {"orvelle.pdlwriter.dll", "String:Qd6ups.dll"},
          {"orvelle.pdlsettings.folder", "String:KESTROVA\\VeloraX\\PSCRIPT\\PS3"},
          {"orvelle.backingstoresize.value", "Int:32768"},
          {"orvelle.maxlinesegments.value", "Int:24576"},
          {"orvelle.pspassthrough.enable", "Bool:false"},
          {"orvelle.fennick.download", "Int:1"},
          {"orvelle.model.universal.enable", "Bool:false"}}},
        {"unknown_unidrv",
         properties({{"orvelle.driver.product", "Tarvin"}}),
         {{"orvelle.commonsettings.folder", "String:pelmora\\kv\\PCL"},
          {"morwick.output.jobtype", "String:PCLXL"},
          {"orvelle.pdlwriter.dll", "String:Qd6upclxl.dll"},
          {"orvelle.pdlsettings.folder", "String:pelmora\\kv\\PCL\\PCL6"}}},
        {"unknown_other_technology",
         properties({{"orvelle.driver.product", "Tarvin"}, {"orvelle.driver.tech", "GDIX"}}),
         {{"orvelle.commonsettings.folder", "String:pelmora\\kv\\PCL"},
          {"morwick.output.jobtype", "String:XPS"},
          {"orvelle.pdlwriter.dll", "String:Qd6uxps.dll"},
          {"orvelle.pdlsettings.folder", "String:pelmora\\kv\\PCL\\XPS"}}},
        {"pdf_context",
         "<Configuration><Context name=\"pdf\"><Property name=\"orvelle.gdiusepng.enable\" value=\"1\"/>"
         "<Property name=\"pdf.own\" value=\"kept\"/></Context></Configuration>",
         {{"morwick.output.jobtype", "missing"}}},
        {"ranged_numbers",
         properties({{"orvelle.spooler.cachesize", "20000"},
                     {"orvelle.custompaper.limit", "5"},
                     {"morwick.discardcontrol.pagespan", "0"},
                     {"orvelle.ping.timeout", "120"},
                     {"morwick.markup.partsizelimit", "many"}}),
         {{"orvelle.spooler.cachesize", "Int:8196"},
          {"orvelle.custompaper.limit", "Int:40"},
          {"morwick.discardcontrol.pagespan", "Int:1"},
          {"orvelle.ping.timeout", "Int:120"},
          {"morwick.markup.partsizelimit", "Int:1024"}}},
        // Texts that are no number take the default, even where 0 lies inside the range.
        {"numbers_not_numbers",
         properties({{"orvelle.ping.1mb_timeout", "abc"},
                     {"orvelle.ping.timeout", "x5"},
                     {"orvelle.backingstoresize.value", ""},
                     {"orvelle.spooler.cachesize", "12abc"}}),
         {{"orvelle.ping.1mb_timeout", "Int:300"},
          {"orvelle.ping.timeout", "Int:90"},
          {"orvelle.backingstoresize.value", "Int:32768"},
          {"orvelle.spooler.cachesize", "Int:12"}}},
        {"switch_texts",
         properties({{"orvelle.model.2025.enable", "true"},
                     {"orvelle.gdiusepng.enable", "yes"},
                     {"orvelle.monodriver.enable", "01"},
                     {"orvelle.model.zenlore.enable", "1"}}),
         {{"orvelle.model.2025.enable", "Bool:false"},
          {"orvelle.gdiusepng.enable", "Bool:false"},
          {"orvelle.monodriver.enable", "Bool:false"},
          {"orvelle.model.zenlore.enable", "Bool:true"},
          {"orvelle.model.universal.enable", "Bool:false"}}},
        {"malformed",
         "<Configuration><Property name=\"orvelle.ping.timeout\" value=\"5\"/>"
         "<Property name=\"orvelle.driver.product\" value=\"xDRL\"/><Property",
         {{"orvelle.ping.timeout", "Int:90"},
          {"orvelle.model.universal.enable", "Bool:true"},
          {"orvelle.alternative.enable", "Bool:false"},
          {"orvelle.fennick.downloading.message", "Int:0"}}},
        {"overwritten_keys",
         properties({{"orvelle.user.path", "D:\\elsewhere"},
                     {"orvelle.dsdk.version", "9.9"},
                     {"orvelle.driver.prefix", "Zq"},
                     {"orvelle.driver.tech", "XPS"}}),
         {{"orvelle.user.path", "String:C:\\Users\\user\\Zenlore\\Zirk\\XPS"},
          {"orvelle.dsdk.version", "String:1.0.4835.22"},
          {"orvelle.pdlwriter.dll", "String:Zqxps.dll"},
          {"orvelle.defaultdpi.value", "Int:96"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(hostPath(L"C:\\drivers\\Qd6u.xml"));
        if (!c.file.empty())
            writeDriverFile(c.file);
        Property config = load();
        for (const auto& [key, expected] : c.keys)
            EXPECT_EQ(valueOf(config, key), expected) << key;
        EXPECT_GOLDEN(std::string("driversdk/drvservices/tests/model/golden/") + c.name + ".txt",
                      listing(config));
    }
}

TEST_F(DriverConfigurationTest, APdfWriterContextGetsThePostScriptJobTypeAndItsOwnLibrary) {
    writeDriverFile("<Configuration><Context name=\"pdf\"/><Context name=\"xps\"/></Configuration>");
    Property config = load();
    EXPECT_EQ(valueOf(config["pdf"], "morwick.output.jobtype"), "String:PS");
    EXPECT_EQ(valueOf(config["pdf"], "orvelle.pdlwriter.dll"), "String:Qd6updf.dll");
    EXPECT_EQ(valueOf(config["pdf"], "orvelle.pdlsettings.folder"), "String:Zenlore\\Zirk\\UNIDRV\\PDF");
    EXPECT_EQ(valueOf(config["pdf"], "orvelle.gdiusepng.enable"), "Bool:false");
    EXPECT_EQ(config["xps"].size(), 0u) << "an xps context is not looked for";
}

TEST_F(DriverConfigurationTest, TheThirtyTwoBitBuildReadsItsOwnFileAndPrefixes) {
    writeDriverFile(properties({{"orvelle.driver.tech", "PSCRIPT"}}), L"Qd3u.xml");
    writeDriverFile(properties({{"orvelle.driver.tech", "XPS"}}), L"Qd6u.xml");
    Property config = load(3);
    EXPECT_EQ(valueOf(config, "orvelle.ui.archive.prefix"), "String:Qd3u");
    EXPECT_EQ(valueOf(config, "orvelle.driver.prefix"), "String:Qd3u");
    EXPECT_EQ(valueOf(config, "orvelle.ui.generic.prefix"), "String:Qd3g");
    EXPECT_EQ(valueOf(config, "orvelle.platform.prefix"), "String:Qd3");
    EXPECT_EQ(valueOf(config, "orvelle.driver.tech"), "String:PSCRIPT");
    EXPECT_EQ(valueOf(config, "orvelle.pdlwriter.dll"), "String:Qd3ups.dll");
}

// The profile key and the keys derived from it, as the thread itself, impersonating a user with
// a profile, and impersonating one whose profile query gives nothing.
TEST_F(DriverConfigurationTest, TheUserProfileIsThatOfTheUserTheThreadActsAs) {
    struct Case {
        const char* name;
        bool impersonate;
        const wchar_t* profile; // of the impersonated user; null: none
        std::string expected;
    };
    const Case cases[] = {
        {"thread itself", false, nullptr, "C:\\Users\\user"},
        {"impersonating", true, L"C:\\Users\\alice", "C:\\Users\\alice"},
        {"no profile", true, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.profile)
            QvPlatform::Token::setProfileFolder(kAlice, c.profile);
        else
            QvPlatform::Token::clearProfileFolder(kAlice);
        if (c.impersonate) {
            ASSERT_TRUE(ImpersonateLoggedOnUser(kAlice));
        }
        Property config = load();
        RevertToSelf();

        const std::string userPath =
            c.expected.empty() ? "Zenlore\\Zirk\\UNIDRV" : c.expected + "\\Zenlore\\Zirk\\UNIDRV";
        const std::map<std::string, std::string> keys = {
            {"orvelle.user.userprofile", c.expected},
            {"orvelle.user.allusersprofile", "C:\\ProgramData"},
            {"orvelle.user.path", userPath},
            {"orvelle.allusers.path", "C:\\ProgramData\\Zenlore\\Zirk\\UNIDRV"},
            {"orvelle.localcust.part", "local/custom/" + kId},
            {"orvelle.localplugins.part", "local/plugins/" + kId},
            {"orvelle.localdata.part", "local/userdata/" + kId},
            {"orvelle.user.localcust.path", userPath + "\\local\\custom\\" + kId},
            {"orvelle.user.localplugins.path", userPath + "\\local\\plugins\\" + kId},
            {"orvelle.user.localdata.path", userPath + "\\local\\userdata\\" + kId},
            {"orvelle.printer.fennickdata.path", userPath + "\\fennick\\" + kId + ".json"},
            {"orvelle.thirdparty.path", "C:\\Program Files\\Kestrova\\Velora"},
        };
        for (const auto& [key, expected] : keys)
            EXPECT_EQ(valueOf(config, key), "String:" + expected) << key;
    }
}

TEST_F(DriverConfigurationTest, AConfiguredCommonSettingsFolderIsMadeBelowTheProfile) {
    writeDriverFile(properties({{"orvelle.commonsettings.folder", "Tarvin\\Shared"}}));
    Property config = load();
    EXPECT_EQ(valueOf(config, "orvelle.commonsettings.folder"), "String:Tarvin\\Shared");
    EXPECT_EQ(valueOf(config, "orvelle.user.path"), "String:C:\\Users\\user\\Tarvin\\Shared");
    EXPECT_TRUE(std::filesystem::is_directory(hostPath(L"C:\\Users\\user\\Tarvin\\Shared")));
    EXPECT_FALSE(std::filesystem::exists(hostPath(L"C:\\Users\\user\\Zenlore"))) << "the default is not made";
}

TEST_F(DriverConfigurationTest, ACommonSettingsFolderThatCannotBeMadeFallsBackToTheDefault) {
    std::filesystem::create_directories(hostPath(L"C:\\Users\\user"));
    QvTesting::writeFile(hostPath(L"C:\\Users\\user\\Blocked"), "a file, not a folder");
    writeDriverFile(properties({{"orvelle.commonsettings.folder", "Blocked\\Shared"}}));
    Property config = load();
    EXPECT_EQ(valueOf(config, "orvelle.commonsettings.folder"), "String:Zenlore\\Zirk\\UNIDRV");
    EXPECT_EQ(valueOf(config, "orvelle.user.path"), "String:C:\\Users\\user\\Zenlore\\Zirk\\UNIDRV");
}

TEST_F(DriverConfigurationTest, ThePdlSettingsPathIsTheWritersFolderBelowTheProfile) {
    writeDriverFile(properties({{"orvelle.driver.product", "WQZ"}, {"orvelle.driver.tech", "PSCRIPT"}}));
    Property withWriter = load();
    EXPECT_EQ(Qvist::getPDLSettingsPath(withWriter), L"C:\\Users\\user\\KESTROVA\\VeloraX\\PSCRIPT\\PS3");
    EXPECT_EQ(Qvist::getModelNameSettingsPath(withWriter), Qvist::getPDLSettingsPath(withWriter));

    std::filesystem::remove(hostPath(L"C:\\drivers\\Qd6u.xml"));
    Property withoutWriter = load();
    EXPECT_EQ(Qvist::getPDLSettingsPath(withoutWriter), L"C:\\Users\\user\\")
        << "the profile joined with an empty name";
}

TEST(ConfigurationQueries, DuplexDefaultsByModelAndRegion) {
    const std::pair<const wchar_t*, bool> models[] = {
        {L"Mervale", true},  {L"EX-TOLV", true},   {L"Ferrow", true},        {L"Mervale2", false},
        {L"mervale", false}, {L"EX-TOLV ", false}, {L"Brand Galwyn", false}, {L"", false},
    };
    for (auto [model, expected] : models)
        EXPECT_EQ(Qvist::modelHasDefaultDuplex(model), expected) << Qvist::narrow(model);

    const std::pair<const char*, bool> regions[] = {
        {"", true},          {"invalid", true}, {"europe", true}, {"Europe", false},
        {"uscanada", false}, {"japan", false},  {"other", false},
    };
    for (auto [region, expected] : regions)
        EXPECT_EQ(Qvist::isDuplexOnInRegion(region), expected) << region;
}

} // namespace
