// The standard-container allocator over the process heap.
#pragma once
#include "core/Memory.h"

#include <cstddef>
#include <new>

namespace Qvist {

template <class T> class Allocator {
public:
    using value_type = T;
    Allocator() = default;
    template <class U> Allocator(const Allocator<U>&) {}
    T* allocate(size_t n) {
        // Dividing first keeps the product below from wrapping round to a small block.
        if (n > static_cast<size_t>(-1) / sizeof(T))
            throw std::bad_alloc();
        void* p = allocate_impl(n * sizeof(T));
        // Containers expect an exception, not null, when memory runs out.
        if (!p)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t) { deallocate_impl(p); }
    // Instances hold no state, so one may free what another allocated.
    template <class U> bool operator==(const Allocator<U>&) const { return true; }
    template <class U> bool operator!=(const Allocator<U>&) const { return false; }
};

} // namespace Qvist
