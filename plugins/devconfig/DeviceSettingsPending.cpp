// Handlers that the tab connects now and whose behaviour later parts of the tab bring: the store
// and retrieval triggers, the option retrieval and the print-time prompts. Until then each leaves
// everything as it is.
#include "DeviceSettingsPlugin.h"

namespace Qvist::XUL {

void DeviceSettingsPlugin::onAccept(EventArg<TabPanel>) {}
void DeviceSettingsPlugin::onPageInitialised(RawPtr<Visible>) {}
void DeviceSettingsPlugin::onUpdateNowClicked(EventArg<Button>) {}
void DeviceSettingsPlugin::onUpdateAutomaticallyToggled(EventArg<Toggle>) {}
void DeviceSettingsPlugin::onPageActivated(EventArg<TabPage>) {}

void DeviceSettingsPlugin::promptUserAuthentication(SmartPtr<GUI>) {}
void DeviceSettingsPlugin::promptEcoPrinting(SmartPtr<GUI>) {}
void DeviceSettingsPlugin::loadSelectedDevice(const std::string&) {}

} // namespace Qvist::XUL
