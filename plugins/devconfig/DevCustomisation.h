// The driver customisation dialog: output PDL and its options, the user-interface language, the
// optional plug-ins and the eco and alternative devices. It changes the printer's settings only
// through its host's transitions; the device choices go at once into the device settings
// plug-in's settings and are put back when the dialog is cancelled.
#pragma once
#include "DeviceDialogHandlers.h"

#include "core/EventArg.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/lists/ComboBox.h"

#include <cstdint>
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
    // `gui` is the dialog's document; `settings` the device settings plug-in's settings.
    DevCustomisation(UIHost& host, SmartPtr<XUL::GUI> gui, PropertyManager& settings)
        : DeviceDialogHandlers(host, std::move(gui)), m_settings(settings) {}
    ~DevCustomisation() override = default;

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

    PropertyManager& m_settings;
};

} // namespace Qvist
