#include "DevConfigDialogs.h"

#include "DevCustomisation.h"

#include "model/UIHost.h"

#include <atomic>
#include <list>
#include <memory>

namespace Qvist {

namespace {

std::atomic<int> offers{0};

} // namespace

void DevConfigDialogs::devCustomisation(Host& host, SmartPtr<XUL::GUI> owner, PropertyManager& settings,
                                        std::list<std::string>* enabledPlugins) {
    auto* uiHost = dynamic_cast<UIHost*>(&host);
    if (!uiHost)
        return;
    std::list<std::string> unused;
    SmartPtr<DevCustomisation> dialog(
        new DevCustomisation(*uiHost, owner, settings, enabledPlugins ? *enabledPlugins : unused));
    dialog->show();
}

void DevConfigDialogs::offer() {
    if (offers++ == 0)
        DeviceDialogs::setPluginMaker([] { return std::make_unique<DevConfigDialogs>(); });
}

void DevConfigDialogs::withdraw() {
    if (--offers == 0)
        DeviceDialogs::setPluginMaker({});
}

} // namespace Qvist
