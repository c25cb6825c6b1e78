// The library's only export: a common plug-in for whatever name its package gives, or null when
// it cannot be made. The settings copy and the library reference go to the plug-in unchanged.
#pragma once
#include "host/Host.h"
#include "host/IPlugin.h"
#include "properties/PropertyManager.h"
#include "services/Library.h"

#include <string>

extern "C" __attribute__((visibility("default"))) Qvist::IPlugin*
createPlugin(Qvist::Host& host, Qvist::PropertyManager settings, const std::string& name,
             const std::string& version, Qvist::SmartPtr<Qvist::Services::Library> library);
