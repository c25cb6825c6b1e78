#include "secpattern/SubfilterHsp.h"

#include "secpattern/HspTextOutline.h"

#include "CachePage.h"
#include "NodeCreation.h"
#include "Trace.h"
#include "core/Colour.h"
#include "core/Matrix.h"
#include "pdlsupport/JobSettingQueries.h"
#include "pdlsupport/TextOutline.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace Qvist;

namespace {

std::string textOf(const Property& property) {
    return static_cast<std::string>(property);
}

bool isLandscape(const std::string& orientation) {
    return orientation == "Landscape" || orientation == "ReverseLandscape";
}

// The size of a tile on the page: 0.4 inch.
constexpr double kTileInches = 0.4;

} // namespace

// The three lines' outlines, extents and offsets in the block.
struct SubfilterHsp::Lines {
    std::array<SmartPtr<Path>, 3> outlines;
    std::array<Rect, 3> extents;
    std::array<float, 3> offsets{};
    float blockWidth = 0, blockHeight = 0;
    bool anyText = false;
};

SubfilterHsp::SubfilterHsp(SmartPtr<Controller> controller)
    : SubfilterCore("hsp", PRE_SPLIT, std::move(controller)), tiles_(*this) {}

SubfilterHsp::~SubfilterHsp() = default;

void SubfilterHsp::startJob() {
    const SmartPtr<Dom::JobNode> job = getJob();
    setEnabled(job->hasProperty("HspOn", true) && textOf(job->getProperty("HspOn")) == "On" &&
               textOf(job->getProperty("HspSelectedPattern")) != "HSPENHANCED");
}

Point SubfilterHsp::positionTextLine(const std::string& pos, float W, float H, const Rect& block,
                                     const Rect& line, float offset, int resolution) {
    const float m = float(resolution) * 1.1811016f;
    Point p(0, 0);
    if (pos == "Center")
        p = Point((W - block.width) * 0.5f, (H - block.height) * 0.5f);
    else if (pos == "TopLeft")
        p = Point(m, m);
    else if (pos == "TopCenter")
        p = Point((W - block.width) * 0.5f, m);
    else if (pos == "TopRight")
        p = Point(W - m - block.width, m);
    p.x += (block.width - line.width) * 0.5f;
    p.y += offset;
    return p;
}

Path SubfilterHsp::repeatLayout(const Path& layout, float blockWidth, float blockHeight, float W, float H) {
    const float cw = float(double(blockWidth) * 1.1), ch = float(double(blockHeight) * 1.25);
    if (!(cw > 0) || !(ch > 0))
        return layout;
    const float d = std::ceil(std::sqrt(W * W + H * H));
    const int halfColumns = int(d / cw + 2) / 2, halfRows = int(d / ch + 2) / 2;
    Path repeated(layout.getFillRule());
    const size_t cellCount =
        std::min(size_t(2 * halfRows + 1) * size_t(2 * halfColumns + 1), size_t(kMaxRepeatCells));
    repeated.reserve(cellCount * layout.size(), cellCount * layout.getPointCount());
    size_t cells = 0;
    for (int i = -halfRows; i <= halfRows && cells < kMaxRepeatCells; ++i) {
        const float shift = i % 2 != 0 ? cw / 2 : 0;
        for (int j = -halfColumns; j <= halfColumns && cells < kMaxRepeatCells; ++j, ++cells)
            repeated.appendMoved(layout, Point(float(j) * cw + shift, float(i) * ch));
    }
    return repeated;
}

void SubfilterHsp::rotateLayout(Path& layout, float angle, float W, float H) {
    const float t = float(-double(angle * 3.1415927f) / 180.0);
    const float c = std::cos(t), s = std::sin(t);
    // Moving the centre to the origin, turning and moving it back, in one pass over the points.
    const float cx = W / 2, cy = H / 2;
    layout *= Matrix(c, s, -s, c, cx - (cx * c - cy * s), cy - (cx * s + cy * c));
}

SubfilterHsp::Lines SubfilterHsp::outlineLines(float W, float H, int resolution) {
    Lines lines;
    const FontStyleInfo font(textOf(getJob("HspFont")), int(getJob("HspFontSize")), FontStyleInfo::Regular);
    const DrawingInfo drawing(int(W), int(H), resolution, 0, 0, 0);
    const SmartPtr<Dom::JobNode> job = getJob();
    for (size_t k = 0; k < 3; ++k) {
        const std::string text =
            textOf(job->getProperty("HspText" + std::to_string(k + 1), PropertyValue(std::string())));
        if (text.empty())
            continue;
        lines.anyText = true;
        lines.outlines[k] = Stock::requestTextOutline(*this, text, font, drawing, lines.extents[k]);
    }
    for (size_t k = 0; k < 3; ++k) {
        lines.blockWidth = std::max(lines.blockWidth, lines.extents[k].width);
        lines.offsets[k] = lines.blockHeight;
        lines.blockHeight += lines.extents[k].height;
    }
    return lines;
}

SmartPtr<Dom::ImageBrush> SubfilterHsp::patternBrush(bool firstOfPair, int resolution, bool overlay) {
    SmartPtr<Dom::ImageBrush> brush = createImageBrushNode();
    const float v = float(resolution * kTileInches);
    brush->setViewPort(0, 0, v, v);
    brush->setViewBox(0, 0, float(Stock::HspPatternTiles::kTileSize),
                      float(Stock::HspPatternTiles::kTileSize));
    brush->setTileMode(Dom::TileMode::Tile);
    if (overlay) {
        brush->setSourceTransparent(1);
        brush->setColorMask(Colour::fromGray(255));
    }
    if (SmartPtr<RawImage> tile = tiles_.makePatternTile(firstOfPair, rotateTileForLandscape))
        brush->setImageResource(SmartPtr<Resource>(tile.get()));
    return brush;
}

void SubfilterHsp::applyFilter(SmartPtr<PageElementCache> cache) {
    Stock::traceApplyFilter("SubfilterHsp::applyFilter");
    const SmartPtr<Dom::FixedPage> page = Stock::inflatedPage(cache);
    if (!page ||
        (page->hasProperty("PageStyle", true) && textOf(page->getProperty("PageStyle")) == "Blank")) {
        outputPage(cache);
        return;
    }
    const int resolution = int(getJob("orvelle.defaultdpi.value"));
    const std::string orientation = textOf(page->getProperty("Orientation"));
    const bool landscape = isLandscape(orientation);
    rotateTileForLandscape = textOf(getJob("OutputPDL")) == "PCLXL" && landscape;
    const float W = std::min(page->getWidth(), page->getHeight());
    const float H = std::max(page->getWidth(), page->getHeight());
    const bool overlay = bool(getJob("HspOverlay"));
    const bool textOnly = bool(getJob("HspTxtOnly"));
    const bool stringEffect = textOf(getJob("HspEffect")) == "String";

    const Lines lines = outlineLines(W, H, resolution);
    const Rect block(0, 0, lines.blockWidth, lines.blockHeight);
    const std::string pos = textOf(getJob("HspPos"));
    Path layout(EvenOdd);
    for (size_t k = 0; k < 3; ++k) {
        if (!lines.outlines[k])
            continue;
        Path line(*lines.outlines[k]);
        line += positionTextLine(pos, W, H, block, lines.extents[k], lines.offsets[k], resolution);
        layout += line;
    }
    if (bool(getJob("HspRepeat")))
        layout = repeatLayout(layout, block.width, block.height, W, H);
    rotateLayout(layout, float(getJob("HspAngle")), W, H);

    SmartPtr<Dom::Canvas> canvas = createCanvasNode();
    if (landscape && rotateTileForLandscape) {
        layout *= Matrix(0, 1, -1, 0, 0, 0);
        layout += Point(H, 0);
    } else if (landscape) {
        canvas->setRenderTransform(0, 1, -1, 0, H, 0);
    }
    if (!textOnly) {
        SmartPtr<Dom::PathElement> background = createPathElementNode();
        background->setFill(SmartPtr<Dom::Brush>(patternBrush(!stringEffect, resolution, overlay).get()));
        SmartPtr<Path> area(new Path(EvenOdd));
        *area = rotateTileForLandscape ? Rect(0, 0, H, W) : Rect(0, 0, W, H);
        *area += layout;
        background->setPathData(area);
        background->setFillRule(EvenOdd);
        canvas->addChild(SmartPtr<Dom::INode>(background.get()));
    } else if (!lines.anyText) {
        outputPage(cache);
        return;
    }
    SmartPtr<Dom::PathElement> textPath = createPathElementNode();
    textPath->setFill(SmartPtr<Dom::Brush>(patternBrush(stringEffect, resolution, overlay).get()));
    SmartPtr<Path> textArea(new Path(layout));
    textArea->setFillRule(NonZero);
    textPath->setPathData(textArea);
    textPath->setFillRule(NonZero);
    canvas->addChild(SmartPtr<Dom::INode>(textPath.get()));

    SmartPtr<Dom::Canvas> placed = canvas;
    const std::string mirror = textOf(getJob("MirrorImage"));
    if (mirror == "MirrorImage" || mirror == "MirrorImageHeight") {
        placed = createCanvasNode();
        placed->setRenderTransform(getMirrorTransform(mirror, orientation, W, H));
        placed->addChild(SmartPtr<Dom::INode>(canvas.get()));
    }
    if (overlay)
        page->addChild(SmartPtr<Dom::INode>(placed.get()));
    else
        page->addChild(SmartPtr<Dom::INode>(placed.get()), 0);
    outputPage(cache);
}
