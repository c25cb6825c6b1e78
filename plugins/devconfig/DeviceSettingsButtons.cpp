// The tab's four settings buttons: each opens its neighbour's dialog for the printer's host, the
// tab's GUI and the plug-in's settings, and lets it go when it closes.
#include "DeviceSettingsPlugin.h"

#include "devdialogs/DeviceDialogs.h"

namespace Qvist::XUL {

void DeviceSettingsPlugin::onDrawerSettingsClicked(EventArg<Button>) {
    DeviceDialogs::make()->devDrawerSettings(uiHost(), m_gui, getSettings());
}

void DeviceSettingsPlugin::onAccountSettingsClicked(EventArg<Button>) {
    DeviceDialogs::make()->devAccountSettings(uiHost(), m_gui, getSettings());
}

void DeviceSettingsPlugin::onUserPaperTypeSettingsClicked(EventArg<Button>) {
    DeviceDialogs::make()->devUserPaperTypeSettings(uiHost(), m_gui, getSettings());
}

void DeviceSettingsPlugin::onCustomisationClicked(EventArg<Button>) {
    DeviceDialogs::make()->devCustomisation(getHost(), m_gui, getSettings(), &m_enabledPlugins);
}

} // namespace Qvist::XUL
