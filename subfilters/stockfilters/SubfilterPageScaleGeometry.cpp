// The page scaling subfilter's geometry: from the page's size and boxes, the paper really
// printed, the printer's default margins and the page's settings, a transform and a clip, and
// the page rebuilt as page > [gutter] > outer (clip) > [underlay watermark] > inner (transform)
// > [XPS clip] > the content it had.
#include "SubfilterPageScale.h"

#include "NodeCreation.h"
#include "PageWrap.h"
#include "pagescale/PageScaleOperations.h"

#include "core/Rect.h"
#include "dom/Path.h"
#include "pdlsupport/JobSettingQueries.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Qvist;

namespace {

std::string text(const Property& property) {
    return std::string(property);
}

// A content or bleed box that is empty in a direction covers the page from its origin on.
void widenEmpty(Rect& box, float pageW, float pageH) {
    if (box.x + box.width == 0)
        box.width = pageW - box.x;
    if (box.y + box.height == 0)
        box.height = pageH - box.y;
}

// The page's content and bleed boxes, false when they are inconsistent with each other or the page.
bool readBoxes(const Dom::FixedPage& page, float pageW, float pageH, Rect& content, Rect& bleed) {
    content = page.getContentBox();
    if (content.x < 0 || content.y < 0 || content.width < 0 || content.height < 0 ||
        content.x + content.width > pageW || content.y + content.height > pageH)
        return false;
    widenEmpty(content, pageW, pageH);
    bleed = page.getBleedBox();
    if (bleed.x > content.x || bleed.y > content.y)
        return false;
    widenEmpty(bleed, pageW, pageH);
    return content.x + content.width <= bleed.x + bleed.width &&
           content.y + content.height <= bleed.y + bleed.height;
}

struct Margins {
    float L = 0, R = 0, T = 0, B = 0;
};

struct Scale {
    float sx = 1, sy = 1, tx = 0, ty = 0;
    bool usable() const {
        return std::isfinite(sx) && std::isfinite(sy) && sx > 0 && sy > 0 && std::isfinite(tx) &&
               std::isfinite(ty);
    }
};

// One factor for both axes, the page centred across, and down unless the top margin is fixed.
Scale centred(float s, float PW, float PH, float pageW, float pageH, bool topFixed, float T) {
    return {s, s, (PW - pageW * s) / 2, topFixed ? T : (PH - pageH * s) / 2};
}

// The factor that takes a page side onto a paper side, less when the page's printable part
// would then pass the paper's.
float fitFactor(float paper, float page, float pageMargins, float paperMargins) {
    const float f = paper / page;
    return (page - pageMargins) * f > paper - paperMargins ? (paper - paperMargins) / (page - pageMargins)
                                                           : f;
}

} // namespace

bool SubfilterPageScale::scalePage(const PagePtr& page, const std::string& orientation) {
    ScopePtr scope(page.get());
    const ScaleSettings& settings = records[kPage];

    const float pageW = getPageWidthOrA4(page), pageH = getPageHeightOrA4(page);
    Rect content, bleed;
    if (!readBoxes(*page, pageW, pageH, content, bleed))
        return false;

    const bool known = orientation == "Portrait" || orientation == "Landscape" ||
                       orientation == "ReverseLandscape" || orientation == "ReversePortrait";
    const bool isLandscape = orientation == "Landscape" || orientation == "ReverseLandscape";
    const bool isReversed = orientation == "ReverseLandscape" || orientation == "ReversePortrait";
    const bool turned = known && orientation != "Portrait";

    // The paper really printed; a square-scaled copy onto another paper size takes the job's
    // media size.
    float paperW = pageW, paperH = pageH;
    // The resolution the media size and the default margins are scaled by, read once.
    int unusedX = 96, resolution = 96;
    getJobDPI(&unusedX, &resolution, scope);
    if (!getPageMediaSizeWidthAndHeight(&paperW, &paperH, scope, resolution)) {
        paperW = pageW;
        paperH = pageH;
    }
    const Property& printPaperSize = page->definedEntry("PrintPaperSize");
    if (text(printPaperSize) != "Original" && printPaperSize != page->definedEntry("OriginalPaperSize") &&
        page->textOf("ScaleType") == "CustomSquare") {
        page->setProperty("PrintPaperSize", page->getProperty("PrintPaperSize"), false);
        int dpi = 96, unusedY = 96;
        getJobDPI(&dpi, &unusedY, scope);
        const float mediaW = float(page->getProperty("MediaSizeWidth"));
        const float mediaH = float(page->getProperty("MediaSizeHeight"));
        if (text(page->getProperty("PaperSize")) != "Custom" && mediaW != 0 && mediaH != 0) {
            paperW = mediaW / 25400.0f * float(dpi);
            paperH = mediaH / 25400.0f * float(dpi);
        } else {
            getPageMediaSizeWidthAndHeight(&paperW, &paperH, scope);
        }
    }
    const bool mismatch = turned && sizeDiffersFromOriented(pageW, pageH, paperW, paperH, isLandscape) != 0;

    Margins defaults;
    getDefMargin(&defaults.L, &defaults.R, &defaults.T, &defaults.B, scope, resolution);
    Margins m = defaults;
    if (isLandscape || (!known && pageW > pageH))
        m = {defaults.T, defaults.B, defaults.L, defaults.R};
    const bool customUsed = settings.customMarginOn;
    const bool topFixed = customUsed && settings.topMarginSet;
    if (customUsed)
        m = {settings.marginLeft, settings.marginRight, settings.marginTop, settings.marginBottom};

    const bool turnedPaper = isLandscape && paperH > paperW;
    const float PW = turnedPaper ? paperH : paperW, PH = turnedPaper ? paperW : paperH;
    const float IW = PW - (m.L + m.R), IH = PH - (m.T + m.B);

    const bool scaled = settings.active || settings.customMarginOn;
    const std::string& mode = settings.scaleType;
    Scale scale;
    if (scaled) {
        if (mode == "CustomSquare") {
            scale = {settings.scaleX, settings.scaleY, m.L - m.L * settings.scaleX,
                     m.T - m.T * settings.scaleY};
        } else if (mode == "BleedSizeToPageImageableSize") {
            scale =
                centred(std::min(IW / bleed.width, IH / bleed.height), PW, PH, pageW, pageH, topFixed, m.T);
        } else if (mode == "MediaSizeToPageImageableSize") {
            scale = centred(std::min(IW / pageW, IH / pageH), PW, PH, pageW, pageH, topFixed, m.T);
        } else if (mode == "ContentSizeToPageImageableSize") {
            Rect box = content;
            if (content.width == pageW || content.width == pageH)
                box = customUsed ? Rect(m.L, m.T, pageW - m.R - m.L, pageH - m.B - m.T)
                                 : Rect(defaults.L, defaults.T, pageW - defaults.R - defaults.L,
                                        pageH - defaults.B - defaults.T);
            const float cx = IW / box.width, cy = IH / box.height;
            if (cy > cx)
                scale = {cx, cx, m.L - m.L * cx, (PH - pageH * cx) / 2};
            else
                scale = {cy, cy, (PW - pageW * cy) / 2, m.T - m.T * cy};
        } else if (mode == "MediaSizeToPageMediaSize") {
            // The printer's own margins, neither turned nor custom.
            const Margins& d = defaults;
            const float across = d.L + d.R, down = d.T + d.B;
            const float ax = turnedPaper ? fitFactor(paperH, pageW, across, down)
                                         : fitFactor(paperW, pageW, across, across);
            const float ay =
                turnedPaper ? fitFactor(paperW, pageH, down, across) : fitFactor(paperH, pageH, down, down);
            // Centred on the paper in the page's orientation, landscape-shaped paper included.
            scale = centred(std::min(ax, ay), PW, PH, pageW, pageH, false, 0);
        }
        if (!scale.usable())
            return false;
    }

    reversed = isReversed;
    landscape = isLandscape;
    if (scaled) {
        clearScaleType(scope);
        if (records[kJob].customMarginOn || records[kDocument].customMarginOn ||
            records[kPage].customMarginOn)
            page->removeProperty("CustomMargin", false, true);
    }

    SmartPtr<Path> clip(new Path(EvenOdd));
    Matrix transform;
    if (scaled || mismatch) {
        if (pageW > pageH && !landscape) {
            // Landscape-shaped content on a portrait page: a quarter turn, its left edge at the bottom.
            transform = Matrix(0, -scale.sy, scale.sx, 0, scale.tx, scale.sy * paperH + scale.ty);
            landscape = false;
        } else {
            transform = Matrix(scale.sx, 0, 0, scale.sy, scale.tx, scale.ty);
        }
        // The paper in the page's orientation: turned for landscape pages on portrait paper.
        page->setWidth(PW);
        page->setHeight(PH);
        if (mode == "BleedSizeToPageImageableSize") {
            addRectangleToPath(clip, pageW - bleed.x, pageH - bleed.y, m.L + bleed.x, m.R, m.T + bleed.y,
                               m.B);
        } else {
            if (!customUsed)
                m = {m.L - defaults.L, m.R - defaults.R, m.T - defaults.T, m.B - defaults.B};
            addRectangleToPath(clip, PW, PH, m.L, m.R, m.T, m.B);
        }
    } else {
        page->setWidth(pageW);
        page->setHeight(pageH);
        const bool a4Width = PW == Stock::kA4WidthAt600, a4Height = PH == Stock::kA4HeightAt600;
        float CW = pageW, CH = pageH;
        if (a4Width && a4Height) {
            CW = pageH > pageW ? Stock::kA4WidthAt600 : Stock::kA4HeightAt600;
            CH = pageH > pageW ? Stock::kA4HeightAt600 : Stock::kA4WidthAt600;
        } else if (a4Width) {
            CH = paperH;
        } else if (a4Height) {
            CW = turned && landscape ? paperH : paperW;
            CH = turned && landscape ? pageW : pageH;
        }
        addRectangleToPath(clip, CW, CH, 0, 0, 0, 0);
    }
    page->setLang("en-US");

    CanvasPtr outer = createCanvasNode(), inner = createCanvasNode();
    outer->setClipRegion(clip);
    inner->setRenderTransform(transform);
    CanvasPtr xpsClip;
    if (scaled && mode == "CustomSquare" && customUsed &&
        text(page->getProperty("morwick.output.jobtype")) == "XPS" && scale.sx < 1) {
        xpsClip = createCanvasNode();
        xpsClip->setClipRegion(clip);
        inner->addChild(SmartPtr<Dom::INode>(xpsClip.get()));
    }
    if (SmartPtr<Dom::INode> watermark = takeUnderlayWatermark(page)) {
        outer->addChild(watermark);
        watermark->addChild(SmartPtr<Dom::INode>(inner.get()));
    } else {
        outer->addChild(SmartPtr<Dom::INode>(inner.get()));
    }
    std::vector<SmartPtr<Dom::INode>> children = Stock::takePageContent(page);
    (xpsClip ? xpsClip : inner)->attachChildren(children);

    placeWithGutter(page, outer,
                    {paperW, paperH, defaults.L, defaults.R, defaults.T, defaults.B, isLandscape});
    return true;
}
