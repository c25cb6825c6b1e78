// The printer's own properties dialog, opened through the driver UI entry by the print system's
// side: the device settings and the printer's default DEVMODEs stored at apply, the printer's
// shared host told under its lock, the download service's address and synchronisation, the rules
// of one more package per dialog, the life of the "_DEV" host; and the driver upgrade.
#include "support/DocumentSheetFixture.h"

#include "DeviceProperties.h"
#include "DeviceSheet.h"
#include "PrinterUI.h"
#include "core/PrinterRegistry.h"
#include "core/SpoolSSWrapper.h"
#include "properties/SettingText.h"
#include "qvplatform/Spooler.h"
#include "services/PrinterDataIO.h"
#include "fennick/StatusRecord.h"
#include "qvplatform/Paths.h"
#include "tessel/TesselControl.h"
#include "testing/HttpServer.h"
#include "testing/ScriptedFennickDownloader.h"
#include "tests/support/PackageService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

using namespace Qvist;
using QvPrintSys::DeviceProperties;
namespace Win = QvPlatform::Windows;

namespace {

const wchar_t* const kStored = L"KESTPrinterDefaultsPSettings";

// "duplex": the colour and two-sided printing choices, kept in the DEVMODE.
const char* const kDuplexRules =
    "insert into features values (32768, 'ExplicitColor', null, 'enum', 32769);"
    "insert into atoms values (32769, 32768, 'Color', 1);"
    "insert into atoms values (32770, 32768, 'Black-White', 1);"
    "insert into features values (33024, '_Explicit2SidePrinting', null, 'enum', 33025);"
    "insert into atoms values (33025, 33024, 'Unused', 1);"
    "insert into atoms values (33026, 33024, 'None', 1);"
    "insert into atoms values (33027, 33024, 'LongEdge', 1);"
    "insert into atoms values (33028, 33024, 'ShortEdge', 1);"
    "insert into annotations values (32768, 'devmode', 'duplex');"
    "insert into annotations values (33024, 'devmode', 'duplex');";

// The printer's shared host's lock held on another thread for a while from construction on;
// `beforeRelease` sees the host just before the lock goes.
class SharedHostLock {
public:
    explicit SharedHostLock(std::function<void(UIHost&)> beforeRelease = {}) {
        thread_ = std::thread([this, beforeRelease] {
            SmartPtr<QvistObj> shared = UIHost::acquire(Printer(L"Office"), L"");
            shared->get()->lock();
            locked_ = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            if (beforeRelease)
                beforeRelease(*shared->get());
            released_ = true;
            shared->get()->unlock();
        });
        while (!locked_)
            std::this_thread::yield();
    }
    ~SharedHostLock() { thread_.join(); }
    SharedHostLock(const SharedHostLock&) = delete;
    SharedHostLock& operator=(const SharedHostLock&) = delete;

    bool released() const { return released_; }

private:
    std::atomic<bool> locked_{false};
    std::atomic<bool> released_{false};
    std::thread thread_;
};

class DeviceSheets : public QvTesting::DocumentSheetFixture {
protected:
    void SetUp() override {
        DocumentSheetFixture::SetUp();
        writeBase(QvTesting::pluginEntry("duplex", true, "duplex.db"),
                  {{"duplex.db", QvTesting::rulesBytes("duplex", kDuplexRules)}});
        QvTesting::writeHostFile(L"C:\\drivers\\Qd6udevSettings.xml",
                                 QvTesting::defaultsFile({{"Drawer1_PaperSize", "A3"},
                                                          {"EncryptionEnabled", "True"},
                                                          {"SNMPAuthPassword", "auth-phrase-1"},
                                                          {"AutoDuplexingUnit", "True"},
                                                          {"DefaultDuplexing", "1"}}));
        // A printer on a local port.
        device->printers[L"Office"] = {L"LPT1:", L""};
        writePackages();
        load();
    }

    // More packages in the driver folder, before the driver UI entry is loaded.
    virtual void writePackages() {}

    static SmartPtr<QvistObj> devHost() { return UIHost::acquire(Printer(L"Office"), DeviceSheet::kHostKey); }
    static SmartPtr<QvistObj> sharedHost() { return UIHost::acquire(Printer(L"Office"), L""); }
    static PropertyManager stored() {
        PropertyManager settings;
        settings.loadIO(
            SmartPtr<Services::BackingStoreIO>(new Services::PrinterDataIO(Printer(L"Office"), kStored)));
        return settings;
    }
    static std::string text(const PropertyManager& settings, const char* name) {
        return settings.exists(name) ? settingText(settings[name]) : "(absent)";
    }
    static std::string modelValue(UIHost& host, const char* name) {
        return settingText(host.model()->getValue(name));
    }

    // A default DEVMODE of the printer (level 8 global, 9 per-user) with these settings.
    void storeDefault(DWORD level, std::initializer_list<std::pair<const char*, const char*>> values,
                      short duplex = DMDUP_SIMPLEX) {
        QvPrintSys::WholeDevmode devmode = callerDevmode(values);
        devmode.publicPart()->dmDuplex = duplex;
        PRINTER_INFO_9W info{devmode.publicPart()};
        ASSERT_TRUE(SpoolSSWrapper::getInstance()->SetPrinterW(Printer(L"Office"), level,
                                                               reinterpret_cast<LPBYTE>(&info), 0));
    }
    static std::vector<char> defaultBytes(DevModeType type) {
        std::vector<char> buffer;
        DEVMODEW* devmode = Printer(L"Office").getDevmode(buffer, type);
        return devmode ? std::vector<char>(reinterpret_cast<char*>(devmode),
                                           reinterpret_cast<char*>(devmode) + devmode->dmSize +
                                               devmode->dmDriverExtra)
                       : std::vector<char>();
    }
    static DEVMODEW publicOf(const std::vector<char>& bytes) {
        DEVMODEW devmode{};
        std::memcpy(&devmode, bytes.data(), sizeof devmode);
        return devmode;
    }
    // The settings the printer's default DEVMODE of that kind carries.
    PropertyManager defaultSettings(DevModeType type) {
        std::vector<char> buffer;
        DEVMODEW* devmode = Printer(L"Office").getDevmode(buffer, type);
        PropertyManager settings;
        sharedHost()->get()->devmode()->readFrom(devmode, PrinterUI::findPrivateDevmode(devmode), nullptr,
                                                 settings);
        return settings;
    }

    // INIT, then `change` on the "_DEV" host, then SET_RESULT.
    void initAndApply(DeviceProperties& dialog, const std::function<void(UIHost&)>& change = {}) {
        ASSERT_EQ(dialog.call(PROPSHEETUI_REASON_INIT), S_OK);
        if (change)
            change(*devHost()->get());
        ASSERT_EQ(dialog.call(PROPSHEETUI_REASON_SET_RESULT), S_OK);
    }
};

TEST_F(DeviceSheets, ApplyingStoresTheDeviceDefaultsAndTellsTheSharedHost) {
    storeDefault(8, {});
    storeDefault(9, {});
    DeviceProperties dialog(*entry);
    // The user changes drawer 1's paper on the pages and presses OK.
    Win::installScriptedUser(Win::Script().then([](const Win::LoopTurn& turn) {
        devHost()->get()->model()->toPropManager()["Drawer1_PaperSize"] = "Legal";
        Win::pressSheetButton(turn.window, IDOK);
    }));
    const DeviceProperties::Outcome outcome = dialog.open();
    EXPECT_EQ(outcome.init, S_OK);
    EXPECT_EQ(outcome.sheet, 1);
    EXPECT_EQ(outcome.setResult, S_OK);
    EXPECT_EQ(outcome.destroy, S_OK);
    EXPECT_EQ(dialog.info().Result, static_cast<ULONG_PTR>(CPSUI_OK));

    const PropertyManager copy = stored();
    EXPECT_EQ(text(copy, "Drawer1_PaperSize"), "Legal") << "the user's choice";
    EXPECT_EQ(text(copy, "EncryptionEnabled"), "False") << "a local port";
    EXPECT_EQ(text(copy, "SNMPAuthPassword"), "(absent)") << "no pass phrase where every user reads";
    EXPECT_EQ(text(sharedHost()->get()->getInitialDevSettings(), "Drawer1_PaperSize"), "Legal");
    EXPECT_EQ(credentials.record.merges, 1) << "the credentials read into the model";
    for (DevModeType type : {DevmodeGlobal, DevmodeUser}) {
        const DEVMODEW devmode = publicOf(defaultBytes(type));
        EXPECT_TRUE(devmode.dmFields & DM_COLOR) << type;
        EXPECT_EQ(devmode.dmColor, DMCOLOR_COLOR) << type;
    }
    EXPECT_EQ(Win::censusReport(), "");
}

TEST_F(DeviceSheets, EncryptionOnALocalPortIsOffUnlessTheCustomisationKeepsIt) {
    struct Case {
        const char* customisation;
        const char* passwordEncrypt;
        const char* stored;
        bool local;
    };
    const Case cases[] = {
        {"false", "1", "False", true},
        {"true", "1", "True", true},
        {"true", "2", "False", true},
        {"false", "1", "True", false},
    };
    for (const Case& c : cases) {
        if (!c.local)
            device->printers[L"Office"] = {L"IP_10.0.0.5", L"10.0.0.5"};
        DeviceProperties dialog(*entry);
        initAndApply(dialog, [&](UIHost& host) {
            host.getInitialDevSettings()["EncryptionEnabled"] = "True";
            host.model()->toPropManager()["EncryptionEnabled"] = "True";
            host.model()->toPropManager()["XMLCustomisation"] = c.customisation;
            host.model()->toPropManager()["PasswordEncrypt"] = c.passwordEncrypt;
        });
        EXPECT_EQ(text(stored(), "EncryptionEnabled"), c.stored)
            << c.customisation << " " << c.passwordEncrypt;
        EXPECT_EQ(destroy(dialog), S_OK);
    }
}

TEST_F(DeviceSheets, TheSharedHostsSettingsAreReplacedUnderItsLock) {
    DeviceProperties dialog(*entry);
    ASSERT_EQ(dialog.call(PROPSHEETUI_REASON_INIT), S_OK);
    devHost()->get()->model()->toPropManager()["Drawer1_PaperSize"] = "Legal";
    std::string whileHeld;
    {
        SharedHostLock held(
            [&](UIHost& host) { whileHeld = text(host.getInitialDevSettings(), "Drawer1_PaperSize"); });
        EXPECT_EQ(dialog.call(PROPSHEETUI_REASON_SET_RESULT), S_OK);
        EXPECT_TRUE(held.released()) << "the apply waited for the lock";
    }
    EXPECT_EQ(whileHeld, "A3") << "nothing changed while the lock was held";
    EXPECT_EQ(text(sharedHost()->get()->getInitialDevSettings(), "Drawer1_PaperSize"), "Legal");
    EXPECT_EQ(destroy(dialog), S_OK);
}

TEST_F(DeviceSheets, ColourAndDuplexOfTheDefaultDevmodesFollowOneTable) {
    struct Case {
        const char* name;
        const char* monochrome;
        const char* colour;
        const char* twoSided;
        short dmColor;
        short dmDuplex;
    };
    // The stored DEVMODEs start at short-edge duplex, which the printer's duplex unit keeps.
    const Case cases[] = {
        {"colour, long edge", "False", "Color", "LongEdge", DMCOLOR_COLOR, DMDUP_VERTICAL},
        {"explicit black and white, one-sided", "False", "Black-White", "None", DMCOLOR_MONOCHROME,
         DMDUP_SIMPLEX},
        {"a monochrome model whatever the choice", "True", "Color", "ShortEdge", DMCOLOR_MONOCHROME,
         DMDUP_HORIZONTAL},
        {"another two-sided value", "False", "Color", "ShortEdge", DMCOLOR_COLOR, DMDUP_HORIZONTAL},
        {"unused keeps the duplex", "False", "Color", "Unused", DMCOLOR_COLOR, DMDUP_HORIZONTAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeDefault(8, {{"ExplicitColor", c.colour}, {"_Explicit2SidePrinting", c.twoSided}},
                     DMDUP_HORIZONTAL);
        storeDefault(9, {{"ExplicitColor", c.colour}, {"_Explicit2SidePrinting", c.twoSided}},
                     DMDUP_HORIZONTAL);
        DeviceProperties dialog(*entry);
        initAndApply(dialog,
                     [&](UIHost& host) { host.model()->toPropManager()["MonochromeModel"] = c.monochrome; });
        for (DevModeType type : {DevmodeGlobal, DevmodeUser}) {
            const DEVMODEW devmode = publicOf(defaultBytes(type));
            EXPECT_EQ(devmode.dmColor, c.dmColor) << type;
            EXPECT_EQ(devmode.dmDuplex, c.dmDuplex) << type;
            EXPECT_TRUE(devmode.dmFields & DM_DUPLEX) << type;
        }
        EXPECT_EQ(destroy(dialog), S_OK);
    }
}

TEST_F(DeviceSheets, ACustomisedDriverKeepsTheGlobalDevmodeButWritesTheUsersOne) {
    storeDefault(8, {{"_Explicit2SidePrinting", "LongEdge"}});
    storeDefault(9, {{"_Explicit2SidePrinting", "LongEdge"}});
    const std::vector<char> global = defaultBytes(DevmodeGlobal);
    const std::vector<char> user = defaultBytes(DevmodeUser);
    DeviceProperties dialog(*entry);
    initAndApply(dialog, [](UIHost& host) {
        host.getConfig()["orvelle.fennick.customised"] = "true";
        host.model()->toPropManager()["MonochromeModel"] = "True";
    });
    EXPECT_EQ(defaultBytes(DevmodeGlobal), global);
    EXPECT_NE(defaultBytes(DevmodeUser), user);
    EXPECT_EQ(publicOf(defaultBytes(DevmodeUser)).dmColor, DMCOLOR_MONOCHROME);
    EXPECT_EQ(destroy(dialog), S_OK);
}

TEST_F(DeviceSheets, ARefusedDefaultIsLoggedWithTheSpoolersError) {
    storeDefault(8, {});
    QvPlatform::Spooler::failCall("SetPrinterW", ERROR_ACCESS_DENIED, 1);
    DeviceProperties dialog(*entry);
    log->clear();
    initAndApply(dialog);
    EXPECT_EQ(log->count("Qvist::PrinterUI::DevicePropertySheets: SetPrinterW level 8 failed with error 5\n"),
              1u)
        << log->text();
    EXPECT_EQ(destroy(dialog), S_OK);
}

TEST_F(DeviceSheets, TheDownloadServiceAddressIsWrittenRemovedOrLeftAlone) {
    struct Case {
        const char* name;
        std::optional<std::wstring> uri;
        std::wstring storedUri, storedName; // empty: absent
    };
    const Case cases[] = {
        {"an address", L"https://packages.example/office", L"https://packages.example/office",
         L"Office service"},
        {"no address in the configuration", std::nullopt, L"https://packages.example/office",
         L"Office service"},
        {"an empty address", L"", L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceProperties dialog(*entry);
        initAndApply(dialog, [&](UIHost& host) {
            host.getConfig().remove("FennickUri");
            if (c.uri) {
                host.getConfig()["FennickUri"] = *c.uri;
                host.getConfig()["FennickName"] = L"Office service";
            }
        });
        for (const auto& [name, expected] :
             {std::pair{L"FennickUri", c.storedUri}, std::pair{L"FennickName", c.storedName}}) {
            const bool exists = PrinterRegistry::exists(Printer(L"Office"), name);
            EXPECT_EQ(exists, !expected.empty()) << narrow(name);
            if (exists) {
                EXPECT_EQ(PrinterRegistry(L"Office", name).getStringValue(), expected);
            }
        }
        EXPECT_EQ(destroy(dialog), S_OK);
    }
}

TEST_F(DeviceSheets, WaitingForTheDownloadRunsItAtApplyAndNotAtClose) {
    QvTesting::ScriptedFennickScope fennick;
    fennick.script.uri = L"https://packages.example/office";
    struct Case {
        const char* wait;
        bool apply;
        int runs;
        bool updateAtClose;
    };
    const Case cases[] = {
        {"True", true, 1, false},
        {"False", true, 0, true},
        {"False", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.wait) + (c.apply ? " applied" : " not applied"));
        DeviceProperties dialog(*entry);
        ASSERT_EQ(dialog.call(PROPSHEETUI_REASON_INIT), S_OK);
        UIHost& host = *devHost()->get();
        host.getConfig()["orvelle.fennick.download"] = 1;
        host.model()->toPropManager()["WaitForFennickDownload"] = c.wait;
        fennick.script.runs = 0;
        size_t refreshes = 0;
        fennick.script.onRun = [&] {
            refreshes = log->count("Entering: Qvist::PrinterUI::initDevSettings\n");
        };
        log->setLogLevel("error|warning|performance");
        log->clear();
        if (c.apply) {
            ASSERT_EQ(dialog.call(PROPSHEETUI_REASON_SET_RESULT), S_OK);
        }
        EXPECT_EQ(fennick.script.runs, c.runs);
        if (c.runs) {
            EXPECT_EQ(refreshes, 0u) << "the download first";
            EXPECT_EQ(log->count("Entering: Qvist::PrinterUI::initDevSettings\n"), 1u) << "then the settings";
        }
        const size_t before = fennick.script.madeFor.size();
        EXPECT_EQ(destroy(dialog), S_OK);
        EXPECT_EQ(fennick.script.madeFor.size() > before, c.updateAtClose);
    }
}

TEST_F(DeviceSheets, WaitingForTheDownloadRunsARealSynchronisationAtApply) {
    QvTesting::HttpServer server;
    const std::string served = QvPlatform::Paths::toHost(L"C:\\service");
    QvTesting::PackageService service(served);
    server.serveFolder(served);
    service.publishPlugin("onetouch");

    DeviceProperties dialog(*entry);
    ASSERT_EQ(dialog.call(PROPSHEETUI_REASON_INIT), S_OK);
    UIHost& host = *devHost()->get();
    host.getConfig()["orvelle.fennick.download"] = 1;
    host.getConfig()["FennickUri"] = widen(server.url("/"));
    host.model()->toPropManager()["WaitForFennickDownload"] = "True";
    log->setLogLevel("error|warning|performance");
    log->clear();
    ASSERT_EQ(dialog.call(PROPSHEETUI_REASON_SET_RESULT), S_OK);
    const std::wstring user = settingTextW(host.getConfig()["orvelle.user.path"]);
    EXPECT_EQ(readStatusRecord(user, StatusRecord::Download), FennickDownloader::kRunFinished);
    EXPECT_EQ(PrinterRegistry(L"Office", L"Plugins").getMultiStringValue(L"Plugins"),
              (std::vector<std::wstring>{L"onetouch"}));
    EXPECT_EQ(server.requestCount("/plugins/onetouch.zip"), 1u) << "one synchronisation";
    EXPECT_EQ(log->count("Entering: Qvist::PrinterUI::initDevSettings\n"), 1u) << "then the settings";
    EXPECT_EQ(destroy(dialog), S_OK);
    TesselControl::reset();
}

// Three packages whose "main.db" rules no plug-in list turns on; the middle one's is damaged.
class DeviceSheetRules : public DeviceSheets {
protected:
    void writePackages() override {
        const std::string main =
            QvTesting::rulesBytes("main", "insert into features values (36864, 'Extra', null, 'enum', 36865);"
                                          "insert into atoms values (36865, 36864, 'A', 1);");
        package("xalpha", main);
        package("xbeta", "not a rules database");
        package("xgamma", main);
    }
    // A package of one plug-in that no list turns on, with its library beside the package.
    static void package(const std::string& name, const std::string& rules) {
        QvTesting::ZipBuilder zip;
        zip.add("plugins.info",
                QvTesting::manifest(name,
                                    "<Plugin name=\"" + name +
                                        "\" version=\"1.0\" alwayson=\"false\"><Library name=\"" + name +
                                        ".dll\"/><Property name=\"rulefile\" value=\"main.db\"/></Plugin>"));
        zip.add("main.db", rules);
        QvTesting::writeHostFile(L"C:\\drivers\\Qd6u" + widen(name) + L".zip", zip.build());
        QvTesting::writeHostFile(L"C:\\drivers\\Qd6u" + widen(name) + L".dll", "not loaded");
    }
};

TEST_F(DeviceSheetRules, EachInitialisationLoadsOneMorePackagesRules) {
    auto loaded = [](const char* name) { return devHost()->get()->engine()->pluginLoaded(name, "1.0"); };

    DeviceProperties first(*entry);
    ASSERT_EQ(first.call(PROPSHEETUI_REASON_INIT), S_OK);
    EXPECT_TRUE(loaded("xalpha"));
    EXPECT_FALSE(loaded("xbeta"));
    // The damaged package is passed over with one line, and the next one loads in its place.
    log->clear();
    DeviceProperties second(*entry);
    EXPECT_EQ(second.call(PROPSHEETUI_REASON_INIT), S_OK) << "a database error ends only that package";
    EXPECT_FALSE(loaded("xbeta"));
    EXPECT_TRUE(loaded("xgamma"));
    EXPECT_EQ(log->count("Exception DeviceSheet.cpp Qvist::PrinterUI::DevicePropertySheets: "), 1u)
        << log->text();
    // It is not tried again.
    log->clear();
    DeviceProperties third(*entry);
    EXPECT_EQ(third.call(PROPSHEETUI_REASON_INIT), S_OK);
    EXPECT_EQ(log->count("Exception DeviceSheet.cpp Qvist::PrinterUI::DevicePropertySheets: "), 0u)
        << log->text();
    for (DeviceProperties* dialog : {&third, &second, &first})
        EXPECT_EQ(destroy(*dialog), S_OK);
}

TEST_F(DeviceSheets, TwoDialogsShareTheHostAndRefusedReasonsLeaveItListed) {
    DeviceProperties first(*entry), second(*entry);
    ASSERT_EQ(first.call(PROPSHEETUI_REASON_INIT), S_OK);
    SmartPtr<QvistObj> kept = devHost();
    UIHost& host = *kept->get();
    ASSERT_EQ(second.call(PROPSHEETUI_REASON_INIT), S_OK);
    EXPECT_EQ(running(host), 2);
    EXPECT_EQ(settingText(std::as_const(host.getConfig())["UIMode"]), "DevProp");
    EXPECT_NE(modelValue(host, "DP_CHECKSUM"), "");

    for (WORD reason : {WORD{PROPSHEETUI_REASON_GET_INFO_HEADER}, WORD{PROPSHEETUI_REASON_GET_ICON},
                        WORD{PROPSHEETUI_REASON_BEFORE_INIT}}) {
        SetLastError(0);
        EXPECT_EQ(first.call(reason), E_FAIL) << reason;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << reason;
        EXPECT_EQ(devHost().get(), kept.get()) << "still listed";
    }
    ASSERT_EQ(destroy(second), S_OK);
    EXPECT_EQ(running(host), 1);
    EXPECT_TRUE(host.getGUI()) << "no quit before the last dialog goes";
    EXPECT_EQ(devHost().get(), kept.get());
    ASSERT_EQ(destroy(first), S_OK);
    EXPECT_EQ(running(host), 0);
    EXPECT_FALSE(host.getGUI());
    EXPECT_FALSE(UIHost::relinquish(kept)) << "the host left the list";
}

class PrinterUpgrade : public DeviceSheets {};

TEST_F(PrinterUpgrade, EitherRecordFormRunsTheForcedRoadUnderTheSharedHostsLock) {
    for (DWORD level : {1u, 2u}) {
        SCOPED_TRACE(level);
        // The printer's stored copy, and the defaults file with a value the copy lacks.
        PropertyManager copy = stored();
        copy["Marker"] = "stored";
        Services::PrinterDataIO(Printer(L"Office"), kStored).write(copy.save(), true);
        QvTesting::writeHostFile(L"C:\\drivers\\Qd6udevSettings.xml",
                                 QvTesting::defaultsFile({{"Marker", "file"}, {"OnlyInFile", "file"}}));
        {
            SharedHostLock held;
            EXPECT_EQ(entry->upgradePrinter(level, L"Office"), S_OK);
            EXPECT_TRUE(held.released()) << "the upgrade waited for the lock";
        }
        UIHost& host = *sharedHost()->get();
        EXPECT_EQ(text(host.getInitialDevSettings(), "Marker"), "stored");
        EXPECT_EQ(text(host.getInitialDevSettings(), "OnlyInFile"), "file") << "the full road";
        EXPECT_EQ(text(stored(), "OnlyInFile"), "file") << "stored again";
        PrinterRegistry::remove(Printer(L"Office"), kStored);
    }
}

TEST_F(PrinterUpgrade, AHostSetUpThatThrowsGivesOneErrorLineAndEFail) {
    UIHost::relinquishAll();
    HRESULT inner = S_OK;
    QvPlatform::Spooler::afterNextCall("GetPrinterDataExW",
                                       [&] { inner = entry->upgradePrinter(1, L"Office"); });
    log->clear();
    sharedHost();
    EXPECT_EQ(inner, E_FAIL);
    EXPECT_EQ(log->count("Qvist::PrinterUI::UpgradePrinter: UIHost::acquire"), 1u) << log->text();
    EXPECT_EQ(entry->ui().UpgradePrinter(1, nullptr), E_FAIL);
}

} // namespace
