// "pagelayout.nup", the n-up layout: several pages on each sheet; a subfilter of the pre-split stage.
// Until its work is built it keeps the base behaviour: disabled, pages passed on unchanged.
#pragma once
#include "core/SmartPtr.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"

class SubfilterPageLayoutNup : public Qvist::SubfilterCore {
public:
    explicit SubfilterPageLayoutNup(Qvist::SmartPtr<Qvist::Controller> controller);
};
