/*
 * Constructs the "hspenhanced" subfilter of the pre-split stage through SubfilterCore.
 */
#include "SubfilterHSPEnhanced.h"

SubfilterHSPEnhanced::SubfilterHSPEnhanced(Qvist::SmartPtr<Qvist::Controller> controller)
    : SubfilterCore("hspenhanced", Qvist::PRE_SPLIT, std::move(controller)) {}
