/*
 * Constructs the "hsp" subfilter of the pre-split stage through SubfilterCore.
 */
#include "SubfilterHsp.h"

SubfilterHsp::SubfilterHsp(Qvist::SmartPtr<Qvist::Controller> controller)
    : SubfilterCore("hsp", Qvist::PRE_SPLIT, std::move(controller)) {}
