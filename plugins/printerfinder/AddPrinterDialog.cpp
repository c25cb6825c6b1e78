// The add-printer dialog: the search behind the loading dialog, the lists it found, and the
// buttons that follow the network list's selection.
#include "AddPrinterPlugin.h"
#include "InstalledPrinters.h"
#include "LookupPrinters.h"

#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "services/logger/Logger.h"
#include "snmp/SnmpDefaults.h"
#include "ui/components/Toolkit.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/lists/ListViewData.h"

namespace Qvist {

namespace {

const wchar_t kDialog[] = L"chrome://addprinter/content/dlg_addprinter.xul";
const wchar_t kLoading[] = L"chrome://addprinter/content/dlg_loading.xul";
const char kSettings[] = "chrome://addprinter/content/addprinter.xml";

template <class T> SmartPtr<T> find(XUL::GUI& tree, const wchar_t* id) {
    return SmartPtr<T>(tree.findComponent(id));
}

} // namespace

void AddPrinterPlugin::onShowAddPrinter(EventArg<XUL::Button>) {
    UIHost& host = uiHost();
    dialogGui = gui->openSubDialog(kDialog);
    if (!dialogGui)
        return;
    networkPrinters = find<XUL::ListView>(*dialogGui, L"NetworkPrinters");
    addPrinterButton = find<XUL::Button>(*dialogGui, L"AddPrinter");
    printerInfoButton = find<XUL::Button>(*dialogGui, L"PrinterInfo");
    driversList = find<XUL::ComboBox>(*dialogGui, L"DriversList");
    SmartPtr<XUL::SubDialog> root(dialogGui->getRoot());
    okButton = root ? root->getOKButton() : SmartPtr<XUL::Button>();
    cancelButton = root ? root->getCancelButton() : SmartPtr<XUL::Button>();
    if (!networkPrinters || !addPrinterButton || !printerInfoButton || !driversList) {
        host.log().print(Services::Logger::kError, "Add printer: the dialog lacks a control\n");
        return;
    }
    addPrinterButton->onClick.connect(this, &AddPrinterPlugin::onAddPrinter);
    printerInfoButton->onClick.connect(this, &AddPrinterPlugin::onPrinterInfo);
    networkPrinters->onSelect.connect(this, &AddPrinterPlugin::onNetworkPrinterSelected);
    if (root)
        root->helpRequested.connect(this, &AddPrinterPlugin::onHelp);
    for (const SmartPtr<XUL::Visible>& control :
         {SmartPtr<XUL::Visible>(addPrinterButton), SmartPtr<XUL::Visible>(printerInfoButton),
          SmartPtr<XUL::Visible>(okButton), SmartPtr<XUL::Visible>(cancelButton),
          SmartPtr<XUL::Visible>(networkPrinters), SmartPtr<XUL::Visible>(driversList)})
        if (control)
            control->setEnabled(false);
    SmartPtr<XUL::DefaultListViewData> searching(new XUL::DefaultListViewData());
    for (const wchar_t* column : {L"$IDS_OTHER_DISCPRN_NAME;", L"$IDS_OTHER_DISCPRN_LOCATION;",
                                  L"$IDS_OTHER_DISCPRN_MODEL;", L"$IDS_OTHER_DISCPRN_STATUS;"})
        searching->addColumn(column);
    searching->push_back(
        XUL::DefaultListViewItem(L"Searching...", nullptr, {L"Searching...", L"", L"", L""}));
    networkPrinters->setData(searching);
    SmartPtr<XUL::DefaultListData> drivers(new XUL::DefaultListData());
    drivers->push_back(XUL::DefaultListItem(L"Searching ...", L""));
    driversList->setData(drivers);

    PropertyManager& settings = getSettings();
    try {
        if (SmartPtr<BackingStore> store = host.getToolkit()->getURLResolver().resolve(kSettings))
            settings.load(store);
    } catch (const Exception& e) {
        host.log().print(Services::Logger::kWarning, "Add printer: no settings: " + e.repr() + "\n");
    }
    SmartPtr<XUL::GUI> loadingGui = gui->openSubDialog(kLoading);
    if (!loadingGui)
        return;
    loadingDialog = SmartPtr<XUL::SubDialog>(loadingGui->getRoot());
    if (!loadingDialog)
        return;
    loadingDialog->setClosable(false);
    const std::string community = settings.exists("SNMPCommunity") ? settingText(settings["SNMPCommunity"])
                                                                   : SnmpDefaults::readCommunity();
    LookupPrinters lookup(
        host, loadingDialog, host.getToolkit(), settingTextW(host.getConfig()["orvelle.printer.name"]),
        settingText(settings["BroadcastAddress"]), static_cast<int>(settings["BroadcastPort"]),
        static_cast<int>(settings["BroadcastTimeout"]), community);
    lookup.signal.connect(this, &AddPrinterPlugin::onPrintersFound);
    lookup.start();
    loadingGui->show();
    lookup.join(INFINITE);
    if (!lookup.result.stopped && lookup.result.printers && lookup.result.drivers)
        lookup.signal.emit(lookup.result);
}

void AddPrinterPlugin::onPrintersFound(PrintersListArg arg) {
    if (arg.stopped)
        return;
    networkPrinters->setData(arg.printers);
    driversList->setData(arg.drivers);
    for (const SmartPtr<XUL::Visible>& control :
         {SmartPtr<XUL::Visible>(networkPrinters), SmartPtr<XUL::Visible>(driversList),
          SmartPtr<XUL::Visible>(okButton), SmartPtr<XUL::Visible>(cancelButton)})
        if (control)
            control->setEnabled(true);
    if (arg.printers->size() > 0) {
        addPrinterButton->setEnabled(true);
        printerInfoButton->setEnabled(true);
    }
    loadingDialog->close();
    dialogGui->show();
}

PrinterData* AddPrinterPlugin::selectedPrinter() const {
    SmartPtr<PrintersListData> printers(networkPrinters ? networkPrinters->getData() : nullptr);
    if (!printers || printers->selectedIndex() >= printers->size())
        return nullptr;
    return &printers->at(printers->selectedIndex());
}

void AddPrinterPlugin::onNetworkPrinterSelected(EventArg<XUL::ListView>) {
    const PrinterData* printer = selectedPrinter();
    if (!printer) {
        addPrinterButton->setEnabled(false);
        printerInfoButton->setEnabled(false);
        return;
    }
    printerInfoButton->setEnabled(true);
    bool installed = false;
    for (const InstalledPrinter& each : installedPrinters())
        installed = installed || each.name == printer->name;
    addPrinterButton->setEnabled(!installed);
}

} // namespace Qvist
