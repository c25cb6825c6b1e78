/*
 * Runs the add-printer dialog against an SNMP agent on loopback and checks the outcome in the
 * spooler. The device starts first, because the printer's search package is written with its port;
 * then the printer is installed and its sheet is shown. While the sheet runs, AddPrinterUser is
 * called on the message loop's turns and plays the script. The script's steps refer to locals of
 * runAddPrinterDemo(), such as the tab indexes and the row count, so these must stay alive until
 * the sheet has closed and the user is uninstalled.
 */
#include "AddPrinterDemo.h"

#include "DemoPrinter.h"
#include "DialogUser.h"
#include "DocumentSheet.h"
#include "DownloadDemo.h"
#include "PrintJob.h"

#include "core/Exception.h"
#include "core/File.h"
#include "core/Printer.h"
#include "core/PrinterRegistry.h"
#include "core/TextConv.h"
#include "model/Model.h"
#include "model/QvistObj.h"
#include "model/UIHost.h"
#include "plugins/printerfinder/PrinterObjects.h"
#include "properties/PropertyManager.h"
#include "services/Archive.h"
#include "snmp/DiscoveryWait.h"
#include "snmp/Snmp.h"
#include "testing/BroadcastRelay.h"
#include "testing/SnmpAgent.h"
#include "ui/components/tabs/TabPanel.h"
#include "ui/xul/GUI.h"

#include <qvplatform/Controls.h>
#include <qvplatform/Paths.h>
#include <qvplatform/PrintSystemSheet.h>
#include <qvplatform/Spooler.h>
#include <qvplatform/Windows.h>
#include <qvplatform/Winsock.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Qvist;
namespace Win = QvPlatform::Windows;
namespace Objects = Qvist::PrinterObjects;

namespace {

const wchar_t* const kPrinter = kEdgePrinter;
const wchar_t* const kDriverFolder = L"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\edge";
const char* const kDeviceName = kEdgeDeviceName;
// The broadcast waits this many seconds at most; it ends once the one device has answered.
constexpr int kBroadcastTimeout = 10;

// The device: a model of the family with its name and three trays (A4, A4, Letter), at a free
// port of 127.0.0.1, and the loopback broadcast relayed to it.
class LoopbackDevice {
public:
    LoopbackDevice() {
        agent_.listenIPv4 = "127.0.0.1";
        agent_.listenIPv6 = "";
        agent_.setString(Objects::kModel, "KESTROVA EX-VQ 2025C");
        agent_.setString(Objects::kName, kDeviceName);
        agent_.setInteger(Objects::kStatus, 3);
        // Pairs of tray number and paper code, in the order A4, A4, Letter.
        for (const auto& [tray, paper] : {std::pair{1, 11}, std::pair{2, 11}, std::pair{3, 6}})
            agent_.setInteger(Objects::tray(tray), paper);
        agent_.start();
        // Needs the running agent, and comes before the relay so that a broadcast cannot reach an
        // agent whose helpers are still to be started.
        prime();
        relay_ = std::make_unique<QvTesting::BroadcastRelay>("127.255.255.255", port(),
                                                             std::vector<std::string>{"127.0.0.1"});
        SnmpLayer::setAnswersAwaited(1);
        QvPlatform::Winsock::setLoopbackOnly(true);
    }
    // Undoes the constructor's steps in reverse, so the relay is gone before the agent it forwards
    // to stops. The two process-wide settings go to fixed values, false and 0, and not to what
    // they were before; two of these objects must therefore not overlap in time.
    ~LoopbackDevice() {
        QvPlatform::Winsock::setLoopbackOnly(false);
        SnmpLayer::setAnswersAwaited(0);
        relay_.reset();
        agent_.stop();
    }
    uint16_t port() const { return agent_.port(); }

private:
    // The agent starts the helper serving a subtree on its first request, which takes longer than
    // a device request of the search may wait: each subtree is asked once beforehand.
    void prime() {
        Snmp::socket_startup();
        int status = 0;
        Snmp snmp(status, 0);
        CTarget target(GenAddress(agent_.address4()), "public", "public");
        target.set_timeout(300);
        // The replies are not looked at, since the request itself is what starts a helper. Tray 1
        // stands in for the other trays, which are not asked.
        for (const std::string& oid : {Objects::kModel, Objects::kName, Objects::kStatus, Objects::tray(1)}) {
            Pdu pdu{Vb(Oid(oid))};
            snmp.get(pdu, target);
        }
        Snmp::socket_cleanup();
    }

    QvTesting::SnmpAgent agent_;
    // Declared after agent_, so that member destruction too would take the relay down first.
    std::unique_ptr<QvTesting::BroadcastRelay> relay_;
};

// The printer on a local port with the base, add-printer, one-touch and tandem packages, the
// latter two enabled in its plug-in list; the add-printer package's search pointed at
// the loopback broadcast and the device's port; its device settings say that the device speaks
// SNMP, which offers "Add printer".
void installPrinter(const std::string& programs, uint16_t port) {
    addBasePackagePrinter({kPrinter,
                           L"KESTROVA Universal Edge",
                           L"LPT1:",
                           kDriverFolder,
                           L"qvedge",
                           {},
                           // The download service's user-data packages bring papers.
                           "<Configuration><Property name=\"orvelle.fennick.userdata.support\" "
                           "value=\"1\"/></Configuration>\n"},
                          programs);
    // For example, "onetouch" is copied to Qd6uonetouch.zip in the driver folder. The target is a
    // Windows path, which toHost() turns into one that std::filesystem can use; overwriting lets
    // the demo run again over a folder left by an earlier run.
    for (const char* package : {"addprinter", "onetouch", "tandemprint"})
        std::filesystem::copy_file(
            programs + "/packages/" + package + ".zip",
            QvPlatform::Paths::toHost(std::wstring(kDriverFolder) + L"\\Qd6u" + widen(package) + L".zip"),
            std::filesystem::copy_options::overwrite_existing);
    PropertyManager search;
    search["BroadcastAddress"] = "127.255.255.255";
    search["BroadcastPort"] = static_cast<int>(port);
    search["BroadcastTimeout"] = kBroadcastTimeout;
    search["SNMPCommunity"] = "public";
    {
        // This opens the copy made above, so the package under the program's folder keeps its own
        // settings. The copying therefore has to come first.
        Services::Archive package{File(std::wstring(kDriverFolder) + L"\\Qd6uaddprinter.zip")};
        package.load();
        package.write(std::string("addprinter.xml"), search.save());
        package.save();
    }
    PropertyManager defaults;
    defaults["ModelSelection"] = "Universal";
    defaults["SNMPSupported"] = "True";
    defaults.save(File(std::wstring(kDriverFolder) + L"\\Qd6udevSettings.xml"));
}

const DialogPath kAddPrinter(L"dlg_addprinter");
const DialogPath kLoading(L"dlg_loading");
// Two ids, outer dialog first: the information dialog is opened from the add-printer dialog.
const DialogPath kPrinterInfo{L"dlg_addprinter", L"dlg_printerinfo"};
const DialogPath kEditor(L"dlg_onetouchedit");
const DialogPath kTandem(L"dlg_tandemprint");

// The sheet's user: the steps one a turn, every message box answered OK; the
// loading dialog's loop idles while the search runs, so its turns are only looked at.
struct AddPrinterUser {
    DialogUser& user;
    std::vector<DialogUser::Step> steps;
    bool loadingPictured = false, confirmed = false;
    size_t next = 0;

    // Runs once for a loop turn and does at most one thing. Message boxes and the loading dialog
    // are dealt with first and leave next alone, so they may come up between any two steps without
    // using one up. Turns after the last step do nothing.
    void operator()(const Win::LoopTurn& turn) {
        if (turn.loop == "MessageBox") {
            confirmed = true;
            Win::answerMessageBox(IDOK);
            return;
        }
        // The first test keeps a turn without a window from matching should rootWindow() give null
        // while the loading dialog is closed.
        if (turn.window && turn.window == user.rootWindow(kLoading)) {
            if (!loadingPictured)
                user.snapshot(turn.window, "addprinter-loading", "the loading dialog while the search runs");
            loadingPictured = true;
            return;
        }
        // The index moves on before the step is called. A step that opens a modal dialog does not
        // return until that dialog closes, and the dialog's loop calls back in here meanwhile;
        // with the index still on the old step, the nested turn would run that step again instead
        // of the next one.
        if (next < steps.size())
            steps[next++](turn);
    }
    // Playing the steps is not enough: the loading dialog must have been seen and at least one
    // message box answered.
    bool done() const { return next == steps.size() && loadingPictured && confirmed; }
};

// The sheet's own printer is skipped, because it may be put on the same port, as the
// alternative-printing demo does, and must not pass for the added one. With several matches the
// first in the spooler's list is returned.
std::optional<QvPlatform::Spooler::PrinterState> printerOn(const std::wstring& port) {
    for (const QvPlatform::Spooler::PrinterState& p : QvPlatform::Spooler::printers())
        if (p.setup.port == port && p.setup.name != kPrinter)
            return p;
    return std::nullopt;
}

} // namespace

bool runAddPrinterDemo(const std::string& programs, const std::string& pictures) {
    std::filesystem::create_directories(pictures);
    bool ok = false;
    try {
        LoopbackDevice device;
        installPrinter(programs, device.port());
        if (!runDownloadDemo(programs, kPrinter, kDriverFolder))
            return false;
        // The one-touch and tandem plug-ins are the printer's own choice.
        PrinterRegistry(kPrinter, L"Plugins")
            .setValue(std::vector<std::wstring>{L"onetouch", L"tandemprint"});
        std::printf("\nThe add-printer dialog: printer \"%s\" with the base, addprinter, onetouch and "
                    "tandemprint packages; an snmpd on 127.0.0.1 answers the loopback broadcast as \"%s\".\n",
                    narrow(kPrinter).c_str(), kDeviceName);
        SmartPtr<QvistObj> holder = UIHost::acquire(Printer(kPrinter), L"edge");
        UIHost& host = *holder->get();
        Win::PrintSystemSheet sheet;
        runInDocumentSheet(host, sheet);
        SmartPtr<XUL::TabPanel> panel = host.getGUI()->getRoot();
        // The sheet's tabs are selected by position, so the page ids are turned into indexes here:
        // if "tab_others" is the third page, others becomes 2. A page that is not found leaves -1,
        // which fails the final check.
        int others = -1, onetouch = -1, index = 0;
        for (const SmartPtr<XUL::TabPage>& page : panel->getPages()) {
            if (page->getId() == L"tab_others")
                others = index;
            if (page->getId() == L"tab_onetouch")
                onetouch = index;
            ++index;
        }
        // The configured printer is one of the maker's universal drivers' models: devices of the
        // family are offered, and printers on such a driver are the drivers to add with.
        host.model()->toPropManager()["Product"] = "WQZ";
        host.model()->toPropManager()["ModelNumber"] = "UNIVERSAL";
        DialogUser user(host, host.getGUI(), pictures, L"addprinter",
                        {{L"dlg_onetouchedit", L"onetouch"}, {L"dlg_tandemprint", L"tandemprint"}});
        size_t listed = 0;
        // Holds the steps in playing order. Components are looked up inside the steps, when they
        // run, because the dialogs they belong to do not exist yet while this list is built.
        AddPrinterUser script{
            user,
            {[&](const Win::LoopTurn& turn) { Win::selectSheetTab(turn.window, onetouch); },
             user.picture("onetouch-page", "the one-touch page with its template buttons"),
             [&](const Win::LoopTurn&) {
                 Win::click(DialogUser::windowOf(*host.getGUI()->findComponent(L"but_TmpltEdt")));
             },
             user.picture("template-editor", "the template editor"), user.press(kEditor, false),
             [&](const Win::LoopTurn& turn) { Win::selectSheetTab(turn.window, others); },
             [&](const Win::LoopTurn&) {
                 Win::click(DialogUser::windowOf(*host.getGUI()->findComponent(L"but_selectOutMfp")));
             },
             user.picture("tandem", "the tandem printing dialog"), user.press(kTandem, false),
             [&](const Win::LoopTurn&) {
                 Win::click(DialogUser::windowOf(*host.getGUI()->findComponent(L"but_addPrinter")));
             },
             [&](const Win::LoopTurn&) {
                 // The loading dialog's turns use up no step, so by the time this one runs the
                 // search is over and the row count is its result. The count is kept for the final
                 // check, and the row is selected for the information and add steps that follow.
                 HWND list = user.window(kAddPrinter, L"NetworkPrinters");
                 listed = Win::listViewRows(list).size();
                 Win::clickListViewRow(list, 0);
             },
             user.picture("addprinter", "the add-printer dialog with the printer found on loopback"),
             user.click(kAddPrinter, L"PrinterInfo"),
             user.picture("printerinfo", "the information dialog of the found printer"),
             user.press(kPrinterInfo, true), user.click(kAddPrinter, L"AddPrinter"),
             user.press(kAddPrinter, true),
             [](const Win::LoopTurn& turn) { Win::pressSheetButton(turn.window, IDCANCEL); }}};
        // The limit has to leave room for the loading dialog, whose loop idles for as long as the
        // search runs.
        Win::ScopedIdleTurnLimit idleTurns(3000);
        // std::ref keeps the one script object in use. A copy would advance its own index and
        // flags, and script.done() below would still see the untouched original.
        Win::installScriptedUser(std::ref(script));
        sheet.run();
        // The installed user refers to a local object, so it is taken out before that object goes
        // out of scope.
        Win::installScriptedUser({});
        const auto added = printerOn(kAddedPrinterPort);
        std::printf("  the search listed %zu printer(s); the user looked at its details and added it: ",
                    listed);
        if (added)
            std::printf("printer \"%s\" on port %s with driver \"%s\"\n", narrow(added->setup.name).c_str(),
                        narrow(added->setup.port).c_str(), narrow(added->setup.driver).c_str());
        else
            std::printf("no printer was added\n");
        // Exactly one listed printer is expected: 0 means that the device was not found, 2 that
        // something else answered or that it was listed twice.
        ok = others >= 0 && onetouch >= 0 && listed == 1 && added && script.done() && user.ok;
        if (ok) {
            // A job number of 0 means that nothing was printed; the data is then left empty and
            // the demo fails.
            const unsigned job = renderSampleJob(added->setup.name);
            const std::vector<uint8_t> data =
                job ? QvPlatform::Spooler::jobData(job) : std::vector<uint8_t>();
            std::printf("  the sample job printed to \"%s\" through qvrender: spooler job %u, %zu bytes\n",
                        narrow(added->setup.name).c_str(), job, data.size());
            ok = job != 0 && !data.empty();
        }
        if (!ok)
            std::fprintf(stderr, "qvdemo: the scripted user of the add-printer dialog did not get through\n");
    } catch (const Exception& e) {
        std::fprintf(stderr, "qvdemo: the add-printer dialog cannot be shown: %s\n", e.repr().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qvdemo: the add-printer dialog cannot be shown: %s\n", e.what());
    }
    // Reached after a caught exception as well. The hosts are let go before the census is taken,
    // so that what they still hold is not reported as left over.
    UIHost::relinquishAll();
    const std::string census = Win::censusReport();
    if (!census.empty())
        std::printf("  the window manager's census after the add-printer dialog: %s\n", census.c_str());
    // Anything left in the census fails the demo, even when the printer was added and the job
    // printed.
    return ok && census.empty();
}
