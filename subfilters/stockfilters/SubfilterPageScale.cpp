#include "SubfilterPageScale.h"

#include "CachePage.h"
#include "NumberText.h"
#include "PageWatermark.h"
#include "PageWrap.h"
#include "Trace.h"

#include "pdlsupport/JobSettingQueries.h"

#include <utility>
#include <vector>

using namespace Qvist;

namespace {

std::string text(const Property& property) {
    return std::string(property);
}

// Microns to device pixels at `dpi`.
float pixels(const Property& microns, int dpi) {
    return float(microns) / 25400.0f * float(dpi);
}

} // namespace

SubfilterPageScale::SubfilterPageScale(SmartPtr<Controller> controller)
    : SubfilterCore("pagescale", PRE_SPLIT, std::move(controller)) {}

SubfilterPageScale::~SubfilterPageScale() = default;

std::string SubfilterPageScale::settingText(const Dom::ScopeNode& node, const char* name,
                                            const PropertyValue** found) {
    const PropertyValue* value = node.findDefined(name);
    if (found)
        *found = value;
    return std::string(value ? *value : PropertyValue());
}

SubfilterPageScale::ScopePtr SubfilterPageScale::jobScope() const {
    return ScopePtr(getJob().get());
}

bool SubfilterPageScale::readScaleSettings(Scope scope, const ScopePtr& node) {
    ScaleSettings& record = records[scope];
    const ScaleSettings* above = scope == kJob ? nullptr : &records[scope - 1];
    auto has = [&](const char* name) { return node->hasProperty(name, true); };

    const bool customMargins = isCustomMargin(jobScope());
    const PropertyValue* scaleTypeSet = nullptr;
    const std::string scaleType = settingText(*node, "ScaleType", &scaleTypeSet);
    if (scaleTypeSet && scaleType != "None") {
        record.scaleType = scaleType;
        record.active = true;
    } else {
        record.scaleType = above ? above->scaleType : "None";
        record.active = above ? above->active : false;
    }
    const std::string sides = settingText(*node, "_2SidePrinting");
    if (sides == "LongEdge" || sides == "ShortEdge")
        duplex = true;
    if (sides == "ShortEdge")
        shortEdge = true;

    if (record.scaleType == "CustomSquare") {
        if (has("CustomSquareScale"))
            record.scaleX = record.scaleY = float(node->getProperty("CustomSquareScale")) / 100.0f;
        else if (above)
            record.scaleX = record.scaleY = above->scaleY;
    }

    if (customMargins) {
        int dpi = 96, unusedY = 96;
        getJobDPI(&dpi, &unusedY, node);
        record.customMarginOn = true;
        record.marginLeft = record.marginRight = record.marginTop = record.marginBottom = 0;
        const std::pair<const char*, float*> lengths[] = {
            {"CustomMarginLeft", &record.marginLeft}, {"CustomMarginRight", &record.marginRight},
            {"CustomMarginTop", &record.marginTop},   {"CustomMarginBottom", &record.marginBottom},
            {"GutterOffset", &record.gutterOffset},   {"ImageShiftHorizontal", &record.shiftX},
        };
        for (const auto& [name, field] : lengths)
            if (has(name))
                *field = pixels(node->getProperty(name), dpi);
        record.topMarginSet = has("CustomMarginTop");
        if (has("Gutter"))
            record.gutterOn = text(node->getProperty("Gutter")) == "Gutter";
        if (has("GutterPosition"))
            record.gutterPosition = text(node->getProperty("GutterPosition"));
        if (has("GutterEffect"))
            record.gutterEffect = text(node->getProperty("GutterEffect"));
        if (has("ImageShiftVertical"))
            record.shiftY = -pixels(node->getProperty("ImageShiftVertical"), dpi);
    } else if (above) {
        // What this scope read itself stays; the margins, gutter and shift come from above.
        static_cast<Placement&>(record) = *above;
    }
    return record.active;
}

bool SubfilterPageScale::isScalingSuppressed(const ScopePtr& job) const {
    if (isBookletBind(job))
        return true;
    auto is = [&](const char* name, const char* value) {
        return job->hasProperty(name, true) && text(job->getProperty(name)) == value;
    };
    const bool nup = stringToInt(text(job->getProperty("Nin1PagesPerSheet"))) != 1;
    if (is("WatermarkOccurance", "None") && nup && is("CustomMargin", "CustomMargin"))
        return false;
    return nup;
}

bool SubfilterPageScale::pageNeedsScaling(Scope scope, const PagePtr& page) const {
    const ScaleSettings& record = records[scope];
    if (record.active || record.customMarginOn || record.topMarginSet)
        return true;
    const PropertyValue* watermark = page->findDefined("Watermark");
    return watermark && std::string(*watermark) != "None";
}

void SubfilterPageScale::clearScaleType(const ScopePtr& node) {
    node->removeProperty("ScaleType", false, true);
}

void SubfilterPageScale::startJob() {
    resetScaleSettings(kJob);
    readScaleSettings(kJob, jobScope());
    watermarkUnderlay = false;
    firstPageWatermarkDone = false;
    suppressed = isScalingSuppressed(jobScope());
    setEnabled(!suppressed);
    if (!suppressed)
        clearScaleType(jobScope());
}

void SubfilterPageScale::startDocument() {
    ScopePtr document(getDocument().get());
    if (!document)
        return;
    readScaleSettings(kDocument, document);
    watermarkUnderlay = false;
    firstPageWatermarkDone = false;
    if (!suppressed)
        clearScaleType(document);
}

SmartPtr<Dom::INode> SubfilterPageScale::takeUnderlayWatermark(const PagePtr& page) {
    if (firstPageWatermarkDone)
        return nullptr;
    Stock::PageWatermark watermark = Stock::takePageWatermark(page);
    watermarkUnderlay = watermark.node && watermark.underlay;
    if (!watermarkUnderlay)
        return nullptr;
    firstPageWatermarkDone = watermark.firstPageOnly;
    return watermark.node;
}

void SubfilterPageScale::applyFilter(SmartPtr<PageElementCache> cache) {
    Stock::traceApplyFilter("SubfilterPageScale::applyFilter");
    PagePtr page = Stock::inflatedPage(cache);
    if (!page) {
        outputPage(cache);
        return;
    }
    ScopePtr scope(page.get());
    readScaleSettings(kPage, scope);
    if (!pageNeedsScaling(kPage, page))
        suppressed = true; // for the rest of the job
    if (suppressed) {
        clearScaleType(jobScope());
        outputPage(cache);
        return;
    }
    const std::string orientation = settingText(*page, "Orientation");
    if (!scalePage(page, orientation)) {
        // The content stays as it was, above the underlay watermark when the page has one.
        if (SmartPtr<Dom::INode> watermark = takeUnderlayWatermark(page)) {
            std::vector<SmartPtr<Dom::INode>> content = Stock::takePageContent(page);
            watermark->attachChildren(content);
            page->addChild(watermark);
        }
    }
    const char* pinned = landscape ? (reversed ? "ReverseLandscape" : "Landscape")
                                   : (reversed ? "ReversePortrait" : "Portrait");
    if (orientation == pinned)
        page->setProperty("Orientation", PropertyValue(pinned), false);
    outputPage(cache);
    if (duplex)
        frontSide = !frontSide;
}
