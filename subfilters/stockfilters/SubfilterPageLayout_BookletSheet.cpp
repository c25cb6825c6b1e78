// The booklet layout's sheet geometry, set up once per document, and the placement of one page
// in its half of a sheet side.
#include "SubfilterPageLayout_Booklet.h"

#include "NodeCreation.h"
#include "PageWatermark.h"
#include "PageWrap.h"
#include "Trace.h"

#include "pdlsupport/JobSettingQueries.h"
#include "properties/PropertyValue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

using namespace Qvist;

namespace {

SmartPtr<Dom::ScopeNode> scopeOf(const SmartPtr<Dom::FixedPage>& page) {
    return SmartPtr<Dom::ScopeNode>(page.get());
}

} // namespace

// The match is exact, so any other text, an empty one included, counts as not portrait.
// pageMargins then takes its landscape path for such a page.
bool SubfilterPageLayout_Booklet::isPortrait(const std::string& orientation) {
    return orientation == "Portrait" || orientation == "ReversePortrait";
}

// The order of the steps matters. The first page's size must be stored before readSheetSize, which
// falls back on it. Sheet size and device margins must both be read before setupSheetOrientation,
// which may swap them together, and the cell size comes last because it depends on the swapped
// values and on sideBySide.
void SubfilterPageLayout_Booklet::setupBookletSheet(const Page& page) {
    resolution = readResolution();
    firstPageWidth = page->getWidth();
    firstPageHeight = page->getHeight();
    readFrontCoverSettings();
    PropertyValue nin1;
    rotateNupContent = false;
    // "None" allows turning when the job also has RotateEnabled, while 2in1, 6in1 and 8in1 allow
    // it whatever that setting says. This is a permission: turnsQuarter still decides by each
    // page's shape.
    if (page->tryGetProperty("Nin1", nin1)) {
        const std::string n = std::string(nin1);
        const bool rot = getJob("Nin1Rotation") == PropertyValue("RotateEnabled");
        rotateNupContent = n == "_2in1" || n == "_6in1" || n == "_8in1" || (n == "None" && rot);
    }
    readSheetSize(page);
    readScaleType(page);
    readPageCustomMargins(page);
    getDefMargin(&marginLeft, &marginRight, &marginTop, &marginBottom, scopeOf(page));
    // An order given by the job wins. Otherwise bookletOrder is replaced when the look-up
    // succeeds, and keeps its earlier value when it fails.
    if (!pageOrderFromJob) {
        std::string order;
        if (getbookletPageOrder(order, scopeOf(page)))
            bookletOrder = order;
    }
    // The setting is read once and kept apart from outerMargin, which is derived anew on each call
    // because it depends on the split axis and the device margins. At a resolution of 600, a value
    // of 12700 gives 300 units.
    if (!outerMarginKnown) {
        outerMarginSetting_ =
            float(page->getProperty("BookletOuterMarginValue")) / 25400.0f * float(resolution);
        outerMarginKnown = true;
    }
    if (!centerMarginFromJob)
        centerMargin = float(page->getProperty("BookletCenterMarginValue")) / 25400.0f * float(resolution);
    setupSheetOrientation(page);
    // The outer margin counts from the paper's edge: the device margin of the outer edge, along
    // the split axis of this document's sheets, already gives part of it.
    outerMargin = std::max(0.0f, outerMarginSetting_ - (sideBySide ? marginLeft : marginTop));
    // Custom margins are added after outerMargin is derived, so they do not reduce it. They are
    // also added after any swap of the sheet, so the custom left margin applies to the left of the
    // sheet as it is finally laid out.
    if (customMarginOn) {
        marginLeft += customMargins.left;
        marginRight += customMargins.right;
        marginTop += customMargins.top;
        marginBottom += customMargins.bottom;
        // The values stay in customMargins and customMarginOn, so pageMargins can still use them
        // once the property is gone. A missing job or document node is skipped.
        for (const SmartPtr<Dom::ScopeNode>& node :
             {SmartPtr<Dom::ScopeNode>(getJob().get()), SmartPtr<Dom::ScopeNode>(getDocument().get()),
              scopeOf(page)})
            if (node)
                node->removeProperty("PageCustomMargin", false, true);
    }
    if (sideBySide) {
        // Both halves share what is left after the margins. With a sheet width of 7000, side
        // margins of 100 each, an outer margin of 50 and a center margin of 100, each cell is
        // (7000 - 200 - 200) / 2 = 3300 wide.
        cellWidth = (sheetWidth - (marginLeft + marginRight) - (outerMargin * 2 + centerMargin)) * 0.5f;
        cellHeight = sheetHeight - (marginTop + marginBottom);
    } else {
        cellWidth = sheetWidth - (marginLeft + marginRight);
        cellHeight = (sheetHeight - (marginTop + marginBottom) - (outerMargin * 2 + centerMargin)) * 0.5f;
    }
    clearDocumentBinding(page);
}

void SubfilterPageLayout_Booklet::readSheetSize(const Page&) {
    resolution = readResolution();
    // The job's media size comes first. If it cannot be found, each side falls back separately to
    // the first page's, and a side of zero to a fixed length.
    if (!getPageMediaSizeWidthAndHeight(&sheetWidth, &sheetHeight,
                                        SmartPtr<Dom::ScopeNode>(getJob().get()))) {
        sheetWidth = firstPageWidth != 0 ? firstPageWidth : 4960.63f;
        sheetHeight = firstPageHeight != 0 ? firstPageHeight : 7015.748f;
    }
}

// An explicit ScaleType on the page wins over the choice implied by 2in1. With neither, scaleType
// and customScale keep the values they had before the call.
void SubfilterPageLayout_Booklet::readScaleType(const Page& page) {
    Property value = page->getPropertyBlock("ScaleType");
    if (value.propertyType() != PropertyValue::Empty) {
        scaleType = std::string(value);
        customScale = 0;
        // The setting is a percentage, so 75 is stored as 0.75. For other scale types customScale
        // stays 0 and squareScale does not hand it out.
        if (scaleType == "CustomSquare")
            customScale = float(double(page->getProperty("CustomSquareScale")) / 100.0);
    } else if (page->getProperty("Nin1") == PropertyValue("_2in1")) {
        scaleType = "ContentSizeToPageImageableSize";
    }
}

// When custom margins are off, customMargins keeps its old numbers, so readers must test
// customMarginOn first, as pageMargins and setupBookletSheet do.
void SubfilterPageLayout_Booklet::readPageCustomMargins(const Page& page) {
    resolution = readResolution();
    customMarginOn = isCustomMargin(scopeOf(page));
    if (!customMarginOn)
        return;
    auto pixels = [&](const char* name) {
        return float(double(page->getProperty(name))) / 25400.0f * float(resolution);
    };
    customMargins = {pixels("CustomMarginLeft"), pixels("CustomMarginRight"), pixels("CustomMarginTop"),
                     pixels("CustomMarginBottom")};
}

std::string SubfilterPageLayout_Booklet::pageOrientationOf(const Page& page) const {
    return orientationThrough(scopeOf(page));
}

// The scope's own answer wins. With a null scope or no Orientation the sheet's current shape
// decides, and a square sheet counts as Portrait.
std::string SubfilterPageLayout_Booklet::orientationThrough(const SmartPtr<Dom::ScopeNode>& scope) const {
    PropertyValue value;
    if (scope && scope->tryGetProperty("Orientation", value))
        return std::string(value);
    return sheetWidth > sheetHeight ? "Landscape" : "Portrait";
}

// Portrait pages lie side by side on a wide sheet, landscape pages one above the other on a tall
// one. The sheet is swapped when its shape does not already suit: 5000 by 7000 becomes 7000 by
// 5000 for portrait pages.
void SubfilterPageLayout_Booklet::setupSheetOrientation(const Page& page) {
    pageOrientation = pageOrientationOf(page);
    // The margins must swap along with the sides, or the cells would be computed from the margins
    // of the wrong edges.
    auto swapSheet = [this] {
        std::swap(sheetWidth, sheetHeight);
        std::swap(marginLeft, marginTop);
        std::swap(marginRight, marginBottom);
    };
    if (isPortrait(pageOrientation)) {
        if (sheetHeight > sheetWidth)
            swapSheet();
        sideBySide = true;
        const bool reversed = pageOrientation == "ReversePortrait";
        pageOrientation = reversed ? "ReversePortrait" : "Portrait";
        sheetOrientation = reversed ? "ReverseLandscape" : "Landscape";
    } else if (pageOrientation == "Landscape" || pageOrientation == "ReverseLandscape") {
        if (sheetWidth > sheetHeight)
            swapSheet();
        sideBySide = false;
        const bool reversed = pageOrientation == "ReverseLandscape";
        sheetOrientation = reversed ? "ReversePortrait" : "Portrait";
    }
    getJob()->setProperty("SheetOrientation", PropertyValue(sheetOrientation), false);
}

void SubfilterPageLayout_Booklet::clearDocumentBinding(const Page& page) {
    if (!bookletMode || page->getProperty("_2SidePrinting") != PropertyValue("Booklet"))
        return;
    if (SmartPtr<Dom::DocumentNode> document = getDocument())
        document->removeProperty("DocumentBinding_Booklet", true, true);
}

Stock::PageMargins SubfilterPageLayout_Booklet::pageMargins(const Page& page) const {
    Stock::PageMargins device;
    getDefMargin(&device.left, &device.right, &device.top, &device.bottom, scopeOf(page));
    return pageMargins(isPortrait(pageOrientationOf(page)), device);
}

// A page with margin settings of its own, or without a parent scope, is asked directly. Other
// pages share the margins remembered for their scope, which saves a look-up for each page.
Stock::PageMargins SubfilterPageLayout_Booklet::placedPageDefaultMargins(const Page& page) {
    SmartPtr<Dom::ScopeNode> scope = page->getScopeParent();
    const bool ownSettings = std::any_of(kDefMarginSettings.begin(), kDefMarginSettings.end(),
                                         [&](const char* name) { return page->hasProperty(name, false); });
    Stock::PageMargins device;
    if (ownSettings || !scope) {
        getDefMargin(&device.left, &device.right, &device.top, &device.bottom, scopeOf(page));
        return device;
    }
    return scopeDefaultMargins(scope);
}

// Holds the margins of the latest scope asked for, compared by address. While the same scope is
// passed, getDefMargin is not called again, so later changes to its margin settings are not
// noticed.
Stock::PageMargins SubfilterPageLayout_Booklet::scopeDefaultMargins(const SmartPtr<Dom::ScopeNode>& scope) {
    if (marginScope_ != scope.get()) {
        getDefMargin(&marginScopeMargins_.left, &marginScopeMargins_.right, &marginScopeMargins_.top,
                     &marginScopeMargins_.bottom, scope);
        marginScope_ = scope.get();
    }
    return marginScopeMargins_;
}

Stock::PageMargins SubfilterPageLayout_Booklet::pageMargins(bool portrait,
                                                            const Stock::PageMargins& device) const {
    // For a landscape page the device margins move round by a quarter turn: left 10, right 20, top
    // 30, bottom 40 become left 40, right 30, top 20, bottom 10.
    Stock::PageMargins m =
        portrait ? device : Stock::PageMargins{device.bottom, device.top, device.right, device.left};
    // Custom margins are added to the device margins whatever the scale type. Without them,
    // margins count just for ContentSizeToPageImageableSize; otherwise they become zero and the
    // whole page is scaled into the cell.
    if (customMarginOn) {
        m.left += customMargins.left;
        m.right += customMargins.right;
        m.top += customMargins.top;
        m.bottom += customMargins.bottom;
    } else if (scaleType != "ContentSizeToPageImageableSize") {
        m = {};
    }
    return m;
}

// A page whose longer side already runs along the cell's intended direction is not turned. A
// square page passes this test, so it turns whenever rotateNupContent is set.
bool SubfilterPageLayout_Booklet::turnsQuarter(float width, float height) const {
    if (sideBySide ? height > width : width > height)
        return false;
    return rotateNupContent;
}

float SubfilterPageLayout_Booklet::bookletPageScale(const Page& page) const {
    const Stock::PageMargins m = pageMargins(page);
    const float cw = float(double(page->getWidth()) - (double(m.left) + double(m.right)));
    const float ch = float(double(page->getHeight()) - (double(m.top) + double(m.bottom)));
    // Guards the divisions below; a cell or content box without room yields a scale of 1.
    if (!Stock::positiveLength(cellWidth) || !Stock::positiveLength(cellHeight) ||
        !Stock::positiveLength(cw) || !Stock::positiveLength(ch))
        return 1;
    // The smaller ratio keeps the whole content inside the cell. For a 3000 by 4000 cell and 4000
    // by 3000 content, turning gives 1, not turning 0.75.
    return turnsQuarter(page->getWidth(), page->getHeight()) ? std::min(cellHeight / cw, cellWidth / ch)
                                                             : std::min(cellWidth / cw, cellHeight / ch);
}

// Works out where a page goes without touching the sheet; placeBookletPage then does the
// attaching. It moves held content and takes the watermark out of the waiting page, so plan each
// page once and in placing order. With nothing waiting, the returned slot is empty and placing it
// does nothing.
SubfilterPageLayout_Booklet::Slot SubfilterPageLayout_Booklet::planBookletPage(WaitingPage* waiting,
                                                                               int position) {
    Slot slot;
    const Page page = waiting && waiting->cache ? pageOf(waiting->cache) : nullptr;
    if (!page && !(waiting && waiting->content))
        return slot;
    float W, H;
    bool portrait;
    Stock::PageMargins device;
    if (page) {
        slot.filed = waiting->cache;
        W = page->getWidth();
        H = page->getHeight();
        portrait = isPortrait(pageOrientationOf(page));
        device = placedPageDefaultMargins(page);
    } else {
        // A page that has left its cache: what it said of itself when it left.
        slot.content = std::move(waiting->content);
        W = waiting->width;
        H = waiting->height;
        // An inherited orientation is resolved now, through the scope the page remembered, since
        // the page itself can no longer be asked.
        portrait = waiting->orientation == WaitingPage::kInherited
                       ? isPortrait(orientationThrough(waiting->scope))
                       : waiting->orientation == WaitingPage::kOwnPortrait;
        device = scopeDefaultMargins(waiting->scope);
    }
    // x0 and y0 are the cell's top left corner. Position 0 is the right half side by side, but the
    // upper half when stacked. With a left margin of 100, outer margin 50, center margin 100 and
    // cells 3300 wide, position 0 starts at 3550 and position 1 at 150.
    float x0 = marginLeft, y0 = marginTop;
    if (sideBySide)
        x0 += position == 0 ? cellWidth + outerMargin + centerMargin : outerMargin;
    else
        y0 += (cellHeight + centerMargin) * float(position) + outerMargin;

    const bool turn = turnsQuarter(W, H);
    const Stock::PageMargins m = pageMargins(portrait, device);
    const float a = m.left, b = m.right, c = m.top, d = m.bottom;
    const float cw = float(double(W) - (double(a) + double(b)));
    const float ch = float(double(H) - (double(c) + double(d)));
    slot.width = W;
    slot.height = H;
    slot.margins = m;

    std::array<float, 6> transform{1, 0, 0, 1, x0, y0};
    if (Stock::positiveLength(cellWidth) && Stock::positiveLength(cellHeight) && Stock::positiveLength(cw) &&
        Stock::positiveLength(ch)) {
        const bool fit = bool(getJob("orvelle.booklet.scaletofit.enable"));
        // sx belongs to the page's own x axis and sy to its y axis, so for a turned page sx is
        // measured against the cell's height.
        float sx = turn ? cellHeight / cw : cellWidth / cw;
        float sy = turn ? cellWidth / ch : cellHeight / ch;
        if (fit && double(centerMargin) < 4.2) {
            // Rounding up to thousandths, 0.7071 to 0.708 for example, lets the content reach
            // slightly past the cell edge instead of stopping short of it.
            sx = std::ceil(sx * 1000.0f) / 1000.0f;
            sy = std::ceil(sy * 1000.0f) / 1000.0f;
            if (!turn) {
                // Side by side, the width is filled first and its scale is used for both axes if
                // height remains. Otherwise both scales stand and may differ: 3000 by 5000 content
                // in a 3000 by 4000 cell gets 1 and 0.8, filling the cell but changing the
                // proportions.
                if (sideBySide && cellHeight > sx * ch)
                    sy = sx;
                else if (!sideBySide && cellWidth > sy * cw)
                    sx = sy;
            } else {
                if (sideBySide && cellHeight > sx * cw)
                    sy = sx;
                else if (!sideBySide && cellWidth > sy * ch)
                    sx = sy;
            }
        } else {
            sx = sy = std::min(sx, sy);
        }
        if (!turn) {
            // Centres the scaled content box in the cell. Subtracting the scaled margins puts the
            // corner of the content box, not of the page, at that offset.
            const float offX = (cellWidth - sx * cw) * 0.5f, offY = (cellHeight - sy * ch) * 0.5f;
            transform = {sx, 0, 0, sy, x0 + offX - sx * a, y0 + offY - sy * c};
        } else {
            // Once turned, the page's height spans the cell's width and its width the cell's
            // height. Side by side, the page's x axis runs up the cell; stacked, it runs down.
            const float offX = (cellWidth - sy * ch) * 0.5f, offY = (cellHeight - sx * cw) * 0.5f;
            if (sideBySide)
                transform = {0, -sx, sy, 0, x0 + offX - sy * a, y0 + sx * c + cellHeight - offY};
            else
                transform = {0, sx, -sy, 0, x0 + sy * a + cellWidth - offX, y0 + offY - sx * c};
        }
    } else {
        // A cell or a page content without room would give no usable scale.
        Stock::warn("SubfilterPageLayout_Booklet: a page has no room in its cell; it is placed unscaled\n");
    }
    slot.transform = transform;

    // A first-page-only watermark goes with the first page in placing order that carries one.
    if (!watermarkFirstPageOnly) {
        const Stock::PageWatermark watermark =
            page ? Stock::takePageWatermark(page) : Stock::takeWatermark(waiting->watermark);
        // A page without a watermark leaves the flags alone, so the next page planned is still
        // asked for one.
        if (watermark.node) {
            watermarkUnderlay = watermark.underlay;
            watermarkFirstPageOnly = watermark.firstPageOnly;
            slot.watermark = watermark.node;
            slot.watermarkUnderlay = watermarkUnderlay;
        }
    }
    return slot;
}

std::optional<float> SubfilterPageLayout_Booklet::squareScale() const {
    return scaleType == "CustomSquare" ? std::optional<float>(customScale) : std::nullopt;
}

// Builds the chain sheet, placement, clip and, with a square scale, one more canvas around the
// content. The content is taken out of the slot or its cached page, so a slot can be placed once.
void SubfilterPageLayout_Booklet::placeBookletPage(Slot& slot, const Page& sheet,
                                                   std::optional<float> square) {
    if (!slot.filed && !slot.content)
        return;
    SmartPtr<Dom::Canvas> placement = createCanvasNode();
    const float a = slot.margins.left, c = slot.margins.top;

    SmartPtr<Dom::Canvas> clip = createCanvasNode();
    // The clip is in the page's own coordinates, because the placement canvas above it applies the
    // scale and turn.
    clip->setClipRegion(Stock::printableAreaClip(slot.width, slot.height, slot.margins));
    SmartPtr<Dom::Canvas> squareNode;
    if (square) {
        squareNode = createCanvasNode();
        // Scales about the page origin, then shifts by the left and top margins. With a scale of
        // 0.5 and margins of 100 and 80, the point (200, 300) lands on (200, 230).
        squareNode->setRenderTransform(*square, 0, 0, *square, a, c);
        clip->addChild(SmartPtr<Dom::INode>(squareNode.get()));
    }
    placement->setRenderTransform(slot.transform.data());

    // A held page's content comes straight from its held form.
    std::vector<SmartPtr<Dom::INode>> children = slot.content ? slot.content.take()
                                                 : slot.filed->isDeflated()
                                                     ? slot.filed->takeContent()
                                                     : Stock::takePageContent(pageOf(slot.filed));
    (squareNode ? squareNode : clip)->attachChildren(children);
    // The watermark hangs on the clip, beside the square canvas, so the custom square scale does
    // not change it. An overlay must be added after the content to be drawn over it; an underlay
    // goes in at index 0 to be drawn first.
    if (slot.watermark) {
        if (slot.watermarkUnderlay)
            clip->addChild(slot.watermark, 0);
        else
            clip->addChild(slot.watermark);
    }
    placement->addChild(SmartPtr<Dom::INode>(clip.get()));
    sheet->addChild(SmartPtr<Dom::INode>(placement.get()));
}
