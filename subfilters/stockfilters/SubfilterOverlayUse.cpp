/*
 * Passes the filter's name, its pre-split stage and the controller to SubfilterCore.
 */
#include "SubfilterOverlayUse.h"

SubfilterOverlayUse::SubfilterOverlayUse(Qvist::SmartPtr<Qvist::Controller> controller)
    : SubfilterCore("overlay.use", Qvist::PRE_SPLIT, std::move(controller)) {}
