// "pagelayout.poster", the poster layout: each page printed as tiles of its own; a subfilter of the pre-split
// stage. Until its work is built it keeps the base behaviour: disabled, pages passed on unchanged.
#pragma once
#include "core/SmartPtr.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"

class SubfilterPageLayoutPoster : public Qvist::SubfilterCore {
public:
    explicit SubfilterPageLayoutPoster(Qvist::SmartPtr<Qvist::Controller> controller);
};
