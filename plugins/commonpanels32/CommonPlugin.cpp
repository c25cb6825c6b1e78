#include "CommonPlugin.h"

#include "host/Host.h"
#include "properties/PropertyValue.h"

#include <utility>

namespace Qvist::XUL {

CommonPlugin::CommonPlugin(Host& host, const std::string& name, PropertyManager& settings,
                           SmartPtr<Services::Library> library)
    : UIPlugin(host, name, settings, std::move(library)) {}

CommonPlugin::~CommonPlugin() {
    gui = nullptr;
}

void CommonPlugin::configureUI(SmartPtr<GUI> built) {
    auto modeIs = [this](const char* mode) { return getHost().getConfig()["UIMode"] == PropertyValue(mode); };
    if (!isEnabled() && !modeIs("PDC"))
        return;
    if (modeIs("DocProp") || modeIs("PDC"))
        gui = built;
}

} // namespace Qvist::XUL
