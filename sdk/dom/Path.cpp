#include "dom/Path.h"

#include "core/WinCrt.h"
#include "dom/PathParser.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace Qvist {

namespace {

bool isRelative(SegmentType t) {
    return (t & 1) != 0;
}

// Whether a move of the path moves the segment's points: absolute segments that have points.
bool movesWithPath(SegmentType t) {
    return t <= Arc && !isRelative(t);
}

// The points the scaling and the matrix transform: moves, lines, curves and arcs; not the
// horizontal and vertical lines, which keep their one stored coordinate.
bool isTransformed(SegmentType t) {
    return (t >= MoveTo && t <= RelLineTo) || (t >= CubicBezier && t <= RelArc);
}

bool isArc(SegmentType t) {
    return t == Arc || t == RelArc;
}

// The ellipse of an arc under a linear map is again an ellipse: the map times the ellipse's
// own rotation and radii, split by its singular values into a rotation and two radii. A
// mirroring map reverses the direction the arc is swept in.
void transformArc(ArcParameters& arc, double ma, double mb, double mc, double md) {
    const double phi = arc.rotationAngle * std::numbers::pi / 180.0;
    const double rx = arc.size.x, ry = arc.size.y;
    const double e00 = std::cos(phi) * rx, e01 = -std::sin(phi) * ry;
    const double e10 = std::sin(phi) * rx, e11 = std::cos(phi) * ry;
    const double p = ma * e00 + mb * e10, q = ma * e01 + mb * e11;
    const double r = mc * e00 + md * e10, s = mc * e01 + md * e11;
    const double e = (p + s) / 2, f = (p - s) / 2, g = (r + q) / 2, h = (r - q) / 2;
    const double big = std::hypot(e, h), small = std::hypot(f, g);
    const double angle = (std::atan2(h, e) + std::atan2(g, f)) / 2;
    arc.size = Point(static_cast<float>(big + small), static_cast<float>(std::fabs(big - small)));
    arc.rotationAngle = static_cast<float>(angle * 180.0 / std::numbers::pi);
    if (ma * md - mb * mc < 0)
        arc.sweepDirection = !arc.sweepDirection;
}

bool cornersMatch(const Point& p0, const Point& p1, const Point& p2, const Point& p3) {
    return p0.y == p1.y && p1.x == p2.x && p2.y == p3.y && p3.x == p0.x;
}

void appendNumber(std::string& out, float v) {
    out += WinCrt::formatGExact(v);
}

void appendPoint(std::string& out, const Point& p) {
    appendNumber(out, p.x);
    out += ',';
    appendNumber(out, p.y);
    out += ' ';
}

} // namespace

// The linear part of a transform, applied to a column vector: x' = a·x + b·y, y' = c·x + d·y.
struct Path::Linear {
    double a, b, c, d;
};

Path::Path(const std::string& text) : fillRule_(EvenOdd) {
    PathParser(text, *this).parse();
}

Path::Path(const char* text) : Path(std::string(text ? text : "")) {}

Path::Path(const Rect& rect) : fillRule_(EvenOdd) {
    appendOutline(rect, RelLineTo, true);
}

Path::Path(const Path& other) : RefCount(other), fillRule_(other.fillRule_), segments_(other.segments_) {}

Path& Path::operator=(const Path& other) {
    fillRule_ = other.fillRule_;
    segments_ = other.segments_;
    return *this;
}

Path::~Path() = default;

Path& Path::operator=(const std::string& text) {
    PathParser(text, *this).parse();
    return *this;
}

Path& Path::operator=(const char* text) {
    return *this = std::string(text ? text : "");
}

Path& Path::operator=(const Rect& rect) {
    appendOutline(rect, LineTo, false);
    return *this;
}

void Path::appendOutline(const Rect& r, SegmentType lines, bool relative) {
    Segment move(MoveTo);
    move.insert(Point(r.x, r.y));
    Segment outline(lines);
    if (relative) {
        outline.insert(Point(r.width, 0));
        outline.insert(Point(0, r.height));
        outline.insert(Point(-r.width, 0));
        outline.insert(Point(0, -r.height));
    } else {
        outline.insert(Point(r.x + r.width, r.y));
        outline.insert(Point(r.x + r.width, r.y + r.height));
        outline.insert(Point(r.x, r.y + r.height));
    }
    segments_.push_back(std::move(move));
    segments_.push_back(std::move(outline));
    closePath();
}

size_t Path::getPointCount() const {
    size_t n = 0;
    for (const auto& s : segments_)
        n += s.size();
    return n;
}

std::string Path::toString() const {
    static const char letters[] = "MmLlHhVvCcSsQqAaZ";
    std::string out;
    if (fillRule_ == EvenOdd)
        out = "F 0 ";
    else if (fillRule_ == NonZero)
        out = "F 1 ";
    else
        throw PathException("Path::toString()::Unknown fill rule.");
    for (const auto& s : segments_) {
        const SegmentType t = s.getType();
        if (t >= MoveTo && t <= ClosePath) {
            out += letters[t];
            out += ' ';
        }
        const auto& points = s.getPoints();
        for (size_t i = 0; i < points.size(); ++i) {
            if (t == HorizontalLine || t == RelHorizontalLine || t == VerticalLine || t == RelVerticalLine) {
                appendNumber(out, t < VerticalLine ? points[i].x : points[i].y);
                out += ' ';
            } else if (isArc(t)) {
                const ArcParameters a = s.arcAt(i);
                appendPoint(out, a.size);
                appendNumber(out, a.rotationAngle);
                out += a.isLargeArc ? " 1 " : " 0 ";
                out += a.sweepDirection ? "1 " : "0 ";
                appendPoint(out, points[i]);
            } else {
                appendPoint(out, points[i]);
            }
        }
    }
    return out;
}

Path& Path::operator+=(const Path& other) {
    if (&other == this) {
        const std::vector<Segment> copy = segments_;
        segments_.insert(segments_.end(), copy.begin(), copy.end());
    } else {
        segments_.insert(segments_.end(), other.segments_.begin(), other.segments_.end());
    }
    return *this;
}

void Path::merge(const Path& otherPath) {
    const std::vector<Segment> copy = &otherPath == this ? segments_ : std::vector<Segment>();
    const std::vector<Segment>& other = &otherPath == this ? copy : otherPath.segments_;
    // Whether this path holds the closed figure of move and lines starting at other[i]; if so,
    // `past` is the index after that figure's close in other.
    auto held = [&](size_t i, size_t& past) {
        const Segment& move = other[i];
        if (move.size() == 0)
            return false;
        for (size_t j = 0; j < segments_.size(); ++j) {
            if (segments_[j].getType() != MoveTo || segments_[j].size() == 0 || segments_[j][0] != move[0])
                continue;
            for (size_t k = j + 1, m = i + 1; k < segments_.size() && m < other.size(); ++k, ++m) {
                const Segment &mine = segments_[k], &theirs = other[m];
                if (mine.getType() == ClosePath && theirs.getType() == ClosePath) {
                    past = m + 1;
                    return true;
                }
                if (mine.getType() != LineTo || theirs.getType() != LineTo ||
                    mine.getPoints() != theirs.getPoints())
                    break;
            }
        }
        return false;
    };
    for (size_t i = 0; i < other.size();) {
        size_t past = 0;
        if (other[i].getType() == MoveTo && held(i, past)) {
            i = past;
            continue;
        }
        segments_.push_back(other[i]);
        ++i;
    }
}

void Path::addNewSegment(const Point& p, SegmentType type, size_t n, bool sized) {
    Segment s(type);
    if (sized) {
        s.resize(n + 1);
        s[0] = p;
    } else {
        s.reserve(n);
        s.insert(p);
    }
    segments_.push_back(std::move(s));
}

void Path::addNewSegment(float x, float y, SegmentType type, size_t n, bool sized) {
    addNewSegment(Point(x, y), type, n, sized);
}

void Path::addSegmentPoint(const Point& p, size_t i) {
    if (segments_.empty())
        throw std::out_of_range("invalid vector<T> subscript");
    segments_.back()[i] = p;
}

void Path::addSegmentPoint(float x, float y, size_t i) {
    addSegmentPoint(Point(x, y), i);
}

void Path::addPoint(Point p, SegmentType type) {
    if (segments_.empty() || segments_.back().getType() != type)
        segments_.emplace_back(type);
    segments_.back().insert(p);
}

Path& Path::operator<<(const Point& p) {
    if (!segments_.empty())
        segments_.back().insert(p);
    return *this;
}

void Path::parsePoints(const std::string& text, SegmentType type) {
    PathParser(text, *this).parseCommands(type);
}

template <class F> Path& Path::transformPoints(const Linear& m, F&& apply) {
    for (auto& s : segments_) {
        const SegmentType t = s.getType();
        if (!isTransformed(t))
            continue;
        for (auto& a : s.getArcs())
            transformArc(a, m.a, m.b, m.c, m.d);
        for (auto& p : s)
            apply(p, isRelative(t));
    }
    return *this;
}

Path& Path::operator+=(const Point& d) {
    for (auto& s : segments_)
        if (movesWithPath(s.getType()))
            for (auto& p : s)
                p += d;
    return *this;
}

void Path::appendMoved(const Path& other, const Point& d) {
    const size_t first = segments_.size();
    segments_.insert(segments_.end(), other.segments_.begin(), other.segments_.end());
    for (size_t i = first; i < segments_.size(); ++i)
        if (movesWithPath(segments_[i].getType()))
            for (auto& p : segments_[i])
                p += d;
}

Path& Path::operator*=(const Point& f) {
    return transformPoints(Linear{f.x, 0, 0, f.y}, [&](Point& p, bool) {
        p.x *= f.x;
        p.y *= f.y;
    });
}

Path& Path::operator*=(const Matrix& m) {
    return transformPoints(Linear{m(0, 0), m(1, 0), m(0, 1), m(1, 1)}, [&](Point& p, bool relative) {
        const float x = p.x, y = p.y;
        p.x = x * m(0, 0) + y * m(1, 0);
        p.y = x * m(0, 1) + y * m(1, 1);
        if (!relative) {
            p.x += m(2, 0);
            p.y += m(2, 1);
        }
    });
}

bool Path::getNPoints(int n, std::vector<Point*>& out) {
    if (n <= 0)
        return false;
    out.reserve(out.size() + static_cast<size_t>(n));
    int taken = 0;
    for (auto& s : segments_)
        for (auto& p : s) {
            out.push_back(&p);
            if (++taken == n)
                return true;
        }
    return false;
}

bool Path::onlyNPoints(int n) const {
    if (n < 0)
        return false;
    const size_t count = getPointCount();
    if (count == static_cast<size_t>(n))
        return true;
    if (count != static_cast<size_t>(n) + 1 || segments_.empty() || segments_.back().getType() != ClosePath)
        return false;
    auto hasPoints = [](const Segment& s) { return s.size() > 0; };
    const auto first = std::find_if(segments_.begin(), segments_.end(), hasPoints);
    const auto last = std::find_if(segments_.rbegin(), segments_.rend(), hasPoints).base() - 1;
    return first != last && last->getPoints().back() == first->getPoints().back();
}

bool Path::isRect() const {
    if (segments_.empty())
        return false;
    std::vector<Point> p;
    for (const auto& s : segments_)
        for (const auto& q : s)
            if (p.size() < 5)
                p.push_back(q);
    const bool closed = segments_.back().getType() == ClosePath;
    auto corners = [&] {
        return cornersMatch(p[0], p[1], p[2], p[3]) || cornersMatch(p[1], p[2], p[3], p[0]);
    };
    if (onlyNPoints(4) && p.size() >= 4 && closed)
        return corners();
    if (onlyNPoints(5) && p.size() == 5)
        return corners() && p[4] == p[0];
    return false;
}

bool Path::isClockwise() const {
    std::vector<Point> points;
    for (const auto& s : segments_)
        points.insert(points.end(), s.begin(), s.end());
    if (points.empty())
        return true;
    const Point p0 = points.front();
    const auto p1 = std::find_if(points.begin(), points.end(), [&](const Point& q) { return q != p0; });
    if (p1 == points.end())
        return true;
    const double dx = p1->x - p0.x, dy = p1->y - p0.y;
    const double twiceLength = 2 * std::hypot(dx, dy);
    const double ux = dx / twiceLength, uy = dy / twiceLength;
    const double sx = p0.x + (ux - uy), sy = p0.y + (ux + uy);
    // The ray from S runs along +x; an edge counts when the ray meets it.
    int crossings = 0;
    auto edge = [&](const Point& o, const Point& q) {
        const double ex = q.x - o.x, ey = q.y - o.y;
        if (ey == 0)
            return;
        const double t = ((o.x - sx) * ey + (sy - o.y) * ex) / ey;
        const double v = (sy - o.y) / ey;
        if (t >= 0 && v >= 0 && v <= 1)
            ++crossings;
    };
    bool inRun = false;
    Point runStart, previous;
    for (const auto& s : segments_) {
        if (s.getType() == ClosePath) {
            if (inRun)
                edge(previous, runStart);
            inRun = false;
            continue;
        }
        for (const auto& q : s) {
            if (inRun)
                edge(previous, q);
            else
                runStart = q;
            inRun = true;
            previous = q;
        }
    }
    return crossings % 2 == 1;
}

Path::Candidate Path::collectCandidate(iterator it) {
    Candidate c;
    c.points.push_back(it->getPoints().at(0));
    c.afterLines = it + 1;
    for (; c.afterLines != segments_.end() && c.afterLines->getType() == LineTo; ++c.afterLines) {
        if (c.points.size() + c.afterLines->size() > 5) {
            c.tooMany = true;
            break;
        }
        c.points.insert(c.points.end(), c.afterLines->begin(), c.afterLines->end());
    }
    return c;
}

std::pair<bool, Path::iterator> Path::isRectSegments(iterator it) {
    if (it == segments_.end() || it->getType() != MoveTo)
        return {false, it};
    const Point p0 = it->getPoints().at(0);
    if (it + 1 == segments_.end())
        return {false, segments_.end()};
    const Candidate c = collectCandidate(it);
    const auto& p = c.points;
    const iterator after = c.afterLines;
    const bool atEnd = after == segments_.end();
    if (c.tooMany)
        return {false, after};
    iterator next;
    if (p.size() == 4) {
        if (atEnd || after->getType() != ClosePath)
            return {false, after};
        next = after + 1;
    } else if (p.size() == 5) {
        if (p[4] != p0)
            return {false, after};
        if (atEnd)
            next = after;
        else if (after->getType() == ClosePath)
            next = after + 1;
        else if (after->getType() == MoveTo)
            next = after;
        else
            return {false, after};
    } else {
        return {false, after};
    }
    const bool rect = cornersMatch(p[0], p[1], p[2], p[3]) || cornersMatch(p[1], p[2], p[3], p[0]);
    return {rect, next};
}

void Path::getRectSegments(iterator it, float* x, float* y, float* w, float* h) {
    if (it == segments_.end())
        throw std::out_of_range("invalid vector<T> subscript");
    std::vector<Point> p = collectCandidate(it).points;
    p.resize(5);
    float minX = std::min({p[0].x, p[1].x, p[2].x, p[3].x});
    float maxX = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
    const float minY = std::min({p[0].y, p[1].y, p[2].y, p[3].y});
    const float maxY = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
    if ((p[2].y - p[0].y) * (p[1].x - p[0].x) - (p[1].y - p[0].y) * (p[2].x - p[0].x) < 0)
        std::swap(minX, maxX);
    *x = minX;
    *y = minY;
    *w = maxX - minX;
    *h = maxY - minY;
}

} // namespace Qvist
