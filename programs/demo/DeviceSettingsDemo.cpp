/*
 * Runs an SNMP agent on loopback, installs a printer whose port leads to it and opens that
 * printer's device properties with a scripted user acting inside the message loop. A value travels
 * from the agent's objects through the tab's retrieval into the shared host's model, and is
 * printed from there. The scripted user only takes note while the progress dialog is up; on the
 * first other window it takes the picture, prints the values and cancels the sheet. The agent has
 * to be started first, because its port becomes the default SNMP port, and the hosts are given up
 * before the window census is taken.
 */
#include "DeviceSettingsDemo.h"

#include "DemoPrinter.h"
#include "WindowPicture.h"

#include "DeviceProperties.h"
#include "DeviceSheet.h"
#include "DriverUiEntry.h"
#include "core/File.h"
#include "core/Printer.h"
#include "core/Registry.h"
#include "core/TextConv.h"
#include "model/QvistObj.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "snmp/UdpAddress.h"
#include "testing/FixtureDevice.h"
#include "testing/SnmpAgent.h"
#include "ui/components/base/Visible.h"
#include "ui/components/peers/win32/Win32Peer.h"
#include "ui/xul/GUI.h"

#include <qvplatform/Paths.h>
#include <qvplatform/PrintCore.h>
#include <qvplatform/Spooler.h>
#include <qvplatform/Threads.h>
#include <qvplatform/Windows.h>

#include <cstdio>
#include <exception>
#include <filesystem>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

const wchar_t* const kPrinter = L"Demo Device Printer";
const wchar_t* const kPort = L"IP_127.0.0.1";
const wchar_t* const kDriverFolder = L"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\device";
const wchar_t* const kProgressDialog = L"chrome://devicesettings/content/dlg_retrieveSettings.xul";

// The Standard TCP/IP port whose address is the agent's, and the printer on it with both packages,
// the device's model family served and the automatic update on.
void installPrinter(const std::string& programs) {
    QvPlatform::Spooler::PortSetup port;
    port.name = kPort;
    port.monitor = L"Standard TCP/IP Port";
    QvPlatform::Spooler::addPort(port);
    Registry(
        HKEY_LOCAL_MACHINE,
        std::wstring(L"SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\Standard TCP/IP Port\\Ports\\") +
            kPort)
        .setValue(L"IPAddress", L"127.0.0.1");
    const std::string configuration = std::string("<Configuration><Property name=\"") +
                                      QvTesting::kFixtureModelSwitch + "\" value=\"1\"/></Configuration>\n";
    addBasePackagePrinter(
        {kPrinter, L"Qvist Device Driver", kPort, kDriverFolder, L"qvdevice", {}, configuration}, programs);
    // Comes after addBasePackagePrinter because copy_file creates no directories: the driver
    // folder has to exist by now.
    const std::filesystem::path folder = QvPlatform::Paths::toHost(kDriverFolder);
    std::filesystem::copy_file(programs + "/packages/devicesettings.zip", folder / "Qd6udevicesettings.zip",
                               std::filesystem::copy_options::overwrite_existing);
    // These defaults are saved before any host is acquired for the printer, so the first opening
    // of the tab already finds the automatic update on.
    PropertyManager defaults;
    defaults["UpdateAutomatically"] = "True";
    defaults["ModelSelection"] = "Universal";
    defaults.save(File(std::wstring(kDriverFolder) + L"\\Qd6udevSettings.xml"));
}

// The tab's value of each object's setting beside what the agent served.
void printValues(UIHost& host, bool allValues) {
    // The walk's summary: the model and the installed units.
    const size_t kSummaryRows = 6;
    std::printf("  the tab shows, from the objects the agent served:\n");
    size_t printed = 0, left = 0;
    for (const QvTesting::FixtureObject& row : QvTesting::fixtureDeviceObjects()) {
        if (!row.feature)
            continue;
        // Rows without a feature were skipped above and count nowhere. With allValues false and 20
        // rows that have a feature, six are printed and the closing line reports 14 more.
        if (!allValues && printed == kSummaryRows) {
            ++left;
            continue;
        }
        ++printed;
        // The two columns are only set side by side. Nothing compares them, so a difference is for
        // the reader to notice and does not alter the run's result.
        std::printf("    %-30s %-24s <- %s = %s\n", row.feature,
                    settingText(host.model()->getValue(row.feature)).c_str(), row.object, row.served);
    }
    if (left)
        std::printf("    ... and %zu more (scripts/demo --device prints them all)\n", left);
    for (const char* feature : {"ModelSelection", "SNMPRetrievalFailed", "PortConnection", "DrawersInitFlag"})
        std::printf("    %-30s %s\n", feature, settingText(host.model()->getValue(feature)).c_str());
}

// Whether the window is the retrieval's progress dialog.
bool isProgressDialog(UIHost& host, HWND window) {
    // Each link may be missing: no GUI yet, the dialog not open, no root or no peer of the Win32
    // kind. Any gap leaves the next pointer null and the answer is false, so this can be asked on
    // every loop turn.
    SmartPtr<XUL::GUI> gui = host.getGUI();
    SmartPtr<XUL::GUI> progress = gui ? gui->findSubDialog(kProgressDialog) : SmartPtr<XUL::GUI>();
    SmartPtr<XUL::Visible> root = progress ? progress->getRoot() : SmartPtr<XUL::Visible>();
    auto* peer = root ? dynamic_cast<XUL::Win32Peer*>(root->getPeer().get()) : nullptr;
    return peer && peer->getHWND() == window;
}

} // namespace

bool runDeviceSettingsDemo(const std::string& programs, const std::string& picture, bool allValues) {
    QvTesting::SnmpAgent agent;
    QvTesting::serveFixtureDevice(agent);
    // A failed start returns at once; neither the port, the printer nor the default SNMP port has
    // been touched yet, so there is nothing to put back.
    try {
        agent.start();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qvdemo: snmpd does not start: %s\n", e.what());
        return false;
    }
    // Shared by the whole process, hence set only after start() has given the agent its port and
    // put back near the end of the function.
    UdpAddress::setDefaultPort(agent.port());
    installPrinter(programs);
    std::printf("\nThe device settings tab: snmpd on 127.0.0.1 port %u serves a %s; printer \"%s\" on "
                "the Standard TCP/IP port %s (address 127.0.0.1) with the base and devicesettings "
                "packages, \"UpdateAutomatically\" \"True\".\n",
                static_cast<unsigned>(agent.port()), QvTesting::kFixtureProduct, narrow(kPrinter).c_str(),
                narrow(kPort).c_str());
    bool ok = true;
    {
        Printer printer(kPrinter);
        // Reference counted, so it is let go with Release() and not deleted. That happens after
        // the try block, when the entry that was given this pointer has been destroyed.
        QvPlatform::PrintCore* core = new QvPlatform::PrintCore(false);
        // The progress dialog's loop idles while the worker asks the device, longer on a loaded
        // machine.
        Win::ScopedIdleTurnLimit waiting(3000);
        try {
            QvPrintSys::DriverUiEntry entry(L"oemshell.dll", printer.getHandle(), core);
            QvPrintSys::DeviceProperties dialog(entry);
            // Stays false if the progress dialog never comes up, and the run then fails even when
            // the picture is written.
            bool retrieved = false;
            bool done = false;
            Win::installScriptedUser([&](const Win::LoopTurn& turn) {
                SmartPtr<QvistObj> holder = UIHost::acquire(printer, DeviceSheet::kHostKey);
                UIHost& host = *holder->get();
                // Tested before the done flag, so a turn of the progress dialog never uses up the
                // single pass over the tab.
                if (isProgressDialog(host, turn.window)) {
                    retrieved = true;
                    return;
                }
                if (done)
                    return;
                // Set before the work starts: further loop turns, including those after Cancel,
                // must not take the picture or print the values again.
                done = true;
                std::printf("  the print system opened the device properties; the tab's first display %s\n",
                            retrieved ? "retrieved the options behind the progress dialog"
                                      : "showed no progress dialog");
                // The picture stands first in the condition so that it is written even when no
                // retrieval was seen, which helps to find out why.
                ok = saveWindowPicture(turn.window, picture, "device-settings",
                                       "the device settings tab filled from snmpd") &&
                     retrieved && ok;
                printValues(host, allValues);
                Win::pressSheetButton(turn.window, IDCANCEL);
            });
            dialog.open();
            Win::installScriptedUser({});
        } catch (const std::exception& e) {
            std::fprintf(stderr, "qvdemo: the device properties cannot be opened: %s\n", e.what());
            ok = false;
        }
        // Done on the failing path too, so that no shared host outlives the sheet and is counted
        // in the census below.
        UIHost::relinquishAll();
        core->Release();
    }
    // Later users of UdpAddress in this process must not be sent to the port of an agent that is
    // about to stop.
    UdpAddress::setDefaultPort(UdpAddress::kDefaultPort);
    const std::string census = Win::censusReport();
    std::printf("  the window manager's census after the sheet: %s\n",
                census.empty() ? "empty" : census.c_str());
    const int requests = agent.requests();
    const pid_t pid = agent.pid();
    agent.stop();
    std::printf("  snmpd (process %d) stopped after %d requests\n", static_cast<int>(pid), requests);
    // Windows left over after the sheet count as a failure, just as a missing picture or retrieval
    // does.
    return ok && census.empty();
}
