// A host's initial device settings: the first set-up of a printer builds them from the defaults
// file, the customisation and the device and stores them; every later set-up, in any process,
// starts from the stored copy.
#include "tests/model/DeviceSettingsFixture.h"

#include "core/ShipmentCulture.h"
#include "model/DriverConfiguration.h"
#include "model/QvistObj.h"
#include "qvplatform/Identity.h"
#include "qvplatform/Spooler.h"
#include "services/PrinterDataIO.h"
#include "services/PrinterDataValue.h"
#include "testing/SecondProcess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

using namespace Qvist;

namespace {

using Values = std::map<std::string, std::string>;

// The printer data value that holds the stored copy. Tests remove it to force a first set-up,
// write it to force the stored road, and read it to see what was kept.
const wchar_t* const kStored = L"KESTPrinterDefaultsPSettings";
const wchar_t* const kSpoolCustomisation = L"C:\\drivers\\Qd6uval.xml";
// Defaults for the device settings. A file of the same name may also lie in the user's folder, and
// which of the two is used decides whether OutputPDL is adapted to the technology.
const wchar_t* const kDriverDefaults = L"C:\\drivers\\Qd6udevSettings.xml";
const wchar_t* const kModelDefaults = L"C:\\drivers\\Qd6udefpr.xml";

// The allowed values of the customisation: the rules list as written, automatic configuration.
const char* const kAllowedValues = "<QvPropertyManager>"
                                   "<Item id=\"Rules\" value=\"RulesBasedPrintings\">"
                                   "<Item id=\"Pair\" value=\"rule-a;rule-b;;rule-c\"/></Item>"
                                   "<Item id=\"Auto\" value=\"AutoConfig\">"
                                   "<Item id=\"On\" value=\"true\"/><Item id=\"Off\" value=\"false\"/></Item>"
                                   "</QvPropertyManager>";

// Each test lays out its files, printer data and device answers first and then starts the host,
// mostly through the lower-case setUp(). GoogleTest's SetUp below only prepares what the tests
// share: the allowed values, the device's answers and the model's defaults.
class DeviceSettings : public QvTesting::DeviceSettingsFixture {
protected:
    void SetUp() override {
        DeviceSettingsFixture::SetUp();
        writeDevicePackage({{"xmlcust.xml", kAllowedValues}});
        device->addresses[L"Office"] = L"10.0.0.5";
        // "KVX" is served by a model switch the configuration leaves off.
        device->devices["10.0.0.5"]["ModelNumber"] = "KVX";
        // Drawer2 is in none of the defaults files written here, so finding "Installed" in the
        // settings shows that the device's answer got there.
        device->devices["10.0.0.5"]["Drawer2"] = "Installed";
        // With an empty SNMPForAll the model does not switch SNMP off. A test that wants it off
        // writes this file again before setUp().
        writeModelDefaults("");
    }
    void TearDown() override {
        // Hosts taken with UIHost::acquire are given up first, before the base class takes down
        // the surroundings they were made in.
        UIHost::relinquishAll();
        DeviceSettingsFixture::TearDown();
    }

    // The model's defaults: jobs talk SNMP to the device, which SNMPForAll may switch off.
    static void writeModelDefaults(const char* snmpForAll) {
        // An empty snmpForAll still writes the entry, with an empty value, rather than leaving it
        // out.
        QvTesting::writeHostFile(kModelDefaults,
                                 QvTesting::defaultsFile({{"JobSNMPCommunication", "SNMPCommunication"},
                                                          {"SNMPForAll", snmpForAll}}));
    }
    // The document holds this one property. It counts for the next setUp(), so the call has to
    // come before it.
    static void writeConfiguration(const char* technology) {
        QvTesting::writeHostFile(
            L"C:\\drivers\\Qd6u.xml",
            std::string("<Configuration><Property name=\"orvelle.driver.tech\" value=\"") + technology +
                "\"/></Configuration>");
    }
    // The printer's folder of local customisations, where the user's defaults file lies.
    static std::wstring userFolder() { return configured("orvelle.user.localcust.path"); }
    // Loads the copy through PrinterDataIO into a fresh manager, so a test compares what was
    // really stored and not the settings the host still has in memory.
    static PropertyManager stored() {
        PropertyManager settings;
        settings.loadIO(
            SmartPtr<Services::BackingStoreIO>(new Services::PrinterDataIO(Printer(L"Office"), kStored)));
        return settings;
    }
    static std::vector<uint8_t> storedBytes() {
        DWORD type = 0;
        DWORD needed = 0;
        // The first call passes no buffer and only asks for the size; the second fills a vector of
        // exactly that size. The bytes stay as they are stored, which is what the check for the
        // compression header needs.
        PrinterRegistry::getPrinterData(Printer(L"Office"), kStored, &type, nullptr, 0, &needed);
        std::vector<uint8_t> bytes(needed);
        PrinterRegistry::getPrinterData(Printer(L"Office"), kStored, &type, bytes.data(), needed, &needed);
        return bytes;
    }
    // "(absent)" keeps a missing setting apart from one that exists but is empty. The const
    // reference makes the lookup use the read-only operator[].
    std::string devSetting(const char* name) {
        const PropertyManager& settings = host->getInitialDevSettings();
        return settings.exists(name) ? settingText(settings[name]) : "(absent)";
    }
    // The device settings the model holds.
    Values modelDeviceValues() {
        Values values;
        for (const char* name : QvTesting::kDeviceFeatures)
            values[name] = modelValue(name);
        return values;
    }
};

// Carries the model's values from the first process to the second, which compares its own model
// with them.
const wchar_t* const kFirstRoadValues = L"C:\\first-road.xml";

TEST_F(DeviceSettings, FirstSetUpOnANetworkPrinterBuildsStoresAndALaterProcessTakesTheCopy) {
    writeConfiguration("PSCRIPT");
    // Both values must lose: OutputPDL gives way to the PSCRIPT technology and becomes "PS", and
    // ModelNumber is replaced after the device has answered.
    QvTesting::writeHostFile(userFolder() + L"\\Qd6udevSettings.xml",
                             QvTesting::defaultsFile({{"OutputPDL", "XPS"}, {"ModelNumber", "from-file"}}));
    QvTesting::writeHostFile(kSpoolCustomisation, QvTesting::customisationDocument({{"Rules", "Pair"}}));
    setUp();
    EXPECT_EQ(devSetting("OutputPDL"), "PS") << "the user's file follows the technology";
    // The device answers "KVX", but that model's switch is off, so the setting falls back to
    // "Universal" and keeps neither the answer nor the file's text.
    EXPECT_EQ(devSetting("ModelNumber"), "Universal") << "the device's model is switched off";
    EXPECT_EQ(devSetting("ModelSelection"), "Universal");
    EXPECT_EQ(devSetting("Drawer2"), "Installed") << "the device's answer";
    EXPECT_EQ(devSetting("SNMPRetrievalFailed"), "False");
    EXPECT_EQ(devSetting("AutoConfig"), "true");
    EXPECT_EQ(devSetting("Product"), "(absent)");
    EXPECT_GT(device->snmpCalls(), 0);
    // The customisation names only the pair "Rules" and "Pair"; the allowed values turn it into
    // "rule-a;rule-b;;rule-c". Splitting at the semicolons drops the empty part, which leaves
    // three strings.
    EXPECT_EQ(PrinterRegistry(L"Office", L"RulesBasedPrintings").getMultiStringValue(L"RulesBasedPrintings"),
              (std::vector<std::wstring>{L"rule-a", L"rule-b", L"rule-c"}));
    EXPECT_EQ(PrinterRegistry(L"Office", L"Plugins").getMultiStringValue(L"Plugins"),
              (std::vector<std::wstring>{L"paper", L"basic", L"finishing", L"others"}));
    // This looks at the raw bytes, because reading through stored() would give the same settings
    // whether or not they were compressed.
    EXPECT_TRUE(Services::PrinterDataValue::hasHeader(storedBytes())) << "stored compressed";
    EXPECT_EQ(settingText(stored()["ModelNumber"]), "Universal");
    EXPECT_EQ(stored().size(), host->getInitialDevSettings().size());
    EXPECT_EQ(modelValue("ModelNumber"), "Universal");
    EXPECT_EQ(modelValue("OutputPDL"), "PS");

    // The setting exists in the host but holds nothing. The filter below relies on this difference
    // between existing empty and not existing.
    EXPECT_EQ(host->getInitialDevSettings()["Drawer1_PaperSize"].propertyType(), PropertyValue::Empty)
        << "created empty by the customisation";
    EXPECT_EQ(settingText(stored()["Drawer1_PaperSize"]), "") << "an empty setting is stored empty";

    // The model's device settings that hold something or that the stored copy carries empty, for
    // the second process to compare; the stored road adds the technology and the rotation of its
    // own.
    PropertyManager firstRoad;
    // Drawer1_PaperSize passes although it is empty, because the host's settings contain it. An
    // empty feature that they lack is dropped. DriverTech and the rotation are left out here and
    // checked against fixed values in the second process.
    for (const auto& [name, value] : modelDeviceValues())
        if ((!value.empty() || host->getInitialDevSettings().exists(name)) && name != "DriverTech" &&
            name != "A3LDRotate180_rotation")
            firstRoad[name] = value;
    firstRoad.save(File(kFirstRoadValues));
    // Cuts the list back to one entry. If the second process ran the first road, the standard tabs
    // would be added again and its check for "paper" alone would fail.
    PrinterRegistry(L"Office", L"Plugins").setValue(std::vector<std::wstring>{L"paper"});
    std::string output;
    // The DISABLED_ prefix keeps GoogleTest from running that test in an ordinary run, so it has
    // to be started by name. It needs the stored copy, the values file and the shortened list, so
    // this comes last.
    EXPECT_EQ(QvTesting::runTestOnThisRoot("DeviceSettings.DISABLED_SecondProcessTakesTheStoredCopy", output),
              0)
        << output;
}

// Started by the test above in a process of its own, on its platform root.
TEST_F(DeviceSettings, DISABLED_SecondProcessTakesTheStoredCopy) {
    // Without a root handed over by the first process there is no stored copy to take, so a run
    // that merely includes disabled tests skips here.
    if (!QvTesting::adoptStartingRoot())
        GTEST_SKIP() << "runs only as the second process of a first set-up";
    // Only after the root is adopted can the host find the first process's printer data.
    setUp();
    // No call at all shows that the settings came from the copy and not from asking the device
    // again.
    EXPECT_EQ(device->snmpCalls(), 0);
    EXPECT_EQ(PrinterRegistry(L"Office", L"Plugins").getMultiStringValue(L"Plugins"),
              (std::vector<std::wstring>{L"paper"}))
        << "the stored road leaves the plug-in list alone";
    PropertyManager firstRoad;
    // Must be an ASSERT: with nothing loaded the loop below would compare nothing and pass.
    ASSERT_TRUE(firstRoad.load(File(kFirstRoadValues)));
    for (const auto& [name, value] : firstRoad)
        EXPECT_EQ(modelValue(name), settingText(value)) << name;
    EXPECT_EQ(modelValue("DriverTech"), "PSCRIPT");
    EXPECT_EQ(modelValue("A3LDRotate180_rotation"), "False");
    EXPECT_EQ(devSetting("SNMPCommunityName"), "public") << "the printer's community";
}

TEST_F(DeviceSettings, PassPhrasesStayOutOfTheStoredCopy) {
    QvTesting::writeHostFile(kDriverDefaults, QvTesting::defaultsFile({{"SNMPAuthPassword", "auth-phrase-1"},
                                                                       {"SNMPPrivPassword", "priv-phrase-2"},
                                                                       {"SNMPUserName", "operator"}}));
    // There is no stored copy yet, so this is a first set-up that reads the phrases from the
    // driver's defaults and then stores its result.
    setUp();
    EXPECT_EQ(devSetting("SNMPAuthPassword"), "auth-phrase-1") << "the host keeps them";
    const PropertyManager copy = stored();
    EXPECT_FALSE(copy.exists("SNMPAuthPassword"));
    EXPECT_FALSE(copy.exists("SNMPPrivPassword"));
    // The user name from the same file is stored, so the pass phrases were left out by themselves
    // and not together with all SNMP settings.
    EXPECT_EQ(settingText(copy["SNMPUserName"]), "operator");
}

// A copy with a few settings is enough for the stored road. Drawer 2 names a form the spooler does
// not have and goes back to A4, while drawer 3 holds a plain size and stays A5.
TEST_F(DeviceSettings, AStoredDrawerNamingAGoneCustomFormReturnsToA4) {
    PropertyManager copy;
    copy["ModelSupportCustomDrawers"] = "True";
    copy["Drawer2_PaperSize"] = "Custom";
    copy["CustomDrawer2_PaperSize"] = "Gone";
    copy["Drawer3_PaperSize"] = "A5";
    // Has to be written before setUp(), which otherwise finds no copy and builds the settings from
    // the files and the device.
    Services::PrinterDataIO(Printer(L"Office"), kStored).write(copy.save(), true);
    setUp();
    EXPECT_EQ(modelValue("Drawer2_PaperSize"), "A4");
    EXPECT_EQ(modelValue("CustomDrawer2_PaperSize"), "NotSetNotSetNotSetNotSetNotSetNotSet");
    EXPECT_EQ(devSetting("Drawer2_PaperSize"), "A4") << "the device settings follow the model";
    EXPECT_EQ(devSetting("Drawer3_PaperSize"), "A5");
    // Correcting a drawer does not count as an unusable copy: the device is still not asked.
    EXPECT_EQ(device->snmpCalls(), 0);
}

// An unusable copy must not stop the set-up. Each round stores other bad content and expects one
// log entry, a fresh build that asks the device, and a readable copy in place of the bad one.
TEST_F(DeviceSettings, AStoredCopyThatCannotBeReadOrHoldsNothingIsBuiltAgain) {
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"damaged compressed data", {0x09, 0x07, 0x70, 0x00, 0x40, 0x00, 0x00, 0x00, 0xde, 0xad, 0xbe, 0xef}},
        {"not property XML", {'n', 'o', 'n', 'e'}},
        {"empty", {}},
    };
    for (const auto& c : cases) {
        // The host of the round before is dropped before its stored value is overwritten, so the
        // next set-up has only these bytes to start from.
        host.reset();
        const uint8_t none = 0;
        // data() of an empty vector may be null, so the empty case passes the address of a real
        // byte together with a length of 0.
        PrinterRegistry(L"Office", kStored)
            .setValue(c.bytes.empty() ? &none : c.bytes.data(), static_cast<DWORD>(c.bytes.size()));
        // The count below is for this round alone, so entries of earlier rounds have to go.
        log->clear();
        setUp();
        EXPECT_EQ(log->count("stored device settings"), 1u) << c.name << log->text();
        EXPECT_EQ(devSetting("SNMPRetrievalFailed"), "False") << c.name << ": the device was asked";
        EXPECT_EQ(settingText(stored()["ModelNumber"]), "Universal") << c.name << ": a good copy is stored";
    }
}

// Existing entries keep their order, and whichever of basic, finishing and others is missing is
// added behind them in that order: "others, paper" gains basic and finishing. An empty list gets
// the three but not paper, and the list with the vendor's entries stays as it is.
TEST_F(DeviceSettings, ThePluginListGetsTheStandardTabsUnlessItNamesTheVendorsOwn) {
    const struct {
        const char* name;
        std::vector<std::wstring> before;
        std::vector<std::wstring> after;
    } cases[] = {
        {"vendor's own", {L"paper", L"oem", L"finish"}, {L"paper", L"oem", L"finish"}},
        {"basic only", {L"basic"}, {L"basic", L"finishing", L"others"}},
        {"some in another order", {L"others", L"paper"}, {L"others", L"paper", L"basic", L"finishing"}},
        {"empty", {}, {L"basic", L"finishing", L"others"}},
    };
    for (const auto& c : cases) {
        // The stored road leaves the list alone, so without this the second and later rounds would
        // show no change.
        PrinterRegistry::remove(Printer(L"Office"), kStored);
        PrinterRegistry(L"Office", L"Plugins").setValue(c.before);
        setUp();
        EXPECT_EQ(PrinterRegistry(L"Office", L"Plugins").getMultiStringValue(L"Plugins"), c.after) << c.name;
    }
}

TEST_F(DeviceSettings, APrinterWhosePluginListCannotBeMadeKeepsHavingNone) {
    // Only writes of this printer's Plugins value fail. The settings themselves can still be
    // stored, which the last check relies on.
    QvPlatform::Spooler::failCall("SetPrinterDataW", ERROR_ACCESS_DENIED, -1, L"Office", L"Plugins");
    setUp();
    EXPECT_FALSE(PrinterRegistry::exists(Printer(L"Office"), L"Plugins"));
    // The refused write is logged once and goes no further: the set-up still ends with a stored
    // copy.
    EXPECT_EQ(log->count("initDevSettings: RegistryError"), 1u) << log->text();
    EXPECT_EQ(settingText(stored()["AutoConfig"]), "true") << "the road goes on";
}

TEST_F(DeviceSettings, TheDefaultsFileFollowsTheTechnologyOnlyFromTheUsersFolder) {
    for (const QvTesting::TechnologyCase& c : QvTesting::kTechnologyCases) {
        PrinterRegistry::remove(Printer(L"Office"), kStored);
        writeConfiguration(c.technology);
        const std::wstring user = userFolder() + L"\\Qd6udevSettings.xml";
        // Both places are cleared, so the round reads the one file it writes and not one left by
        // the round before. Removing a file that does not exist is no error here.
        std::filesystem::remove(QvTesting::hostPath(user));
        std::filesystem::remove(QvTesting::hostPath(kDriverDefaults));
        QvTesting::writeHostFile(c.userFile ? user : kDriverDefaults,
                                 QvTesting::defaultsFile({{"OutputPDL", c.written}}));
        setUp();
        EXPECT_EQ(devSetting("OutputPDL"), c.outputPdl) << c.technology << (c.userFile ? " user" : " driver");
    }
}

// On the first road a "Custom" drawer takes the paper of the system's language, Letter for 0x0409
// and A4 for 0x0809. This differs from a stored drawer whose form is gone, which becomes A4
// whatever the language.
TEST_F(DeviceSettings, ACustomDrawerOfTheFirstSetUpBecomesTheShipmentsPaper) {
    const struct {
        uint16_t language;
        const char* paper;
    } cases[] = {{0x0409, "Letter"}, {0x0809, "A4"}};
    QvTesting::writeHostFile(kDriverDefaults, QvTesting::defaultsFile({{"Drawer3_PaperSize", "Custom"}}));
    for (const auto& c : cases) {
        PrinterRegistry::remove(Printer(L"Office"), kStored);
        // The language is read during the set-up, so it has to be set before setUp().
        QvPlatform::Locale::setSystemLangId(c.language);
        setUp();
        EXPECT_EQ(devSetting("Drawer3_PaperSize"), c.paper);
        EXPECT_EQ(settingText(stored()["Drawer3_PaperSize"]), c.paper);
    }
}

// Two things can keep the device from being asked, the port and the switch for automatic
// configuration. With the local port AutoConfig stays "true", yet SNMPRetrievalFailed is "True" in
// every case, so the two settings have to be read separately.
TEST_F(DeviceSettings, WithoutAutomaticConfigurationTheDeviceIsNeverAsked) {
    const struct {
        const char* name;
        const wchar_t* port;
        const char* modelSnmpForAll;
        const char* customAutoConfig;
        const char* autoConfig;
    } cases[] = {
        {"local port", L"LPT1:", "", "", "true"},
        {"model switches SNMP off", L"IP_10.0.0.5", "False", "", "false"},
        {"model off beats the customisation", L"IP_10.0.0.5", "False", "On", "false"},
        {"customisation switches it off", L"IP_10.0.0.5", "", "Off", "false"},
    };
    for (const auto& c : cases) {
        PrinterRegistry::remove(Printer(L"Office"), kStored);
        // The address is the same in each case, so in the first one only the port name makes the
        // printer local.
        device->printers[L"Office"] = {c.port, L"10.0.0.5"};
        writeModelDefaults(c.modelSnmpForAll);
        std::vector<std::pair<std::string, std::string>> entries;
        // An empty text adds no entry, but the file is still written, which clears the
        // customisation of the round before.
        if (*c.customAutoConfig)
            entries.emplace_back("Auto", c.customAutoConfig);
        QvTesting::writeHostFile(kSpoolCustomisation, QvTesting::customisationDocument(entries));
        QvTesting::writeHostFile(kDriverDefaults, QvTesting::defaultsFile({{"ModelNumber", "KVX"}}));
        // The device's counter runs on through the rounds, so each round compares with its own
        // starting value and not with 0.
        const int before = device->snmpCalls();
        setUp();
        EXPECT_EQ(device->snmpCalls(), before) << c.name;
        EXPECT_FALSE(host->getMFPStatus()) << c.name;
        EXPECT_EQ(devSetting("AutoConfig"), c.autoConfig) << c.name;
        EXPECT_EQ(devSetting("SNMPRetrievalFailed"), "True") << c.name;
        // "KVX" is the model that is switched off, and it becomes "Universal" when the device
        // reports it. Here it comes from the file and stays, because that check belongs to the
        // road that asks the device.
        EXPECT_EQ(devSetting("ModelNumber"), "KVX") << c.name << ": no model-enable check";
        if (*c.modelSnmpForAll) {
            EXPECT_EQ(devSetting("SNMPForAll"), "False") << c.name;
            EXPECT_EQ(devSetting("UpdateAutomatically"), "False") << c.name;
        }
    }
}

// Guards against a lock shared by all printers being held while one of them waits for its device.
// The host for "Quick" must come back while the one for "Slow" is still being set up.
TEST_F(DeviceSettings, AnotherPrintersHostIsServedWhileTheDeviceHoldsUpASetUp) {
    addPrinter(L"Slow", L"IP_10.0.0.8");
    addPrinter(L"Quick", L"LPT1:");
    device->addresses[L"Slow"] = L"10.0.0.8";
    // Far longer than the test should take; release() ends the wait early.
    device->setDelay(std::chrono::minutes(5));
    std::atomic<bool> slowDone{false};
    std::thread slow([&] {
        UIHost::acquire(Printer(L"Slow"), L"");
        slowDone = true;
    });
    // Waits until the slow set-up has reached its device. Without this the second acquire might
    // run first and prove nothing.
    device->waitForRetrievals(1);
    EXPECT_TRUE(UIHost::acquire(Printer(L"Quick"), L""));
    EXPECT_FALSE(slowDone) << "the first set-up is still waiting on its device";
    // Must come before join(), which would otherwise sit out the whole delay.
    device->release();
    slow.join();
    EXPECT_TRUE(slowDone);
}

} // namespace
