#include "SubfilterPageNegative.h"

SubfilterPageNegative::SubfilterPageNegative(Qvist::SmartPtr<Qvist::Controller> controller)
    : SubfilterCore("pagenegative", Qvist::PRE_SPLIT, std::move(controller)) {}
