#include "host/PluginPackage.h"

#include <algorithm>

namespace Qvist {

PluginPackage::PluginPackage(std::wstring prefix, File package, SmartPtr<Services::Library> archive)
    : prefix_(std::move(prefix)), package_(std::move(package)), archive_(std::move(archive)) {}

PluginPackage::~PluginPackage() = default;

void PluginPackage::remove(SmartPtr<PluginInfo> entry) {
    std::erase_if(entries_, [&](const SmartPtr<PluginInfo>& held) { return held.get() == entry.get(); });
}

} // namespace Qvist
