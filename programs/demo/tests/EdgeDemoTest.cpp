// `make demo-edge` end to end: qvdemo --edge in the test's platform root, then what it leaves
// there: the packages and the form the download program brought from the loopback service, the
// printer the scripted user added from the add-printer dialog with its port, the port's key and
// the sample job printed to it, the pictures, the watermark outline read back by the path parser,
// and the scripted install's shortcut, event and balloon in the notification area's record. It
// runs where loopback is the only network.
#include "core/Registry.h"
#include "core/TextConv.h"
#include "dom/Path.h"
#include "testing/Command.h"
#include "testing/MessageBoxPixels.h"
#include "testing/Pictures.h"
#include "testing/PlatformRoot.h"

#include <qvplatform/Paths.h>
#include <qvplatform/Shell.h>
#include <qvplatform/Spooler.h>
#include <qvplatform/Text.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace Sp = QvPlatform::Spooler;

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(EdgeDemo, DownloadsAddsTheFoundPrinterPrintsToItDrawsTheOutlineAndShowsTheBalloon) {
    const std::string root = QvTesting::currentRoot();
    const std::string folder = root + "/edge-pictures";
    // In a network namespace of its own whose only link is loopback, where one can be made:
    // nothing the step sends can go anywhere else, and it still gets through.
    const bool isolated = QvTesting::run("unshare -rn ip link set lo up 2>&1").status == 0;
    const std::string program = "'" + QvTesting::binDir() + "/qvdemo' --edge '" + folder + "'";
    const QvTesting::CommandResult result = QvTesting::run(
        "QV_PLATFORM_ROOT='" + root + "' " +
        (isolated ? "unshare -rn sh -c 'ip link set lo up && exec \"$@\"' sh " + program : program) +
        " 2>&1");
    ASSERT_EQ(result.status, 0) << result.out;
    if (!isolated)
        std::printf("no network namespace here: the edge step ran on the host's network\n");
    EXPECT_NE(
        result.out.find("  the search listed 1 printer(s); the user looked at its details and added it: "
                        "printer \"Edge Device\" on port IP_127.0.0.1"),
        std::string::npos)
        << result.out;

    // The download program brought the plug-in packages into the printer's plug-in folder and the
    // user data's paper as a form.
    const std::string marker = "  downloaded into ";
    const size_t at = result.out.find(marker);
    ASSERT_NE(at, std::string::npos) << result.out;
    const std::string pluginFolder =
        result.out.substr(at + marker.size(), result.out.find(": ", at) - at - marker.size());
    for (const char* package : {"onetouch.zip", "addprinter.zip", "tandemprint.zip"})
        EXPECT_TRUE(std::filesystem::is_regular_file(QvPlatform::Paths::toHost(Qvist::widen(pluginFolder)) +
                                                     "/" + package))
            << package;
    bool form = false;
    for (const Sp::FormSetup& f : Sp::forms())
        if (f.name == L"AB_G") {
            form = true;
            EXPECT_EQ(std::make_pair(f.cx, f.cy), std::make_pair(210000, 297000));
        }
    EXPECT_TRUE(form);

    // Each picture is a PNG of a window's size.
    for (const char* name : {"onetouch-page", "template-editor", "tandem", "addprinter-loading", "addprinter",
                             "printerinfo", "alternative-printing", "watermark-outline", "tray-balloon"}) {
        SCOPED_TRACE(name);
        const QvTesting::Picture picture =
            QvTesting::decodePngWithLibpng(fileText(folder + "/" + name + ".png"));
        EXPECT_GT(picture.width, 60u);
        EXPECT_GT(picture.height, 60u);
    }

    // One printer on the new port, named as the device, with the sheet's printer's driver; the
    // port's record and its key under the monitor's ports.
    size_t onPort = 0;
    for (const Sp::PrinterState& p : Sp::printers())
        if (p.setup.port == L"IP_127.0.0.1") {
            ++onPort;
            EXPECT_EQ(p.setup.name, L"Edge Device");
            EXPECT_EQ(p.setup.driver, L"KESTROVA Universal Edge");
        }
    EXPECT_EQ(onPort, 1u);
    // The sample job printed to it: one spooler job with data.
    const std::vector<Sp::Job> jobs = Sp::jobs(L"Edge Device");
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_FALSE(Sp::jobData(jobs[0].id).empty());
    bool portMade = false;
    for (const Sp::PortSetup& p : Sp::ports())
        if (p.name == L"IP_127.0.0.1") {
            portMade = true;
            EXPECT_EQ(p.config.size(), 964u);
        }
    EXPECT_TRUE(portMade);
    Qvist::Registry key(
        HKEY_LOCAL_MACHINE,
        L"SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\Standard TCP/IP Port\\Ports\\IP_127.0.0.1");
    EXPECT_EQ(key.getStringValue(L"IPAddress"), L"127.0.0.1");

    // At print time the device did not answer: the user saw the prompt, pictured with its caption
    // bar and its OK and Cancel buttons, and chose the alternative printer.
    EXPECT_NE(result.out.find("Alternative printer: Edge Device\" answered OK: DoAlternativePrinting=True "
                              "AlternativePrinter=Edge Device\n"),
              std::string::npos)
        << result.out;
    const QvTesting::Picture prompt =
        QvTesting::decodePngWithLibpng(fileText(folder + "/alternative-printing.png"));
    ASSERT_EQ(prompt.components, 3);
    auto pixel = [&](int x, int y) {
        const uint8_t* p = &prompt.pixels[(static_cast<size_t>(y) * prompt.width + x) * 3];
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    };
    EXPECT_TRUE(QvTesting::MessageBoxPixels::hasCaptionBar(int(prompt.width), int(prompt.height), pixel));
    EXPECT_EQ(QvTesting::MessageBoxPixels::buttonCount(int(prompt.width), int(prompt.height), pixel), 2);

    // The assistant's outline, read back: closed figures of lines and curves.
    const Qvist::Path path(fileText(root + "/traces/edge-watermark-outline.txt"));
    size_t figures = 0, curves = 0;
    for (const Qvist::Segment& s : path) {
        figures += s.getType() == Qvist::MoveTo;
        curves += s.getType() == Qvist::CubicBezier;
    }
    EXPECT_GT(figures, 10u);
    EXPECT_GT(curves, 0u);

    // The scripted install's shortcut, and the balloon its notification left.
    const auto link = QvPlatform::Shell::readLink(
        L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Printer notifications.lnk");
    ASSERT_TRUE(link) << result.out;
    EXPECT_EQ(link->target, L"C:\\Program Files\\Qvist\\traynote.exe");
    EXPECT_NE(result.out.find("  event InstallProgress {\"Status\":0,\"OverallPercentage\":100}\n"),
              std::string::npos)
        << result.out;
    const auto balloon = QvPlatform::Shell::shownBalloon();
    ASSERT_TRUE(balloon);
    EXPECT_EQ(QvPlatform::toUtf8(balloon->data.szInfoTitle), "Printer driver installed");
}

} // namespace
