/*
 * Passes the filter's name, its per-page stage and the controller to SubfilterCore.
 */
#include "SubfilterOverlayCreate.h"

SubfilterOverlayCreate::SubfilterOverlayCreate(Qvist::SmartPtr<Qvist::Controller> controller)
    : SubfilterCore("overlay.create", Qvist::PER_PAGE, std::move(controller)) {}
