#include "AddPrinterPlugin.h"

#include "kvtc/snmp/MFPStatus.h"
#include "model/Model.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"

namespace Qvist {

AddPrinterPlugin::AddPrinterPlugin(Host& host, PropertyManager& settings, SmartPtr<Services::Library> library)
    : UIPlugin(host, settings, library) {}

AddPrinterPlugin::~AddPrinterPlugin() = default;

UIHost& AddPrinterPlugin::uiHost() const {
    return static_cast<UIHost&>(const_cast<AddPrinterPlugin*>(this)->getHost());
}

std::string AddPrinterPlugin::uiMode() const {
    return settingText(uiHost().getConfig()["UIMode"]);
}

void AddPrinterPlugin::configureUI(SmartPtr<XUL::GUI> tree) {
    if (!isEnabled() && uiMode() != "PDC")
        return;
    gui = tree;
    if (uiMode() == "DocProp" || uiMode() == "PDC")
        gui->built.connect(this, &AddPrinterPlugin::onGUIBuilt);
}

void AddPrinterPlugin::onGUIBuilt(SmartPtr<XUL::GUI> tree) {
    showDialogButton = SmartPtr<XUL::Button>(tree->findComponent(L"but_addPrinter"));
    if (!showDialogButton)
        return;
    uiHost()
        .model()
        ->onSelectionChange("JobSNMPCommunication")
        .connect(this, &AddPrinterPlugin::onJobSNMPCommunicationChange);
    showDialogButton->onClick.connect(this, &AddPrinterPlugin::onShowAddPrinter);
    showDialogButton->setEnabled(isAddPrinterAvailable());
}

bool AddPrinterPlugin::isAddPrinterAvailable() {
    UIHost& host = uiHost();
    PropertyManager& initial = host.getInitialDevSettings();
    if (initial.exists("SNMPSupported") && settingText(initial["SNMPSupported"]) == "True")
        return true;
    if (uiMode() == "PDC")
        return true;
    SmartPtr<MFPStatus> device = host.getMFPStatus();
    const std::string type = device ? device->getPortType() : std::string();
    if (type == "LPT" || type == "COM" || type == "FILE" || type == "USB" || type.empty())
        return false;
    if (type == "LPR")
        return device->isResponsive(true);
    return true;
}

void AddPrinterPlugin::onJobSNMPCommunicationChange(ModelSelectionChange& change) {
    if (settingTextW(change.newValue) == L"None")
        showDialogButton->disable();
    else
        showDialogButton->setEnabled(isAddPrinterAvailable());
}

void AddPrinterPlugin::onHelp(XUL::SubDialogEventArg&) {
    showHelp();
}

} // namespace Qvist
