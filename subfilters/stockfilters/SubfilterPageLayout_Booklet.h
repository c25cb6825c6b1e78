// "pagelayout.booklet", the booklet layout: a document imposed on saddle-stitched sheets; a subfilter of the
// pre-split stage. Until its work is built it keeps the base behaviour: disabled, pages passed on unchanged.
#pragma once
#include "core/SmartPtr.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"

class SubfilterPageLayout_Booklet : public Qvist::SubfilterCore {
public:
    explicit SubfilterPageLayout_Booklet(Qvist::SmartPtr<Qvist::Controller> controller);
};
