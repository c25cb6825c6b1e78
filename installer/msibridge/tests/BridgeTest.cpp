#include "TessModWixInstaller.h"

#include "installerwindow/QvWindow.h"
#include "tessel/JsonRpcEventClient.h"
#include "tessel/TesselControl.h"
#include "tessel/TesselException.h"
#include "tessel/TesselManager.h"

#include "testing/PlatformRoot.h"

#include "qvplatform/Paths.h"
#include "qvplatform/Shell.h"
#include "qvplatform/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using TesselCore::json;
using Message = QvWindow::Message;

const char* const kSession = "msibridge-client";

// The bootstrapper application's side: its window, and the bridge it made with it served on the
// session as "INSTALLER".
class Bridge : public ::testing::Test {
protected:
    TesselSession& session = TesselManager::getInstance().session(kSession);
    std::unique_ptr<QvWindow> window;

    void SetUp() override {
        TesselControl::reset();
        window = std::make_unique<QvWindow>(kSession, "INSTALLER", "install");
        session.addInterface("INSTALLER", "TessMod_RAFWixInstaller",
                             std::make_unique<Tessel::TessMod_RAFWixInstaller>(
                                 window.get(), json::parse(R"({"sessionId":"msibridge-client"})")));
    }
    void TearDown() override {
        TesselControl::reset(); // the bridge goes before its window
        window.reset();
    }

    // The window's messages once it has received `count` of them.
    std::vector<Message> received(size_t count) {
        window->waitForMessages(count);
        return window->messages();
    }
};

TEST_F(Bridge, PlanningAndApplyingArePostedToTheWindow) {
    EXPECT_EQ(received(1), (std::vector<Message>{{0x8065, 0, 0}})) << "the bridge made";
    EXPECT_EQ(session.jCall("INSTALLER.Plan", "install"), json(true));
    EXPECT_EQ(session.jCall("INSTALLER.Plan", "Install"), json(true));
    EXPECT_EQ(session.jCall("INSTALLER.Plan", "updatereplaceembedded"), json(true));
    EXPECT_EQ(session.jCall("INSTALLER.Apply"), json(true));
    EXPECT_EQ(received(5),
              (std::vector<Message>{
                  {0x8065, 0, 0}, {0x8066, 0, 5}, {0x8066, 0, 0}, {0x8066, 0, 9}, {0x8067, 0, 0}}));
}

// Without a launch action the bridge asks the window, which answers over the bus from a thread
// of its own; once one is known it is answered at once.
TEST_F(Bridge, TheLaunchActionIsAskedOfTheWindowOnlyWhileNoneIsKnown) {
    EXPECT_EQ(session.jCall("INSTALLER.GetLaunchAction"), json("install"));
    EXPECT_EQ(received(2).back(), (Message{WM_COMMAND, 0x8005, 0}));
    EXPECT_EQ(window->answers(), std::vector<std::string>{"install"});

    EXPECT_EQ(session.jCall("INSTALLER.SetLaunchAction", "repair"), json("repair"));
    EXPECT_EQ(session.jCall("INSTALLER.GetLaunchAction"), json("repair"));
    session.jCall("INSTALLER.Apply"); // a message after which none other may have come
    EXPECT_EQ(received(3).back(), (Message{0x8067, 0, 0}));
    EXPECT_EQ(window->messages().size(), 3u);
}

TEST_F(Bridge, TheResultDisplayAndFixedAnswers) {
    struct Case {
        const char* method;
        json answer;
    };
    const Case before[] = {{"GetResult", "-1"},      {"GetPackageCount", 1}, {"GetPackageState", json()},
                           {"GetLaunchDisplay", ""}, {"Cancel", true},       {"GetPackageData", ""}};
    for (const Case& c : before)
        EXPECT_EQ(session.jCall(std::string("INSTALLER.") + c.method), c.answer) << c.method;
    EXPECT_EQ(session.jCall("INSTALLER.SetResult", json(1603)), json(1603));
    EXPECT_EQ(session.jCall("INSTALLER.GetResult"), json(1603));
    EXPECT_EQ(session.jCall("INSTALLER.SetLaunchDisplay", "embedded"), json("embedded"));
    EXPECT_EQ(session.jCall("INSTALLER.GetLaunchDisplay"), json("embedded"));
}

// The bus's own form of the bridge (made by class name) has no window: what would need one is a
// bus error.
TEST_F(Bridge, ABridgeWithoutAWindowRefusesWhatNeedsOne) {
    session.jCall("TESSEL.addInterface", "TessMod_RAFWixInstaller", json::parse(R"({"alias":"BARE"})"));
    EXPECT_THROW(session.jCall("BARE.Plan", "install"), TesselException);
    EXPECT_THROW(session.jCall("BARE.Apply"), TesselException);
    EXPECT_THROW(session.jCall("BARE.GetLaunchAction"), TesselException);
    session.jCall("BARE.SetLaunchAction", "install");
    EXPECT_EQ(session.jCall("BARE.GetLaunchAction"), json("install"));
    EXPECT_EQ(session.jCall("BARE.GetResult"), json("-1"));
}

class Events : public EventClientCB {
public:
    Events(JsonRpcEventClient& client, std::vector<std::string>& log)
        : EventClientCB(client, "Progress"), log_(log) {}
    bool onEvent(const std::string& name, const json& payload) override {
        log_.push_back(name + " " + payload.stringify());
        return true;
    }

private:
    std::vector<std::string>& log_;
};

// The installer's event reaches the session's listeners with its progress numbers read as
// integers and every other member as it was, in order.
TEST_F(Bridge, AnInstallerEventReachesTheListenersWithItsNumbersRead) {
    std::vector<std::string> log;
    JsonRpcEventClient client(kSession);
    Events listener(client, log);
    client.Listen("Progress", &listener);
    const json data = json::parse(
        R"({"Status":"3","Name":"a","OverallPercentage":"45","ProgressPercentage":"12ab","Kept":{"Status":"9"}})");
    EXPECT_EQ(session.jCall("INSTALLER.onInstallerEvent", "Progress", data), json());
    const json letters = json::parse(R"({"OverallPercentage":"ab","Status":" -7"})");
    session.jCall("INSTALLER.onInstallerEvent", "Progress", letters);
    EXPECT_EQ(
        log,
        (std::vector<std::string>{
            R"(Progress {"Status":3,"Name":"a","OverallPercentage":45,"ProgressPercentage":12,"Kept":{"Status":"9"}})",
            R"(Progress {"OverallPercentage":0,"Status":-7})"}));
}

class Links : public Bridge {
protected:
    const std::wstring desktop = L"C:\\Users\\user\\Desktop";
    const std::wstring programs = L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs";
    void SetUp() override {
        Bridge::SetUp();
        for (const std::wstring& folder : {desktop, programs})
            std::filesystem::create_directories(QvPlatform::Paths::toHost(folder));
    }
    std::string link(const std::string& options) {
        return session.jCall("INSTALLER.createFileLink", json::parse(options)).asString();
    }
};

TEST_F(Links, AShortcutGoesToTheFolderItsDestinationNames) {
    struct Case {
        const char* options;
        std::wstring path;
    };
    const Case cases[] = {
        {R"({"exe_path":"C:\\Program Files\\Orvelle\\run.exe","description":"Run"})",
         programs + L"\\run.lnk"},
        {R"({"exe_path":"C:\\p\\run.exe","description":"","destination":"Desktop"})",
         programs + L"\\run.lnk"},
        {R"({"exe_path":"C:\\p\\run.exe","description":"","destination":"desktop"})", desktop + L"\\run.lnk"},
        {R"({"exe_path":"C:\\p\\run.exe","description":"","shortcutname":"Orvelle Setup"})",
         programs + L"\\Orvelle Setup.lnk"},
        {R"({"exe_path":"D:","description":""})", programs + L"D.lnk"},
        {R"({"exe_path":"","description":""})", programs + L".lnk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        EXPECT_EQ(QvPlatform::fromUtf8(link(c.options)), c.path);
        EXPECT_TRUE(QvPlatform::Shell::readLink(c.path));
    }
}

TEST_F(Links, TheLinkHoldsWhatItWasGiven) {
    const std::string path = link(R"({"exe_path":"C:\\Program Files\\Orvelle\\run.exe","description":"Run it",
        "arguments":"/quiet","icon":"C:\\Program Files\\Orvelle\\run.ico",
        "workingdirectory":"C:\\Program Files\\Orvelle","destination":"desktop"})");
    const auto saved = QvPlatform::Shell::readLink(QvPlatform::fromUtf8(path));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->target, L"C:\\Program Files\\Orvelle\\run.exe");
    EXPECT_EQ(saved->description, L"Run it");
    EXPECT_EQ(saved->arguments, L"/quiet");
    EXPECT_EQ(saved->icon, L"C:\\Program Files\\Orvelle\\run.ico");
    EXPECT_EQ(saved->iconIndex, 0);
    EXPECT_EQ(saved->workingFolder, L"C:\\Program Files\\Orvelle");
}

TEST_F(Links, WhatCannotBeMadeIsFail) {
    const char* const cases[] = {
        R"({"description":"no target"})",
        R"({"exe_path":"C:\\p\\run.exe"})",
        R"({"exe_path":"C:\\p\\run.exe","description":"","shortcutname":"..\\x"})",
        R"({"exe_path":"C:\\p\\run.exe","description":"","shortcutname":"a/b"})",
        R"({"exe_path":"C:\\p\\run.exe","description":"","shortcutname":"C:x"})",
        R"({"exe_path":1,"description":""})",
    };
    for (const char* options : cases)
        EXPECT_EQ(link(options), "fail") << options;
    const std::string longName(260, 'x');
    EXPECT_EQ(link(R"({"exe_path":"C:\\p\\run.exe","description":"","shortcutname":")" + longName + "\"}"),
              "fail");
    std::filesystem::remove_all(QvPlatform::Paths::toHost(desktop));
    EXPECT_EQ(link(R"({"exe_path":"C:\\p\\run.exe","description":"","destination":"desktop"})"), "fail");
}

} // namespace
