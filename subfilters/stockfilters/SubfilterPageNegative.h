// "pagenegative", the page negative subfilter; a subfilter of the pre-split stage.
// Until its work is built it keeps the base behaviour: disabled, pages passed on unchanged.
#pragma once
#include "core/SmartPtr.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"

class SubfilterPageNegative : public Qvist::SubfilterCore {
public:
    explicit SubfilterPageNegative(Qvist::SmartPtr<Qvist::Controller> controller);
};
