/*
 * Each tile carries a complete clone of the page inside two nested canvases: the inner one
 * enlarges the content and shifts the wanted piece to the origin, the outer one shrinks the result
 * into the printable area. The grid comes from the text of a job setting; startJob uses it to
 * switch the filter on or off, and applyFilter looks it up again for the geometry. A grid of two
 * is the special case, as its tiles are turned on their paper. Tiles go out one at a time as new
 * pages whose scope parent is the input page.
 */
#include "SubfilterPageLayoutPoster.h"

#include "CachePage.h"
#include "NodeCreation.h"
#include "PrintableArea.h"
#include "Trace.h"

#include "pdlsupport/JobSettingQueries.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Qvist;

struct Grid {
    int rows = 0, columns = 0; // 0: no poster
};

// The tile grid of a portrait page for the "PosterPagesPerSheet" text.
Grid posterGrid(const std::string& pagesPerSheet) {
    if (pagesPerSheet == "2")
        return {2, 1};
    if (pagesPerSheet == "4")
        return {2, 2};
    if (pagesPerSheet == "9")
        return {3, 3};
    if (pagesPerSheet == "16")
        return {4, 4};
    // Any other text, an empty one included, gives the 0 by 0 grid, which switches the filter off
    // in startJob and makes applyFilter pass the page on.
    return {};
}

// The orientation of a tile printed turned on its paper.
std::string turnedOrientation(const std::string& orientation) {
    if (orientation == "Landscape")
        return "Portrait";
    if (orientation == "ReverseLandscape")
        return "ReversePortrait";
    if (orientation == "Portrait")
        return "Landscape";
    if (orientation == "ReversePortrait")
        return "ReverseLandscape";
    // An orientation outside the four names comes back unchanged.
    return orientation;
}

// Exchanges the two lengths and keeps the origin: x 10, y 20, 300 by 500 becomes x 10, y 20, 500
// by 300.
Rect swapped(const Rect& box) {
    return Rect(box.x, box.y, box.height, box.width);
}

// The canvas, given a clone of every child of the node, in order.
SmartPtr<Dom::Canvas> withClonedChildren(SmartPtr<Dom::Canvas> canvas, const Dom::INode& node) {
    std::vector<SmartPtr<Dom::INode>> copies = node.cloneChildren();
    canvas->attachChildren(copies);
    return canvas;
}

} // namespace

SubfilterPageLayoutPoster::SubfilterPageLayoutPoster(SmartPtr<Controller> controller)
    : SubfilterCore("pagelayout.poster", PRE_SPLIT, std::move(controller)) {}

SubfilterPageLayoutPoster::~SubfilterPageLayoutPoster() = default;

// The node is dereferenced without a test, so it must not be null.
SmartPtr<Dom::Canvas> SubfilterPageLayoutPoster::cloneChildrenIntoCanvas(const SmartPtr<Dom::INode>& node) {
    return withClonedChildren(createCanvasNode(), *node);
}

void SubfilterPageLayoutPoster::startJob() {
    setEnabled(posterGrid(std::string(getJob("PosterPagesPerSheet"))).rows > 0);
    SmartPtr<Dom::JobNode> job = getJob();
    if (job->hasProperty("PosterPrint", true)) {
        job->removeProperty("PosterPrint", false, true);
        job->removeProperty("PosterPagesPerSheet", false, true);
    }
}

void SubfilterPageLayoutPoster::applyFilter(SmartPtr<PageElementCache> cache) {
    Stock::traceApplyFilter("SubfilterPageLayoutPoster::applyFilter");
    Grid grid = posterGrid(std::string(getJob("PosterPagesPerSheet")));
    SmartPtr<Dom::FixedPage> page = Stock::inflatedPage(cache);
    if (grid.rows == 0 || !page) {
        outputPage(cache);
        return;
    }

    float W = page->getWidth(), H = page->getHeight();
    float L = 0, R = 0, T = 0, B = 0;
    getDefMargin(&L, &R, &T, &B, SmartPtr<Dom::ScopeNode>(page.get()));
    const std::string orientation = getJob()->textOf("Orientation");
    // W becomes the longer side whichever way the page stores its size, and the margins and the
    // grid are exchanged with it. Two tiles turn from 2 rows by 1 column into 1 row by 2 columns;
    // the square grids stay as they are.
    if (orientation == "Landscape" || orientation == "ReverseLandscape") {
        if (H > W)
            std::swap(W, H);
        std::swap(L, T);
        std::swap(R, B);
        std::swap(grid.rows, grid.columns);
    }
    // A page without a size, or one the margins cover, has no printable area to enlarge onto.
    if (!Stock::positiveLength(W) || !Stock::positiveLength(H) || !Stock::positiveLength(W - L - R) ||
        !Stock::positiveLength(H - T - B)) {
        Stock::warn("SubfilterPageLayoutPoster: the page has no printable area; it is printed as it is\n");
        outputPage(cache);
        return;
    }
    // The share of the page that the margins leave: a width of 600 with 30 on each side gives sx =
    // 0.9. W and H are divisors, so this has to follow the check above.
    const float sx = (W - L - R) / W, sy = (H - T - B) / H;
    const float tileW = W / float(grid.columns), tileH = H / float(grid.rows);
    const bool two = grid.rows * grid.columns == 2;
    // What every tile takes of the page, read once, and the settings each tile is given.
    const float pageWidth = page->getWidth(), pageHeight = page->getHeight();
    const bool hasContentBox = page->containsAttr("ContentBox"), hasBleedBox = page->containsAttr("BleedBox");
    const PropertyValue noPoster("None"), oneTile("1");

    SmartPtr<Path> clip;
    // Without children, or when the first child is not a canvas, clip stays null and the tiles get
    // no clip region.
    if (page->getNumChildren() > 0)
        if (auto* first = dynamic_cast<Dom::Canvas*>(page->getChild(0).get()))
            clip = first->getClipRegionPathGeometry();

    for (int i = 0; i < grid.rows; ++i) {
        for (int j = 0; j < grid.columns; ++j) {
            // A tile holds all of the page's content and not just its own piece, so a 4 by 4
            // poster makes 16 clones.
            SmartPtr<Dom::Canvas> content = withClonedChildren(createCanvasNode(), *page);
            SmartPtr<Dom::FixedPage> tile = newFixedPage();
            std::string tileOrientation = orientation;
            Matrix contentTransform, pageTransform;
            if (two) {
                if (hasContentBox)
                    tile->setContentBox(swapped(page->getContentBox()));
                if (hasBleedBox)
                    tile->setBleedBox(swapped(page->getBleedBox()));
                tile->setWidth(pageHeight);
                tile->setHeight(pageWidth);
                tileOrientation = turnedOrientation(orientation);
                // The tile is as wide as the page is high. For a portrait page of 600 by 800,
                // tileW is 600 and tileH 400, so the scales are 800/600 = 1.33 and 600/400 = 1.5;
                // in the second row the shift is -600, which brings y = 400 to 400 * 1.5 - 600 =
                // 0.
                contentTransform = Matrix(H / tileW, 0, 0, W / tileH, -float(j) * H, -float(i) * W);
                pageTransform = Matrix(sy, 0, 0, sx, L, T);
            } else {
                tile->setWidth(pageWidth);
                tile->setHeight(pageHeight);
                if (hasContentBox)
                    tile->setContentBox(page->getContentBox());
                if (hasBleedBox)
                    tile->setBleedBox(page->getBleedBox());
                // For 600 by 800 in a 2 by 2 grid both scales are 2, and the last tile shifts by
                // -600 and -800, so the page's centre (300, 400) lands on the tile's origin.
                contentTransform = Matrix(W / tileW, 0, 0, H / tileH, -float(j) * W, -float(i) * H);
                pageTransform = Matrix(sx, 0, 0, sy, L, T);
            }
            // A new page's language is already "en-US".
            SmartPtr<Dom::Canvas> frame = createCanvasNode();
            frame->setRenderTransform(pageTransform);
            content->setRenderTransform(contentTransform);
            if (clip)
                content->setClipRegion(clip);
            frame->addChild(std::move(content));
            tile->addChild(std::move(frame));
            tile->setScopeParent(SmartPtr<Dom::ScopeNode>(page.get()));
            // The tile would otherwise read the poster settings through the page, its scope
            // parent; its own values come first and mark it as a plain single page.
            tile->setProperty("PosterPrint", noPoster, false);
            tile->setProperty("PosterPagesPerSheet", oneTile, false);
            tile->setProperty("Orientation", PropertyValue(tileOrientation), false);
            outputPage(SmartPtr<PageElementCache>(new PageElementCache(std::move(tile))));
        }
    }
    getJob()->removeProperty("PosterPrint", false, true);
    getJob()->removeProperty("PosterPagesPerSheet", false, true);
}
