#include "DeviceDialogPictures.h"

#include "DemoPrinter.h"
#include "DialogUser.h"
#include "DocumentSheet.h"

#include "core/Exception.h"
#include "core/File.h"
#include "core/Printer.h"
#include "core/TextConv.h"
#include "devdialogs/DeviceDialogs.h"
#include "host/IPlugin.h"
#include "model/Model.h"
#include "model/QvistObj.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "properties/Transition.h"
#include "services/Archive.h"
#include "services/URLResolver.h"
#include "snmp/DiscoveryTargets.h"
#include "snmp/UdpAddress.h"
#include "tessel/MdnsTargets.h"
#include "testing/BroadcastRelay.h"
#include "testing/HttpServer.h"
#include "testing/MdnsResponder.h"
#include "testing/SnmpAgent.h"
#include "ui/components/Toolkit.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/tabs/TabPanel.h"
#include "ui/xul/GUI.h"

#include <qvplatform/Controls.h>
#include <qvplatform/Paths.h>
#include <qvplatform/PrintSystemSheet.h>
#include <qvplatform/Spooler.h>
#include <qvplatform/Threads.h>
#include <qvplatform/Windows.h>
#include <qvplatform/Winsock.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <cstring>
#include <functional>
#include <list>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

const wchar_t* const kPrinter = L"Device Dialogs Printer";
const wchar_t* const kDriverFolder = L"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\devicedialogs";

// The printer with both packages on a local port, so that the local discovery has a port to move
// it from, with the eco proposal, so that the customisation has its eco page, and with a package
// of three optional plug-ins for the customisation to offer; the "addprinter" package, whose
// loading dialog the discovery shows, beside them.
void installPrinter(const std::string& programs) {
    addBasePackagePrinter({kPrinter,
                           L"Qvist Device Dialogs Driver",
                           L"LPT1:",
                           kDriverFolder,
                           L"qvdevdialogs",
                           {},
                           "<Configuration><Property name=\"orvelle.driver.ECOProposalSupport\" "
                           "value=\"1\"/></Configuration>\n"},
                          programs);
    const std::filesystem::path folder = QvPlatform::Paths::toHost(kDriverFolder);
    for (const auto& [package, name] : {std::pair{"packages/devicesettings", "Qd6udevicesettings.zip"},
                                        std::pair{"packages/addprinter", "Qd6uaddprinter.zip"},
                                        std::pair{"samples/options", "Qd6uoptions.zip"}})
        std::filesystem::copy_file(programs + "/" + package + ".zip", folder / name,
                                   std::filesystem::copy_options::overwrite_existing);
    PropertyManager defaults;
    defaults["ModelSelection"] = "Universal";
    defaults.save(File(std::wstring(kDriverFolder) + L"\\Qd6udevSettings.xml"));
}

// What a device dialog's user works with besides the dialogs: the device settings plug-in's
// settings and the dialogs its library brings.
class DeviceDialogUser : public DialogUser {
public:
    DeviceDialogUser(UIHost& host, SmartPtr<XUL::GUI> tab, std::string pictures, PropertyManager& settings)
        : DialogUser(host, std::move(tab), std::move(pictures), L"devicesettings",
                     {{L"dlg_loading", L"addprinter"}, {L"dlg_snmpsettings", L"base"}}),
          settings(settings), dialogs(DeviceDialogs::make()) {}

    PropertyManager& settings;
    std::unique_ptr<DeviceDialogs> dialogs;
};

// Two printers on loopback addresses at one agent port, the loopback broadcast relayed to them,
// and the discovery's broadcasts pointed at loopback with short waits; all put back at the end.
class LoopbackPrinters {
public:
    LoopbackPrinters() {
        for (const auto& [address, product, location] :
             {std::tuple{"127.0.0.20", "KESTROVA VELORA2025", "Floor 1"},
              std::tuple{"127.0.0.21", "KESTROVA VELORA4520", "Floor 2"}}) {
            auto agent = std::make_unique<QvTesting::SnmpAgent>();
            agent->listenIPv4 = address;
            agent->listenIPv6 = "";
            agent->fixedPort = agents_.empty() ? 0 : agents_.front()->port();
            agent->sysLocation = location;
            agent->setString("OID_VornGeneralDpModel", product);
            agent->start();
            addresses_.push_back(address);
            agents_.push_back(std::move(agent));
        }
        relay_ = std::make_unique<QvTesting::BroadcastRelay>("127.255.255.255", port(), addresses_);
        UdpAddress::setDefaultPort(port());
        DiscoveryTargets targets;
        targets.ipv4 = "127.255.255.255";
        targets.ipv6 = "::1";
        targets.timeoutSeconds = 5;
        setDiscoveryTargets(targets);
        // Device queries wait 0.6 s instead of 3, the broadcasts 1 s.
        scale_ = QvPlatform::timeoutScale();
        QvPlatform::setTimeoutScale(0.2);
        QvPlatform::Winsock::setLoopbackOnly(true);
    }
    ~LoopbackPrinters() {
        QvPlatform::Winsock::setLoopbackOnly(false);
        QvPlatform::setTimeoutScale(scale_);
        setDiscoveryTargets(DiscoveryTargets());
        UdpAddress::setDefaultPort(UdpAddress::kDefaultPort);
        relay_.reset();
        for (const auto& agent : agents_)
            agent->stop();
    }
    uint16_t port() const { return agents_.front()->port(); }
    const std::vector<std::string>& addresses() const { return addresses_; }

private:
    std::vector<std::unique_ptr<QvTesting::SnmpAgent>> agents_;
    std::vector<std::string> addresses_;
    std::unique_ptr<QvTesting::BroadcastRelay> relay_;
    double scale_ = 1;
    // The loading dialog's loop idles while the search runs.
    Win::ScopedIdleTurnLimit idleTurns_{2000};
};

const std::wstring kLocalDiscovery = L"dlg_localdiscovery";
const DialogPath kDiscoverySettings{kLocalDiscovery, L"dlg_discoverysettings"};
const DialogPath kManualSelection{kLocalDiscovery, L"dlg_manualselection"};

// The local discovery as the tab opens it for a printer it cannot reach: the discovery settings
// on first use for the maker's brand, a descending range and its message, the range corrected;
// a manual selection; Start behind the loading dialog finding both printers; the first chosen and
// OK, which moves the printer to a Standard TCP/IP port for it. The loading dialog's loop idles
// while the search runs: its turns are only looked at.
void localDiscovery(DeviceDialogUser& user) {
    LoopbackPrinters printers;
    size_t listed = 0;
    const std::vector<DialogUser::Step> steps = {
        user.click(kLocalDiscovery, L"btn_DiscoverySettings"),
        user.picture("discoverysettings", "the discovery settings dialog on first use for the maker's brand"),
        user.click(kDiscoverySettings, L"rdb_discovery_range"),
        user.type(kDiscoverySettings, L"edt_discovery_ipv4from", L"127.0.0.21"),
        user.type(kDiscoverySettings, L"edt_discovery_ipv4to", L"127.0.0.20"),
        user.press(kDiscoverySettings, true),
        user.picture("invalidiprange", "the message of a descending IPv4 range"),
        user.press({kLocalDiscovery, L"dlg_discoverysettings", L"dlg_invalidiprange"}, true),
        user.type(kDiscoverySettings, L"edt_discovery_ipv4from", L"127.0.0.20"),
        user.type(kDiscoverySettings, L"edt_discovery_ipv4to", L"127.0.0.21"),
        user.press(kDiscoverySettings, true),
        user.click(kLocalDiscovery, L"btn_ManualSelection"),
        user.type(kManualSelection, L"edt_ManSelName", L"Front desk"),
        user.type(kManualSelection, L"edt_manual_ipv4", L"127.0.0.20"),
        user.picture("manualselection", "the manual selection of a printer by its address"),
        user.press(kManualSelection, true),
        user.click(kLocalDiscovery, L"btn_StartDiscovery"),
        [&](const Win::LoopTurn&) {
            HWND list = user.window(kLocalDiscovery, L"lib_LocalDiscovery");
            listed = Win::listViewRows(list).size();
            Win::clickListViewRow(list, 0);
        },
        user.picture("localdiscovery", "the local discovery dialog listing the two printers found"),
        user.press(kLocalDiscovery, true)};
    size_t next = 0;
    bool loadingPictured = false;
    bool reached = false;
    Win::installScriptedUser([&](const Win::LoopTurn& turn) {
        if (turn.window && turn.window == user.rootWindow({kLocalDiscovery, L"dlg_loading"})) {
            if (!loadingPictured)
                user.snapshot(turn.window, "loading", "the loading dialog while the discovery searches");
            loadingPictured = true;
            return;
        }
        if (next < steps.size())
            steps[next++](turn);
    });
    reached = user.dialogs->devLocalDiscovery(user.host, user.page, user.settings);
    Win::installScriptedUser({});
    const auto printer = QvPlatform::Spooler::printer(kPrinter);
    std::printf("  local discovery: %zu printers listed; OK %s; the printer's port is now %s\n", listed,
                reached ? "reached the first" : "reached no printer",
                printer ? narrow(printer->setup.port).c_str() : "(no printer)");
    user.ok = user.ok && reached && loadingPictured && next == steps.size() && listed == 2;
}

// The customisation dialog: a picture of each of its pages (with the "Effects" plug-in switched
// on on the first), then Cancel.
void customisation(DeviceDialogUser& user) {
    std::list<std::string> enabled;
    size_t pages = 0;
    user.run({[&](const Win::LoopTurn& turn) {
                 SmartPtr<XUL::GUI> dialog = user.gui(L"dlg_customisation");
                 SmartPtr<XUL::TabPanel> panel = dialog ? dialog->getRoot() : SmartPtr<XUL::Visible>();
                 if (!panel)
                     return;
                 for (const auto& page : panel->getPages()) {
                     Win::selectSheetTab(turn.window, static_cast<int>(pages++));
                     std::wstring name = page->getId();
                     for (const wchar_t* cut : {L"customization_", L"_tab"})
                         if (const size_t at = name.find(cut); at != std::wstring::npos)
                             name.erase(at, std::wcslen(cut));
                     // The user switches the "Effects" plug-in on.
                     if (name == L"plugins")
                         Win::click(user.window(L"dlg_customisation", L"effect"));
                     user.snapshot(turn.window, "customisation-" + narrow(name),
                                   "the customisation dialog's page " + narrow(page->getId()));
                 }
                 Win::pressSheetButton(turn.window, IDCANCEL);
             }},
             [&] { user.dialogs->devCustomisation(user.host, user.page, user.settings, &enabled); });
    user.ok = user.ok && pages > 0;
}

void setModel(UIHost& host, const std::vector<std::pair<const char*, const char*>>& values) {
    SmartPtr<State::Transition> transition(new State::Transition());
    for (const auto& [feature, value] : values)
        transition->addValueTransition(feature, PropertyValue(value));
    host.doTransition(transition, false, false);
}

std::string modelText(UIHost& host, const char* feature) {
    return settingText(host.model()->getValue(feature));
}

// The drawer paper settings of a model that offers the printer's custom forms, with two of them
// and a user paper type named by the user: the second custom form chosen for drawer 3, then
// Cancel, which puts both values back.
void drawerSettings(DeviceDialogUser& user) {
    for (const wchar_t* form : {L"Demo Postcard", L"Demo Banner"})
        QvPlatform::Spooler::addForm({form, FORM_USER, form[5] == L'P' ? 100000 : 210000, 148000});
    setModel(user.host, {{"ModelSelection", "Dunmere"}, {"CvNModel", "True"}, {"UserType3", "Glossy"}});
    const DialogPath dialog(L"dlg_drawerSettings");
    std::string chosen;
    user.run({[&](const Win::LoopTurn&) {
                  // The row of the form among the shown items of drawer 3's sizes.
                  SmartPtr<XUL::ComboBox> box(user.gui(dialog)->findComponent(L"Drawer3_PaperSize"));
                  SmartPtr<XUL::DefaultListData> items(box->getData());
                  int row = 0;
                  for (uint64_t i = 0; i < items->size() && items->at(i).getId() != L"Custom_Demo Banner";
                       ++i)
                      row += items->at(i).isHidden() ? 0 : 1;
                  Win::chooseComboRow(user.window(dialog, L"Drawer3_PaperSize"), row);
                  Win::pump();
                  chosen = modelText(user.host, "CustomDrawer3_PaperSize") + "\" (" +
                           modelText(user.host, "Drawer3_PaperSize") + ")";
              },
              user.picture("drawersettings", "the drawer paper settings dialog with two custom forms"),
              user.press(dialog, false)},
             [&] { user.dialogs->devDrawerSettings(user.host, user.page, user.settings); });
    std::printf("  drawer settings: drawer 3 took the custom form \"%s; after Cancel it holds %s\n",
                chosen.c_str(), modelText(user.host, "Drawer3_PaperSize").c_str());
    user.ok = user.ok && chosen == "Demo Banner\" (Custom)" &&
              modelText(user.host, "Drawer3_PaperSize") != "Custom";
}

// The user paper types: a name given to the fourth type and its base type chosen, then OK.
void userPaperTypes(DeviceDialogUser& user) {
    const DialogPath dialog(L"dlg_userPaperTypes");
    user.run({user.type(dialog, L"UserType4", L"Recycled card"),
              // The name is committed when the focus leaves its box.
              [&](const Win::LoopTurn&) {
                  SetFocus(user.window(dialog, L"UserType4_BasePaperType"));
                  Win::pump();
              },
              user.choose(dialog, L"UserType4_BasePaperType", 7),
              user.picture("userpapertypes", "the user paper types dialog with a named type"),
              user.press(dialog, true)},
             [&] { user.dialogs->devUserPaperTypeSettings(user.host, user.page, user.settings); });
    std::printf("  user paper types: type 4 is \"%s\", based on %s\n",
                modelText(user.host, "UserType4").c_str(),
                modelText(user.host, "UserType4_BasePaperType").c_str());
    user.ok = user.ok && modelText(user.host, "UserType4") == "Recycled card";
}

const std::wstring kAccount = L"dlg_accountSettings";
const DialogPath kLdapServers{kAccount, L"dlg_ldapserverSettings"};

// The account settings of a model that allows LDAP: LDAP chosen, two servers added in the LDAP
// server dialog and kept with its OK, then the account dialog cancelled, which puts every
// setting back.
void accountSettings(DeviceDialogUser& user) {
    PropertyManager& model = user.host.model()->toPropManager();
    const std::vector<std::string> features{"ModelSelection", "Cv3Model", "UserAuthenticationType",
                                            "LDAPServerNames"};
    std::vector<PropertyValue> before;
    for (const std::string& feature : features)
        before.push_back(user.host.model()->getValue(feature));
    model["ModelSelection"] = "EX-VQ";
    model["Cv3Model"] = "False";
    model["UserAuthenticationType"] = "None";
    model["LDAPServerNames"] = "";
    size_t servers = 0;
    std::string chosen;
    user.run({user.choose(kAccount, L"UserAuthenticationType", 4),
              user.click(kAccount, L"btn_LDAPServerSettings"),
              user.type(kLdapServers, L"ServerName", L"ldap1.example.test"),
              user.click(kLdapServers, L"button_addserver"),
              user.type(kLdapServers, L"ServerName", L"ldap2.example.test"),
              user.click(kLdapServers, L"button_addserver"),
              [&](const Win::LoopTurn&) {
                  servers = Win::listViewRows(user.window(kLdapServers, L"ServersList")).size();
              },
              user.picture("ldapserversettings", "the LDAP server dialog with two servers"),
              user.press(kLdapServers, true),
              [&](const Win::LoopTurn&) { chosen = modelText(user.host, "UserAuthenticationType"); },
              user.picture("accountsettings", "the account settings dialog with LDAP chosen"),
              user.press(kAccount, false)},
             [&] { user.dialogs->devAccountSettings(user.host, user.page, user.settings); });
    const bool putBack = modelText(user.host, "UserAuthenticationType") == "None";
    std::printf("  account settings: \"%s\" chosen, %zu LDAP servers listed; Cancel %s\n", chosen.c_str(),
                servers, putBack ? "put the settings back" : "left settings changed");
    for (size_t i = 0; i < features.size(); ++i)
        model[features[i]] = before[i];
    user.ok = user.ok && chosen == "LDAP" && servers == 2 && putBack;
}

const std::wstring kFennick = L"dlg_fennick";
const DialogPath kFennickDetails{kFennick, L"dlg_fennickdetails"};

// The download-service dialog with discovery on, opened on a service that the demo serves on
// loopback with three packages: a download service announced over mDNS on loopback listed beside
// the starting one, whose row is selected; the package details of the starting service; then the
// announced service chosen, whose check fails, the question answered No (the dialog stays open
// with the address selected), and Cancel.
void downloadService(DeviceDialogUser& user) {
    QvTesting::HttpServer service;
    service.script("/plugins/packages.json",
                   {200, R"({"Qv3Packages": [
        {"path": "finisher", "Type": "plugin", "Archive": "finisher.zip", "Namespace": "qv.finisher",
         "Metadata": {"Description": "Finisher options", "DeployVersion": "2.1"}, "size": 48128},
        {"path": "branding", "Type": "customisation", "Archive": "branding.zip", "Namespace": "qv.branding",
         "Version": "1.4", "size": 1536, "enable": {"cond": "licensed"}},
        {"path": "papers", "Type": "userdata", "Archive": "papers.cfp", "Namespace": "qv.papers",
         "Version": "3.0", "size": 2048, "enable": [{"cond": "true"}]}]})"});
    QvTesting::MdnsResponder announcer(QvTesting::MdnsResponder::Listen::Loopback, {{"Office Fennick Server 2"}});
    const TesselControl::MdnsTargets targets = TesselControl::mdnsTargets();
    TesselControl::setMdnsTargets({{"127.0.0.1"}, announcer.port()});
    PropertyManager& config = user.host.getConfig();
    const PropertyManager before = config;
    config["orvelle.fennick.discovery"] = "true";
    config["orvelle.fennick.serverdetails"] = "1";
    config["orvelle.fennick.download"] = 1;
    size_t listed = 0, packages = 0;
    bool asked = false;
    std::wstring question;
    user.run({[&](const Win::LoopTurn&) {
                  // The announcement arrives through the bus's thread.
                  HWND list = user.window(kFennick, L"FennickLocations");
                  for (int turn = 0; turn < 100000 && Win::listViewRows(list).size() < 2; ++turn)
                      Win::pump();
                  listed = Win::listViewRows(list).size();
              },
              user.picture("fennick", "the download-service dialog with a service found and the starting one selected"),
              user.click(kFennick, L"FennickDetails"),
              [&](const Win::LoopTurn&) {
                  packages = Win::listViewRows(user.window(kFennickDetails, L"FennickPackageDetails")).size();
              },
              user.picture("fennickdetails", "the package details of the starting service"),
              user.press(kFennickDetails, true),
              [&](const Win::LoopTurn&) { Win::clickListViewRow(user.window(kFennick, L"FennickLocations"), 1); },
              user.press(kFennick, true),
              [&](const Win::LoopTurn& turn) {
                  asked = turn.loop == "MessageBox";
                  if (asked)
                      question = Win::messageBoxes().back().text;
                  Win::answerMessageBox(IDNO);
              },
              user.picture("fennickurirefused", "the dialog kept open after the failed check's No, the address selected"),
              user.press(kFennick, false)},
             [&] {
                 user.dialogs->devFennick(user.host, user.page, L"Demo service", widen(service.url("/")));
             });
    config = before;
    TesselControl::setMdnsTargets(targets);
    std::printf("  download service: %zu services listed, %zu packages in the details; the failed check asked \"%s\"\n",
                listed, packages, narrow(question).c_str());
    user.ok = user.ok && listed == 2 && packages == 3 && asked;
}

// Each device dialog's user, in the order the pictures are taken.
const std::vector<std::function<void(DeviceDialogUser&)>>& deviceDialogUsers() {
    static const std::vector<std::function<void(DeviceDialogUser&)>> users = {
        customisation, drawerSettings, userPaperTypes, accountSettings, downloadService, localDiscovery};
    return users;
}

} // namespace

bool runDeviceDialogPictures(const std::string& programs, const std::string& pictures) {
    installPrinter(programs);
    std::filesystem::create_directories(pictures);
    std::printf(
        "\nThe device settings package's dialogs: printer \"%s\" with the base and devicesettings "
        "packages; its host runs in \"DevProp\" and each dialog opens over the device settings tab.\n",
        narrow(kPrinter).c_str());
    bool ok = false;
    try {
        SmartPtr<QvistObj> holder = UIHost::acquire(Printer(kPrinter), L"devicedialogs");
        UIHost& host = *holder->get();
        Win::PrintSystemSheet sheet;
        runInSheet(host, sheet, "DevProp");
        PropertyManager none;
        PropertyManager* settings = &none;
        for (const SmartPtr<IPlugin>& plugin : host.getPluginList())
            if (plugin->getName() == "devicesettings")
                settings = &plugin->getSettings();
        DeviceDialogUser user(host, host.getGUI(), pictures, *settings);
        runUsersInSheet(sheet, user, deviceDialogUsers());
        ok = user.ok && settings != &none;
    } catch (const Exception& e) {
        std::fprintf(stderr, "qvdemo: the device dialogs cannot be shown: %s\n", e.repr().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qvdemo: the device dialogs cannot be shown: %s\n", e.what());
    }
    UIHost::relinquishAll();
    const std::string census = Win::censusReport();
    if (!census.empty())
        std::printf("  the window manager's census after the device dialogs: %s\n", census.c_str());
    return ok && census.empty();
}
