/*
 * Plays the print-time prompt for a held job whose device does not answer, and checks that the
 * user's OK reaches the job's settings. The printer's port is changed for the run and put back at
 * the end, also after a caught exception. In between, the host is acquired, configured, activated
 * and run, with PromptUser answering the message box. The verdict is drawn from what the platform
 * layer recorded, the HTTP requests and the message boxes, together with the model's values.
 */
#include "AlternativePrintingDemo.h"

#include "AddPrinterDemo.h"
#include "DemoOutput.h"

#include "core/Exception.h"
#include "core/Printer.h"
#include "core/PrinterRegistry.h"
#include "core/SpoolSSWrapper.h"
#include "core/TextConv.h"
#include "model/Model.h"
#include "model/QvistObj.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "testing/HttpServer.h"

#include <qvplatform/Gdi.h>
#include <qvplatform/MessageBoxPicture.h>
#include <qvplatform/Text.h>
#include <qvplatform/WinInet.h>
#include <qvplatform/Windows.h>
#include <qvplatform/Winsock.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

// The printer's port through the print system; the port it had, empty when it could not be set.
std::wstring changePort(const std::wstring& printer, const std::wstring& port) {
    Printer handle(printer);
    SpoolSSWrapper* spooler = SpoolSSWrapper::getInstance();
    DWORD needed = 0;
    // Asked without a buffer, the call fails but reports the size it needs; the second call then
    // fills a buffer of that size. The printer's name strings lie in the same buffer, behind the
    // structure, so it must live until SetPrinterW has returned.
    spooler->GetPrinterW(handle, 2, nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed);
    if (!needed || !spooler->GetPrinterW(handle, 2, buffer.data(), needed, &needed))
        return L"";
    auto* info = reinterpret_cast<PRINTER_INFO_2W*>(buffer.data());
    // Copied before the pointer is replaced below. A null port becomes an empty string, which the
    // caller takes to mean that there is nothing to restore.
    const std::wstring old = info->pPortName ? info->pPortName : L"";
    // A writable copy, because pPortName does not point to const text. It has to outlive the
    // SetPrinterW call that reads it.
    std::wstring wanted = port;
    info->pPortName = wanted.data();
    // The whole level 2 structure goes back as it was read, with the port as its one difference,
    // so the printer's other settings keep their values.
    return spooler->SetPrinterW(handle, 2, buffer.data(), 0) ? old : L"";
}

// The scripted user at the print-time prompt: pictures the message box, then answers OK.
struct PromptUser {
    std::string picture;
    bool answered = false, pictured = false;

    void operator()(const Win::LoopTurn& turn) {
        // Only the first message box is answered; a later one is left alone.
        if (turn.loop != "MessageBox" || answered)
            return;
        const std::vector<Win::MessageBoxCall> boxes = Win::messageBoxes();
        // Drawn before the answer is given, while the box is still open. The last recorded box is
        // the current one.
        pictured = !boxes.empty() && QvPlatform::Gdi::savePng(Win::drawMessageBox(boxes.back()), picture);
        answered = true;
        Win::answerMessageBox(IDOK);
    }
};

} // namespace

bool runAlternativePrintingDemo(const std::string& pictures) {
    const std::wstring alternative = widen(kEdgeDeviceName);
    std::filesystem::create_directories(pictures);
    bool ok = false;
    std::wstring oldPort;
    QvPlatform::Winsock::setLoopbackOnly(true);
    // Clears the record of requests, since the check below expects exactly one from this run.
    QvPlatform::WinInet::reset();
    try {
        // The device's port: free, nothing listens on it.
        int devicePort = 0;
        {
            // The server lives just for this block, long enough to learn a free port number; its
            // end frees the port again before the host runs.
            QvTesting::HttpServer gone;
            devicePort = gone.port();
        }
        std::printf("Alternative printing at print time: a held job of \"%s\" (xDRL), its device on "
                    "127.0.0.1:%d not answering the alive check's HEAD, \"%s\" its alternative printer\n",
                    narrow(kEdgePrinter).c_str(), devicePort, kEdgeDeviceName);
        SmartPtr<QvistObj> holder = UIHost::acquire(Printer(kEdgePrinter), L"edge-preprint");
        UIHost& host = *holder->get();
        // The printer goes on the device's port (its address 127.0.0.1) once the host is set up:
        // the set-up would ask the device's status.
        oldPort = changePort(kEdgePrinter, kAddedPrinterPort);
        PrinterRegistry(kEdgePrinter, L"ALTERNATIVE").setValue(alternative);
        PropertyManager& config = host.getConfig();
        config["UIMode"] = "PrePrint";
        config["orvelle.alternative.enable"] = true;
        config["orvelle.alivemon.number"] = devicePort;
        config["orvelle.alivemon.timeout"] = 2000;
        // Without retries the alive check sends a single probe, which the test for one recorded
        // request relies on.
        config["orvelle.alivemon.retry"] = 0;
        PropertyManager& values = host.model()->toPropManager();
        values["Product"] = "xDRL";
        values["PrintJob"] = "Hold";
        values["TandemPrintOn"] = "False";
        PromptUser user{pictures + "/alternative-printing.png"};
        Win::ScopedIdleTurnLimit idleTurns(200);
        Win::installScriptedUser(std::ref(user));
        // The user is installed before this, so that a prompt finds someone to answer it. When
        // activation says that no prompt is wanted, run() is skipped and the demo fails.
        const bool wanted = host.rootlessActivation();
        if (wanted)
            host.run();
        Win::installScriptedUser({});
        // One probe, to the device's address and port.
        const std::vector<QvPlatform::WinInet::Request> probes = QvPlatform::WinInet::requests();
        const bool probed = probes.size() == 1 && probes[0].host == L"127.0.0.1" && probes[0].port == devicePort;
        const std::vector<Win::MessageBoxCall> boxes = Win::messageBoxes();
        std::string text = boxes.empty() ? std::string() : QvPlatform::toUtf8(boxes.back().text);
        // Line breaks become blanks so that the prompt is printed on one line.
        std::replace(text.begin(), text.end(), '\n', ' ');
        const std::string doAlternative = settingText(host.model()->getValue("DoAlternativePrinting"));
        const std::string printer = settingText(host.model()->getValue("AlternativePrinter"));
        std::printf("  the prompt \"%s\" answered OK: DoAlternativePrinting=%s AlternativePrinter=%s\n",
                    text.c_str(), doAlternative.c_str(), printer.c_str());
        ok = wanted && probed && user.answered && doAlternative == "True" && printer == kEdgeDeviceName;
        if (user.pictured)
            DemoOutput::wrote(user.picture, "the alternative-printing prompt, drawn through the GDI stand-in");
        else
            std::fprintf(stderr, "qvdemo: cannot write %s\n", user.picture.c_str());
        ok = ok && user.pictured;
        if (!ok)
            std::fprintf(stderr, "qvdemo: the print-time prompt of alternative printing did not come through\n");
    } catch (const Exception& e) {
        std::fprintf(stderr, "qvdemo: the print-time road cannot run: %s\n", e.repr().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qvdemo: the print-time road cannot run: %s\n", e.what());
    }
    UIHost::relinquishAll();
    // Still empty when the port could not be changed or an exception came before the change; then
    // there is nothing to put back.
    if (!oldPort.empty())
        changePort(kEdgePrinter, oldPort);
    QvPlatform::Winsock::setLoopbackOnly(false);
    return ok;
}
