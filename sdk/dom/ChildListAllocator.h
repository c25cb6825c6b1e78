// The memory of a node's children list: the heap, or the arena of the copy the node is part of,
// so that a copied tree takes no heap block a parent and gives none back. A list in an arena is
// handed back with the arena.
#pragma once
#include "dom/NodeArena.h"

#include <cstddef>
#include <memory>
#include <type_traits>

namespace Qvist::Dom {

template <class T> class ChildListAllocator {
public:
    using value_type = T;
    // A list swapped or moved takes its memory's owner along.
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    using is_always_equal = std::false_type;

    ChildListAllocator() noexcept = default;
    // Memory from `arena`, which outlives every list using it.
    explicit ChildListAllocator(NodeArena* arena) noexcept : arena_(arena) {}
    template <class U> ChildListAllocator(const ChildListAllocator<U>& other) noexcept : arena_(other.arena()) {}

    T* allocate(size_t n) {
        if (arena_)
            return static_cast<T*>(arena_->allocate(n * sizeof(T)));
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, size_t n) noexcept {
        if (arena_)
            NodeArena::retire(p, n * sizeof(T));
        else
            std::allocator<T>().deallocate(p, n);
    }
    // A copy of a list is a list of its own, on the heap.
    ChildListAllocator select_on_container_copy_construction() const noexcept { return {}; }

    NodeArena* arena() const noexcept { return arena_; }
    template <class U> bool operator==(const ChildListAllocator<U>& other) const noexcept {
        return arena_ == other.arena();
    }

private:
    NodeArena* arena_ = nullptr;
};

} // namespace Qvist::Dom
