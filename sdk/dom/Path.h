// The geometry of the page model: segments with a fill rule, read from and written to the
// abbreviated path-data text of page markup, built, transformed and tested in place. The path
// keeps every segment's points in one array (and arcs' numbers in another), each segment as a
// record of its type and its runs in them, so that a path of many segments is a few heap blocks
// and copies, moves and transforms run over plain arrays. Its segments read through
// SegmentRef handles; Segment is the value a segment is built as and copied out to.
#pragma once
#include "core/Exceptions.h"
#include "core/Matrix.h"
#include "core/Point.h"
#include "core/Rect.h"
#include "core/RefCount.h"
#include "dom/NodeBlocks.h"
#include "dom/Segment.h"
#include "dom/SegmentRef.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Qvist {

enum FillRule : int32_t {
    EvenOdd = 0,
    NonZero = 1,
};

class Path : public RefCount {
public:
    using iterator = SegmentIterator<Path>;
    using const_iterator = SegmentIterator<const Path>;
    using reference = SegmentRef<Path>;
    using const_reference = SegmentRef<const Path>;

    explicit Path(FillRule rule = EvenOdd) : fillRule_(rule) {}
    // Fill rule 0, then the text parsed; malformed text raises PathException.
    explicit Path(const std::string& text);
    explicit Path(const char* text);
    // The outline: a move to the origin, one relative line of four points, a close.
    explicit Path(const Rect& rect);
    Path(const Path& other);
    Path& operator=(const Path& other);
    // The other path is left empty.
    Path(Path&& other) noexcept;
    Path& operator=(Path&& other) noexcept;
    ~Path() override;

    // A path and its arrays live in node blocks (dom/NodeBlocks), as the nodes holding them do.
    static void* operator new(size_t size) { return Dom::NodeBlocks::take(size); }
    static void operator delete(void* p) noexcept { Dom::NodeBlocks::give(p); }

    // Parses the text onto this path: the fill rule becomes 0 (or what the text sets) and
    // the segments read are appended. On an error the segments appended before it stay.
    Path& operator=(const std::string& text);
    Path& operator=(const char* text);
    // Appends the outline with absolute points: a move, one line of three points, a close.
    Path& operator=(const Rect& rect);

    FillRule getFillRule() const { return fillRule_; }
    void setFillRule(FillRule rule) { fillRule_ = rule; }
    size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    size_t getPointCount() const { return points_.size(); }
    // Every segment's points, one segment's run after the other in segment order.
    std::span<const Point> getAllPoints() const { return {points_.data(), points_.size()}; }
    iterator begin() { return {*this, 0}; }
    iterator end() { return {*this, records_.size()}; }
    const_iterator begin() const { return {*this, 0}; }
    const_iterator end() const { return {*this, records_.size()}; }
    // Standard out-of-range error at or past the end.
    reference operator[](size_t i) { return {*this, checked(i)}; }
    const_reference operator[](size_t i) const { return {*this, checked(i)}; }

    // Same fill rule, and segment by segment the same type, points and arcs.
    bool operator==(const Path& o) const;
    bool operator!=(const Path& o) const { return !(*this == o); }

    // The path-data text, which reads back as an equal path: "F 0 " or "F 1 ", then each
    // segment's letter and numbers, each followed by a blank.
    std::string toString() const;

    void reserve(size_t n) { records_.reserve(n); }
    // Room for the segments and for the points they hold in all.
    void reserve(size_t segments, size_t points) {
        records_.reserve(segments);
        points_.reserve(points);
    }
    void clear();
    void insert(const Segment& segment);
    Path& operator+=(const Path& other);
    // Appends the other path's segments, leaving out each closed figure of move, lines and
    // close that this path already holds.
    void merge(const Path& other);

    // Sized: n + 1 points, all (0, 0) but the first, which is p; the caller fills the rest
    // with addSegmentPoint. Unsized: room for n points, p the only one.
    void addNewSegment(const Point& p, SegmentType type, size_t n, bool sized);
    void addNewSegment(float x, float y, SegmentType type, size_t n, bool sized);
    // Sets point i of the last segment; standard out-of-range error past its points.
    void addSegmentPoint(const Point& p, size_t i);
    void addSegmentPoint(float x, float y, size_t i);
    // Appends `segments` segments, `segmentAt(i)` giving the type and the number of points of
    // the i-th, and the `points` points they hold in all (the caller's counts add up to that),
    // all (0, 0) for the caller to fill in segment order: the address of the first, valid while
    // the path's point count stays the same.
    template <class SegmentAt> Point* appendSegments(size_t segments, size_t points, SegmentAt&& segmentAt) {
        makeRoom(points, 0);
        records_.reserve(records_.size() + segments);
        const size_t start = points_.size();
        uint32_t first = uint32_t(start);
        const uint32_t arcFirst = uint32_t(arcs_.size());
        for (size_t i = 0; i < segments; ++i) {
            const std::pair<SegmentType, uint32_t> segment = segmentAt(i);
            records_.push_back({segment.first, first, segment.second, arcFirst, 0});
            first += segment.second;
        }
        points_.resize(start + points);
        return points_.data() + start;
    }
    // Appends p to the last segment when it has this type, else to a new segment.
    void addPoint(Point p, SegmentType type);
    void closePath() { appendRecord(ClosePath); }
    // Appends the point to the last segment; nothing on an empty path.
    Path& operator<<(const Point& p);
    // Reads commands of one kind (LineTo, CubicBezier or QuadraticBezier), each with its
    // letter, until the text is used up; any other type reads nothing.
    void parsePoints(const std::string& text, SegmentType type);

    // Moves every point of the absolute segments (arc end points included); relative
    // segments stay as they are.
    Path& operator+=(const Point& d);
    // Appends a copy of the other path moved by d (as += d moves it), without a copy of the
    // whole path first.
    void appendMoved(const Path& other, const Point& d);
    // Scales moves, lines and curves, relative ones included, and arcs (their end points,
    // radii and rotation); horizontal and vertical lines stay as they are stored.
    Path& operator*=(const Point& s);
    // Transforms the same points as the scaling by (x, y, 1) times the matrix: absolute points
    // take the offset of row 2, relative points only the linear part.
    Path& operator*=(const Matrix& m);

    // Appends the addresses of the first n points to out (which is not cleared first); false,
    // with all points appended, when the path holds fewer. They stay valid while the path's
    // point count stays the same.
    bool getNPoints(int n, std::vector<Point*>& out);
    // Exactly n points, or n + 1 of which the last repeats the first figure's last point
    // before a closing segment.
    bool onlyNPoints(int n) const;
    // One axis-aligned rectangle of four points and a close, or of five points returning to
    // the first.
    bool isRect() const;
    // Whether the figure runs clockwise on the page: a point just beside the first edge,
    // tested by ray crossing. Points that repeat the first are passed over; a path without
    // two distinct points counts as clockwise.
    bool isClockwise() const;
    // The rectangle candidate (a move and lines) starting at it: whether it is a rectangle,
    // and where the next candidate starts. A five-point candidate whose lines end the path
    // counts, with the end as the next position.
    std::pair<bool, iterator> isRectSegments(iterator it);
    // The box of the candidate starting at it. A rectangle drawn against the usual direction
    // gives x at its right edge and a negative width, so the result carries the direction.
    void getRectSegments(iterator it, float* x, float* y, float* w, float* h);

private:
    template <class> friend class SegmentRef;

    // A segment: its type and its runs in points_ and arcs_. The runs follow each other in
    // segment order, without gaps.
    struct Record {
        SegmentType type;
        uint32_t first, count;
        uint32_t arcFirst, arcCount;
    };

    size_t checked(size_t i) const;
    // Throws before the arrays would hold more points or arcs than a record can address.
    void makeRoom(size_t points, size_t arcs) const;
    // Appends a segment of the type without points or arcs.
    void appendRecord(SegmentType type);
    // Appends a point to the last segment, which there must be.
    void appendToLast(const Point& p);
    // Appends the other path's segments, moving the points that move with the path by d when
    // d is given.
    void appendPath(const Path& other, const Point* d);
    // Appends a copy of the other path's segment i.
    void appendSegment(const Path& other, size_t i);
    template <class T> using Store = std::vector<T, Dom::NodeBlocks::Allocator<T>>;
    // Makes the run of segment i in store n elements long (new ones value-initialised, removed
    // ones taken from its end), moving the later segments' runs.
    template <class T> void resizeRun(Store<T>& store, size_t i, uint32_t Record::*first,
                                      uint32_t Record::*count, size_t n);
    void insertPoint(size_t i, const Point& p);
    void resizeSegment(size_t i, size_t n);
    void insertArc(size_t i, const ArcParameters& arc, const Point& end);

    void appendOutline(const Rect& rect, SegmentType lines, bool relative);
    // The candidate's points: the move's first point and the following absolute lines'
    // points, at most five; the iterator is at the first segment after the lines.
    struct Candidate {
        std::vector<Point> points;
        iterator afterLines;
        bool tooMany = false;
    };
    Candidate collectCandidate(iterator it);
    struct Linear;
    // Applies `apply(point, relative)` to the points that scale and transform, and the linear
    // part to the arcs' ellipses.
    template <class F> Path& transformPoints(const Linear& m, F&& apply);

    FillRule fillRule_;
    Store<Record> records_;
    Store<Point> points_;
    Store<ArcParameters> arcs_;
};

} // namespace Qvist
