#include "SubfilterPageLayoutNup.h"

SubfilterPageLayoutNup::SubfilterPageLayoutNup(Qvist::SmartPtr<Qvist::Controller> controller)
    : SubfilterCore("pagelayout.nup", Qvist::PRE_SPLIT, std::move(controller)) {}
