/*
 * Paints an icon file, runs the installer program with it and then looks up the balloon that the
 * run left in the shell's record. The program's output is thinned out for printing, and the
 * balloon's texts are printed before it is drawn into a PNG file. A nonzero exit status, a missing
 * balloon or a picture that cannot be written makes the result false.
 */
#include "TrayBalloonDemo.h"

#include "DemoOutput.h"
#include "DemoPrinter.h"
#include "ProgramRun.h"

#include "qvplatform/Gdi.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Shell.h"
#include "qvplatform/Text.h"
#include "testing/IconFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The printer in the icon: a grey body with a white sheet on a see-through ground.
uint32_t printerIcon(int x, int y, int n) {
    // The drawing is laid out on an 8 by 8 grid. For n = 32 a unit is 4 pixels: the sheet covers x
    // 8 to 23 and y 4 to 15, the body x 4 to 27 and y 12 to 27.
    const int u = n / 8;
    if (x >= 2 * u && x < 6 * u && y >= u && y < 4 * u)
        return 0xFFFFFFFFu; // the sheet
    // The sheet was tested first and wins where the two overlap, so at n = 32 the blue rows 12 to
    // 15 show only at its left and right.
    if (x >= u && x < 7 * u && y >= 3 * u && y < 7 * u)
        return y < 4 * u ? 0xFF3C78D8u : 0xFF606060u; // the body and its blue top
    return 0;
}

} // namespace

bool runTrayBalloonDemo(const std::string& folder) {
    std::printf("The installer: bin/qvinstallerwindow runs a scripted install on its bus session, ending "
                "with the tray notification\n");
    const std::string icon =
        QvPlatform::Paths::toHost(L"C:\\Users\\user\\AppData\\Local\\Temp\\TitleIcon.ico");
    std::filesystem::create_directories(std::filesystem::path(icon).parent_path());
    // The temporary stream is closed at the end of this statement, so the icon is complete before
    // the program starts.
    std::ofstream(icon, std::ios::binary) << QvTesting::paintedIconFile({32, 16}, printerIcon);
    // The start menu's programs folder, where the install puts its shortcut.
    std::filesystem::create_directories(
        QvPlatform::Paths::toHost(L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs"));
    // Clears the record first, so that a balloon found after the run cannot be an earlier one.
    QvPlatform::Shell::reset();
    const ProgramOutput run = runProgram(
        {programFolder() + "/qvinstallerwindow", "--notify", programFolder() + "/traynote.exe", icon});
    // The program's installation calls and answers; its window's messages as a count.
    size_t messages = 0;
    std::istringstream lines(run.text);
    for (std::string line; std::getline(lines, line);) {
        // Tested first because message lines also begin with two spaces and would otherwise be
        // printed. Lines without that indent are dropped.
        if (line.rfind("  message 0x", 0) == 0)
            ++messages;
        else if (line.rfind("  ", 0) == 0 && line.find("UTILS.compareVersion") == std::string::npos &&
                 line.find("UTILS.isRunning") == std::string::npos)
            std::printf("%s\n", line.c_str());
    }
    std::printf("  the installer window received %zu messages\n", messages);
    const auto balloon = QvPlatform::Shell::shownBalloon();
    if (run.status != 0 || !balloon) {
        std::fprintf(stderr, "qvdemo: the scripted install (status %d) showed no balloon\n", run.status);
        return false;
    }
    std::printf("  balloon \"%s\": \"%s\", icon %s\n", QvPlatform::toUtf8(balloon->data.szInfoTitle).c_str(),
                QvPlatform::toUtf8(balloon->data.szInfo).c_str(),
                QvPlatform::toUtf8(balloon->iconFile).c_str());
    const std::string picture = folder + "/tray-balloon.png";
    std::filesystem::create_directories(folder);
    if (!QvPlatform::Gdi::savePng(QvPlatform::Shell::drawBalloon(*balloon), picture)) {
        std::fprintf(stderr, "qvdemo: cannot write %s\n", picture.c_str());
        return false;
    }
    DemoOutput::wrote(picture, "the installer's tray notification balloon, drawn through the GDI stand-in");
    return true;
}
