// The device settings tab's neighbouring dialogs this library has, brought in as the product's
// while the library is loaded: the network search offer and the local discovery. The others
// decline as the default does.
#include "DevLdpopup.h"
#include "DevLocalDiscovery.h"
#include "devdialogs/DeviceDialogs.h"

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
