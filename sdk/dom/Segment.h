// One drawing command of a path: its type and its points in command order. This is the value a
// segment is built as and copied out to; a path keeps its segments in arrays of its own and
// hands them out as SegmentRef handles, which read the same way.
#pragma once
#include "core/Point.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Qvist {

// Even values are absolute commands, odd values the relative form of the same command.
enum SegmentType : int32_t {
    MoveTo = 0,
    RelMoveTo = 1,
    LineTo = 2,
    RelLineTo = 3,
    HorizontalLine = 4,
    RelHorizontalLine = 5,
    VerticalLine = 6,
    RelVerticalLine = 7,
    CubicBezier = 8,
    RelCubicBezier = 9,
    SmoothCubicBezier = 10,
    RelSmoothCubicBezier = 11,
    QuadraticBezier = 12,
    RelQuadraticBezier = 13,
    Arc = 14,
    RelArc = 15,
    ClosePath = 16,
};

// The numbers of one elliptical arc other than its end point: the radii, the rotation of the
// ellipse's x axis in degrees, and the two flags that choose one of the four possible arcs.
struct ArcParameters {
    Point size;
    float rotationAngle = 0;
    bool isLargeArc = false;
    bool sweepDirection = false;

    bool operator==(const ArcParameters& o) const {
        return size == o.size && rotationAngle == o.rotationAngle && isLargeArc == o.isLargeArc &&
               sweepDirection == o.sweepDirection;
    }
};

// A segment made by code may hold any number of points of any type. An arc segment holds one
// end point per arc in its points and the arc's other numbers at the same index of its arcs;
// an end point without them is an arc of zero radii, which draws a straight line.
class Segment {
public:
    explicit Segment(SegmentType type) : type_(type) {}

    SegmentType getType() const { return type_; }
    void setType(SegmentType type) { type_ = type; }

    std::vector<Point>& getPoints() { return points_; }
    const std::vector<Point>& getPoints() const { return points_; }
    size_t size() const { return points_.size(); }
    std::vector<Point>::iterator begin() { return points_.begin(); }
    std::vector<Point>::iterator end() { return points_.end(); }
    std::vector<Point>::const_iterator begin() const { return points_.begin(); }
    std::vector<Point>::const_iterator end() const { return points_.end(); }
    // Standard out-of-range error past the end.
    Point& operator[](size_t i) { return points_.at(i); }
    const Point& operator[](size_t i) const { return points_.at(i); }

    void insert(const Point& p) { points_.push_back(p); }
    void resize(size_t n) { points_.resize(n); }
    void reserve(size_t n) { points_.reserve(n); }

    std::vector<ArcParameters>& getArcs() { return arcs_; }
    const std::vector<ArcParameters>& getArcs() const { return arcs_; }
    // The numbers of the arc ending at point i: zero radii when none were given.
    ArcParameters arcAt(size_t i) const { return i < arcs_.size() ? arcs_[i] : ArcParameters{}; }
    // Appends one arc: its end point and, at the same index, its other numbers.
    void insertArc(const ArcParameters& arc, const Point& end);

    bool operator==(const Segment& o) const {
        return type_ == o.type_ && points_ == o.points_ && arcs_ == o.arcs_;
    }
    bool operator!=(const Segment& o) const { return !(*this == o); }

private:
    SegmentType type_;
    std::vector<Point> points_;
    std::vector<ArcParameters> arcs_;
};

} // namespace Qvist
