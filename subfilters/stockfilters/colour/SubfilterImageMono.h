// "image.mono", the subfilter that turns images grey; a subfilter of the per-page stage.
// Until its work is built it keeps the base behaviour: disabled, pages passed on unchanged.
#pragma once
#include "core/SmartPtr.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"

class SubfilterImageMono : public Qvist::SubfilterCore {
public:
    explicit SubfilterImageMono(Qvist::SmartPtr<Qvist::Controller> controller);
};
