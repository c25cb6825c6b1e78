// The installer window stand-in as a program, for the demo: the bootstrapper application's side
// of an installation on one bus session. It makes its window, serves the bridge made with it as
// "INSTALLER" and the installer utilities as "UTILS", then drives them as the installer's user
// interface does and prints each call with its answer and the messages the window received.
#include "installerwindow/QvWindow.h"

#include "tessel/TesselManager.h"

#include "installer/msibridge/TessModWixInstaller.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

using TesselCore::json;

void show(const std::string& call, const json& answer) {
    std::printf("  %-48s -> %s\n", call.c_str(), answer.stringify().c_str());
}

} // namespace

int main() {
    const std::string name = "installer";
    TesselSession& session = TesselManager::getInstance().session(name);
    try {
        QvWindow window(name, "INSTALLER", "install");
        TesselManager::getInstance().loadModule("setuputil");
        session.addInterface("INSTALLER", "TessMod_RAFWixInstaller",
                             std::make_unique<Tessel::TessMod_RAFWixInstaller>(
                                 &window, json::parse(R"({"sessionId":"installer"})")));
        session.jCall("TESSEL.addInterface", "TessMod_InstallerUtils",
                      json::parse(R"({"alias":"UTILS","sessionId":"installer"})"));
        std::printf("The installer's bus session \"installer\":\n");
        show("INSTALLER.GetLaunchAction()", session.jCall("INSTALLER.GetLaunchAction"));
        show("INSTALLER.Plan(\"install\")", session.jCall("INSTALLER.Plan", "install"));
        show("INSTALLER.Apply()", session.jCall("INSTALLER.Apply"));
        show("UTILS.compareVersion(\"2.1.0.3\", \"2.0.9.9\")",
             session.jCall("UTILS.compareVersion", "2.1.0.3", "2.0.9.9"));
        show("UTILS.isRunning()", session.jCall("UTILS.isRunning"));
        show("INSTALLER.SetResult(0)", session.jCall("INSTALLER.SetResult", json(0)));
        window.waitForMessages(4);
        std::printf("The installer window received:\n");
        for (const QvWindow::Message& m : window.messages())
            std::printf("  message 0x%04X wParam 0x%04llX lParam %lld\n", m.message,
                        static_cast<unsigned long long>(m.wParam), static_cast<long long>(m.lParam));
        session.unregisterClass("UTILS");
        session.unregisterClass("INSTALLER");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qvinstallerwindow: %s\n", e.what());
        return 1;
    }
    return 0;
}
