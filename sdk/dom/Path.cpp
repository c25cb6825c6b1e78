/*
 * Stores a path as a list of segment records over two shared arrays, one of points and one of arc
 * parameters, and builds, edits, transforms, writes and classifies it. A record holds its type and
 * the start and count of its run in each array. The runs lie end to end in record order, so adding
 * to the last segment is a push at the end, while resizing an earlier one shifts the starts of the
 * records after it. Text enters through PathParser, which is handed the path to fill.
 */
#include "dom/Path.h"

#include "core/WinCrt.h"
#include "dom/PathParser.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace Qvist {

namespace {

// Types come in pairs, the absolute one even and the relative one odd, in the order of the letters
// in toString. The range tests below rely on that order too.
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
    // These split the mapped matrix into a turning and a mirroring part; the sum and difference of
    // their lengths are the new radii, the larger one first. Radii 10 and 5 at angle 0, scaled by
    // 1 and 3, give p = 10 and s = 15, so e = 12.5 and f = -2.5, hence radii 15 and 10 and an
    // angle of 90 degrees.
    const double e = (p + s) / 2, f = (p - s) / 2, g = (r + q) / 2, h = (r - q) / 2;
    const double big = std::hypot(e, h), small = std::hypot(f, g);
    const double angle = (std::atan2(h, e) + std::atan2(g, f)) / 2;
    arc.size = Point(static_cast<float>(big + small), static_cast<float>(std::fabs(big - small)));
    arc.rotationAngle = static_cast<float>(angle * 180.0 / std::numbers::pi);
    if (ma * md - mb * mc < 0)
        arc.sweepDirection = !arc.sweepDirection;
}

// True when the sides run horizontal, vertical, horizontal, vertical from p0. Callers test again
// with the corners shifted by one to accept a vertical first side. Coordinates are compared
// exactly, with no tolerance.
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
    reserve(3, 5); // the move, the lines and the close; the corner and four steps
    appendOutline(rect, RelLineTo, true);
}

Path::Path(const Path& other)
    : RefCount(other), fillRule_(other.fillRule_), records_(other.records_), points_(other.points_),
      arcs_(other.arcs_) {}

Path& Path::operator=(const Path& other) {
    fillRule_ = other.fillRule_;
    records_ = other.records_;
    points_ = other.points_;
    arcs_ = other.arcs_;
    return *this;
}

Path::Path(Path&& other) noexcept
    : RefCount(other), fillRule_(other.fillRule_), records_(std::move(other.records_)),
      points_(std::move(other.points_)), arcs_(std::move(other.arcs_)) {
    // A moved-from container may be left in an unspecified state; clearing makes the three arrays
    // agree again, so other ends as an empty path with its fill rule.
    other.clear();
}

Path& Path::operator=(Path&& other) noexcept {
    // Without this test the clear below would empty a path moved onto itself.
    if (&other != this) {
        fillRule_ = other.fillRule_;
        records_ = std::move(other.records_);
        points_ = std::move(other.points_);
        arcs_ = std::move(other.arcs_);
        other.clear();
    }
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

size_t Path::checked(size_t i) const {
    if (i >= records_.size())
        throw std::out_of_range("invalid vector<T> subscript");
    return i;
}

// Checks only and reserves nothing: starts and counts are kept in 32 bits, so neither array may
// outgrow them. Subtracting from the limit avoids an overflow in the sum. insert, appendPath and
// insertArc call it before their first change, so that a refusal leaves the path as it was.
void Path::makeRoom(size_t points, size_t arcs) const {
    constexpr size_t most = std::numeric_limits<uint32_t>::max();
    if (points > most - points_.size() || arcs > most - arcs_.size())
        throw std::length_error("Path: too many points");
}

void Path::appendRecord(SegmentType type) {
    // The new runs are empty and begin at the current ends of the arrays, so a record has to be
    // added before its points and arcs.
    records_.push_back({type, uint32_t(points_.size()), 0, uint32_t(arcs_.size()), 0});
}

// Needs a record to extend. The last run ends where the array ends, so the push falls into it and
// no other start moves.
void Path::appendToLast(const Point& p) {
    makeRoom(1, 0);
    points_.push_back(p);
    ++records_.back().count;
}

void Path::appendOutline(const Rect& r, SegmentType lines, bool relative) {
    appendRecord(MoveTo);
    appendToLast(Point(r.x, r.y));
    appendRecord(lines);
    // For x 10, y 20, width 100 and height 50 the relative form stores the corner 10,20 and the
    // steps 100,0 0,50 -100,0 0,-50, five points in all; the absolute form stores the four corners
    // and leaves the last side to the close.
    if (relative) {
        appendToLast(Point(r.width, 0));
        appendToLast(Point(0, r.height));
        appendToLast(Point(-r.width, 0));
        appendToLast(Point(0, -r.height));
    } else {
        appendToLast(Point(r.x + r.width, r.y));
        appendToLast(Point(r.x + r.width, r.y + r.height));
        appendToLast(Point(r.x, r.y + r.height));
    }
    closePath();
}

bool Path::operator==(const Path& o) const {
    auto sameRecord = [](const Record& a, const Record& b) {
        return a.type == b.type && a.count == b.count && a.arcCount == b.arcCount;
    };
    // The runs follow each other, so equal counts give equal starts.
    return fillRule_ == o.fillRule_ &&
           std::equal(records_.begin(), records_.end(), o.records_.begin(), o.records_.end(), sameRecord) &&
           points_ == o.points_ && arcs_ == o.arcs_;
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
    for (const auto& s : *this) {
        const SegmentType t = s.getType();
        if (t >= MoveTo && t <= ClosePath) {
            out += letters[t];
            out += ' ';
        }
        const auto points = s.getPoints();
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

void Path::clear() {
    records_.clear();
    points_.clear();
    arcs_.clear();
}

void Path::insert(const Segment& segment) {
    makeRoom(segment.size(), segment.getArcs().size());
    records_.push_back({segment.getType(), uint32_t(points_.size()), uint32_t(segment.size()),
                        uint32_t(arcs_.size()), uint32_t(segment.getArcs().size())});
    points_.insert(points_.end(), segment.begin(), segment.end());
    arcs_.insert(arcs_.end(), segment.getArcs().begin(), segment.getArcs().end());
}

void Path::appendPath(const Path& other, const Point* d) {
    // A container's own range may not be inserted into itself, since growth can invalidate the
    // source, so a path added to itself is copied first.
    if (&other == this) {
        const Path copy(other);
        appendPath(copy, d);
        return;
    }
    makeRoom(other.points_.size(), other.arcs_.size());
    const uint32_t pointBase = uint32_t(points_.size()), arcBase = uint32_t(arcs_.size());
    const size_t firstRecord = records_.size();
    records_.insert(records_.end(), other.records_.begin(), other.records_.end());
    points_.insert(points_.end(), other.points_.begin(), other.points_.end());
    arcs_.insert(arcs_.end(), other.arcs_.begin(), other.arcs_.end());
    Point* const points = points_.data();
    for (size_t i = firstRecord; i < records_.size(); ++i) {
        Record& r = records_[i];
        // The copied starts count from the beginning of other's arrays. Where this path already
        // held 4 points, a run that starts at 4 in other starts at 8 here.
        r.first += pointBase;
        r.arcFirst += arcBase;
        if (d && movesWithPath(r.type))
            for (Point *p = points + r.first, *end = p + r.count; p != end; ++p)
                *p += *d;
    }
}

void Path::appendSegment(const Path& other, size_t i) {
    // other must be a different path: r refers into its records, which the push below could move.
    // The index is not checked.
    const Record& r = other.records_[i];
    makeRoom(r.count, r.arcCount);
    records_.push_back({r.type, uint32_t(points_.size()), r.count, uint32_t(arcs_.size()), r.arcCount});
    points_.insert(points_.end(), other.points_.begin() + r.first, other.points_.begin() + r.first + r.count);
    arcs_.insert(arcs_.end(), other.arcs_.begin() + r.arcFirst, other.arcs_.begin() + r.arcFirst + r.arcCount);
}

template <class T>
void Path::resizeRun(Store<T>& store, size_t i, uint32_t Record::*first, uint32_t Record::*count,
                     size_t n) {
    Record& r = records_[i];
    const size_t old = r.*count;
    const auto end = store.begin() + std::ptrdiff_t(r.*first + old);
    if (n > old)
        store.insert(end, n - old, T{});
    else
        store.erase(end - std::ptrdiff_t(old - n), end);
    r.*count = uint32_t(n);
    // Unsigned arithmetic wraps, so the sum is right for a shrinking run too. Cutting a run of 3
    // at start 5 down to 1 erases elements 6 and 7, and a following start of 8 becomes 8 + 1 - 3 =
    // 6.
    for (size_t k = i + 1; k < records_.size(); ++k)
        records_[k].*first = uint32_t(records_[k].*first + n - old);
}

void Path::insertPoint(size_t i, const Point& p) {
    makeRoom(1, 0);
    const size_t n = records_[i].count;
    resizeRun(points_, i, &Record::first, &Record::count, n + 1);
    points_[records_[i].first + n] = p;
}

void Path::resizeSegment(size_t i, size_t n) {
    const size_t old = records_[i].count;
    makeRoom(n > old ? n - old : 0, 0);
    resizeRun(points_, i, &Record::first, &Record::count, n);
}

// As a segment of its own does it: the arcs cut or filled with zero radii to one for each point
// before it, then the arc and its end point.
void Path::insertArc(size_t i, const ArcParameters& arc, const Point& end) {
    const size_t n = records_[i].count, old = records_[i].arcCount;
    // Room is checked for both arrays first; if insertPoint were the first to find the points
    // full, the arcs would already have changed.
    makeRoom(1, n + 1 > old ? n + 1 - old : 0);
    resizeRun(arcs_, i, &Record::arcFirst, &Record::arcCount, n + 1);
    arcs_[records_[i].arcFirst + n] = arc;
    insertPoint(i, end);
}

Path& Path::operator+=(const Path& other) {
    appendPath(other, nullptr);
    return *this;
}

void Path::merge(const Path& otherPath) {
    // The loop below appends to this path while it reads other, so merging a path into itself
    // reads from a copy.
    const Path copy = &otherPath == this ? otherPath : Path();
    const Path& other = &otherPath == this ? copy : otherPath;
    const Path& mine = *this;
    // Whether this path holds the closed figure of move and lines starting at other[i]; if so,
    // `past` is the index after that figure's close in other.
    auto held = [&](size_t i, size_t& past) {
        const auto move = other[i];
        if (move.size() == 0)
            return false;
        // The search also covers what this merge has appended so far, so a closed figure that
        // other holds twice is added once. Lines match segment by segment: one segment of three
        // points does not match three segments of one point.
        for (size_t j = 0; j < mine.size(); ++j) {
            if (mine[j].getType() != MoveTo || mine[j].size() == 0 || mine[j][0] != move[0])
                continue;
            for (size_t k = j + 1, m = i + 1; k < mine.size() && m < other.size(); ++k, ++m) {
                const auto ours = mine[k], theirs = other[m];
                if (ours.getType() == ClosePath && theirs.getType() == ClosePath) {
                    past = m + 1;
                    return true;
                }
                if (ours.getType() != LineTo || theirs.getType() != LineTo ||
                    !(ours.getPoints() == theirs.getPoints()))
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
        appendSegment(other, i);
        ++i;
    }
}

void Path::addNewSegment(const Point& p, SegmentType type, size_t n, bool sized) {
    // As a segment of its own: a size past what a vector holds fails before anything is added.
    if (n > points_.max_size())
        throw std::length_error("vector::reserve");
    if (sized && n + 1 == 0)
        throw std::out_of_range("invalid vector<T> subscript");
    makeRoom(sized ? n + 1 : 1, 0);
    appendRecord(type);
    // The run is made at its full size, with p first and the rest left for addSegmentPoint to
    // overwrite: n = 2 gives three points, with slots 1 and 2 to fill. When not sized, the segment
    // starts with p alone.
    if (sized) {
        points_.resize(points_.size() + n + 1);
        records_.back().count = uint32_t(n + 1);
        points_[records_.back().first] = p;
    } else {
        appendToLast(p);
    }
}

void Path::addNewSegment(float x, float y, SegmentType type, size_t n, bool sized) {
    addNewSegment(Point(x, y), type, n, sized);
}

void Path::addSegmentPoint(const Point& p, size_t i) {
    if (records_.empty() || i >= records_.back().count)
        throw std::out_of_range("invalid vector<T> subscript");
    points_[records_.back().first + i] = p;
}

void Path::addSegmentPoint(float x, float y, size_t i) {
    addSegmentPoint(Point(x, y), i);
}

void Path::addPoint(Point p, SegmentType type) {
    // Points of the same type in a row share one segment, so two moves one after the other become
    // a single record of two points.
    if (records_.empty() || records_.back().type != type)
        appendRecord(type);
    appendToLast(p);
}

Path& Path::operator<<(const Point& p) {
    if (!records_.empty())
        appendToLast(p);
    return *this;
}

void Path::parsePoints(const std::string& text, SegmentType type) {
    PathParser(text, *this).parseCommands(type);
}

template <class F> Path& Path::transformPoints(const Linear& m, F&& apply) {
    Point* const points = points_.data();
    for (const Record& r : records_) {
        if (!isTransformed(r.type))
            continue;
        for (size_t a = r.arcFirst; a < r.arcFirst + r.arcCount; ++a)
            transformArc(arcs_[a], m.a, m.b, m.c, m.d);
        const bool relative = isRelative(r.type);
        for (Point *p = points + r.first, *end = p + r.count; p != end; ++p)
            apply(*p, relative);
    }
    return *this;
}

Path& Path::operator+=(const Point& d) {
    Point* const points = points_.data();
    // Moving an absolute 10,10 and a relative step 5,0 by 3,4 gives 13,14 and the same step, which
    // follows the point before it.
    for (const Record& r : records_)
        if (movesWithPath(r.type))
            for (Point *p = points + r.first, *end = p + r.count; p != end; ++p)
                *p += d;
    return *this;
}

void Path::appendMoved(const Path& other, const Point& d) {
    appendPath(other, &d);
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
        // A relative step is the difference of two points, in which the translation cancels out.
        // With a scale of 2 and a translation of 10,0 an absolute 3,4 becomes 16,8 and a relative
        // 3,4 becomes 6,8.
        if (!relative) {
            p.x += m(2, 0);
            p.y += m(2, 1);
        }
    });
}

bool Path::getNPoints(int n, std::vector<Point*>& out) {
    if (n <= 0)
        return false;
    // Pointers to the first n points are added, counted across segments; when there are too few,
    // those found are still added and the result is false. They point into the array, so they hold
    // only until points are added or removed.
    out.reserve(out.size() + static_cast<size_t>(n));
    const size_t taken = std::min(points_.size(), static_cast<size_t>(n));
    for (size_t i = 0; i < taken; ++i)
        out.push_back(&points_[i]);
    return taken == static_cast<size_t>(n);
}

bool Path::onlyNPoints(int n) const {
    if (n < 0)
        return false;
    const size_t count = getPointCount();
    if (count == static_cast<size_t>(n))
        return true;
    // One point more is accepted when the path ends with a close and its last point repeats the
    // last point of an earlier segment, the first that has points: a move to 0,0, lines to 10,0
    // 10,5 0,5 0,0 and a close count as four points.
    if (count != static_cast<size_t>(n) + 1 || records_.empty() || records_.back().type != ClosePath)
        return false;
    // The last segment with points holds the array's last point.
    auto hasPoints = [](const Record& r) { return r.count > 0; };
    const auto first = std::find_if(records_.begin(), records_.end(), hasPoints);
    const auto last = std::find_if(records_.rbegin(), records_.rend(), hasPoints).base() - 1;
    return first != last && points_.back() == points_[first->first + first->count - 1];
}

bool Path::isRect() const {
    if (records_.empty())
        return false;
    const std::vector<Point> p(points_.begin(), points_.begin() + std::ptrdiff_t(std::min<size_t>(points_.size(), 5)));
    const bool closed = records_.back().type == ClosePath;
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
    const Store<Point>& points = points_;
    if (points.empty())
        return true;
    const Point p0 = points.front();
    const auto p1 = std::find_if(points.begin(), points.end(), [&](const Point& q) { return q != p0; });
    // A path whose points are all the same has no direction and, like one without points, counts
    // as clockwise.
    if (p1 == points.end())
        return true;
    const double dx = p1->x - p0.x, dy = p1->y - p0.y;
    const double twiceLength = 2 * std::hypot(dx, dy);
    const double ux = dx / twiceLength, uy = dy / twiceLength;
    // S lies half a unit along the first edge and half a unit to its side. With y running down,
    // the path is clockwise when S is inside, which an odd number of crossings shows. For the
    // closed square 0,0 10,0 10,10 0,10, S is 0.5,0.5 and the ray meets only the side at x = 10,
    // so the result is true.
    const double sx = p0.x + (ux - uy), sy = p0.y + (ux + uy);
    // The ray from S runs along +x; an edge counts when the ray meets it.
    int crossings = 0;
    auto edge = [&](const Point& o, const Point& q) {
        const double ex = q.x - o.x, ey = q.y - o.y;
        if (ey == 0)
            return;
        // t is the distance from S along the ray, and v the place on the edge, from 0 at o to 1 at
        // q. Level edges have left above, as ey would divide by zero.
        const double t = ((o.x - sx) * ey + (sy - o.y) * ex) / ey;
        const double v = (sy - o.y) / ey;
        if (t >= 0 && v >= 0 && v <= 1)
            ++crossings;
    };
    bool inRun = false;
    Point runStart, previous;
    for (const auto& s : *this) {
        if (s.getType() == ClosePath) {
            // Only a close ends a run and adds the edge back to its start; a run left open gets no
            // such edge.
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
    for (; c.afterLines != end() && c.afterLines->getType() == LineTo; ++c.afterLines) {
        // A segment is taken whole or not at all. The move's point and a line segment of four make
        // 5 and pass; a segment of five would make 6, and afterLines stays on it.
        if (c.points.size() + c.afterLines->size() > 5) {
            c.tooMany = true;
            break;
        }
        c.points.insert(c.points.end(), c.afterLines->begin(), c.afterLines->end());
    }
    return c;
}

std::pair<bool, Path::iterator> Path::isRectSegments(iterator it) {
    // The second value tells where the scan stopped. Without a move here it is the given position
    // itself, so a caller that loops has to step past that segment on its own.
    if (it == end() || it->getType() != MoveTo)
        return {false, it};
    const Point p0 = it->getPoints().at(0);
    if (it + 1 == end())
        return {false, end()};
    const Candidate c = collectCandidate(it);
    const auto& p = c.points;
    const iterator after = c.afterLines;
    const bool atEnd = after == end();
    if (c.tooMany)
        return {false, after};
    iterator next;
    if (p.size() == 4) {
        // Four points need a close to draw the last side. Five points bring that side themselves,
        // so there the close is optional, and a following move is left for the next call.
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
    if (it == end())
        throw std::out_of_range("invalid vector<T> subscript");
    std::vector<Point> p = collectCandidate(it).points;
    // Fewer than four points are padded with default ones, which keeps the indexes below valid.
    p.resize(5);
    float minX = std::min({p[0].x, p[1].x, p[2].x, p[3].x});
    float maxX = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
    const float minY = std::min({p[0].y, p[1].y, p[2].y, p[3].y});
    const float maxY = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
    // The cross product tells which way the corners turn, and the sign of the width carries that
    // to the caller. Corners 0,0 10,0 10,5 give 50, so x = 0 and w = 10; the order 0,0 0,5 10,5
    // gives -50, so x = 10 and w = -10. The height is not negated either way.
    if ((p[2].y - p[0].y) * (p[1].x - p[0].x) - (p[1].y - p[0].y) * (p[2].x - p[0].x) < 0)
        std::swap(minX, maxX);
    *x = minX;
    *y = minY;
    *w = maxX - minX;
    *h = maxY - minY;
}

} // namespace Qvist
