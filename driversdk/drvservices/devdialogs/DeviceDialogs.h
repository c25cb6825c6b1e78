// The dialogs of the device settings tab's neighbours: the network search offer, the local
// discovery, the download-service choice, the customisation, drawer, account and user paper type
// settings. The device settings plug-in library brings those it has as the product's dialogs while it is
// loaded (`addProductMaker`); without them the default acts as a user who declines every dialog.
// `setMaker` lets a caller (a test) put dialogs of its own in place of both. The makers live in the
// driver library, so that they reach the plug-in library the host loads at run time.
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

    // The maker's dialogs when one is set, else the product's, else the default.
    static std::unique_ptr<DeviceDialogs> make();
    // An empty maker restores the product's dialogs or the default.
    static void setMaker(Maker maker);
    // The plug-in library's dialogs, until withdrawn by the number this gives. A copy of the
    // library loaded beside another (a test's own and the host's) adds its own; the latest
    // added serves.
    static int addProductMaker(Maker maker);
    static void removeProductMaker(int number);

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
