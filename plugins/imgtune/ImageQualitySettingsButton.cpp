// The settings buttons of the image-quality tab. The settings dialog they open is not part of
// this build yet: a click does nothing.
#include "ImageQualityPlugin.h"

using namespace Qvist;

void ImageQualityPlugin::onSettingsButton(EventArg<XUL::Button>) {}
