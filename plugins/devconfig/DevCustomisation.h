// The driver customisation dialog: output PDL and its options, the user-interface language, the
// optional plug-ins and the eco and alternative devices. It changes the printer's settings only
// through its host's transitions; the device choices go at once into the device settings
// plug-in's settings and are put back when the dialog is cancelled.
#pragma once
#include "DeviceDialogHandlers.h"

#include "core/EventArg.h"
#include "properties/Engine.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/buttons/Toggle.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/tabs/TabPanel.h"
#include "ui/components/text/FloatTextBox.h"
#include "ui/components/statics/Label.h"
#include "ui/components/text/TextChangeEventArg.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>

namespace Qvist {

// The eco and alternative devices back in the device settings plug-in's settings as they were
// saved, each only where the configuration offers it.
void putBackSelectedDevices(const Property& config, PropertyManager& settings,
                            const std::wstring& savedAltDevice, const std::wstring& savedEcoDevice);
// A cancelled customisation: the host's model rolled back to its savepoint, then the two devices
// put back. Once per Cancel.
void restoreSelectedDevices(UIHost& host, PropertyManager& settings, const std::wstring& savedAltDevice,
                            const std::wstring& savedEcoDevice);

class DevCustomisation : public DeviceDialogHandlers {
public:
    // `gui` is the dialog's document, already open; `settings` the device settings plug-in's
    // settings.
    DevCustomisation(UIHost& host, SmartPtr<XUL::GUI> gui, PropertyManager& settings)
        : DeviceDialogHandlers(host, std::move(gui)), m_settings(settings) {}
    // The dialog that `show` opens over the tab's GUI `ownerGui`; OK rewrites `enabledPlugins`.
    DevCustomisation(UIHost& host, SmartPtr<XUL::GUI> ownerGui, PropertyManager& settings,
                     std::list<std::string>& enabledPlugins)
        : DeviceDialogHandlers(host, SmartPtr<XUL::GUI>()), m_settings(settings),
          ownerGui_(std::move(ownerGui)), enabledPlugins_(&enabledPlugins) {}
    // The handlers connected through the widget-handler base go while the whole dialog stands.
    ~DevCustomisation() override { disconnectAll(); }

    // ---- The dialog (DevCustomisationDialog.cpp) ----
    // Runs the dialog to its end under a savepoint of the host's model: OK commits, Cancel rolls
    // back and puts the device choices back.
    void show();
    // The PDL-dependent controls for the output PDL `pdl`.
    void updatePDLControls(const std::wstring& pdl);
    void onOutputPDLSelected(EventArg<XUL::ComboBox> event);
    void onComboSelected(EventArg<XUL::ComboBox> event);
    void onOutputFormatSelected(EventArg<XUL::ComboBox> event);
    void onToggleClicked(EventArg<XUL::Toggle> event);
    void onBoldValueChanged(SmartPtr<XUL::TextChangeEventArg> event);
    void onModelOutputPDL(ModelSelectionChange& change);
    void onHelp(EventArg<XUL::TabPanel> event);
    void onAccept(EventArg<XUL::TabPanel> event);
    void onCancel(EventArg<XUL::TabPanel> event);

    // ---- Plug-ins (DevCustomisationPlugins.cpp) ----
    void buildPluginList();
    void onPluginToggled(EventArg<XUL::Toggle> event);
    void onModelPluginSelection(ModelSelectionChange& change);
    void onRestorePlugins(EventArg<XUL::Button> event);

    // ---- Languages (DevCustomisationCultures.cpp) ----
    // Culture names and the locale identifiers that name their languages.
    void buildCultureTable();
    // Appends to "Localisation" one item per locale folder of the "base" package.
    void fillLocalisationList();

    // ---- Eco and alternative devices (DevCustomisationDevices.cpp) ----
    void fillDeviceChoices();
    void onAlternativeDeviceSelected(EventArg<XUL::ComboBox> event);
    void onEcoDeviceSelected(EventArg<XUL::ComboBox> event);
    // The device part of Cancel: the choices as they were when the lists were filled.
    void putBackSelectedDevices();

    // ---- Defaults (DevCustomisationRestore.cpp) ----
    void onRestorePDL(EventArg<XUL::Button> event);
    void onRestoreLanguage(EventArg<XUL::Button> event);

    std::map<std::wstring, int32_t> cultureTable;
    // The plug-in model and its engine, and the plug-ins that print PDF with whether each is on.
    SmartPtr<State::Engine> pluginEngine;
    SmartPtr<Model> pluginModel;
    std::map<std::wstring, bool> pdfPlugins;
    std::map<std::wstring, SmartPtr<XUL::CheckBox>> pluginBoxes;
    bool pdfPluginEnabled = false;
    std::wstring savedAltDevice;
    std::wstring savedEcoDevice;

private:
    std::string modelValue(const std::string& feature);
    bool configFlag(const std::string& key);
    void runOne(const std::string& feature, const PropertyValue& value);
    // Appends the printers to the combo box, selecting `remembered` when it is one of them.
    void offerPrinters(const std::string& comboId, const std::vector<std::wstring>& printers,
                       const std::wstring& remembered);
    void storeChoice(const char* key, EventArg<XUL::ComboBox>& event);
    // The device defaults document, with the XML customisation laid over it; false, with a
    // Warning naming the file, when it cannot be read.
    bool loadDeviceDefaults(PropertyManager& defaults);

    // Steps of `show`.
    void findControls();
    void connectControls();
    void connectModel();
    void applyOpeningPDL();
    // The id of the selected item of the combo box of `event`; empty without one.
    static std::wstring selectedId(EventArg<XUL::ComboBox>& event);
    void runSelection(EventArg<XUL::ComboBox>& event);
    void warnMissing(const char* id);
    // Runs the transition on the plug-in model `rounds` times.
    void settlePlugins(SmartPtr<State::Transition> transition, int rounds, bool includeNoOps);
    void placePluginBoxes(const std::multimap<int, SmartPtr<XUL::CheckBox>>& standard,
                          const std::multimap<int, SmartPtr<XUL::CheckBox>>& other);
    // Tells the plug-in of that name, when it listens, that it was switched; whether it listens.
    bool notifyPlugin(const std::string& name, bool enabled);
    // OK: the ticked plug-ins and the hidden ones the plug-in model keeps, sorted.
    void writeEnabledPlugins();
    void tellPluginsTheirKeptState();
    void setBoldGroupEnabled(bool enabled);

    PropertyManager& m_settings;
    SmartPtr<XUL::GUI> ownerGui_;
    std::list<std::string>* enabledPlugins_ = nullptr;
    // The plug-ins told of a switch while the dialog is open, with their state before the first.
    std::map<std::string, bool> toldPlugins_;
    SmartPtr<XUL::ComboBox> outputPDL_;
    SmartPtr<XUL::Label> outputFormatLabel_;
    SmartPtr<XUL::ComboBox> outputFormat_;
    SmartPtr<XUL::CheckBox> printErrorInfo_;
    SmartPtr<XUL::CheckBox> compressBitmap_;
    SmartPtr<XUL::CheckBox> jpegCompression_;
    SmartPtr<XUL::Label> boldLabel_;
    SmartPtr<XUL::FloatTextBox> boldValue_;
    SmartPtr<XUL::Label> boldUnit_;
    SmartPtr<XUL::ComboBox> alternativeDevices_;
    SmartPtr<XUL::ComboBox> ecoDevices_;
};

} // namespace Qvist
