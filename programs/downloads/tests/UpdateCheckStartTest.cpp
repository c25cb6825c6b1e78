// The landed update check of a set-up UI host, with the product downloader, finds the service
// has packages the printer lacks and starts the real downloads program, which brings them in.
#include "tests/model/UIHostFixture.h"
#include "tests/support/PackageService.h"

#include "fennick/StatusRecord.h"
#include "properties/SettingText.h"
#include "tessel/TesselControl.h"
#include "testing/HttpServer.h"

#include <gtest/gtest.h>

#include <tlhelp32.h>
#include <windows.h>

#include <filesystem>

using namespace Qvist;
namespace fs = std::filesystem;

namespace {

// Waits for the processes this one started that are still running.
void waitForChildren() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    ASSERT_NE(snapshot, INVALID_HANDLE_VALUE);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ParentProcessID != GetCurrentProcessId())
            continue;
        // One that ended meanwhile cannot be opened, and needs no waiting.
        if (HANDLE child = OpenProcess(SYNCHRONIZE, FALSE, entry.th32ProcessID)) {
            EXPECT_EQ(WaitForSingleObject(child, INFINITE), WAIT_OBJECT_0);
            CloseHandle(child);
        }
    }
    CloseHandle(snapshot);
}

class UpdateCheckStart : public QvTesting::UIHostFixture {};

TEST_F(UpdateCheckStart, TheCheckStartsTheProgramAndTheRunInstallsThePackage) {
    QvTesting::writeHostFile(L"C:\\drivers\\Qd6u.xml",
                             "<Configuration><Property name=\"orvelle.logger.level\" value=\"3\"/></Configuration>");
    writeBasePackage();
    QvTesting::HttpServer server;
    const std::string served = QvTesting::hostPath(L"C:\\service");
    QvTesting::PackageService service(served);
    server.serveFolder(served);
    service.publishPlugin("onetouch");
    PrinterRegistry(L"Office", L"FennickUri").setValue(widen(server.url("/")));
    UIHost& h = setUp();
    h.getConfig()["orvelle.fennick.download"] = 1;
    const std::string program = QvTesting::hostPath(L"C:\\drivers\\Qd6udownload.exe");
    fs::create_symlink(QvTesting::binDir() + "/download.exe", program);

    h.updateFennickCustomisation(false);
    waitForChildren();

    const std::wstring user = settingTextW(h.getConfig()["orvelle.user.path"]);
    const std::wstring id = settingTextW(h.getConfig()["printer.id"]);
    EXPECT_EQ(readStatusRecord(user, StatusRecord::Download), '0');
    EXPECT_TRUE(fs::exists(QvTesting::hostPath(user + L"\\local\\plugins\\" + id + L"\\onetouch.zip")));
    EXPECT_EQ(PrinterRegistry(L"Office", L"Plugins").getMultiStringValue(L"Plugins"),
              (std::vector<std::wstring>{L"onetouch"}));
    const std::string list = QvTesting::readFile(QvTesting::hostPath(settingTextW(h.getConfig()["orvelle.printer.fennickdata.path"])));
    EXPECT_EQ(TesselCore::json::parse(list)["Qv3Packages"].size(), 1u);
    TesselControl::reset();
}

} // namespace
