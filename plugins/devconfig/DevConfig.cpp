/*
 * Hands the host a new settings plug-in when asked for "devicesettings", and null for any other
 * name.
 */
#include "DevConfig.h"

#include "DeviceSettingsPlugin.h"

using namespace Qvist;

IPlugin* createPlugin(Host& host, PropertyManager settings, const std::string& name, const std::string&,
                      SmartPtr<Services::Library> package) {
    if (name != "devicesettings")
        return nullptr;
    return new XUL::DeviceSettingsPlugin(host, name, settings, package);
}
