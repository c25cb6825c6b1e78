/*
 * Greys the fill, GDI fill and stroke of a page's paths with the inherited helpers, then hands the
 * page on.
 */
#include "colour/SubfilterGrayscaleGraphics.h"

#include "Trace.h"
#include "colour/ColourValue.h"
#include "colour/ElementWalk.h"

#include "dom/PathElement.h"

using namespace Qvist;

SubfilterGrayscaleGraphics::SubfilterGrayscaleGraphics(SmartPtr<Controller> controller)
    : SubfilterGrayscale("grayscale.graphics", std::move(controller)) {}

void SubfilterGrayscaleGraphics::applyFilter(SmartPtr<PageElementCache> page) {
    Stock::traceApplyFilter("SubfilterGrayscaleGraphics::applyFilter");
    Stock::forEachElement<Dom::PathElement>(*page, Stock::kPathType, [this](Dom::PathElement& path) {
        // The attribute goes first; the brush is looked at only without it.
        if (!grayscaleAttribute(path, "Fill"))
            grayscaleBrush(path.getFill());
        // colourBrushOf turns a colour attribute into a brush first, so one call serves both
        // forms.
        grayscaleBrush(Stock::colourBrushOf(path, "Path.FillGDIBrush", "FillGDIBrush",
                                            [&path] { return path.getFillGDIBrush(); }));
        if (!grayscaleAttribute(path, "Stroke"))
            grayscaleBrush(path.getStroke());
    });
    outputPage(page);
}
