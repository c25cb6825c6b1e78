#include "ImageQualityPlugin.h"

using namespace Qvist;

ImageQualityPlugin::ImageQualityPlugin(Host& host, const std::string& name, PropertyManager& settings,
                                       SmartPtr<Services::Library> library)
    : DrvUIPlugin(host, name, settings, library), PTPlugin(host) {}

ImageQualityPlugin::~ImageQualityPlugin() = default;
