/*
 * Creates a new ImageQualityPlugin on each matching call and returns it as a raw pointer; the
 * version argument is not read.
 */
#include "ImgTune.h"

#include "ImageQualityPlugin.h"

using namespace Qvist;

IPlugin* createPlugin(Host& host, PropertyManager settings, const std::string& name, const std::string&,
                      SmartPtr<Services::Library> package) {
    if (name != "imagequality")
        return nullptr;
    return new ImageQualityPlugin(host, name, settings, package);
}
