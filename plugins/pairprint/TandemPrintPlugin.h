// The tandem print plug-in ("tandemprint"): a job's copies go to up to two partner printers of
// the family as well, each printing them all ("Relay") or its share of the total ("Split").
// In the document property sheet it hooks the Others tab's "but_selectOutMfp" (the partner
// dialog) and the tab's accept (the settings file the job names in "TandemConfigFile", which the
// pipeline's tandem stage reads); for print tickets it converts its features through the schema
// fragment of its package, the file's path only while tandem printing is on. At print time
// ("PrePrint") it offers a held job of a device that does not answer to the printer's
// alternative printer.
#pragma once
#include "core/EventArg.h"
#include "core/SmartPtr.h"
#include "dom/INode.h"
#include "host/Host.h"
#include "model/ModelSelectionChange.h"
#include "model/SetDefaultsEventArg.h"
#include "model/UIHost.h"
#include "model/UIPlugin.h"
#include "properties/PropertyManager.h"
#include "services/Library.h"
#include "ticket/PTPlugin.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/tabs/PreAcceptEventArg.h"
#include "ui/xul/GUI.h"

#include <windows.h>
#include <wininet.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace Qvist {

class TandemPrintPlugin : public UIPlugin, public PTPlugin {
public:
    TandemPrintPlugin(Host& host, PropertyManager& settings, const std::string& name,
                      SmartPtr<Services::Library> library);
    ~TandemPrintPlugin() override;

    void create() override {}
    void initialise() override {}
    // By the host's "UIMode": the partner dialog's button and the Others tab's accept ("DocProp",
    // and "PDC" even when disabled), or the alternative-printing prompt ("PrePrint").
    void configureUI(SmartPtr<XUL::GUI> built) override;
    // Sets "pluginTandemPrint"; true when a held "xDRL" job has an alternative printer to offer.
    bool rootlessActivation() override;

    // ---- Print tickets ----
    SmartPtr<Dom::INode> getSchema() override;
    // A "PrintTicket" element in "psk"; "TandemConfigFile" is left out unless "TandemPrintOn" is
    // true, and the settings hold the path again afterwards either way.
    SmartPtr<Dom::INode> convertPMtoPT(Property& settings, PTLevel level) override;
    // The fragment's features, and "TandemPrintOn" "False" when the ticket has none.
    void convertPTtoPM(SmartPtr<Dom::INode> ticket, Property& settings) override;

    void onGuiBuilt(SmartPtr<XUL::GUI> built);
    void openTandemDialog(EventArg<XUL::Button> click);

    // ---- The settings (TandemSettings.cpp) ----
    // The eight tandem features and "TandemPrintOn" from the settings file (unless `skipFile`)
    // or, once this host has settings of its own, from those.
    void loadTandemSettings(bool skipFile);
    // The model's tandem features into `tree`, "TandemPrintOn" from the names; `tree` becomes the
    // host's settings.
    void storeTandemSettings(PropertyManager& tree);
    // The defaults into `tree` (the total the model's copies); `tree` becomes the host's settings.
    void resetTandemSettings(PropertyManager& tree);
    // The file the settings are saved to, granted and named in "TandemConfigFile"; `perJob` says
    // whether it is a job's own file. Empty when no file could be made (the feature then stays).
    std::wstring selectSettingsFile(bool& perJob);
    // The copies rule: a new copy count spread over the partners (at most 999 each).
    void applyCopies(int copies, PropertyManager* tree);
    void onCopiesChanged(ModelSelectionChange& change);
    void onSetDefaults(SetDefaultsEventArg event);
    void onOthersTabAccept(SmartPtr<XUL::PreAcceptEventArg> event);

    // ---- Alternative printing at print time (AlternativePrinting.cpp) ----
    // Whether the printer data's value names another printer that opens; for "ALTERNATIVE" it
    // records the popup request or "AlternativePrinterExist" "False".
    bool checkAlternativePrinter(const std::wstring& valueName);
    // The built signal's handler: asks the user when the device does not answer.
    void promptAlternativePrinting(SmartPtr<XUL::GUI> built);
    // Where the prompt goes among the built handlers already connected: after the user
    // authentication and one-touch prompts, at most at the end.
    size_t promptIndex(size_t handlers);

    // ---- Device alive check (DeviceAliveCheck.cpp) ----
    // True when an HTTP HEAD to the device answered 200 within the configured retries.
    bool isDeviceAlive();
    // The printer's port as the spooler has it now, asked through a handle the probe keeps.
    std::wstring alivePortName();

    // ---- Partner printers (PartnerPrinters.cpp) ----
    // The installed printers whose driver belongs to the family of the model's "Product".
    void collectPartnerPrinters();
    bool isFamilyDriver(const std::wstring& driverName);

    // The host's "UIMode" and the model's value of a feature as text.
    std::string uiMode();
    std::string modelText(const std::string& feature);
    // One transition of the changes, as a user's.
    void runTransition(std::initializer_list<std::pair<std::string, PropertyValue>> changes);
    UIHost& uiHost() { return dynamic_cast<UIHost&>(getHost()); }

    SmartPtr<XUL::GUI> gui;
    std::vector<std::wstring> partnerPrinters;
    PropertyManager tandemSettings;
    bool defaultsRestored = false;
    // The device probe's state during one call; the status callback writes the handle
    // `aliveStage` names and signals its event.
    int aliveStage = 0;
    HINTERNET openHandle = nullptr;
    HINTERNET connectionHandle = nullptr;
    HINTERNET requestHandle = nullptr;
    HANDLE connectedEvent = nullptr;
    HANDLE requestOpenedEvent = nullptr;
    HANDLE requestCompleteEvent = nullptr;
    // The printer the probe asks for its port; opened at the first probe, again when its handle
    // no longer answers.
    Printer alivePrinter;
    std::wstring alivePrinterName;

private:
    // The user's data folder and the per-user settings file in it.
    std::wstring userFolder();
    std::wstring perUserFile();
    // Extracts the package's default of the file's name into its folder when it does not exist.
    void extractIfMissing(const std::wstring& file);
    // The job's "TandemConfigFile" when it names one of this plug-in's files in the user's
    // folder (the per-user file or a per-job "tcp*.tmp"); empty otherwise.
    std::wstring ownConfigFile();
    // A new per-job file in the user's folder; empty (with a Warning) when none can be made.
    std::wstring newPerJobFile();
};

} // namespace Qvist
