#include "SubfilterPageOrientationProc.h"

#include "CachePage.h"
#include "NodeCreation.h"
#include "Orientation.h"
#include "PageWrap.h"
#include "Trace.h"

#include <utility>

using namespace Qvist;

namespace {

std::string text(const Property& property) {
    return std::string(property);
}

} // namespace

SubfilterPageOrientationProc::SubfilterPageOrientationProc(SmartPtr<Controller> controller)
    : SubfilterCore("pageorientationproc", PRE_SPLIT, std::move(controller)) {}

SubfilterPageOrientationProc::~SubfilterPageOrientationProc() = default;

std::string SubfilterPageOrientationProc::normalizeOrientation(const std::string& orientation) {
    if (orientation == "ReversePortrait" || orientation == "ReverseLandscape")
        return Stock::dropReversePrefix(orientation);
    return orientation;
}

void SubfilterPageOrientationProc::startJob() {
    // Nothing is kept from an earlier job of this object.
    setEnabled(false);
    overlayOn = reverse = rotate180 = false;
    jobOrientation.clear();

    SmartPtr<Dom::JobNode> job = getJob();
    PropertyValue passthrough(false);
    if (job->tryGetProperty("PSPassthrough", passthrough) && bool(passthrough))
        return;
    if (job->hasProperty("Rotate180ForA3LD", true)) {
        rotate180 = getJob("Rotate180ForA3LD") == PropertyValue("Rotate180");
        job->removeProperty("Rotate180ForA3LD", false, true);
    }
    jobOrientation = text(getJob("Orientation"));
    reverse = jobOrientation == "ReversePortrait" || jobOrientation == "ReverseLandscape";
    setEnabled(reverse || rotate180);
    const std::string overlay = text(getJob("OverlayImage"));
    overlayOn = overlay == "OverlayImage" || overlay == "MultipleOverlayImage";
    if (reverse && !overlayOn) {
        const std::string sheet =
            job->hasProperty("SheetOrientation", true) ? text(getJob("SheetOrientation")) : jobOrientation;
        job->setProperty("SheetOrientation", PropertyValue(normalizeOrientation(sheet)), false);
    }
}

void SubfilterPageOrientationProc::startDocument() {}

void SubfilterPageOrientationProc::applyFilter(SmartPtr<PageElementCache> cache) {
    Stock::traceApplyFilter("SubfilterPageOrientationProc::applyFilter");
    SmartPtr<Dom::FixedPage> page = Stock::inflatedPage(cache);
    if (!page) {
        outputPage(cache);
        return;
    }
    const std::string pageOrientation = text(page->getProperty("Orientation"));
    const std::string pageSize = text(page->getProperty("PaperSize"));

    bool turn = reverse;
    if (rotate180) {
        const bool keepA3LD = bool(getController()->getJob()->getProperty("orvelle.A3LDRotate180.rotation"));
        const bool a3ld = pageSize == "A3" || pageSize == "Ledger";
        if (!keepA3LD && a3ld)
            turn = true;
        if ((keepA3LD || a3ld) && jobOrientation != pageOrientation) {
            const std::string edge = text(page->getProperty("_2SidePrinting"));
            if (edge == "LongEdge")
                page->setProperty("_2SidePrinting", PropertyValue("ShortEdge"), false);
            else if (edge == "ShortEdge")
                page->setProperty("_2SidePrinting", PropertyValue("LongEdge"), false);
        }
    }

    if (turn && !overlayOn) {
        SmartPtr<Dom::Canvas> canvas = createCanvasNode();
        canvas->setRenderTransform(Matrix(-1, 0, 0, -1, page->getWidth(), page->getHeight()));
        Stock::wrapPageContent(page, canvas);
        page->setProperty("Orientation", PropertyValue(normalizeOrientation(pageOrientation)), false);
    }
    getJob()->setProperty("ProcessedPageOrientation", PropertyValue(""), false);
    outputPage(cache);
}
