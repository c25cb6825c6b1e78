#include "SubfilterWatermark.h"

SubfilterWatermark::SubfilterWatermark(Qvist::SmartPtr<Qvist::Controller> controller)
    : SubfilterCore("watermark", Qvist::PRE_SPLIT, std::move(controller)) {}
