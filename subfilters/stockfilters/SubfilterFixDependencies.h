// "fixdependencies", the dependency fixing subfilter: each page's paper size, type and source made to agree;
// a subfilter of the per-page stage. It is on in every job; until its work is built it passes pages on
// unchanged.
#pragma once
#include "core/SmartPtr.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"

class SubfilterFixDependencies : public Qvist::SubfilterCore {
public:
    explicit SubfilterFixDependencies(Qvist::SmartPtr<Qvist::Controller> controller);
    void startJob() override;
};
