// "fixdependencies", the dependency fixing subfilter of the per-page stage, on in every job:
// before a page is written its paper size, type and source are made to agree (envelope sizes
// and types, JPOST cards, and for XPS output the printer's paper names), by the model family of
// the job. Every change is written on the page node, so it holds for that page only.
#pragma once
#include "core/SmartPtr.h"
#include "forms/PageSizeMapping.h"
#include "pipeline/Controller.h"
#include "pipeline/PageElementCache.h"
#include "pipeline/SubfilterCore.h"

class SubfilterFixDependencies : public Qvist::SubfilterCore {
public:
    explicit SubfilterFixDependencies(Qvist::SmartPtr<Qvist::Controller> controller);
    ~SubfilterFixDependencies() override;

    void startJob() override;
    // The application's and the model's settings come from the job node of the cache, or from
    // this filter's own job node for a cache that holds none.
    void applyFilter(Qvist::SmartPtr<Qvist::PageElementCache> cache) override;

private:
    Qvist::PageSizeMapping mapping;
};
