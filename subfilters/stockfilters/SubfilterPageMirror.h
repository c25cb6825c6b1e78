// "pagemirror", the page mirror subfilter of the per-page stage: for a job whose "MirrorImage"
// is "MirrorImage" every page's content is flipped left to right inside one canvas, and the
// setting is masked on the job, each document and each page it has processed. Its place in the
// run order is the order table's weight; it moves nothing in the sorter.
#pragma once
#include "core/SmartPtr.h"
#include "pipeline/Controller.h"
#include "pipeline/PageElementCache.h"
#include "pipeline/SubfilterCore.h"

#include <string>

class SubfilterPageMirror : public Qvist::SubfilterCore {
public:
    explicit SubfilterPageMirror(Qvist::SmartPtr<Qvist::Controller> controller);
    ~SubfilterPageMirror() override;

    void startJob() override;
    void startDocument() override;
    // Passes on a cache rebuilt from the mirrored page, which keeps the received cache's job and
    // document nodes for the subfilters after it.
    void applyFilter(Qvist::SmartPtr<Qvist::PageElementCache> cache) override;

private:
    std::string mirrorMode = "None";
};
