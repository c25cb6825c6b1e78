// The dialogs of the device settings tab's neighbours: the network search offer, the local
// discovery, the download-service choice, the customisation, drawer, account and user paper type
// settings. The default acts as a user who declines every dialog; the device settings plug-in puts
// the dialogs it builds in its place (`setPluginMaker`); `setMaker`
// lets a caller (a test) put dialogs of its own in their place. The maker lives in the driver library, so
// that it reaches the plug-in library the host loads at run time.
#pragma once
#include "core/SmartPtr.h"
#include "properties/PropertyManager.h"

#include <functional>
#include <list>
#include <memory>
#include <string>

namespace Qvist {

class Host;
class UIHost;
namespace XUL {
class GUI;
}

class DeviceDialogs {
public:
    using Maker = std::function<std::unique_ptr<DeviceDialogs>()>;

    DeviceDialogs() = default;
    virtual ~DeviceDialogs() = default;

    // The maker's dialogs when one is set, else the default.
    static std::unique_ptr<DeviceDialogs> make();
    // An empty maker restores the default.
    static void setMaker(Maker maker);
    // The dialogs the device settings plug-in brings while it is loaded, in place of the default
    // when no maker is set; empty when it goes.
    static void setPluginMaker(Maker maker);

    // Whether the user wants the printer searched for on the network.
    virtual bool devLdpopup(UIHost& host, SmartPtr<XUL::GUI> parent, PropertyManager& settings) {
        return false;
    }
    // Whether the user chose a discovered printer and its port was switched to it.
    virtual bool devLocalDiscovery(UIHost& host, SmartPtr<XUL::GUI> parent, PropertyManager& settings) {
        return false;
    }
    // The download-service choice, which ends up in "FennickName" and "FennickUri".
    virtual void devFennick(UIHost& host, SmartPtr<XUL::GUI> owner, const std::wstring& name,
                            const std::wstring& uri) {}
    // On accepting, `enabledPlugins` holds the plug-ins the user enabled.
    virtual void devCustomisation(Host& host, SmartPtr<XUL::GUI> owner, PropertyManager& settings,
                                  std::list<std::string>* enabledPlugins) {}
    virtual void devDrawerSettings(UIHost& host, SmartPtr<XUL::GUI> owner, PropertyManager& settings) {}
    virtual void devAccountSettings(UIHost& host, SmartPtr<XUL::GUI> owner, PropertyManager& settings) {}
    virtual void devUserPaperTypeSettings(UIHost& host, SmartPtr<XUL::GUI> owner, PropertyManager& settings) {
    }
};

} // namespace Qvist
