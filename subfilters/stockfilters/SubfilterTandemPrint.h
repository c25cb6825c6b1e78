// "tandemprint", the tandem print subfilter; a subfilter of the per-page stage.
// Until its work is built it keeps the base behaviour: disabled, pages passed on unchanged.
#pragma once
#include "core/SmartPtr.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"

class SubfilterTandemPrint : public Qvist::SubfilterCore {
public:
    explicit SubfilterTandemPrint(Qvist::SmartPtr<Qvist::Controller> controller);
};
