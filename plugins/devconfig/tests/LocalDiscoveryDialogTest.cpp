// The local discovery dialog on loopback printers, worked by a scripted user through the Win32
// peers: Start behind the loading dialog, choosing a row, OK making the port, Cancel and Help,
// and manual selection.
#include "fixture/DiscoveryFixture.h"

#include "qvplatform/Controls.h"
#include "qvplatform/HtmlHelp.h"
#include "qvplatform/Spooler.h"
#include "qvplatform/Windows.h"
#include "services/Archive.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/peers/win32/Win32Peer.h"

#include <functional>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace QvTesting {
namespace {

const DeviceSpec kFront{"127.0.0.20", "KESTROVA VELORA2025", "Floor 1"};
const DeviceSpec kBack{"127.0.0.21", "KESTROVA VELORA4520", "Floor 2"};

class LocalDiscoveryDialog : public DiscoveryFixture {
protected:
    using Step = std::function<void()>;

    void SetUp() override {
        DiscoveryFixture::SetUp();
        Win::reset();
        owner = new XUL::GUI(host->getToolkit(), L"owner", nullptr);
        // The loading dialog's loop idles while the search runs.
        Win::setIdleTurnLimit(2000);
    }
    void TearDown() override {
        owner = nullptr;
        Win::installScriptedUser({});
        DiscoveryFixture::TearDown();
        const std::string report = Win::censusReport();
        if (!report.empty())
            ADD_FAILURE() << "The window manager's census at the end of the test:\n" << report;
        Win::reset();
    }

    // Shows the dialog; the user takes one step at each turn of its loops except the loading
    // dialog's, where it only looks.
    bool run(const std::vector<Step>& steps) {
        discovery = SmartPtr<DevLocalDiscovery>(new DevLocalDiscovery(host.get(), owner, &pluginSettings));
        auto next = std::make_shared<size_t>(0);
        Win::installScriptedUser([this, steps, next](const Win::LoopTurn& turn) {
            SmartPtr<XUL::GUI> load = gui({L"dlg_localdiscovery", L"dlg_loading"});
            if (load && load->getRoot()->getPeer() && turn.window == windowOf(*load->getRoot())) {
                loadingSeen = true;
                loadingClosable = loadingClosable || SmartPtr<XUL::Dialog>(load->getRoot())->isCloseable();
                return;
            }
            if (*next < steps.size())
                steps[(*next)++]();
        });
        const bool shown = discovery->show();
        Win::installScriptedUser({});
        return shown;
    }

    SmartPtr<XUL::GUI> gui(const std::vector<std::wstring>& path) {
        SmartPtr<XUL::GUI> at = owner;
        for (const std::wstring& document : path) {
            const std::wstring package = document == L"dlg_loading" ? L"addprinter" : L"devicesettings";
            at = at ? at->findSubDialog(L"chrome://" + package + L"/content/" + document + L".xul") : at;
        }
        return at;
    }
    static HWND windowOf(XUL::Visible& widget) {
        return dynamic_cast<XUL::Win32Peer&>(*widget.getPeer()).getHWND();
    }
    HWND control(const wchar_t* id) { return windowOf(*gui({L"dlg_localdiscovery"})->findComponent(id)); }
    HWND button(const std::vector<std::wstring>& path, bool accept) {
        SmartPtr<XUL::SubDialog> root(gui(path)->getRoot());
        return windowOf(*(accept ? root->getOKButton() : root->getCancelButton()));
    }
    bool okEnabled() { return IsWindowEnabled(button({L"dlg_localdiscovery"}, true)) != FALSE; }
    std::vector<std::wstring> addresses() {
        std::vector<std::wstring> out;
        for (const auto& row : QvPlatform::Windows::listViewRows(control(L"lib_LocalDiscovery")))
            out.push_back(row.texts.at(1));
        return out;
    }
    Step click(const wchar_t* id) {
        return [this, id] { Win::click(control(id)); };
    }
    Step press(std::vector<std::wstring> path, bool accept) {
        return [this, path, accept] { Win::click(button(path, accept)); };
    }

    PropertyManager pluginSettings;
    SmartPtr<XUL::GUI> owner;
    bool loadingSeen = false;
    bool loadingClosable = false;
};

TEST_F(LocalDiscoveryDialog, StartListsThePrintersAndOKMovesThePrinterToTheChosenOne) {
    startDevices({kFront, kBack});
    const size_t marks = host->model()->toPropManager().markCount();
    std::vector<bool> ok;
    std::vector<std::wstring> listed;
    const auto noteOK = [&] { ok.push_back(okEnabled()); };
    const bool reached =
        run({noteOK, click(L"btn_StartDiscovery"),
             [&] {
                 listed = addresses();
                 noteOK();
             },
             [&] { QvPlatform::Windows::clickListViewRow(control(L"lib_LocalDiscovery"), 0); }, noteOK,
             press({L"dlg_localdiscovery"}, true)});
    EXPECT_TRUE(reached);
    EXPECT_TRUE(loadingSeen);
    EXPECT_FALSE(loadingClosable);
    EXPECT_EQ(listed, (std::vector<std::wstring>{L"127.0.0.20", L"127.0.0.21"}));
    // OK waits for a chosen row.
    EXPECT_EQ(ok, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(QvPlatform::Spooler::printer(L"Office")->setup.port, L"IP_127.0.0.20");
    EXPECT_EQ(host->getMFPStatus()->getAddress(), "127.0.0.20");
    EXPECT_EQ(host->model()->toPropManager().markCount(), marks);
}

TEST_F(LocalDiscoveryDialog, CancelRollsBackAndSaysTheRetrievalFailed) {
    const size_t marks = host->model()->toPropManager().markCount();
    const std::wstring portBefore = QvPlatform::Spooler::printer(L"Office")->setup.port;
    bool messageShown = false;
    const bool reached = run({press({L"dlg_localdiscovery"}, false), [&] {
                                  messageShown = bool(gui({L"dlg_localdiscovery", L"dlg_retrievalfail"}));
                                  Win::click(button({L"dlg_localdiscovery", L"dlg_retrievalfail"}, true));
                              }});
    EXPECT_FALSE(reached);
    EXPECT_TRUE(messageShown);
    EXPECT_EQ(host->model()->toPropManager().markCount(), marks);
    EXPECT_EQ(QvPlatform::Spooler::printer(L"Office")->setup.port, portBefore);
}

TEST_F(LocalDiscoveryDialog, HelpShowsTheDiscoveryHelp) {
    std::vector<QvPlatform::HtmlHelp::Call> calls;
    std::string shownFile;
    run({[this] {
             Win::click(windowOf(
                 *SmartPtr<XUL::SubDialog>(gui({L"dlg_localdiscovery"})->getRoot())->getHelpButton()));
         },
         [&] {
             calls = QvPlatform::HtmlHelp::calls();
             if (!calls.empty())
                 shownFile = readFile(hostPath(calls.back().file));
             QvPlatform::HtmlHelp::closeByUser();
         },
         press({L"dlg_localdiscovery"}, false),
         [this] {
             if (SmartPtr<XUL::GUI> message = gui({L"dlg_localdiscovery", L"dlg_retrievalfail"}))
                 Win::click(button({L"dlg_localdiscovery", L"dlg_retrievalfail"}, true));
         }});
    ASSERT_FALSE(calls.empty());
    // The help file shown is the package's LD.chm, copied out of the package.
    EXPECT_NE(shownFile.find("finding the printer"), std::string::npos) << shownFile;
}

TEST_F(LocalDiscoveryDialog, ASearchThatEndsAtOnceClosesTheLoadingDialog) {
    // IPX only, and no IPX on this machine: nothing to wait for.
    bool rowsAfter = true;
    run({[this] {
             discovery->discoverySettings()["Valid"] = "true";
             discovery->discoverySettings()["IpxSpxSearch"] = "true";
             discovery->discoverySettings()["TcpIpSearch"] = "false";
         },
         click(L"btn_StartDiscovery"), [&] { rowsAfter = !addresses().empty(); },
         press({L"dlg_localdiscovery"}, false), press({L"dlg_localdiscovery", L"dlg_retrievalfail"}, true)});
    EXPECT_TRUE(loadingSeen);
    EXPECT_FALSE(rowsAfter);
}

TEST_F(LocalDiscoveryDialog, ManualSelectionQueriesTheTypedAddress) {
    startDevices({kFront});
    const std::vector<std::wstring> manual{L"dlg_localdiscovery", L"dlg_manualselection"};
    const auto typeInto = [this, manual](const wchar_t* id, std::wstring text) {
        return [this, manual, id, text] {
            HWND box = windowOf(*gui(manual)->findComponent(id));
            SetFocus(box);
            Win::pump();
            SendMessageW(box, EM_SETSEL, 0, -1);
            Win::typeText(text);
        };
    };
    bool failure = false;
    std::vector<std::wstring> first, second;
    run({click(L"btn_ManualSelection"), typeInto(L"edt_ManSelName", L"Lost"),
         typeInto(L"edt_manual_ipv4", L"127.0.0.29"), press(manual, true),
         [&] {
             failure = bool(gui({L"dlg_localdiscovery", L"dlg_manualretrievalfail"}));
             Win::click(button({L"dlg_localdiscovery", L"dlg_manualretrievalfail"}, true));
         },
         [&] { first = addresses(); }, click(L"btn_ManualSelection"), typeInto(L"edt_ManSelName", L"Front"),
         typeInto(L"edt_manual_ipv4", L"127.0.0.20"), press(manual, true), [&] { second = addresses(); },
         press({L"dlg_localdiscovery"}, false), press({L"dlg_localdiscovery", L"dlg_retrievalfail"}, true)});
    EXPECT_TRUE(failure);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<std::wstring>{L"127.0.0.20"});
}

} // namespace
} // namespace QvTesting
