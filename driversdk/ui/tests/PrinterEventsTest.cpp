// Printer events through the driver UI entry as the print system tells them: the user's caches
// cleared, the downloads program started for a new connection (or the download run in the call),
// and at deletion the elevation entries and, on systems 5.1 and 5.2, the forms permission removed.
#include "UserCaches.h"
#include "support/OemShellFixture.h"

#include "core/File.h"
#include "core/PrinterRegistry.h"
#include "core/Registry.h"
#include "core/TextConv.h"
#include "model/DriverConfiguration.h"
#include "properties/PropertyManager.h"
#include "properties/SettingText.h"
#include "qvplatform/Identity.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Processes.h"
#include "qvplatform/Registry.h"
#include "testing/ArgvFile.h"
#include "testing/Golden.h"
#include "testing/PlatformRoot.h"
#include "testing/ScriptedFennickDownloader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <winddiui.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using namespace Qvist;
namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

const wchar_t* const kPrintKey = L"SYSTEM\\CurrentControlSet\\Control\\Print";
const wchar_t* const kPolicies = L"SOFTWARE\\Microsoft\\Internet Explorer\\Low Rights\\ElevationPolicy";
const char* const kCaches[] = {"orvelle.printer.fennickdata.path", "orvelle.user.localcust.path",
                               "orvelle.user.localplugins.path", "orvelle.user.localdata.path"};

class PrinterEvents : public QvTesting::OemShellFixture {
protected:
    void SetUp() override {
        OemShellFixture::SetUp();
        QvPlatform::Processes::clear();
        log->setLogLevel("error|warning|info");
    }
    void TearDown() override {
        QvPlatform::Version::setWindowsVersion(10, 0, 19045);
        QvPlatform::Registry::reset();
        OemShellFixture::TearDown();
    }

    // The driver's configuration with the download mode; the downloads program is the echo program.
    void configure(int download) {
        QvTesting::writeHostFile(L"C:\\drivers\\Qd6u.xml",
                                 "<Configuration><Property name=\"orvelle.driver.product\" value=\"WQZ\"/>"
                                 "<Property name=\"orvelle.fennick.download\" value=\"" +
                                     std::to_string(download) + "\"/></Configuration>");
        loadDriverConfiguration(Printer(L"Office"), config);
        const std::string program = QvTesting::hostPath(L"C:\\drivers\\Qd6udownload.exe");
        fs::remove(program);
        fs::create_symlink(QvTesting::binDir() + "/qvargv", program);
    }
    // Every cache the configuration names, made with something in it.
    void fillCaches() {
        for (const char* key : kCaches) {
            const std::string path = QvPlatform::Paths::toHost(settingTextW(config[key]));
            if (std::string(key) == "orvelle.printer.fennickdata.path") {
                fs::create_directories(fs::path(path).parent_path());
                QvTesting::writeFile(path, "{}");
            } else {
                fs::create_directories(path + "/sub");
                QvTesting::writeFile(path + "/sub/file", "x");
            }
        }
    }
    int cachesLeft() {
        int left = 0;
        for (const char* key : kCaches)
            left += fs::exists(QvPlatform::Paths::toHost(settingTextW(config[key])));
        return left;
    }
    HRESULT event(INT code, const std::wstring& printer = L"Office") {
        QvPrintSys::DriverUiEntry& e = entry ? *entry : load();
        return e.printerEvent(printer, code);
    }

    PropertyManager config;
};

TEST_F(PrinterEvents, ANewConnectionClearsTheCachesAndStartsTheDownloadsProgramHidden) {
    QvTesting::ScriptedFennickScope service;
    service.script.uri = L"https://dl.example/pkgs?a=1";
    configure(1);
    fillCaches();
    const std::string out = QvTesting::currentRoot() + "/argv.out";
    setenv("QV_ARGV_FILE", out.c_str(), 1);
    EXPECT_EQ(event(PRINTER_EVENT_ADD_CONNECTION), S_OK);
    EXPECT_EQ(cachesLeft(), 0);
    const auto started = QvPlatform::Processes::started();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].application, L"C:\\drivers\\Qd6udownload.exe");
    EXPECT_EQ(started[0].startupFlags, DWORD(STARTF_USESHOWWINDOW));
    EXPECT_EQ(started[0].showWindow, SW_HIDE);
    EXPECT_EQ(service.script.runs, 0);
    for (int i = 0; i < 2000 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    unsetenv("QV_ARGV_FILE");
    const std::vector<std::string> expected = {
        "C:\\drivers\\Qd6udownload.exe", "/remote=https://dl.example/pkgs?a=1",
        "/local=" + narrow(settingTextW(config["orvelle.user.path"])), "/printer=Office"};
    EXPECT_EQ(QvTesting::readArgvFile(out), expected);
    EXPECT_THAT(log->text(), HasSubstr("ADD_CONNECTION: Office\n"));
}

TEST_F(PrinterEvents, TheDownloadModeTheWaitFlagAndTheAddressDecideWhatANewConnectionDoes) {
    struct Case {
        const char* what;
        int download;
        std::optional<DWORD> wait;
        const wchar_t* uri;
        bool cleared;
        int runs;
        size_t started;
    };
    const Case cases[] = {
        {"waiting for the download", 1, 1, L"https://dl/x", true, 1, 0},
        {"not waiting", 4, 0, L"https://dl/x", true, 0, 1},
        {"mode 2", 2, std::nullopt, L"https://dl/x", false, 0, 0},
        {"no service address", 1, std::nullopt, L"", true, 0, 0},
    };
    for (const Case& c : cases) {
        QvTesting::ScriptedFennickScope service;
        service.script.uri = c.uri;
        configure(c.download);
        PrinterRegistry::remove(Printer(L"Office"), L"FennickWaitForDownload");
        if (c.wait)
            PrinterRegistry(L"Office", L"FennickWaitForDownload").setValue(*c.wait);
        fillCaches();
        QvPlatform::Processes::clear();
        EXPECT_EQ(event(PRINTER_EVENT_ADD_CONNECTION), S_OK) << c.what;
        EXPECT_EQ(cachesLeft(), c.cleared ? 0 : 4) << c.what;
        EXPECT_EQ(service.script.runs, c.runs) << c.what;
        EXPECT_EQ(QvPlatform::Processes::started().size(), c.started) << c.what;
    }
}

TEST_F(PrinterEvents, ValuesThatWouldAddSwitchesStartNothing) {
    QvTesting::ScriptedFennickScope service;
    service.script.uri = L"https://dl/x\" /evil=\"1";
    configure(1);
    EXPECT_EQ(event(PRINTER_EVENT_ADD_CONNECTION), S_OK);
    EXPECT_TRUE(QvPlatform::Processes::started().empty());
    EXPECT_THAT(log->text(), HasSubstr("Downloads program not started"));

    service.script.uri = L"https://dl/x";
    addPrinter(L"Bad\x01Name", L"IP_10.0.0.6");
    log->clear();
    EXPECT_EQ(event(PRINTER_EVENT_ADD_CONNECTION, L"Bad\x01Name"), S_OK);
    EXPECT_TRUE(QvPlatform::Processes::started().empty());
    EXPECT_THAT(log->text(), HasSubstr("Downloads program not started"));
}

TEST_F(PrinterEvents, InitialiseClearsOnlyWithDownloadsOnAndDeleteAlways) {
    for (int download : {4, 0}) {
        configure(download);
        fillCaches();
        EXPECT_EQ(event(PRINTER_EVENT_INITIALIZE), S_OK);
        EXPECT_EQ(cachesLeft(), download == 4 ? 0 : 4) << download;
    }
    // Two entries of this driver folder's assistant and one of another go in; only the other stays.
    for (const wchar_t* id : {L"{A}", L"{B}", L"{C}"}) {
        Registry entry(HKEY_LOCAL_MACHINE, std::wstring(kPolicies) + L"\\" + id);
        entry.setValue(L"AppName", std::wstring(L"ovlassist.exe"));
        entry.setValue(L"AppPath", std::wstring(id == std::wstring(L"{C}") ? L"C:\\other" : L"C:\\drivers"));
        entry.setValue(L"Policy", DWORD(3));
    }
    Registry(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Internet Explorer").setValue(L"Version", DWORD(1));
    fillCaches();
    EXPECT_EQ(event(PRINTER_EVENT_DELETE), S_OK);
    EXPECT_EQ(cachesLeft(), 0);
    EXPECT_EQ(Registry(HKEY_LOCAL_MACHINE, kPolicies).subKeyNames(), std::vector<std::wstring>{L"{C}"});
}

TEST_F(PrinterEvents, TheFormsPermissionGoesOnlyOnSystems51And52WithAtMostOneUniversalPrinter) {
    QvPlatform::Spooler::DriverSetup universal;
    universal.name = L"Kestrova Universal PS3 Driver";
    universal.driverPath = L"C:\\drivers\\kvdrv.dll";
    QvPlatform::Spooler::addDriver(universal);
    struct Version {
        uint32_t major, minor;
    };
    for (const Version v : {Version{5, 0}, Version{5, 1}, Version{5, 2}, Version{6, 0}}) {
        for (int printers = 0; printers <= 2; ++printers) {
            for (int i = 0; i < 2; ++i)
                QvPlatform::Spooler::removePrinter(L"Universal " + std::to_wstring(i));
            for (int i = 0; i < printers; ++i) {
                QvPlatform::Spooler::PrinterSetup p;
                p.name = L"Universal " + std::to_wstring(i);
                p.driver = universal.name;
                QvPlatform::Spooler::addPrinter(p);
            }
            Registry(HKEY_LOCAL_MACHINE, kPrintKey).setValue(L"AllowUserManageForms", DWORD(1));
            QvPlatform::Version::setWindowsVersion(v.major, v.minor);
            EXPECT_EQ(event(PRINTER_EVENT_DELETE), S_OK);
            const bool removed = v.major == 5 && v.minor != 0 && printers <= 1;
            EXPECT_EQ(!Registry(HKEY_LOCAL_MACHINE, kPrintKey).valueExists(L"AllowUserManageForms"), removed)
                << v.major << "." << v.minor << " with " << printers;
        }
    }
    // A key that cannot be changed: the error is logged and the event goes on.
    for (int i = 0; i < 2; ++i)
        QvPlatform::Spooler::removePrinter(L"Universal " + std::to_wstring(i));
    QvPlatform::Version::setWindowsVersion(5, 1);
    QvPlatform::Registry::setAccess(HKEY_LOCAL_MACHINE, kPrintKey, QvPlatform::Registry::Access::ReadOnly);
    configure(0);
    fillCaches();
    log->clear();
    EXPECT_EQ(event(PRINTER_EVENT_DELETE), S_OK);
    EXPECT_THAT(
        log->text(),
        HasSubstr("PrinterEvents.cpp Qvist::PrinterUI::PrinterEvent: RegistryError: Can't Get Registry Key"));
    EXPECT_EQ(cachesLeft(), 0);
}

TEST_F(PrinterEvents, EveryEventWritesItsLineAndAnswersSOk) {
    struct Case {
        INT code;
        const char* line;
    };
    const Case cases[] = {{0, "unknown event: Office\n"},
                          {PRINTER_EVENT_DELETE_CONNECTION, "DELETE_CONNECTION: Office\n"},
                          {PRINTER_EVENT_CACHE_REFRESH, "CACHE_REFRESH: Office\n"},
                          {PRINTER_EVENT_CACHE_DELETE, "CACHE_DELETE: Office\n"},
                          {PRINTER_EVENT_ATTRIBUTES_CHANGED, "ATTRIBUTES_CHANGED: Office\n"},
                          {PRINTER_EVENT_CONFIGURATION_UPDATE, "CONFIGURATION_UPDATE: Office\n"},
                          {9, "unknown event: Office\n"},
                          {PRINTER_EVENT_INITIALIZE, "INITIALIZE: Office\n"},
                          {PRINTER_EVENT_DELETE, "DELETE: Office\n"}};
    configure(0);
    for (const Case& c : cases) {
        log->clear();
        EXPECT_EQ(event(c.code), S_OK) << c.code;
        EXPECT_THAT(log->text(), HasSubstr(c.line)) << c.code;
    }
}

TEST_F(PrinterEvents, OnlyCachesInsideTheUserFolderAreDeleted) {
    const std::wstring user = L"C:\\Users\\ann\\Kv";
    const std::string host = QvPlatform::Paths::toHost(user);
    fs::create_directories(host + "/local/custom");
    fs::create_directories(QvPlatform::Paths::toHost(L"C:\\Users\\ann\\Precious"));
    fs::create_directories(QvPlatform::Paths::toHost(L"C:\\Elsewhere"));
    QvTesting::writeFile(QvPlatform::Paths::toHost(L"C:\\Users\\ann\\Precious\\keep"), "x");
    Property settings;
    settings["orvelle.user.path"] = user;
    settings["orvelle.user.localcust.path"] = user + L"\\local\\custom";
    settings["orvelle.user.localplugins.path"] = user + L"\\local\\..\\..\\Precious";
    settings["orvelle.user.localdata.path"] = std::wstring(L"C:\\Elsewhere");
    settings["orvelle.printer.fennickdata.path"] = std::wstring();
    clearUserCaches(settings);
    EXPECT_FALSE(fs::exists(host + "/local/custom"));
    EXPECT_TRUE(fs::exists(QvPlatform::Paths::toHost(L"C:\\Users\\ann\\Precious\\keep")));
    EXPECT_TRUE(fs::exists(QvPlatform::Paths::toHost(L"C:\\Elsewhere")));
    EXPECT_THAT(log->text(), HasSubstr("orvelle.user.localplugins.path left as it is"));
    EXPECT_THAT(log->text(), HasSubstr("orvelle.user.localdata.path left as it is"));

    struct Case {
        const wchar_t* path;
        bool inside;
    };
    for (const Case c : {Case{L"C:\\Users\\ann\\Kv\\a", true}, Case{L"c:/users/ANN/kv/a/./b", true},
                         Case{L"C:\\Users\\ann\\Kv", false}, Case{L"C:\\Users\\ann\\Kv\\", false},
                         Case{L"C:\\Users\\ann\\Kvx\\a", false}, Case{L"C:\\Users\\ann\\Kv\\..\\Kvx", false},
                         Case{L"", false}})
        EXPECT_EQ(isStrictlyInside(c.path, user), c.inside) << narrow(c.path);
}

} // namespace
