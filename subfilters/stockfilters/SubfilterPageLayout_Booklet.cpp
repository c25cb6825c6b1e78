/*
 * Pages are only collected while a document runs; the whole imposition happens at its end.
 * applyFilter fixes the sheet geometry from the first page and queues each page in waiting_, and
 * endDocument pairs the queue from both ends inwards, one sheet of two sides at a time. A side is
 * either built at once or sent out as a HeldSide that owns its slots and builds them later, so it
 * must not depend on the filter's state by then. The work buffer and waiting_ run in parallel, and
 * a page released early leaves the first but keeps its entry in the second.
 */
#include "SubfilterPageLayout_Booklet.h"

#include "BookletTests.h"
#include "ImageDownsampling.h"
#include "NodeCreation.h"
#include "NumberText.h"
#include "PageWatermark.h"
#include "Trace.h"

#include "core/BackingStore.h"
#include "pdlsupport/JobSettingQueries.h"
#include "properties/PropertyValue.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <utility>
#include <vector>

using namespace Qvist;

// Gives null when the cache holds no page node or one of another type; applyFilter ignores such a
// page.
SmartPtr<Dom::FixedPage> SubfilterPageLayout_Booklet::pageOf(const SmartPtr<PageElementCache>& cache) {
    SmartPtr<Dom::INode> node = cache->getFixedPage();
    return SmartPtr<Dom::FixedPage>(dynamic_cast<Dom::FixedPage*>(node.get()));
}

SubfilterPageLayout_Booklet::SubfilterPageLayout_Booklet(SmartPtr<Controller> controller)
    : SubfilterCore("pagelayout.booklet", PRE_SPLIT, std::move(controller)) {
    setUsingWorkBuffer(true);
}

SubfilterPageLayout_Booklet::~SubfilterPageLayout_Booklet() = default;

int32_t SubfilterPageLayout_Booklet::readResolution() const {
    // The job's resolution, else its default resolution, else 96 dpi: never 0.
    int x = 0, y = 0;
    // Only the second of the two values is used; the margins of both directions are scaled with
    // it.
    getJobDPI(&x, &y, SmartPtr<Dom::ScopeNode>(getJob().get()));
    return y;
}

void SubfilterPageLayout_Booklet::startJob() {
    SmartPtr<Dom::JobNode> job = getJob();
    bookletMode = isBookletScope(SmartPtr<Dom::ScopeNode>(job.get()));
    if (bookletMode) {
        getController()->getJob()->setProperty("BookletProcessed", PropertyValue("True"), false);
        // Two pages to a side double the count already there: without a counter the result is 2,
        // with a counter of 4 it is 8.
        int n = 2;
        PropertyValue counter;
        if (job->tryGetProperty("NupCounter", counter))
            n = int(counter) * 2;
        job->setProperty("NupCounter", PropertyValue(intToString(n)), false);
        // Has to come before the margins below, which are multiplied by it. A setting of 25400
        // comes out as the resolution itself, so 12700 at 600 gives 300.
        resolution = readResolution();
        std::string order;
        // When no order is found, bookletOrder keeps the value it had, "L2R" at first.
        if (getbookletPageOrder(order, SmartPtr<Dom::ScopeNode>(job.get()))) {
            bookletOrder = order;
            pageOrderFromJob = true;
        }
        centerMargin = outerMargin = 0;
        if (job->hasProperty("BookletOuterMarginValue", true)) {
            outerMarginSetting_ = float(getJob("BookletOuterMarginValue")) / 25400.0f * float(resolution);
            outerMarginKnown = true;
        }
        if (job->hasProperty("BookletCenterMarginValue", true)) {
            centerMargin = float(getJob("BookletCenterMarginValue")) / 25400.0f * float(resolution);
            centerMarginFromJob = true;
        }
        watermarkUnderlay = watermarkFirstPageOnly = false;
        if (getJob("PrintPaperSize") == PropertyValue("Original"))
            jobPaperSize = std::string(getJob("PaperSize"));
        const std::string o = std::string(getJob("Orientation"));
        // A JobOrientation already on the job is kept, so the first one recorded stays.
        if (!job->hasProperty("JobOrientation", true))
            job->setProperty("JobOrientation", PropertyValue(o), false);
        setEnabled(true);
        postScriptOutput = std::string(getJob("OutputPDL")) == "PS";
    }
    job->setProperty("FilterInfoProcessedPagelayoutBooklet", PropertyValue(""), false);
}

void SubfilterPageLayout_Booklet::startDocument() {
    // Pages imposed for the previous document may still be in the buffer, since endDocument only
    // marks them as placed.
    placed_.drop(getWorkBuffer());
    layoutReady = false;
    watermarkUnderlay = watermarkFirstPageOnly = false;
    sidesEmitted_ = 0;
    if (bookletMode && getJob("PrintPaperSize") == PropertyValue("Original"))
        jobPaperSize = std::string(getJob("PaperSize"));
}

void SubfilterPageLayout_Booklet::applyFilter(SmartPtr<PageElementCache> cache) {
    Stock::traceApplyFilter("SubfilterPageLayout_Booklet::applyFilter");
    placed_.drop(getWorkBuffer());
    SmartPtr<Dom::FixedPage> page = pageOf(cache);
    if (!bookletMode || !page)
        return;
    // The scale used for image reduction below depends on this geometry, so the first page of the
    // document has to set it up first.
    if (!layoutReady) {
        setupBookletSheet(page);
        layoutReady = true;
    }
    // Two pages to a side: mask-colour images take the two-up threshold.
    if (postScriptOutput)
        Stock::reducePageImages(cache, bookletPageScale(page), 2);
    if (!lowResource && BackingStore::isLowResource()) {
        Stock::warn("SubfilterPageLayout_Booklet::Low Resource !!!\n");
        lowResource = true;
    }
    // The count includes the page at hand: the 16th page stays in memory, the 17th is the first to
    // be deflated. Images are reduced before this point, so the held form has the reduced ones.
    if (lowResource || waiting_.size() + 1 > kPagesHeldInMemory)
        cache->deflate();
    waiting_.emplace_back().cache = cache;
    // The latest page may turn out to be the last and is left alone. With three pages waiting, the
    // second is offered for release; the first never is.
    if (waiting_.size() > 2)
        releaseWaitingPage(waiting_[waiting_.size() - 2]);
}

void SubfilterPageLayout_Booklet::releaseWaitingPage(WaitingPage& waiting) {
    // The work buffer keeps the document's first and last pages, whose events label the sheets.
    PageList& work = getWorkBuffer();
    // The erase further down goes by position, so the entry second from the end has to be this
    // very cache. Pages still in memory are not released either.
    if (work.size() < 2 || *std::prev(work.end(), 2) != waiting.cache || !waiting.cache->isDeflated())
        return;
    SmartPtr<Dom::FixedPage> page = pageOf(waiting.cache);
    SmartPtr<Dom::ScopeNode> scope = page ? page->getScopeParent() : nullptr;
    // A page with margin settings of its own, or with no scope parent to ask, must keep its node,
    // because its margins cannot be taken from the scope alone.
    if (!scope || std::any_of(kDefMarginSettings.begin(), kDefMarginSettings.end(),
                              [&](const char* name) { return page->hasProperty(name, false); }))
        return;
    // From here on the content belongs to the waiting entry. All that placing needs of the page is
    // copied before the cache is let go, as the node cannot be reached through it afterwards.
    waiting.content = waiting.cache->takeHeldContent();
    if (!waiting.content)
        return;
    waiting.scope = scope;
    waiting.width = page->getWidth();
    waiting.height = page->getHeight();
    PropertyValue orientation;
    if (page->hasProperty("Orientation", false) && page->tryGetProperty("Orientation", orientation))
        waiting.orientation =
            isPortrait(std::string(orientation)) ? WaitingPage::kOwnPortrait : WaitingPage::kOwnOther;
    waiting.watermark = Stock::pageWatermarkResource(page);
    work.erase(std::prev(work.end(), 2));
    waiting.cache = nullptr;
}

void SubfilterPageLayout_Booklet::endDocument() {
    // A document without pages has nothing to impose: its end passes on as it came.
    if (!bookletMode || placed_.waiting(getWorkBuffer()) == 0) {
        SubfilterCore::endDocument();
        return;
    }
    buildBooklet();
    // The pages, their content now on the sheet sides, leave the buffer with the next page.
    placed_.add(placed_.waiting(getWorkBuffer()));
}

void SubfilterPageLayout_Booklet::buildBooklet() {
    // startDocument does not refresh the resolution, so it is read again for each document.
    resolution = readResolution();
    // The settings the default margins are read from stay as they are while the sides are
    // emitted: a scope's margins are asked for once.
    marginScope_ = nullptr;
    imposeBooklet();
    // marginScope_ is a plain pointer that owns nothing. Kept longer, it could match a later scope
    // at the same address and return the wrong margins.
    marginScope_ = nullptr;
    sideSheet_ = nullptr;
}

void SubfilterPageLayout_Booklet::imposeBooklet() {
    // P points into waiting_. Removing elements at either end of a deque leaves pointers to the
    // others valid, which the loop below relies on; inserting would not.
    std::vector<WaitingPage*> P;
    P.reserve(waiting_.size() + 3);
    for (WaitingPage& page : waiting_)
        P.push_back(&page);
    const size_t n = P.size();
    // Blank slots to a multiple of four.
    P.resize(n % 4 ? n + 4 - n % 4 : n, nullptr);
    const size_t N = P.size();
    const bool rightToLeft = bookletOrder == "R2L" || bookletOrder == "RightToLeft";
    // Five pages give N = 8, and left to right the sheets take the indexes 0, 7, 6, 1 and then 2,
    // 5, 4, 3, with 5 to 7 blank. The test of N comes first because N - 1 wraps round for an empty
    // list.
    for (size_t lo = 0, hi = N - 1; N > 0 && lo < hi; lo += 2, hi -= 2) {
        if (rightToLeft)
            emitSheet(P[hi], P[lo], P[lo + 1], P[hi - 1]);
        else
            emitSheet(P[lo], P[hi], P[hi - 1], P[lo + 1]);
        // Each page's content and what its side needs of it now go with its side: the sheet's
        // pages, the outermost ones left, are let go at once.
        for (size_t i : {lo, lo + 1})
            if (i < n)
                waiting_.pop_front();
        // Blank slots have no entry in waiting_, hence the test: with five pages the first sheet
        // removes nothing at the back, the second only index 4.
        for (size_t i : {hi, hi - 1})
            if (i < n)
                waiting_.pop_back();
    }
    // Swapping with an empty deque also gives back the storage, which clear() need not do.
    std::deque<WaitingPage>().swap(waiting_);
}

void SubfilterPageLayout_Booklet::emitSheet(WaitingPage* a, WaitingPage* b, WaitingPage* c, WaitingPage* d) {
    const bool rightToLeft = bookletOrder == "R2L" || bookletOrder == "RightToLeft";
    // A blank cover goes out ahead of the first sheet and ends the pending state itself. Otherwise
    // the state lasts until both sides below are out, so that front and back get the cover paper.
    if (frontCoverPending)
        startFrontCover(rightToLeft ? d : a);
    if (sideBySide) {
        emitSheetSide(a, b);
        emitSheetSide(c, d);
    } else {
        emitSheetSide(b, a);
        emitSheetSide(d, c);
    }
    frontCoverPending = false;
}

void SubfilterPageLayout_Booklet::emitSheetSide(WaitingPage* first, WaitingPage* second) {
    const SmartPtr<SideSheet> plan = sideSheet();
    Slot slots[2] = {planBookletPage(first, 0), planBookletPage(second, 1)};
    // A side held is built when it is first read, so it is never written out only to be read
    // back at once; its sheet is made then too, but for a cover's, whose paper is set now.
    const bool held = lowResource || ++sidesEmitted_ > kPagesHeldInMemory;
    // Sides 1 to 16 are built here and the 17th is the first one held. Under low resources the
    // counter is not even advanced, as the test before it already decides.
    SmartPtr<HeldSide> side;
    if (held) {
        side = new HeldSide;
        side->slots[0] = std::move(slots[0]);
        side->slots[1] = std::move(slots[1]);
        // Taken now, because the side may be built when the filter has moved on to another
        // document's geometry.
        side->square = squareScale();
    }
    SmartPtr<PageElementCache> cache;
    if (held && !frontCoverPending) {
        side->sheet = plan;
        cache = new PageElementCache;
        cache->deferPage(SmartPtr<DeferredContent>(side.get()));
    } else {
        Page sheet = plan->make();
        // The cover strings and the pending flag change after this sheet, so a held side could not
        // look them up later.
        if (frontCoverPending)
            applySheetPaper(coverPaperSource, coverPaperSize, coverPaperType, sheet);
        if (!held)
            for (Slot& slot : slots)
                placeBookletPage(slot, sheet, squareScale());
        cache = new PageElementCache(SmartPtr<Dom::INode>(sheet.get()));
        if (held)
            cache->deferContent(SmartPtr<DeferredContent>(side.get()));
    }
    outputPage(cache);
}

SmartPtr<Dom::INode> SubfilterPageLayout_Booklet::HeldSide::makePage() {
    // A cover's side has no plan here: its sheet already sits in the cache, and only build() is
    // left to do.
    return sheet ? SmartPtr<Dom::INode>(sheet->make().get()) : nullptr;
}

void SubfilterPageLayout_Booklet::HeldSide::build(Dom::INode& sheet) {
    const Page page(dynamic_cast<Dom::FixedPage*>(&sheet));
    for (Slot& slot : slots)
        placeBookletPage(slot, page, square);
}
