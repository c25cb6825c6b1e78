// A synchronisation's package changes applied to the printer on the spooler stand-in: the
// customisation's defaults in the user's default DEVMODE and the list of enabled plug-ins worked
// out by the packages' rules, from archives made with the zip tool.
#include "fennick/FennickDownloader.h"

#include "core/PrinterRegistry.h"
#include "core/TextConv.h"
#include "devmode/Devmode.h"
#include "devmode/PrivateDevmode.h"
#include "model/DriverConfiguration.h"
#include "properties/Engine.h"
#include "properties/Property.h"
#include "properties/SettingText.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Spooler.h"
#include "tessel/Json.h"
#include "tessel/TesselControl.h"
#include "testing/DevmodeBuffers.h"
#include "tests/model/UIHostFixture.h"
#include "tests/support/PackageZips.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <set>
#include <thread>

using namespace Qvist;
using TesselCore::json;
namespace fs = std::filesystem;
namespace Sp = QvPlatform::Spooler;

namespace {

using Names = std::vector<std::wstring>;

// A downloader whose synchronisation changed what the test says.
struct ChangedDownloader : FennickDownloader {
    using FennickDownloader::FennickDownloader;
    // Sets the two flags that applyPackageChanges() goes by, so that a test can choose the kind of
    // change without running a synchronisation.
    void changed(bool customisation, bool plugins) {
        customisationChanged = customisation;
        pluginsChanged = plugins;
    }
};

// Values go into the XML unescaped, so they must hold no quotes or markup. `attributes` follows
// the version directly and has to begin with a space.
std::string plugin(const std::string& name, const std::string& properties, const std::string& attributes = "") {
    return "<Plugin name=\"" + name + "\" version=\"1.0\"" + attributes + ">" + properties + "</Plugin>";
}
std::string property(const std::string& name, const std::string& value) {
    return "<Property name=\"" + name + "\" value=\"" + value + "\"/>";
}
std::string group(const std::string& plugins) {
    return "<PluginGroup name=\"g\">" + plugins + "</PluginGroup>";
}

// Plug-in features and their ids in the package rules.
const std::pair<const char*, int> kPlugins[] = {
    {"paper", 1000}, {"alpha", 1100}, {"beta", 1200}, {"gamma", 1300}, {"devicesettings", 1400}};

// "Staple" (None, then TopLeft at first) kept in the DEVMODE, and "OutputPDL" (PCL6, then
// PSCRIPT at first).
const char kCustomisationRules[] = "insert into features values (768, 'Staple', null, 'enum', 770);"
                                   "insert into atoms values (769, 768, 'None', 1);"
                                   "insert into atoms values (770, 768, 'TopLeft', 1);"
                                   "insert into annotations values (768, 'devmode', 'finishing');"
                                   "insert into features values (800, 'OutputPDL', null, 'enum', 802);"
                                   "insert into atoms values (801, 800, 'PCL6', 1);"
                                   "insert into atoms values (802, 800, 'PSCRIPT', 1);";

// Fixture for applyPackageChanges(). It writes a driver package holding the rules and a local
// package holding plug-in names, and offers helpers for the printer's "Plugins" list and the
// user's default DEVMODE. A test stores a list, sets the flags with changed(), applies the change
// and reads back what the printer has.
class PackageChanges : public QvTesting::SpoolerFixture {
protected:
    Property config;
    std::unique_ptr<ChangedDownloader> downloader;
    const std::wstring tmp = L"C:\\tmp";

    void SetUp() override {
        SpoolerFixture::SetUp();
        TesselControl::reset();
        fs::create_directories(host(tmp));
        // Windows looks at TMP first when it is asked for the temporary folder. A folder of the
        // test's own lets tmpIsEmpty() show whether the work folders were cleared away.
        SetEnvironmentVariableW(L"TMP", tmp.c_str());
        config = configFor(L"Office", "PID");
        // The downloader works on this very `config`: settings added to it later are seen, and
        // changes made while applying a customisation can be read from it. The object therefore
        // has to outlive the downloader.
        downloader = std::make_unique<ChangedDownloader>(config, Printer(L"Office"));
        writeDriverPackage();
        writePluginPackage(L"C:\\u\\local\\plugins\\PID\\tools.zip");
    }
    void TearDown() override {
        downloader.reset();
        TesselControl::reset();
        // A null value removes the variable from the process environment.
        SetEnvironmentVariableW(L"TMP", nullptr);
    }

    static std::string host(const std::wstring& path) { return QvPlatform::Paths::toHost(path); }
    // `id` separates two printers: it goes into the folders for customisation and plug-ins and
    // into the bus session id.
    static Property configFor(const std::wstring& printer, const std::string& id) {
        Property c;
        c["orvelle.printer.name"] = printer;
        c["orvelle.user.path"] = L"C:\\u";
        c["orvelle.user.localcust.path"] = "C:\\u\\local\\custom\\" + id;
        c["orvelle.user.localplugins.path"] = "C:\\u\\local\\plugins\\" + id;
        c["orvelle.driver.path"] = L"C:\\drivers";
        c["orvelle.driver.prefix"] = "Qd6u";
        c["orvelle.driver.tech"] = "UNIDRV";
        c["fennick.session.id"] = "changes-" + id;
        return c;
    }
    // The ids are those of kPlugins. With alpha (1100) on, the added rule also switches on beta
    // (1200), although no list names beta.
    static std::string switchRules() {
        std::string sql;
        for (const auto& [name, id] : kPlugins)
            sql += QvTesting::pluginSwitchRules(name, id);
        return sql + QvTesting::switchesOnRule(1100, 1200); // alpha switches beta on
    }
    // The driver's package: "paper", with the rules of every plug-in.
    static void writeDriverPackage() {
        // The rules of all plug-ins are here, so the local package need carry no more than names.
        // The file name begins with the driver prefix "Qd6u".
        QvTesting::zipWithTool(L"C:\\drivers\\Qd6ubase.zip",
                               {{"plugins.info", group(plugin("paper", property("pluginrules", "all.db")))},
                                {"all.db", QvTesting::rulesFile("all", switchRules())}});
    }
    // A plug-in package with its manifest behind the driver prefix.
    static void writePluginPackage(const std::wstring& archive) {
        std::string plugins;
        for (const char* name : {"alpha", "beta", "gamma", "devicesettings"})
            plugins += plugin(name, "");
        QvTesting::zipWithTool(archive, {{"Qd6uplugins.info", group(plugins)}});
    }
    // A customisation whose plug-ins support drivers up to `maximum`.
    void writeCustomisation(const std::string& maximum = "9.0") {
        const std::string range = " minimumDrvSupport=\"1.0.0.0\" maximumDrvSupport=\"" + maximum + "\"";
        // "zeta", "custplug" and "basic" are on by default, "basic" without a range. "other" is in
        // range but not on by default, so it must not turn up in the printer's list.
        QvTesting::zipWithTool(
            L"C:\\u\\local\\custom\\PID\\profile.cfu.zip",
            {{"plugins.info",
              group(plugin("zeta", property("enabledByDefault", "true"), range) +
                    plugin("custplug", property("rulefile", "cust.db") + property("enabledByDefault", "true"), range) +
                    plugin("basic", property("enabledByDefault", "true")) + plugin("other", "", range))},
             {"cust.db", QvTesting::rulesFile("cust", kCustomisationRules)}});
    }
    static void storePlugins(const Names& names, const std::wstring& printer = L"Office") {
        PrinterRegistry(printer, L"Plugins").setValue(names);
    }
    static Names storedPlugins(const std::wstring& printer = L"Office") {
        return PrinterRegistry(printer, L"Plugins").getMultiStringValue(L"Plugins");
    }
    static json packages(std::initializer_list<json> entries) {
        json list = json::array();
        for (const json& e : entries)
            list.push_back(e);
        return list;
    }
    // `space` may be null, which leaves the Namespace key out altogether. The flag is JSON so that
    // both the boolean true and the text "true" can be tried.
    static json autoEnabled(const char* space, const json& flag) {
        json entry;
        if (space)
            entry["Namespace"] = space;
        entry["Metadata"]["AutoEnable"] = flag;
        return entry;
    }
    bool tmpIsEmpty() const { return fs::is_empty(host(tmp)); }
    static QvTesting::Bytes storedDevmode() { return Sp::userDevmode(L"Office", Sp::currentUser()).value_or(QvTesting::Bytes()); }
    // The customisation's settings as the stored DEVMODE's private block carries them.
    static PropertyManager storedSettings() {
        // An engine in memory is loaded with the customisation's own rules and only its plug-in is
        // enabled. Its feature rows tell PrivateDevmode which fields to expect, so they have to
        // come from the same rules that the stored block was written with.
        SmartPtr<State::Engine> engine(new State::Engine(":memory:", SmartPtr<Services::Logger>()));
        engine->loadRules(QvTesting::makeRulesDatabase("readback", kCustomisationRules), "custplug", "1.0");
        engine->setEnabledPlugins({"custplug"});
        std::vector<std::string> rows;
        engine->getAllFeatureDetail(rows);
        SmartPtr<PrivateDevmode> fields(new PrivateDevmode(SmartPtr<Services::Logger>(), rows));
        Devmode reader(SmartPtr<Services::Logger>(), SmartPtr<PublicDevMode>(), fields);
        // One copy is kept for the whole reading: storedDevmode() returns a new buffer on each
        // call, and the DEVMODE and its private block have to be taken from the same one.
        QvTesting::Bytes whole = storedDevmode();
        PropertyManager settings;
        const size_t at = kestBlockOffset(QvTesting::devmodeIn(whole), true);
        reader.readFrom(QvTesting::devmodeIn(whole), QvTesting::blockIn(whole, at), nullptr, settings);
        return settings;
    }
    // A PostScript DEVMODE with an empty private block as the current user's default.
    static void storeUserDevmode() {
        // The private block starts out empty, so a setting found in it later was put there by the
        // call under test.
        Sp::setUserDevmode(L"Office", Sp::currentUser(),
                           QvTesting::wholeDevmode(QvTesting::publicDevmode(), QvTesting::CoreLayout::PostScript,
                                                   200, QvTesting::emptyBlock()));
    }
};

TEST_F(PackageChanges, ChangedPluginsAreWhatTheRulesSwitchOnInListOrder) {
    storePlugins({L"alpha", L"devicesettings", L"unknown"});
    struct Case {
        const char* what;
        json packages;
        Names written;
    };
    // From the stored list "alpha" stays and brings "beta" by rule, "devicesettings" is left out,
    // and "unknown" goes because no package has it. AutoEnable adds a plug-in only for true or
    // "true", and only if its Namespace names a listed plug-in.
    const Case cases[] = {
        {"no package asks", packages({}), {L"alpha", L"beta"}},
        {"AutoEnable true", packages({autoEnabled("gamma", json(true))}), {L"alpha", L"beta", L"gamma"}},
        {"AutoEnable \"true\"", packages({autoEnabled("gamma", json("true"))}), {L"alpha", L"beta", L"gamma"}},
        {"AutoEnable false", packages({autoEnabled("gamma", json(false))}), {L"alpha", L"beta"}},
        {"AutoEnable \"yes\"", packages({autoEnabled("gamma", json("yes"))}), {L"alpha", L"beta"}},
        {"a name no package lists", packages({autoEnabled("ghost", json(true))}), {L"alpha", L"beta"}},
        {"no Namespace", packages({autoEnabled(nullptr, json(true))}), {L"alpha", L"beta"}},
    };
    storeUserDevmode();
    const QvTesting::Bytes devmodeBefore = storedDevmode();
    for (const Case& c : cases) {
        // The call before has overwritten the list, so each case starts again from the same three
        // names.
        storePlugins({L"alpha", L"devicesettings", L"unknown"});
        downloader->changed(false, true);
        json list = c.packages;
        downloader->applyPackageChanges(list);
        EXPECT_EQ(storedPlugins(), c.written) << c.what;
    }
    // Only a customisation may alter the user's defaults; a change of plug-ins leaves the DEVMODE
    // the same byte for byte.
    EXPECT_EQ(storedDevmode(), devmodeBefore) << "the default settings are not touched";
    EXPECT_TRUE(tmpIsEmpty());
}

TEST_F(PackageChanges, NothingChangedWritesNothing) {
    storePlugins({L"alpha"});
    json none = packages({});
    downloader->applyPackageChanges(none);
    // Applying the rules would have added "beta" to "alpha", so the unchanged list shows that they
    // were not applied at all.
    EXPECT_EQ(storedPlugins(), (Names{L"alpha"}));
}

TEST_F(PackageChanges, ACustomisationBringsItsPluginsAndDefaultSettings) {
    writeCustomisation();
    storeUserDevmode();
    storePlugins({L"alpha"});
    // Printer data left from earlier settings, which an accepted customisation has to delete.
    PrinterRegistry(L"Office", L"KEST_MODEL_STATE").setValue(std::wstring(L"state"));
    // Settings for the case that the customisation selects PostScript. The top-level driver.tech
    // is "UNIDRV" before the call and has to read "PSCRIPT" after it.
    config["pscript"]["orvelle.driver.tech"] = "PSCRIPT";
    config["pscript"]["orvelle.pscript.only"] = "1";
    downloader->changed(true, false);
    json none = packages({});
    downloader->applyPackageChanges(none);

    EXPECT_TRUE(downloader->customisationUpdated());
    // The customisation's list replaces the stored one: "alpha" is gone, the plug-ins on by
    // default are in, and the names are in alphabetical order.
    EXPECT_EQ(storedPlugins(), (Names{L"basic", L"common", L"custplug", L"zeta"}));
    // The PostScript node came to the top before the defaults were stored: the block was found
    // behind the PostScript core part.
    EXPECT_EQ(settingText(config["orvelle.driver.tech"]), "PSCRIPT");
    EXPECT_EQ(settingText(config["orvelle.pscript.only"]), "1");
    // The first value of Staple in the customisation's rules is atom 770, "TopLeft", and not the
    // first one listed.
    EXPECT_EQ(settingText(storedSettings()["Staple"]), "TopLeft");
    EXPECT_FALSE(PrinterRegistry::exists(Printer(L"Office"), L"KEST_MODEL_STATE"));
    EXPECT_TRUE(tmpIsEmpty());
}

TEST_F(PackageChanges, ACustomisationOutsideTheDriversRangeIsDropped) {
    writeCustomisation("1.0.0.0"); // the driver is 1.2.3.4
    storeUserDevmode();
    const QvTesting::Bytes devmodeBefore = storedDevmode();
    PrinterRegistry(L"Office", L"KEST_MODEL_STATE").setValue(std::wstring(L"state"));
    storePlugins({L"paper", L"custplug"});
    downloader->changed(true, true);
    json none = packages({});
    downloader->applyPackageChanges(none);

    EXPECT_FALSE(downloader->customisationUpdated());
    // A dropped customisation leaves the default DEVMODE and the stored model state alone, the
    // reverse of an accepted one.
    EXPECT_EQ(storedDevmode(), devmodeBefore);
    EXPECT_TRUE(PrinterRegistry::exists(Printer(L"Office"), L"KEST_MODEL_STATE"));
    // The driver's and the local plug-ins' rules, with the printer's list as it was.
    EXPECT_EQ(storedPlugins(), (Names{L"paper"}));
    EXPECT_TRUE(tmpIsEmpty());

    // Without plug-ins changed the printer's list stays, sorted.
    storePlugins({L"zeta", L"devicesettings", L"alpha", L"zeta"});
    downloader->changed(true, false);
    downloader->applyPackageChanges(none);
    EXPECT_EQ(storedPlugins(), (Names{L"alpha", L"zeta"}));
}

TEST_F(PackageChanges, TwoPrintersAtOnceKeepApartAndAFailureLeavesNoFolder) {
    addPrinter(L"Lab", L"IP_10.0.0.6");
    writePluginPackage(L"C:\\u\\local\\plugins\\LID\\tools.zip");
    // Declared before `lab`, which keeps using this configuration until it is destroyed.
    Property labConfig = configFor(L"Lab", "LID");
    ChangedDownloader lab(labConfig, Printer(L"Lab"));
    storePlugins({L"alpha"});
    storePlugins({L"gamma"}, L"Lab");
    downloader->changed(false, true);
    lab.changed(false, true);
    json officePackages = packages({}), labPackages = packages({});
    // The flags stay set, so every round does the full work again, and repeating it must not alter
    // the result: "alpha" and "beta" stay just these two.
    for (int round = 0; round < 3; ++round) {
        std::thread other([&] { lab.applyPackageChanges(labPackages); });
        downloader->applyPackageChanges(officePackages);
        // Both calls have to be finished before the lists are read.
        other.join();
        EXPECT_EQ(storedPlugins(), (Names{L"alpha", L"beta"}));
        // "beta" turning up here would mean that the rules or lists of the two printers had been
        // mixed.
        EXPECT_EQ(storedPlugins(L"Lab"), (Names{L"gamma"}));
    }
    EXPECT_TRUE(tmpIsEmpty());

    // A local package that is no archive fails the call: the list stays, no folder is left.
    QvTesting::writeFile(host(L"C:\\u\\local\\plugins\\PID\\broken.zip"), "not a zip");
    // The list now differs from the result of the rounds above, so a write before the failure
    // would be noticed.
    storePlugins({L"gamma"});
    EXPECT_ANY_THROW(downloader->applyPackageChanges(officePackages));
    EXPECT_EQ(storedPlugins(), (Names{L"gamma"}));
    // The work folder has to be removed when an exception leaves the call, too.
    EXPECT_TRUE(tmpIsEmpty());
}

// The host made for the printer afterwards enables exactly the plug-ins written.
class PackageChangesHost : public QvTesting::UIHostFixture {};

TEST_F(PackageChangesHost, AFreshHostEnablesThePluginsWritten) {
    // The driver's package has to exist before its configuration is loaded and the host is made.
    writeBasePackage();
    TesselControl::reset();
    Property config;
    loadDriverConfiguration(Printer(L"Office"), config);
    config["fennick.session.id"] = "changes-host";
    // A local plug-in "helper" whose rules switch the driver's "finish" on with it.
    const std::string sql = QvTesting::pluginSwitchRules("paper", 1000) + QvTesting::pluginSwitchRules("finish", 1100) +
                            QvTesting::pluginSwitchRules("helper", 1200) + QvTesting::switchesOnRule(1200, 1100);
    // Unlike the package in the other fixture, this one brings its own rules file, named by the
    // "pluginrules" property.
    QvTesting::zipWithTool(settingTextW(config["orvelle.user.localplugins.path"]) + L"\\helper.zip",
                           {{"Qd6uplugins.info", group(plugin("helper", property("pluginrules", "h.db")))},
                            {"h.db", QvTesting::rulesFile("h", sql)}});
    // Only "helper" is stored. "finish" can therefore reach the list only through the rule in
    // h.db.
    Qvist::PrinterRegistry(L"Office", L"Plugins").setValue(Names{L"helper"});
    {
        // The downloader ends with this block, so its last bus calls are made before the reset
        // that follows.
        ChangedDownloader downloader(config, Printer(L"Office"));
        downloader.changed(false, true);
        json none = json::array();
        downloader.applyPackageChanges(none);
    }
    TesselControl::reset();
    EXPECT_EQ(Qvist::PrinterRegistry(L"Office", L"Plugins").getMultiStringValue(L"Plugins"),
              (Names{L"finish", L"helper"}));
    UIHost& h = setUp();
    // The host reads the list just written and has to arrive at the same set, with nothing added
    // or dropped.
    EXPECT_EQ(h.getEnabledPlugins(), (std::list<std::string>{"finish", "helper"}));
    std::set<std::string> features;
    for (const std::string& f : h.engine()->getAllFeatures())
        features.insert(f);
    EXPECT_TRUE(features.count("Staple")) << "the finishing rules load";
}

} // namespace
