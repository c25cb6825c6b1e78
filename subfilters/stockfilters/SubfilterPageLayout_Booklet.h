// "pagelayout.booklet", the booklet layout: a job whose "_2SidePrinting" is "Booklet" has each
// document collected whole, padded with blank slots to a multiple of four pages and laid out two
// pages to a side in saddle-stitch order, so that the sheets, stacked and folded in the middle,
// read as a book bound on the left or on the right; a subfilter of the pre-split stage. Portrait
// pages sit side by side on a landscape sheet, landscape pages above each other on a portrait
// one, with outer and centre margins. A front cover is a blank sheet from its own tray or
// inserter, or the first sheet on the cover paper. The input pages are not passed on.
//
// Memory stays bounded: past kPagesHeldInMemory held pages (or sheet sides emitted) in a
// document, and for the rest of the subfilter's life once memory runs low, each further page is
// held deflated until it is placed, and each sheet side leaves held: its paper and the places of
// its pages are fixed, its content is built from its pages when it is first inflated. A held
// page other than the document's first and last leaves the work buffer with the next page: only
// its held content and what its side needs of it are kept, without its cache and page node.
#pragma once
#include "PlacedPages.h"
#include "PrintableArea.h"

#include "core/Matrix.h"
#include "core/SmartPtr.h"
#include "dom/FixedPage.h"
#include "pipeline/Controller.h"
#include "pipeline/PageElementCache.h"
#include "pipeline/SubfilterCore.h"
#include "resources/Resource.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

class SubfilterPageLayout_Booklet : public Qvist::SubfilterCore {
public:
    // Pages a document holds in memory, and sheet sides it emits in memory, before the rest are
    // held: a booklet of up to four folded sheets is imposed without the cost of writing its
    // pages out, and a long document holds no more than that many pages' trees at a time, most
    // of its pages paying the same cost of being held deflated, so that its cost per page does
    // not grow with its length.
    static constexpr size_t kPagesHeldInMemory = 16;

    explicit SubfilterPageLayout_Booklet(Qvist::SmartPtr<Qvist::Controller> controller);
    ~SubfilterPageLayout_Booklet() override;

    void startJob() override;
    void startDocument() override;
    // The document's sheet sides; the document end as it came when it held no page.
    void endDocument() override;
    // The page waits in the work buffer until the document ends.
    void applyFilter(Qvist::SmartPtr<Qvist::PageElementCache> cache) override;

private:
    using Page = Qvist::SmartPtr<Qvist::Dom::FixedPage>;
    static Page pageOf(const Qvist::SmartPtr<Qvist::PageElementCache>& cache);

    // A page of the document waiting for its side: its cache while the work buffer holds it or
    // its tree is in memory; once it has left the work buffer held, its held content and what
    // its side needs of it.
    struct WaitingPage {
        Qvist::SmartPtr<Qvist::PageElementCache> cache; // none once the page has left
        Qvist::HeldPageContent content;
        Qvist::SmartPtr<Qvist::Dom::ScopeNode> scope;
        Qvist::SmartPtr<Qvist::Resource> watermark; // behind its "WatermarkNode", when any
        float width = 0, height = 0;
        // Its own "Orientation": portrait or not; none, read through its scope when placed.
        enum : uint8_t { kInherited, kOwnPortrait, kOwnOther } orientation = kInherited;
    };
    // The page before the latest leaves the work buffer when it is held and is neither the
    // document's first page nor one whose margins are its own.
    void releaseWaitingPage(WaitingPage& waiting);

    void buildBooklet();
    void imposeBooklet();
    void emitSheet(WaitingPage* a, WaitingPage* b, WaitingPage* c, WaitingPage* d);
    void emitSheetSide(WaitingPage* first, WaitingPage* second);
    int32_t readResolution() const;

    // Sheet geometry and placement.
    void setupBookletSheet(const Page& page);
    void readSheetSize(const Page& page);
    void readScaleType(const Page& page);
    void readPageCustomMargins(const Page& page);
    static bool isPortrait(const std::string& orientation);
    std::string pageOrientationOf(const Page& page) const;
    // The "Orientation" found up the scope chain, else the sheet's.
    std::string orientationThrough(const Qvist::SmartPtr<Qvist::Dom::ScopeNode>& scope) const;
    void setupSheetOrientation(const Page& page);
    void clearDocumentBinding(const Page& page);
    Qvist::Stock::PageMargins pageMargins(const Page& page) const;
    // The same from the page's default margins (left, right, top, bottom).
    Qvist::Stock::PageMargins pageMargins(bool portrait, const Qvist::Stock::PageMargins& device) const;
    // The default-margin query on a page being placed. A page that holds none of the settings it
    // reads has the margins of its scope parent, asked once an imposition.
    Qvist::Stock::PageMargins placedPageDefaultMargins(const Page& page);
    Qvist::Stock::PageMargins scopeDefaultMargins(const Qvist::SmartPtr<Qvist::Dom::ScopeNode>& scope);
    bool turnsQuarter(float width, float height) const;
    // The scale of the page in its cell, before any rounding to fit; 1 for a page or cell
    // without room.
    float bookletPageScale(const Page& page) const;
    // One page's place in a half of a sheet side, worked out from the document's sheet geometry
    // as the side is emitted: all the side needs of the page but its content.
    struct Slot {
        // The cache of a page that has not left it, with its page node (and its held content,
        // when held); none for a blank slot or a page that has left its cache.
        Qvist::SmartPtr<Qvist::PageElementCache> filed;
        Qvist::HeldPageContent content; // of a page that has left its cache
        std::array<float, 6> transform{1, 0, 0, 1, 0, 0};
        Qvist::Stock::PageMargins margins; // the page's printable area
        float width = 0, height = 0;
        Qvist::SmartPtr<Qvist::Dom::INode> watermark; // to place with the page, when any
        bool watermarkUnderlay = false;
    };
    // A side's sheet without its content: its document, its paper size with the media size
    // read through the document as the side is emitted, its size and orientation.
    struct SheetPlan {
        Qvist::SmartPtr<Qvist::Dom::DocumentNode> document;
        std::string paperSize; // none when the sheet is not given the job's
        float mediaWidth = 0, mediaHeight = 0;
        float width = 0, height = 0;
        std::string orientation;
        bool operator==(const SheetPlan&) const = default;
        Page make() const;
    };
    // One plan, shared by the sides that share it.
    struct SideSheet : Qvist::RefCount, SheetPlan {
        explicit SideSheet(SheetPlan plan) : SheetPlan(std::move(plan)) {}
    };
    // The sheet of the side being emitted; the one before while nothing of it has changed.
    Qvist::SmartPtr<SideSheet> sideSheet();
    // Writes the paper size on the sheet, with its media size when both lengths are known.
    static void writePaperSize(const Page& sheet, const std::string& size, float mediaWidth, float mediaHeight);
    // A held side's slots, built into the side when it is first inflated, with the document's
    // custom square scale; with its sheet when the side is emitted without one, made when the
    // side is first read.
    struct HeldSide : Qvist::DeferredContent {
        Slot slots[2];
        std::optional<float> square;
        Qvist::SmartPtr<SideSheet> sheet;
        Qvist::SmartPtr<Qvist::Dom::INode> makePage() override;
        void build(Qvist::Dom::INode& sheet) override;
    };
    Slot planBookletPage(WaitingPage* page, int position);
    // The scale of the custom square every page's content is drawn in, when the document has one.
    std::optional<float> squareScale() const;
    // Moves the page's content, read back first when it is held, into its half of the side.
    static void placeBookletPage(Slot& slot, const Page& sheet, std::optional<float> square);

    // Front cover and sheet paper.
    void readFrontCoverSettings();
    void startFrontCover(const WaitingPage* page);
    void emitBlankCoverSheet(const std::string& source, const std::string& size, const std::string& type);
    void applySheetPaper(const std::string& source, const std::string& size, const std::string& type,
                         const Page& sheet);

    // Job settings.
    bool bookletMode = false;
    int32_t resolution = 600;
    std::string bookletOrder = "L2R";
    bool pageOrderFromJob = false;
    float outerMargin = 0, centerMargin = 0;
    // The outer margin as the settings give it; `outerMargin` is what is left of it beyond the
    // device margin of the sheet's outer edge, for the current document.
    float outerMarginSetting_ = 0;
    bool outerMarginKnown = false, centerMarginFromJob = false;
    std::string jobPaperSize;
    bool postScriptOutput = false;

    // Front cover.
    bool frontCoverPending = false;
    std::string coverPrintStyle, coverPaperSource, coverPaperSize, coverPaperType;

    // Flow.
    bool layoutReady = false;
    bool lowResource = false;
    bool watermarkUnderlay = false, watermarkFirstPageOnly = false;
    size_t sidesEmitted_ = 0; // in the current document
    Qvist::Stock::PlacedPages placed_;
    std::deque<WaitingPage> waiting_; // the document's pages not placed yet, in order
    // The scope parent whose default margins the current imposition has asked for, and those.
    const Qvist::Dom::ScopeNode* marginScope_ = nullptr;
    Qvist::Stock::PageMargins marginScopeMargins_;
    Qvist::SmartPtr<SideSheet> sideSheet_; // the last side's, while the document's sides are emitted

    // Sheet geometry.
    bool sideBySide = true;
    bool rotateNupContent = false;
    std::string scaleType = "None";
    float customScale = 0;
    float marginLeft = 0, marginRight = 0, marginTop = 0, marginBottom = 0;
    bool customMarginOn = false;
    Qvist::Stock::PageMargins customMargins;
    float sheetWidth = 4960.63f, sheetHeight = 7015.748f;
    float firstPageWidth = 0, firstPageHeight = 0;
    std::string pageOrientation, sheetOrientation;
    float cellWidth = 0, cellHeight = 0;
};
