// The device settings tab plug-in: the printer model and its installed options on the device
// property sheets ("DevProp") and in the driver customisation ("PDC"), and the print-time user
// authentication and eco printing prompts ("PrePrint"). Every handler of the tab is a member,
// connected to a framework or model signal by `configureUI` and the tab's set-up; the plug-in
// reads settings through the printer's UI host and changes them only through its transitions.
#pragma once
#include "core/EventArg.h"
#include "core/Signal.h"
#include "core/SmartPtr.h"
#include "core/TextConv.h"
#include "model/ModelEnableChange.h"
#include "model/ModelSelectionChange.h"
#include "model/UIHost.h"
#include "model/UIPlugin.h"
#include "previews/MFPBitmap.h"
#include "properties/PropertyManager.h"
#include "properties/Transition.h"
#include "services/Library.h"
#include "services/logger/Logger.h"
#include "ui/components/base/Visible.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/buttons/Toggle.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/tabs/TabPage.h"
#include "ui/components/tabs/TabPanel.h"
#include "ui/xul/GUI.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace Qvist::XUL {

class DeviceSettingsPlugin : public UIPlugin {
public:
    DeviceSettingsPlugin(Host& host, const std::string& name, PropertyManager& settings,
                         SmartPtr<Services::Library> package);
    ~DeviceSettingsPlugin() override;

    void create() override {}
    void initialise() override {}
    // By "UIMode": the tab and its set-up ("DevProp" with the root tab panel part, "PDC"), the
    // print-time prompts ("PrePrint"), or nothing.
    void configureUI(SmartPtr<GUI> gui) override;
    // Whether the print-time prompts are needed: the device asks for the user's name and
    // password, or an eco device is proposed (which `checkEcoDevice` then notes in the model).
    bool rootlessActivation() override;

    // What `configureUI` and the set-up connected, in order: "<row> <handler>" for the rows of
    // the tab's connection table, "front <handler>" and "<handler>" for the print-time prompts.
    const std::vector<std::string>& connections() const { return connections_; }

    // ---- Set-up, first display and defaults (DeviceSettingsSetup.cpp, DeviceSettingsShow.cpp) ----
    void onGUIBuilt(SmartPtr<GUI> gui);
    void onTabPanelShown(EventArg<Visible> event);
    void onRestoreDefaults(EventArg<Button> event);
    void updateRetrievalControls();
    void onUserPaperTypeModelChange(ModelSelectionChange& change);

    // ---- Shared handlers (DeviceSettingsHandlers.cpp, DeviceSettingsButtons.cpp) ----
    void onHelpClicked(EventArg<TabPanel> event);
    void onCancelClicked(EventArg<TabPanel> event);
    void applyConfigSettings();
    void onCheckBoxFeatureChange(ModelSelectionChange& change);
    void onOptionItemEnableChange(ModelEnableChange& change);
    void onOptionComboChanged(EventArg<ComboBox> event);
    void applyAdminRights();
    void hideDisabledModels(SmartPtr<ComboBox> modelNumber, const PropertyManager& config);
    void onDrawerSettingsClicked(EventArg<Button> event);
    void onAccountSettingsClicked(EventArg<Button> event);
    void onUserPaperTypeSettingsClicked(EventArg<Button> event);
    void onCustomisationClicked(EventArg<Button> event);

    // ---- Settings stores and retrieval triggers (DeviceSettingsStore.cpp) ----
    void onAccept(EventArg<TabPanel> event);
    void onPageInitialised(RawPtr<Visible> page);
    void onUpdateNowClicked(EventArg<Button> event);
    void onUpdateAutomaticallyToggled(EventArg<Toggle> event);
    // ---- Option retrieval (DeviceSettingsRetrieval.cpp) ----
    // Retrieves behind the progress dialog with the update controls disabled meanwhile; after a
    // failure offers to search the network for the printer.
    void updateNow();
    // Retrieves when a retrieval is pending, then offers the search after a failed one.
    void onPageActivated(EventArg<TabPage> event);
    void offerLocalDiscovery();
    // ---- Handlers of the option-dependent control states ----
    void onOptionSelectionChange(ModelSelectionChange& change);
    void onFinisherModelChange(ModelSelectionChange& change);
    void onOptionListEnableChange(ModelEnableChange& change);
    void onInserterUnitEnableChange(ModelEnableChange& change);
    void onOptionCheckBoxEnableChange(ModelEnableChange& change);
    void onModelNumberEnableChange(ModelEnableChange& change);
    void onUpdateAutomaticallyEnableChange(ModelEnableChange& change);
    void onAccountSettingsEnableChange(ModelEnableChange& change);
    void applyStoredDeviceSettings(PropertyManager& settings);
    // Tab option handlers and version information.
    void onInserterUnitToggled(EventArg<Toggle> event);
    void onAutoDuplexingUnitToggled(EventArg<Toggle> event);
    void onHarddiskToggled(EventArg<Toggle> event);
    void onFennickClicked(EventArg<Button> event);
    void onVersionClicked(EventArg<Button> event);
    bool resetMissingDrawerCustomPapers(SmartPtr<State::Transition> transition, PropertyManager& current);
    // Whether the tab's page is the property sheet's current page.
    bool isDeviceSettingsPageCurrent();
    // Print-time prompts (DeviceSettingsPrePrint.cpp).
    // Whether the printer-data value names an installed printer other than this one; for
    // "ECODEVICE" the model then holds the proposal ("EcoDevice", "PopupEcoPrinting").
    bool checkEcoDevice(const std::wstring& valueName);
    void promptUserAuthentication(SmartPtr<GUI> gui);
    void promptEcoPrinting(SmartPtr<GUI> gui);
    // The eco ("ECODEVICE") and alternative ("ALTERNATIVE") devices chosen on the tab, in the
    // printer's data (DeviceSettingsDevices.cpp).
    void saveSelectedDevice(const std::string& valueName);
    void loadSelectedDevice(const std::string& valueName);
    // Model number choice.
    void onModelNumberComboChanged(EventArg<ComboBox> event);

    // Names of the tab's features that the defaults apply.
    std::vector<std::string> m_tabFeatures;
    // The tab's controls by key, filled by the set-up.
    std::map<std::string, SmartPtr<Visible>> m_widgets;
    SmartPtr<GUI> m_gui;
    std::list<std::string> m_enabledPlugins;
    int32_t m_retrieveResult = 0;
    std::string m_jpegCompression;
    MFPBitmap m_devicePicture;
    // 1: retrieve the device options the next time the tab page is activated.
    uint8_t m_retrievePending = 0;
    std::wstring m_printerName;
    bool m_userIsAdmin = false;
    std::wstring m_fennickName;
    // The single escape character: not read yet; empty: there is none.
    std::wstring m_fennickUri = std::wstring(1, L'\x1b');

private:
    UIHost& uiHost();
    Model& model();
    PropertyManager& config();
    std::string uiMode();
    // The model feature's value as text.
    std::string value(const std::string& feature);
    // Runs a transition of one value change, no-ops dropped, the sheet marked changed.
    void run(const std::string& feature, const PropertyValue& newValue);
    void run(SmartPtr<State::Transition> transition, bool includeNoOps = false);

    // The control of the tab document with that id and kind; null (with a Warning for a control
    // the tab needs) when it is missing or of another kind.
    template <class Kind> SmartPtr<Kind> find(const std::wstring& id, bool required = true);
    void setShown(const std::wstring& id, bool shown);
    // Connects `handler` to `signal` and notes the row.
    template <class Arg, class Target>
    void wire(int row, Signal<Arg>& signal, void (Target::*handler)(Arg), const char* name);
    // Finds the control, stores it under `key`, connects its signal's row; nothing when missing.
    template <class Kind, class Owner, class Arg>
    SmartPtr<Kind> store(const std::string& key, const std::wstring& id, int row, Signal<Arg> Owner::*signal,
                         void (DeviceSettingsPlugin::*handler)(Arg), const char* name);

    // One retrieval behind its progress dialog; its result.
    int32_t retrieve(bool notifySheet);
    void markRetrievalFailed();
    // Whether the user searched the network and chose the printer found.
    bool searchedForPrinter();

    // Steps of the set-up (DeviceSettingsSetup.cpp).
    void connectSheetSignals();
    void connectModelSignals();
    void setUpControls(const std::string& product);
    void chooseLcfGroup();
    // Enables the control of a feature while both its values are allowed.
    void enableByBothValues(const std::string& feature);
    // The check box's state as the feature's value.
    void runToggle(const std::string& feature, EventArg<Toggle> event);
    void readFennickValues();
    void resetCustomDrawers();
    // Steps of the first display and the defaults (DeviceSettingsShow.cpp).
    // The defaults document; false, with a Warning, when it cannot be opened or read.
    bool loadDefaultsDocument(PropertyManager& defaults);
    // A stored or default value of a tab feature: automatic update stays off without SNMP.
    std::string tabValue(const std::string& feature, const std::string& text);
    void applyDocumentDefaults();
    void applyFirstUse();
    void readFennickFlags();

    std::vector<std::string> connections_;
};

template <class Kind> SmartPtr<Kind> DeviceSettingsPlugin::find(const std::wstring& id, bool required) {
    SmartPtr<Kind> control(m_gui ? m_gui->findComponent(id) : SmartPtr<Visible>());
    if (!control && required)
        getHost().log().print(Services::Logger::kWarning, "Device settings tab: no control \"" + narrow(id) +
                                                              "\" of the kind it needs\n");
    return control;
}

template <class Arg, class Target>
void DeviceSettingsPlugin::wire(int row, Signal<Arg>& signal, void (Target::*handler)(Arg),
                                const char* name) {
    signal.connect(static_cast<Target*>(this), handler);
    connections_.push_back(std::to_string(row) + " " + name);
}

template <class Kind, class Owner, class Arg>
SmartPtr<Kind> DeviceSettingsPlugin::store(const std::string& key, const std::wstring& id, int row,
                                           Signal<Arg> Owner::*signal,
                                           void (DeviceSettingsPlugin::*handler)(Arg), const char* name) {
    SmartPtr<Kind> control = find<Kind>(id);
    if (!control)
        return control;
    m_widgets[key] = SmartPtr<Visible>(control);
    wire(row, static_cast<Owner&>(*control).*signal, handler, name);
    return control;
}

} // namespace Qvist::XUL
