#include "SubfilterPageLayout_Standard.h"

SubfilterPageLayout_Standard::SubfilterPageLayout_Standard(Qvist::SmartPtr<Qvist::Controller> controller)
    : SubfilterCore("pagelayout.standard", Qvist::PRE_SPLIT, std::move(controller)) {}
