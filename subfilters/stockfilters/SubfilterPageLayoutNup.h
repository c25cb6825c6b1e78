// "pagelayout.nup", the n-up layout: 2, 4, 6, 8, 9 or 16 consecutive pages of a job
// ("Nin1PagesPerSheet") printed on one sheet; a subfilter of the pre-split stage. The pages
// wait in the work buffer until a sheet is full, a page of other paper comes or the document
// ends; then a new page of the sheet's paper is built, each page's content is scaled, centred,
// turned a quarter where the grid needs it and clipped to its printable area in its cell, with
// optional cell borders, and the whole sheet is shifted or shrunk for a binding gutter. The
// input pages themselves are not passed on.
#pragma once
#include "PageLayout_Face.h"
#include "PlacedPages.h"
#include "PrintableArea.h"

#include "core/SmartPtr.h"
#include "dom/Canvas.h"
#include "dom/FixedPage.h"
#include "pipeline/Controller.h"
#include "pipeline/PageElementCache.h"
#include "pipeline/SubfilterCore.h"

#include <cstdint>
#include <string>
#include <vector>

class SubfilterPageLayoutNup : public Qvist::SubfilterCore {
public:
    explicit SubfilterPageLayoutNup(Qvist::SmartPtr<Qvist::Controller> controller);
    ~SubfilterPageLayoutNup() override;

    // On for the job when "Nin1PagesPerSheet" is 2, 4, 6, 8, 9 or 16; publishes "NupCounter",
    // "JobOrientation" and "NupProcessed" and reads the margin and gutter settings.
    void startJob() override;
    // The last sheet of the document, possibly with empty cells; the document end as it came
    // when no page waits.
    void endDocument() override;
    // The page waits in the work buffer; a sheet leaves when it is ready.
    void applyFilter(Qvist::SmartPtr<Qvist::PageElementCache> cache) override;

    // Orientation names of one kind: "ReverseLandscape" is of "Landscape"'s.
    static bool isSameOrientation(const std::string& a, const std::string& b);

private:
    void readCustomMargins();
    bool isSheetReady();
    void setupSheet(const Qvist::SmartPtr<Qvist::Dom::FixedPage>& page);
    void assembleSheet();

    // Page placement.
    // The page's printable-area margins, in its own units, on the sheet being set up.
    Qvist::Stock::PageMargins computePageMargins(const Qvist::SmartPtr<Qvist::Dom::FixedPage>& page);
    void placePage(const Qvist::SmartPtr<Qvist::Dom::FixedPage>& sheet, PageLayout_Face& face,
                   const Qvist::SmartPtr<Qvist::PageElementCache>& cache, int32_t index,
                   const Qvist::Stock::PageMargins& margins);
    void drawCellBorder(const Qvist::SmartPtr<Qvist::Dom::FixedPage>& sheet, float x, float y, float width,
                        float height);
    // Every cell of the sheet being set up, and every page's content, has a positive size; the
    // pages' margins in `margins`.
    bool sheetFits(const std::vector<Qvist::SmartPtr<Qvist::PageElementCache>>& pages,
                   std::vector<Qvist::Stock::PageMargins>& margins);

    // The scale of the page in its cell were it to open a sheet; 1 for no page, or for a page
    // or cell without room.
    float estimatePageScale(const Qvist::SmartPtr<Qvist::Dom::FixedPage>& page);

    // Gutter and image shift.
    void readGutterSettings();
    void applyGutter(const Qvist::SmartPtr<Qvist::Dom::FixedPage>& sheet);

    // Settings read at job start.
    int32_t pagesPerSheet = 0;
    int32_t resolution = 600;
    std::string jobOrientation;
    bool jobOrientationReversed = false;
    bool rotateEnabled = false;
    bool customMarginOn = false;
    Qvist::Stock::PageMargins customMargins;
    bool duplex = false;
    bool shortEdgeBinding = false;
    bool gutterOn = false;
    std::string gutterPosition = "GutterLeft";
    std::string gutterEffect = "ParallelShift";
    float gutterOffset = 0;
    float imageShiftX = 0;
    float imageShiftY = 0;
    bool postScriptOutput = false;

    // The geometry of the sheet being built.
    float firstPageWidth = 0, firstPageHeight = 0;
    int32_t rows = 2, columns = 2;
    std::string sheetOrientation = "Landscape";
    bool rotatedGrid = false;
    int32_t borderMode = 2; // 2 no border, 0 border type "Pages", 1 any other type
    int32_t directionCode = 1;
    float sheetWidth = 0, sheetHeight = 0;
    float marginLeft = 0, marginRight = 0, marginTop = 0, marginBottom = 0;
    float gapX = 0, gapY = 0;
    float cellWidth = 0, cellHeight = 0;
    // The sheet is laid out with the device margins alone: the custom margins or the border
    // left a cell or a page's content without room.
    bool deviceMarginsOnly_ = false;
    // The job's device margins, not turned, and whether its scale type or booklet binding takes
    // the pages' margins away: the same for every page of the sheet.
    Qvist::Stock::PageMargins deviceMargins_;
    bool noPageMargins_ = false;

    // Flow.
    bool sheetOrientationPending = true;
    bool paperSizeChanged = false;
    bool frontSide = true;
    Qvist::Stock::PlacedPages placed_;
};
