#include "host/IPlugin.h"

#include "core/Exception.h"

namespace Qvist {

IPlugin::IPlugin(Host& host, const PropertyManager& settings, SmartPtr<Services::Library> package)
    : settings_(settings), host_(host), package_(std::move(package)) {
    addRef();
}

IPlugin::IPlugin(const IPlugin& other) : RefCount(), NonCopyable(), host_(other.host_) {
    throw Exception("Exception", "IPlugin Can't be copied");
}

IPlugin& IPlugin::operator=(const IPlugin&) {
    throw Exception("Exception", "IPlugin Can't be assigned to");
}

IPlugin::~IPlugin() = default;

void IPlugin::version(std::string text) {
    if (!text.empty())
        version_ = std::move(text);
}

void IPlugin::doCreate() {
    if (enabled_)
        create();
}

void IPlugin::doInitialise() {
    if (enabled_)
        initialise();
}

} // namespace Qvist
