// World transforms, regions of device pixels, and painting through a coverage mask with cairo:
// what turned text, clip paths and outlined shapes share.
#include "gdi/CairoCalls.h"
#include "gdi/GdiObjects.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace QvWin32::Gdi {

namespace {

// The product a * b: a point goes through a first, then b.
XFORM combined(const XFORM& a, const XFORM& b) {
    // The result is built in a local because the callers store it back over one of the two
    // operands.
    XFORM r;
    r.eM11 = a.eM11 * b.eM11 + a.eM12 * b.eM21;
    r.eM12 = a.eM11 * b.eM12 + a.eM12 * b.eM22;
    r.eM21 = a.eM21 * b.eM11 + a.eM22 * b.eM21;
    r.eM22 = a.eM21 * b.eM12 + a.eM22 * b.eM22;
    // The offset of a goes through b's matrix before b's own offset is added, so the order
    // matters: a shift by 10 and then a scale by 2 gives eDx 20, the scale first gives 10.
    r.eDx = a.eDx * b.eM11 + a.eDy * b.eM21 + b.eDx;
    r.eDy = a.eDx * b.eM12 + a.eDy * b.eM22 + b.eDy;
    return r;
}

// Rounds towards minus infinity, so -0.5 becomes -1; a bare cast would give 0 and cut a column off
// a box that reaches left of the origin.
LONG floorOf(double v) {
    return static_cast<LONG>(std::floor(v));
}
LONG ceilOf(double v) {
    return static_cast<LONG>(std::ceil(v));
}

// Device-space bounds of a logical rectangle under the DC's transform.
RECT deviceBounds(const DcState& dc, const RECT& r) {
    double xs[4], ys[4];
    // All four corners are mapped, since under a rotation or shear any of them can be the
    // outermost. A quarter turn that sends (x, y) to (-y, x) takes a 10 by 20 rectangle at the
    // origin to x -20 to 0 and y 0 to 10.
    dc.toDevice(r.left, r.top, xs[0], ys[0]);
    dc.toDevice(r.right, r.top, xs[1], ys[1]);
    dc.toDevice(r.right, r.bottom, xs[2], ys[2]);
    dc.toDevice(r.left, r.bottom, xs[3], ys[3]);
    // Rounded outwards so that partly touched pixels stay inside: 0.4 to 9.2 becomes 0 to 10, the
    // far edge exclusive.
    return RECT{floorOf(*std::min_element(xs, xs + 4)), floorOf(*std::min_element(ys, ys + 4)),
                ceilOf(*std::max_element(xs, xs + 4)), ceilOf(*std::max_element(ys, ys + 4))};
}

// cairo takes the coefficients in the order XFORM lists them, as both work out x' as eM11 * x +
// eM21 * y + eDx.
cairo_matrix_t matrixOf(const XFORM& x) {
    cairo_matrix_t m;
    cairoCalls().matrix_init(&m, x.eM11, x.eM12, x.eM21, x.eM22, x.eDx, x.eDy);
    return m;
}

} // namespace

// Undoes the world transform by solving its two equations. Returns false, with lx and ly left as
// they were, when the matrix flattens the plane and has no inverse.
bool DcState::toLogical(double x, double y, double& lx, double& ly) const {
    // The identity (the usual transform) gives every point back as it is, as the general
    // form below does for it.
    if (identity()) {
        lx = x;
        ly = y;
        return true;
    }
    // Widened before multiplying, so the products are not rounded to float. With a scale of 2 and
    // eDx 10, device x 30 gives det 4, px 20 and lx 20 * 2 / 4 = 10.
    const double det =
        static_cast<double>(world.eM11) * world.eM22 - static_cast<double>(world.eM12) * world.eM21;
    if (det == 0)
        return false;
    const double px = x - world.eDx, py = y - world.eDy;
    lx = (px * world.eM22 - py * world.eM21) / det;
    ly = (py * world.eM11 - px * world.eM12) / det;
    return true;
}

// Compares exactly: a transform that rounding left a hair off the identity takes the general path
// in toLogical and keeps SetGraphicsMode from going back to GM_COMPATIBLE.
bool DcState::identity() const {
    return world.eM11 == 1 && world.eM12 == 0 && world.eM21 == 0 && world.eM22 == 1 && world.eDx == 0 &&
           world.eDy == 0;
}

// The smallest box around the marked pixels, in the same coordinates as box. A whole region has no
// mask to search and gives box itself; a mask with nothing marked gives 0, 0, 0, 0.
RECT Region::tightBox() const {
    if (whole)
        return box;
    // The mask holds one byte per pixel, row after row without padding, counted from the corner of
    // box. The searches look for exactly 1, the value regionOf writes for a pixel inside.
    const LONG width = box.right - box.left, height = box.bottom - box.top;
    const uint8_t* rows = inside.data();
    auto rowOf = [&](LONG y) { return rows + static_cast<size_t>(y) * static_cast<size_t>(width); };
    auto marked = [&](LONG y) {
        const uint8_t* row = rowOf(y);
        return std::find(row, row + width, uint8_t(1)) != row + width;
    };
    // The first and last marked rows, then each row between them only where it can widen the
    // box: before the left edge found so far and after the right one.
    LONG top = 0;
    while (top < height && !marked(top))
        ++top;
    if (top == height)
        return RECT{0, 0, 0, 0};
    // Needs no lower bound: row top is known to be marked, so the search stops there at the
    // latest.
    LONG bottom = height - 1;
    while (!marked(bottom))
        --bottom;
    LONG left = width, right = -1;
    for (LONG y = top; y <= bottom; ++y) {
        const uint8_t* row = rowOf(y);
        // Only the first left bytes are searched. When none is marked, find returns the end of
        // that range and left keeps its value.
        left = static_cast<LONG>(std::find(row, row + left, uint8_t(1)) - row);
        for (LONG x = width - 1; x > right; --x)
            if (row[x]) {
                right = x;
                break;
            }
    }
    // right and bottom are the last marked column and row, hence the + 1 for exclusive edges: with
    // box.left 5 and columns 2 to 4 marked, the result runs from 7 to 10.
    return RECT{box.left + left, box.top + top, box.left + right + 1, box.top + bottom + 1};
}

// True when each pixel of the tight box is inside. For a region with nothing marked that box is
// empty, the loops do not run and the answer is true.
bool Region::isRectangle() const {
    if (whole)
        return true;
    const RECT t = tightBox();
    for (LONG y = t.top; y < t.bottom; ++y)
        for (LONG x = t.left; x < t.right; ++x)
            if (!contains(x, y))
                return false;
    return true;
}

namespace {

// The number of straight pieces each cubic is cut into; the weight table and the reservation in
// flattened both follow it.
constexpr int kCurveSteps = 8;

// The weights of a cubic's four points at t = step / kCurveSteps, steps 1 to kCurveSteps, in its
// Bernstein form: worked out once, as each point of each curve would work them out.
struct CurveWeights {
    double from, c1, c2, to;
};
// Step 0 is left out because the curve's start is already in the path. At step 4, t is 0.5 and the
// weights are 0.125, 0.375, 0.375 and 0.125; at the last step they are 0, 0, 0 and 1, so the curve
// ends exactly on its end point.
constexpr std::array<CurveWeights, kCurveSteps> kCurveWeights = [] {
    std::array<CurveWeights, kCurveSteps> weights{};
    for (int step = 1; step <= kCurveSteps; ++step) {
        const double t = static_cast<double>(step) / kCurveSteps, u = 1 - t;
        weights[step - 1] = CurveWeights{u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
    }
    return weights;
}();

} // namespace

// Replaces each run of three PT_BEZIERTO points with kCurveSteps PT_LINETO points and copies the
// rest, so that regionOf has only moves and lines to draw.
std::vector<PathPoint> flattened(const std::vector<PathPoint>& path) {
    size_t curvePoints = 0;
    for (const PathPoint& p : path)
        curvePoints += (p.type & ~PT_CLOSEFIGURE) == PT_BEZIERTO;
    // Each curve's three points become kCurveSteps.
    std::vector<PathPoint> flat;
    // A move and one curve are 4 points, 3 of them curve points: 4 + 1 * 5 + 8 reserves 17, of
    // which 9 are used.
    flat.reserve(path.size() + curvePoints / 3 * (kCurveSteps - 3) + kCurveSteps);
    for (size_t i = 0; i < path.size(); ++i) {
        const PathPoint& p = path[i];
        // Curve points with no start before them, or with fewer than three left in the path, are
        // copied unchanged; this also keeps the reads at i + 1 and i + 2 inside the path.
        if ((p.type & ~PT_CLOSEFIGURE) != PT_BEZIERTO || i + 2 >= path.size() || flat.empty()) {
            flat.push_back(p);
            continue;
        }
        // from is a copy because flat.back() becomes another point as soon as the loop appends.
        const PathPoint from = flat.back(), c1 = p, c2 = path[i + 1], to = path[i + 2];
        for (const CurveWeights& w : kCurveWeights) {
            PathPoint q;
            q.x = w.from * from.x + w.c1 * c1.x + w.c2 * c2.x + w.to * to.x;
            q.y = w.from * from.y + w.c1 * c1.y + w.c2 * c2.y + w.to * to.y;
            q.type = PT_LINETO;
            flat.push_back(q);
        }
        // The flag that closes the figure sits on the curve's third point and has to move to the
        // last line, or the figure would be left open.
        flat.back().type |= to.type & PT_CLOSEFIGURE;
        i += 2;
    }
    return flat;
}

// Rasterises the path into a mask of pixels inside or outside, with the even-odd rule: where two
// figures overlap, the shared part is outside. An empty path gives a default Region.
std::shared_ptr<Region> regionOf(const std::vector<PathPoint>& path) {
    auto region = std::make_shared<Region>();
    const std::vector<PathPoint> flat = flattened(path);
    if (flat.empty())
        return region;
    double minX = flat[0].x, minY = flat[0].y, maxX = minX, maxY = minY;
    for (const PathPoint& p : flat) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    // The extra pixel on the right and bottom keeps the box from being empty: a path of the single
    // point (3, 3) gets the box 3 to 4 each way.
    region->box = RECT{floorOf(minX), floorOf(minY), ceilOf(maxX) + 1, ceilOf(maxY) + 1};
    const int width = region->box.right - region->box.left, height = region->box.bottom - region->box.top;
    // A shape too large for a mask is reduced to its bounding box. The area is multiplied in 64
    // bits so that it can't overflow int.
    if (width > Region::kMaskSide || height > Region::kMaskSide ||
        static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > Region::kMaskPixels) {
        region->whole = true;
        return region;
    }
    cairo_surface_t* mask = cairoCalls().image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t* cr = cairoCalls().create(mask);
    cairoCalls().set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairoCalls().set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // Moves the box's corner to pixel (0, 0) of the mask, as box may start anywhere, also at
    // negative coordinates.
    cairoCalls().translate(cr, -region->box.left, -region->box.top);
    for (const PathPoint& p : flat) {
        if ((p.type & ~PT_CLOSEFIGURE) == PT_MOVETO)
            cairoCalls().move_to(cr, p.x, p.y);
        else
            cairoCalls().line_to(cr, p.x, p.y);
        if (p.type & PT_CLOSEFIGURE)
            cairoCalls().close_path(cr);
    }
    // Filling treats figures without PT_CLOSEFIGURE as closed too.
    cairoCalls().fill(cr);
    cairoCalls().destroy(cr);
    // cairo may hold back drawing until a flush, so the pixels are read only after it.
    cairoCalls().surface_flush(mask);
    const unsigned char* data = cairoCalls().image_surface_get_data(mask);
    const int stride = cairoCalls().image_surface_get_stride(mask);
    region->inside.resize(static_cast<size_t>(width) * height);
    uint8_t* out = region->inside.data();
    // cairo pads its rows to stride while inside is packed, so the two advance separately.
    for (int y = 0; y < height; ++y, out += width) {
        const unsigned char* row = data + static_cast<size_t>(y) * stride;
        for (int x = 0; x < width; ++x)
            out[x] = row[x] >= 128;
    }
    cairoCalls().surface_destroy(mask);
    return region;
}

// Has draw paint into an 8-bit coverage mask, then blends colour into the target by that coverage.
// draw works in logical coordinates, and what it paints outside logicalBox may be cut off, since
// the mask is sized from that box. Without a target nothing happens and draw is not called.
void paintCoverage(DcState& dc, const RECT& logicalBox, COLORREF colour, bool antialias,
                   const std::function<void(void* cairo)>& draw) {
    if (!dc.target)
        return;
    const RECT device = deviceBounds(dc, logicalBox);
    // The part of the target this may touch.
    const RECT t{std::max(device.left + dc.origin.x, dc.clip.left),
                 std::max(device.top + dc.origin.y, dc.clip.top),
                 std::min(device.right + dc.origin.x, dc.clip.right),
                 std::min(device.bottom + dc.origin.y, dc.clip.bottom)};
    if (t.right <= t.left || t.bottom <= t.top)
        return;
    const int width = t.right - t.left, height = t.bottom - t.top;
    cairo_surface_t* mask = cairoCalls().image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t* cr = cairoCalls().create(mask);
    cairoCalls().set_antialias(cr, antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    // cairo applies the transform set last to a point first: the world transform takes it to
    // device space, then this shift to the mask. With origin.x 100 and t.left 120, device x 20
    // lands in mask column 0.
    cairoCalls().translate(cr, -(t.left - dc.origin.x), -(t.top - dc.origin.y));
    const cairo_matrix_t world = matrixOf(dc.world);
    cairoCalls().transform(cr, &world);
    draw(cr);
    cairoCalls().destroy(cr);
    cairoCalls().surface_flush(mask);
    const unsigned char* data = cairoCalls().image_surface_get_data(mask);
    const int stride = cairoCalls().image_surface_get_stride(mask);
    const uint32_t fg = pixelOf(colour);
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            const uint32_t a = data[j * stride + i];
            const LONG tx = t.left + i, ty = t.top + j;
            // The clip rectangle only bounds the mask; drawable still decides for each pixel.
            if (!a || !dc.drawable(tx, ty))
                continue;
            uint32_t& p = dc.target->row(ty)[tx];
            if (a == 255) {
                p = fg;
                continue;
            }
            uint32_t out = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                const uint32_t f = (fg >> shift) & 0xFF, b = (p >> shift) & 0xFF;
                // Adding 127 rounds to the nearest value: f 200 over b 100 at a 128 is (25600 +
                // 12700 + 127) / 255 = 150. The weights add up to 255, so a channel can't spill
                // into the next.
                out |= ((f * a + b * (255 - a) + 127) / 255) << shift;
            }
            p = out;
        }
    cairoCalls().surface_destroy(mask);
}

} // namespace QvWin32::Gdi

using namespace QvWin32::Gdi;

extern "C" {

// Returns the mode set before, or 0 on failure.
int SetGraphicsMode(HDC hdc, int mode) {
    auto o = findDc(hdc, "SetGraphicsMode");
    if (!o || (mode != GM_COMPATIBLE && mode != GM_ADVANCED)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    DcState& dc = *o->dc;
    // The calls that change the transform need GM_ADVANCED, so a caller has to reset it to the
    // identity before leaving that mode.
    if (mode == GM_COMPATIBLE && !dc.identity())
        return 0;
    const int previous = dc.graphicsMode;
    dc.graphicsMode = mode;
    return previous;
}

int GetGraphicsMode(HDC hdc) {
    auto o = findDc(hdc, "GetGraphicsMode");
    return o ? o->dc->graphicsMode : 0;
}

// Combines xform with the current transform. MWT_IDENTITY ignores xform, which may then be null.
BOOL ModifyWorldTransform(HDC hdc, const XFORM* xform, DWORD mode) {
    auto o = findDc(hdc, "ModifyWorldTransform");
    if (!o || o->dc->graphicsMode != GM_ADVANCED || (mode != MWT_IDENTITY && !xform)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DcState& dc = *o->dc;
    switch (mode) {
    case MWT_IDENTITY:
        dc.world = kIdentity;
        return TRUE;
    // On the left, xform acts on a point before the current transform; on the right, after it.
    // With a world scale of 2 and an xform that shifts by 10, left gives eDx 20 and right gives
    // 10.
    case MWT_LEFTMULTIPLY:
        dc.world = combined(*xform, dc.world);
        return TRUE;
    case MWT_RIGHTMULTIPLY:
        dc.world = combined(dc.world, *xform);
        return TRUE;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
}

// Replaces the transform outright, where ModifyWorldTransform builds on it.
BOOL SetWorldTransform(HDC hdc, const XFORM* xform) {
    auto o = findDc(hdc, "SetWorldTransform");
    if (!o || !xform || o->dc->graphicsMode != GM_ADVANCED) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    o->dc->world = *xform;
    return TRUE;
}

BOOL GetWorldTransform(HDC hdc, LPXFORM xform) {
    auto o = findDc(hdc, "GetWorldTransform");
    if (!o || !xform)
        return FALSE;
    *xform = o->dc->world;
    return TRUE;
}

// Converts the points in place. Whether the transform can be inverted is the same for each point,
// so a failure comes at the first one, before anything is changed. A count of 0 succeeds, even
// with null points.
BOOL DPtoLP(HDC hdc, LPPOINT points, int count) {
    auto o = findDc(hdc, "DPtoLP");
    if (!o || (!points && count > 0))
        return FALSE;
    for (int i = 0; i < count; ++i) {
        double x, y;
        if (!o->dc->toLogical(points[i].x, points[i].y, x, y))
            return FALSE;
        points[i] = nearestPoint(x, y);
    }
    return TRUE;
}

// The results are relative to the DC: its origin in the target is not added here, as paintCoverage
// adds it separately.
BOOL LPtoDP(HDC hdc, LPPOINT points, int count) {
    auto o = findDc(hdc, "LPtoDP");
    if (!o || (!points && count > 0))
        return FALSE;
    for (int i = 0; i < count; ++i) {
        double x, y;
        o->dc->toDevice(points[i].x, points[i].y, x, y);
        points[i] = nearestPoint(x, y);
    }
    return TRUE;
}

} // extern "C"
