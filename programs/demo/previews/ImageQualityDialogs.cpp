// The image-quality settings dialog over the driver's document sheet of a printer on a Standard
// TCP/IP port whose device is an snmpd the step starts on loopback: the advanced profile opened
// from the control panel, each of the four pages drawn, the colour-management page after
// "btn_AdvUpdate" read the device's colour profiles, the colour balance details dialog, then the
// monochrome dialog of the same printer. One picture each.
#include "DemoOutput.h"
#include "DemoPrinter.h"
#include "PreviewRows.h"
#include "WindowPicture.h"
#include "../DocumentSheet.h"

#include "plugins/imgtune/SettingsDialog.h"

#include "core/Printer.h"
#include "core/Registry.h"
#include "core/TextConv.h"
#include "kvtc/snmp/MFPStatus.h"
#include "model/QvistObj.h"
#include "model/UIHost.h"
#include "properties/PropertyManager.h"
#include "properties/SettingText.h"
#include "services/Archive.h"
#include "snmp/UdpAddress.h"
#include "testing/SnmpAgent.h"
#include "ui/components/buttons/Toggle.h"
#include "ui/components/peers/win32/Win32Peer.h"
#include "ui/components/tabs/TabPanel.h"
#include "ui/xul/GUI.h"

#include <qvplatform/Paths.h>
#include <qvplatform/PrintSystemSheet.h>
#include <qvplatform/Spooler.h>
#include <qvplatform/Windows.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace Qvist;
namespace Win = QvPlatform::Windows;

const wchar_t* const kPrinter = L"Image Quality Demo Printer";
const wchar_t* const kPort = L"IP_127.0.0.1_iq";
const wchar_t* const kDriverFolder = L"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\imagequality";
const wchar_t* const kColourDocument = L"chrome://imagequality/content/dlg_iqsetting.xul";
const wchar_t* const kDetailsDocument = L"chrome://imagequality/content/dlg_iqbalancedetail.xul";

void installPrinter(const std::string& programs) {
    QvPlatform::Spooler::PortSetup port;
    port.name = kPort;
    port.monitor = L"Standard TCP/IP Port";
    QvPlatform::Spooler::addPort(port);
    Registry(HKEY_LOCAL_MACHINE,
             std::wstring(L"SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\Standard TCP/IP Port\\Ports\\") +
                 kPort)
        .setValue(L"IPAddress", L"127.0.0.1");
    addBasePackagePrinter({kPrinter, L"Qvist Image Quality Driver", kPort, kDriverFolder, L"qviq", {},
                           "<Configuration/>\n"},
                          programs);
    std::filesystem::copy_file(programs + "/packages/imagequality.zip",
                               QvPlatform::Paths::toHost(std::wstring(kDriverFolder) + L"\\Qd6uimagequality.zip"),
                               std::filesystem::copy_options::overwrite_existing);
}

// The device's colour profiles and their defaults.
void serveColourProfiles(QvTesting::SnmpAgent& agent) {
    agent.setColumn("OID_kvtcICCProfileAdvancedRGBSourceProfileList", {"sRGB", "Adobe RGB", "Wide Gamut RGB"});
    agent.setColumn("OID_kvtcICCProfileAdvancedCMYKSourceProfileList", {"Coated", "Uncoated"});
    agent.setColumn("OID_kvtcICCProfileAdvancedOutputProfileList", {"Plain paper", "Glossy"});
    agent.setColumn("OID_kvtcCustomizedRGBProfileListItems", {"Office RGB"});
    agent.setIntegerColumn("OID_kvtcICCProfileAdvancedDefaultSettings", {1, 0, 1, 0});
    agent.setInteger("OID_kvtcCustomizedRGBDefaultProfileSetting", 1);
}

HWND windowOf(SmartPtr<XUL::Visible> widget) {
    return widget && widget->getPeer() ? dynamic_cast<XUL::Win32Peer&>(*widget->getPeer()).getHWND()
                                       : nullptr;
}

class DialogUser {
public:
    DialogUser(UIHost& host, std::string folder) : host_(host), folder_(std::move(folder)) {
        Services::Archive package{File(std::wstring(kDriverFolder) + L"\\Qd6uimagequality.zip")};
        package.load();
        profiles_.load(package.read("imagequality.xml"));
        mono_.load(package.read("monochrome_iq.xml"));
    }

    Win::Script script() {
        Win::Script s;
        s.then([this](const Win::LoopTurn&) {
            if (SmartPtr<MFPStatus> status = host_.getMFPStatus())
                status->isResponsive(true);
            open(profiles_, "Advanced");
        });
        const char* pages[] = {"iq-dialog-basic.png", "iq-dialog-colour-management.png", "iq-dialog-balance.png",
                               "iq-dialog-attributes.png"};
        for (int page = 0; page < 4; ++page)
            s.then([this, page, file = pages[page]](const Win::LoopTurn& turn) {
                Win::selectSheetTab(turn.window, page);
                Win::pump();
                if (page == 1) {
                    Win::click(windowIn(kColourDocument, L"btn_AdvUpdate"));
                    Win::pump();
                }
                picture(turn.window, file, "the image-quality settings dialog");
            });
        s.then([this](const Win::LoopTurn& turn) {
            Win::selectSheetTab(turn.window, 2);
            Win::pump();
            SmartPtr<XUL::Toggle> detail = colour()->findComponent(L"ColourBalanceDetail");
            if (detail && !detail->isChecked())
                Win::click(windowOf(detail));
            Win::pump();
            Win::click(windowIn(kColourDocument, L"ColourBalanceDetailEdit"));
        });
        s.then([this](const Win::LoopTurn& turn) {
            picture(turn.window, "iq-dialog-balance-details.png", "the colour balance details dialog");
            SmartPtr<XUL::GUI> details = colour()->findSubDialog(kDetailsDocument);
            SmartPtr<XUL::SubDialog> root = details ? SmartPtr<XUL::SubDialog>(details->getRoot()) : nullptr;
            if (root)
                PostMessageW(windowOf(root->getCancelButton()), BM_CLICK, 0, 0);
        });
        s.then([](const Win::LoopTurn& turn) { Win::pressSheetButton(turn.window, IDCANCEL); });
        s.then([this](const Win::LoopTurn&) {
            host_.model()->toPropManager()["MonochromeModel"] = "True";
            open(mono_, "General_Mono");
        });
        s.then([this](const Win::LoopTurn& turn) {
            picture(turn.window, "iq-dialog-monochrome.png", "the monochrome image-quality settings dialog");
            SmartPtr<XUL::GUI> gui = host_.getGUI()->findSubDialog(L"chrome://imagequality/content/dlg_monoiqsetting.xul");
            SmartPtr<XUL::SubDialog> root = gui ? SmartPtr<XUL::SubDialog>(gui->getRoot()) : nullptr;
            if (root)
                PostMessageW(windowOf(root->getCancelButton()), BM_CLICK, 0, 0);
        });
        s.then([this](const Win::LoopTurn& turn) {
            host_.model()->toPropManager()["MonochromeModel"] = "False";
            Win::pressSheetButton(turn.window, IDCANCEL);
        });
        return s;
    }
    bool ok() const { return ok_ && pictures_ == 6; }

private:
    SmartPtr<XUL::GUI> colour() const { return host_.getGUI()->findSubDialog(kColourDocument); }
    HWND windowIn(const wchar_t* document, const wchar_t* id) const {
        SmartPtr<XUL::GUI> gui = host_.getGUI()->findSubDialog(document);
        return gui ? windowOf(gui->findComponent(id)) : nullptr;
    }
    // The dialog on the profile, opened from the control panel, as the tab's settings button does.
    void open(PropertyManager& profiles, const char* id) {
        Property& profile = profiles[id];
        Property copy(profile);
        PropertyManager settings;
        XUL::SettingsDialog dialog(host_, profile, copy, settings, true);
        dialog.readOnly = true;
        dialog.suggestedName = L"Settings 1";
        dialog.run();
    }
    void picture(HWND window, const char* file, const char* what) {
        const std::string path = folder_ + "/" + file;
        if (saveWindowPicture(window, path, file, what))
            ++pictures_;
        else
            ok_ = false;
    }

    UIHost& host_;
    std::string folder_;
    PropertyManager profiles_;
    PropertyManager mono_;
    int pictures_ = 0;
    bool ok_ = true;
};

bool runImageQualityDialogs(const std::string& folder) {
    QvTesting::SnmpAgent agent;
    serveColourProfiles(agent);
    try {
        agent.start();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qvdemo: snmpd does not start: %s\n", e.what());
        return false;
    }
    UdpAddress::setDefaultPort(agent.port());
    installPrinter(programFolder());
    std::printf("  printer \"%s\" on %s (snmpd on 127.0.0.1 port %u serves its colour profiles): the "
                "image-quality settings dialog, its details dialog and the monochrome dialog:\n",
                narrow(kPrinter).c_str(), narrow(kPort).c_str(), static_cast<unsigned>(agent.port()));
    bool ok = false;
    {
        SmartPtr<QvistObj> holder = UIHost::acquire(Printer(kPrinter), L"imagequality");
        UIHost& host = *holder->get();
        Win::PrintSystemSheet sheet;
        runInDocumentSheet(host, sheet);
        DialogUser user(host, folder);
        Win::installScriptedUser(user.script());
        sheet.run();
        Win::installScriptedUser({});
        ok = user.ok();
        UIHost::relinquish(holder);
    }
    UdpAddress::setDefaultPort(UdpAddress::kDefaultPort);
    return ok;
}

[[maybe_unused]] const bool kRegistered = PreviewRows::add("45 image-quality settings dialogs", &runImageQualityDialogs);

} // namespace
