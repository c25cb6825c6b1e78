// The memory of nodes made one by one and of their parts (attribute tables, held matrices and
// rectangles, paths and their arrays). A page is built and let go node by node, so the same
// few sizes are taken and given back over and over: each thread keeps the blocks given back,
// by size, up to a bound, and serves the next ones from them instead of the heap. Larger
// blocks and those past the bound come from and go back to the heap. A block
// may be given back on another thread than the one that took it; the blocks a thread keeps go
// back to the heap when it ends.
#pragma once
#include <cstddef>
#include <new>

namespace Qvist::Dom::NodeBlocks {

// A block of `size` bytes at least, aligned for any object; zero-filled when `zeroed`.
// Throws std::bad_alloc when the heap fails.
void* take(size_t size, bool zeroed = true);
// Gives back a block from take; null is ignored.
void give(void* block) noexcept;

// The blocks this thread keeps given back, free for its next takes: how many, and the bytes
// they took of the heap (headers included, the heap's own bookkeeping not).
struct Kept {
    size_t blocks = 0;
    size_t bytes = 0;
};
Kept keptByThisThread() noexcept;

// The allocator of a standard container whose elements live in such blocks.
template <class T> struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U> Allocator(const Allocator<U>&) {}
    T* allocate(size_t n) {
        if (n > size_t(-1) / 2 / sizeof(T))
            throw std::bad_alloc();
        return static_cast<T*>(take(n * sizeof(T), false));
    }
    void deallocate(T* p, size_t) noexcept { give(p); }
    template <class U> bool operator==(const Allocator<U>&) const { return true; }
};

} // namespace Qvist::Dom::NodeBlocks
