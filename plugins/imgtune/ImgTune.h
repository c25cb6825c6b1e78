// The library's only export: the image-quality plug-in for the name "imagequality", exactly, or
// null for any other name. The settings copy and the package reference are the function's own
// and go when it returns.
#pragma once
#include "host/Host.h"
#include "host/IPlugin.h"
#include "properties/PropertyManager.h"
#include "services/Library.h"

#include <string>

extern "C" __attribute__((visibility("default"))) Qvist::IPlugin*
createPlugin(Qvist::Host& host, Qvist::PropertyManager settings, const std::string& name,
             const std::string& version, Qvist::SmartPtr<Qvist::Services::Library> package);
