// A program that asks the installer utilities whether another copy of it runs, as the installer
// does: msibridge.dll's bridge as "INSTALLER" with the launch display of argv[1], setuputil.dll's
// utilities as "UTILS". Exit code 1 when isRunning answers true, 0 when false, 2 on an error.
// Tests start copies of it under names of their own, so no other program's count mixes in.
#include "tessel/TesselManager.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    try {
        TesselManager& bus = TesselManager::getInstance();
        TesselSession& session = bus.session("probe");
        bus.loadModule("msibridge");
        bus.loadModule("setuputil");
        session.jCall("TESSEL.addInterface", "TessMod_RAFWixInstaller",
                      TesselCore::json::parse(R"({"alias":"INSTALLER"})"));
        session.jCall("TESSEL.addInterface", "TessMod_InstallerUtils",
                      TesselCore::json::parse(R"({"alias":"UTILS","sessionId":"probe"})"));
        session.jCall("INSTALLER.SetLaunchDisplay", argv[1]);
        const bool running = session.jCall("UTILS.isRunning").asBool();
        session.unregisterClass("UTILS");
        session.unregisterClass("INSTALLER");
        return running ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "isrunning probe: %s\n", e.what());
        return 2;
    }
}
