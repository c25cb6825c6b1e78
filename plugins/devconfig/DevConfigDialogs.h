// The device dialogs this library builds, offered to the tab while a device settings plug-in of
// this library lives: the customisation dialog; the others decline as the default does.
#pragma once
#include "devdialogs/DeviceDialogs.h"

namespace Qvist {

class DevConfigDialogs : public DeviceDialogs {
public:
    void devCustomisation(Host& host, SmartPtr<XUL::GUI> owner, PropertyManager& settings,
                          std::list<std::string>* enabledPlugins) override;

    // Counted by the plug-ins of this library: the first offers the dialogs, the last takes them
    // back before the library can go.
    static void offer();
    static void withdraw();
};

} // namespace Qvist
