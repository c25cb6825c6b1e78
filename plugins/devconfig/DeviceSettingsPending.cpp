// Handlers that the tab connects now and whose behaviour later parts of the tab bring: the store
// and retrieval triggers, the option retrieval, the option-dependent control states, the option
// check boxes, the download service and version information, the print-time prompts and the model
// number choice. Until then each leaves everything as it is.
#include "DeviceSettingsPlugin.h"

namespace Qvist::XUL {

void DeviceSettingsPlugin::onAccept(EventArg<TabPanel>) {}
void DeviceSettingsPlugin::onPageInitialised(RawPtr<Visible>) {}
void DeviceSettingsPlugin::onUpdateNowClicked(EventArg<Button>) {}
void DeviceSettingsPlugin::onUpdateAutomaticallyToggled(EventArg<Toggle>) {}
void DeviceSettingsPlugin::onPageActivated(EventArg<TabPage>) {}

void DeviceSettingsPlugin::onOptionSelectionChange(ModelSelectionChange&) {}
void DeviceSettingsPlugin::onFinisherModelChange(ModelSelectionChange&) {}
void DeviceSettingsPlugin::onOptionListEnableChange(ModelEnableChange&) {}
void DeviceSettingsPlugin::onInserterUnitEnableChange(ModelEnableChange&) {}
void DeviceSettingsPlugin::onOptionCheckBoxEnableChange(ModelEnableChange&) {}
void DeviceSettingsPlugin::onModelNumberEnableChange(ModelEnableChange&) {}
void DeviceSettingsPlugin::onUpdateAutomaticallyEnableChange(ModelEnableChange&) {}
void DeviceSettingsPlugin::onAccountSettingsEnableChange(ModelEnableChange&) {}
void DeviceSettingsPlugin::applyStoredDeviceSettings(PropertyManager&) {}

void DeviceSettingsPlugin::onInserterUnitToggled(EventArg<Toggle>) {}
void DeviceSettingsPlugin::onAutoDuplexingUnitToggled(EventArg<Toggle>) {}
void DeviceSettingsPlugin::onHarddiskToggled(EventArg<Toggle>) {}
void DeviceSettingsPlugin::onFennickClicked(EventArg<Button>) {}
void DeviceSettingsPlugin::onVersionClicked(EventArg<Button>) {}
bool DeviceSettingsPlugin::resetMissingDrawerCustomPapers(SmartPtr<State::Transition>, PropertyManager&) {
    return false;
}

void DeviceSettingsPlugin::promptUserAuthentication(SmartPtr<GUI>) {}
void DeviceSettingsPlugin::promptEcoPrinting(SmartPtr<GUI>) {}
void DeviceSettingsPlugin::loadSelectedDevice(const std::string&) {}

void DeviceSettingsPlugin::onModelNumberComboChanged(EventArg<ComboBox>) {}

} // namespace Qvist::XUL
