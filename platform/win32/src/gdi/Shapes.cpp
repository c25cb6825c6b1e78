// Shapes drawn with the DC's pen and brush under its world transform: rectangles and lines, and
// the figures of lines a path bracket records.
#include "gdi/CairoCalls.h"
#include "gdi/GdiObjects.h"

#include <algorithm>

namespace QvWin32::Gdi {

namespace {

// The colour of the DC's pen; false for the null pen.
bool penColour(const DcState& dc, COLORREF& colour) {
    // On false the colour is left as the caller set it, so it may be used only after a true
    // result.
    auto o = find(dc.pen);
    if (!o || o->kind != Kind::Pen || o->pen.lopnStyle == PS_NULL)
        return false;
    colour = o->pen.lopnColor;
    return true;
}

// The point is transformed as it is recorded, so a later change of the world transform does not
// move it. GetPath turns it back into logical coordinates.
void addPathPoint(DcState& dc, LONG x, LONG y, BYTE type) {
    PathPoint p;
    dc.toDevice(x, y, p.x, p.y);
    p.type = type;
    dc.path.push_back(p);
}

} // namespace

} // namespace QvWin32::Gdi

using namespace QvWin32::Gdi;

extern "C" {

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    auto o = findDc(hdc, "Rectangle");
    if (!o)
        return FALSE;
    DcState& dc = *o->dc;
    // Corners may come in either order; once sorted, the widths and the inset below count in the
    // right direction.
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    const RECT outer{left, top, right, bottom};
    COLORREF inside = 0, outline = 0;
    const bool hasPen = penColour(dc, outline);
    // Without a pen the fill reaches the outline's place too.
    const int inset = hasPen ? 1 : 0;
    if (dc.identity()) {
        // Untransformed, the shape is whole pixels: filled directly.
        if (brushColour(static_cast<HBRUSH>(dc.brush), inside))
            fill(dc, RECT{left + inset, top + inset, right - inset, bottom - inset}, pixelOf(inside));
        if (hasPen && right > left && bottom > top) {
            const uint32_t pen = pixelOf(outline);
            // Right and bottom are exclusive. For (0, 0, 10, 5) the pen takes rows 0 and 4 and
            // columns 0 and 9, and the brush has filled columns 1 to 8 of rows 1 to 3.
            fill(dc, RECT{left, top, right, top + 1}, pen);
            fill(dc, RECT{left, bottom - 1, right, bottom}, pen);
            fill(dc, RECT{left, top, left + 1, bottom}, pen);
            fill(dc, RECT{right - 1, top, right, bottom}, pen);
        }
        return TRUE;
    }
    if (brushColour(static_cast<HBRUSH>(dc.brush), inside))
        paintCoverage(dc, outer, inside, false, [&](void* c) {
            auto* cr = static_cast<cairo_t*>(c);
            cairoCalls().rectangle(cr, left + inset, top + inset, right - left - 2 * inset,
                                   bottom - top - 2 * inset);
            cairoCalls().fill(cr);
        });
    if (hasPen)
        paintCoverage(dc, outer, outline, false, [&](void* c) {
            auto* cr = static_cast<cairo_t*>(c);
            // With the even-odd rule the area inside both rectangles counts as outside, which
            // leaves a frame one unit wide. For 10 by 5 the inner one is 8 by 3, so 50 - 24 = 26
            // square units are painted.
            cairoCalls().set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            cairoCalls().rectangle(cr, left, top, right - left, bottom - top);
            cairoCalls().rectangle(cr, left + 1, top + 1, right - left - 2, bottom - top - 2);
            cairoCalls().fill(cr);
        });
    return TRUE;
}

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous) {
    auto o = findDc(hdc, "MoveToEx");
    if (!o)
        return FALSE;
    DcState& dc = *o->dc;
    // The old position has to be handed out before the next line replaces it.
    if (previous)
        *previous = dc.position;
    dc.position = POINT{x, y};
    if (dc.pathOpen)
        addPathPoint(dc, x, y, PT_MOVETO);
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
    auto o = findDc(hdc, "LineTo");
    if (!o)
        return FALSE;
    DcState& dc = *o->dc;
    const POINT from = dc.position;
    dc.position = POINT{x, y};
    if (dc.pathOpen) {
        // BeginPath does not reset the current position, so a path that starts with a line takes
        // its first point from there. After a move to (5, 5) and BeginPath, a line to (9, 5)
        // records both points.
        if (dc.path.empty())
            addPathPoint(dc, from.x, from.y, PT_MOVETO);
        addPathPoint(dc, x, y, PT_LINETO);
        return TRUE;
    }
    COLORREF colour;
    // With the null pen nothing is painted, but the position has moved and the call succeeds.
    if (penColour(dc, colour)) {
        // The margin makes room for the stroke's width and its half-unit shift: a line from (2, 3)
        // to (6, 3) gets the box 1 to 8 by 2 to 5.
        const RECT box{std::min(from.x, static_cast<LONG>(x)) - 1, std::min(from.y, static_cast<LONG>(y)) - 1,
                       std::max(from.x, static_cast<LONG>(x)) + 2,
                       std::max(from.y, static_cast<LONG>(y)) + 2};
        paintCoverage(dc, box, colour, false, [&](void* c) {
            auto* cr = static_cast<cairo_t*>(c);
            cairoCalls().set_line_width(cr, 1);
            // A stroke one unit wide is centred on its line. Shifted by a half, a line at y = 3
            // covers 3 to 4 untransformed, one full pixel row instead of halves of two.
            cairoCalls().move_to(cr, from.x + 0.5, from.y + 0.5);
            cairoCalls().line_to(cr, x + 0.5, y + 0.5);
            cairoCalls().stroke(cr);
        });
    }
    return TRUE;
}

BOOL CloseFigure(HDC hdc) {
    auto o = findDc(hdc, "CloseFigure");
    if (!o || !o->dc->pathOpen || o->dc->path.empty()) {
        SetLastError(ERROR_CAN_NOT_COMPLETE);
        return FALSE;
    }
    // The flag is added to the last point's own type, so a PT_LINETO point still reads as a line
    // that also closes its figure.
    o->dc->path.back().type |= PT_CLOSEFIGURE;
    return TRUE;
}

} // extern "C"
