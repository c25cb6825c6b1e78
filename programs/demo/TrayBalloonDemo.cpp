#include "TrayBalloonDemo.h"

#include "DemoOutput.h"
#include "DemoPrinter.h"

#include "installerwindow/QvWindow.h"
#include "qvplatform/Gdi.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Shell.h"
#include "qvplatform/Text.h"
#include "tessel/TesselControl.h"
#include "tessel/TesselManager.h"
#include "testing/BusInterfaces.h"
#include "testing/IconFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using TesselCore::json;

const char* const kSession = "demo-installer";

// The printer in the icon: a grey body with a white sheet on a see-through ground.
uint32_t printerIcon(int x, int y, int n) {
    const int u = n / 8;
    if (x >= 2 * u && x < 6 * u && y >= u && y < 4 * u)
        return 0xFFFFFFFFu; // the sheet
    if (x >= u && x < 7 * u && y >= 3 * u && y < 7 * u)
        return y < 4 * u ? 0xFF3C78D8u : 0xFF606060u; // the body and its blue top
    return 0;
}

} // namespace

bool runTrayBalloonDemo(const std::string& folder) {
    std::printf("The installer's tray notification: \"UTILS.DisplayNotification\" starts traynote.exe\n");
    TesselSession& session = TesselManager::getInstance().session(kSession);
    try {
        TesselManager::getInstance().loadModule("setuputil");
        QvWindow window(kSession, "INSTALLER", "install");
        QvTesting::addInterfaces(
            kSession,
            {{"URLResolver", "RESOLVER"}, {"TesselSystem", "SYSTEM"}, {"TessMod_InstallerUtils", "UTILS"}});
        const std::string bootstrapper =
            QvPlatform::Paths::toHost(QvPlatform::fromUtf8(window.bootstrapperFolder()));
        std::filesystem::copy_file(programFolder() + "/traynote.exe", bootstrapper + "/traynote.exe",
                                   std::filesystem::copy_options::overwrite_existing);
        std::ofstream(bootstrapper + "/" + QvWindow::kTitleIcon, std::ios::binary)
            << QvTesting::paintedIconFile({32, 16}, printerIcon);
        std::ofstream(bootstrapper + "/NotificationGUID.txt") << "7d1b2c3e-4f50-4a61-9b72-83c4d5e6f708\r\n";
        QvPlatform::Shell::reset();
        session.jCall("UTILS.DisplayNotification", "Printer driver installed",
                      "The printer driver was installed. The printer is ready to use.");
        session.jCall("UTILS.waitProcess", "traynote.exe");
        const auto balloon = QvPlatform::Shell::shownBalloon();
        for (const char* alias : {"UTILS", "SYSTEM", "RESOLVER"})
            session.unregisterClass(alias);
        if (!balloon) {
            std::fprintf(stderr, "qvdemo: the tray program showed no balloon\n");
            return false;
        }
        std::printf(
            "  balloon \"%s\": \"%s\", icon %s\n", QvPlatform::toUtf8(balloon->data.szInfoTitle).c_str(),
            QvPlatform::toUtf8(balloon->data.szInfo).c_str(), QvPlatform::toUtf8(balloon->iconFile).c_str());
        const std::string picture = folder + "/tray-balloon.png";
        std::filesystem::create_directories(folder);
        if (!QvPlatform::Gdi::savePng(QvPlatform::Shell::drawBalloon(*balloon), picture)) {
            std::fprintf(stderr, "qvdemo: cannot write %s\n", picture.c_str());
            return false;
        }
        DemoOutput::wrote(picture,
                          "the installer's tray notification balloon, drawn through the GDI stand-in");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qvdemo: the tray notification: %s\n", e.what());
        return false;
    }
    return true;
}
