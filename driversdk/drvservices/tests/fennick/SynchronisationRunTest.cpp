// Package synchronisation runs and the synchronisation check of a printer against a loopback
// download service (testing/HttpServer) serving archives made with the zip tool, through the
// real bus: what the run leaves in the printer's folders, printer data, local list, status
// record and log, and what the check answers.
#include "fennick/FennickDownloader.h"
#include "fennick/StatusRecord.h"

#include "core/PrinterRegistry.h"
#include "core/TextConv.h"
#include "model/DriverConfiguration.h"
#include "properties/PropertyManager.h"
#include "properties/SettingText.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Spooler.h"
#include "tessel/TesselControl.h"
#include "testing/DevmodeBuffers.h"
#include "testing/Golden.h"
#include "testing/HttpServer.h"
#include "testing/SpoolerFixture.h"
#include "tests/support/PackageService.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>

using namespace Qvist;
using QvTesting::HttpServer;
using TesselCore::json;
namespace fs = std::filesystem;
namespace Sp = QvPlatform::Spooler;

namespace {

std::string host(const std::wstring& path) {
    return QvPlatform::Paths::toHost(path);
}

json entry(const std::string& type, const std::string& archive, const std::string& ns = "") {
    json e = json::object();
    e["Type"] = type;
    e["Archive"] = archive;
    if (!ns.empty())
        e["Namespace"] = ns;
    return e;
}

class SynchronisationRun : public QvTesting::SpoolerFixture {
protected:
    HttpServer server;
    std::unique_ptr<QvTesting::PackageService> service;
    PropertyManager config;
    std::wstring userPath;
    std::string printerId;

    void SetUp() override {
        SpoolerFixture::SetUp();
        TesselControl::reset();
        fs::create_directories(host(L"C:\\drivers"));
        QvTesting::writeFile(host(L"C:\\drivers\\Qd6u.xml"),
                             "<Configuration><Property name=\"orvelle.logger.level\" value=\"3\"/></Configuration>");
        fs::create_directories(host(L"C:\\tmp"));
        SetEnvironmentVariableW(L"TMP", L"C:\\tmp");
        loadDriverConfiguration(Printer(L"Office"), config);
        config["orvelle.fennick.download"] = 1;
        config["fennick.session.id"] = "run-test";
        userPath = settingTextW(config["orvelle.user.path"]);
        printerId = settingText(config["printer.id"]);
        const std::string served = host(L"C:\\service");
        service = std::make_unique<QvTesting::PackageService>(served);
        server.serveFolder(served);
    }
    void TearDown() override {
        TesselControl::reset();
        SetEnvironmentVariableW(L"TMP", nullptr);
    }

    std::unique_ptr<FennickDownloader> downloader(const std::string& address = "") {
        auto made = std::make_unique<FennickDownloader>(config, Printer(L"Office"));
        made->setUri(widen(address.empty() ? server.url("/") : address));
        return made;
    }
    char status() const { return readStatusRecord(userPath, StatusRecord::Download); }
    std::string userFile(const std::wstring& rest) const {
        const std::string path = host(userPath + L"\\" + rest);
        return fs::exists(path) ? QvTesting::readFile(path) : std::string("(none)");
    }
    std::string scriptLog() const { return userFile(L"fennick\\script.log"); }
    std::string localList() const { return userFile(L"fennick\\" + widen(printerId) + L".json"); }
    bool inPluginFolder(const std::string& name) const {
        return fs::exists(host(userPath + L"\\local\\plugins\\" + widen(printerId) + L"\\" + widen(name)));
    }
    static std::vector<std::wstring> plugins() {
        return PrinterRegistry::exists(Printer(L"Office"), L"Plugins")
                   ? PrinterRegistry(L"Office", L"Plugins").getMultiStringValue(L"Plugins")
                   : std::vector<std::wstring>{L"(none)"};
    }
    void publishPlugin(const std::string& name) { service->publishPlugin(name); }
};

TEST_F(SynchronisationRun, AGoodRunInstallsTheServicesPackagesAndRecordsThem) {
    publishPlugin("onetouch");
    downloader()->fennickrun();
    EXPECT_EQ(status(), '0');
    EXPECT_TRUE(inPluginFolder("onetouch.zip"));
    EXPECT_EQ(plugins(), (std::vector<std::wstring>{L"onetouch"}));
    const json list = json::parse(localList());
    ASSERT_EQ(list["Qv3Packages"].size(), 1u) << localList();
    EXPECT_EQ(list["Qv3Packages"][0]["path"].asString(), "onetouch.zip");
    const std::string log = scriptLog();
    size_t at = 0;
    for (const char* line : {"FennickDownloader::init end", "FennickDownloader::fennickrun\nvalidate fennick uri",
                             "fennick downloading", "fennick synchronize"}) {
        const size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " in\n" << log;
        at = found;
    }
    EXPECT_EQ(log.find("fennick failed download"), std::string::npos) << log;
}

TEST_F(SynchronisationRun, RunsThatEndEarlyOrFail) {
    publishPlugin("onetouch");
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::function<std::unique_ptr<FennickDownloader>()> make;
        char status;
        const char* logged; // "" for no log at all
        bool pluginInstalled;
    };
    auto plain = [&] { return downloader(); };
    const Case cases[] = {
        {"downloading off", [&] { config["orvelle.fennick.download"] = 0; }, plain, '3', "", false},
        {"no address", [] {}, [&] { return std::make_unique<FennickDownloader>(config, Printer(L"Office")); },
         '3', "", false},
        {"no Qv3Packages", [&] { service->write("{\"Packages\": []}"); }, plain, '2',
         "validate fennick uri failed", false},
        {"an invalid package", [&] {
             service->entries()[0]["MD5"] = "00000000000000000000000000000000";
             service->write();
             publishPlugin("second");
         },
         plain, '2', "fennick failed download", true},
        {"package actions that fail", [&] { TesselControl::failCall("RESOLVER.actionResource", "disk full"); }, plain,
         '2', "fennick failed download", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A previous good list stays when the run fails.
        fs::remove_all(host(userPath));
        fs::create_directories(host(userPath + L"\\fennick"));
        QvTesting::writeFile(host(userPath + L"\\fennick\\" + widen(printerId) + L".json"), "{\"Qv3Packages\": []}");
        PrinterRegistry(L"Office", L"Plugins").setValue(std::vector<std::wstring>{L"kept"});
        config["orvelle.fennick.download"] = 1;
        c.prepare();
        c.make()->fennickrun();
        EXPECT_EQ(status(), c.status);
        if (*c.logged) {
            EXPECT_NE(scriptLog().find(c.logged), std::string::npos) << scriptLog();
        } else {
            EXPECT_EQ(scriptLog(), "(none)");
        }
        if (std::string(c.logged) == "validate fennick uri failed") {
            EXPECT_EQ(scriptLog().find("fennick downloading"), std::string::npos) << "never in progress";
        }
        EXPECT_EQ(localList(), "{\"Qv3Packages\": []}") << "the old list stays";
        EXPECT_EQ(plugins(), (std::vector<std::wstring>{L"kept"})) << "no package changes applied";
        EXPECT_EQ(inPluginFolder("second.zip"), c.pluginInstalled) << "actions already taken stay";
        TesselControl::reset();
    }
}

TEST_F(SynchronisationRun, ARunThatChangesNothingRewritesTheListAndEndsWell) {
    publishPlugin("onetouch");
    downloader()->fennickrun();
    ASSERT_EQ(status(), '0');
    QvTesting::writeFile(host(userPath + L"\\fennick\\" + widen(printerId) + L".json"), localList() + "\n\n");
    PrinterRegistry(L"Office", L"Plugins").setValue(std::vector<std::wstring>{L"mine"});
    std::unique_ptr<FennickDownloader> again = downloader();
    again->fennickrun();
    EXPECT_EQ(status(), '0');
    EXPECT_EQ(localList().find("\n\n"), std::string::npos) << "rewritten";
    EXPECT_FALSE(again->customisationUpdated());
    EXPECT_EQ(plugins(), (std::vector<std::wstring>{L"mine"})) << "nothing to apply";
}

TEST_F(SynchronisationRun, ARemovedCustomisationClearsTheUsersDefaultsFirst) {
    service->publish(entry("customisation", "profile.cfu.zip"),
                     {{"plugins.info", "<PluginGroup name=\"c\"/>"}, {"ABCDsettings.xml", "<settings/>"}});
    downloader()->fennickrun();
    ASSERT_EQ(status(), '0') << scriptLog();
    Sp::setUserDevmode(L"Office", Sp::currentUser(),
                       QvTesting::wholeDevmode(QvTesting::publicDevmode(), QvTesting::CoreLayout::Unidrv, 12,
                                               QvTesting::emptyBlock()));
    PrinterRegistry(L"Office", L"KEST_MODEL_STATE").setValue(std::wstring(L"state"));
    service->entries()[0]["deploy"] = false;
    service->write();
    publishPlugin("onetouch"); // so that the plug-in list is rebuilt in the same run
    Sp::clearCalls();
    downloader()->fennickrun();
    EXPECT_EQ(status(), '0') << scriptLog();
    EXPECT_FALSE(Sp::userDevmode(L"Office", Sp::currentUser()).has_value());
    EXPECT_FALSE(PrinterRegistry::exists(Printer(L"Office"), L"KEST_MODEL_STATE"));
    uint64_t cleared = 0, written = 0;
    for (const Sp::Call& call : Sp::calls()) {
        if (call.function == "SetPrinterW" && !cleared)
            cleared = call.enter;
        if (call.function.rfind("SetPrinterData", 0) == 0)
            written = call.enter;
    }
    EXPECT_NE(cleared, 0u);
    EXPECT_LT(cleared, written) << "the defaults go before the plug-in list is written";
}

TEST_F(SynchronisationRun, APrinterWithoutAnIdIsNotSynchronised) {
    publishPlugin("onetouch");
    PrinterRegistry(L"Office", L"PrinterId").setValue(std::wstring(L"..\\shared"));
    Sp::failCall("SetPrinterDataW", ERROR_ACCESS_DENIED, -1);
    Sp::failCall("SetPrinterDataExW", ERROR_ACCESS_DENIED, -1);
    std::unique_ptr<FennickDownloader> d = downloader();
    d->fennickrun();
    EXPECT_EQ(status(), '2');
    EXPECT_NE(scriptLog().find("has no id"), std::string::npos) << scriptLog();
    EXPECT_EQ(server.requestCount(), 0u) << "nothing asked of the service";
    EXPECT_FALSE(d->syncRequired());
    EXPECT_EQ(status(), '2');
    Sp::clearFailures();
}

class SynchronisationCheck : public SynchronisationRun {
protected:
    // The methods of the check's session, in order.
    static std::vector<std::string> methods() {
        std::vector<std::string> out;
        for (const TesselControl::Call& call : TesselControl::calls("run-test"))
            out.push_back(call.method);
        return out;
    }
    static bool called(const std::string& method) {
        const std::vector<std::string> all = methods();
        return std::find(all.begin(), all.end(), method) != all.end();
    }
    // The local list as the printer's last good run would have left it.
    void writeLocal(const json& entries) {
        json document = json::object();
        document["Qv3Packages"] = entries;
        fs::create_directories(host(userPath + L"\\fennick"));
        QvTesting::writeFile(host(userPath + L"\\fennick\\" + widen(printerId) + L".json"), document.stringify());
    }
};

TEST_F(SynchronisationCheck, NeededBeforeARunNotAfterItAndAgainWhenTheServiceChanges) {
    publishPlugin("onetouch");
    publishPlugin("second");
    EXPECT_TRUE(downloader()->syncRequired());
    downloader()->fennickrun();
    ASSERT_EQ(status(), '0');
    writeStatusRecord(userPath, StatusRecord::Download, '2');
    EXPECT_FALSE(downloader()->syncRequired());
    EXPECT_EQ(status(), '0') << "a good check";
    service->entries()[1]["MD5"] = "ffffffffffffffffffffffffffffffff";
    service->write();
    EXPECT_TRUE(downloader()->syncRequired());

    TesselControl::failCall("PKG.DiffPackages", "broken");
    EXPECT_FALSE(downloader()->syncRequired());
    EXPECT_EQ(status(), '2');
    EXPECT_NE(scriptLog().find("fennick failed download"), std::string::npos);
}

TEST_F(SynchronisationCheck, TheQuickComparisonLeavesOnlyTrueCasesToTheFullOne) {
    auto listed = [](const char* path, const char* md5, const char* deploy) {
        json e = entry("plugin", std::string(path) + ".zip");
        e["path"] = path;
        if (md5)
            e["MD5"] = md5;
        if (deploy)
            e["deploy"] = std::string(deploy) == "true";
        return e;
    };
    struct Case {
        const char* what;
        json remote;
        json local;
        bool fullComparison;
        bool required;
    };
    auto list = [](std::initializer_list<json> entries) {
        json a = json::array();
        for (const json& e : entries)
            a.push_back(e);
        return a;
    };
    const Case cases[] = {
        {"all current", list({listed("a", "1", "true")}), list({listed("a", "1", "true")}), false, false},
        {"not deployed, not here", list({listed("a", "1", "false")}), list({}), false, false},
        {"not deployed, still here", list({listed("a", "1", "false")}), list({listed("a", "1", "true")}), true,
         true},
        {"no MD5", list({listed("b", "2", "true"), listed("a", nullptr, "true")}),
         list({listed("a", "1", "true"), listed("b", "2", "true")}), true, true},
        {"another MD5", list({listed("a", "9", "true")}), list({listed("a", "1", "true")}), true, true},
        {"new on the service", list({listed("a", "1", "true")}), list({}), true, true},
        {"no deploy", list({listed("a", "1", nullptr)}), list({listed("a", "1", "true")}), true, false},
        {"first of two equal paths", list({listed("a", "1", "true")}),
         list({listed("a", "1", "true"), listed("a", "7", "true")}), false, false},
    };
    TesselControl::recordCalls(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json document = json::object();
        document["Qv3Packages"] = c.remote;
        service->write(document.stringify());
        writeLocal(c.local);
        TesselControl::clearCalls();
        EXPECT_EQ(downloader()->syncRequired(), c.required);
        EXPECT_EQ(called("PKG.DiffPackages"), c.fullComparison);
        EXPECT_EQ(status(), '0');
    }
}

TEST_F(SynchronisationCheck, EachPackageOperationMakesItsOneBusCall) {
    std::unique_ptr<FennickDownloader> d = downloader();
    d->init();
    TesselControl::recordCalls(true);
    const json none = json::array();
    const std::string path = narrow(userPath) + "\\fennick\\ops.json";
    struct Case {
        const char* method;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"PKG.ListAllPackages", [&] { d->ListAllPackages(json(path), json("Qv3Packages")); }},
        {"PKG.ListAllPackages", [&] { d->ListAllPackages(widen(path), {L"Qv3Packages", L"Other"}); }},
        {"PKG.IsEnabledPackage", [&] { d->IsEnabledPackage(none); }},
        {"PKG.FilterEnabledPackags", [&] { d->FilterEnabledPackags(none); }},
        {"PKG.IsValidPackage", [&] { d->IsValidPackage(none); }},
        {"PKG.FilterValidPackags", [&] { d->FilterValidPackags(none); }},
        {"PKG.DiffPackages", [&] { d->DiffPackages(none, none); }},
        {"PKG.FilterToDownloadPackages", [&] { d->FilterToDownloadPackages(none); }},
        {"PKG.Download", [&] { d->Download(none, json(server.url("/plugins/packages.json"))); }},
        {"PKG.WritePackages", [&] { d->WritePackages(none, json(path)); }},
    };
    for (const Case& c : cases) {
        TesselControl::clearCalls();
        c.call();
        EXPECT_EQ(methods(), (std::vector<std::string>{c.method}));
    }
    TesselControl::clearCalls();
    d->ListAllPackages(widen(path), {L"Qv3Packages", L"Other"});
    ASSERT_EQ(TesselControl::calls("run-test").size(), 1u);
    json keys = json::array();
    keys.push_back(json("Qv3Packages"));
    keys.push_back(json("Other"));
    json arguments = json::array();
    arguments.push_back(json(path));
    arguments.push_back(keys);
    EXPECT_EQ(TesselControl::calls("run-test")[0].arguments, arguments.stringify());
    EXPECT_EQ(readStatusRecord(userPath, StatusRecord::Download), '3') << "no status written";
}

} // namespace
