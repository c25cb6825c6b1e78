// The package downloader's set-up on its bus session, its service address and its check of the
// service, against a real HTTP(S) server on loopback.
#include "fennick/FennickDownloader.h"

#include "core/PrinterRegistry.h"
#include "core/TextConv.h"
#include "properties/Property.h"
#include "properties/SettingText.h"

#include "qvplatform/Groups.h"
#include "qvplatform/Integrity.h"
#include "tessel/TesselControl.h"
#include "tessel/TesselManager.h"
#include "testing/CaptureLogger.h"
#include "testing/HttpServer.h"
#include "testing/SpoolerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qvist;
using QvTesting::HttpServer;
using TesselCore::json;

namespace {

// Fixture for a downloader on printer "Office". A test builds FennickDownloader from `config`,
// lets it talk to the bus, then compares what the bus recorded under the fixed session id
// "downloader-test". The bus control is reached through static functions and so is shared by the
// whole process, which is why it is reset both before and after a test.
class Downloader : public QvTesting::SpoolerFixture {
protected:
    Property config;

    void SetUp() override {
        SpoolerFixture::SetUp();
        TesselControl::reset();
        TesselControl::recordCalls(true);
        config["orvelle.printer.name"] = L"Office";
        config["orvelle.user.path"] = L"C:\\u";
        config["orvelle.fennick.download"] = 1;
        // A fixed id puts the downloaders built from `config` on one session that calls() and
        // levelText() can look up by name. Without this key the downloader makes up an id of its
        // own.
        config["fennick.session.id"] = "downloader-test";
    }
    void TearDown() override { TesselControl::reset(); }

    // Joins method and JSON arguments with one space, so a single vector comparison checks names,
    // arguments, count and order together.
    std::vector<std::string> calls() {
        std::vector<std::string> out;
        for (const auto& c : TesselControl::calls("downloader-test"))
            out.push_back(c.method + " " + c.arguments);
        return out;
    }
    // The level text the set-up gave the bus logger.
    std::string levelText() {
        // The arguments of SetConfig are a JSON array with one object in it, hence the index 0.
        // The first match wins, so a test that sets up several downloaders has to clear the
        // recorded calls in between.
        for (const auto& c : TesselControl::calls("downloader-test"))
            if (c.method == "LOGGER.SetConfig")
                return json::parse(c.arguments)[0]["loglevel"].asString();
        // This text differs from the level texts the tests expect, so a missing SetConfig shows up
        // as a failed comparison.
        return "(no SetConfig)";
    }
};

TEST_F(Downloader, TheSetUpMakesItsCallsOnceAndInOrder) {
    config["orvelle.logger.level"] = 3;
    {
        // The block ends the downloader's life before calls() is read, so the destructor's last
        // call, LOGGER.stopLogging, is part of the comparison.
        FennickDownloader downloader(config, Printer(L"Office"));
        downloader.init();
        downloader.init();
        EXPECT_FALSE(downloader.validateFennickUri()); // no address: the bus is not asked again
    }
    // Fourteen calls belong to the one set-up, up to "FennickDownloader::init end", although
    // init() ran twice. The getResource after them comes from validateFennickUri(), which with an
    // empty address asks for "/plugins/packages.json". The destructor adds the sixteenth.
    const std::vector<std::string> expected = {
        R"(TESSEL.addInterface ["URLResolver",{"alias":"RESOLVER"}])",
        R"(TESSEL.addInterface ["ModuleLoader",{"alias":"MODULE"}])",
        R"(RESOLVER.AddScheme ["InfoResolver",{"PrinterName":"Office","info://user/current/caninstall":"false"}])",
        R"(RESOLVER.AddScheme ["PrinterDataResolver","Office"])",
        R"(RESOLVER.AddScheme ["WebResolver",null])",
        R"(RESOLVER.AddScheme ["SmbResolver",null])",
        R"(RESOLVER.AddAction ["UnzipActionFilter",{"sessionId":"downloader-test"}])",
        R"(TESSEL.addInterface ["ScriptRunner",{"alias":"SCRIPTRUNNER","sessionId":"downloader-test","scriptLanguage":"V8 Javascript"}])",
        R"(TESSEL.addInterface ["PackageManager",{"alias":"PKG","sessionId":"downloader-test"}])",
        R"(TESSEL.addInterface ["TesselMiniZip",{"alias":"MINIZIP","sessionId":"downloader-test"}])",
        R"(TESSEL.addInterface ["TesselPrintSpool",{"alias":"SPL","sessionId":"downloader-test"}])",
        R"(TESSEL.addInterface ["TesselLogger",{"alias":"LOGGER","sessionId":"downloader-test"}])",
        R"(LOGGER.SetConfig [{"loglevel":"|error|warning|info","logoutput":[{"type":"file","params":{"filename":"C:\\u\\fennick\\script.log"}}]}])",
        R"(LOGGER.Info ["FennickDownloader::init end"])",
        R"(RESOLVER.getResource ["/plugins/packages.json","toUTF8"])",
        R"(LOGGER.stopLogging [])",
    };
    EXPECT_EQ(calls(), expected);
    // The destructor unregistered the logger, the resolver, the script runner and the package
    // manager; the others stay in the session.
    TesselSession& session = TesselManager::getInstance().session("downloader-test");
    for (const char* alias : {"LOGGER", "RESOLVER", "SCRIPTRUNNER", "PKG"})
        EXPECT_THROW(session.jCall(std::string(alias) + ".x"), TesselException) << alias;
    // No interface has a method "x". When the alias is still registered, the call gets as far as
    // the method lookup, and the message tells this apart from an alias that is gone.
    for (const char* alias : {"MODULE", "MINIZIP", "SPL"}) {
        try {
            session.jCall(std::string(alias) + ".x");
        } catch (const TesselException& e) {
            EXPECT_NE(std::string(e.what()).find("has no such method"), std::string::npos) << alias;
        }
    }
}

// Neither the constructor nor the destructor may reach the bus by itself: without init() there is
// no logger to stop.
TEST_F(Downloader, AnObjectNeverSetUpMakesNoCall) {
    { FennickDownloader downloader(config, Printer(L"Office")); }
    EXPECT_TRUE(calls().empty());
}

TEST_F(Downloader, AFailedSetUpIsDoneWholeAgainByTheNextOperation) {
    // The fifth call is the third "RESOLVER.AddScheme".
    TesselControl::failCall("RESOLVER.AddScheme", "refused", 2);
    // The last argument of failCall lets two matching calls pass: two addInterface calls and two
    // AddScheme calls succeed, and the next AddScheme is refused.
    FennickDownloader downloader(config, Printer(L"Office"));
    EXPECT_THROW(downloader.init(), TesselException);
    // The refused call is recorded too: 2 addInterface + 3 AddScheme = 5.
    EXPECT_EQ(calls().size(), 5u);
    downloader.init();
    // The second init() does not go on from the point of failure but makes all fourteen calls
    // again, beginning with the first addInterface, and this time the scheme is accepted.
    EXPECT_EQ(calls().size(), 5u + 14u);
    EXPECT_EQ(calls()[5], calls()[0]);
}

TEST_F(Downloader, TheLogLevelTextAndTheLogFile) {
    struct Case {
        const char* level; // "" for the process logger's level
        int processLevel;
        const char* text;
    };
    // Each step up in level adds a name, so 3 gives error, warning and info. A configured level
    // wins over the process logger's even when it is 0: the second case has process level 5 and
    // still expects an empty text.
    for (const Case& c :
         {Case{"3", 0, "|error|warning|info"}, Case{"0", 5, ""},
          Case{"5", 0, "|error|warning|info|debug|trace"}, Case{"", 3, "|error|warning|info"}}) {
        // All cases share one session id, and levelText() reads the first SetConfig it finds, so
        // the calls of the case before have to go.
        TesselControl::clearCalls();
        // A level set for one case must not reach the next: the last case relies on the key being
        // absent, so that the process logger's level 3 is used.
        Property settings = config;
        if (*c.level)
            settings["orvelle.logger.level"] = std::stoi(c.level);
        auto logger = QvTesting::CaptureLogger::install("");
        logger->setLogLevel(c.processLevel);
        FennickDownloader(settings, Printer(L"Office")).init();
        EXPECT_EQ(levelText(), c.text) << "level " << c.level << ", process " << c.processLevel;
    }
    TesselControl::clearCalls();
    config["fennick.log.name"] = "run.txt";
    FennickDownloader(config, Printer(L"Office")).init();
    // Index 12 is LOGGER.SetConfig, the thirteenth call of a set-up, which holds only because the
    // calls were cleared just before. The backslashes are doubled since the recorded arguments are
    // JSON text.
    EXPECT_NE(calls()[12].find(R"("filename":"C:\\u\\fennick\\run.txt")"), std::string::npos) << calls()[12];
}

TEST_F(Downloader, TheConstructorFixesThePclSettingsFolderOnly) {
    struct Case {
        const char* tech;
        const wchar_t* folder;
        const wchar_t* after;
    };
    // Only the UNIDRV driver with a folder ending in PCL is changed, to PCL6 below it. The first
    // case has "UNIDRV" inside its path and ends in PS3, and stays as it is; XPSDRV keeps its PCL
    // folder.
    for (const Case& c : {Case{"UNIDRV", L"C:\\drv\\UNIDRV\\PS3", L"C:\\drv\\UNIDRV\\PS3"},
                          Case{"UNIDRV", L"C:\\drv\\PCL", L"C:\\drv\\PCL\\PCL6"},
                          Case{"XPSDRV", L"C:\\drv\\PCL", L"C:\\drv\\PCL"}}) {
        Property settings = config;
        settings["orvelle.driver.tech"] = c.tech;
        settings["orvelle.pdlsettings.folder"] = c.folder;
        FennickDownloader downloader(settings, Printer(L"Office"));
        // Reading the test's own `settings` shows that the constructor writes the corrected folder
        // back into the caller's configuration.
        EXPECT_EQ(settingTextW(settings["orvelle.pdlsettings.folder"]), c.after) << c.tech;
    }
}

TEST_F(Downloader, SessionIdsAreNewGuidsUnlessTheConfigurationNamesOne) {
    FennickDownloader a(config, Printer(L"Office")), b(config, Printer(L"Office"));
    EXPECT_EQ(a.getSessionId(), "downloader-test");
    EXPECT_EQ(b.getSessionId(), "downloader-test");
    Property fresh = config;
    fresh.remove("fennick.session.id");
    FennickDownloader c(fresh, Printer(L"Office")), d(fresh, Printer(L"Office"));
    // A GUID in braces has 32 hexadecimal digits, 4 hyphens and 2 braces, 38 characters in all.
    EXPECT_EQ(c.getSessionId().size(), 38u);
    EXPECT_EQ(c.getSessionId().front(), '{');
    EXPECT_NE(c.getSessionId(), d.getSessionId());
}

TEST_F(Downloader, UsersWhoMayInstall) {
    using QvPlatform::Groups::Administrator;
    struct Case {
        const char* what;
        Administrator kind;
        bool failToken;
        bool answer;
    };
    // Membership counts both when it is in effect and when it is only linked. If the process token
    // cannot be opened the answer is no, even for an effective administrator.
    for (const Case& c : {Case{"an elevated administrator", Administrator::Effective, false, true},
                          Case{"a limited administrator", Administrator::Linked, false, true},
                          Case{"a plain user", Administrator::None, false, false},
                          Case{"no process token", Administrator::Effective, true, false}}) {
        QvPlatform::Groups::setAdministrator(c.kind);
        // Zero switches the simulated failure off again, so one case's error does not stay for the
        // next.
        QvPlatform::Integrity::failOpenToken(c.failToken ? ERROR_ACCESS_DENIED : 0);
        EXPECT_EQ(userCanInstall(), c.answer) << c.what;
    }
    QvPlatform::Integrity::failOpenToken(0);
    QvPlatform::Groups::setAdministrator(Administrator::Linked);
    FennickDownloader(config, Printer(L"Office")).init();
    // The third set-up call, AddScheme for InfoResolver, carries the answer as the text "true" or
    // "false", worked out while init() runs.
    EXPECT_NE(calls()[2].find(R"("info://user/current/caninstall":"true")"), std::string::npos);
}

TEST_F(Downloader, TheServiceIsValidOnlyForAPackageListItCanRead) {
    HttpServer server, other;
    struct Case {
        const char* what;
        HttpServer::Answer answer;
        bool valid;
    };
    // Valid means status 200 with a complete JSON object that has the key "Qv3Packages". In the
    // last case 5000 spaces stand before the closing brace, so that a body cut short loses the
    // brace and no longer parses.
    const Case cases[] = {
        {"a package list", {200, R"({"Qv3Packages": []})"}, true},
        {"an array", {200, R"([{"Qv3Packages": []}])"}, false},
        {"a list without the key", {200, R"({"Packages": []})"}, false},
        {"text that is no JSON", {200, "Qv3Packages"}, false},
        {"no list", {404, "missing"}, false},
        {"a redirect to another port", {302, "", other.url("/plugins/packages.json")}, false},
        {"a body cut short", {200, R"({"Qv3Packages": [])" + std::string(5000, ' ') + "}", "", 100}, false},
    };
    // The redirect's target holds a good list, so following the redirect would make that case
    // valid. The request count of zero below shows that the other port is not even contacted.
    other.script("/plugins/packages.json", {200, R"({"Qv3Packages": []})"});
    for (const Case& c : cases) {
        server.script("/plugins/packages.json", c.answer);
        FennickDownloader downloader(config, Printer(L"Office"));
        downloader.setUri(widen(server.url("/")));
        // validateFennickUri() is called without init() here and does the set-up itself.
        EXPECT_EQ(downloader.validateFennickUri(), c.valid) << c.what;
    }
    EXPECT_EQ(other.requestCount(), 0u);
    FennickDownloader downloader(config, Printer(L"Office"));
    downloader.setUri(widen(server.url("")));
    server.stop();
    // The address still names the port of the stopped server; a failed connection is answered with
    // false, not with an exception.
    EXPECT_FALSE(downloader.validateFennickUri());
}

TEST_F(Downloader, HttpsServiceIsValidOnceItsCertificateIsTrusted) {
    for (auto family : {HttpServer::Family::IPv4, HttpServer::Family::IPv6}) {
        HttpServer server(HttpServer::Scheme::Https, family);
        server.script("/plugins/packages.json", {200, R"({"Qv3Packages": []})"});
        FennickDownloader downloader(config, Printer(L"Office"));
        downloader.setUri(widen(server.url("")));
        // In the second round the first server's CA is already trusted, yet the check has to fail
        // again until this server's own CA is added.
        EXPECT_FALSE(downloader.validateFennickUri());
        TesselControl::trustCertificates(server.caFile());
        FennickDownloader again(config, Printer(L"Office"));
        again.setUri(widen(server.url("")));
        EXPECT_TRUE(again.validateFennickUri());
    }
}

TEST_F(Downloader, ThePluginAreaOfAnAddress) {
    struct Case {
        const wchar_t* address;
        const char* area;
    };
    // A slash is added only when the address does not already end in a slash or a backslash; the
    // backslash of a share is kept. An empty address gives "/plugins/", the start of the path
    // asked for in the first test.
    for (const Case& c :
         {Case{L"http://h/a/", "http://h/a/plugins/"}, Case{L"\\\\h\\s\\", "\\\\h\\s\\plugins/"},
          Case{L"http://h/a", "http://h/a/plugins/"}, Case{L"", "/plugins/"}}) {
        FennickDownloader downloader(config, Printer(L"Office"));
        downloader.setUri(c.address);
        EXPECT_EQ(downloader.pluginsUrl(), c.area) << narrow(c.address);
    }
}

TEST_F(Downloader, TheAddressComesFromTheCallerOrFromThePrinterData) {
    Property off = config;
    off["orvelle.fennick.download"] = 0;
    FennickDownloader disabled(off, Printer(L"Office"));
    disabled.setUri(L"http://h/");
    // With the download switched off even an address given by the caller is not used.
    EXPECT_EQ(disabled.getUri(), L"");

    FennickDownloader downloader(config, Printer(L"Office"));
    EXPECT_EQ(downloader.getUri(), L"");
    // The empty answer before this line is not kept, so the value written now is found. Once an
    // address has been read it stays for the life of the object, and the later change is not seen.
    PrinterRegistry(L"Office", L"FennickUri").setValue(std::wstring(L"http://service/"));
    EXPECT_EQ(downloader.getUri(), L"http://service/");
    PrinterRegistry(L"Office", L"FennickUri").setValue(std::wstring(L"http://changed/"));
    EXPECT_EQ(downloader.getUri(), L"http://service/");

    // Clearing here leaves only the spooler calls of `given`. An address from the caller makes
    // reading the printer data needless, so none may appear.
    QvPlatform::Spooler::clearCalls();
    FennickDownloader given(config, Printer(L"Office"));
    given.setUri(L"http://given/");
    EXPECT_EQ(given.getUri(), L"http://given/");
    EXPECT_TRUE(QvPlatform::Spooler::calls().empty());
}

TEST_F(Downloader, AnUnreadableAddressIsLoggedAndEmpty) {
    auto logger = QvTesting::CaptureLogger::install("error");
    // The value is stored as a number where a text is expected. getUri() catches the resulting
    // RegistryError, logs it with its own name and returns the empty address.
    PrinterRegistry(L"Office", L"FennickUri").setValue(DWORD(7));
    FennickDownloader downloader(config, Printer(L"Office"));
    EXPECT_EQ(downloader.getUri(), L"");
    EXPECT_NE(logger->text().find(
                  "Exception driversdk\\drvservices\\fennick\\downloader FennickDownloader::getUri: "
                  "RegistryError: Wrong Data Type"),
              std::string::npos)
        << logger->text();
}

} // namespace
