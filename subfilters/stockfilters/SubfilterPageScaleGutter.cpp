// The last step of page scaling: the scaled content moved to leave a binding gutter and by the
// user's image shift, optionally shrunk so that nothing is lost under the gutter. On two-sided
// jobs the gutter follows the binding edge to the other side of the sheet on back pages.
#include "SubfilterPageScale.h"

#include "NodeCreation.h"
#include "PageWrap.h"

#include <string>
#include <vector>

using namespace Qvist;

namespace {

// The binding edge a quarter turn on: left, top, right, bottom, left; another name stays.
std::string nextGutterPosition(const std::string& position) {
    if (position == "GutterLeft")
        return "GutterTop";
    if (position == "GutterTop")
        return "GutterRight";
    if (position == "GutterRight")
        return "GutterBottom";
    if (position == "GutterBottom")
        return "GutterLeft";
    return position;
}

} // namespace

void SubfilterPageScale::placeWithGutter(const PagePtr& page, const CanvasPtr& outer, const Sheet& sheet) {
    const ScaleSettings& settings = records[kPage];
    SmartPtr<Dom::INode> outerNode(outer.get());
    if (!settings.gutterOn || (settings.gutterOffset == 0 && settings.shiftX == 0 && settings.shiftY == 0)) {
        page->addChild(outerNode);
        return;
    }
    const bool turnedPaper = sheet.landscape && sheet.paperH > sheet.paperW;
    const float W = turnedPaper ? sheet.paperH : sheet.paperW, H = turnedPaper ? sheet.paperW : sheet.paperH;
    const bool portrait = H >= W;
    if (firstPagePending) {
        firstPagePortrait = portrait;
        firstPagePending = false;
    }
    std::string pos = settings.gutterPosition;
    float X = settings.shiftX, Y = settings.shiftY;
    if (portrait != firstPagePortrait) {
        // Turned a quarter against the first page: the binding edge and the shift turn with it.
        pos = nextGutterPosition(pos);
        X = -settings.shiftY;
        Y = settings.shiftX;
    }
    const bool sideEdge = pos == "GutterLeft" || pos == "GutterRight";
    const bool mirrored = !frontSide && (sideEdge ? portrait != shortEdge : portrait == shortEdge);

    const float off = settings.gutterOffset;
    const bool parallel = settings.gutterEffect == "ParallelShift";
    float dx = X, dy = Y;
    if (pos == "GutterLeft")
        dx = mirrored ? (parallel ? X - off : X + sheet.R0) : X + off;
    else if (pos == "GutterRight")
        dx = mirrored ? X + off : (parallel ? X - off : X + sheet.L0);
    else if (pos == "GutterTop")
        dy = mirrored ? (parallel ? Y - off : Y + sheet.B0) : Y + off;
    else if (pos == "GutterBottom")
        dy = mirrored ? Y + off : (parallel ? Y - off : Y + sheet.T0);
    else
        dx = dy = 0; // no known edge: the shift is dropped too

    float s = 1;
    if (settings.gutterEffect == "AutoReduction" && off > 0) {
        if (sideEdge) {
            s = (W - off - (pos == "GutterLeft" ? sheet.R0 : sheet.L0)) / W;
            dy += (H - s * H) * 0.5f;
        } else if (pos == "GutterTop" || pos == "GutterBottom") {
            s = (H - off - (pos == "GutterTop" ? sheet.B0 : sheet.T0)) / H;
            dx += (W - s * W) * 0.5f;
        }
    }
    if (s == 1 && dx == 0 && dy == 0) {
        page->addChild(outerNode);
        return;
    }
    CanvasPtr gutter = createCanvasNode();
    gutter->setRenderTransform(s, 0, 0, s, dx, dy);
    std::vector<SmartPtr<Dom::INode>> rest = Stock::takePageContent(page);
    gutter->attachChildren(rest);
    gutter->addChild(outerNode);
    page->addChild(SmartPtr<Dom::INode>(gutter.get()));
}
