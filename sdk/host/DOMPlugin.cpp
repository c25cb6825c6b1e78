#include "host/DOMPlugin.h"

namespace Qvist {

DOMPlugin::DOMPlugin(Host& host, const std::string& name, const PropertyManager& settings,
                     SmartPtr<Services::Library> package)
    : IPlugin(host, settings, std::move(package)), name_(name), constraint_(name) {}

DOMPlugin::~DOMPlugin() = default;

} // namespace Qvist
