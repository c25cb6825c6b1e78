/*
 * Passes the filter's name, its per-page stage and the controller to SubfilterCore.
 */
#include "SubfilterPRNRedirect.h"

SubfilterPRNRedirect::SubfilterPRNRedirect(Qvist::SmartPtr<Qvist::Controller> controller)
    : SubfilterCore("prnredirect", Qvist::PER_PAGE, std::move(controller)) {}
