// The n-up layout's binding gutter and image shift: the whole sheet content moved, or shrunk
// beside the gutter, with the gutter changing side on mirrored back sheets.
#include "SubfilterPageLayoutNup.h"

#include "NodeCreation.h"
#include "PageWrap.h"

#include "pdlsupport/JobSettingQueries.h"
#include "properties/PropertyValue.h"

#include <vector>

using namespace Qvist;

// Called from startJob once the resolution is known. The lengths use the same conversion as the
// custom margins.
void SubfilterPageLayoutNup::readGutterSettings() {
    SmartPtr<Dom::JobNode> job = getController()->getJob();
    auto text = [&](const char* name) { return std::string(job->getProperty(name)); };
    auto pixels = [&](const char* name) {
        return float(job->getProperty(name)) / 25400.0f * float(resolution);
    };
    const std::string sides = text("_2SidePrinting");
    if (sides == "LongEdge" || sides == "ShortEdge")
        duplex = true;
    if (sides == "ShortEdge")
        shortEdgeBinding = true;
    gutterOn = text("Gutter") == "Gutter";
    gutterPosition = text("GutterPosition");
    gutterEffect = text("GutterEffect");
    gutterOffset = pixels("GutterOffset");
    imageShiftX = pixels("ImageShiftHorizontal");
    // The sheet's y grows downwards, so a positive vertical setting moves the content up.
    imageShiftY = -pixels("ImageShiftVertical");
}

void SubfilterPageLayoutNup::applyGutter(const SmartPtr<Dom::FixedPage>& sheet) {
    // With the gutter off, the image shifts have no effect either.
    if (!gutterOn || (gutterOffset == 0 && imageShiftX == 0 && imageShiftY == 0))
        return;
    const bool portraitSheet = sheetHeight >= sheetWidth;
    float dx = 0, dy = 0, sx = 1, sy = 1;
    float L = 0, R = 0, T = 0, B = 0;
    getDefMargin(&L, &R, &T, &B, SmartPtr<Dom::ScopeNode>(getJob().get()));
    const bool sideGutter = gutterPosition == "GutterLeft" || gutterPosition == "GutterRight";
    // Back sheets mirror when the gutter runs along the binding edge. A left gutter on a portrait
    // sheet lies on the long edge, so it mirrors unless the binding is short-edge; on a landscape
    // sheet it is the reverse.
    const bool mirrored = !frontSide && (sideGutter == portraitSheet ? !shortEdgeBinding : shortEdgeBinding);
    const bool parallel = gutterEffect == "ParallelShift";
    // Away from the gutter edge by the offset, or, on the opposite side, back towards it or
    // from the device margin of the edge without gutter.
    const float away = gutterOffset, back = -gutterOffset;

    // With a left gutter, an offset of 100 and no image shift, a front sheet moves by 100. A
    // mirrored one moves by -100 under "ParallelShift" and otherwise by the right device margin.
    if (gutterPosition == "GutterLeft") {
        dx = !mirrored ? imageShiftX + away : parallel ? imageShiftX + back : R + imageShiftX;
        dy = imageShiftY;
    } else if (gutterPosition == "GutterRight") {
        dx = mirrored ? imageShiftX + away : parallel ? imageShiftX + back : L + imageShiftX;
        dy = imageShiftY;
    } else if (gutterPosition == "GutterTop") {
        dy = !mirrored ? imageShiftY + away : parallel ? imageShiftY + back : B + imageShiftY;
        dx = imageShiftX;
    } else if (gutterPosition == "GutterBottom") {
        dy = mirrored ? imageShiftY + away : parallel ? imageShiftY + back : T + imageShiftY;
        dx = imageShiftX;
    } else {
        return; // no gutter edge: the image shifts are dropped too
    }

    if (gutterEffect == "AutoReduction" && gutterOffset > 0) {
        if (sideGutter) {
            const float m = gutterPosition == "GutterLeft" ? R : L;
            // A width of 6600, an offset of 500 and a margin of 100 give 6000 / 6600, about 0.91.
            // A front sheet's content then runs from 500 to 6500, a mirrored one's from 100 to
            // 6100, with the gutter on the right.
            sx = sy = (sheetWidth - gutterOffset - m) / sheetWidth;
            // The same scale also shortens the height, so the content is centred in that
            // direction.
            dy += (sheetHeight - sheetHeight * sx) * 0.5f;
        } else {
            const float m = gutterPosition == "GutterTop" ? B : T;
            sx = sy = (sheetHeight - gutterOffset - m) / sheetHeight;
            dx += (sheetWidth - sheetWidth * sy) * 0.5f;
        }
    }
    // An unchanged sheet gets no extra canvas around its content.
    if (sx == 1 && sy == 1 && dx == 0 && dy == 0)
        return;
    SmartPtr<Dom::Canvas> gutterCanvas = createCanvasNode();
    // The scale applies before the shift, so dx and dy are sheet pixels and are not reduced
    // themselves.
    gutterCanvas->setRenderTransform(sx, 0, 0, sy, dx, dy);
    Stock::wrapPageContent(sheet, gutterCanvas);
}
