// The driver UI entry's device settings initialisation on a printer's host: the full road on a
// printer without stored settings (plug-in list, defaults file, customisation, device, model
// check, stored defaults without pass phrases, locale, elevation policy), the quick road over the
// stored copy, the forced road of an upgrade, and the overlay assistant's elevation policy taken
// out again.
#include "PrinterUI.h"
#include "core/Registry.h"
#include "qvplatform/Identity.h"
#include "qvplatform/Spooler.h"
#include "services/PrinterDataIO.h"
#include "services/PrinterDataValue.h"
#include "services/URLResolver.h"
#include "tests/model/DeviceSettingsFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using namespace Qvist;

namespace {

// Name of the printer data value that holds the stored settings. Its presence decides the road:
// forgetDeviceSettings() removes it to get the full one, and stored() reads it back to show what
// was really saved.
const wchar_t* const kStored = L"KESTPrinterDefaultsPSettings";
const wchar_t* const kDriverDefaults = L"C:\\drivers\\Qd6udevSettings.xml";
const wchar_t* const kSpoolCustomisation = L"C:\\drivers\\Qd6uval.xml";
const wchar_t* const kBrowser = L"SOFTWARE\\Microsoft\\Internet Explorer";
const wchar_t* const kPolicies = L"SOFTWARE\\Microsoft\\Internet Explorer\\Low Rights\\ElevationPolicy";

// The customisation's allowed values: the rules list, automatic configuration, download updates.
const char* const kAllowedValues = "<QvPropertyManager>"
                                   "<Item id=\"Rules\" value=\"RulesBasedPrintings\">"
                                   "<Item id=\"Pair\" value=\"rule-a;rule-b\"/></Item>"
                                   "<Item id=\"Auto\" value=\"AutoConfig\">"
                                   "<Item id=\"On\" value=\"true\"/><Item id=\"Off\" value=\"false\"/></Item>"
                                   "<Item id=\"Updates\" value=\"UpdateAutomatically\">"
                                   "<Item id=\"Yes\" value=\"True\"/><Item id=\"No\" value=\"False\"/></Item>"
                                   "</QvPropertyManager>";
// "extra": a device setting the rules keep in the model ("devicesettings"), default "None".
const char* const kExtraRules = "insert into features values (28672, 'FinisherKind', null, 'enum', 28673);"
                                "insert into atoms values (28673, 28672, 'None', 1);"
                                "insert into atoms values (28674, 28672, 'Booklet', 1);"
                                "insert into annotations values (28672, 'devicesettings', '');";

// Each test starts with the printer "Office" in the state of a new one, runs init() and then
// compares three places: the host's settings in memory (devSetting), the copy in the printer data
// (stored) and the model's values. A setting can rightly differ between them, as the pass phrase
// does.
class EntryDeviceSettings : public QvTesting::DeviceSettingsFixture {
protected:
    void SetUp() override {
        DeviceSettingsFixture::SetUp();
        // The device package with a third plug-in whose rules carry the annotated feature.
        writeBasePackage(QvTesting::pluginEntry("device", true, "device.db") +
                             QvTesting::pluginEntry("extra", true, "extra.db"),
                         {{"device.db", QvTesting::rulesBytes(
                                            "device", QvTesting::freeTextRules(QvTesting::kDeviceFeatures))},
                          {"extra.db", QvTesting::rulesBytes("extra", kExtraRules)},
                          {"xmlcust.xml", kAllowedValues},
                          {"fr-fr/strings.dtd", "<!ENTITY a \"b\">\n"},
                          {"de-de/strings.dtd", "<!ENTITY a \"c\">\n"}});
        // Jobs talk SNMP to the device.
        QvTesting::writeHostFile(L"C:\\drivers\\Qd6udefpr.xml",
                                 QvTesting::defaultsFile({{"JobSNMPCommunication", "SNMPCommunication"}}));
        // The second string is the key of the simulated device in the map below. The two must stay
        // equal, or the printer has no device that can answer.
        device->printers[L"Office"] = {L"IP_10.0.0.5", L"10.0.0.5"};
        // "KVX" is served by a model switch the configuration leaves off.
        device->devices["10.0.0.5"]["ModelNumber"] = "KVX";
        // Drawer2 comes from the device alone, so finding it in the host's settings proves that
        // the device's answers were taken over.
        device->devices["10.0.0.5"]["Drawer2"] = "Installed";
        writeConfiguration("PSCRIPT");
        // The fixture's own setUp(), not a recursion into SetUp(). The package, the defaults file,
        // the device and the configuration are written before it, and the settings are forgotten
        // after it, so nothing it leaves behind can turn the first init() into a quick one.
        setUp();
        forgetDeviceSettings();
    }

    // The printer as a new one: no stored settings, no plug-in list; the host's settings empty.
    void forgetDeviceSettings() {
        // Tests that loop over cases call this at the start of each pass. Without it the copy
        // stored by the pass before would send the next init() down the quick road, and the new
        // files would not be read.
        PrinterRegistry::remove(Printer(L"Office"), kStored);
        PrinterRegistry::remove(Printer(L"Office"), L"Plugins");
        // The reference matters: the assignment empties the host's own object, while a copy would
        // leave the old values in place.
        PropertyManager& settings = host->getInitialDevSettings();
        settings = PropertyManager();
    }
    // Without an argument the stored copy decides the road; true asks for the full road even when
    // a copy exists.
    void init(bool force = false) { PrinterUI::initDevSettings(*host, Printer(L"Office"), force); }

    // Has to run before setUp(). A test that needs another technology later sets it in
    // host->getConfig() instead of rewriting this file.
    static void writeConfiguration(const char* technology) {
        QvTesting::writeHostFile(
            L"C:\\drivers\\Qd6u.xml",
            std::string("<Configuration><Property name=\"orvelle.driver.tech\" value=\"") + technology +
                "\"/></Configuration>");
    }
    // Same file name as kDriverDefaults, but in the configured user folder. The folder alone tells
    // the two defaults files apart.
    static std::wstring userFile() {
        return configured("orvelle.user.localcust.path") + L"\\Qd6udevSettings.xml";
    }
    // An empty user list means no user file at all: the old one is removed first, so that the
    // driver's file is the one that counts. The driver's file is written in any case, even without
    // entries, and so replaces that of an earlier pass.
    static void writeFiles(std::initializer_list<std::pair<const char*, const char*>> user,
                           std::initializer_list<std::pair<const char*, const char*>> driver) {
        std::filesystem::remove(QvTesting::hostPath(userFile()));
        if (user.size())
            QvTesting::writeHostFile(userFile(), QvTesting::defaultsFile(user));
        QvTesting::writeHostFile(kDriverDefaults, QvTesting::defaultsFile(driver));
    }
    // Reads the printer data into a fresh object, independent of the host, so a value found here
    // was written and is not merely held in memory.
    static PropertyManager stored() {
        PropertyManager settings;
        settings.loadIO(
            SmartPtr<Services::BackingStoreIO>(new Services::PrinterDataIO(Printer(L"Office"), kStored)));
        return settings;
    }
    static std::vector<std::wstring> plugins() {
        return PrinterRegistry(L"Office", L"Plugins").getMultiStringValue(L"Plugins");
    }
    // Asks exists() first, so a missing setting shows as "(absent)" and cannot be mistaken for an
    // empty one.
    std::string devSetting(const char* name) {
        const PropertyManager& settings = host->getInitialDevSettings();
        return settings.exists(name) ? settingText(settings[name]) : "(absent)";
    }
    // Returns the reference, so that tests can change the model's values in place before calling
    // init().
    PropertyManager& modelValues() { return host->model()->toPropManager(); }
    // Creates both keys by writing a value into each. Marker sits in the policy key itself and is
    // no sub key, so policyEntries() still starts out empty.
    static void addBrowserKeys() {
        Registry(HKEY_LOCAL_MACHINE, kBrowser).setValue(L"Version", std::wstring(L"1"));
        Registry(HKEY_LOCAL_MACHINE, kPolicies).setValue(L"Marker", DWORD(1));
    }
    static std::vector<std::wstring> policyEntries() {
        return Registry(HKEY_LOCAL_MACHINE, kPolicies).subKeyNames();
    }
};

TEST_F(EntryDeviceSettings, ANewNetworkPrinterTakesTheFullRoadAndTheNextCallTheQuickOne) {
    addBrowserKeys();
    // A list with "basic" alone is completed with "finishing" and "others"; "paper" is not added
    // to it.
    PrinterRegistry(L"Office", L"Plugins").setValue(std::vector<std::wstring>{L"basic"});
    // Settings of more than a few hundred bytes, which the printer data keeps compressed.
    const std::string notes(2000, 'n');
    // The user's file replaces the driver's as a whole and is not merged with it: FromDriverFile
    // stands only in the driver's file and must be absent later. OutputPDL goes in as XPS and
    // comes out as PS, because the technology is PSCRIPT.
    writeFiles({{"OutputPDL", "XPS"},
                {"Localisation", "fr-fr"},
                {"SNMPAuthPassword", "auth-phrase-1"},
                {"Notes", notes.c_str()}},
               {{"OutputPDL", "PCLXL"}, {"FromDriverFile", "yes"}});
    // The customisation names ids, which the allowed values translate: Rules becomes
    // RulesBasedPrintings, and Pair becomes "rule-a;rule-b", which ends up in the printer data as
    // two strings.
    QvTesting::writeHostFile(kSpoolCustomisation, QvTesting::customisationDocument({{"Rules", "Pair"}}));
    // Only the difference counts, since the fixture may already have talked to the device.
    const int before = device->snmpCalls();
    // Sets every level bit, as the "Entering:" lines looked for below have to be in the log.
    log->setLogLevel(~0);
    log->clear();
    init();

    EXPECT_EQ(plugins(), (std::vector<std::wstring>{L"basic", L"finishing", L"others"}));
    EXPECT_EQ(devSetting("OutputPDL"), "PS") << "the user's file, fixed for the technology";
    EXPECT_EQ(devSetting("FromDriverFile"), "(absent)");
    EXPECT_EQ(PrinterRegistry(L"Office", L"RulesBasedPrintings").getMultiStringValue(L"RulesBasedPrintings"),
              (std::vector<std::wstring>{L"rule-a", L"rule-b"}))
        << "the customisation merged";
    EXPECT_GT(device->snmpCalls(), before) << "the device was asked";
    EXPECT_EQ(devSetting("Drawer2"), "Installed");
    // The device reports KVX, but the switch for that model is off, so the model check puts
    // Universal in its place, here and in the stored copy.
    EXPECT_EQ(devSetting("ModelNumber"), "Universal");
    EXPECT_EQ(devSetting("ModelSelection"), "Universal");
    EXPECT_EQ(host->getToolkit()->getURLResolver().getLocale(), L"fr-fr");

    DWORD type = 0, needed = 0;
    // The first call has no buffer and only fetches the size; the second fills the buffer. The raw
    // bytes are needed because stored() goes through PrinterDataIO and would not show whether they
    // are compressed.
    PrinterRegistry::getPrinterData(Printer(L"Office"), kStored, &type, nullptr, 0, &needed);
    std::vector<uint8_t> bytes(needed);
    PrinterRegistry::getPrinterData(Printer(L"Office"), kStored, &type, bytes.data(), needed, &needed);
    EXPECT_TRUE(Services::PrinterDataValue::hasHeader(bytes)) << "stored compressed";
    const PropertyManager copy = stored();
    EXPECT_EQ(settingText(copy["ModelNumber"]), "Universal");
    EXPECT_EQ(settingText(copy["FinisherKind"]), "None") << "the rules' device settings from the model";
    EXPECT_FALSE(copy.exists("SNMPAuthPassword")) << "no pass phrase in what every user reads";
    EXPECT_EQ(devSetting("SNMPAuthPassword"), "auth-phrase-1") << "the host keeps it";
    // Exactly one entry: the full road added it, and Marker is not counted.
    EXPECT_EQ(policyEntries().size(), 1u);
    const std::string lines = log->text();
    EXPECT_NE(lines.find("Entering: Qvist::PrinterUI::initDevSettings\n"), std::string::npos);
    EXPECT_NE(lines.find("Entering: Qvist::PrinterUI::initMFPStatus\n"), std::string::npos);

    // The quick road: the stored copy alone.
    PrinterRegistry(L"Office", L"Plugins").setValue(std::vector<std::wstring>{L"paper"});
    writeFiles({{"OutputPDL", "PCLXL"}, {"FromUserFile", "yes"}}, {});
    const int calls = device->snmpCalls();
    init();
    EXPECT_EQ(device->snmpCalls(), calls);
    EXPECT_EQ(plugins(), (std::vector<std::wstring>{L"paper"}));
    EXPECT_EQ(devSetting("FromUserFile"), "(absent)");
    // The model still receives the technology on the quick road, although no defaults file is
    // read.
    EXPECT_EQ(settingText(host->model()->getValue("DriverTech")), "PSCRIPT");
    EXPECT_EQ(settingText(host->model()->getValue("A3LDRotate180_rotation")), "False");
    // Still one entry, so a second call adds no duplicate.
    EXPECT_EQ(policyEntries().size(), 1u);
}

TEST_F(EntryDeviceSettings, ForceTakesTheFullRoadOverTheStoredCopyWithoutAskingTheDevice) {
    writeFiles({}, {{"Marker", "file"}, {"OnlyInFile", "file"}});
    init();
    // Marker now has two values, "file" in the driver's file and "stored" in the copy. The one
    // that survives shows which source is loaded last.
    PropertyManager copy = stored();
    copy["Marker"] = "stored";
    copy["OnlyStored"] = "stored";
    Services::PrinterDataIO(Printer(L"Office"), kStored).write(copy.save(), true);
    // Blanked so that the check for PSCRIPT below can only pass if the forced call sets the value
    // again.
    modelValues()["DriverTech"] = "";
    // Taken after the first init(), which was free to ask the device; only queries of the forced
    // call would raise it.
    const int calls = device->snmpCalls();
    init(true);
    EXPECT_EQ(device->snmpCalls(), calls) << "no device query";
    EXPECT_EQ(devSetting("Marker"), "stored") << "the stored copy loads after the file";
    EXPECT_EQ(devSetting("OnlyInFile"), "file");
    EXPECT_EQ(settingText(host->model()->getValue("DriverTech")), "PSCRIPT");
    EXPECT_EQ(settingText(stored()["Marker"]), "stored") << "the defaults written again";
    EXPECT_EQ(settingText(stored()["OnlyInFile"]), "file");
}

// A missing list gets all four plug-ins, and one with "basic" alone gets the two it lacks. A list
// with "oem" is left as it is, even though it has neither "basic" nor "finishing".
TEST_F(EntryDeviceSettings, ThePluginListIsRepairedUnlessItNamesTheVendorsOwn) {
    const struct {
        const char* name;
        std::optional<std::vector<std::wstring>> before;
        std::vector<std::wstring> after;
    } cases[] = {
        {"absent", std::nullopt, {L"paper", L"basic", L"finishing", L"others"}},
        {"basic only", std::vector<std::wstring>{L"basic"}, {L"basic", L"finishing", L"others"}},
        {"with oem", std::vector<std::wstring>{L"oem", L"paper"}, {L"oem", L"paper"}},
    };
    for (const auto& c : cases) {
        forgetDeviceSettings();
        // The absent case writes nothing, because a missing value is not the same as an empty
        // list.
        if (c.before)
            PrinterRegistry(L"Office", L"Plugins").setValue(*c.before);
        init();
        EXPECT_EQ(plugins(), c.after) << c.name;
    }
}

TEST_F(EntryDeviceSettings, ARefusedPluginListWriteDoesNotStopTheRoad) {
    // The printer and value names limit the refusal to the plug-in list. Writing the stored
    // defaults goes through the same spooler and must still succeed, as the last check shows.
    QvPlatform::Spooler::failCall("SetPrinterDataW", ERROR_ACCESS_DENIED, -1, L"Office", L"Plugins");
    log->clear();
    init();
    EXPECT_FALSE(PrinterRegistry::exists(Printer(L"Office"), L"Plugins"));
    EXPECT_EQ(log->count("Qvist::PrinterUI::createEnabledPluginsList: "), 1u) << log->text();
    EXPECT_EQ(settingText(stored()["AutoConfig"]), "true") << "the road went on to the stored defaults";
}

TEST_F(EntryDeviceSettings, TheDefaultsFileFollowsTheTechnologyOnlyFromTheUsersFolder) {
    for (const QvTesting::TechnologyCase& c : QvTesting::kTechnologyCases) {
        forgetDeviceSettings();
        // Changed in the loaded configuration, which init() consults, so the fixture need not be
        // set up again for each technology.
        host->getConfig()["orvelle.driver.tech"] = c.technology;
        // The other branch passes an empty user list, which also deletes the user file of an
        // earlier case; left in place, it would win over the driver's file.
        if (c.userFile)
            writeFiles({{"OutputPDL", c.written}}, {});
        else
            writeFiles({}, {{"OutputPDL", c.written}});
        init();
        EXPECT_EQ(devSetting("OutputPDL"), c.outputPdl) << c.technology << (c.userFile ? " user" : " driver");
    }
}

// A container of PDF overrides OutputPDL, so PCLXL becomes PDF, while XPS leaves PCLXL alone. The
// container setting is dropped both times, so only one output choice remains.
TEST_F(EntryDeviceSettings, TheOlderOutputChoiceGivesWay) {
    const struct {
        const char* container;
        const char* outputPdl;
    } cases[] = {{"PDF", "PDF"}, {"XPS", "PCLXL"}};
    for (const auto& c : cases) {
        forgetDeviceSettings();
        writeFiles({}, {{"OutputPDL", "PCLXL"}, {"OutputContainer", c.container}});
        init();
        EXPECT_EQ(devSetting("OutputPDL"), c.outputPdl) << c.container;
        EXPECT_EQ(devSetting("OutputContainer"), "(absent)") << c.container;
    }
}

// SNMPForAll set to False in the model or AutoConfig customised to Off is enough to keep the
// device from being asked. A customised "No" for updates does so only together with the download
// service and a customised AutoConfig: the last row has the service and "No", but no "Auto", and
// the device is still asked.
TEST_F(EntryDeviceSettings, TheDeviceIsAskedOnlyWhenAutomaticConfigurationAllows) {
    const struct {
        const char* name;
        const char* modelSnmpForAll;
        const char* customAutoConfig; // "" none
        bool downloadService;
        const char* customUpdates; // "" none
        bool asked;
    } cases[] = {
        {"no customisation", "", "", false, "", true},
        {"the model switches SNMP off", "False", "", false, "", false},
        {"the customisation switches it off", "", "Off", false, "", false},
        {"the customisation switches it on", "", "On", false, "", true},
        {"on, with the download service updating", "", "On", true, "Yes", true},
        {"on, with the download service not updating", "", "On", true, "No", false},
        {"no customisation value, with the download service", "", "", true, "No", true},
    };
    for (const auto& c : cases) {
        forgetDeviceSettings();
        modelValues()["SNMPForAll"] = c.modelSnmpForAll;
        std::vector<std::pair<std::string, std::string>> entries;
        if (*c.customAutoConfig)
            entries.emplace_back("Auto", c.customAutoConfig);
        if (*c.customUpdates)
            entries.emplace_back("Updates", c.customUpdates);
        // Written in each pass, also without entries, so that the customisation of the case before
        // does not carry over. "Auto" with "Off" is translated by the allowed values to AutoConfig
        // "false".
        QvTesting::writeHostFile(kSpoolCustomisation, QvTesting::customisationDocument(entries));
        // Also set in each pass, as forgetDeviceSettings() does not touch this value.
        PrinterRegistry(L"Office", L"FennickUri")
            .setValue(std::wstring(c.downloadService ? L"https://updates.example.invalid/" : L""));
        // Drops the status obtained in the case before, so each case begins without one.
        host->setMFPStatus(nullptr);
        const int before = device->snmpCalls();
        init();
        EXPECT_EQ(device->snmpCalls() > before, c.asked) << c.name;
        // The setting reads "True" also when the device was not asked at all, not just after a
        // failed query.
        EXPECT_EQ(devSetting("SNMPRetrievalFailed"), c.asked ? "False" : "True") << c.name;
        if (*c.modelSnmpForAll) {
            // The two settings spell their values differently, "false" and "False", just as the
            // allowed values do.
            EXPECT_EQ(devSetting("AutoConfig"), "false") << c.name;
            EXPECT_EQ(devSetting("UpdateAutomatically"), "False") << c.name;
        }
    }
}

// US English (0x0409) turns Custom into Letter and British English (0x0809) into A4. A drawer with
// a real size, here A5, keeps it.
TEST_F(EntryDeviceSettings, ACustomDrawerBecomesTheShipmentsPaperAndAnAutoLocaleChangesNothing) {
    const struct {
        uint16_t language;
        const char* paper;
    } cases[] = {{0x0409, "Letter"}, {0x0809, "A4"}};
    for (const auto& c : cases) {
        forgetDeviceSettings();
        QvPlatform::Locale::setSystemLangId(c.language);
        // Set to something recognisable before the call, so that an "Auto" which changed the
        // locale would show.
        host->getToolkit()->getURLResolver().setLocale(L"de-de");
        writeFiles({},
                   {{"Drawer3_PaperSize", "Custom"}, {"Drawer1_PaperSize", "A5"}, {"Localisation", "Auto"}});
        init();
        EXPECT_EQ(devSetting("Drawer3_PaperSize"), c.paper);
        EXPECT_EQ(devSetting("Drawer1_PaperSize"), "A5");
        // The replacement has to be in the stored copy too, because the quick road reads nothing
        // else.
        EXPECT_EQ(settingText(stored()["Drawer3_PaperSize"]), c.paper);
        EXPECT_EQ(host->getToolkit()->getURLResolver().getLocale(), L"de-de");
    }
}

TEST_F(EntryDeviceSettings, WithoutTheBrowserKeysNoPolicyIsWritten) {
    init();
    // Asks for the keys themselves, not for entries: init() must not create them where they are
    // missing.
    EXPECT_FALSE(Registry::exists(HKEY_LOCAL_MACHINE, kPolicies));
    EXPECT_FALSE(Registry::exists(HKEY_LOCAL_MACHINE, kBrowser));
}

// Entries of the policy key written as an installer of any version may have left them.
class ElevationPolicyRemoval : public EntryDeviceSettings {
protected:
    // One sub key per entry. The removal goes by AppName and AppPath together; the sub key's own
    // name plays no part.
    static void writeEntry(const std::wstring& name, const std::wstring& appName,
                           const std::wstring& appPath) {
        Registry entry(HKEY_LOCAL_MACHINE, std::wstring(kPolicies) + L"\\" + name);
        entry.setValue(L"AppName", appName);
        entry.setValue(L"AppPath", appPath);
        entry.setValue(L"Policy", DWORD(3));
    }
};

// The first and the fourth entry match and both go in a single call, so the removal neither stops
// at the first match nor loses its place after deleting. The second stays because its name differs
// in case, the third because its folder differs.
TEST_F(ElevationPolicyRemoval, EveryEntryOfTheAssistantInThisFolderGoesAtOnce) {
    addBrowserKeys();
    writeEntry(L"{10000000-0000-0000-0000-000000000000}", L"ovlassist.exe", L"C:\\drivers");
    writeEntry(L"{20000000-0000-0000-0000-000000000000}", L"OVLASSIST.EXE", L"C:\\drivers");
    writeEntry(L"{30000000-0000-0000-0000-000000000000}", L"ovlassist.exe", L"C:\\other-driver");
    writeEntry(L"{40000000-0000-0000-0000-000000000000}", L"ovlassist.exe", L"C:\\drivers");
    PrinterUI::removeIEElevationPolicy(*host);
    EXPECT_EQ(policyEntries(), (std::vector<std::wstring>{L"{20000000-0000-0000-0000-000000000000}",
                                                          L"{30000000-0000-0000-0000-000000000000}"}));
    // With no matching entry left, another call changes nothing.
    PrinterUI::removeIEElevationPolicy(*host);
    EXPECT_EQ(policyEntries().size(), 2u);
}

TEST_F(ElevationPolicyRemoval, AnEntryMadeByTheFullRoadIsRemovedAndWithoutAPolicyKeyNothingHappens) {
    // The removal must not create the policy key when it finds none.
    PrinterUI::removeIEElevationPolicy(*host);
    EXPECT_FALSE(Registry::exists(HKEY_LOCAL_MACHINE, kPolicies));
    addBrowserKeys();
    init();
    ASSERT_EQ(policyEntries().size(), 1u);
    // Shows that both sides agree: the name and folder the full road writes are those the removal
    // looks for.
    PrinterUI::removeIEElevationPolicy(*host);
    EXPECT_TRUE(policyEntries().empty());
}

TEST_F(ElevationPolicyRemoval, ARegistryErrorIsLoggedAndEndsTheRemoval) {
    addBrowserKeys();
    // An entry whose name is a number comes first; a matching one after it stays.
    writeEntry(L"{10000000-0000-0000-0000-000000000000}", L"ovlassist.exe", L"C:\\drivers");
    // Overwrites the string AppName with a number under the same name, so reading it as a string
    // fails. The error is logged once and ends the loop, which leaves both entries in place.
    Registry(HKEY_LOCAL_MACHINE, std::wstring(kPolicies) + L"\\{10000000-0000-0000-0000-000000000000}")
        .setValue(L"AppName", DWORD(7));
    writeEntry(L"{20000000-0000-0000-0000-000000000000}", L"ovlassist.exe", L"C:\\drivers");
    log->clear();
    PrinterUI::removeIEElevationPolicy(*host);
    EXPECT_EQ(log->count("Qvist::PrinterUI::removeIEElevationPolicy: "), 1u) << log->text();
    EXPECT_EQ(policyEntries().size(), 2u) << "the removal went no further";
}

} // namespace
