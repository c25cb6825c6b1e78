// The points (or arcs) of one segment where its path keeps them, a run of the path's one array:
// walked, indexed and compared as a segment's own vector is, and copied into a vector on request.
#pragma once
#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace Qvist {

template <class T> class SegmentRun {
public:
    using value_type = std::remove_const_t<T>;
    using size_type = size_t;
    using iterator = T*;
    using const_iterator = const value_type*;
    using reference = T&;
    using const_reference = const value_type&;

    SegmentRun(T* first, size_t n) : first_(first), n_(n) {}

    size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    T* data() const { return first_; }
    T* begin() const { return first_; }
    T* end() const { return first_ + n_; }
    T& operator[](size_t i) const { return first_[i]; }
    // Standard out-of-range error past the end.
    T& at(size_t i) const {
        if (i >= n_)
            throw std::out_of_range("invalid vector<T> subscript");
        return first_[i];
    }
    T& front() const { return first_[0]; }
    T& back() const { return first_[n_ - 1]; }

    operator std::vector<value_type>() const { return std::vector<value_type>(begin(), end()); }

    template <class U> bool operator==(const SegmentRun<U>& o) const {
        return std::equal(begin(), end(), o.begin(), o.end());
    }
    bool operator==(const std::vector<value_type>& o) const { return std::equal(begin(), end(), o.begin(), o.end()); }

private:
    T* first_;
    size_t n_;
};

} // namespace Qvist
