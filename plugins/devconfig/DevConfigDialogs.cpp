// The device settings tab's neighbouring dialogs this library has, brought in as the product's
// while the library is loaded: the network search offer, the local discovery, the
// download-service choice, the customisation, drawer, account and user paper type dialogs.
#include "DevAccountSettings.h"
#include "DevCustomisation.h"
#include "DevDrawerSettings.h"
#include "DevFennick.h"
#include "DevLdpopup.h"
#include "DevLocalDiscovery.h"
#include "DevUserPaperTypeSettings.h"

#include "devdialogs/DeviceDialogs.h"
#include "model/UIHost.h"

#include <list>
#include <memory>

namespace Qvist {

namespace {

class DevConfigDialogs : public DeviceDialogs {
public:
    bool devLdpopup(UIHost& host, SmartPtr<XUL::GUI> parent, PropertyManager& settings) override {
        SmartPtr<DevLdpopup> popup(new DevLdpopup(host, std::move(parent), settings));
        return popup->show();
    }
    bool devLocalDiscovery(UIHost& host, SmartPtr<XUL::GUI> parent, PropertyManager& settings) override {
        SmartPtr<DevLocalDiscovery> discovery(new DevLocalDiscovery(&host, std::move(parent), &settings));
        return discovery->show();
    }
    void devFennick(UIHost& host, SmartPtr<XUL::GUI> owner, const std::wstring& name,
                    const std::wstring& uri) override {
        SmartPtr<DevFennick> dialog(new DevFennick(host, std::move(owner), name, uri));
        dialog->show();
    }
    void devCustomisation(Host& host, SmartPtr<XUL::GUI> owner, PropertyManager& settings,
                          std::list<std::string>* enabledPlugins) override {
        auto* uiHost = dynamic_cast<UIHost*>(&host);
        if (!uiHost)
            return;
        std::list<std::string> unused;
        SmartPtr<DevCustomisation> dialog(new DevCustomisation(*uiHost, std::move(owner), settings,
                                                               enabledPlugins ? *enabledPlugins : unused));
        dialog->show();
    }
    void devAccountSettings(UIHost& host, SmartPtr<XUL::GUI> owner, PropertyManager& settings) override {
        SmartPtr<DevAccountSettings> dialog(new DevAccountSettings(host, std::move(owner), settings));
        dialog->show();
    }
    void devDrawerSettings(UIHost& host, SmartPtr<XUL::GUI> owner, PropertyManager& settings) override {
        SmartPtr<DevDrawerSettings> dialog(new DevDrawerSettings(&host, std::move(owner), &settings));
        dialog->show();
    }
    void devUserPaperTypeSettings(UIHost& host, SmartPtr<XUL::GUI> owner,
                                  PropertyManager& settings) override {
        SmartPtr<DevUserPaperTypeSettings> dialog(
            new DevUserPaperTypeSettings(&host, std::move(owner), &settings));
        dialog->show();
    }
};

// Registers the dialogs when the library is loaded and withdraws them before it goes.
struct Registration {
    Registration()
        : number(DeviceDialogs::addProductMaker([] { return std::make_unique<DevConfigDialogs>(); })) {}
    ~Registration() { DeviceDialogs::removeProductMaker(number); }
    int number;
};

const Registration registration;

} // namespace

} // namespace Qvist
