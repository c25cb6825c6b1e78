#include "host/IPlugin.h"

#include "core/Exception.h"
#include "host/Host.h"
#include "host/RetiredLibraries.h"
#include "properties/SettingText.h"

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

IPlugin::~IPlugin() {
    // The code of the object being destroyed may lie in this library: it must outlive the call.
    RetiredLibraries::retire(std::move(sharedLibrary_));
}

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

void IPlugin::showHelp() {
    host_.showHelp(settingTextW(settings_["helpfile"]), settingTextW(settings_["helpid"]));
}

void IPlugin::dropSelfReference() {
    if (!selfReference_)
        return;
    selfReference_ = false;
    relRef();
}

} // namespace Qvist
