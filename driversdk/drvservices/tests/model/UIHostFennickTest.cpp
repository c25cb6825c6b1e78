// The download-service check of a set-up host: which status reads, balloons and starts of the
// downloads program each state of the last run gives, what the started program receives, and the
// notification icon's record, window and end with the host.
#include "tests/model/UIHostFixture.h"

#include "fennick/StatusRecord.h"
#include "properties/SettingText.h"
#include "qvplatform/Processes.h"
#include "qvplatform/Shell.h"
#include "qvplatform/Windows.h"
#include "testing/ArgvFile.h"
#include "testing/PlatformRoot.h"
#include "testing/ScriptedFennickDownloader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

using namespace Qvist;
using QvTesting::FennickScript;

namespace {

const char* const kStrings = "<!ENTITY IDS_FENNICK_DOWNLOAD_PROGRESS_STATUS \"Download status\">\n"
                             "<!ENTITY IDS_FENNICK_DOWNLOAD_INPROGRESS \"Downloading packages\">\n"
                             "<!ENTITY IDS_FENNICK_DOWNLOAD_STATUS \"Download\">\n"
                             "<!ENTITY IDS_FENNICK_DOWNLOAD_FAILED \"The download failed\">\n"
                             "<!ENTITY IDS_FENNICK_DRIVER_UPGRADED \"Upgraded to \">\n"
                             "<!ENTITY IDS_FENNICK_DRIVER_UPGRADE_FAILED \"The upgrade failed\">\n";

// Holds just the two texts of a notification record. The defaulted comparison lets whole vectors
// of balloons be compared in one EXPECT_EQ, which checks number, order and wording together.
struct Balloon {
    std::wstring title;
    std::wstring text;
    bool operator==(const Balloon&) const = default;
};

// GoogleTest finds this through the argument's namespace and uses it to print mismatches. Without
// it a failed comparison would show raw bytes instead of title and text.
std::ostream& operator<<(std::ostream& out, const Balloon& b) {
    return out << "[" << narrow(b.title) << " | " << narrow(b.text) << "]";
}

// The balloons the notification area was asked to show, in order.
std::vector<Balloon> balloons() {
    std::vector<Balloon> out;
    // Other messages, such as NIM_SETVERSION and NIM_DELETE, are recorded in the same list but ask
    // for no balloon, so counting them would inflate the result.
    for (const auto& call : QvPlatform::Shell::notifyCalls())
        if (call.message == NIM_ADD || call.message == NIM_MODIFY)
            out.push_back({call.data.szInfoTitle, call.data.szInfo});
    return out;
}

// Keeps every message, unlike balloons(), so that tests can check when the icon is versioned,
// added, modified and deleted.
std::vector<DWORD> notifyMessages() {
    std::vector<DWORD> out;
    for (const auto& call : QvPlatform::Shell::notifyCalls())
        out.push_back(call.message);
    return out;
}

// The live windows of the icon's class.
size_t trayWindows() {
    size_t count = 0;
    // The condition is a bool added to the count as 0 or 1. The class name is searched for inside
    // the description, so other text around it does not matter.
    for (const auto& object : QvPlatform::Windows::liveObjects())
        count += object.kind == "window" && object.description.find("ShellNotifyIcon") != std::string::npos;
    return count;
}

class FennickUpdate : public QvTesting::UIHostFixture {
protected:
    // The base set-up must run first, as the package is written into the driver folder of the
    // test's own root. The package has to be in place before a test calls hostFor, which sets up a
    // host from it.
    void SetUp() override {
        UIHostFixture::SetUp();
        writeBasePackage(QvTesting::pluginEntry("service", true, "service.db"),
                         {{"service.db", QvTesting::rulesBytes("service", QvTesting::kServiceRules)},
                          {"en-us/strings.dtd", kStrings}});
    }

    // A host set up with the printer's automatic-upgrade flag, then configured for the download
    // mode and the downloading message; its downloads program is the argument-echo program.
    UIHost& hostFor(int mode, bool autoUpgrade = false, bool downloadingMessage = true) {
        // Written on every call, false included, so that a true left by an earlier round of the
        // same test does not carry over. It comes before setUp() because the host is set up with
        // it.
        PrinterRegistry(L"Office", L"FennickAutoUpdate").setValue(DWORD(autoUpgrade));
        UIHost& h = setUp();
        // The mode and the message flag can only be set after setUp(), which replaces the host and
        // with it the configuration that these lines change.
        h.getConfig()["orvelle.fennick.download"] = mode;
        h.getConfig()["orvelle.fennick.downloading.message"] = downloadingMessage;
        const std::string program = QvTesting::hostPath(downloadsProgram());
        std::filesystem::create_directories(std::filesystem::path(program).parent_path());
        // hostFor runs once per round in the table tests, and create_symlink throws if the name
        // already exists. Removing a missing file is no error, so the first round passes too.
        std::filesystem::remove(program);
        std::filesystem::create_symlink(QvTesting::binDir() + "/qvargv", program);
        return h;
    }
    // Needs a live host, since config() reads from it. The prefix is joined to the file name
    // without a separator: a prefix "Ab" would give "Abdownload.exe" in the driver folder. A
    // missing key puts "(absent)" into the path instead of failing here.
    std::wstring downloadsProgram() {
        return std::wstring(File(widen(config("orvelle.driver.path"))) /
                            (widen(config("orvelle.driver.prefix")) + L"download.exe"));
    }
};

TEST_F(FennickUpdate, OnlyModesOneAndThreeWithAnAddressReadTheStatus) {
    struct Case {
        int mode;
        const wchar_t* uri;
        bool made; // a client was made
        bool acts; // the status was read and the due run started
    };
    // Modes 0 and 2 stop before a client is made. Mode 1 with an empty address makes the client,
    // since the address comes from it, but goes no further.
    const Case cases[] = {
        {0, L"https://dl/x", false, false}, {2, L"https://dl/x", false, false}, {1, L"", true, false},
        {1, L"https://dl/x", true, true},   {3, L"https://dl/x", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + narrow(c.uri));
        // Made anew in each round and before the host, so that the read counts and the list of
        // printers start empty for every case.
        QvTesting::ScriptedFennickScope scope;
        scope.script.uri = c.uri;
        // A failed run with a sync due gives both a balloon and a start, so a single status read
        // is enough to show that the whole path ran.
        scope.script.downloadStatus = '2';
        scope.script.syncRequired = true;
        UIHost& h = hostFor(c.mode);
        // Cleared after hostFor so that only the update's own starts and balloons are counted, not
        // those of the round before.
        QvPlatform::Processes::clear();
        QvPlatform::Shell::reset();

        h.updateFennickCustomisation(true);

        using Names = std::vector<std::wstring>;
        EXPECT_EQ(scope.script.madeFor, c.made ? Names{L"Office"} : Names{});
        EXPECT_EQ(scope.script.downloadStatusReads, c.acts ? 1 : 0);
        EXPECT_EQ(QvPlatform::Processes::started().size(), c.acts ? 1u : 0u);
        EXPECT_EQ(balloons().size(), c.acts ? 1u : 0u);
    }
}

// Status '1' never asks for a sync; '2' and '3' always do. For a finished run the
// automatic-upgrade flag counts only when messages are on: with messages and no flag nothing is
// asked, while without messages a sync is asked even though the flag is false.
TEST_F(FennickUpdate, TheLastRunDecidesTheBalloonAndWhetherARunIsDue) {
    const Balloon progress{L"Download status", L"Downloading packages"};
    const Balloon failed{L"Download", L"The download failed"};
    struct Case {
        const char* name;
        char status;
        bool messages;
        bool announce;    // "orvelle.fennick.downloading.message"
        bool autoUpgrade; // "FennickAutoUpgrade"
        int syncAsked;
        const Balloon* balloon;
    };
    // syncRequired always answers true, so a run starts exactly when it is asked.
    const Case cases[] = {
        {"in progress, announced", '1', true, true, true, 0, &progress},
        {"in progress, not announced", '1', true, false, true, 0, nullptr},
        {"in progress without messages", '1', false, true, true, 0, nullptr},
        {"failed", '2', true, false, false, 1, &failed},
        {"failed without messages", '2', false, true, false, 1, nullptr},
        {"no status file", '3', true, true, false, 1, nullptr},
        {"finished, no automatic upgrade", '0', true, true, false, 0, nullptr},
        {"finished, automatic upgrade", '0', true, true, true, 1, nullptr},
        {"finished without messages, whatever the flag", '0', false, true, false, 1, nullptr},
        {"an unknown status counts as finished", '9', true, true, true, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QvTesting::ScriptedFennickScope scope;
        scope.script.uri = L"https://dl/x";
        scope.script.downloadStatus = c.status;
        scope.script.syncRequired = true;
        // A finished run with messages on also reads the driver-upgrade status. '0' means nothing
        // to report there, so no second balloon can disturb the expected list.
        scope.script.driverStatus = '0';
        UIHost& h = hostFor(1, c.autoUpgrade, c.announce);
        QvPlatform::Processes::clear();
        QvPlatform::Shell::reset();

        h.updateFennickCustomisation(c.messages);

        EXPECT_EQ(scope.script.syncQueries, c.syncAsked);
        EXPECT_EQ(QvPlatform::Processes::started().size(), size_t(c.syncAsked));
        const std::vector<Balloon> shown =
            c.balloon ? std::vector<Balloon>{*c.balloon} : std::vector<Balloon>{};
        EXPECT_EQ(balloons(), shown);
        EXPECT_EQ(log->count("Downloads program not started"), 0u) << log->text();
    }
    // A run that is not due starts nothing even when the status asks for one.
    QvTesting::ScriptedFennickScope scope;
    // syncRequired is left at its default here. The failed status still leads to one query, but
    // the answer keeps the program from starting.
    scope.script.uri = L"https://dl/x";
    scope.script.downloadStatus = '2';
    UIHost& h = hostFor(1);
    QvPlatform::Processes::clear();
    h.updateFennickCustomisation(true);
    EXPECT_EQ(scope.script.syncQueries, 1);
    EXPECT_TRUE(QvPlatform::Processes::started().empty());
}

TEST_F(FennickUpdate, AFailedRunIsReportedBeforeTheNextOneStarts) {
    QvTesting::ScriptedFennickScope scope;
    scope.script.uri = L"https://dl/x";
    scope.script.downloadStatus = '2';
    scope.script.syncRequired = true;
    size_t balloonsWhenAsked = 0;
    size_t startsWhenAsked = 0;
    // Runs inside the update at the moment the client is asked whether a sync is due, which lies
    // between the balloon and the start. Checking the counts only afterwards could not show their
    // order.
    scope.script.onSyncQuery = [&] {
        balloonsWhenAsked = balloons().size();
        startsWhenAsked = QvPlatform::Processes::started().size();
    };
    UIHost& h = hostFor(1);
    QvPlatform::Processes::clear();

    h.updateFennickCustomisation(true);

    EXPECT_EQ(balloonsWhenAsked, 1u);
    EXPECT_EQ(startsWhenAsked, 0u);
    EXPECT_EQ(QvPlatform::Processes::started().size(), 1u);
}

// No scripted scope is made, so the host gets the real client, and this printer has no
// "FennickUri" value. The automatic-upgrade flag is on and both message settings are tried, so the
// missing address alone is what stops the update.
TEST_F(FennickUpdate, TheProductClientHasNoAddressSoNothingHappens) {
    UIHost& h = hostFor(1, true);
    QvPlatform::Processes::clear();
    h.updateFennickCustomisation(true);
    h.updateFennickCustomisation(false);
    EXPECT_TRUE(QvPlatform::Processes::started().empty());
    EXPECT_TRUE(QvPlatform::Shell::notifyCalls().empty());
}

TEST_F(FennickUpdate, APendingDriverUpgradeReportIsShownOnceAfterAFinishedRun) {
    const std::wstring driver = L"Kv Driver";
    struct Case {
        const char* name;
        char status;
        bool messages;
        char driverStatus;
        bool read; // the driver-upgrade status was read
        std::vector<Balloon> balloons;
        char after;
    };
    // The driver status is read only after a finished run with messages on. '1' and '2' are
    // reported and then set to '0', which is why the report does not come back at the next update;
    // any other byte is left as it was.
    const Case cases[] = {
        {"upgraded", '0', true, '1', true, {{driver, L"Upgraded to 1.2.3.4"}}, '0'},
        {"upgrade failed", '0', true, '2', true, {{driver, L"The upgrade failed"}}, '0'},
        {"nothing to report", '0', true, '0', true, {}, '0'},
        {"no status file", '0', true, '3', true, {}, '3'},
        {"an unknown byte stays", '0', true, '7', true, {}, '7'},
        {"without messages", '0', false, '1', false, {}, '1'},
        {"after a run that did not finish", '3', true, '1', false, {}, '1'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QvTesting::ScriptedFennickScope scope;
        scope.script.uri = L"https://dl/x";
        scope.script.downloadStatus = c.status;
        scope.script.driverStatus = c.driverStatus;
        UIHost& h = hostFor(1);
        QvPlatform::Shell::reset();

        h.updateFennickCustomisation(c.messages);

        EXPECT_EQ(scope.script.driverStatusReads, c.read ? 1 : 0);
        EXPECT_EQ(balloons(), c.balloons);
        EXPECT_EQ(scope.script.driverStatus, c.after);
        using Writes = std::vector<std::pair<std::wstring, char>>;
        // Comparing the full list of writes also catches needless ones: with '0' before and after,
        // the list must be empty, so writing '0' over '0' would fail the test.
        const Writes writes =
            c.after == c.driverStatus ? Writes{} : Writes{{widen(config("orvelle.user.path")), '0'}};
        EXPECT_EQ(scope.script.driverStatusWrites, writes);
    }
}

TEST_F(FennickUpdate, TheDownloadsProgramStartsHiddenWithEachValueInItsArguments) {
    QvTesting::ScriptedFennickScope scope;
    // The address holds one backslash, at its very end. In a quoted Windows argument a single
    // backslash before the closing quote would escape that quote and pull "/local=" into the same
    // argument, so the command line has to double it.
    scope.script.uri = L"https://dl.example/pkgs?printer=Office&x=\\";
    scope.script.syncRequired = true;
    UIHost& h = hostFor(1);
    const std::string out = QvTesting::currentRoot() + "/argv.out";
    // A child takes its environment when it starts, so the variable must be set before the update
    // and can be removed right after it.
    setenv("QV_ARGV_FILE", out.c_str(), 1);
    h.updateFennickCustomisation(true);
    unsetenv("QV_ARGV_FILE");

    auto started = QvPlatform::Processes::started();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].application, downloadsProgram());
    EXPECT_FALSE(started[0].inheritHandles);
    EXPECT_EQ(started[0].creationFlags, 0u);
    EXPECT_EQ(started[0].startupFlags, DWORD(STARTF_USESHOWWINDOW));
    EXPECT_EQ(started[0].showWindow, SW_HIDE);
    EXPECT_TRUE(started[0].spawned);

    // The update does not wait for the program: the test does.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The time limit keeps a program that never writes its file from hanging the test run.
    while (!std::filesystem::exists(out) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The first entry is the program's own path, followed by the three arguments; the address must
    // arrive unchanged, with its "&" and its last backslash.
    const std::vector<std::string> expected = {narrow(downloadsProgram()),
                                               "/remote=" + narrow(scope.script.uri),
                                               "/local=" + config("orvelle.user.path"), "/printer=Office"};
    EXPECT_EQ(QvTesting::readArgvFile(out), expected);
}

TEST_F(FennickUpdate, ARefusedValueOrAFailedStartStartsNothingAndSaysWhy) {
    struct Case {
        const char* name;
        const wchar_t* uri;
        DWORD failure; // the error every start fails with, 0 for none
        const char* line;
    };
    // The quote in the first address would end the quoted argument and let the rest pass as a
    // second "/local=". The first two cases are refused before any start, while the third reaches
    // it and logs ERROR_FILE_NOT_FOUND, which is 2.
    const Case cases[] = {
        {"a quote in the address", L"https://dl/\" /local=\"C:\\elsewhere", 0,
         "Downloads program not started: the download-service address holds a double quote\n"},
        {"no web address", L"file:///C:/pkgs", 0, "not an http or https URL"},
        {"the start fails", L"https://dl/x", ERROR_FILE_NOT_FOUND, ": error 2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QvPlatform::Processes::clear();
        QvPlatform::Processes::failWith(c.failure);
        QvTesting::ScriptedFennickScope scope;
        scope.script.uri = c.uri;
        scope.script.syncRequired = true;
        UIHost& h = hostFor(1);
        // Emptied after the set-up, so that the line counted below can only come from the update.
        log->clear();

        h.updateFennickCustomisation(false);

        auto started = QvPlatform::Processes::started();
        // A start that fails is still recorded, with spawned false; a refused value leaves no
        // record at all.
        EXPECT_EQ(started.size(), c.failure ? 1u : 0u);
        for (const auto& s : started)
            EXPECT_FALSE(s.spawned);
        EXPECT_EQ(log->count(c.line), 1u) << log->text();
    }
}

// Titles and texts are cut to what the record holds; the record's size and icon version follow
// the running system.
TEST_F(FennickUpdate, ABalloonIsAWarningOfTheWindowsLogoSizedForTheSystem) {
    struct Case {
        uint32_t major, minor;
        DWORD size;
        UINT version;
    };
    const Case cases[] = {
        {5, 0, DWORD(NOTIFYICONDATAW_V2_SIZE), NOTIFYICON_VERSION},
        {5, 1, DWORD(NOTIFYICONDATAW_V3_SIZE), NOTIFYICON_VERSION},
        {6, 0, DWORD(sizeof(NOTIFYICONDATAW)), NOTIFYICON_VERSION_4},
        {10, 0, DWORD(sizeof(NOTIFYICONDATAW)), NOTIFYICON_VERSION_4},
    };
    // Both are longer than the record's fields of 64 and 256 characters. One place in each is
    // needed for the terminator, so 63 and 255 characters remain.
    const std::wstring title(70, L'T');
    const std::wstring text(300, L'x');
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
        // Set before the host is made and the balloon shown, as the record's size and icon version
        // depend on it.
        QvPlatform::Version::setWindowsVersion(c.major, c.minor);
        UIHost& h = hostFor(1);
        // The host of the round before has taken its icon away by now.
        QvPlatform::Shell::reset();

        showTrayBalloon(h, title, text);

        auto calls = QvPlatform::Shell::notifyCalls();
        ASSERT_EQ(notifyMessages(), (std::vector<DWORD>{NIM_SETVERSION, NIM_ADD}));
        EXPECT_EQ(calls[0].data.uVersion, c.version);
        const NOTIFYICONDATAW& added = calls[1].data;
        EXPECT_EQ(added.cbSize, c.size);
        EXPECT_EQ(added.uTimeout, 1000u);
        EXPECT_EQ(added.uFlags, UINT(NIF_ICON | NIF_INFO));
        EXPECT_EQ(added.dwInfoFlags, DWORD(NIIF_WARNING));
        // LoadIconW gives a shared handle for a system icon, so comparing handles is enough to
        // identify it.
        EXPECT_EQ(added.hIcon, LoadIconW(nullptr, IDI_WINLOGO));
        EXPECT_EQ(std::wstring(added.szInfoTitle), title.substr(0, 63));
        EXPECT_EQ(std::wstring(added.szInfo), text.substr(0, 255));

        wchar_t className[32] = {};
        GetClassNameW(added.hWnd, className, 32);
        EXPECT_STREQ(className, L"ShellNotifyIcon");
        EXPECT_FALSE(IsWindowVisible(added.hWnd));
    }
}

TEST_F(FennickUpdate, BalloonsShareOneIconAndWindowThatGoWithTheHost) {
    UIHost& h = hostFor(1);
    showTrayBalloon(h, L"one", L"first");
    showTrayBalloon(h, L"two", L"second");
    showTrayBalloon(h, L"three", L"third");

    // The version and the icon are set once, with the first balloon; later ones modify the same
    // icon, which therefore ends up holding the third text.
    EXPECT_EQ(notifyMessages(), (std::vector<DWORD>{NIM_SETVERSION, NIM_ADD, NIM_MODIFY, NIM_MODIFY}));
    EXPECT_EQ(balloons(),
              (std::vector<Balloon>{{L"one", L"first"}, {L"two", L"second"}, {L"three", L"third"}}));
    ASSERT_EQ(QvPlatform::Shell::icons().size(), 1u);
    EXPECT_EQ(std::wstring(QvPlatform::Shell::icons()[0].szInfo), L"third");
    EXPECT_EQ(trayWindows(), 1u);

    // The host's destruction removes the icon and its window. The reference h must not be used
    // after this.
    host.reset();
    EXPECT_EQ(notifyMessages().back(), DWORD(NIM_DELETE));
    EXPECT_TRUE(QvPlatform::Shell::icons().empty());
    EXPECT_EQ(QvPlatform::Windows::censusReport(), "");
}

// The icon is made by the first balloon and not by the set-up, so a host without one has nothing
// to delete and sends no NIM_DELETE.
TEST_F(FennickUpdate, AHostThatShowedNoBalloonLeavesTheNotificationAreaAlone) {
    hostFor(1);
    host.reset();
    EXPECT_TRUE(QvPlatform::Shell::notifyCalls().empty());
}

TEST_F(FennickUpdate, EachHostHasItsOwnIcon) {
    UIHost& first = hostFor(1);
    // Built directly because setUp() would replace the fixture's host and so destroy the first
    // one. Showing a balloon does not need the rest of the set-up.
    auto second = std::make_unique<UIHost>(log, false);
    showTrayBalloon(first, L"a", L"first host");
    showTrayBalloon(*second, L"b", L"second host");
    EXPECT_EQ(QvPlatform::Shell::icons().size(), 2u);
    EXPECT_EQ(trayWindows(), 2u);

    second.reset();
    ASSERT_EQ(QvPlatform::Shell::icons().size(), 1u);
    EXPECT_EQ(std::wstring(QvPlatform::Shell::icons()[0].szInfo), L"first host");
    // The class outlives the second host's window: the first host's next balloon still shows.
    showTrayBalloon(first, L"a", L"again");
    EXPECT_EQ(std::wstring(QvPlatform::Shell::icons()[0].szInfo), L"again");
    host.reset();
    EXPECT_TRUE(QvPlatform::Shell::icons().empty());
    EXPECT_EQ(trayWindows(), 0u);
}

} // namespace

namespace {

// The real client made by `make`: the address from the printer data, the status from the shared
// record of the host's user path.
TEST_F(FennickUpdate, TheRealClientReadsTheAddressAndTheSharedStatus) {
    // Stored before the host is set up. No scripted scope is made in this test, so the real client
    // has to find this value itself.
    PrinterRegistry(L"Office", L"FennickUri").setValue(std::wstring(L"https://dl/x"));
    UIHost& h = hostFor(1, true, true);
    const std::wstring userPath = settingTextW(h.getConfig()["orvelle.user.path"]);
    // The user path comes from the host's configuration, so the record can be written only once
    // the host exists. With '1' the run is still in progress: its balloon is shown and nothing
    // starts, although the automatic-upgrade flag is on.
    writeStatusRecord(userPath, StatusRecord::Download, '1');
    QvPlatform::Processes::clear();
    QvPlatform::Shell::reset();

    h.updateFennickCustomisation(true);

    EXPECT_EQ(balloons(), (std::vector<Balloon>{{L"Download status", L"Downloading packages"}}));
    EXPECT_TRUE(QvPlatform::Processes::started().empty());
}

} // namespace
