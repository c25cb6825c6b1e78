/*
 * Gathers pages in the work buffer and lays each run of them out on one new sheet. Job start reads
 * the settings and enables the filter only for a page count the grid table knows. For an arriving
 * page isSheetReady settles orientation and paper and decides whether a sheet is due;
 * assembleSheet then computes the geometry, tests it for room, places the pages and outputs the
 * sheet. The geometry members are shared state that setupSheet rewrites on each call, so they
 * describe the last page it was given. placed_ keeps count of the buffer's pages that are already
 * dealt with.
 */
#include "SubfilterPageLayoutNup.h"

#include "CachePage.h"
#include "ImageDownsampling.h"
#include "NodeCreation.h"
#include "NumberText.h"
#include "Orientation.h"
#include "Trace.h"

#include "pdlsupport/JobSettingQueries.h"
#include "properties/PropertyValue.h"

#include <iterator>
#include <utility>
#include <vector>

using namespace Qvist;

namespace {

std::string text(const Property& property) {
    return std::string(property);
}

// The job's setting is the text `value`.
bool jobIs(const SmartPtr<Dom::JobNode>& job, const char* name, const char* value) {
    // A setting the job does not define matches no text, so the answer is then false.
    const PropertyValue* found = job->findDefined(name);
    return found && *found == PropertyValue(value);
}

bool isLandscape(const std::string& orientation) {
    return orientation == "Landscape" || orientation == "ReverseLandscape";
}

bool isReversed(const std::string& orientation) {
    return Stock::dropReversePrefix(orientation) != orientation;
}

// A row of the grid table: rows by columns, and whether the sheet is landscape.
struct GridRow {
    int32_t rows, columns;
    bool landscapeSheet;
};

// The grid for the pages per sheet, by the kind of the pages; {0, 0} for an unsupported count.
GridRow gridFor(int32_t pagesPerSheet, bool landscapePages) {
    struct Entry {
        int32_t pages;
        GridRow portrait, landscape;
    };
    // Two portrait pages take 1 row by 2 columns on a landscape sheet, two landscape pages 2 rows
    // by 1 column on a portrait one. For 4, 9 and 16 the sheet keeps the orientation of its pages.
    static const Entry table[] = {
        {2, {1, 2, true}, {2, 1, false}}, {4, {2, 2, false}, {2, 2, true}}, {6, {2, 3, true}, {3, 2, false}},
        {8, {2, 4, true}, {4, 2, false}}, {9, {3, 3, false}, {3, 3, true}}, {16, {4, 4, false}, {4, 4, true}},
    };
    for (const Entry& e : table)
        if (e.pages == pagesPerSheet)
            return landscapePages ? e.landscape : e.portrait;
    return {0, 0, false};
}

// The codes are for PageLayout_Face, which gives each page index its row and column. Code 4 is not
// returned here; setupSheet sets it for one case.
int32_t directionCodeOf(const std::string& direction) {
    if (direction == "L2RC")
        return 5;
    if (direction == "R2L")
        return 3;
    if (direction == "R2LC")
        return 6;
    return 1; // "L2R" and anything else
}

} // namespace

SubfilterPageLayoutNup::SubfilterPageLayoutNup(SmartPtr<Controller> controller)
    : SubfilterCore("pagelayout.nup", PRE_SPLIT, std::move(controller)) {
    // The pages of a sheet are read back from the work buffer, not from the argument of
    // applyFilter.
    setUsingWorkBuffer(true);
}

SubfilterPageLayoutNup::~SubfilterPageLayoutNup() = default;

bool SubfilterPageLayoutNup::isSameOrientation(const std::string& a, const std::string& b) {
    return Stock::dropReversePrefix(a) == Stock::dropReversePrefix(b);
}

void SubfilterPageLayoutNup::startJob() {
    pagesPerSheet = int(getJob("Nin1PagesPerSheet"));
    int32_t counter = pagesPerSheet;
    PropertyValue jobCounter;
    // A NupCounter already on the job is multiplied: 2 with 4 pages per sheet becomes 8. Without
    // one the counter is the page count itself.
    if (getController()->getJob()->tryGetProperty("NupCounter", jobCounter))
        counter = int(jobCounter) * pagesPerSheet;
    // Testing the portrait grid is enough, because each table entry holds a grid for both kinds of
    // page.
    if (gridFor(pagesPerSheet, false).rows == 0)
        return;
    setEnabled(true);
    SmartPtr<Dom::JobNode> job = getJob();
    job->setProperty("NupCounter", PropertyValue(intToString(counter)), false);
    int x = 0;
    // The resolution has to be known before the two reads below, which convert their lengths to
    // pixels with it.
    getJobDPI(&x, &resolution, SmartPtr<Dom::ScopeNode>(job.get()));
    readCustomMargins();
    readGutterSettings();
    jobOrientation = text(getJob("Orientation"));
    job->setProperty("JobOrientation", PropertyValue(jobOrientation), false);
    rotateEnabled = getJob("Nin1Rotation") == PropertyValue("RotateEnabled");
    // Remembered from the start of the job, so that isSheetReady can bring later orientations to
    // the same form.
    jobOrientationReversed = isReversed(jobOrientation);
    getController()->getJob()->setProperty("NupProcessed", PropertyValue(int(pagesPerSheet)), false);
    postScriptOutput = text(getJob("OutputPDL")) == "PS";
}

void SubfilterPageLayoutNup::readCustomMargins() {
    customMarginOn = false;
    const std::string chosen = text(getController()->getJob()->getProperty("CustomMargin"));
    if (chosen != "CustomMargin" && chosen != "true")
        return;
    customMarginOn = true;
    SmartPtr<Dom::JobNode> job = getController()->getJob();
    auto pixels = [&](const char* name) {
        // A setting of 25400 gives as many pixels as the resolution, so 12700 at 600 gives 300.
        return float(job->getProperty(name)) / 25400.0f * float(resolution);
    };
    customMargins = {pixels("CustomMarginLeft"), pixels("CustomMarginRight"), pixels("CustomMarginTop"),
                     pixels("CustomMarginBottom")};
}

void SubfilterPageLayoutNup::applyFilter(SmartPtr<PageElementCache> cache) {
    Stock::traceApplyFilter("SubfilterPageLayoutNup::applyFilter");
    // Pages dealt with earlier have to go first: isSheetReady takes the front of the buffer as the
    // first page of the coming sheet and compares the buffer's size with the sheet's.
    placed_.drop(getWorkBuffer());
    // The estimate runs setupSheet for this page and overwrites the sheet geometry; assembleSheet
    // computes it again from the sheet's first page.
    if (postScriptOutput)
        Stock::reducePageImages(cache, estimatePageScale(Stock::inflatedPage(cache)), pagesPerSheet);
    if (isSheetReady())
        assembleSheet();
}

bool SubfilterPageLayoutNup::isSheetReady() {
    const PageList& pages = getWorkBuffer();
    if (pages.empty())
        return false;
    SmartPtr<Dom::FixedPage> newest = Stock::inflatedPage(pages.back());
    SmartPtr<Dom::FixedPage> first = Stock::inflatedPage(pages.front());
    // Every page carries the job's orientation, in the form (reversed or plain) the job had at
    // its start.
    const SmartPtr<Dom::JobNode>& job = getJob();
    // A job that began as "Portrait" and now says "ReverseLandscape" gives "Landscape"; one that
    // began reversed gets the prefix added instead.
    std::string o = job->textOf("Orientation");
    if (jobOrientationReversed != isReversed(o))
        o = isReversed(o) ? Stock::dropReversePrefix(o) : "Reverse" + o;
    newest->setProperty("Orientation", PropertyValue(o), false);
    // A page of its own paper keeps it, and so can start a sheet of that paper; the others take
    // the job's.
    if (!newest->hasProperty("PaperSize", false))
        newest->setProperty("PaperSize", PropertyValue(job->textOf("PaperSize")), false);
    // With 4 pages per sheet and papers A, A, B the third page closes a sheet of two, and B stays
    // as the first page of the next. A lone page is compared with itself, so a closed sheet has at
    // least one page.
    if (newest->definedEntry("PaperSize") != first->definedEntry("PaperSize")) {
        paperSizeChanged = true;
        return true;
    }
    return pages.size() == size_t(pagesPerSheet);
}

// Derives the whole sheet geometry from its first page and the job. deviceMarginsOnly_ must be set
// before the call, since it decides whether custom margins and border room count.
void SubfilterPageLayoutNup::setupSheet(const SmartPtr<Dom::FixedPage>& page) {
    SmartPtr<Dom::ScopeNode> job(getJob().get());
    firstPageWidth = page->getWidth();
    firstPageHeight = page->getHeight();
    rows = columns = 2;
    sheetOrientation = "Landscape";
    getDefMargin(&deviceMargins_.left, &deviceMargins_.right, &deviceMargins_.top, &deviceMargins_.bottom,
                 job);
    marginLeft = deviceMargins_.left;
    marginRight = deviceMargins_.right;
    marginTop = deviceMargins_.top;
    marginBottom = deviceMargins_.bottom;
    PropertyValue scaleType("None");
    job->tryGetProperty("ScaleType", scaleType);
    const std::string st = text(scaleType);
    // Page margins vanish for a booklet, and for a scale type other than these two; a job without
    // a scale type counts as "None".
    noPageMargins_ = (st != "None" && st != "ContentSizeToPageImageableSize") || isBookletBind(job);
    // A sixth of the resolution, so 100 pixels at 600.
    gapX = gapY = float(resolution) * 0.16666667f;
    if (!getPageMediaSizeWidthAndHeight(&sheetWidth, &sheetHeight, SmartPtr<Dom::ScopeNode>(page.get()))) {
        sheetWidth = firstPageWidth;
        sheetHeight = firstPageHeight;
    }
    // For these counts the sheet's orientation is the opposite of its pages'; placePage needs this
    // to decide on quarter turns.
    rotatedGrid = pagesPerSheet == 2 || pagesPerSheet == 6 || pagesPerSheet == 8;
    borderMode = 2;
    if (jobIs(getJob(), "Nin1Border", "Border"))
        borderMode = jobIs(getJob(), "Nin1BorderType", "Pages") ? 0 : 1;
    // Read afresh on each call, so the change to 4 further down does not carry over to the next
    // sheet.
    directionCode = directionCodeOf(getJob()->textOf("Nin1Direction"));

    std::string o = page->textOf("Orientation");
    // Taken before the name is replaced below, because a wide page or the job's orientation can
    // drop the prefix from it.
    const bool reverse = o == "ReverseLandscape" || o == "ReversePortrait";
    if (firstPageWidth > firstPageHeight)
        o = "Landscape";
    // With rotation on, the job and not the first page picks the grid: 2-up in a portrait job
    // stays 1 row by 2 columns even when the first page is wide.
    if (rotateEnabled && rotatedGrid)
        o = jobOrientation;
    const bool landscapePages = isLandscape(o);
    const GridRow grid = gridFor(pagesPerSheet, landscapePages);
    rows = grid.rows;
    columns = grid.columns;
    sheetOrientation =
        std::string(reverse ? "Reverse" : "") + (grid.landscapeSheet ? "Landscape" : "Portrait");
    if (pagesPerSheet == 2 && landscapePages && directionCode == 3)
        directionCode = 4;

    // The paper is turned when its longer side disagrees with the grid, and the device margins
    // turn with it. Custom margins are set only afterwards, so they apply to the sheet as turned.
    if (grid.landscapeSheet ? sheetHeight > sheetWidth : sheetWidth > sheetHeight) {
        std::swap(sheetWidth, sheetHeight);
        std::swap(marginLeft, marginTop);
        std::swap(marginRight, marginBottom);
    }
    if (!deviceMarginsOnly_) {
        if (customMarginOn) {
            marginLeft = customMargins.left;
            marginRight = customMargins.right;
            marginTop = customMargins.top;
            marginBottom = customMargins.bottom;
        }
        // Room for the border line, 6.25 pixels at 600, is added on each side. The second attempt
        // of assembleSheet skips it, although the border is still drawn.
        if (borderMode == 1) {
            const float border = float(resolution) / 96.0f;
            marginLeft += border;
            marginRight += border;
            marginTop += border;
            marginBottom += border;
        }
    }
    // The gaps lie between cells only: a width of 6600 with margins of 100 each, 2 columns and a
    // gap of 100 gives (6600 - 200 - 100) / 2 = 3150.
    cellWidth = (sheetWidth - (marginLeft + marginRight) - float(columns - 1) * gapX) / float(columns);
    cellHeight = (sheetHeight - (marginTop + marginBottom) - float(rows - 1) * gapY) / float(rows);
}

// Relies on a preceding setupSheet call for the cell size and the device margins. On false the
// margins may be incomplete; the next call clears them.
bool SubfilterPageLayoutNup::sheetFits(const std::vector<SmartPtr<PageElementCache>>& pages,
                                       std::vector<Stock::PageMargins>& margins) {
    if (!Stock::positiveLength(cellWidth) || !Stock::positiveLength(cellHeight))
        return false;
    margins.clear();
    for (const SmartPtr<PageElementCache>& cache : pages) {
        SmartPtr<Dom::FixedPage> page = Stock::inflatedPage(cache);
        const Stock::PageMargins m = margins.emplace_back(computePageMargins(page));
        if (!Stock::positiveLength(page->getWidth() - (m.left + m.right)) ||
            !Stock::positiveLength(page->getHeight() - (m.top + m.bottom)))
            return false;
    }
    return true;
}

void SubfilterPageLayoutNup::assembleSheet() {
    PageList& work = getWorkBuffer();
    // The pages of the sheet: those waiting, but for the page of other paper that opens the
    // next sheet.
    const size_t waiting = placed_.waiting(work);
    // The page of other paper is the last one waiting, so leaving out one leaves out exactly that
    // page.
    const size_t count = paperSizeChanged ? waiting - 1 : waiting;
    paperSizeChanged = false;
    // Pages already counted as placed can still stand at the front of the buffer and are stepped
    // over.
    auto from = std::next(work.begin(), std::ptrdiff_t(placed_.count()));
    const std::vector<SmartPtr<PageElementCache>> pages(from, std::next(from, std::ptrdiff_t(count)));
    // Counted before the room test, so pages printed as they are below are not laid out a second
    // time.
    placed_.add(count);
    SmartPtr<Dom::FixedPage> first = Stock::inflatedPage(pages.front());

    // Margins that leave a cell or a page without room give way to the device margins; a
    // sheet without room even then is not built.
    deviceMarginsOnly_ = false;
    std::vector<Stock::PageMargins> margins;
    setupSheet(first);
    if (!sheetFits(pages, margins)) {
        // The flag changes what both setupSheet and computePageMargins return, so the geometry and
        // the page margins are both worked out again.
        deviceMarginsOnly_ = true;
        setupSheet(first);
        if (!sheetFits(pages, margins)) {
            Stock::warn(
                "SubfilterPageLayoutNup: the sheet's cells leave its pages no room; they are printed as "
                "they are\n");
            for (const SmartPtr<PageElementCache>& cache : pages)
                outputPage(cache);
            return;
        }
    }

    // Built only now, since the rows, columns and direction are final after the last setupSheet.
    PageLayout_Face face(rows, columns, directionCode);
    SmartPtr<Dom::FixedPage> sheet = newFixedPage();
    sheet->setLang("en-US");
    sheet->setWidth(sheetWidth);
    sheet->setHeight(sheetHeight);
    sheet->setProperty("PaperSize", first->definedEntry("PaperSize"), false);
    // Published once, from the first sheet built; later sheets set only their own orientation.
    if (sheetOrientationPending) {
        getJob()->setProperty("SheetOrientation", PropertyValue(sheetOrientation), false);
        sheetOrientationPending = false;
    }
    sheet->setProperty("Orientation", PropertyValue(sheetOrientation), false);
    sheet->removeProperty("ScaleType", false, true);
    for (size_t i = 0; i < pages.size(); ++i)
        placePage(sheet, face, pages[i], int32_t(i), margins[i]);
    // Must follow the placing, because it wraps the content the sheet has by then.
    applyGutter(sheet);
    outputPage(SmartPtr<PageElementCache>(new PageElementCache(SmartPtr<Dom::INode>(sheet.get()))));
    // Flipped after applyGutter has used it, so the first sheet counts as a front side. Without
    // duplex it stays true.
    if (duplex)
        frontSide = !frontSide;
}

void SubfilterPageLayoutNup::endDocument() {
    // paperSizeChanged is false here, as assembleSheet clears it, so all the waiting pages go on
    // this last sheet.
    if (placed_.waiting(getWorkBuffer()) > 0)
        assembleSheet();
    else
        SubfilterCore::endDocument();
}
