#include "host/PluginInfo.h"

namespace Qvist {

PluginInfo::PluginInfo(std::wstring name, std::wstring filename, std::wstring version, int order,
                       bool alwayson, std::wstring entryPoint)
    : name_(std::move(name)), filename_(std::move(filename)), version_(std::move(version)), order_(order),
      alwayson_(alwayson), entryPoint_(std::move(entryPoint)) {}

PluginInfo::~PluginInfo() = default;

void PluginInfo::addSharedLibraries(std::wstring internalName, std::wstring externalName) {
    sharedLibraries_[std::move(internalName)] = std::move(externalName);
}

} // namespace Qvist
