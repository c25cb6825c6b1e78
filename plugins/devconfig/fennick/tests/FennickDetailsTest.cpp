// The package details opened from the download-service dialog by a scripted user's click: the
// download status, when the package data last changed, the service's packages through the bus's
// package manager and a web service on loopback, and the browse session kept to the dialog.
#include "FennickDialogFixture.h"

#include "core/Printer.h"
#include "fennick/FennickDownloader.h"
#include "qvplatform/Clock.h"
#include "qvplatform/Identity.h"
#include "testing/HttpServer.h"
#include "ui/components/statics/Label.h"

#include <filesystem>
#include <fstream>
#include <optional>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace QvTesting {
namespace {

const wchar_t kUserPath[] = L"C:\\Users\\user\\AppData\\Roaming\\Qvist";
const wchar_t kDataPath[] = L"C:\\Users\\user\\AppData\\Roaming\\Qvist\\fennick\\office.json";

class FennickDetails : public FennickDialogFixture {
protected:
    static inline const std::vector<std::wstring> kDetails{L"dlg_fennick", L"dlg_fennickdetails"};

    void SetUp() override {
        FennickDialogFixture::SetUp();
        config()["orvelle.fennick.serverdetails"] = "1";
        config()["orvelle.user.path"] = std::wstring(kUserPath);
        std::filesystem::create_directories(hostPath(std::wstring(kUserPath) + L"\\fennick"));
        QvPlatform::Locale::reset();
        QvPlatform::Clock::reset();
    }
    void TearDown() override {
        QvPlatform::Locale::reset();
        QvPlatform::Clock::reset();
        FennickDialogFixture::TearDown();
    }

    // Opens the dialog on `uri`, clicks the details button, runs `inside` in the details and
    // closes both.
    void openDetails(const std::wstring& uri, const std::function<void()>& inside) {
        run(L"", uri,
            {clickOn(kDialog, L"FennickDetails"), look(inside), press(kDetails, true), pressCancel()});
    }
    std::wstring label(const wchar_t* id) {
        return SmartPtr<XUL::Label>(gui(kDetails)->findComponent(id))->getLabel();
    }
    std::vector<std::wstring> shownPackages() {
        std::vector<std::wstring> out;
        for (const Win::ListViewRow& row : Win::listViewRows(SubDialogUser::window(kDetails, L"FennickPackageDetails"))) {
            std::wstring line;
            for (const std::wstring& text : row.texts)
                line += (line.empty() ? L"" : L" | ") + text;
            out.push_back(line);
        }
        return out;
    }
    std::vector<std::string> packageCalls() {
        std::vector<std::string> out;
        for (const std::string& call : busCalls())
            if (call.rfind("PKG.ListValidPackages", 0) == 0)
                out.push_back(call);
        return out;
    }
    void writeStatus(const std::optional<std::string>& bytes) {
        const std::string path = hostPath(std::wstring(kUserPath) + L"\\fennick\\downloadstatus.log");
        std::filesystem::remove(path);
        if (bytes)
            std::ofstream(path, std::ios::binary) << *bytes;
    }

    HttpServer server;
};

TEST_F(FennickDetails, TheStatusLabelShowsTheFirstByteOfTheStatusFile) {
    const struct {
        std::optional<std::string> file;
        const wchar_t* text;
    } cases[] = {
        {"0", L"$IDS_FENNICK_STATUS_DEFAULT;"},  {"1x", L"$IDS_FENNICK_STATUS_DOWNLOADING;"},
        {"2", L"$IDS_FENNICK_STATUS_FAILED;"},   {"7", L"$IDS_FENNICK_STATUS_NOTSET;"},
        {"", L"$IDS_FENNICK_STATUS_NOTSET;"},    {std::nullopt, L"$IDS_FENNICK_STATUS_NOTSET;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file ? "\"" + *c.file + "\"" : "no file");
        writeStatus(c.file);
        openDetails(L"http://svc.example", [&] { EXPECT_EQ(label(L"FennickStatus"), c.text); });
    }
}

TEST_F(FennickDetails, TheBrowseSessionIsTheDetailsOnlyWhileTheDialogIsOpen) {
    std::string during;
    openDetails(L"http://svc.example", [&] { during = settingText(config()["fennick.session.id"]); });
    EXPECT_EQ(during, DevFennick::kBrowseSession);
    EXPECT_FALSE(config().exists(std::string("fennick.session.id")));
    const std::unique_ptr<FennickDownloader> later = FennickDownloader::make(config(), Printer(L"Office"));
    EXPECT_NE(later->getSessionId(), DevFennick::kBrowseSession);
    // A session the configuration named before comes back.
    config()["fennick.session.id"] = "own";
    openDetails(L"http://svc.example", [] {});
    EXPECT_EQ(settingText(config()["fennick.session.id"]), "own");
}

TEST_F(FennickDetails, TheLastModifiedLabelIsTheUsersShortDateAndTime) {
    config()["orvelle.printer.fennickdata.path"] = std::wstring(kDataPath);
    writeHostFile(kDataPath, "{}");
    // 2026-03-04 05:06:07 UTC, shown an hour later.
    std::filesystem::last_write_time(hostPath(kDataPath),
                                     std::filesystem::file_time_type::clock::from_sys(
                                         std::chrono::sys_seconds(std::chrono::seconds(1772600767))));
    QvPlatform::Clock::setUtcOffset(60);
    const wchar_t kDocument[] = L"$IDS_FENNICK_NEVER;";
    const struct {
        const char* name;
        std::function<void()> prepare;
        const wchar_t* text;
    } cases[] = {
        {"en-us", [] {}, L"3/4/2026 6:06:07 AM"},
        {"de-de",
         [] {
             QvPlatform::Locale::setShortDateFormat(L"dd.MM.yyyy");
             QvPlatform::Locale::setTimeFormat(L"HH:mm:ss");
         },
         L"04.03.2026 06:06:07"},
        {"the date's length failing", [] { QvPlatform::Locale::failDateFormat(); }, kDocument},
        {"the time's length failing", [] { QvPlatform::Locale::failTimeFormat(); }, kDocument},
        {"no package data", [&] { config().remove(std::string("orvelle.printer.fennickdata.path")); }, kDocument},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QvPlatform::Locale::reset();
        config()["orvelle.printer.fennickdata.path"] = std::wstring(kDataPath);
        c.prepare();
        openDetails(L"http://svc.example", [&] { EXPECT_EQ(label(L"FennickLastModified"), c.text); });
    }
}

TEST_F(FennickDetails, ThePackagesOfTheServiceThroughThePackageManager) {
    server.script("/plugins/packages.json",
                  {200, R"({"Qv3Packages": [
        {"path": "a", "Type": "plugin", "Archive": "a.zip", "Namespace": "a",
         "Metadata": {"Description": "$IDS_FENNICK_V3;", "DeployVersion": "2.1"}, "Version": "2.0", "size": 1536},
        {"path": "b", "Type": "plugin", "Archive": "..\\b.zip", "Namespace": "b"},
        {"path": "c", "Type": "userdata", "Archive": "c.cfu", "Namespace": "c", "enable": {"cond": "licensed"}}]})"});
    const std::wstring uri = widen(server.url("/"));
    openDetails(uri, [&] {
        EXPECT_EQ(shownPackages(), (std::vector<std::wstring>{
                                       L"Plugin_000 | $IDS_FENNICK_V3; | Plug-in (for everyone) | Version 3 | 2.1 | 1.50 KB",
                                       L"Plugin_000 | c | User data (licensed) | Version 3 (UNIDRV) |  | "}));
    });
    EXPECT_EQ(packageCalls(),
              std::vector<std::string>{"PKG.ListValidPackages [\"" + server.url("/plugins/packages.json") + "\",null]"});
}

TEST_F(FennickDetails, TheListAddressAndWhenTheServiceIsNotAsked) {
    const std::string base = "http://127.0.0.1:9/fennick";
    const struct {
        const char* name;
        std::wstring uri;
        std::vector<std::string> calls;
    } cases[] = {
        {"ending in /", widen(base + "/"), {"PKG.ListValidPackages [\"" + base + "/plugins/packages.json\",null]"}},
        {"ending in neither", widen(base), {"PKG.ListValidPackages [\"" + base + "/plugins/packages.json\",null]"}},
        {"ending in a backslash", widen(base + "\\"),
         {"PKG.ListValidPackages [\"" + base + "\\\\plugins/packages.json\",null]"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TesselControl::clearCalls();
        openDetails(c.uri, [&] { EXPECT_TRUE(shownPackages().empty()); });
        EXPECT_EQ(packageCalls(), c.calls);
    }
    // An empty box asks nothing; a failing call leaves the list empty and the details shown.
    TesselControl::clearCalls();
    run(L"", L"http://svc.example",
        {look([&] { SmartPtr<XUL::TextBox>(gui(kDialog)->findComponent(L"FennickUri"))->setValue(L""); }),
         clickOn(kDialog, L"FennickDetails"), look([&] { EXPECT_TRUE(shownPackages().empty()); }),
         press(kDetails, true), pressCancel()});
    EXPECT_TRUE(packageCalls().empty());
    TesselControl::failCall("PKG.ListValidPackages", "no service");
    openDetails(widen(base), [&] {
        EXPECT_TRUE(shownPackages().empty());
        EXPECT_EQ(label(L"FennickStatus"), L"$IDS_FENNICK_STATUS_NOTSET;");
    });
}

} // namespace
} // namespace QvTesting
