/*
 * Passes the filter's name, its per-page stage and the controller to SubfilterCore.
 */
#include "SubfilterGrayscaleGraphics.h"

SubfilterGrayscaleGraphics::SubfilterGrayscaleGraphics(Qvist::SmartPtr<Qvist::Controller> controller)
    : SubfilterCore("grayscale.graphics", Qvist::PER_PAGE, std::move(controller)) {}
