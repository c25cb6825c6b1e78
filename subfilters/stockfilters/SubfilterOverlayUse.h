// "overlay.use", the subfilter that places stored overlays on the pages; a subfilter of the pre-split stage.
// Until its work is built it keeps the base behaviour: disabled, pages passed on unchanged.
#pragma once
#include "core/SmartPtr.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"

class SubfilterOverlayUse : public Qvist::SubfilterCore {
public:
    explicit SubfilterOverlayUse(Qvist::SmartPtr<Qvist::Controller> controller);
};
