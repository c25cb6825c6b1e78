#include "SubfilterPageLayout_Booklet.h"

SubfilterPageLayout_Booklet::SubfilterPageLayout_Booklet(Qvist::SmartPtr<Qvist::Controller> controller)
    : SubfilterCore("pagelayout.booklet", Qvist::PRE_SPLIT, std::move(controller)) {}
