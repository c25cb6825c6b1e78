/*
 * Hands the base class its name, the per-page stage and the controller.
 */
#include "SubfilterBlackText.h"

SubfilterBlackText::SubfilterBlackText(Qvist::SmartPtr<Qvist::Controller> controller)
    : SubfilterCore("blacktext", Qvist::PER_PAGE, std::move(controller)) {}
