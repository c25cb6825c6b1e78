/*
 * Walks a page's glyph runs, takes each run's fill as a brush, recolours that brush in place and
 * then hands the page on; the job setting read in startJob decides whether the subfilter is on.
 */
#include "colour/SubfilterBlackText.h"

#include "Trace.h"
#include "colour/ColourValue.h"
#include "colour/ElementWalk.h"

#include "dom/Glyphs.h"
#include "dom/SolidColourBrush.h"

using namespace Qvist;

SubfilterBlackText::SubfilterBlackText(SmartPtr<Controller> controller)
    : SubfilterCore("blacktext", PER_PAGE, std::move(controller)) {}

void SubfilterBlackText::startJob() {
    setEnabled(static_cast<bool>(getJob("AllTextBlack")));
}

void SubfilterBlackText::applyFilter(SmartPtr<PageElementCache> page) {
    Stock::traceApplyFilter("SubfilterBlackText::applyFilter");
    Stock::forEachElement<Dom::Glyphs>(*page, Stock::kGlyphsType, [](Dom::Glyphs& run) {
        SmartPtr<Dom::Brush> fill =
            Stock::colourBrushOf(run, "Glyphs.Fill", "Fill", [&run] { return run.getFill(); });
        auto* solid = dynamic_cast<Dom::SolidColourBrush*>(fill.get());
        if (!solid)
            return;
        // A brush whose "Color" holds no colour is not white: it turns black too.
        const std::optional<Colour> c = Stock::colourAttributeOf(*solid, "Color");
        // Only red, green and blue are compared, so white of any alpha stays as it is, while 254,
        // 255, 255 turns opaque black.
        if (!(c && c->red() == 255 && c->green() == 255 && c->blue() == 255))
            solid->setColour(0, 0, 0, 255);
    });
    outputPage(page);
}
