/*
 * Greys the fill of a page's glyph runs with the inherited helpers, trying the attribute before
 * the brush, and then hands the page on whether or not a run changed.
 */
#include "colour/SubfilterGrayscaleText.h"

#include "Trace.h"
#include "colour/ElementWalk.h"

#include "dom/Glyphs.h"

using namespace Qvist;

SubfilterGrayscaleText::SubfilterGrayscaleText(SmartPtr<Controller> controller)
    : SubfilterGrayscale("grayscale.text", std::move(controller)) {}

void SubfilterGrayscaleText::applyFilter(SmartPtr<PageElementCache> page) {
    Stock::traceApplyFilter("SubfilterGrayscaleText::applyFilter");
    Stock::forEachElement<Dom::Glyphs>(*page, Stock::kGlyphsType, [this](Dom::Glyphs& run) {
        if (!grayscaleAttribute(run, "Fill"))
            grayscaleBrush(run.getFill());
    });
    outputPage(page);
}
