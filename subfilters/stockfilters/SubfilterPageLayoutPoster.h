// "pagelayout.poster", the poster layout: one page enlarged and cut into 2, 4, 9 or 16 tiles
// ("PosterPagesPerSheet"), each tile a page of its own that fills the printable area of the
// paper; a subfilter of the pre-split stage. The input page is left as it is and never passed on.
#pragma once
#include "core/SmartPtr.h"
#include "dom/Canvas.h"
#include "dom/INode.h"
#include "pipeline/Controller.h"
#include "pipeline/PageElementCache.h"
#include "pipeline/SubfilterCore.h"

class SubfilterPageLayoutPoster : public Qvist::SubfilterCore {
public:
    explicit SubfilterPageLayoutPoster(Qvist::SmartPtr<Qvist::Controller> controller);
    ~SubfilterPageLayoutPoster() override;

    // On for the job exactly when "PosterPagesPerSheet" is "2", "4", "9" or "16".
    void startJob() override;
    // The page's tiles, top row first and left to right within a row. A page without a positive
    // size, or whose default margins leave no printable area, passes on unchanged with a warning.
    void applyFilter(Qvist::SmartPtr<Qvist::PageElementCache> cache) override;

    // A new canvas holding a clone of every child of the node, in order.
    static Qvist::SmartPtr<Qvist::Dom::Canvas>
    cloneChildrenIntoCanvas(const Qvist::SmartPtr<Qvist::Dom::INode>& node);
};
