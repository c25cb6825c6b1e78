// The installer window stand-in as a program, for the demo: the bootstrapper application's side
// of an installation on one bus session. It makes its window, serves the bridge made with it as
// "INSTALLER" and the installer utilities as "UTILS", then drives them as the installer's user
// interface does and prints each call with its answer, the installer event it passed on and the
// messages the window received. With --notify TRAYPROGRAM ICON (host paths) the installation
// ends with the installer's tray notification: the program and the icon go into the
// bootstrapper's folder, and "UTILS.DisplayNotification" starts the program, which shows the
// balloon in the notification area.
#include "installerwindow/QvWindow.h"

#include "tessel/JsonRpcEventClient.h"
#include "tessel/TesselManager.h"

#include <qvplatform/Paths.h>
#include <qvplatform/Text.h>

#include "installer/msibridge/TessModWixInstaller.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using TesselCore::json;

void show(const std::string& call, const json& answer) {
    std::printf("  %-48s -> %s\n", call.c_str(), answer.stringify().c_str());
}

// Prints each installer event it is passed.
class EventPrinter : public EventClientCB {
public:
    using EventClientCB::EventClientCB;
    bool onEvent(const std::string& name, const json& payload) override {
        std::printf("  event %s %s\n", name.c_str(), payload.stringify().c_str());
        return true;
    }
};

// The tray program and its icon in the bootstrapper's folder, and the notification shown.
void notify(QvWindow& window, TesselSession& session, const std::string& program, const std::string& icon) {
    namespace fs = std::filesystem;
    const fs::path folder = QvPlatform::Paths::toHost(QvPlatform::fromUtf8(window.bootstrapperFolder()));
    fs::copy_file(program, folder / "traynote.exe", fs::copy_options::overwrite_existing);
    fs::copy_file(icon, folder / QvWindow::kTitleIcon, fs::copy_options::overwrite_existing);
    std::ofstream(folder / "NotificationGUID.txt") << "7d1b2c3e-4f50-4a61-9b72-83c4d5e6f708\r\n";
    show("UTILS.DisplayNotification(\"Printer driver installed\", ...)",
         session.jCall("UTILS.DisplayNotification", "Printer driver installed",
                       "The printer driver was installed. The printer is ready to use."));
    show("UTILS.waitProcess(\"traynote.exe\")", session.jCall("UTILS.waitProcess", "traynote.exe"));
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const bool notifying = args.size() == 3 && args[0] == "--notify";
    if (!args.empty() && !notifying) {
        std::fprintf(stderr, "usage: qvinstallerwindow [--notify TRAYPROGRAM ICON]\n");
        return 2;
    }
    const std::string name = "installer";
    TesselSession& session = TesselManager::getInstance().session(name);
    try {
        QvWindow window(name, "INSTALLER", "install");
        TesselManager::getInstance().loadModule("setuputil");
        session.addInterface("INSTALLER", "TessMod_RAFWixInstaller",
                             std::make_unique<Tessel::TessMod_RAFWixInstaller>(
                                 &window, json::parse(R"({"sessionId":"installer"})")));
        for (const auto& [type, alias] :
             {std::pair{"TessMod_InstallerUtils", "UTILS"}, std::pair{"URLResolver", "RESOLVER"},
              std::pair{"TesselSystem", "SYSTEM"}}) {
            json options = json::object();
            options["alias"] = alias;
            options["sessionId"] = name;
            session.jCall("TESSEL.addInterface", type, options);
        }
        std::printf("The installer's bus session \"installer\":\n");
        show("INSTALLER.GetLaunchAction()", session.jCall("INSTALLER.GetLaunchAction"));
        show("INSTALLER.Plan(\"install\")", session.jCall("INSTALLER.Plan", "install"));
        show("INSTALLER.Apply()", session.jCall("INSTALLER.Apply"));
        {
            JsonRpcEventClient events(name);
            EventPrinter printer(events, "InstallProgress");
            events.Listen("InstallProgress", &printer);
            show("INSTALLER.onInstallerEvent(\"InstallProgress\", ...)",
                 session.jCall("INSTALLER.onInstallerEvent", "InstallProgress",
                               json::parse(R"({"Status":"0","OverallPercentage":"100%"})")));
        }
        show("INSTALLER.createFileLink(...)",
             session.jCall(
                 "INSTALLER.createFileLink",
                 json::parse(
                     R"({"exe_path":"C:\\Program Files\\Qvist\\traynote.exe",)"
                     R"("description":"Printer notifications","shortcutname":"Printer notifications"})")));
        show("UTILS.compareVersion(\"2.1.0.3\", \"2.0.9.9\")",
             session.jCall("UTILS.compareVersion", "2.1.0.3", "2.0.9.9"));
        show("UTILS.isRunning()", session.jCall("UTILS.isRunning"));
        show("INSTALLER.SetResult(0)", session.jCall("INSTALLER.SetResult", json(0)));
        if (notifying)
            notify(window, session, args[1], args[2]);
        window.waitForMessages(4);
        std::printf("The installer window received:\n");
        for (const QvWindow::Message& m : window.messages())
            std::printf("  message 0x%04X wParam 0x%04llX lParam %lld\n", m.message,
                        static_cast<unsigned long long>(m.wParam), static_cast<long long>(m.lParam));
        for (const char* alias : {"UTILS", "SYSTEM", "RESOLVER"})
            session.unregisterClass(alias);
        session.unregisterClass("INSTALLER");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qvinstallerwindow: %s\n", e.what());
        return 1;
    }
    return 0;
}
