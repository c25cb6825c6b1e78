#include "SubfilterPageLayout_Standard.h"

#include "BookletTests.h"
#include "CachePage.h"
#include "Trace.h"

#include "properties/PropertyValue.h"
#include "properties/SettingText.h"

#include <algorithm>
#include <utility>

using namespace Qvist;

namespace {

// Relative side changes below this are no change of size.
constexpr double kSizeTolerance = 0.0001;

bool changed(float side, float last) {
    const float ratio = (side - last) / last;
    return double(ratio) >= kSizeTolerance || double(ratio) <= -kSizeTolerance;
}

} // namespace

SubfilterPageLayout_Standard::SubfilterPageLayout_Standard(SmartPtr<Controller> controller)
    : SubfilterCore("pagelayout.standard", PRE_SPLIT, std::move(controller)) {
    resetLayoutState();
    setUsingWorkBuffer(true);
}

SubfilterPageLayout_Standard::~SubfilterPageLayout_Standard() {
    resetLayoutState();
}

std::string SubfilterPageLayout_Standard::text(const Property& setting) {
    return static_cast<std::string>(setting);
}

bool SubfilterPageLayout_Standard::is(const Property& setting, const char* value) {
    return settingIs(setting, value);
}

void SubfilterPageLayout_Standard::resetLayoutState() {
    firstPageSeen = false;
    active = false;
    pendingSource = pendingSize = pendingType = pendingOrientation = "None";
    lastShortSide = lastLongSide = -1.0f;
    sizeChanged = forceNextFront = duplicateMade = false;
    pendingFront.clear();
    pendingBack.clear();
    currentPage.clear();
}

void SubfilterPageLayout_Standard::startJob() {
    customForms_.forget();
    featuresOn = is(getJob("FrontCover"), "FrontCover") || is(getJob("BackCover"), "BackCover") ||
                 is(getJob("Insert"), "Insert") || is(getJob("Interleave"), "Interleave");
    active = isNotBookletJob(getController());
    if (is(getJob("NoPrintBlankPages"), "False"))
        blankPageCheck = false;
    const Property letterHead = getJob("LetterHeadPrintMode");
    if (is(letterHead, "LetterHeadOn") ||
        (is(letterHead, "LetterHeadEnhance") && !is(getJob("_2SidePrinting"), "None")))
        featuresOn = true;
    setEnabled(featuresOn);
}

void SubfilterPageLayout_Standard::applyFilter(SmartPtr<PageElementCache> page) {
    Stock::traceApplyFilter("SubfilterPageLayout_Standard::applyFilter");
    SmartPtr<Dom::FixedPage> fixed = Stock::inflatedPage(page);
    if (!fixed) {
        outputPage(page);
        return;
    }
    if (!firstPageSeen)
        setUpFirstPage(fixed);
    featuresOn = featuresOn || hasInserts || interleave;
    if (!active || !featuresOn) {
        outputPage(page);
        return;
    }
    if (is(fixed->getProperty("PSPassthrough"), "True"))
        getJob()->setProperty("writeOwnPageSetup", PropertyValue(true), false);

    currentPage.clear();
    currentPage.paperSize = text(fixed->getProperty("PaperSize"));
    currentPage.paperSource = text(fixed->getProperty("PaperSource"));
    currentPage.paperType = text(fixed->getProperty("PaperType"));
    currentPage.orientation = text(fixed->getProperty("Orientation"));
    pageWidth = fixed->getWidth();
    pageHeight = fixed->getHeight();

    // Sides are compared sorted, so a page turned by 90 degrees is no change of size.
    const float shortSide = std::min(pageWidth, pageHeight), longSide = std::max(pageWidth, pageHeight);
    if (lastShortSide == -1.0f || lastLongSide == -1.0f) {
        sizeChanged = false;
    } else {
        sizeChanged = changed(shortSide, lastShortSide) || changed(longSide, lastLongSide);
        if (sizeChanged)
            nextOnFront = true;
    }
    lastShortSide = shortSide;
    lastLongSide = longSide;
    currentPage.page = page;
}

void SubfilterPageLayout_Standard::endPage() {
    if (active && featuresOn && currentPage.holdsPage()) {
        processSheetPage(currentPage);
        currentPage.clear();
    }
    // Only the latest page stays: it is the document's last page at its end. Trimmed also while
    // the layout passes pages through, so that a job it does not lay out holds no pages.
    PageList& work = getWorkBuffer();
    while (work.size() > 1)
        work.pop_front();
}

void SubfilterPageLayout_Standard::processSheetPage(const PageRecord& record) {
    const bool saved = oneSidedAllowed;
    SmartPtr<Dom::FixedPage> fixed = Stock::inflatedPage(record.page);
    const bool noPrintBlankPages = is(fixed->getProperty("NoPrintBlankPages"), "True");
    if (blankPageCheck && noPrintBlankPages)
        oneSidedAllowed = false;

    // The sheet being collected is finished as its style asks.
    if (pendingFront.holdsPage() || pendingBack.holdsPage()) {
        if (pendingStyle == 2) {
            flushPending(interleave);
        } else if (pendingStyle == 3) {
            // The page goes on the back of a sheet with a blank front.
            pendingBack.page = pendingFront.page;
            pendingFront.page = nullptr;
            flushPending(interleave);
        } else if (pendingStyle == 4 && pendingBack.holdsPage()) {
            flushPending(interleave);
        } else if (nextOnFront && sizeChanged) {
            // A page of another size starts its own sheet.
            flushPending(interleave);
        }
    }

    blankPageCheck = true;
    ++pageCount;
    if (nextOnFront)
        pendingFront = record;
    else
        pendingBack = record;

    if (frontCover.enabled) {
        if (frontCover.printStyle == 1) {
            // A blank cover sheet leaves now, before the held page.
            oneSidedAllowed = saved;
            emitSheet(frontCover.paperSource, frontCover.paperSize, frontCover.paperType,
                      frontCover.orientation, false);
            forceNextFront = true;
            frontCover.enabled = false;
        } else {
            // The first page or pages are printed on the cover paper when the sheet leaves.
            blankPageCheck = false;
            pendingStyle = frontCover.printStyle;
            pendingSource = frontCover.paperSource;
            pendingSize = frontCover.paperSize;
            pendingType = frontCover.paperType;
            pendingOrientation = frontCover.orientation;
        }
    }
    if (blankPageCheck && noPrintBlankPages)
        oneSidedAllowed = false;
    if (hasInserts)
        applyInsertAtPage(record);
    oneSidedAllowed = saved;
    if (duplex)
        nextOnFront = !nextOnFront;
}

void SubfilterPageLayout_Standard::endDocument() {
    PageList& work = getWorkBuffer();
    // A document none of whose pages were laid out here (a later document without pages among
    // them) holds nothing: its end passes on as it came.
    if (!active || !firstPageSeen || !featuresOn || work.empty()) {
        SubfilterCore::endDocument();
        return;
    }
    const size_t before = getOutputBuffer().size();
    backCover = resolveBackCover();
    SmartPtr<Dom::FixedPage> lastPage = Stock::inflatedPage(work.back());
    const bool lastNoPrintBlank = is(lastPage->getProperty("NoPrintBlankPages"), "True");
    if (!backCover.enabled) {
        const bool savedAllowed = oneSidedAllowed, savedForce = forceNextFront;
        if (interleave && duplex && oneSidedAllowed)
            forceNextFront = true;
        if (blankPageCheck && lastNoPrintBlank && !duplex)
            oneSidedAllowed = false;
        if (blankPageCheck && duplex && !duplicateMade && lastNoPrintBlank)
            forceNextFront = false;
        documentEnded = true;
        if (pendingFront.holdsPage() || pendingBack.holdsPage())
            flushPending(interleave);
        documentEnded = false;
        oneSidedAllowed = savedAllowed;
        forceNextFront = savedForce;
    } else {
        emitBackCover(lastPage);
    }
    backCover.enabled = false;
    work.clear();
    // The document end travels on the last page emitted; with none, on the base's marker.
    if (getOutputBuffer().size() == before)
        SubfilterCore::endDocument();
}

void SubfilterPageLayout_Standard::takeBackCoverSettings() {
    pendingSource = backCover.paperSource;
    pendingSize = backCover.paperSize;
    pendingType = backCover.paperType;
    pendingOrientation = backCover.orientation;
}

void SubfilterPageLayout_Standard::finalFlush() {
    emittingBackCover = true;
    flushPending(false);
}

void SubfilterPageLayout_Standard::emitBackCover(const SmartPtr<Dom::FixedPage>& lastPage) {
    switch (backCover.printStyle) {
    case 2: // the last page on the front of the back cover
    case 3: // the last page on its back, the front blank
        if (pendingFront.holdsPage() && !pendingBack.holdsPage()) {
            forceNextFront = true;
            oneSidedSheets = true;
            takeBackCoverSettings();
            if (backCover.printStyle == 3) {
                pendingBack = pendingFront;
                pendingFront.clear();
            }
            finalFlush();
        } else if (pendingFront.holdsPage()) {
            // The next-to-last page leaves on its own sheet.
            PageRecord last = pendingBack;
            pendingBack.clear();
            flushPending(interleave);
            takeBackCoverSettings();
            (backCover.printStyle == 3 ? pendingBack : pendingFront) = last;
            finalFlush();
        }
        break;
    case 1: { // a blank back cover after the last sheet
        if (backCover.paperSize == "None" || backCover.paperSource == "Manual" ||
            backCover.paperSource == "Auto")
            backCover.paperSize = pendingFront.paperSize;
        const bool savedAllowed = oneSidedAllowed;
        if (blankPageCheck && is(lastPage->getProperty("NoPrintBlankPages"), "True"))
            oneSidedAllowed = false;
        if (pendingFront.holdsPage())
            flushPending(interleave);
        oneSidedAllowed = savedAllowed;
        takeBackCoverSettings();
        pendingFront.clear();
        forceNextFront = true;
        oneSidedSheets = true;
        finalFlush();
        break;
    }
    default: // the last page or pages printed on the back cover paper
        takeBackCoverSettings();
        finalFlush();
        break;
    }
    emittingBackCover = false;
}
