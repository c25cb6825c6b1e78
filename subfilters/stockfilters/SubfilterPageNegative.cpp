#include "SubfilterPageNegative.h"

#include "CachePage.h"
#include "NodeCreation.h"
#include "NumberText.h"
#include "SorterWeights.h"
#include "Trace.h"

#include "core/Colour.h"
#include "dom/Path.h"
#include "pdlsupport/JobSettingQueries.h"
#include "pdlsupport/SubfilterSorter_DriverCustom.h"

#include <utility>

using namespace Qvist;

namespace {

const float kA4Width = 4960.63f, kA4Height = 7015.748f; // at 600 dpi

std::string text(const Property& property) {
    return std::string(property);
}

} // namespace

SubfilterPageNegative::SubfilterPageNegative(SmartPtr<Controller> controller)
    : SubfilterCore("pagenegative", PRE_SPLIT, std::move(controller)) {}

SubfilterPageNegative::~SubfilterPageNegative() = default;

bool SubfilterPageNegative::isNegative(const Scope& node) {
    return node && node->getProperty("NegativeImage") == PropertyValue("Negative");
}

void SubfilterPageNegative::readOrientation(const Scope& node) {
    if (!node || !node->hasProperty("Orientation", true))
        return;
    const std::string value = text(node->getProperty("Orientation"));
    orientation = value == "Landscape" || value == "ReverseLandscape" ? "Landscape" : "Portrait";
    orientationKnown = true;
}

void SubfilterPageNegative::readCustomMargins(const Scope& node) {
    PropertyValue chosen("None");
    node->tryGetProperty("CustomMargin", chosen);
    if (chosen != PropertyValue("CustomMargin"))
        return;
    // Both resolutions into one number: the vertical one is used for every margin.
    int dpi = 0;
    if (!getJobDPI(&dpi, &dpi, node))
        dpi = 96;
    auto pixels = [&](const char* name) {
        return node->hasProperty(name, true) ? float(node->getProperty(name)) / 25400.0f * float(dpi) : 0.0f;
    };
    customLeft = pixels("CustomMarginLeft");
    customRight = pixels("CustomMarginRight");
    customTop = pixels("CustomMarginTop");
    customBottom = pixels("CustomMarginBottom");
}

void SubfilterPageNegative::startJob() {
    setEnabled(false);
    getJob()->setProperty("ProcessedNegativeImage", PropertyValue(""), false);
    if (text(getJob("NegativeImage")) == "Negative") {
        readOrientation(Scope(getJob().get()));
        setEnabled(true);
    }
}

void SubfilterPageNegative::startDocument() {
    Scope document(getDocument().get());
    if (isNegative(document))
        readOrientation(document);
}

void SubfilterPageNegative::configureSorter(SmartPtr<Controller> controller, SubfilterSorter* sorter) {
    auto* driverSorter = dynamic_cast<SubfilterSorter_DriverCustom*>(sorter);
    if (!driverSorter || !controller || !controller->getJob())
        return;
    Custom_EntryComparator& comparator = driverSorter->getComparator();
    Scope job(controller->getJob().get());
    auto has = [&](const char* name) { return job->hasProperty(name, true); };
    auto is = [&](const char* name, const char* value) {
        return has(name) && text(job->getProperty(name)) == value;
    };
    auto W = [&](const char* name) { return Stock::weightOf(comparator, name); };

    const bool booklet = text(job->getProperty("_2SidePrinting")) == "Booklet";
    if (is("HspOn", "On")) {
        if (W("hspenhanced") != 0)
            comparator.addWeight("pagenegative", W("hspenhanced") + 25);
        else if (W("hsp") != 0)
            comparator.addWeight("pagenegative", W("hsp") + 75);
    }
    if (!is("OverlayImage", "OverlayImage"))
        return;
    const bool hasPerSheet = has("Nin1PagesPerSheet");
    const int perSheet = hasPerSheet ? stringToInt(text(job->getProperty("Nin1PagesPerSheet"))) : 0;
    if (hasPerSheet && perSheet == 1 && !booklet && is("OverlayLayering", "Underlay")) {
        if (W("overlay.use") != 0)
            comparator.addWeight("pagenegative", W("overlay.use") + 75);
        return;
    }
    const bool layout = hasPerSheet ? perSheet != 1 || booklet : booklet;
    if (layout && is("OverlayLayering", "Underlay") && is("OverlayOccurance", "PerPage") &&
        W("overlay.use") != 0)
        comparator.addWeight("pagenegative", W("pagelayout.poster") + 75);
}

void SubfilterPageNegative::applyFilter(SmartPtr<PageElementCache> cache) {
    Stock::traceApplyFilter("SubfilterPageNegative::applyFilter");
    SmartPtr<Dom::FixedPage> page = Stock::inflatedPage(cache);
    Scope scope(page.get());
    if (!page || !isNegative(scope)) {
        outputPage(cache);
        return;
    }
    readOrientation(scope);
    readCustomMargins(scope);
    PropertyValue passthrough(false);
    if (page->tryGetProperty("PSPassthrough", passthrough) && bool(passthrough)) {
        outputPage(cache);
        return;
    }
    width = page->getWidth();
    height = page->getHeight();
    if (width == 0 || height == 0) {
        const bool landscape = orientation == "Landscape";
        width = landscape ? kA4Height : kA4Width;
        height = landscape ? kA4Width : kA4Height;
    } else if (orientationKnown) {
        if (orientation == "Landscape" ? height > width : width > height)
            std::swap(width, height);
    }
    PropertyValue chosen;
    const bool custom =
        page->tryGetProperty("CustomMargin", chosen) && chosen == PropertyValue("CustomMargin");
    top = custom ? customTop : 0;
    bottom = custom ? customBottom : 0;
    left = custom ? customLeft : 0;
    right = custom ? customRight : 0;

    SmartPtr<Dom::PathElement> background = createPathElementNode();
    background->setAttr("Fill", Dom::Attribute(Colour(255, 255, 255, 255)));
    SmartPtr<Path> outline(new Path(NonZero));
    outline->addNewSegment(left, top, MoveTo, 1, false);
    outline->addNewSegment(width - right, top, Qvist::LineTo, 3, false);
    *outline << Point(width - right, height - bottom) << Point(left, height - bottom);
    outline->closePath();
    background->setPathData(outline);
    page->addChild(SmartPtr<Dom::INode>(background.get()), 0);
    outputPage(cache);
}
