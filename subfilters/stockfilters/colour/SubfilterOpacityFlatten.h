// "opacityflatten", the opacity flattening subfilter of the per-page stage, on in every job:
// every canvas, glyph run, path and brush of opacity 0 leaves the page with all it holds, and
// the opacity of each free-standing solid colour or gradient brush (one that reports no parent)
// is folded into the alpha of its colours.
#pragma once
#include "core/SmartPtr.h"
#include "dom/Brush.h"
#include "dom/INode.h"
#include "pipeline/Controller.h"
#include "pipeline/PageElementCache.h"
#include "pipeline/SubfilterCore.h"

class SubfilterOpacityFlatten : public Qvist::SubfilterCore {
public:
    explicit SubfilterOpacityFlatten(Qvist::SmartPtr<Qvist::Controller> controller);
    void startJob() override;
    void applyFilter(Qvist::SmartPtr<Qvist::PageElementCache> page) override;

private:
    // The nodes of the list found fully transparent are gathered first and then pruned, so one
    // pass serves however many there are. An opacity mask of opacity 0 takes the element it
    // masks with it: that element is invisible.
    static void pruneTransparentNodes(Qvist::PageElementCache& page, unsigned type);
    // A brush with a parent stays as it is; so does one whose opacity does not read. The
    // opacity scales alpha as a factor of 0 to 1 (NaN as 1); the alpha is floored.
    static void flattenSolidColourBrush(Qvist::Dom::Brush& brush);
    static void flattenGradientBrush(Qvist::Dom::Brush& brush);
    // The opacity written back: 1 removes the attribute, a value outside 0 to 1 stays.
    static void flattenTileBrush(Qvist::Dom::Brush& brush);
};
