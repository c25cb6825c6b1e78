// The add-printer plug-in ("addprinter"): it enables the Others tab's "but_addPrinter" when
// adding a printer makes sense for the configured printer, and on a click searches the network
// behind a loading dialog and opens the add-printer dialog with what it found, from which the
// user adds a network printer or looks at its details.
#pragma once
#include "PrintersListArg.h"

#include "core/EventArg.h"
#include "model/ModelSelectionChange.h"
#include "model/UIPlugin.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/ListView.h"
#include "ui/xul/GUI.h"

#include <string>

namespace Qvist {

class UIHost;

class AddPrinterPlugin : public UIPlugin {
public:
    AddPrinterPlugin(Host& host, PropertyManager& settings, SmartPtr<Services::Library> library);
    ~AddPrinterPlugin() override;

    void create() override {}
    void initialise() override {}
    // Keeps the widget tree and waits for it to be built, in "DocProp" and "PDC" (a disabled
    // plug-in in "PDC" only).
    void configureUI(SmartPtr<XUL::GUI> gui) override;
    std::string getName() const override { return "addprinter"; }

    void onGUIBuilt(SmartPtr<XUL::GUI> gui);
    bool isAddPrinterAvailable();
    void onJobSNMPCommunicationChange(ModelSelectionChange& change);
    void onShowAddPrinter(EventArg<XUL::Button> event);
    void onPrintersFound(PrintersListArg arg);
    void onNetworkPrinterSelected(EventArg<XUL::ListView> event);
    void onHelp(XUL::SubDialogEventArg& event);
    // Adds the selected network printer with the chosen installed printer's driver.
    void onAddPrinter(EventArg<XUL::Button> event);
    // Shows the selected network printer's details.
    void onPrinterInfo(EventArg<XUL::Button> event);

    SmartPtr<XUL::GUI> gui;
    SmartPtr<XUL::GUI> dialogGui;
    SmartPtr<XUL::SubDialog> loadingDialog;
    SmartPtr<XUL::ListView> networkPrinters;
    SmartPtr<XUL::Button> addPrinterButton;
    SmartPtr<XUL::Button> printerInfoButton;
    SmartPtr<XUL::ComboBox> driversList;
    SmartPtr<XUL::Button> okButton;
    SmartPtr<XUL::Button> cancelButton;
    SmartPtr<XUL::Button> showDialogButton;

private:
    UIHost& uiHost() const;
    std::string uiMode() const;
    // The selected network printer; null when the list has no valid selection.
    PrinterData* selectedPrinter() const;
    // Tells the user that adding the printer failed with `error`.
    void tellFailure(const std::wstring& message, unsigned long error);
};

} // namespace Qvist
