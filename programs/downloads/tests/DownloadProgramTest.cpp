// The downloads program: its command line in process, and the real "download.exe" installed in
// the driver folder behind the driver prefix, started through CreateProcessW against a loopback
// download service serving a plug-in package.
#include "DownloadRun.h"

#include "fennick/FennickDownloader.h"
#include "fennick/StatusRecord.h"

#include "core/Exception.h"
#include "core/Printer.h"
#include "core/PrinterRegistry.h"
#include "core/TextConv.h"
#include "model/DriverConfiguration.h"
#include "properties/Property.h"
#include "properties/SettingText.h"
#include "qvplatform/Paths.h"
#include "tessel/Json.h"
#include "tessel/TesselControl.h"
#include "testing/Golden.h"
#include "testing/HttpServer.h"
#include "testing/PlatformRoot.h"
#include "testing/SpoolerFixture.h"
#include "testing/StubLibraries.h"
#include "testing/WindowsProgram.h"
#include "tests/support/PackageService.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace Qvist;
namespace fs = std::filesystem;
using Downloads::Arguments;

namespace {

std::string host(const std::wstring& path) {
    return QvPlatform::Paths::toHost(path);
}

TEST(DownloadArguments, TheRemoteAndPrinterValuesAreReadAndTheRestIgnored) {
    struct Case {
        const char* what;
        const wchar_t* line;
        const wchar_t* remote;
        const wchar_t* printer;
    };
    const Case cases[] = {
        {"the program path alone", L"\"C:\\drv\\Qd6udownload.exe\"", L"", L""},
        {"as started", L"\"C:\\d\\x.exe\" /remote=\"http://s/\" /local=\"C:\\u\" /printer=\"Printer A\"",
         L"http://s/", L"Printer A"},
        {"the last of each wins", L"x.exe /remote=\"a\" /printer=\"p\" /remote=\"b\" /printer=\"q\"", L"b", L"q"},
        {"another letter case is ignored", L"x.exe /REMOTE=\"a\" /Printer=\"p\"", L"", L""},
        {"an escaped quote goes", L"x.exe /printer=\"A\\\"B\" /remote=\"h\\\"t\"", L"ht", L"AB"},
        {"/local= has no effect", L"x.exe /local=\"C:\\u\"", L"", L""},
    };
    for (const Case& c : cases) {
        Arguments read;
        ASSERT_TRUE(Downloads::readArguments(c.line, read)) << c.what;
        EXPECT_EQ(read.remote, c.remote) << c.what;
        EXPECT_EQ(read.printer, c.printer) << c.what;
    }
}

TEST(DownloadArguments, AnEmptySplitIsAnError) {
    testing::internal::CaptureStderr();
    const int code = Downloads::run(L"", [](Printer, Property&) { ADD_FAILURE() << "no configuration expected"; });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: wrong number of arguments");
    EXPECT_EQ(code, 1);
}

TEST(DownloadArguments, AnErrorOfTheRunEndsWithStatusTwoAndExitOne) {
    fs::create_directories(host(L"C:\\u\\fennick"));
    writeStatusRecord(L"C:\\u", StatusRecord::Download, FennickDownloader::kRunInProgress);
    const int code = Downloads::run(L"x.exe /printer=\"Office\"", [](Printer, Property& config) {
        config["orvelle.user.path"] = L"C:\\u";
        throw Exception("Exception", "configuration unreadable");
    });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(readStatusRecord(L"C:\\u", StatusRecord::Download), FennickDownloader::kRunFailed);
}

class DownloadProgram : public QvTesting::SpoolerFixture {
protected:
    const std::wstring program = L"C:\\drivers\\Qd6udownload.exe";
    QvTesting::HttpServer server;
    std::unique_ptr<QvTesting::PackageService> service;
    Property config;

    void SetUp() override {
        SpoolerFixture::SetUp();
        TesselControl::reset();
        fs::create_directories(host(L"C:\\drivers"));
        QvTesting::writeFile(host(L"C:\\drivers\\Qd6u.xml"),
                             "<Configuration><Property name=\"orvelle.logger.level\" value=\"3\"/></Configuration>");
        fs::create_symlink(QvTesting::binDir() + "/download.exe", host(program));
        fs::create_directories(host(L"C:\\tmp"));
        SetEnvironmentVariableW(L"TMP", L"C:\\tmp");
        loadDriverConfiguration(Printer(L"Office"), config);
        service = std::make_unique<QvTesting::PackageService>(host(L"C:\\service"));
        server.serveFolder(host(L"C:\\service"));
    }
    void TearDown() override { SetEnvironmentVariableW(L"TMP", nullptr); }

    std::wstring user() const { return settingTextW(config["orvelle.user.path"]); }
    static std::wstring quoted(const std::wstring& text) { return L"\"" + text + L"\""; }
};

TEST_F(DownloadProgram, OneRunInstallsTheServicesPluginPackage) {
    service->publishPlugin("onetouch");

    const DWORD code = QvTesting::runWindowsProgram(
        program, L"/remote=" + quoted(widen(server.url("/"))) + L" /local=" + quoted(user()) +
                     L" /printer=" + quoted(L"Office"));
    EXPECT_EQ(code, 0u);
    const std::wstring id = settingTextW(config["printer.id"]);
    EXPECT_TRUE(fs::exists(host(user() + L"\\local\\plugins\\" + id + L"\\onetouch.zip")));
    const std::string list = QvTesting::readFile(host(settingTextW(config["orvelle.printer.fennickdata.path"])));
    EXPECT_EQ(TesselCore::json::parse(list)["Qv3Packages"].size(), 1u) << list;
    EXPECT_EQ(PrinterRegistry(L"Office", L"Plugins").getMultiStringValue(L"Plugins"),
              (std::vector<std::wstring>{L"onetouch"}));
    EXPECT_EQ(readStatusRecord(user(), StatusRecord::Download), '0');
    const std::string log = QvTesting::readFile(host(user() + L"\\fennick\\script.log"));
    size_t at = 0;
    for (const char* line : {"FennickDownloader::init end", "FennickDownloader::fennickrun\nvalidate fennick uri",
                             "fennick downloading", "fennick synchronize"}) {
        const size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " in\n" << log;
        at = found;
    }
}

// The bus core loads its web reader at the first web read: a run on a copy of the core without
// the reader beside it goes on as a run whose service cannot be read, and ends well.
TEST_F(DownloadProgram, WithoutTheWebReaderTheRunEndsAsOneWhoseServiceCannotBeRead) {
    service->publishPlugin("onetouch");
    const std::string folder = QvTesting::currentRoot() + "/buscore";
    QvTesting::copyBusCoreAlone(folder);
    const char* path = std::getenv("LD_LIBRARY_PATH");
    const std::string kept = path ? path : "";
    setenv("LD_LIBRARY_PATH", (folder + (kept.empty() ? "" : ":" + kept)).c_str(), 1);
    const DWORD code =
        QvTesting::runWindowsProgram(program, L"/remote=" + quoted(widen(server.url("/"))) + L" /local=" +
                                                  quoted(user()) + L" /printer=" + quoted(L"Office"));
    if (path)
        setenv("LD_LIBRARY_PATH", kept.c_str(), 1);
    else
        unsetenv("LD_LIBRARY_PATH");

    EXPECT_EQ(code, 0u);
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(readStatusRecord(user(), StatusRecord::Download), FennickDownloader::kRunFailed);
    const std::string log = QvTesting::readFile(host(user() + L"\\fennick\\script.log"));
    EXPECT_NE(log.find("validate fennick uri\n[warning] validate fennick uri failed\n"), std::string::npos)
        << log;
    EXPECT_FALSE(fs::exists(host(user() + L"\\local\\plugins")));
}

TEST_F(DownloadProgram, ThePathAloneRunsWithNothingAndEndsWell) {
    EXPECT_EQ(QvTesting::runWindowsProgram(program, L""), 0u);
    EXPECT_EQ(server.requestCount(), 0u);
}

// libcrypto (user files, download sums) and libnetsnmp (device sessions) are loaded at their
// first use: a run that needs neither starts, and ends well and silent, with a broken stand-in of
// either first on its library path.
TEST_F(DownloadProgram, ThePathAloneNeedsNeitherLibcryptoNorNetSnmp) {
    for (const char* library : {"libcrypto.so.3", "libnetsnmp.so.40"}) {
        for (const QvTesting::StubKind& kind : {QvTesting::kBareStub, QvTesting::kUnloadableStub}) {
            SCOPED_TRACE(std::string(library) + ", " + kind.folder);
            const QvTesting::StubRun run =
                QvTesting::runOnLibraryPath({host(program)}, QvTesting::stubFolder(kind, library));
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(run.output, "");
        }
    }
    EXPECT_EQ(server.requestCount(), 0u);
}

} // namespace
