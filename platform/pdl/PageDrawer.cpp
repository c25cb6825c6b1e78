/*
 * Paints page nodes onto a cairo context as they start and end. A canvas saves the context and
 * stays open on frames_ until its end, while any other node is handled completely at its start and
 * everything beneath it is counted off through skippedDepth_. Outlines go through tracePath,
 * brushes through setSource, which turns to ImagePattern for images and setPaintSource for the
 * rest. startPage has to come first, since nodes are ignored while there is no context, and starts
 * and ends must pair up.
 */
#include "PageDrawer.h"

#include "EmbeddedFonts.h"
#include "FontFace.h"
#include "ImagePattern.h"

#include "dom/Canvas.h"
#include "dom/Glyphs.h"
#include "dom/GradientStop.h"
#include "dom/ImageBrush.h"
#include "dom/LinearGradientBrush.h"
#include "dom/PathElement.h"
#include "dom/RadialGradientBrush.h"
#include "dom/SolidColourBrush.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace QvPdl {

using namespace Qvist;

namespace {

constexpr double kImageFrameGrey = 0.6;

// The matrix is applied before those already in force, so nested canvases add up from the inside
// out.
void applyTransform(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, m[0], m[1], m[2], m[3], m[4], m[5]);
    cairo_transform(cr, &matrix);
}

// The elliptical arc from the current point to `end`, as the centre form cairo draws.
void arcTo(cairo_t* cr, const ArcParameters& arc, double x1, double y1) {
    double x0 = 0, y0 = 0;
    // The start is asked of cairo because tracePath has already moved its own x and y to the arc's
    // end.
    cairo_get_current_point(cr, &x0, &y0);
    double rx = std::fabs(arc.size.x), ry = std::fabs(arc.size.y);
    // An ellipse without width or height, or an arc that ends where it starts, has no centre to
    // compute; a straight line also keeps the divisions below from zero.
    if (rx == 0 || ry == 0 || (x0 == x1 && y0 == y1)) {
        cairo_line_to(cr, x1, y1);
        return;
    }
    const double phi = arc.rotationAngle * std::numbers::pi / 180;
    const double c = std::cos(phi), s = std::sin(phi);
    const double dx = (x0 - x1) / 2, dy = (y0 - y1) / 2;
    const double px = c * dx + s * dy, py = -s * dx + c * dy;
    // Above 1, the ellipse is too small to reach both ends and is enlarged until it just does.
    // From (0,0) to (4,0) with radii of 1, lambda is 4 and both radii become 2, with the centre
    // halfway.
    const double lambda = (px * px) / (rx * rx) + (py * py) / (ry * ry);
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double num = rx * rx * ry * ry - rx * rx * py * py - ry * ry * px * px;
    const double den = rx * rx * py * py + ry * ry * px * px;
    // Rounding can push the numerator just below zero after the radii were enlarged, so it is held
    // at 0 before the root.
    double factor = std::sqrt(std::fmax(0, num / den));
    // Two ellipses fit the two ends, and the flags choose the centre by this sign. From (1,0) to
    // (0,1) with radii of 1 and the sweep set, a small arc gets the centre (0,0) and runs from 0
    // to 90 degrees; a large one gets (1,1) and runs from -90 to 180.
    if (arc.isLargeArc == arc.sweepDirection)
        factor = -factor;
    const double cxp = factor * rx * py / ry, cyp = -factor * ry * px / rx;
    const double cx = c * cxp - s * cyp + (x0 + x1) / 2, cy = s * cxp + c * cyp + (y0 + y1) / 2;
    const double a0 = std::atan2((py - cyp) / ry, (px - cxp) / rx);
    double a1 = std::atan2((-py - cyp) / ry, (-px - cxp) / rx);
    // atan2 answers between -pi and pi, so the end angle may lie on the wrong side of the start. A
    // full turn corrects it: a sweep from 170 to -170 degrees becomes 170 to 190.
    if (arc.sweepDirection && a1 < a0)
        a1 += 2 * std::numbers::pi;
    if (!arc.sweepDirection && a1 > a0)
        a1 -= 2 * std::numbers::pi;
    // The arc is drawn as a unit circle under a stretched matrix. The matrix is put back at once,
    // without changing the points already added, so that a later stroke keeps an even pen width.
    cairo_matrix_t saved;
    cairo_get_matrix(cr, &saved);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, phi);
    cairo_scale(cr, rx, ry);
    if (arc.sweepDirection)
        cairo_arc(cr, 0, 0, 1, a0, a1);
    else
        cairo_arc_negative(cr, 0, 0, 1, a0, a1);
    cairo_set_matrix(cr, &saved);
}

// The path's figures as cairo's current path, relative commands and the short forms resolved.
void tracePath(cairo_t* cr, const Path& path) {
    cairo_new_path(cr);
    double x = 0, y = 0, cx = 0, cy = 0; // the current point and the last control point
    SegmentType previous = MoveTo;
    for (const auto& segment : path) {
        const SegmentType type = segment.getType();
        // The lowest bit of a type marks the relative form; clearing it gives the command both
        // forms share. ClosePath takes no points and is kept out of the test.
        const bool relative = type != ClosePath && (type & 1);
        const SegmentType base = static_cast<SegmentType>(type & ~1);
        const auto& points = segment.getPoints();
        // The lambda reads x and y at the time of the call, so relative points count from wherever
        // the pen is then. Relative lines (5,0) (5,0) from (10,10) end at (20,10), whereas the
        // curves read all their points before moving x and y, so these count from the curve's
        // start.
        auto at = [&](size_t i) {
            return std::pair<double, double>(points[i].x + (relative ? x : 0),
                                             points[i].y + (relative ? y : 0));
        };
        switch (base) {
        case MoveTo:
            for (size_t i = 0; i < points.size(); ++i) {
                std::tie(x, y) = at(i);
                // Further points after a move are lines, as path syntax has it.
                i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
            }
            break;
        case Qvist::LineTo:
            for (size_t i = 0; i < points.size(); ++i) {
                std::tie(x, y) = at(i);
                cairo_line_to(cr, x, y);
            }
            break;
        case HorizontalLine:
        case VerticalLine:
            for (const Point& p : points) {
                (base == HorizontalLine ? x : y) =
                    (base == HorizontalLine ? p.x : p.y) + (relative ? (base == HorizontalLine ? x : y) : 0);
                cairo_line_to(cr, x, y);
            }
            break;
        case CubicBezier:
            // Points come in threes, and an incomplete group at the end is left out.
            for (size_t i = 0; i + 2 < points.size(); i += 3) {
                const auto [x1, y1] = at(i);
                const auto [x2, y2] = at(i + 1);
                const auto [x3, y3] = at(i + 2);
                cairo_curve_to(cr, x1, y1, x2, y2, x3, y3);
                cx = x2, cy = y2, x = x3, y = y3;
            }
            break;
        case SmoothCubicBezier:
            for (size_t i = 0; i + 1 < points.size(); i += 2) {
                // The first control point mirrors the last one of the curve before: a curve ending
                // at (10,0) with control point (8,4) gives (12,-4). After anything but a cubic
                // curve it falls on the current point. From the second curve of a segment on, the
                // one before is always cubic.
                const bool follows = previous == CubicBezier || previous == SmoothCubicBezier || i > 0;
                const double x1 = follows ? 2 * x - cx : x, y1 = follows ? 2 * y - cy : y;
                const auto [x2, y2] = at(i);
                const auto [x3, y3] = at(i + 1);
                cairo_curve_to(cr, x1, y1, x2, y2, x3, y3);
                cx = x2, cy = y2, x = x3, y = y3;
            }
            break;
        case QuadraticBezier:
            for (size_t i = 0; i + 1 < points.size(); i += 2) {
                const auto [qx, qy] = at(i);
                const auto [x3, y3] = at(i + 1);
                // Cairo has cubic curves only, so each control point is set two thirds of the way
                // from an end to the quadratic one. From (0,0) over (3,3) to (6,0) they are (2,2)
                // and (4,2).
                cairo_curve_to(cr, x + 2 * (qx - x) / 3, y + 2 * (qy - y) / 3, x3 + 2 * (qx - x3) / 3,
                               y3 + 2 * (qy - y3) / 3, x3, y3);
                x = x3, y = y3;
            }
            break;
        case Arc:
            for (size_t i = 0; i < points.size(); ++i) {
                std::tie(x, y) = at(i);
                arcTo(cr, segment.arcAt(i), x, y);
            }
            break;
        case ClosePath:
        default:
            cairo_close_path(cr);
            // Closing returns the pen to the figure's start, and a relative command that follows
            // counts from there. With no figure open there is no point to ask for.
            if (cairo_has_current_point(cr))
                cairo_get_current_point(cr, &x, &y);
            break;
        }
        previous = base;
    }
}

// Stops are looked for two levels down, in the children of each of the brush's children; other
// nodes there are passed over. Channels of 0 to 255 become cairo's 0 to 1.
void addStops(cairo_pattern_t* pattern, Dom::INode& brush) {
    for (size_t i = 0; i < brush.getNumChildren(); ++i) {
        SmartPtr<Dom::INode> holder = brush.getChild(i);
        for (size_t j = 0; holder && j < holder->getNumChildren(); ++j) {
            if (auto* stop = dynamic_cast<Dom::GradientStop*>(holder->getChild(j).get())) {
                const Colour c = stop->getColour();
                cairo_pattern_add_color_stop_rgba(pattern, stop->getOffset(), c.red() / 255.0,
                                                  c.green() / 255.0, c.blue() / 255.0, c.alpha() / 255.0);
            }
        }
    }
}

// A gradient or solid brush as cairo's source; false for any other.
bool setPaintSource(cairo_t* cr, Dom::Brush* brush) {
    cairo_pattern_t* pattern = nullptr;
    if (auto* solid = dynamic_cast<Dom::SolidColourBrush*>(brush)) {
        const Colour c = solid->getColour();
        cairo_set_source_rgba(cr, c.red() / 255.0, c.green() / 255.0, c.blue() / 255.0, c.alpha() / 255.0);
        return true;
    }
    if (auto* linear = dynamic_cast<Dom::LinearGradientBrush*>(brush)) {
        const Point a = linear->getStartPoint(), b = linear->getEndPoint();
        pattern = cairo_pattern_create_linear(a.x, a.y, b.x, b.y);
        addStops(pattern, *linear);
    } else if (auto* radial = dynamic_cast<Dom::RadialGradientBrush*>(brush)) {
        const Point c = radial->getCenter(), o = radial->getGradientOrigin();
        const double rx = radial->getRadiusX(), ry = radial->getRadiusY();
        if (rx <= 0 || ry <= 0)
            return false;
        // A circle of radius rx, stretched vertically to the ellipse.
        pattern = cairo_pattern_create_radial(o.x, o.y * rx / ry, 0, c.x, c.y * rx / ry, rx);
        cairo_matrix_t m;
        // The pattern matrix leads from the page to the circle. With rx 20, ry 10 and a centre at
        // y 50, the circle's centre is at 100; the ellipse's lower edge at 60 maps to 120, which
        // is on the circle.
        cairo_matrix_init_scale(&m, 1, rx / ry);
        cairo_pattern_set_matrix(pattern, &m);
        addStops(pattern, *radial);
    } else {
        return false;
    }
    // The context takes its own reference, so the local one is released straight away.
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
    return true;
}

// Narrows the clip already in force, and only a cairo_restore widens it again, so callers save
// first. It uses up the current path and changes the fill rule, which is why drawPath traces its
// shape and sets its rule afterwards. A missing or empty clip leaves the drawing unclipped.
void clipTo(cairo_t* cr, const SmartPtr<Path>& clip) {
    if (!clip || clip->empty())
        return;
    tracePath(cr, *clip);
    cairo_set_fill_rule(cr,
                        clip->getFillRule() == EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr);
}

} // namespace

PageDrawer::PageDrawer(FontFace& font, ImagePattern& images, EmbeddedFonts& fonts,
                       std::function<void(const std::string&)> notDrawn)
    : font_(font), images_(images), fonts_(fonts), report_(std::move(notDrawn)) {}

// The brush as cairo's source: false for a brush not drawn at all; an image brush whose image
// cannot be had is drawn as a grey frame (`imageFrame`).
bool PageDrawer::setSource(Dom::Brush* brush, bool& imageFrame) {
    imageFrame = false;
    if (auto* image = dynamic_cast<Dom::ImageBrush*>(brush)) {
        if (cairo_pattern_t* pattern = images_.patternOf(*image)) {
            cairo_set_source(cr_, pattern);
            cairo_pattern_destroy(pattern);
            return true;
        }
        imageFrame = true;
        cairo_set_source_rgb(cr_, kImageFrameGrey, kImageFrameGrey, kImageFrameGrey);
        return true;
    }
    return setPaintSource(cr_, brush);
}

void PageDrawer::startPage(cairo_t* cr, double scale) {
    cr_ = cr;
    frames_.clear();
    skippedDepth_ = 0;
    // The same context may serve several pages, so the last page's scale is cleared before the new
    // one is set.
    cairo_identity_matrix(cr_);
    cairo_scale(cr_, scale, scale);
}

void PageDrawer::notDrawn(const std::string& kind) {
    // reported_ is not emptied by startPage, so a kind is reported once in the drawer's lifetime
    // and not once a page.
    if (reported_.insert(kind).second && report_)
        report_(kind);
}

void PageDrawer::startNode(const SmartPtr<Dom::INode>& node) {
    if (!cr_)
        return;
    if (skippedDepth_ > 0) {
        ++skippedDepth_;
        return;
    }
    if (auto* canvas = dynamic_cast<Dom::Canvas*>(node.get())) {
        // The transform comes before the clip because the clip is given in the canvas's own
        // coordinates. The group comes last, so its contents are later painted under that clip.
        cairo_save(cr_);
        applyTransform(cr_, canvas->getRenderTransform());
        clipTo(cr_, canvas->getClipRegionPathGeometry());
        // A translucent canvas is collected first and faded as a whole; fading each child by
        // itself would let overlapping ones show through each other.
        const bool group = canvas->getOpacity() < 1;
        if (group)
            cairo_push_group(cr_);
        frames_.push_back(group ? Frame::Group : Frame::Plain);
        if (canvas->getOpacityMask())
            notDrawn("Canvas.OpacityMask");
        return;
    }
    // Counts the element itself, so its own end brings the depth back to 0. A Path holding a
    // property node with a brush in it goes 1, 2, 3 and back.
    skippedDepth_ = 1;
    if (dynamic_cast<Dom::PathElement*>(node.get()))
        drawPath(*node);
    else if (dynamic_cast<Dom::Glyphs*>(node.get()))
        drawGlyphs(*node);
    else
        notDrawn(node->getName());
}

void PageDrawer::endNode(const SmartPtr<Dom::INode>& node) {
    if (!cr_)
        return;
    if (skippedDepth_ > 0) {
        --skippedDepth_;
        return;
    }
    if (!dynamic_cast<Dom::Canvas*>(node.get()) || frames_.empty())
        return;
    // The frame remembers whether a group was pushed, so pushes and pops stay paired. The group is
    // painted before the restore, while the canvas's clip still holds.
    if (frames_.back() == Frame::Group) {
        cairo_pop_group_to_source(cr_);
        cairo_paint_with_alpha(cr_, static_cast<Dom::Canvas&>(*node).getOpacity());
    }
    cairo_restore(cr_);
    frames_.pop_back();
}

void PageDrawer::drawPath(Dom::INode& node) {
    auto& path = static_cast<Dom::PathElement&>(node);
    // A Path without geometry (a watermark whose outline could not be had) draws nothing.
    if (!path.containsAttr("Data"))
        return;
    SmartPtr<Path> data = path.getPathData();
    if (!data || data->empty())
        return;
    cairo_save(cr_);
    clipTo(cr_, path.getClipRegionPathGeometry());
    const double opacity = path.getOpacity();
    // Fill and stroke fade together; otherwise the fill would show through the inner half of a
    // translucent stroke.
    if (opacity < 1)
        cairo_push_group(cr_);
    tracePath(cr_, *data);
    cairo_set_fill_rule(cr_,
                        data->getFillRule() == EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    bool frame = false;
    if (SmartPtr<Dom::Brush> fill = path.getFill()) {
        if (setSource(fill.get(), frame)) {
            const double brushOpacity = fill->getOpacity();
            if (frame) {
                // The shape is outlined with a pen one page unit wide in place of being filled.
                cairo_set_line_width(cr_, 1);
                cairo_stroke_preserve(cr_);
            } else if (brushOpacity < 1) {
                // cairo_fill takes no opacity, so the shape becomes a clip and the brush is
                // painted through it. The inner restore drops that clip but not the path, which
                // the stroke still needs.
                cairo_save(cr_);
                cairo_clip_preserve(cr_);
                cairo_paint_with_alpha(cr_, brushOpacity);
                cairo_restore(cr_);
            } else {
                cairo_fill_preserve(cr_);
            }
        } else {
            notDrawn(fill->getName());
        }
    }
    if (SmartPtr<Dom::Brush> stroke = path.getStroke()) {
        if (setSource(stroke.get(), frame)) {
            cairo_set_line_width(cr_, path.getStrokeThickness());
            cairo_stroke_preserve(cr_);
        } else {
            notDrawn(stroke->getName());
        }
    }
    // The preserving calls leave the path in place, and cairo_restore does not remove it, so it is
    // dropped here.
    cairo_new_path(cr_);
    if (opacity < 1) {
        cairo_pop_group_to_source(cr_);
        cairo_paint_with_alpha(cr_, opacity);
    }
    cairo_restore(cr_);
}

void PageDrawer::drawGlyphs(Dom::INode& node) {
    auto& glyphs = static_cast<Dom::Glyphs&>(node);
    bool frame = false;
    SmartPtr<Dom::Brush> fill = glyphs.getFill();
    if (!fill)
        return;
    cairo_font_face_t* own = nullptr;
    std::vector<cairo_glyph_t> laidOut;
    const bool embedded = fonts_.layout(glyphs, own, laidOut);
    const std::string text = glyphs.getUnicodeString();
    cairo_font_face_t* face = embedded ? own : font_.get();
    // Glyphs that were laid out need no text; the system's face has only the text to go by.
    if (!face || (!embedded && text.empty()))
        return;
    cairo_save(cr_);
    applyTransform(cr_, glyphs.getRenderTransform());
    clipTo(cr_, glyphs.getClipRegionPathGeometry());
    // The frame flag has no effect on text: a run whose image brush has no image is filled with
    // the frame's grey.
    if (setSource(fill.get(), frame)) {
        cairo_set_font_face(cr_, face);
        cairo_set_font_size(cr_, glyphs.getFontRenderingEmSize());
        if (embedded) {
            cairo_show_glyphs(cr_, laidOut.data(), static_cast<int>(laidOut.size()));
        } else {
            cairo_move_to(cr_, glyphs.getOriginX(), glyphs.getOriginY());
            cairo_show_text(cr_, text.c_str());
        }
    } else {
        notDrawn(fill->getName());
    }
    cairo_restore(cr_);
}

} // namespace QvPdl
