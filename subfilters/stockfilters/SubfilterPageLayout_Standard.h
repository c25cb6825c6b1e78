// "pagelayout.standard", the standard layout: sheets with covers, inserts, interleave sheets and letterhead;
// a subfilter of the pre-split stage. Until its work is built it keeps the base behaviour: disabled, pages
// passed on unchanged.
#pragma once
#include "core/SmartPtr.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"

class SubfilterPageLayout_Standard : public Qvist::SubfilterCore {
public:
    explicit SubfilterPageLayout_Standard(Qvist::SmartPtr<Qvist::Controller> controller);
};
