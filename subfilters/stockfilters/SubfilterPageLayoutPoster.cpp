#include "SubfilterPageLayoutPoster.h"

SubfilterPageLayoutPoster::SubfilterPageLayoutPoster(Qvist::SmartPtr<Qvist::Controller> controller)
    : SubfilterCore("pagelayout.poster", Qvist::PRE_SPLIT, std::move(controller)) {}
