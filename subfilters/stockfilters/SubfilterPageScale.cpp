#include "SubfilterPageScale.h"

SubfilterPageScale::SubfilterPageScale(Qvist::SmartPtr<Qvist::Controller> controller)
    : SubfilterCore("pagescale", Qvist::PRE_SPLIT, std::move(controller)) {}
