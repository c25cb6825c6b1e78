#include "model/UIPlugin.h"

namespace Qvist {

UIPlugin::UIPlugin(Host& host, const std::string& name, PropertyManager& settings,
                   SmartPtr<Services::Library> library)
    : IPlugin(host, settings, library), name(name), constraint(name) {}

UIPlugin::UIPlugin(Host& host, PropertyManager& settings, SmartPtr<Services::Library> library)
    : UIPlugin(host, "NoName", settings, library) {}

} // namespace Qvist
