// The n-up layout's placement of one page in its cell: margins and clip, scale and centring,
// quarter turns, the custom square scale and the cell border.
#include "SubfilterPageLayoutNup.h"

#include "CachePage.h"
#include "NodeCreation.h"
#include "PageWrap.h"

#include "core/Colour.h"
#include "core/Rect.h"
#include "pdlsupport/JobSettingQueries.h"
#include "properties/PropertyValue.h"

#include <algorithm>
#include <vector>

using namespace Qvist;

namespace {

bool isLandscape(const std::string& orientation) {
    return orientation == "Landscape" || orientation == "ReverseLandscape";
}

} // namespace

// Uses the device margins and the flag left by setupSheet, which must have run. Custom margins
// come before the rule that takes margins away, and they are not turned for landscape pages.
Stock::PageMargins SubfilterPageLayoutNup::computePageMargins(const SmartPtr<Dom::FixedPage>& page) {
    Stock::PageMargins m = deviceMargins_;
    // The device margins are those of the unturned paper, so a landscape page takes its left from
    // the bottom, its right from the top, its top from the right and its bottom from the left.
    if (isLandscape(page->textOf("Orientation")))
        m = {m.bottom, m.top, m.right, m.left};
    if (customMarginOn && !deviceMarginsOnly_)
        m = customMargins;
    else if (noPageMargins_)
        m = {};
    return m;
}

float SubfilterPageLayoutNup::estimatePageScale(const SmartPtr<Dom::FixedPage>& page) {
    if (!page)
        return 1;
    // The estimate starts from the full margins, even if the last sheet had to fall back to the
    // device margins.
    deviceMarginsOnly_ = false;
    setupSheet(page);
    const Stock::PageMargins m = computePageMargins(page);
    const float cw = page->getWidth() - (m.left + m.right), ch = page->getHeight() - (m.top + m.bottom);
    // The sheet's height is shared among the columns, its width among the rows.
    const float across =
        (sheetHeight - (marginLeft + marginRight) - float(columns - 1) * gapX) / float(columns);
    const float down = (sheetWidth - (marginTop + marginBottom) - float(rows - 1) * gapY) / float(rows);
    if (!Stock::positiveLength(cw) || !Stock::positiveLength(ch) || !Stock::positiveLength(across) ||
        !Stock::positiveLength(down))
        return 1;
    // The smaller ratio lets the content fit in both directions.
    return std::min(across / cw, down / ch);
}

void SubfilterPageLayoutNup::placePage(const SmartPtr<Dom::FixedPage>& sheet, PageLayout_Face& face,
                                       const SmartPtr<PageElementCache>& cache, int32_t index,
                                       const Stock::PageMargins& m) {
    SmartPtr<Dom::FixedPage> fp = Stock::inflatedPage(cache);
    if (!fp)
        return;
    // Cells are spaced by their size plus the gap: column 1 with cells of 3150, a gap of 100 and a
    // margin of 100 starts at 3350.
    const float cellX = float(face.getColumn(index)) * (gapX + cellWidth) + marginLeft;
    const float cellY = float(face.getRow(index)) * (gapY + cellHeight) + marginTop;
    const float W = fp->getWidth(), H = fp->getHeight();
    const std::string po = fp->textOf("Orientation");

    SmartPtr<Dom::Canvas> clipCanvas = createCanvasNode();
    // The clip is in the page's own units; the placement canvas around it scales and turns it with
    // the content.
    clipCanvas->setClipRegion(Stock::printableAreaClip(W, H, m));
    const float L = m.left, R = m.right, T = m.top, B = m.bottom;
    const float cw = W - (L + R), ch = H - (T + B);

    // On a 2, 6 or 8 grid a page is normally upright when its orientation differs from the
    // sheet's, so equal ones are turned. On the other grids it is the differing ones.
    const bool turn = rotateEnabled && isSameOrientation(sheetOrientation, po) == rotatedGrid;
    // A turned page has its width along the cell's height. A content area of 4800 by 6400 in a
    // cell of 3200 by 4800 gets min(0.67, 0.75) upright and min(1, 0.5) turned. sheetFits has
    // already required positive sizes, so nothing is divided by zero.
    const float s =
        turn ? std::min(cellHeight / cw, cellWidth / ch) : std::min(cellWidth / cw, cellHeight / ch);
    // Upright, the printable area is centred, not the page, hence the L * s taken off. With cellX
    // 100, a cell width of 3200, cw 4800, s 0.5 and L 100 the shift is 100 + 400 - 50 = 450, which
    // puts the area's left edge at 50 + 450 = 500.
    Matrix placement;
    if (!turn)
        placement = Matrix(s, 0, 0, s, cellX + (cellWidth - cw * s) * 0.5f - L * s,
                           cellY + (cellHeight - ch * s) * 0.5f - T * s);
    else if (isSameOrientation(po, "Portrait")) // a quarter turn clockwise on the sheet
        placement = Matrix(0, s, -s, 0, cellX + cellWidth - (cellWidth - ch * s) * 0.5f + T * s,
                           cellY + (cellHeight - cw * s) * 0.5f - L * s);
    else // a quarter turn counter-clockwise
        placement = Matrix(0, -s, s, 0, cellX + (cellWidth - ch * s) * 0.5f - B * s,
                           cellY + cellHeight - (cellHeight - cw * s) * 0.5f + R * s);

    // The children end up under exactly one of the canvases below: the inner clip, the square
    // canvas or the clip canvas.
    std::vector<SmartPtr<Dom::INode>> children = Stock::takePageContent(fp);
    const PropertyValue* scaleType = fp->findDefined("ScaleType");
    if (scaleType && std::string(*scaleType) == "CustomSquare") {
        // Without a scale of its own the page counts as 100 percent, which leaves the content
        // unchanged.
        PropertyValue scale(100.0);
        fp->tryGetProperty("CustomSquareScale", scale);
        const float cs = float(double(scale) / 100.0);
        // For pages that are not landscape the shift holds the printable corner still: at 50
        // percent with L 100 it is 50, and 100 * 0.5 + 50 is 100 again.
        SmartPtr<Dom::Canvas> squareCanvas = createCanvasNode();
        if (isLandscape(po))
            squareCanvas->setRenderTransform(cs, 0, 0, cs, B - cs * B, R - cs * R);
        else
            squareCanvas->setRenderTransform(cs, 0, 0, cs, L - cs * L, T - cs * T);
        // The square canvas lies inside the clip canvas, so its scale does not touch the outer
        // clip.
        clipCanvas->addChild(SmartPtr<Dom::INode>(squareCanvas.get()));
        const PropertyValue* jobType = fp->findDefined("morwick.output.jobtype");
        if (jobType && *jobType == PropertyValue("XPS") && cs < 1 && customMarginOn) {
            // The same region is set again beneath the square canvas, where it shrinks with the
            // content instead of staying at full size.
            SmartPtr<Dom::Canvas> innerClip = createCanvasNode();
            innerClip->setClipRegion(clipCanvas->getClipRegionPathGeometry());
            squareCanvas->addChild(SmartPtr<Dom::INode>(innerClip.get()));
            innerClip->attachChildren(children);
        } else {
            squareCanvas->attachChildren(children);
        }
    } else {
        clipCanvas->attachChildren(children);
    }
    SmartPtr<Dom::Canvas> placeCanvas = createCanvasNode();
    placeCanvas->setRenderTransform(placement);
    placeCanvas->addChild(SmartPtr<Dom::INode>(clipCanvas.get()));
    sheet->addChild(SmartPtr<Dom::INode>(placeCanvas.get()));
    // Added after the page's canvas and straight to the sheet, so the border lies over the content
    // and is not scaled with it.
    if (borderMode == 1)
        drawCellBorder(sheet, cellX, cellY, cellWidth, cellHeight);
}

void SubfilterPageLayoutNup::drawCellBorder(const SmartPtr<Dom::FixedPage>& sheet, float x, float y,
                                            float width, float height) {
    SmartPtr<Dom::PathElement> border = createPathElementNode();
    border->setPathData(SmartPtr<Path>(new Path(Rect(x, y, width, height))));
    // The same width that setupSheet added to the sheet margins, 6.25 pixels at 600.
    border->setStrokeThickness(float(resolution) / 96.0f);
    border->setStroke(SmartPtr<Dom::Brush>(createSolidColourBrushNode(Colour(0, 0, 0, 255)).get()));
    sheet->addChild(SmartPtr<Dom::INode>(border.get()));
}
