// One segment of a path where the path keeps it: the path holds every segment's points in one
// array and each segment as a record of its type and runs, so a segment of a path is a handle
// (the path and an index) that reads as a Segment does and converts to one. Over a path that is
// not constant it also changes the segment in place: points and arcs added in the middle of a
// path move the later segments' runs. A handle stays valid while its path lives; a point's
// address while the path's point count stays the same.
#pragma once
#include "dom/Segment.h"
#include "dom/SegmentRun.h"

#include <compare>
#include <cstddef>
#include <iterator>
#include <type_traits>

namespace Qvist {

class Path;

template <class PathT> class SegmentRef {
    static constexpr bool kMutable = !std::is_const_v<PathT>;
    using PointT = std::conditional_t<kMutable, Point, const Point>;
    using ArcT = std::conditional_t<kMutable, ArcParameters, const ArcParameters>;

public:
    SegmentRef(PathT& path, size_t index) : path_(&path), index_(index) {}

    SegmentType getType() const { return record().type; }
    size_t size() const { return record().count; }
    SegmentRun<PointT> getPoints() const { return {path_->points_.data() + record().first, record().count}; }
    PointT* begin() const { return getPoints().begin(); }
    PointT* end() const { return getPoints().end(); }
    // Standard out-of-range error past the end.
    PointT& operator[](size_t i) const { return getPoints().at(i); }

    SegmentRun<ArcT> getArcs() const { return {path_->arcs_.data() + record().arcFirst, record().arcCount}; }
    // The numbers of the arc ending at point i: zero radii when none were given.
    ArcParameters arcAt(size_t i) const { return i < record().arcCount ? getArcs()[i] : ArcParameters{}; }

    void setType(SegmentType type) const
        requires kMutable
    {
        path_->records_[index_].type = type;
    }
    void insert(const Point& p) const
        requires kMutable
    {
        path_->insertPoint(index_, p);
    }
    void resize(size_t n) const
        requires kMutable
    {
        path_->resizeSegment(index_, n);
    }
    // The path's one array grows as a whole; nothing to reserve for one segment.
    void reserve(size_t) const
        requires kMutable
    {}
    // Appends one arc: its end point and, at the same index, its other numbers.
    void insertArc(const ArcParameters& arc, const Point& end) const
        requires kMutable
    {
        path_->insertArc(index_, arc, end);
    }

    template <class Other> bool operator==(const SegmentRef<Other>& o) const {
        return getType() == o.getType() && getPoints() == o.getPoints() && getArcs() == o.getArcs();
    }
    bool operator==(const Segment& o) const {
        return getType() == o.getType() && getPoints() == o.getPoints() && getArcs() == o.getArcs();
    }

    // A segment of its own with the same type, points and arcs.
    operator Segment() const {
        Segment copy(getType());
        copy.getPoints().assign(begin(), end());
        const auto arcs = getArcs();
        copy.getArcs().assign(arcs.begin(), arcs.end());
        return copy;
    }

private:
    const auto& record() const { return path_->records_[index_]; }

    PathT* path_;
    size_t index_;
};

// The segments of a path in drawing order; each step gives a SegmentRef.
template <class PathT> class SegmentIterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = Segment;
    using difference_type = std::ptrdiff_t;
    using reference = SegmentRef<PathT>;
    // What `->` gives: the handle, kept alive for the member access.
    struct pointer {
        reference ref;
        const reference* operator->() const { return &ref; }
    };

    SegmentIterator() = default;
    SegmentIterator(PathT& path, size_t index) : path_(&path), index_(index) {}

    reference operator*() const { return {*path_, index_}; }
    pointer operator->() const { return {**this}; }
    reference operator[](difference_type n) const { return *(*this + n); }

    SegmentIterator& operator++() {
        ++index_;
        return *this;
    }
    SegmentIterator operator++(int) {
        SegmentIterator before = *this;
        ++index_;
        return before;
    }
    SegmentIterator& operator--() {
        --index_;
        return *this;
    }
    SegmentIterator operator--(int) {
        SegmentIterator before = *this;
        --index_;
        return before;
    }
    SegmentIterator& operator+=(difference_type n) {
        index_ = size_t(difference_type(index_) + n);
        return *this;
    }
    SegmentIterator& operator-=(difference_type n) { return *this += -n; }
    SegmentIterator operator+(difference_type n) const { return SegmentIterator(*this) += n; }
    friend SegmentIterator operator+(difference_type n, const SegmentIterator& it) { return it + n; }
    SegmentIterator operator-(difference_type n) const { return SegmentIterator(*this) -= n; }
    difference_type operator-(const SegmentIterator& o) const {
        return difference_type(index_) - difference_type(o.index_);
    }

    bool operator==(const SegmentIterator& o) const { return index_ == o.index_ && path_ == o.path_; }
    std::strong_ordering operator<=>(const SegmentIterator& o) const { return index_ <=> o.index_; }

    size_t index() const { return index_; }

private:
    PathT* path_ = nullptr;
    size_t index_ = 0;
};

} // namespace Qvist
