// "overlay.create", the subfilter that stores a job's first pages as overlays; a subfilter of the per-page
// stage. Until its work is built it keeps the base behaviour: disabled, pages passed on unchanged.
#pragma once
#include "core/SmartPtr.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"

class SubfilterOverlayCreate : public Qvist::SubfilterCore {
public:
    explicit SubfilterOverlayCreate(Qvist::SmartPtr<Qvist::Controller> controller);
};
