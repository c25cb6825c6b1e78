// The library's only export: the tandem print plug-in for the manifest name "tandemprint"
// (exactly), or null for any other name. The settings copy and the library reference are the
// function's own and go when it returns.
#pragma once
#include "host/Host.h"
#include "host/IPlugin.h"
#include "properties/PropertyManager.h"
#include "services/Library.h"

#include <string>

extern "C" __attribute__((visibility("default"))) Qvist::IPlugin*
createPlugin(Qvist::Host& host, Qvist::PropertyManager settings, const std::string& name,
             const std::string& version, Qvist::SmartPtr<Qvist::Services::Library> library);
